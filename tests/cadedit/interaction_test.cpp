// Rotation without a group and in the Front and Right panes, chamfers on arcs, Delete Toolpath,
// lathe key-in and analysis, the analysis "Goto", ramp arcs, one-off picks for scripts and
// automation, and the hover snap preview.

#include "base/memory_text_buffer.h"
#include "cad/element_edit.h"
#include "cad/group_edit.h"
#include "cad/layers.h"
#include "cad_test_support.h"
#include "cadedit/lathe_points.h"

namespace varnek {
namespace {

// A click at a model point in a pane of the one-window layout.
bool clickAt(CadSetup& s, int view, const Point3& p) {
  const ScreenPoint px = s.view.views().ProjectPoint(view, p);
  return s.session.ClickInView(view, static_cast<double>(px.x), static_cast<double>(px.y));
}

// Shows the pane of a mill alone at 100 pixels per unit, centred on the origin.
void showPane(CadSetup& s, int view) {
  s.ctx.format.systemType = SystemType::Mill;
  ASSERT_TRUE(s.view.SetView(view));
  ViewState& st = s.view.views().state(view);
  st.plotHeight = 4.0;
  st.centreH = 0;
  st.centreV = 0;
  s.view.views().Recompute(view);
}

// ---- Rotation --------------------------------------------------------------------------------

struct RotateCase {
  const char* name;
  int view;
  bool group;                  // a group exists: ROTATE GROUP, else ROTATE ELEMENT
  std::array<double, 6> line;  // the line rotated
  Point3 click;                // the rotation point, or where the element is picked
  double degrees;
  int plane;                       // the plane the dialog is told
  std::array<double, 6> expected;  // the copy in the result set
};

class Rotate : public ::testing::TestWithParam<RotateCase> {};

TEST_P(Rotate, TurnsInThePanesPlane) {
  const RotateCase& c = GetParam();
  CadSetup s;
  showPane(s, c.view);
  NewElement n;
  n.type = ElementType::Line;
  n.p = c.line;
  const int slot = s.store().Make(n);
  if (c.group) s.store().AddToGroup(slot);
  int askedPlane = 0;
  s.session.SetRotateAsker([&](RotateParams& p) {
    askedPlane = p.plane;
    p.degrees = c.degrees;
    p.times = 1;
    p.leaveOriginal = false;
    return true;
  });
  ASSERT_TRUE(s.session.StartRotate());
  EXPECT_EQ(s.ui.command(), c.group ? "ROTATE GROUP" : "ROTATE ELEMENT");
  EXPECT_EQ(s.ui.prompt(), c.group ? "Pick Rotation Point " : "Pick Element ");
  ASSERT_TRUE(clickAt(s, c.view, c.click));
  EXPECT_EQ(askedPlane, c.plane);
  const auto all = s.live();
  ASSERT_EQ(all.size(), 1u);  // the source went, its turned copy stays
  EXPECT_EQ(all[0].state, ElementState::Result);
  ExpectValues(all[0], std::vector<double>(c.expected.begin(), c.expected.end()), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rotate,
    ::testing::Values(
        RotateCase{"top_group", kViewTop, true, {1, 0, 0, 2, 0, 0}, {0, 0, 0}, 90, 1, {0, 1, 0, 0, 2, 0}},
        RotateCase{"top_element_about_its_pick",
                   kViewTop,
                   false,
                   {0, 0, 0, 2, 0, 0},
                   {1, 0, 0},
                   90,
                   1,
                   {1, -1, 0, 1, 1, 0}},
        RotateCase{"front_group", kViewFront, true, {1, 0, 0, 2, 0, 0}, {0, 0, 0}, 90, 2, {0, 0, 1, 0, 0, 2}},
        RotateCase{
            "front_element", kViewFront, false, {0, 3, 0, 2, 3, 0}, {1, 0, 0}, 180, 2, {2, 3, 0, 0, 3, 0}},
        RotateCase{
            "right_group", kViewRight, true, {0, 1, 0, 0, 2, 0}, {0, 0, 0}, 90, 3, {0, 0, 1, 0, 0, 2}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RotateElement, ArcOfTheTopViewKeepsItsShapeInTheFrontPlane) {
  CadElement arc;
  arc.type = ElementType::Arc;
  arc.view = 1;
  arc.p = {1, 0, 0, 0.5, 0, 90};
  RotateElement(arc, {0, 0, 0}, 90, 2);
  ExpectValues(arc, {0, 0, 1, 0.5, 0, 90});  // the centre went round Y, the angles stayed
  RotateElement(arc, {0, 0, 0}, 90, 1);
  ExpectValues(arc, {0, 0, 1, 0.5, 90, 180});
}

// ---- Chamfer on arcs -------------------------------------------------------------------------

// The line (-10,0)-(10,0) and the quarter arc about the origin of radius 5 from (5,0) to (0,5)
// meet at (5,0); a chamfer of 1 cuts the line back to (6,0) and the arc to the angle 2 asin(0.1).
TEST(Chamfer, ArcIsCutWhereTheCircleOfTheSizeMeetsIt) {
  const double a = 2 * std::asin(0.1) * 180 / 3.14159265358979323846;
  for (const bool arcFirst : {false, true}) {
    SCOPED_TRACE(arcFirst);
    CadSetup s;
    ViewState& st = s.view.views().state(kViewTop);
    st.plotHeight = 8.0;
    s.view.views().Recompute(kViewTop);
    s.line(-10, 0, 10, 0);
    s.arc(0, 0, 5, 0, 90);
    s.session.Start("CHAMFER");
    s.session.TypeValue(1);
    auto clickAtUnits = [&](double x, double y) {
      const ScreenPoint p = s.view.views().ProjectPoint(kViewTop, {x, y, 0});
      return s.session.ClickInView(kViewTop, static_cast<double>(p.x), static_cast<double>(p.y));
    };
    const double c = 3, d = 4;  // a point of the arc
    if (arcFirst) {
      ASSERT_TRUE(clickAtUnits(c, d));
      ASSERT_TRUE(clickAtUnits(8, 0));
    } else {
      ASSERT_TRUE(clickAtUnits(8, 0));
      ASSERT_TRUE(clickAtUnits(c, d));
    }
    const auto all = s.live();
    ASSERT_EQ(all.size(), 3u);
    ExpectValues(all[0], {10, 0, 0, 6, 0, 0}, 1e-6);  // the trim rule stores the kept end first here
    ExpectValues(all[1], {0, 0, 0, 5, a, 90}, 1e-6);
    const Point2 cut = Polar({0, 0, 0}, 5, a);
    const CadElement& joint = all[2];
    EXPECT_EQ(joint.type, ElementType::Line);
    const bool forward = std::fabs(joint.p[0] - 6) < 1e-6;
    ExpectValues(joint, forward ? std::vector<double>{6, 0, 0, cut.x, cut.y, 0}
                                : std::vector<double>{cut.x, cut.y, 0, 6, 0, 0});
  }
}

// A full circle opens at the cut and keeps the long way round to the corner.
TEST(Chamfer, FullCircleOpensAtTheCut) {
  const double a = 2 * std::asin(0.125) * 180 / 3.14159265358979323846;
  CadSetup s;
  s.line(-3, 0, 3, 0);
  s.arc(0, 0, 2);
  s.session.Start("CHAMFER");
  s.session.TypeValue(0.5);
  ASSERT_TRUE(s.click(2.8, 0));
  ASSERT_TRUE(s.click(0, 2));
  const auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  ExpectValues(all[0], {3, 0, 0, 2.5, 0, 0});
  ExpectValues(all[1], {0, 0, 0, 2, a, 0});
}

TEST(Chamfer, SizeBeyondTheArcChangesNothing) {
  CadSetup s;
  s.line(-1, 0, 1, 0);
  s.arc(0, 0, 0.5, 0, 90);
  s.session.Start("CHAMFER");
  s.session.TypeValue(3);  // the circle of 3 about (0.5,0) misses the arc's circle
  s.click(0.8, 0);
  s.click(0, 0.5);
  ExpectValues(*s.store().Get(1), {-1, 0, 0, 1, 0, 0});
  ExpectValues(*s.store().Get(2), {0, 0, 0, 0.5, 0, 90});
  EXPECT_EQ(s.live().size(), 2u);
  EXPECT_FALSE(s.shown().empty());  // the kernel's message
}

// ---- Delete Toolpath -------------------------------------------------------------------------

TEST(DeleteToolpath, TakesTheKeptPathAndItsElementsAndLeavesTheDrawing) {
  CadSetup s;
  s.line(0, 0, 1, 0);
  PathSegment seg;
  seg.kind = SegmentKind::Line;
  seg.start = {-1, -1, 0};
  seg.end = {-1, 1, 0};
  const std::uint32_t shown = ~s.view.background() & 0xFFFFFFu;
  seg.colour = shown;
  s.ctx.engine.toolPath.Add(seg);
  NewElement scratch;
  scratch.type = ElementType::Line;
  scratch.layer = kScratchLayer;
  scratch.colour = shown;
  scratch.p = {-1.5, -1, 0, -1.5, 1, 0};
  s.store().Make(scratch);
  s.store().Get(1)->colour = shown;
  s.view.Redraw();
  const std::uint32_t background = s.view.background();
  ASSERT_NE(s.canvas.Pixel(static_cast<int>(CadSetup::px(-1.5)), static_cast<int>(CadSetup::py(0.5))),
            background);
  ASSERT_NE(s.canvas.Pixel(static_cast<int>(CadSetup::px(-1)), static_cast<int>(CadSetup::py(0.5))),
            background);
  s.session.DeleteToolpath();
  EXPECT_TRUE(s.ctx.engine.toolPath.empty());
  const auto all = s.live();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].layer, s.store().Get(1)->layer);
  EXPECT_EQ(s.canvas.Pixel(static_cast<int>(CadSetup::px(-1)), static_cast<int>(CadSetup::py(0.5))),
            background);
  EXPECT_EQ(s.canvas.Pixel(static_cast<int>(CadSetup::px(-1.5)), static_cast<int>(CadSetup::py(0.5))),
            background);
  EXPECT_NE(s.canvas.Pixel(static_cast<int>(CadSetup::px(0.5)), static_cast<int>(CadSetup::py(0))),
            background);
}

// ---- Lathe key-in and analysis ---------------------------------------------------------------

struct LatheCase {
  const char* name;
  bool diameter;
  bool minus;
  double x, z;     // typed
  Point2 drawing;  // the point made (Z along, radius across)
  std::string analysed;
};

class LatheKeyIn : public ::testing::TestWithParam<LatheCase> {};

TEST_P(LatheKeyIn, XIsADiameterAndTheAnalysisShowsItBack) {
  const LatheCase& c = GetParam();
  CadSetup s;
  s.ctx.format.systemType = SystemType::Lathe;
  s.ctx.format.xAxisDiameter = c.diameter;
  s.ctx.format.latheMinus = c.minus;
  s.session.Start("POINT X,Y");
  ASSERT_TRUE(s.session.KeyIn(c.x, 7.0, c.z));  // Y is not used on a lathe
  const auto all = s.live();
  ASSERT_EQ(all.size(), 1u);
  ExpectValues(all[0], {c.drawing.x, c.drawing.y, 0});
  s.session.Start("ANALYSE POINT");
  s.session.KeyIn(c.x, 0, c.z);
  ASSERT_EQ(s.analyses.size(), 1u);
  EXPECT_EQ(s.analyses[0], std::vector<std::string>{c.analysed});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LatheKeyIn,
    ::testing::Values(LatheCase{"diameter", true, false, 2.0, -1.0, {-1, 1, 0}, "DIA X= 2.0  Z= -1.0"},
                      LatheCase{"radius", false, false, 2.0, -1.0, {-1, 2, 0}, "X= 2.0  Z= -1.0"},
                      LatheCase{"minus", true, true, 2.0, 3.0, {3, -1, 0}, "DIA X= 2.0  Z= 3.0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LatheAnalysis, DistanceAndElementInLatheTerms) {
  CadSetup s;
  s.ctx.format.systemType = SystemType::Lathe;
  s.ctx.format.xAxisDiameter = true;
  s.session.Start("ANALYSE DISTANCE");
  s.session.KeyIn(2, 0, 0);   // radius 1 at Z 0
  s.session.KeyIn(6, 0, -4);  // radius 3 at Z -4
  ASSERT_EQ(s.analyses.size(), 1u);
  const std::vector<std::string> expected{"Angle= 153.4349",    "Z Dist= -4.0",    "RADIAL= 2.0",
                                          "Mid=DIA X4.0 Z-2.0", "P1=DIA X2.0 Z.0", "P2=DIA X6.0 Z-4.0",
                                          "3D Distance= 4.4721"};
  EXPECT_EQ(s.analyses[0], expected);

  NewElement arc;
  arc.type = ElementType::Arc;
  arc.p = {-2, 1.5, 0, 0.5, 0, 360};
  const int slot = s.store().Make(arc);
  s.session.Start("ANALYSE ELEMENT");
  s.session.SetPickMode(PickMode::Cursor);
  const ScreenPoint px = s.view.views().ProjectPoint(kViewTop, {-2, 2, 0});
  ASSERT_TRUE(s.session.ClickInView(kViewTop, static_cast<double>(px.x), static_cast<double>(px.y)));
  ASSERT_EQ(s.analyses.size(), 2u);
  EXPECT_EQ(s.analyses[1][0], "ARC:  Element No." + std::to_string(slot));
  EXPECT_EQ(s.analyses[1][1], "Center DIA X= 3.0 Z=-2.0");
}

TEST(KeyInPoint, MillNumbersPassThrough) {
  MachineFormat f;
  f.systemType = SystemType::Mill;
  const Point2 p = KeyInPoint(f, 1, 2, 3);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(p.z, 3);
  EXPECT_EQ(MachineNumbers(f, p), (std::array<double, 3>{1, 2, 3}));
}

TEST(ShiftKeyIn, LatheShiftTakesXAsADiameter) {
  CadSetup s;
  s.ctx.format.systemType = SystemType::Lathe;
  s.ctx.format.xAxisDiameter = true;
  s.point(0, 0);
  s.store().AddToGroup(1);
  EXPECT_EQ(s.session.ShiftGroupKeyIn(4, 0, -1), 1);
  ExpectValues(*s.store().Get(1), {-1, 2, 0});
}

// ---- Goto ------------------------------------------------------------------------------------

TEST(AnalyseGoto, ScrollsFiveLinesAboveTheSourceLineAndSelectsIt) {
  for (const bool go : {false, true}) {
    SCOPED_TRACE(go);
    CadSetup s;
    std::string text;
    for (int n = 1; n <= 40; ++n) text += "N" + std::to_string(n) + "\n";
    MemoryTextBuffer nc(text);
    s.ctx.editors.SetSlot(1, &nc);
    s.line(0, 0, 1, 0);
    s.store().Get(1)->sourceLine = 20;
    s.session.SetAnalyseGoto(go);
    s.session.Start("ANALYSE ELEMENT");
    ASSERT_TRUE(s.click(0.5, 0));
    EXPECT_EQ(s.ctx.editors.TopVisibleLine(1), go ? 15 : 1);
    EXPECT_EQ(s.ctx.editors.HasSelection(1), go);
    if (go) {
      EXPECT_EQ(s.ctx.editors.SelectionFirstLine(1), 20);
      EXPECT_EQ(s.ctx.editors.SelectionLastLine(1), 20);
    }
    s.ctx.editors.SetSlot(1, nullptr);
  }
}

// ---- Ramp On/Off -----------------------------------------------------------------------------

// A circle of radius 1 touching the line Y = 0 and passing through (0, 2): in ramp mode two
// quarter arcs about (0, 1) either side of the touch point (0, 0) at 270 degrees.
TEST(Ramp, MakesTwoQuarterArcsEitherSideOfTheTouchPoint) {
  CadSetup s;
  s.line(-3, 0, 3, 0);
  ASSERT_TRUE(s.session.Start("ARC: RAMP ON/OFF"));
  EXPECT_TRUE(s.session.rampMode());
  EXPECT_EQ(s.ui.command(), "ARC: RAMP ON/OFF");
  ASSERT_TRUE(s.session.TypeValue(1));
  ASSERT_TRUE(s.click(1, 0));
  ASSERT_TRUE(s.click(0, 2));
  auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  ExpectValues(all[1], {0, 1, 0, 1, 180, 270});
  ExpectValues(all[2], {0, 1, 0, 1, 270, 0});
  // Switched off, the same command makes the whole circle again.
  ASSERT_TRUE(s.session.Start("ARC: RAMP ON/OFF"));
  EXPECT_FALSE(s.session.rampMode());
  s.session.Start("ARC: TANGENT THROUGH POINT");
  s.session.TypeValue(1);
  s.click(1, 0);
  s.click(0, 2);
  all = s.live();
  ASSERT_EQ(all.size(), 4u);
  ExpectValues(all[3], {0, 1, 0, 1, 0, 360});
}

TEST(Ramp, TouchOnAnArc) {
  CadSetup s;
  s.arc(0, 0, 1);
  s.session.SetRampMode(true);
  s.session.Start("ARC: TANGENT THROUGH POINT");
  s.session.TypeValue(0.5);
  ASSERT_TRUE(s.click(1, 0));      // the circle, near (1, 0)
  ASSERT_TRUE(s.click(1.5, 0.5));  // through this point: the centre (1.5, 0) touches at (1, 0)
  const auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NEAR(all[1].p[4], 90, 1e-3);
  EXPECT_NEAR(all[1].p[5], 180, 1e-3);
  EXPECT_NEAR(all[2].p[4], 180, 1e-3);
  EXPECT_NEAR(all[2].p[5], 270, 1e-3);
}

// ---- One-off picks ---------------------------------------------------------------------------

TEST(OneOffPick, PointPickByTheModeCallsBackOnceAndEnds) {
  CadSetup s;
  s.line(0, 0, 2, 0);
  s.session.SetPickMode(PickMode::End);
  std::vector<std::optional<CommandInput>> heard;
  s.session.StartPointPick("PICK POINT", "Pick Point",
                           [&](std::optional<CommandInput> in) { heard.push_back(in); });
  EXPECT_EQ(s.ui.command(), "PICK POINT");
  EXPECT_EQ(s.ui.prompt(), "Pick Point");
  EXPECT_FALSE(s.click(1, 1));  // a miss: still waiting
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(s.click(1.8, 0));
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_TRUE(heard[0].has_value());
  EXPECT_NEAR(heard[0]->point.x, 2, 1e-9);
  EXPECT_NEAR(s.session.pickState().lastPoint.x, 2, 1e-9);
  EXPECT_FALSE(s.session.active());
  EXPECT_FALSE(s.click(0.1, 0));
  EXPECT_EQ(heard.size(), 1u);
  // In key-in mode a click is no pick; the Key In point is.
  s.session.StartPointPick("PICK POINT", "Pick Point",
                           [&](std::optional<CommandInput> in) { heard.push_back(in); });
  s.session.SetPickMode(PickMode::KeyIn);
  EXPECT_FALSE(s.click(1, 0));
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(s.session.KeyIn(0.5, 0.25, 0));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1]->point.y, 0.25);
  EXPECT_EQ(s.session.pickState().lastPoint.y, 0.25);
}

TEST(OneOffPick, ElementPickAndItsEndWithoutInput) {
  CadSetup s;
  s.line(0, 0, 2, 0);
  s.arc(0, 0, 1, 0, 180);
  std::vector<std::optional<CommandInput>> heard;
  auto record = [&](std::optional<CommandInput> in) { heard.push_back(in); };
  s.session.StartElementPick("PICK ARC", "Pick Arc", PickKind::Arc, record);
  EXPECT_FALSE(s.click(1.5, 0));  // a line is no arc
  EXPECT_TRUE(s.click(0, 1));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]->slot, 2);
  // A pick that another command replaces hears that it ended without input.
  s.session.StartElementPick("PICK ARC", "Pick Arc", PickKind::Arc, record);
  s.session.Start("LINE: 2 POINTS");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FALSE(heard[1].has_value());
  // A callback may start the next pick at once.
  int second = 0;
  s.session.StartPointPick("PICK POINT", "Pick Point", [&](std::optional<CommandInput> in) {
    if (!in) return;
    s.session.StartPointPick("PICK POINT", "Pick Point", [&](std::optional<CommandInput> again) {
      if (again) second = 1;
    });
  });
  EXPECT_TRUE(s.session.KeyIn(1, 1, 0));
  EXPECT_TRUE(s.session.active());
  EXPECT_EQ(s.ui.prompt(), "Pick Point");
  EXPECT_TRUE(s.session.KeyIn(2, 2, 0));
  EXPECT_EQ(second, 1);
}

// ---- Hover snap preview ----------------------------------------------------------------------

struct HoverCase {
  const char* name;
  PickMode mode;
  double x, y;                   // the mouse, drawing units
  std::optional<Point2> marked;  // the preview
};

class Hover : public ::testing::TestWithParam<HoverCase> {};

TEST_P(Hover, MarksTheSnapPointUnderTheCursor) {
  const HoverCase& c = GetParam();
  CadSetup s;
  s.line(0, 0, 2, 0);
  s.arc(0, 2, 1, 0, 180);
  s.session.SetPickMode(c.mode);
  const bool changed = s.session.Hover(kViewTop, CadSetup::px(c.x), CadSetup::py(c.y));
  EXPECT_EQ(changed, c.marked.has_value());
  ASSERT_EQ(s.session.mark().has_value(), c.marked.has_value());
  if (c.marked) {
    EXPECT_NEAR(s.session.mark()->x, c.marked->x, 1e-9);
    EXPECT_NEAR(s.session.mark()->y, c.marked->y, 1e-9);
    EXPECT_EQ(s.session.markView(), kViewTop);
    // The same place again changes nothing.
    EXPECT_FALSE(s.session.Hover(kViewTop, CadSetup::px(c.x), CadSetup::py(c.y)));
  }
  EXPECT_EQ(s.session.misses(), 0);  // the preview never beeps
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Hover,
    ::testing::Values(HoverCase{"end", PickMode::End, 1.6, 0.02, Point2{2, 0, 0}},
                      HoverCase{"mid", PickMode::Mid, 0.3, 0, Point2{1, 0, 0}},
                      HoverCase{"centre", PickMode::Centre, 0, 3, Point2{0, 2, 0}},
                      HoverCase{"closest", PickMode::Closest, 0.7, 0.03, Point2{0.7, 0, 0}},
                      HoverCase{"nothing_under_the_cursor", PickMode::End, 1, 1, std::nullopt},
                      HoverCase{"cursor_mode_shows_none", PickMode::Cursor, 2, 0, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HoverLimit, OnlyTheFirstHundredSlotsAreSearched) {
  CadSetup s;
  for (int n = 0; n < 100; ++n) s.point(-1.9, -1.9);
  s.line(0, 0, 2, 0);  // slot 101
  s.session.SetPickMode(PickMode::End);
  EXPECT_FALSE(s.session.Hover(kViewTop, CadSetup::px(1.8), CadSetup::py(0)));
  EXPECT_FALSE(s.session.mark().has_value());
  // A real pick finds it.
  s.session.Start("POINT X,Y");
  EXPECT_TRUE(s.click(1.8, 0));
  EXPECT_NEAR(s.live().back().p[0], 2, 1e-9);
}

TEST(PickMark, ThePickedPointIsMarkedUntilTheCommandEnds) {
  CadSetup s;
  s.session.Start("LINE: 2 POINTS");
  s.click(1, 1);
  ASSERT_TRUE(s.session.mark().has_value());
  EXPECT_NEAR(s.session.mark()->x, 1, 1e-9);
  s.session.Escape();
  EXPECT_FALSE(s.session.mark().has_value());
}

}  // namespace
}  // namespace varnek
