#include "engine/compensation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "base/text.h"
#include "engine/context.h"
#include "engine/interpret.h"
#include "engine/plot_driver.h"

namespace varnek {
namespace {

constexpr double kTol = 1e-9;

// Counter-clockwise sweep of an arc segment in degrees; equal angles are a full circle.
double CounterClockwiseSweepOf(const PathSegment& s) {
  double sweep = std::fmod(s.angle2 - s.angle1, 360.0);
  if (sweep <= 0.0) sweep += 360.0;
  return sweep;
}

CompElement line(double x1, double y1, double x2, double y2) {
  CompElement e;
  e.kind = kCompLine;
  e.start = {x1, y1, 0.0};
  e.end = {x2, y2, 0.0};
  return e;
}

CompElement arc(int direction, double x1, double y1, double x2, double y2, double cx, double cy) {
  CompElement e;
  e.kind = kCompArc;
  e.direction = direction;
  e.start = {x1, y1, 0.0};
  e.end = {x2, y2, 0.0};
  e.centre = {cx, cy, 0.0};
  e.radius = std::hypot(x1 - cx, y1 - cy);
  return e;
}

// ---- Corner routines -------------------------------------------------------------------------

struct CornerCase {
  const char* what;
  CompElement current;
  CompElement next;
  int side;
  double d;
  CornerFlags flags;
  double x, y;
  bool error;
  bool tooSmall;
};

TEST(CompensationCorners, EachPairOfElementsMeetsWhereTheirOffsetsCross) {
  const CornerFlags none{};
  const CornerFlags start{true, false, false};
  const CornerFlags cancel{false, true, false};
  const CornerFlags end{false, false, true};
  const double s = std::sqrt(1.25 * 1.25 - 0.25 * 0.25);  // 1.2247...
  const CornerCase cases[] = {
      // Line to line: the outside and inside corner of a right-angle turn.
      {"outside corner", line(0, 0, 0, 2), line(0, 2, 2, 2), 41, 0.25, none, -0.25, 2.25, false, false},
      {"inside corner", line(0, 0, 0, 2), line(0, 2, 2, 2), 42, 0.25, none, 0.25, 1.75, false, false},
      {"approach", line(0, 0, 0, 2), line(0, 2, 2, 2), 41, 0.25, start, -0.25, 2.0, false, false},
      {"before G40", line(0, 0, 0, 2), line(0, 2, 2, 2), 41, 0.25, cancel, -0.25, 2.0, false, false},
      {"last move", line(0, 0, 0, 2), line(0, 2, 2, 2), 41, 0.25, end, -0.25, 2.0, false, false},
      {"straight on", line(0, 0, 1, 0), line(1, 0, 3, 0), 41, 0.25, none, 1.0, 0.25, false, false},
      {"reversal", line(0, 0, 1, 0), line(1, 0, 0, 0), 41, 0.25, none, 1.0, 0.25, false, false},
      {"45 degree turn", line(0, 0, 1, 0), line(1, 0, 2, 1), 42, 0.5, none, 1.0 + 0.5 * std::tan(M_PI / 8),
       -0.5, false, false},
      // Line into a tangent arc: the perpendicular offset of the line's end.
      {"tangent arc inside", line(0, 0, 2, 0), arc(3, 2, 0, 3, 1, 2, 1), 41, 0.25, none, 2.0, 0.25, false,
       false},
      {"tangent arc outside", line(0, 0, 2, 0), arc(3, 2, 0, 3, 1, 2, 1), 42, 0.25, none, 2.0, -0.25, false,
       false},
      // Line into an arc at an angle: the offset line cut with the offset circle.
      {"line into crossing arc", line(0, 0, 0, 1), arc(2, 0, 1, 1, 0, 0, 0), 42, 0.25, none, 0.25,
       std::sqrt(0.5), false, false},
      {"line into arc at the end", line(0, 0, 2, 0), arc(3, 2, 0, 3, 1, 2, 1), 41, 0.25, end, 2.0, 0.25,
       false, false},
      // Arc to line.
      {"arc into tangent line", arc(2, -1, 0, 0, 1, 0, 0), line(0, 1, 2, 1), 41, 0.25, none, 0.0, 1.25, false,
       false},
      {"arc into line turning in", arc(2, -1, 0, 0, 1, 0, 0), line(0, 1, 0, 3), 41, 0.25, none, -0.25, s,
       false, false},
      {"arc before G40", arc(2, -1, 0, 0, 1, 0, 0), line(0, 1, 0, 3), 41, 0.25, cancel, 0.0, 1.25, false,
       false},
      {"arc offset misses the line", arc(3, 1, 0, 0, 1, 0, 0), line(0, 1, 2, 1), 41, 0.25, none, 0.0, 0.75,
       true, false},
      {"arc too small", arc(3, 0.2, 0, 0, 0.2, 0, 0), line(0, 0.2, -1, 0.2), 41, 0.25, none, 0.0, 0.2, false,
       true},
      // Arc to arc: an S-curve of two tangent arcs, and a corner between two arcs.
      {"tangent arcs", arc(3, 0, -1, 1, 0, 0, 0), arc(2, 1, 0, 2, 1, 2, 0), 41, 0.25, none, 1.0 - 0.25, 0.0,
       false, false},
      // Two arcs of radius sqrt 2 about (0, 0) and (0, 2) meeting at (1, 1); on their outside
      // the offset circles of radius sqrt 2 + 0.25 cross on the line y = 1.
      {"arc corner", arc(3, 1, -1, 1, 1, 0, 0), arc(3, 1, 1, 1, 3, 0, 2), 42, 0.25, none,
       std::sqrt(std::pow(std::sqrt(2.0) + 0.25, 2) - 1.0), 1.0, false, false},
      {"arc at the start", arc(3, 1, -1, 1, 1, 0, 0), arc(3, 1, 1, 1, 3, 0, 2), 42, 0.25, start,
       (std::sqrt(2.0) + 0.25) * std::sqrt(0.5), (std::sqrt(2.0) + 0.25) * std::sqrt(0.5), false, false},
  };
  for (const CornerCase& c : cases) {
    const Corner got = CompensateCorner(c.current, c.next, c.side, c.d, c.flags);
    EXPECT_NEAR(got.point.x, c.x, 1e-7) << c.what;
    EXPECT_NEAR(got.point.y, c.y, 1e-7) << c.what;
    EXPECT_EQ(got.error, c.error) << c.what;
    EXPECT_EQ(got.arcTooSmall, c.tooSmall) << c.what;
  }
}

TEST(CompensationCorners, OffsetRadiusGrowsOnTheOutsideOfTheTurn) {
  const CompElement cw = arc(2, 1, 0, 0, 1, 0, 0);
  const CompElement ccw = arc(3, 1, 0, 0, 1, 0, 0);
  EXPECT_DOUBLE_EQ(OffsetRadius(cw, 41, 0.25), 1.25);
  EXPECT_DOUBLE_EQ(OffsetRadius(cw, 42, 0.25), 0.75);
  EXPECT_DOUBLE_EQ(OffsetRadius(ccw, 41, 0.25), 0.75);
  EXPECT_DOUBLE_EQ(OffsetRadius(ccw, 42, 0.25), 1.25);
  // Travel directions at the ends of the arcs.
  EXPECT_NEAR(EndDirection(ccw), 180.0, kTol);
  EXPECT_NEAR(EndDirection(cw), 0.0, kTol);
  EXPECT_NEAR(StartDirection(ccw), 90.0, kTol);
}

TEST(CompensationCorners, NoNextElementGivesThePerpendicularOffsetOfTheEnd) {
  const Corner l = CompensateCorner(line(0, 0, 2, 0), CompElement{}, 41, 0.5, CornerFlags{});
  EXPECT_NEAR(l.point.x, 2.0, kTol);
  EXPECT_NEAR(l.point.y, 0.5, kTol);
  const Corner a = CompensateCorner(arc(3, 1, 0, 0, 1, 0, 0), CompElement{}, 42, 0.5, CornerFlags{});
  EXPECT_NEAR(a.point.x, 0.0, kTol);
  EXPECT_NEAR(a.point.y, 1.5, kTol);
  EXPECT_DOUBLE_EQ(a.offsetRadius, 1.5);
}

TEST(CompensationCorners, GarbageInputGivesFiniteOrUnchangedPoints) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = 1e300;
  const CompElement bad[] = {line(nan, 0, 1, 1), line(0, 0, huge, huge), arc(2, 0, 0, 1, 1, nan, 0),
                             arc(3, huge, 0, 0, huge, 0, 0), line(0, 0, 0, 0)};
  for (const CompElement& a : bad) {
    for (const CompElement& b : bad) {
      // Nothing may crash; the result is either a number or the element's own end.
      const Corner c = CompensateCorner(a, b, 41, 0.25, CornerFlags{});
      (void)c;
    }
    const Corner c = CompensateCorner(line(0, 0, 1, 0), a, 42, 0.25, CornerFlags{});
    EXPECT_TRUE(std::isfinite(c.point.x) && std::isfinite(c.point.y));
  }
}

// ---- Tool-nose correction ----------------------------------------------------------------------

TEST(CompensationToolNose, ShiftDependsOnTheCornerDirectionAndTipType) {
  ToolRecord tool;
  tool.radius = 0.1;
  tool.width = 0.5;
  tool.angle = 90.0;
  tool.tipType = 0;
  // Line to line: corner direction from the first offset point between 90 and 270 shifts the
  // corner by (cos 90, sin 90) * (w - 2r).
  const Point2 first{0.0, 1.0, 0.0};
  Point2 s = ToolNoseShift(tool, line(0, 0, 1, 0), line(1, 0, 1, 1), first, {-1.0, 1.0, 0.0});
  EXPECT_NEAR(s.x, 0.0, kTol);
  EXPECT_NEAR(s.y, 0.3, kTol);
  s = ToolNoseShift(tool, line(0, 0, 1, 0), line(1, 0, 1, 1), first, {1.0, 1.0, 0.0});
  EXPECT_NEAR(s.x, 0.0, kTol);
  EXPECT_NEAR(s.y, 0.0, kTol);
  // A line running at 180 degrees with tip type 1: the h shift is 2r - w.
  tool.tipType = 1;
  s = ToolNoseShift(tool, line(1, 0, 0, 0), line(0, 0, 0, 1), first, {-1.0, 1.0, 0.0});
  EXPECT_NEAR(s.x, 2 * 0.1 - 0.5, kTol);
  EXPECT_NEAR(s.y, 0.3, kTol);
  // Line into a G3 arc: only tip types 2 and 3; at 0 degrees the h shift is w - r.
  tool.tipType = 0;
  s = ToolNoseShift(tool, line(0, 0, 1, 0), arc(3, 1, 0, 2, 1, 1, 1), first, first);
  EXPECT_NEAR(s.y, 0.0, kTol);
  tool.tipType = 2;
  s = ToolNoseShift(tool, line(0, 0, 1, 1), arc(3, 1, 1, 2, 2, 1, 2), first, first);
  EXPECT_NEAR(s.y, 0.3, kTol);
  // No width, no correction.
  tool.width = 0.0;
  s = ToolNoseShift(tool, line(0, 0, 1, 0), line(1, 0, 1, 1), first, {-1.0, 1.0, 0.0});
  EXPECT_EQ(s.x, 0.0);
  EXPECT_EQ(s.y, 0.0);
}

// ---- Compensation while plotting ---------------------------------------------------------------

// A mill (or lathe) with "Cutter Comp" on, the program in slot 1, positions from 0, 0, 0.
struct CompPlot : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text;
  MemoryTextBuffer second;

  void SetUp() override {
    ctx.format.systemType = SystemType::Mill;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.rapidCutoff = 0.0;
    ctx.format.feedCutoff = 0.0;
    ctx.format.use[kOptSubprograms] = true;
    ctx.format.use[kOptCutterComp] = true;
    ctx.editors.SetSlot(1, &text);
    ctx.editors.SetSlot(2, &second);
  }
  void Plot(std::string_view program) {
    text.LoadText(program);
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
    ui.ClearMessages();
    RunPlot(ctx, PlotMode::All);
  }
  // Plane ends of every segment as "h,v>h,v" (plain numbers).
  std::vector<std::string> Moves() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < ctx.engine.toolPath.size(); ++i) {
      const PathSegment s = ctx.engine.toolPath.Get(i);
      out.push_back(FormatPlain(s.start.h) + "," + FormatPlain(s.start.v) + ">" + FormatPlain(s.end.h) + "," +
                    FormatPlain(s.end.v));
    }
    return out;
  }
  PathSegment Seg(size_t n) const { return ctx.engine.toolPath.Get(n); }
};

constexpr const char* kSquare =
    "(TOR R.25)\n"
    "G0 X-1. Y-1.\n"
    "G41 G1 X0 Y0 F10.\n"
    "Y2.\n"
    "X2.\n"
    "Y0\n"
    "X0\n"
    "Y.5\n"
    "G40 G0 X-1. Y-1.\n";

TEST_F(CompPlot, OutsideSquareUnderG41HasSharpCornersAtTheOffset) {
  Plot(kSquare);
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 8u);
  // Approach: the perpendicular offset of the approach line's end (direction 45 degrees).
  EXPECT_EQ(got[1], "-1.0,-1.0>-.1768,.1768");
  EXPECT_EQ(got[2], "-.1768,.1768>-.25,2.25");
  EXPECT_EQ(got[3], "-.25,2.25>2.25,2.25");
  EXPECT_EQ(got[4], "2.25,2.25>2.25,-.25");
  EXPECT_EQ(got[5], "2.25,-.25>-.25,-.25");
  // The move before G40 ends square to its own direction; the departure leaves from there.
  EXPECT_EQ(got[6], "-.25,-.25>-.25,.5");
  EXPECT_EQ(got[7], "-.25,.5>-1.0,-1.0");
  EXPECT_TRUE(ui.infos().empty());
}

TEST_F(CompPlot, InsideSquareUnderG42) {
  std::string program = kSquare;
  program.replace(program.find("G41"), 3, "G42");
  Plot(program);
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[2], ".1768,-.1768>.25,1.75");
  EXPECT_EQ(got[3], ".25,1.75>1.75,1.75");
  EXPECT_EQ(got[4], "1.75,1.75>1.75,.25");
  EXPECT_EQ(got[5], "1.75,.25>.25,.25");
}

TEST_F(CompPlot, TheOffsetIsTheToolRadiusPlusTheToolRadiusOffset) {
  ctx.engine.shared.tools[0].radius = 0.1;
  std::string program = kSquare;
  program.replace(program.find("R.25"), 4, "R.15");
  Plot(program);
  EXPECT_DOUBLE_EQ(ctx.engine.shared.toolRadiusOffset[0], 0.15);
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[3], "-.25,2.25>2.25,2.25");
}

TEST_F(CompPlot, WithoutCutterCompTheProgrammedPathIsDrawn) {
  ctx.format.use[kOptCutterComp] = false;
  Plot(kSquare);
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[2], ".0,.0>.0,2.0");
  EXPECT_EQ(got[3], ".0,2.0>2.0,2.0");
}

TEST_F(CompPlot, TheLastBlockEndsAtThePerpendicularOffsetOfItsEnd) {
  Plot("(TOR R.25)\nG0 X-1.\nG41 G1 X0 F10.\nX2.\nY2.\n");
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1], "-1.0,.0>.0,.25");
  EXPECT_EQ(got[2], ".0,.25>1.75,.25");
  EXPECT_EQ(got[3], "1.75,.25>1.75,2.0");
}

TEST_F(CompPlot, TwoEmptyLinesEndTheLookAheadAndOneIsPassedOver) {
  Plot("(TOR R.25)\nG0 X-1.\nG41 G1 X0 F10.\nX2.\n\nY2.\n\n\nX0\n");
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[2], ".0,.25>1.75,.25");    // the empty line is passed over: a corner
  EXPECT_EQ(got[3], "1.75,.25>1.75,2.0");  // two empty lines: the perpendicular offset
  EXPECT_EQ(got[4], "1.75,2.0>.0,1.75");
}

TEST_F(CompPlot, CommentLinesAndDepthMovesArePassedOverByTheLookAhead) {
  Plot("(TOR R.25)\nG0 X-1.\nG41 G1 X0 F10.\nX2.\n(SIDE TWO)\nZ-1.\nY2.\n");
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[2], ".0,.25>1.75,.25");
  // The depth move stays at the corner in the plane.
  EXPECT_EQ(got[3], "1.75,.25>1.75,.25");
  EXPECT_EQ(Seg(3).end.d, -1.0);
  EXPECT_EQ(got[4], "1.75,.25>1.75,2.0");
}

TEST_F(CompPlot, LineIntoTangentArcAndTheArcIsDrawnAtItsOffsetRadius) {
  Plot("(TOR R.25)\nG0 X-1.\nG41 G1 X0 F10.\nX2.\nG3 X3. Y1. I0 J1.\nG1 Y3.\nG40 X4.\n");
  ASSERT_EQ(ctx.engine.toolPath.size(), 6u);
  const PathSegment toArc = Seg(2);
  EXPECT_NEAR(toArc.end.h, 2.0, kTol);
  EXPECT_NEAR(toArc.end.v, 0.25, kTol);
  const PathSegment a = Seg(3);
  EXPECT_EQ(a.kind, SegmentKind::Arc);
  EXPECT_NEAR(a.radius, 0.75, kTol);
  EXPECT_NEAR(a.centre.h, 2.0, kTol);
  EXPECT_NEAR(a.centre.v, 1.0, kTol);
  EXPECT_NEAR(a.angle1, 270.0, 1e-4);
  EXPECT_NEAR(a.angle2, 0.0, 1e-4);
  // The line after the arc, before G40: square to its end; the departure leaves from there.
  EXPECT_EQ(Moves()[4], "2.75,1.0>2.75,3.0");
  EXPECT_EQ(Moves()[5], "2.75,3.0>4.0,3.0");
}

TEST_F(CompPlot, AFullCircleStaysAFullCircleAtItsOffsetRadius) {
  // Up to (1, 0), a full circle about (0, 0) counter-clockwise with the tool outside (G42), and
  // on up: the offset circle starts and ends at (1.25, 0).
  Plot("(TOR R.25)\nG0 X1. Y-1.\nG42 G1 Y0 F10.\nG3 I-1. J0\nG1 Y1.\nG40 G0 X3.\n");
  ASSERT_EQ(ctx.engine.toolPath.size(), 5u);
  const PathSegment circle = Seg(2);
  EXPECT_EQ(circle.kind, SegmentKind::Arc);
  EXPECT_NEAR(circle.radius, 1.25, kTol);
  EXPECT_NEAR(CounterClockwiseSweepOf(circle), 360.0, 1e-9);
}

TEST_F(CompPlot, AnArcTooSmallForTheToolIsReportedWithItsBlockAndThePlotGoesOn) {
  Plot("(TOR R.25)\nG41 G1 X0 Y0 F10.\nX1.\nG3 X1.2 Y.2 R.2\nG1 Y2.\nX0\n");
  const std::vector<std::string> infos = ui.infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0], "Offset Arc Too Small in\r\nG3 X1.2 Y.2 R.2");
  // The arc is drawn as programmed; the plot goes on to the end.
  ASSERT_EQ(ctx.engine.toolPath.size(), 4u);
  EXPECT_EQ(Moves()[0], ".0,.0>1.0,.25");
  const PathSegment a = Seg(1);
  EXPECT_EQ(a.kind, SegmentKind::Arc);
  EXPECT_NEAR(a.radius, 0.2, kTol);
  EXPECT_EQ(Moves()[1], "1.0,.0>1.2,.2");
  EXPECT_EQ(Moves()[2], "1.2,.2>.95,1.75");
  EXPECT_EQ(Moves()[3], ".95,1.75>.0,1.75");
}

TEST_F(CompPlot, NoIntersectionShowsErrorInCompensation) {
  // The arc's offset (radius .75) never reaches the offset of the line leaving it backwards.
  Plot("(TOR R.25)\nG1 X1. Y-1. F10.\nG41 Y0\nG3 X0 Y1. I-1. J0\nG1 X2.\nX3.\n");
  EXPECT_EQ(ui.prompt(), "Error in Compensation");
  // The arc then ends square to its end, on its offset circle.
  ASSERT_EQ(Moves().size(), 5u);
  EXPECT_EQ(Moves()[2], ".75,.0>.0,.75");
}

TEST_F(CompPlot, TheLookAheadLeavesChannelTwoAndTheSharedStateAlone) {
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnNoG40] = true;
  text.LoadText("(TOR R.25)\nG41 G1 X0 Y0 F10.\nX2. M8\nG91 Y2. T5 M6\nG90 G40 X0\n");
  ResetPlot(ctx);
  MachineState& m2 = ctx.engine.Machine(2);
  m2.x = 7.0;
  m2.g.Set(91);
  ctx.engine.toolPath.Clear();
  ui.ClearMessages();
  RunPlot(ctx, PlotMode::All);
  // The look-ahead's scratch use of channel 2 is undone.
  EXPECT_EQ(m2.x, 7.0);
  EXPECT_TRUE(m2.g[91]);
  EXPECT_EQ(m2.t, 0.0);
  // The look-ahead read "T5 M6" before it ran: its warning comes once, from the real run.
  EXPECT_EQ(ui.warnings().size(), 1u);
  const std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], ".0,.0>2.0,.25");
  EXPECT_EQ(got[1], "2.0,.25>1.75,2.0");
  EXPECT_EQ(got[2], "1.75,2.0>.0,2.0");
}

TEST_F(CompPlot, ALookAheadLeavesTurretBAsItWas) {
  text.LoadText("(TOR R.25)\nG0 X-1.\nG41 G1 X0 F10.\nX2.\nY2.\n");
  ResetPlot(ctx);
  MachineState& m2 = ctx.engine.Machine(2);
  m2.x = 3.0;
  m2.y = 4.0;
  m2.g.Set(3);
  // The move of line 4 of turret A, compensated while turret B stands at (3, 4) in G3.
  ctx.engine.Machine(1).g.Set(41);
  ctx.engine.Machine(1).x = 2.0;
  ctx.engine.shared.comp.side = 41;
  ctx.engine.shared.toolRadiusOffset[0] = 0.25;
  ctx.plot.plotLine = 4;
  Point3 start{0, 0, 0}, end{2, 0, 0};
  ctx.compensation.Compensate(ctx, 1, start, end, nullptr);
  EXPECT_EQ(m2.x, 3.0);
  EXPECT_EQ(m2.y, 4.0);
  EXPECT_TRUE(m2.g[3]);
  EXPECT_NEAR(end.h, 1.75, kTol);
  EXPECT_NEAR(end.v, 0.25, kTol);
  // Channel 2's own moves are never compensated.
  Point3 s2{0, 0, 0}, e2{2, 0, 0};
  ctx.compensation.Compensate(ctx, 2, s2, e2, nullptr);
  EXPECT_EQ(e2.h, 2.0);
  EXPECT_EQ(e2.v, 0.0);
}

TEST_F(CompPlot, GarbageOffsetsLeaveThePathAsProgrammed) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           1e300};
  for (double v : values) {
    ctx.engine.shared.tools[0].radius = v;
    Plot("G41 G1 X0 Y0 F10.\nX2.\nY2.\n");
    const std::vector<std::string> got = Moves();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], ".0,.0>2.0,.0");
    EXPECT_EQ(got[1], "2.0,.0>2.0,2.0");
  }
}

TEST_F(CompPlot, LatheToolNoseRadiusAndWidth) {
  ctx.format.systemType = SystemType::Lathe;
  ctx.format.xAxisDiameter = true;
  ToolRecord& tool = ctx.engine.shared.tools[0];
  tool.radius = 0.4;
  // h = Z, v = X / 2. Approach along the face, turn the diameter 10 to Z-5, face up to 20.
  const char* program = "G0 X10. Z1.\nG41 G1 X10. Z0 F.2\nZ-5.\nX20.\nG40 G0 X30.\n";
  Plot(program);
  std::vector<std::string> got = Moves();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[1], "1.0,5.0>.0,4.6");
  EXPECT_EQ(got[2], ".0,4.6>-5.4,4.6");
  EXPECT_EQ(got[3], "-5.4,4.6>-5.4,10.0");
  // A tool with a width: the inside corner (direction 180 from the first offset point) moves
  // by (cos 0, sin 0) * (w - 2r).
  tool.width = 1.0;
  tool.angle = 0.0;
  tool.tipType = 0;
  Plot(program);
  got = Moves();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[1], "1.0,5.0>.0,4.6");
  EXPECT_EQ(got[2], ".0,4.6>-5.2,4.6");
  EXPECT_EQ(got[3], "-5.2,4.6>-5.4,10.0");
}

// ---- Comp NC -------------------------------------------------------------------------------------

TEST_F(CompPlot, CompNcWritesTheOffsetPathBackWithROutput) {
  ctx.format.use[kOptCutterComp] = false;
  ctx.format.use[kOptArcR] = true;
  text.LoadText("G0 X0 Y-1.\nG1 X0 Y0 F10.\nX2.\nG3 X3. Y1. I0 J1.\nG1 Y3.\n");
  ResetPlot(ctx);
  ctx.flags.abort = false;
  CompensateNcText(ctx, 1, 5, 41, 0.25);
  EXPECT_FALSE(ctx.engine.shared.compNcMode);
  EXPECT_EQ(text.Text(),
            "G0 X.25 Y-1.\n"
            "G1 X-.25 Y.25 F10.\n"
            "X2. Y.25\n"
            "G3 X2.75 Y1. R.75\n"
            "G1 X2.75 Y3.");
}

TEST_F(CompPlot, CompNcWritesCentreOffsetsWithoutROutput) {
  ctx.format.use[kOptArcR] = false;
  text.LoadText("G0 X0 Y-1.\nG1 Y0 F10.\nX2.\nG3 X3. Y1. R1. (CORNER)\nG1 Y3.\n");
  ResetPlot(ctx);
  ctx.flags.abort = false;
  CompensateNcText(ctx, 1, 5, 42, 0.25);
  EXPECT_EQ(text.Text(),
            "G0 X-.25 Y-1.\n"
            "G1 X.25 Y-.25 F10.\n"
            "X2. Y-.25\n"
            "G3 X3.25 Y1. I0 J1.25 (CORNER)\n"
            "G1 X3.25 Y3.");
}

TEST_F(CompPlot, CompNcDeletesAnArcTooSmallForTheOffsetWhenAnotherArcFollows) {
  text.LoadText("G0 X0 Y-1.\nG1 Y0 F10.\nX1.\nG3 X1.2 Y.2 R.2\nG3 X1. Y1. R.5\nG1 X0\n");
  ResetPlot(ctx);
  ctx.flags.abort = false;
  CompensateNcText(ctx, 1, 6, 41, 0.25);
  // The R.2 arc is gone; the R.5 half circle now starts at (1, 0) about (1, .5), offset to .25.
  EXPECT_EQ(text.Text(),
            "G0 X.25 Y-1.\n"
            "G1 X-.25 Y.25 F10.\n"
            "X1. Y.25\n"
            "G3 X1. Y.75 I0 J.25\n"
            "G1 X0 Y.75");
  EXPECT_EQ(ctx.plot.endLine, 5);
}

TEST(CompensationWrite, WordsAreReplacedInsertedAndRemovedInPlace) {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text("N10 G2 X1. I.5 J0 F20. (KEEP)\nG1Y2.\nG2 X1. Y1. R1.\n");
  ctx.format.systemType = SystemType::Mill;
  ctx.editors.SetSlot(1, &text);
  ctx.format.use[kOptArcR] = true;
  CompensatedMove move;
  move.arc = true;
  move.clockwise = true;
  move.start = {0, 0, 0};
  move.end = {1.5, 0, 0};
  move.centre = {0.75, 0, 0};
  move.radius = 0.75;
  WriteCompensatedBlock(ctx, 1, 1, move);
  EXPECT_EQ(text.GetLine(1), "N10 G2 X1.5 Y0 R.75 F20. (KEEP)");
  CompensatedMove straight;
  straight.end = {-.25, 2.25, 0};
  WriteCompensatedBlock(ctx, 1, 2, straight);
  EXPECT_EQ(text.GetLine(2), "G1X-.25Y2.25");
  // Over 180 degrees the centre offsets are written even with R output.
  CompensatedMove big = move;
  big.end = {0.75, 0.75, 0};
  big.clockwise = false;
  WriteCompensatedBlock(ctx, 1, 3, big);
  EXPECT_EQ(text.GetLine(3), "G2 X.75 Y.75 I.75 J0");
  // Lines outside the text are left alone.
  WriteCompensatedBlock(ctx, 1, 9, move);
  EXPECT_EQ(text.LineCount(), 3);
}

}  // namespace
}  // namespace varnek
