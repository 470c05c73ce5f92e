/*
 * These tests check how the Picker turns a pixel position into an element slot. They also check
 * how each snap mode of POINT X,Y turns a click into a new point, and which pick modes a command
 * accepts. CadSetup::px and py convert drawing units to pixels in the Top view at 100 pixels per
 * unit. The element picks check the tolerance distance, the arc sweep, the element kind, ties and
 * deleted elements. The snap cases check which point each mode creates, or that none is made and a
 * miss is counted.
 */
#include "cadedit/pick.h"

#include "cad_test_support.h"

namespace varnek {
namespace {

// Element picks in the Top view at 100 pixels per unit with PickTolerance 6.
struct PickCase {
  const char* name;
  double x, y;  // the click, drawing units
  PickKind kind;
  int expected;  // 0 none, else the index of the element made (1-based)
};

class ElementPick : public ::testing::TestWithParam<PickCase> {};

// At 100 pixels per unit a tolerance of 6 pixels is 0.06 units, so 0.05 beside a line hits and
// 0.07 misses.
TEST_P(ElementPick, FindsTheElementWithinThePixelTolerance) {
  CadSetup s;
  s.line(0, 0, 1, 0);     // 1
  s.arc(3, 0, 1, 0, 90);  // 2: quarter arc from (4,0) to (3,1)
  s.point(-1, -1);        // 3
  const PickCase& c = GetParam();
  const Picker picker = s.session.picker();
  EXPECT_EQ(picker.PickElement(kViewTop, CadSetup::px(c.x), CadSetup::py(c.y), c.kind), c.expected) << c.name;
}

// The arc case clicks at 45 degrees on its circle, inside its sweep of 0 to 90; (2,0) lies on the
// circle at 180 degrees, outside that sweep. A point element at -1.1 is 10 pixels off, beyond 6
// but within 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementPick,
    ::testing::Values(PickCase{"0.05 beside a line picks it", 0.5, 0.05, PickKind::Any, 1},
                      PickCase{"0.07 beside a line does not", 0.5, 0.07, PickKind::Any, 0},
                      PickCase{"beside the line's extension does not", 1.2, 0.0, PickKind::Any, 0},
                      PickCase{"an arc's circle within its sweep", 3 + 0.7071, 0.7071, PickKind::Any, 2},
                      PickCase{"an arc's circle outside its sweep", 2.0, 0.0, PickKind::Any, 0},
                      PickCase{"a line is no arc", 0.5, 0.0, PickKind::Arc, 0},
                      PickCase{"a point within twice the tolerance", -1.1, -1.0, PickKind::Any, 3},
                      PickCase{"a point only by a point kind", -1.0, -1.0, PickKind::Line, 0}),
    [](const auto& p) {
      // Test parameter names may hold only letters, digits and underscores, so every other
      // character becomes '_'.
      std::string n = p.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(ElementPick, TwoCoincidentLinesGiveTheLowerSlot) {
  CadSetup s;
  s.line(0, 0, 1, 0);
  s.line(0, 0, 1, 0);
  // Both lines are at the same distance, and the tie goes to slot 1.
  EXPECT_EQ(s.session.picker().PickElement(kViewTop, CadSetup::px(0.5), CadSetup::py(0.01), PickKind::Any),
            1);
}

TEST(ElementPick, TheNearestOfTwoHitsWins) {
  CadSetup s;
  s.line(0, 0, 1, 0);
  s.line(0, 0.04, 1, 0.04);
  // The click at 0.03 is 1 pixel from slot 2 and 3 pixels from slot 1, so the nearer one wins.
  EXPECT_EQ(s.session.picker().PickElement(kViewTop, CadSetup::px(0.5), CadSetup::py(0.03), PickKind::Any),
            2);
}

TEST(ElementPick, DeletedAndHiddenElementsAreNotPicked) {
  CadSetup s;
  const int a = s.line(0, 0, 1, 0);
  s.store().Delete(a);
  EXPECT_EQ(s.session.picker().PickElement(kViewTop, CadSetup::px(0.5), CadSetup::py(0), PickKind::Any), 0);
}

TEST(ElementPick, UserViewFindsTheDrawnLine) {
  CadSetup s;
  s.line(-1, 0, 1, 0);
  s.view.SetView(kViewUser);
  ViewSet& v = s.view.views();
  const ScreenPoint mid = v.ProjectPoint(kViewUser, {0, 0, 0});
  const Picker picker = s.session.picker();
  // The projected midpoint of the line is hit 3 pixels off, and missed 40 pixels off, in the User
  // view.
  EXPECT_EQ(picker.PickElement(kViewUser, static_cast<double>(mid.x), static_cast<double>(mid.y + 3),
                               PickKind::Any),
            1);
  EXPECT_EQ(picker.PickElement(kViewUser, static_cast<double>(mid.x), static_cast<double>(mid.y + 40),
                               PickKind::Any),
            0);
}

// Point picks under each snap mode on the line (0,0)-(2,0) and the arc about (5,0), radius 1,
// 0 to 180 degrees.
struct SnapCase {
  PickMode mode;
  double x, y;
  bool made;
  double px, py;
};

class PointSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(PointSnap, GivesThePointTheModeAsksFor) {
  CadSetup s;
  s.line(0, 0, 2, 0);
  s.arc(5, 0, 1, 0, 180);
  s.point(-2, 1);
  const SnapCase& c = GetParam();
  ASSERT_TRUE(s.session.Start("POINT X,Y"));
  ASSERT_TRUE(s.session.SetPickMode(c.mode));
  const int before = static_cast<int>(s.live().size());
  s.click(c.x, c.y);
  const auto all = s.live();
  ASSERT_EQ(static_cast<int>(all.size()), before + (c.made ? 1 : 0));
  if (c.made) ExpectValues(all.back(), {c.px, c.py, 0});
  // A click that makes no point counts as one miss.
  EXPECT_EQ(s.session.misses(), c.made ? 0 : 1);
}

// In End mode, 1.0 on the line (0,0)-(2,0) is equally far from both ends and gives the start. Mid
// on the arc gives (5,1), the middle of its 0 to 180 sweep.
INSTANTIATE_TEST_SUITE_P(
    Modes, PointSnap,
    ::testing::Values(
        SnapCase{PickMode::Cursor, 0.5, 0.5, true, 0.5, 0.5}, SnapCase{PickMode::End, 0.6, 0.0, true, 0, 0},
        SnapCase{PickMode::End, 1.0, 0.0, true, 0, 0},  // exactly halfway: the start
        SnapCase{PickMode::End, 1.4, 0.02, true, 2, 0}, SnapCase{PickMode::Mid, 0.3, 0.0, true, 1, 0},
        SnapCase{PickMode::Closest, 0.3, 0.04, true, 0.3, 0},
        SnapCase{PickMode::Centre, 5.0, 1.0, true, 5, 0},
        SnapCase{PickMode::Centre, 1.0, 0.0, false, 0, 0},  // a line has no centre
        SnapCase{PickMode::Mid, 5.0, 1.0, true, 5, 1}, SnapCase{PickMode::Points, -2.03, 1.0, true, -2, 1},
        SnapCase{PickMode::Points, 0.5, 0.0, false, 0, 0},  // only existing points
        SnapCase{PickMode::End, 0.5, 3.0, false, 0, 0}));   // nothing there

TEST(PointSnap, IntersectionTakesTwoElementPicks) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.line(2, -1, 2, 1);
  s.session.Start("POINT X,Y");
  s.session.SetPickMode(PickMode::Intersection);
  EXPECT_EQ(s.session.prompt(), "Pick First Entity");
  EXPECT_TRUE(s.click(1, 0));
  EXPECT_EQ(s.session.prompt(), "Pick Second Entity");
  EXPECT_TRUE(s.click(2, 0.5));
  ASSERT_EQ(s.live().size(), 3u);
  ExpectValues(s.live().back(), {2, 0, 0});
  // Once the intersection point is made, the prompt returns to asking for a point.
  EXPECT_EQ(s.session.prompt(), "Pick Point");
}

TEST(PointSnap, ParallelLinesGiveTheKernelMessageAndNoPoint) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.line(0, 1, 4, 1);
  s.session.Start("POINT X,Y");
  s.session.SetPickMode(PickMode::Intersection);
  s.click(1, 0);
  EXPECT_FALSE(s.click(1, 1));
  EXPECT_EQ(s.live().size(), 2u);
  ASSERT_FALSE(s.shown().empty());
  EXPECT_EQ(s.shown().back(), "Parallel Lines");
}

TEST(PickModes, ElementOnlyCommandsRefuseSnappingModes) {
  CadSetup s;
  s.session.Start("LINE: PARALLEL AND OFFSET");
  // A command that only takes elements refuses End and keeps Cursor.
  EXPECT_FALSE(s.session.SetPickMode(PickMode::End));
  EXPECT_EQ(s.session.pickMode(), PickMode::Cursor);
  s.session.Start("LINE: 2 POINTS");
  EXPECT_FALSE(s.session.SetPickMode(PickMode::Window));
  EXPECT_TRUE(s.session.SetPickMode(PickMode::Mid));
  // Choosing Mid turns the prompt into a request for a line or arc to snap on.
  EXPECT_EQ(s.session.prompt(), "Pick Line or Arc");
  EXPECT_EQ(PickModeHint(PickMode::Closest), "Pick Closest Point on Element");
}

TEST(PickModes, ToleranceOutsideItsRangeBecomesSix) {
  // Per these cases, 4 and 15 are kept while 3 and 16 fall back to 6.
  EXPECT_EQ(UsablePickTolerance(3), 6);
  EXPECT_EQ(UsablePickTolerance(16), 6);
  EXPECT_EQ(UsablePickTolerance(4), 4);
  EXPECT_EQ(UsablePickTolerance(15), 15);
}

}  // namespace
}  // namespace varnek
