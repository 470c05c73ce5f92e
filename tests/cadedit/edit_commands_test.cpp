/*
 * These tests drive the editing commands through a CadSetup fixture. Elements are drawn into
 * numbered slots starting at 1, a command is started by name, and clicks or typed values answer
 * its prompts. The tests then check the stored element values, states, prompts and messages.
 * ExpectValues compares a line as both end points (x, y, z each) and an arc as its centre, radius,
 * start angle and end angle. Trim, break, fillet, chamfer, delete and undelete, group picks, group
 * transforms and element analysis are covered.
 */
#include "cad/group_edit.h"
#include "cad_test_support.h"

namespace varnek {
namespace {

// One trim scenario: the command name, the clicks in drawing units (the element to trim, then the
// thing to trim to), and the expected values of slots 1 onward.
struct TrimCase {
  const char* name;
  const char* command;
  std::vector<std::array<double, 2>> clicks;
  std::vector<std::vector<double>> after;  // the values of slots 1, 2, ... afterwards
};

class Trim : public ::testing::TestWithParam<TrimCase> {};

// Slot 1: the line (0,0)-(10,0) or (0,0)-(4,0); slot 2: the vertical line X = 5; slot 3: the arc
// about (0,5) radius 2 from 0 to 180.
TEST_P(Trim, CutsAtTheIntersectionKeepingThePickedSide) {
  CadSetup s;
  const TrimCase& c = GetParam();
  // Only the case named "short_line_is_extended" contains "short". It gets a line ending at x 4,
  // short of the cutter at X = 5.
  const bool shortLine = std::string(c.name).find("short") != std::string::npos;
  s.line(0, 0, shortLine ? 4 : 10, 0);
  s.line(5, -3, 5, 3);
  s.arc(0, 5, 2, 0, 180);
  ASSERT_TRUE(s.session.Start(c.command));
  for (const auto& k : c.clicks) s.click(k[0], k[1]);
  for (std::size_t i = 0; i < c.after.size(); ++i) {
    SCOPED_TRACE(i);
    // In "other_side" the click at (8,0) keeps the right part, so slot 1 becomes (10,0)-(5,0). The
    // kept end is stored first.
    ExpectValues(*s.store().Get(static_cast<int>(i) + 1), c.after[i]);
  }
  EXPECT_TRUE(s.store().modified());
  // After a trim the command goes back to its first prompt, ready for the next pair.
  EXPECT_EQ(s.ui.prompt(), "Pick First Entity");
}

// "short_line_is_extended" shows that a line which stops before the cutter is lengthened to it.
// "to_point" cuts at the x of the second click, (3,1), rather than at an element.
INSTANTIATE_TEST_SUITE_P(
    Cases, Trim,
    ::testing::Values(
        TrimCase{"keeps_the_picked_side", "TRIM TO ENTITY", {{2, 0}, {5, 1}}, {{5, 0, 0, 0, 0, 0}}},
        TrimCase{"other_side", "TRIM TO ENTITY", {{8, 0}, {5, 1}}, {{10, 0, 0, 5, 0, 0}}},
        TrimCase{"short_line_is_extended", "TRIM TO ENTITY", {{1, 0}, {5, 1}}, {{5, 0, 0, 0, 0, 0}}},
        TrimCase{
            "both_objects", "TRIM TO ENTITY 2", {{2, 0}, {5, 2}}, {{5, 0, 0, 0, 0, 0}, {5, 3, 0, 5, 0, 0}}},
        TrimCase{"to_point", "TRIM TO POINT", {{8, 0}, {3, 1}}, {{3, 0, 0, 10, 0, 0}}}));

TEST(TrimArc, ArcIsCutWhereTheLineCrossesIt) {
  CadSetup s;
  s.arc(0, 0, 2, 0, 180);
  s.line(1, -3, 1, 3);
  s.session.Start("TRIM TO ENTITY");
  s.click(-2, 0.02);  // keep the left part
  s.click(1, 2.5);
  // The line X = 1 meets the circle of radius 2 where cos(angle) = 1/2, that is at 60 degrees.
  // Keeping the left side leaves the sweep from 60 to 180.
  ExpectValues(*s.store().Get(1), {0, 0, 0, 2, 60, 180});
}

TEST(TrimFailure, ParallelLinesChangeNothingAndTheCommandWaits) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.line(0, 1, 4, 1);
  s.session.Start("TRIM TO ENTITY");
  s.click(1, 0);
  s.click(1, 1);
  ExpectValues(*s.store().Get(1), {0, 0, 0, 4, 0, 0});
  EXPECT_EQ(s.shown().back(), "Parallel Lines");
  // When the two elements do not meet, the command still waits for the second pick instead of
  // restarting.
  EXPECT_EQ(s.ui.prompt(), "Pick Entity to Trim To");
}

TEST(Break, AtTheMidpointGivesTwoHalvesLikeTheOriginal) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.store().Get(1)->colour = kPalette[4];
  s.store().Get(1)->style = 1;
  s.store().Get(1)->layer = 7;
  s.session.SetPickMode(PickMode::End);
  s.session.Start("BREAK ELEMENT");
  // Starting BREAK ELEMENT drops the End snap back to Cursor.
  EXPECT_EQ(s.session.pickMode(), PickMode::Cursor);
  s.click(1, 0);
  s.click(2, 0.5);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 2u);
  // Breaking (0,0)-(4,0) at x 2 gives two halves. The second half takes the original's colour,
  // style and layer, as checked below.
  ExpectValues(all[0], {0, 0, 0, 2, 0, 0});
  ExpectValues(all[1], {2, 0, 0, 4, 0, 0});
  EXPECT_EQ(all[1].colour, kPalette[4]);
  EXPECT_EQ(all[1].style, 1);
  EXPECT_EQ(all[1].layer, 7);
  EXPECT_EQ(s.ui.prompt(), "Pick Element to Break");
}

TEST(Break, AtAnEndMakesNoZeroLengthElement) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.session.Start("BREAK ELEMENT");
  s.click(1, 0);
  s.click(4, 0);
  // A break at an end point leaves the single line, so no element of zero length is added.
  EXPECT_EQ(s.live().size(), 1u);
}

TEST(Fillet, ArcTangentToBothLinesAndTheLinesTrimmed) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.line(0, 0, 0, 4);
  s.session.Start("FILLET TWO LINES");
  s.click(3, 0);
  s.click(0, 3);
  EXPECT_EQ(s.session.valueAsked()->caption, "Radius");
  s.session.TypeValue(1);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  ExpectValues(all[0], {1, 0, 0, 4, 0, 0});
  ExpectValues(all[1], {0, 1, 0, 0, 4, 0});
  // With radius 1 at the corner of the two axis lines, the arc centre is (1,1) and it runs from
  // 180 to 270 degrees. It touches the lines at (1,0) and (0,1), and both lines are trimmed to
  // those points.
  ExpectValues(all[2], {1, 1, 0, 1, 180, 270});
}

TEST(Chamfer, CutsBothLinesBackAndJoinsThem) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.line(0, 0, 0, 4);
  s.session.Start("CHAMFER");
  // CHAMFER takes its size before the two picks.
  s.session.TypeValue(1);
  s.click(3, 0);
  s.click(0, 3);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  ExpectValues(all[0], {1, 0, 0, 4, 0, 0});
  ExpectValues(all[1], {0, 1, 0, 0, 4, 0});
  // Each line is cut back by 1 from the corner, and the new joint runs from (1,0) to (0,1).
  ExpectValues(all[2], {1, 0, 0, 0, 1, 0});
}

TEST(DeleteAndUndelete, PickedElementGoesAndComesBack) {
  CadSetup s;
  s.line(0, 0, 4, 0);
  s.session.Start("DELETE ELEMENT");
  s.click(2, 0);
  EXPECT_TRUE(s.live().empty());
  // UndeleteLast returns 1 here, the one element brought back.
  EXPECT_EQ(s.session.UndeleteLast(), 1);
  EXPECT_EQ(s.live().size(), 1u);
}

TEST(Group, WindowPickAddsEveryElementInside) {
  CadSetup s;
  s.line(0, 0, 1, 0);
  s.point(0.5, 0.5);
  s.line(3, 3, 4, 4);
  s.session.Start("MAKE NEW GROUP");
  s.session.SetPickMode(PickMode::Window);
  // The window from (-0.5,-0.5) to (2,1) encloses slots 1 and 2 but not the line at (3,3)-(4,4).
  // WindowPick returns that count, 2.
  EXPECT_EQ(s.session.WindowPick(kViewTop, CadSetup::px(-0.5), CadSetup::py(-0.5), CadSetup::px(2),
                                 CadSetup::py(1)),
            2);
  EXPECT_EQ(s.store().Get(1)->state, ElementState::Group);
  EXPECT_EQ(s.store().Get(2)->state, ElementState::Group);
  EXPECT_EQ(s.store().Get(3)->state, ElementState::Normal);
  EXPECT_EQ(s.session.pickMode(), PickMode::Cursor);
}

TEST(Group, CommandsOnAnEmptyDrawingSayNoElements) {
  CadSetup s;
  s.session.Start("MAKE NEW GROUP");
  // With no elements the command does not stay active.
  EXPECT_FALSE(s.session.active());
  EXPECT_EQ(s.shown().back(), "No Elements Defined");
}

TEST(Group, MoveAndCopyByTwoPoints) {
  CadSetup s;
  s.point(1, 1);
  s.store().AddToGroup(1);
  s.session.Start("COPY GROUP");
  // COPY GROUP shows MOVE GROUP as its command. The copy and the move share the same two-point
  // flow.
  EXPECT_EQ(s.ui.command(), "MOVE GROUP");
  s.click(0, 0);
  s.click(1, 2);
  auto all = s.live();
  ASSERT_EQ(all.size(), 2u);
  // A displacement of (1,2) copies the point at (1,1) to (2,3). The copy is marked Result.
  ExpectValues(all[1], {2, 3, 0});
  EXPECT_EQ(all[1].state, ElementState::Result);
  s.session.Start("MOVE GROUP");
  s.click(0, 0);
  s.click(-1, 0);
  ExpectValues(*s.store().Get(1), {0, 1, 0});
}

TEST(Transforms, RotateFourTimesNinetyLeavesFourCopies) {
  CadSetup s;
  s.line(1, 0, 2, 0);
  s.store().AddToGroup(1);
  s.session.SetRotateAsker([](RotateParams& p) {
    EXPECT_NEAR(p.centre.x, 0, 1e-9);
    p.degrees = 90;
    p.times = 4;
    p.leaveOriginal = true;
    return true;
  });
  s.session.Start("ROTATE GROUP");
  s.click(0, 0);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 5u);
  ExpectValues(all[1], {0, 1, 0, 0, 2, 0});
  // Four turns of 90 degrees each add four copies, so the store holds five elements. The fourth
  // copy, at 360 degrees, coincides with the original.
  ExpectValues(all[4], {1, 0, 0, 2, 0, 0});  // the last copy lies on its source
  EXPECT_EQ(all[4].state, ElementState::Result);
}

TEST(Transforms, MirrorWithoutCopyThenUndeleteLast) {
  CadSetup s;
  s.arc(1, 1, 1, 0, 90);
  s.store().AddToGroup(1);
  s.session.MirrorGroup(true, false);
  auto all = s.live();
  ASSERT_EQ(all.size(), 1u);
  // Without a copy the arc about (1,1) spanning 0 to 90 becomes the arc about (1,-1) spanning 270
  // to 0. The source is deleted, and UndeleteLast then brings it back beside the result.
  ExpectValues(all[0], {1, -1, 0, 1, 270, 0});
  EXPECT_EQ(s.session.UndeleteLast(), 1);
  EXPECT_EQ(s.live().size(), 2u);
}

TEST(Transforms, ScaleByTwoReplacesTheCircle) {
  CadSetup s;
  s.arc(1, 1, 1);
  s.store().AddToGroup(1);
  s.session.ScaleGroup(2);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 1u);
  // Scaling by 2 doubles the centre (1,1) to (2,2) and the radius to 2. A factor of 0 is refused,
  // so it returns 0.
  ExpectValues(all[0], {2, 2, 0, 2, 0, 360});
  EXPECT_EQ(s.session.ScaleGroup(0), 0);
}

TEST(Transforms, MoveOriginMovesEveryElement) {
  CadSetup s;
  s.point(5, 5);
  s.session.Start("MOVE ORIGIN");
  s.click(5, 5);
  // The clicked point (5,5) becomes the new origin, so the point there moves to (0,0).
  ExpectValues(*s.store().Get(1), {0, 0, 0});
}

TEST(Analyse, ElementLinesWithTheSourceLine) {
  CadSetup s;
  s.line(0, 0, 3, 4);
  s.store().Get(1)->sourceLine = 12;
  s.session.Start("ANALYSE ELEMENT");
  s.click(1.5, 2);
  ASSERT_EQ(s.analyses.size(), 1u);
  const auto& lines = s.analyses[0];
  EXPECT_EQ(lines[0], "LINE:  Element No.1");
  // The 3-4-5 line gives a length of 5. The last line of the analysis reports the element's
  // sourceLine.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Length= 5.0"), lines.end());
  EXPECT_EQ(lines.back(), "Edit Line: 12");
}

}  // namespace
}  // namespace varnek
