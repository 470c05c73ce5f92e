// The tool-path commands driven by pick sequences: each command, sides, offsets, failures.
#include <gmock/gmock.h>

#include "cad/layers.h"
#include "cam/nc_words.h"
#include "cam_test_support.h"
#include "engine/plot_driver.h"

namespace varnek {
namespace {

// A click position in drawing units; CamSetup::click and DragSetup turn it into Top-view pixels
// through px and py before the session sees it.
struct Pick {
  double x, y;
};

// One parametrised case: the command is started, every pick is clicked in order and must hit, and
// then the tool position and the command field are compared.
struct CommandCase {
  const char* what;
  CamCommand command;
  std::vector<Pick> picks;
  double toolX, toolY;  // the tool position after the last pick
  // The NC words the command field must show after the last pick, in the word format CamSetup sets
  // up, for example "X1.0Y1.5Z.0" for the tool at (1, 1.5).
  const char* commandField;
};

// Names a case in test listings by what it checks (not by its bytes, which hold addresses).
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.what;
}

class CamCommandTest : public ::testing::TestWithParam<CommandCase> {};

// The drawing of every case: a horizontal line (0,0)-(2,0), a vertical line (0,0)-(0,2), a half
// circle of radius 1 about (5,0) from 0 to 180 degrees, and a point at (-1,-1).
void drawFixture(CamSetup& s) {
  s.line(0, 0, 2, 0);
  s.line(0, 0, 0, 2);
  // The half circle's ends are (6,0) at 0 degrees and (4,0) at 180 degrees; its top is (5,1).
  s.arc(5, 0, 1, 0, 180);
  s.point(-1, -1);
}

TEST_P(CamCommandTest, PicksGiveTheToolPosition) {
  const CommandCase& c = GetParam();
  CamSetup s;
  drawFixture(s);
  s.cam.Start(c.command);
  // ASSERT_TRUE ends the case at the first pick that misses, so later checks never run on a
  // half-finished command.
  for (const Pick& p : c.picks) ASSERT_TRUE(s.click(p.x, p.y)) << c.what;
  EXPECT_NEAR(s.cam.toolPosition().x, c.toolX, 1e-9) << c.what;
  EXPECT_NEAR(s.cam.toolPosition().y, c.toolY, 1e-9) << c.what;
  EXPECT_EQ(s.ui.command(), c.commandField) << c.what;
  // An empty shown() list means no message was displayed, so the geometry worked out.
  EXPECT_TRUE(s.shown().empty()) << c.what;
  // The command stays at its first pick for the next move.
  EXPECT_EQ(s.cam.step(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CamCommandTest,
    ::testing::Values(
        // D = 0.25 + 0.01 everywhere.
        CommandCase{"point in cursor mode", CamCommand::ToolPoint, {{1.0, 1.5}}, 1.0, 1.5, "X1.0Y1.5Z.0"},
        CommandCase{
            "tangent, right end, above", CamCommand::ToolTangent, {{1.9, 0.03}}, 2.0, 0.26, "X2.0Y.26Z.0"},
        CommandCase{
            "tangent, right end, below", CamCommand::ToolTangent, {{1.9, -0.03}}, 2.0, -0.26, "X2.0Y-.26Z.0"},
        CommandCase{"tangent, arc outside", CamCommand::ToolTangent, {{6.0, 0.2}}, 6.26, 0.0, "X6.26Y.0Z.0"},
        CommandCase{"tangent, arc inside", CamCommand::ToolTangent, {{5.97, 0.2}}, 5.74, 0.0, "X5.74Y.0Z.0"},
        CommandCase{"intersection, inner sides",
                    CamCommand::ToolIntersection,
                    {{1.0, 0.03}, {0.03, 1.0}},
                    0.26,
                    0.26,
                    "X.26Y.26Z.0"},
        CommandCase{"intersection, outer sides",
                    CamCommand::ToolIntersection,
                    {{1.0, -0.03}, {-0.03, 1.0}},
                    -0.26,
                    -0.26,
                    "X-.26Y-.26Z.0"},
        CommandCase{"tangent-point, line and a cursor point",
                    CamCommand::ToolTangentPoint,
                    {{1.0, 0.03}, {1.5, 1.5}},
                    1.5,
                    0.26,
                    "X1.5Y.26Z.0"},
        CommandCase{"tangent-point, arc outside",
                    CamCommand::ToolTangentPoint,
                    {{5.0, 1.03}, {5.0, 3.0}},
                    5.0,
                    1.26,
                    "X5.0Y1.26Z.0"}));

// The names of ToolPoint and ToolTangent carry a trailing space, so those strings must match
// exactly. A second prompt is checked only for commands that need two picks.
TEST(CamCommands, EachCommandShowsItsNameAndPrompts) {
  struct Case {
    CamCommand command;
    const char* name;
    const char* first;
    const char* second;  // after a first pick on the horizontal line, or nullptr
  };
  const Case cases[] = {
      {CamCommand::ToolPoint, "TOOL POINT ", "Pick Point", nullptr},
      {CamCommand::ToolTangent, "TOOL TANGENT ", "Pick End and Side of Element", nullptr},
      {CamCommand::ToolIntersection, "TOOL INTERSECTION", "Pick First Element on Side",
       "Pick Element and Side"},
      {CamCommand::ToolTangentPoint, "TOOL TANGENT-POINT", "Pick Element on Side", "Pick Point"},
      {CamCommand::AroundCorner, "AROUND CORNER", "Pick Start Line", "Pick End Line"},
      {CamCommand::ToolArc, "TOOL ARC", "Pick Start and Side of Arc", nullptr},
      {CamCommand::ToolArcIntersect, "TOOL ARC INTERSECT", "Pick Side of Intersect Element",
       "Pick Side of Arc"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh setup so that no step is left over from the previous command.
    CamSetup s;
    s.line(0, 0, 2, 0);
    s.cam.Start(c.command);
    EXPECT_EQ(s.ui.command(), c.name);
    EXPECT_EQ(s.ui.prompt(), c.first);
    if (c.second == nullptr) continue;
    // The pick is 0.02 above the horizontal line, so it takes the line and the side above it.
    ASSERT_TRUE(s.click(1.0, 0.02)) << c.name;
    EXPECT_EQ(s.ui.prompt(), c.second);
  }
}

TEST(CamCommands, AMissBeepsAndKeepsTheStep) {
  CamSetup s;
  s.line(0, 0, 2, 0);
  s.cam.Start(CamCommand::ToolIntersection);
  // The pick is a whole unit away from the only element, so it is a miss: it is counted once and
  // the command stays at step 0.
  EXPECT_FALSE(s.click(1.0, 1.0));
  EXPECT_EQ(s.session.misses(), 1);
  EXPECT_EQ(s.cam.step(), 0);
  ASSERT_TRUE(s.click(1.0, 0.02));
  // A miss on the second pick keeps step 1, and the second prompt stays on screen.
  EXPECT_FALSE(s.click(3.0, 1.0));
  EXPECT_EQ(s.cam.step(), 1);
  EXPECT_EQ(s.ui.prompt(), "Pick Element and Side");
}

TEST(CamCommands, GeometryFailuresShowTheKernelMessageAndMakeNoMove) {
  struct Case {
    CamCommand command;
    std::vector<Pick> picks;
    const char* message;
  };
  // The lines at y=0 and y=1 are parallel in both line commands. The pick (1,3.02) takes the line
  // at y=3, and (5,1.02) takes the half circle's top. The last case pairs that arc with the circle
  // of radius 0.5 about (-3,2), whose centre is about 8.2 away.
  const Case cases[] = {
      {CamCommand::ToolIntersection, {{1.0, 0.02}, {1.0, 1.02}}, "PARALLEL LINES"},
      {CamCommand::AroundCorner, {{1.0, 0.02}, {1.0, 1.02}}, "PARALLEL LINES"},
      {CamCommand::ToolArcIntersect, {{1.0, 3.02}, {5.0, 1.02}}, "ARC DOES NOT INTERSECT"},
      {CamCommand::ToolIntersection, {{5.0, 1.02}, {-3.0, 2.52}}, "RADIUS DOES NOT INTERSECT"},
  };
  for (const Case& c : cases) {
    CamSetup s;
    s.line(0, 0, 2, 0);
    s.line(0, 1, 2, 1);
    s.line(0, 3, 2, 3);
    s.arc(5, 0, 1, 0, 180);
    s.arc(-3, 2, 0.5);
    // The tool is put far from the drawing, so an unchanged x of 9 shows that no move was made.
    s.cam.SetToolPosition({9, 9, 0});
    s.cam.Start(c.command);
    for (const Pick& p : c.picks) ASSERT_TRUE(s.click(p.x, p.y));
    ASSERT_EQ(s.shown().size(), 1u) << c.message;
    EXPECT_THAT(s.shown()[0], ::testing::HasSubstr(c.message));
    EXPECT_EQ(s.cam.toolPosition().x, 9.0);
    EXPECT_FALSE(s.cam.lastMove().valid);
    // After a failure the command returns to its first pick.
    EXPECT_EQ(s.cam.step(), 0);
  }
}

// Tangent above the line puts the tool at y = radius + offset: 0.25, 0.26 and 0.20 for the three
// offsets. A negative offset pulls the tool toward the line.
TEST(CamCommands, ToolOffsetAddsToTheRadius) {
  for (double offset : {0.0, 0.01, -0.05}) {
    CamSetup s;
    s.SetTool(0.25, offset);
    s.line(0, 0, 2, 0);
    s.cam.Start(CamCommand::ToolTangent);
    ASSERT_TRUE(s.click(1.9, 0.03));
    EXPECT_NEAR(s.cam.toolPosition().y, 0.25 + offset, 1e-12);
  }
}

TEST(CamCommands, ToolArcRunsFromTheNearerEndAlongTheOffsetArc) {
  CamSetup s;
  s.arc(5, 0, 1, 0, 180);
  s.cam.Start(CamCommand::ToolArc);
  // The tool stands at the offset arc's start (6.26, 0): one counter-clockwise arc to its end.
  s.cam.SetToolPosition({6.26, 0, 0});
  ASSERT_TRUE(s.click(5.0, 1.03));
  EXPECT_NEAR(s.cam.toolPosition().x, 3.74, 1e-9);
  EXPECT_NEAR(s.cam.toolPosition().y, 0.0, 1e-9);
  EXPECT_TRUE(s.cam.lastMove().arc);
  // From (6.26,0) counter-clockwise to 5 - 1.26 = 3.74. I-1.26 J0 is the centre (5,0) measured
  // from the start.
  EXPECT_EQ(s.cam.lastMove().text, "G03X3.74Y0I-1.26J0");
  EXPECT_EQ(s.ui.command(), "G03X3.74Y0I-1.26J0 (I-1.26J.0)");
  // Back again: from the end, clockwise.
  ASSERT_TRUE(s.click(5.0, 1.03));
  // The tool now stands at (3.74,0), the arc's other end, so it runs clockwise back; I = 5 - 3.74
  // = 1.26.
  EXPECT_EQ(s.cam.lastMove().text, "G02X6.26Y0I1.26J0");
  EXPECT_TRUE(s.cam.insertAsNewLine());
}

TEST(CamCommands, AroundCornerLeadsToTheStartLineThenArcsToTheEndLine) {
  CamSetup s;
  s.ctx.format.cornerRadius = 0.1;
  s.line(0, 0, 2, 0);
  s.line(0, 0, 0, 2);
  // Auto Insert writes every move into the program; AdoptText("") empties the program first so the
  // text check below sees only these moves.
  s.cam.SetAutoInsert(true);
  s.program.AdoptText("");
  s.cam.Start(CamCommand::AroundCorner);
  ASSERT_TRUE(s.click(1.0, 0.02));
  ASSERT_TRUE(s.click(0.02, 1.0));
  // Fillet radius 0.36 about (0.36, 0.36); the tool centre 0.26 off each line.
  EXPECT_NEAR(s.cam.toolPosition().x, 0.26, 1e-9);
  EXPECT_NEAR(s.cam.toolPosition().y, 0.36, 1e-9);
  // G01 leads to (0.36,0.26) on the start line's offset. G02 then turns on radius 0.1 about
  // (0.36,0.36), since I0 J.1 is measured from that start, and ends at (0.26,0.36).
  EXPECT_EQ(s.program.Text(), "G01X.36Y.26\nG02X.26Y.36I0J.1");
  // The fillet is kept on the scratch layer, touching both lines.
  const auto all = s.live();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].type, ElementType::Arc);
  EXPECT_EQ(all[2].layer, kScratchLayer);
  // The values are centre (0.36,0.36,0), radius 0.36 = 0.1 + 0.26, and angles 180 to 270. These
  // end at (0,0.36) and (0.36,0), one point on each line.
  ExpectValues(all[2], {0.36, 0.36, 0, 0.36, 180, 270});
}

TEST(CamCommands, ArcIntersectFollowsTheOffsetArcToTheOffsetLine) {
  CamSetup s;
  // With radius and offset both zero, the offset line and the offset arc are the drawn ones, so
  // the intersection is exact geometry.
  s.SetTool(0.0, 0.0);
  s.line(3, 0.5, 7, 0.5);
  s.arc(5, 0, 1, 0, 180);
  s.cam.SetToolPosition({6, 0, 0});
  s.cam.Start(CamCommand::ToolArcIntersect);
  ASSERT_TRUE(s.click(4.0, 0.52));
  ASSERT_TRUE(s.click(5.0, 1.02));
  // The circle meets y = 0.5 at x = 5 +- 0.866; the one nearer the arc's pick (5, 1).
  EXPECT_NEAR(s.cam.toolPosition().y, 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(s.cam.toolPosition().x - 5.0), std::sqrt(0.75), 1e-9);
  // The tool starts at (6,0), the arc's start, so it runs counter-clockwise.
  EXPECT_EQ(s.cam.lastMove().text.substr(0, 3), "G03");
}

TEST(CamCommands, LatheShowsDiameterAndProgrammedPoint) {
  CamSetup s;
  s.Lathe();
  s.cam.Start(CamCommand::ToolPoint);
  ASSERT_TRUE(s.click(-1.0, 1.5));
  // In the Top view the first drawing coordinate is axial Z (-1) and the second is the radius 1.5.
  // With X as a diameter this gives X3.0.
  EXPECT_EQ(s.ui.command(), "X3.0Z-1.0");
  // Radius programming, LatheMinus, and a tool whose nose centre lies off the programmed point.
  s.ctx.format.xAxisDiameter = false;
  s.ctx.format.latheMinus = true;
  s.ctx.drawing.tools.Turret(1).centreX = 0.1;
  s.ctx.drawing.tools.Turret(1).centreZ = 0.2;
  ASSERT_TRUE(s.click(-1.0, 1.5));
  // The expected X-1.4 is 1.5 less centreX 0.1 with its sign turned, and Z-1.2 is -1.0 less
  // centreZ 0.2.
  EXPECT_EQ(s.ui.command(), "X-1.4Z-1.2");
}

TEST(CamCommands, GroovingToolShiftClickSwitchesOrientationAndShifts) {
  CamSetup s;
  s.Lathe(false);
  s.SetTool(0.0, 0.0);
  s.ctx.drawing.tools.Turret(1).width = 0.5;
  s.ctx.drawing.tools.Turret(1).angle = 0.0;
  s.ctx.drawing.tools.Turret(1).orientation = 1;
  s.line(0, 0, 2, 0);
  s.cam.Start(CamCommand::ToolTangent);
  ASSERT_TRUE(s.click(1.9, 0.03));
  EXPECT_NEAR(s.cam.toolPosition().x, 2.0, 1e-9);
  // Shift on the same pick switches orientation 1 to 4 and moves the tool by -s, from x 2.0 to
  // 1.5. A second Shift-click switches it back to 1.
  ASSERT_TRUE(s.click(1.9, 0.03, true));
  EXPECT_EQ(s.ctx.drawing.tools.Turret(1).orientation, 4);
  // -s with Shift: s = (w - 2r)(cos 0, sin 0) = (0.5, 0).
  EXPECT_NEAR(s.cam.toolPosition().x, 1.5, 1e-9);
  ASSERT_TRUE(s.click(1.9, 0.03, true));
  EXPECT_EQ(s.ctx.drawing.tools.Turret(1).orientation, 1);
}

TEST(GroovingShift, FollowsTheTableOfEachCommand) {
  CamTool t;
  t.width = 0.4;
  t.radius = 0.1;
  // The case table lists, for each rule, orientation, Shift and direction, whether the result is
  // +s, -s or no shift.
  t.angle = 90.0;  // s = (0, 0.2)
  struct Case {
    GroovingRule rule;
    int orientation;
    bool shift;
    double direction;
    double expectY;
  };
  const Case cases[] = {
      {GroovingRule::Tangent, 3, false, 0, 0},
      {GroovingRule::Tangent, 3, true, 0, -0.2},
      {GroovingRule::Intersection, 1, true, 0, -0.2},
      {GroovingRule::Intersection, 2, false, 45, 0.2},
      {GroovingRule::Intersection, 2, false, 135, 0},
      {GroovingRule::Intersection, 3, false, 300, 0.2},
      {GroovingRule::Intersection, 4, false, 180, -0.2},
      {GroovingRule::Intersection, 4, false, 45, 0},
      {GroovingRule::Intersection, 7, true, 180, 0},
      {GroovingRule::TangentPoint, 2, true, 0, 0.2},
      {GroovingRule::TangentPoint, 4, true, 0, -0.2},
      {GroovingRule::TangentPoint, 9, true, 0, 0},
      {GroovingRule::None, 1, true, 0, 0},
  };
  // Only the orientation changes between cases; width, radius and angle stay as set above.
  for (const Case& c : cases) {
    t.orientation = c.orientation;
    const Point2 s = GroovingShift(t, c.rule, c.shift, c.direction);
    EXPECT_NEAR(s.x, 0.0, 1e-12);
    EXPECT_NEAR(s.y, c.expectY, 1e-12) << static_cast<int>(c.rule) << " orientation " << c.orientation;
  }
  t.width = 0.0;
  // With zero width the shift is 0, although w - 2r would give -0.2.
  EXPECT_NEAR(GroovingShift(t, GroovingRule::Tangent, true, 0).y, 0.0, 1e-12);
}

TEST(CamCommands, AnotherCadCommandEndsTheCamCommand) {
  CamSetup s;
  s.cam.Start(CamCommand::ToolTangent);
  // Starting a CAD command ends the CAM command; starting a CAM command in turn ends the CAD
  // command.
  ASSERT_TRUE(s.session.Start("LINE: 2 POINTS"));
  EXPECT_EQ(s.cam.active(), CamCommand::None);
  s.cam.Start(CamCommand::ToolPoint);
  EXPECT_FALSE(s.session.active());
}

}  // namespace
}  // namespace varnek

namespace varnek {
namespace {

struct DragSetup : CamSetup {
  bool press(double x, double y, bool shift = false, bool ctrl = false) {
    // Unlike click, press also passes Ctrl, which chooses a vertical temporary line in place of a
    // horizontal one.
    return cam.Press(kViewTop, px(x), py(y), shift, ctrl);
  }
  void drag(double x, double y) { cam.Drag(kViewTop, px(x), py(y)); }
};

TEST(CamDrag, TheToolFollowsTheOffsetElementUntilRelease) {
  struct Case {
    const char* what;
    Pick press;
    bool shift, ctrl;
    Pick dragTo;
    double x, y;
  };
  // Picked above, the tool follows the offset line at y = 0.26, and the dragged x passes through.
  // With Shift and no element, a temporary line through the press point is followed with no
  // offset: y stays 1 when horizontal, and x stays 1 when vertical with Ctrl.
  const Case cases[] = {
      {"line, picked above", {0.5, 0.02}, false, false, {1.5, 1.0}, 1.5, 0.26},
      {"line, picked below", {0.5, -0.02}, false, false, {2.5, -1.0}, 2.5, -0.26},
      {"temporary horizontal line", {1.0, 1.0}, true, false, {3.0, 2.0}, 3.0, 1.0},
      {"temporary vertical line", {1.0, 1.0}, true, true, {3.0, 2.0}, 1.0, 2.0},
  };
  for (const Case& c : cases) {
    DragSetup s;
    s.line(0, 0, 2, 0);
    s.cam.Start(CamCommand::ToolDrag);
    EXPECT_EQ(s.ui.prompt(), "Pick Side of Element");
    ASSERT_TRUE(s.press(c.press.x, c.press.y, c.shift, c.ctrl)) << c.what;
    s.drag(c.dragTo.x, c.dragTo.y);
    // Dragging records no move; only Release does.
    EXPECT_FALSE(s.cam.lastMove().valid) << c.what;
    ASSERT_TRUE(s.cam.Release());
    EXPECT_NEAR(s.cam.toolPosition().x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(s.cam.toolPosition().y, c.y, 1e-9) << c.what;
    EXPECT_TRUE(s.cam.lastMove().valid);
  }
  DragSetup s;
  s.cam.Start(CamCommand::ToolDrag);
  EXPECT_FALSE(s.press(1.0, 1.0));  // no element and no Shift: a miss
  EXPECT_EQ(s.session.misses(), 1);
  // After a missed press there is nothing to release, so Release reports false.
  EXPECT_FALSE(s.cam.Release());
}

TEST(CamDrag, CursorModeDuringToolPointFollowsTheMouse) {
  DragSetup s;
  s.line(0, 0, 2, 0);
  s.cam.Start(CamCommand::ToolPoint);
  // Pick modes other than Cursor keep ToolPoint. Cursor mode turns it into MouseTool, and leaving
  // Cursor mode restores ToolPoint.
  ASSERT_TRUE(s.session.SetPickMode(PickMode::End));
  EXPECT_EQ(s.cam.active(), CamCommand::ToolPoint);
  ASSERT_TRUE(s.session.SetPickMode(PickMode::Cursor));
  EXPECT_EQ(s.cam.active(), CamCommand::MouseTool);
  EXPECT_EQ(s.ui.command(), "MOUSE TOOL");
  EXPECT_EQ(s.ui.prompt(), "Drag Mouse with Left Button");
  ASSERT_TRUE(s.press(0.5, 0.5));
  s.drag(1.25, -0.75);
  ASSERT_TRUE(s.cam.Release());
  // After release the command field shows the dragged position (1.25,-0.75) as NC words.
  EXPECT_EQ(s.ui.command(), "X1.25Y-.75Z.0");
  ASSERT_TRUE(s.session.SetPickMode(PickMode::Mid));
  EXPECT_EQ(s.cam.active(), CamCommand::ToolPoint);
}

TEST(CamDrag, PickModesRefusedByTheActiveCommand) {
  struct Case {
    CamCommand command;
    PickMode mode;
    bool allowed;
  };
  const Case cases[] = {
      {CamCommand::ToolTangent, PickMode::End, false},
      {CamCommand::ToolTangent, PickMode::Window, false},
      {CamCommand::ToolIntersection, PickMode::End, true},
      {CamCommand::ToolIntersection, PickMode::Window, false},
      {CamCommand::ToolArc, PickMode::Window, true},
      {CamCommand::ToolDrag, PickMode::Window, true},
      {CamCommand::ToolArcIntersect, PickMode::Window, true},
  };
  for (const Case& c : cases) {
    CamSetup s;
    s.cam.Start(c.command);
    EXPECT_EQ(s.session.SetPickMode(c.mode), c.allowed) << CamCommandName(c.command);
    // A refused mode leaves the pick mode at Cursor.
    EXPECT_EQ(s.session.pickMode(), c.allowed ? c.mode : PickMode::Cursor);
  }
}

// ---- Where the tool starts ---------------------------------------------------------------------

struct PlottedSetup : CamSetup {
  // Plots the program from the top (Reset NC, then Plot Run).
  void plot(const char* text) {
    program.AdoptText(text);
    // Reset comes before the run, so every plot starts from home.
    ResetPlot(ctx);
    RunPlot(ctx, PlotMode::All);
  }
  void expectAt(double x, double y) const {
    EXPECT_NEAR(cam.toolPosition().x, x, 1e-9);
    EXPECT_NEAR(cam.toolPosition().y, y, 1e-9);
  }
};

TEST(CamToolPosition, StartsWhereThePlotLeftTheTool) {
  PlottedSetup s;
  s.ctx.format.home = {7.0, 8.0, 0.0};
  s.plot("G0 X3. Y1.\n");
  s.cam.Start(CamCommand::ToolPoint);
  s.expectAt(3.0, 1.0);
  // A CAM move is the start of the next one, also across commands, while the plot stands still.
  ASSERT_TRUE(s.click(1.0, 0.5));
  s.cam.Start(CamCommand::ToolTangent);
  s.expectAt(1.0, 0.5);
  // The next plot moves the tool again; Reset NC puts it at home.
  s.plot("G0 X4. Y2.\n");
  s.cam.Start(CamCommand::ToolPoint);
  s.expectAt(4.0, 2.0);
  // A reset on its own, with no run after it, puts the tool at home (7,8).
  ResetPlot(s.ctx);
  s.cam.Start(CamCommand::ToolPoint);
  s.expectAt(7.0, 8.0);
}

TEST(CamToolPosition, ToolArcRunsFromTheEndThePlotStoppedAt) {
  // A plot ending at (6.26,0) gives a counter-clockwise run to (3.74,0), and a plot ending at
  // (3.74,0) gives the clockwise run back.
  for (auto [program, expected] :
       {std::pair{"G0 X6.26 Y0\n", "G03X3.74Y0I-1.26J0"}, {"G0 X3.74 Y0\n", "G02X6.26Y0I1.26J0"}}) {
    PlottedSetup s;
    s.ctx.format.home = {0.0, 0.0, 0.0};
    s.arc(5, 0, 1, 0, 180);
    s.plot(program);
    s.cam.Start(CamCommand::ToolArc);
    ASSERT_TRUE(s.click(5.0, 1.03));
    EXPECT_EQ(s.cam.lastMove().text, expected);
  }
}

TEST(CamToolPosition, LatheFrameAndProgramOffset) {
  PlottedSetup s;
  s.Lathe();
  s.ctx.format.home = {0.0, 0.0, 0.0};
  // X is a diameter: the tool stands at radius 2, axial -1 (the drawing's first coordinate).
  s.plot("G0 X4. Z-1.\n");
  s.cam.Start(CamCommand::ToolPoint);
  s.expectAt(-1.0, 2.0);
  // The program offset moves where the path, and so the tool, is drawn.
  s.ctx.format = MachineFormat{};
  s.ctx.format.systemType = SystemType::Mill;
  s.ctx.format.home = {0.0, 0.0, 0.0};
  s.ctx.format.use[kOptOffsets] = true;
  s.ctx.engine.shared.programOffset = {0.5, 0.25, 0.0};
  s.ctx.engine.Machine(1).x = 1.0;
  s.ctx.engine.Machine(1).y = 1.0;
  s.ctx.engine.events.Send(&EngineListener::PlotReset, s.ctx);
  s.cam.Start(CamCommand::ToolPoint);
  // The expected (1.5,1.25) is the machine position (1,1) plus the program offset (0.5,0.25).
  s.expectAt(1.5, 1.25);
}

}  // namespace
}  // namespace varnek
