// The motion routine: rapid and feed classification, 45-degree rapids, solid display, crash
// check, axis switch and rotations, the CAD link messages, and the kept tool path.
#include "engine/motion.h"

#include <map>

#include "base/automation_client.h"
#include "base/canvas.h"
#include "engine/cad_link.h"
#include "engine/rotations.h"
#include "engine/tool_path.h"
#include "engine_test_support.h"

namespace varnek {
namespace {

// One classification case: both cut-offs, the blocks run in order with only the last one moving,
// and the style, colour and stored feed expected of the single segment.
struct ClassCase {
  double rapidCutoff, feedCutoff;
  std::initializer_list<const char*> blocks;
  int style;
  PlotRgb colour;
  double feed;
};

// With F never given, or on G0 even with an F, a move is drawn as rapid with feed 0. With
// rapidCutoff 0.05 a G1 at F10 is still drawn as rapid, but keeps feed 10. feedCutoff 5 puts F10
// in the high-feed colour, while F5 gets the normal feed colour. An F given on an earlier line
// carries into the G2, and currentColour always follows the segment's colour.
TEST(MoveTool, RapidAndFeedClassification) {
  const ClassCase cases[] = {
      {0, 0, {"G1 X1."}, kStyleRapid, kRapidColour, 0},           // F never given
      {0.05, 0, {"G1 X1. F10."}, kStyleRapid, kRapidColour, 10},  // above the rapid cut-off, timed at F
      {0, 5, {"G1 X1. F10."}, kStyleFeed, kHighFeedColour, 10},
      {0, 5, {"G1 X1. F5."}, kStyleFeed, kFeedColour, 5},
      {0, 0, {"G1 X1. F10."}, kStyleFeed, kFeedColour, 10},
      {0, 0, {"G0 X1. F10."}, kStyleRapid, kRapidColour, 0},
      {0, 0, {"F10.", "G2 X2. Y0 R1."}, kStyleFeed, kFeedColour, 10},
      {0, 0, {"G2 X2. Y0 R1."}, kStyleRapid, kRapidColour, 0},
  };
  for (const ClassCase& c : cases) {
    EngineSetup s;
    s.ctx.format.rapidCutoff = c.rapidCutoff;
    s.ctx.format.feedCutoff = c.feedCutoff;
    s.Run(c.blocks);
    ASSERT_EQ(s.count(), 1u) << *c.blocks.begin();
    EXPECT_EQ(s.seg(0).style, c.style) << *c.blocks.begin();
    EXPECT_EQ(s.seg(0).colour, c.colour) << *c.blocks.begin();
    EXPECT_DOUBLE_EQ(s.seg(0).feed, c.feed) << *c.blocks.begin();
    EXPECT_EQ(s.shared().currentColour, c.colour);
  }
}

// The flash option stores style 20 for the rapid and 10 for the feed move.
TEST(MoveTool, FlashingMultipliesTheStyle) {
  EngineSetup s;
  s.ctx.format.use[kOptFlashPathElement] = true;
  s.Run({"G0 X1.", "G1 X2. F1."});
  EXPECT_EQ(s.seg(0).style, 20);
  EXPECT_EQ(s.seg(1).style, 10);
}

// From (0,0,0) to (10,3,1): dh = 10 and dv = 3, so the first leg moves 3 along each to (3,3,0) and
// the second leg goes straight on to (10,3,1), carrying Z.
TEST(MoveTool, Rapid45) {
  EngineSetup s;
  s.ctx.format.use[kOptRapid45] = true;
  s.Run({"G0 X10. Y3. Z1."});
  ASSERT_EQ(s.count(), 2u);
  ExpectPoint(s.seg(0).start, 0, 0, 0);
  ExpectPoint(s.seg(0).end, 3, 3, 0);
  ExpectPoint(s.seg(1).end, 10, 3, 1);
  s.Run({"G0 X7. Y10."});  // |dv| > |dh|: the 45-degree leg first along the smaller component
  ASSERT_EQ(s.count(), 4u);
  // From (10,3,1) to (7,10): dh = -3 and dv = 7, so the 45-degree leg ends at (7,6,1).
  ExpectPoint(s.seg(2).end, 7, 6, 1);
  // From (7,10,1) to (4,7): dh = dv = -3, one segment. The feed move adds one more, making 4 + 1 +
  // 1 = 6.
  s.Run({"G0 X4. Y7.", "G1 X20. Y8. F1."});  // equal components; feed moves are never split
  EXPECT_EQ(s.count(), 6u);
}

// With solid display in the default view, the G0 is not stored and the feed move keeps the
// currentColour set beforehand, instead of the high-feed colour that F10 above 0.5 would give. In
// view 2 the rapid is stored again.
TEST(MoveTool, SolidDisplayInTheTopViewKeepsTheColourAndHidesRapids) {
  EngineSetup s;
  s.display().solidDisplay = true;
  s.shared().currentColour = PlotColour(1, 2, 3);
  s.ctx.format.feedCutoff = 0.5;
  s.Run({"G0 X1.", "G1 X2. F10."});
  ASSERT_EQ(s.count(), 1u);
  EXPECT_EQ(s.seg(0).colour, PlotColour(1, 2, 3));
  s.display().view = 2;
  s.Run({"G0 X3."});
  EXPECT_EQ(s.count(), 2u);
}

// A canvas whose pixels are set by the test; outside pixels read 0.
class PixelCanvas : public Canvas {
public:
  // Drawing calls do nothing. Only Pixel reads back what the test put in the map.
  void SetPen(std::uint32_t, PenStyle, int, bool) override {}
  void Line(int, int, int, int) override {}
  std::uint32_t Pixel(int x, int y) const override {
    auto it = pixels.find({x, y});
    return it == pixels.end() ? 0 : it->second;
  }
  int Width() const override { return 100; }
  int Height() const override { return 100; }
  std::map<std::pair<int, int>, std::uint32_t> pixels;
};

// Ten pixels per unit, the part where the canvas (if any) shows the part colour; records where
// the tool was drawn.
class ViewHooks : public EngineListener, public ModelPixels {
public:
  // Ten pixels per unit: h and v are scaled and rounded, and depth is ignored.
  bool ModelToPixel(const Point3& at, int& x, int& y) const override {
    x = static_cast<int>(std::lround(at.h * 10));
    y = static_cast<int>(std::lround(at.v * 10));
    return true;
  }
  // True only when a canvas is set and its pixel there is exactly the part colour.
  bool PartAt(int x, int y) const override { return canvas != nullptr && canvas->Pixel(x, y) == kPartColour; }
  const Canvas* canvas = nullptr;
  void ToolAt(Context&, int, const Point3& at) override { toolAt.push_back(at); }
  void Straight(Context&, int, const PathSegment& move) override { moves.push_back(move); }
  void Arc(Context&, int, const PathSegment& move) override { moves.push_back(move); }
  std::vector<Point3> toolAt;
  std::vector<PathSegment> moves;
};

// Only solid display, view 1 and the crash option together find the part. A hit sets abort, shows
// one info message and reports where the tool stopped.
TEST(MoveTool, CrashCheckFindsThePartOnlyWithSolidDisplayInTheTopView) {
  struct Case {
    bool solid;
    int view;
    bool option;
    bool hit;
  };
  for (const Case& c : {Case{true, 1, true, true}, Case{false, 1, true, false}, Case{true, 2, true, false},
                        Case{true, 1, false, false}}) {
    EngineSetup s;
    PixelCanvas canvas;
    // The rapid runs along v = 0, pixel row 0, yet the part pixel sits in row 2.
    canvas.pixels[{7, 2}] = kPartColour;  // two pixels above the path near h = 0.7
    ViewHooks hooks;
    hooks.canvas = &canvas;
    s.ctx.engine.pixels = &hooks;
    const ListenerHandle listening = s.ctx.engine.events.Listen(hooks);
    s.ctx.format.use[kOptCrashCheck] = c.option;
    s.display().solidDisplay = c.solid;
    s.display().view = c.view;
    s.Run({"G0 X1."});
    EXPECT_EQ(s.ctx.flags.abort, c.hit);
    ASSERT_EQ(s.ui.infos().size(), c.hit ? 1u : 0u);
    if (c.hit) {
      EXPECT_EQ(s.ui.infos()[0], "Rapid move hits part");
      ASSERT_EQ(hooks.toolAt.size(), 1u);
      // 0.65 * 10 rounds to 7 (lround rounds halves away from zero), so that is where the scan
      // first enters pixel column 7.
      EXPECT_NEAR(hooks.toolAt[0].h, 0.65, 1e-9);  // pixel 7 is first reached at h = 0.65
    }
  }
}

// The part pixel lies right on the path, but a feed move is not checked, and the listener still
// gets the move.
TEST(MoveTool, FeedMovesAreNotCrashChecked) {
  EngineSetup s;
  PixelCanvas canvas;
  canvas.pixels[{5, 0}] = kPartColour;
  ViewHooks hooks;
  hooks.canvas = &canvas;
  s.ctx.engine.pixels = &hooks;
  const ListenerHandle listening = s.ctx.engine.events.Listen(hooks);
  s.ctx.format.use[kOptCrashCheck] = true;
  s.display().solidDisplay = true;
  s.Run({"G1 X1. F1."});
  EXPECT_FALSE(s.ctx.flags.abort);
  EXPECT_EQ(hooks.moves.size(), 1u);
}

// With Rapid45 the stored path has two legs, but the listener gets a single straight move ending
// at the final point.
TEST(MoveTool, ConsumersSeeTheWholeMove) {
  EngineSetup s;
  ViewHooks hooks;
  s.ctx.engine.pixels = &hooks;
  const ListenerHandle listening = s.ctx.engine.events.Listen(hooks);
  s.ctx.format.use[kOptRapid45] = true;
  s.Run({"G0 X10. Y3."});
  EXPECT_EQ(s.count(), 2u);
  ASSERT_EQ(hooks.moves.size(), 1u);
  ExpectPoint(hooks.moves[0].end, 10, 3, 0);
}

// Swapping axes 0 and 2 exchanges X and Z, so X1 Y2 Z3 ends at (3,2,1).
TEST(MoveTool, AxisSwitchAndRotationDirective) {
  EngineSetup s;
  s.shared().swapAxis1 = 0;
  s.shared().swapAxis2 = 2;
  s.Run({"G1 X1. Y2. Z3. F1."});
  ExpectPoint(s.seg(0).end, 3, 2, 1);
  s.shared().swapAxis1 = s.shared().swapAxis2 = -1;

  EngineSetup r;
  r.Run({"G1 X1. Y0 F1."});
  // TRZ 90 about the origin turns the later move: (1,0) becomes (0,1) and (2,0) becomes (0,2).
  RotateAboutAxis(r.ctx, 'Z', "(TRZ 90,0,0)");
  r.Run({"X2."});
  ExpectPoint(r.seg(1).start, 0, 1, 0);
  ExpectPoint(r.seg(1).end, 0, 2, 0);
  // About X and Y the angle counts the other way unless reversed.
  RotateAboutAxis(r.ctx, 'Z', "(TRZ 0,0,0)");
  RotateAboutAxis(r.ctx, 'Y', "(TRY 90,0,0)");
  EXPECT_DOUBLE_EQ(r.shared().rotations[1].angle, -90.0);
  r.ctx.format.reverseAxis[1] = true;
  r.ctx.variables.SetVariable(100, 45.0);
  // The arguments are evaluated, so the angle is #100 = 45, kept as given because axis 1 is
  // reversed, and the centre is [1+1] = 2 and 3.
  RotateAboutAxis(r.ctx, 'Y', "(TRY #100,[1+1],3)");
  EXPECT_DOUBLE_EQ(r.shared().rotations[1].angle, 45.0);
  EXPECT_DOUBLE_EQ(r.shared().rotations[1].centre1, 2.0);
  EXPECT_DOUBLE_EQ(r.shared().rotations[1].centre2, 3.0);
}

// Turns (h,v) counter-clockwise about the centre. (2,1) about (1,1) by 90 gives (1,2). (1,2) about
// the origin by 45 gives h = (1-2)/sqrt2 = -sqrt(0.5) and v = (1+2)/sqrt2 = sqrt(4.5).
TEST(RotatePoint, TurnsAboutTheCentre) {
  double h = 2, v = 1;
  RotatePoint(h, v, 1, 1, 90);
  EXPECT_DOUBLE_EQ(h, 1.0);
  EXPECT_DOUBLE_EQ(v, 2.0);
  RotatePoint(h, v, 1, 1, 0);
  EXPECT_DOUBLE_EQ(h, 1.0);
  RotatePoint(h, v, 0, 0, 45);
  EXPECT_NEAR(h, -std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(v, std::sqrt(4.5), 1e-12);
}

TEST(CadLink, NothingIsSentWithoutALink) {
  EngineSetup s;
  RecordingAutomationClient client;
  s.ctx.engine.cadLink.object = &client;  // an object that was never started counts as no link
  s.ctx.format.use[kOptDisplayToolInCad] = true;
  s.Run({"G1 X1. F1."});
  RotateAboutAxis(s.ctx, 'Z', "(TRZ 10,0,0)");
  EXPECT_TRUE(client.calls().empty());
}

// StartCadLink returns the client's value, 1.0, after one "startacad" call. Then the move sends
// "movetool" with Z = 3 as its third argument. Each TRZ sends "rotateAxis" for axis 3, and the
// second carries 50 - 30 = 20. M6 sends "setcolor", making 5 calls in all.
TEST(CadLink, MessagesWhileLinked) {
  EngineSetup s;
  RecordingAutomationClient client(1.0);
  EXPECT_DOUBLE_EQ(StartCadLink(s.ctx, client), 1.0);
  ASSERT_EQ(client.calls().size(), 1u);
  EXPECT_EQ(client.calls()[0].member, "startacad");
  s.ctx.format.use[kOptDisplayToolInCad] = true;
  s.Run({"G1 X1. Y2. Z3. F1."});
  RotateAboutAxis(s.ctx, 'Z', "(TRZ 30,0,0)");
  RotateAboutAxis(s.ctx, 'Z', "(TRZ 50,0,0)");
  s.ctx.format.solidToolColor = 2;
  s.Run({"M6"});
  ASSERT_EQ(client.calls().size(), 5u);
  EXPECT_EQ(client.calls()[1].member, "movetool");
  EXPECT_DOUBLE_EQ(client.calls()[1].args[2].number, 3.0);
  EXPECT_EQ(client.calls()[2].member, "rotateAxis");
  EXPECT_DOUBLE_EQ(client.calls()[2].args[0].number, 3.0);
  EXPECT_DOUBLE_EQ(client.calls()[3].args[1].number, 20.0);  // the change of angle
  EXPECT_EQ(client.calls()[4].member, "setcolor");
  // A reset keeps the rotary values while linked.
  s.m().a = 15.0;
  ResetMachineState(s.ctx, 1);
  EXPECT_DOUBLE_EQ(s.m().a, 15.0);
  StopCadLink(s.ctx);
  ResetMachineState(s.ctx, 1);
  EXPECT_DOUBLE_EQ(s.m().a, 0.0);
}

// Probe mode stores no segment and shows the target in the prompt. "moveprobe" gets Z minus
// probeValue: 3 - 0.5 = 2.5.
TEST(CadLink, ProbeModeReportsInsteadOfDrawing) {
  EngineSetup s;
  RecordingAutomationClient client;
  StartCadLink(s.ctx, client);
  s.ctx.format.use[kOptDisplayToolInCad] = true;
  s.ctx.format.autoCadProbe = true;
  s.shared().probeValue = 0.5;
  s.Run({"G1 X1. Y2. Z3. F1."});
  EXPECT_EQ(s.count(), 0u);
  EXPECT_EQ(s.ui.prompt(), "x=1.0 y=2.0 z=3.0");
  ASSERT_EQ(client.calls().size(), 2u);
  EXPECT_EQ(client.calls()[1].member, "moveprobe");
  EXPECT_DOUBLE_EQ(client.calls()[1].args[2].number, 2.5);
}

// Fields written to a line and to an arc must read back unchanged. An arc left at the default
// channel reads back as channel 1.
TEST(ToolPath, KeepsEverySegmentInSixtyFourBytes) {
  ToolPath path;
  PathSegment line;
  line.channel = 2;
  line.style = 20;
  line.colour = PlotColour(1, 2, 3);
  line.line = 123456;
  line.feed = 1234.5678;
  line.start = {1, 2, 3};
  line.end = {-4, -5, -6};
  PathSegment arc;
  arc.kind = SegmentKind::Arc;
  arc.plane = kPlaneXZ;
  arc.style = 1;
  arc.colour = PlotColour(255, 254, 253);
  arc.centre = {1, 5, 0};
  arc.radius = 1;
  arc.angle1 = 90;
  arc.angle2 = 180;
  path.Add(line);
  path.Add(arc);
  ASSERT_EQ(path.size(), 2u);
  const PathSegment l = path.Get(0);
  EXPECT_EQ(l.kind, SegmentKind::Line);
  EXPECT_EQ(l.channel, 2);
  EXPECT_EQ(l.style, 20);
  EXPECT_EQ(l.colour, line.colour);
  EXPECT_EQ(l.line, 123456);
  EXPECT_DOUBLE_EQ(l.feed, 1234.5678);
  EXPECT_EQ(l.start, line.start);
  EXPECT_EQ(l.end, line.end);
  const PathSegment a = path.Get(1);
  EXPECT_EQ(a.kind, SegmentKind::Arc);
  EXPECT_EQ(a.plane, kPlaneXZ);
  EXPECT_EQ(a.channel, 1);
  EXPECT_EQ(a.style, 1);
  EXPECT_EQ(a.colour, arc.colour);
  EXPECT_EQ(a.centre, arc.centre);
  EXPECT_DOUBLE_EQ(a.angle2, 180.0);
  // In the XZ plane, centre (1,5,0) and radius 1: angle 90 gives h = 1, d = 1, and angle 180 gives
  // h = 0, d = 0.
  ExpectPoint(a.start, 1, 5, 1);  // the drawn end at angle1 in the h-d plane
  ExpectPoint(a.end, 0, 5, 0);
  Point3 low, high;
  // Extents covers the line's ends and the arc's ends. A cleared path has no extents and returns
  // false.
  ASSERT_TRUE(path.Extents(low, high));
  ExpectPoint(low, -4, -5, -6);
  ExpectPoint(high, 1, 5, 3);
  path.Clear();
  EXPECT_FALSE(path.Extents(low, high));
}

// A full G3 circle about (1,0) with radius 1 reaches h from 0 to 2 and v from -1 to 1 only at its
// quadrant points, which the extents must include. PathSummary gives the count, then low, then
// high.
TEST(ToolPath, ArcExtentsHoldTheQuadrantPoints) {
  EngineSetup s;
  s.Run({"G3 X0 Y0 I1. J0 F1."});
  Point3 low, high;
  ASSERT_TRUE(s.ctx.engine.toolPath.Extents(low, high));
  EXPECT_NEAR(low.h, 0.0, 1e-9);
  EXPECT_NEAR(low.v, -1.0, 1e-9);
  EXPECT_NEAR(high.h, 2.0, 1e-9);
  EXPECT_NEAR(high.v, 1.0, 1e-9);
  EXPECT_EQ(PathSummary(s.ctx.engine.toolPath), "segments 1 .0 -1.0 .0 2.0 1.0 .0");
}

// A line reads "L", source line, channel (1 by default), style, hex colour, feed, start and end.
// Numbers drop the leading zero and keep at most four decimals, so 1234.56789 becomes 1234.5679.
// An arc gives its plane number, centre, radius and both angles instead, and 450 is printed as
// given.
TEST(SegmentLine, Format) {
  PathSegment l;
  l.line = 7;
  l.style = 2;
  l.colour = kRapidColour;
  l.start = {0.5, -0.5, 2};
  l.end = {1234.56789, 0, -2};
  EXPECT_EQ(SegmentLine(l), "L 7 1 2 ffff00 .0 .5 -.5 2.0 1234.5679 .0 -2.0");
  PathSegment a;
  a.kind = SegmentKind::Arc;
  a.line = 3;
  a.channel = 2;
  a.colour = PlotColour(0x12, 0x34, 0x56);
  a.feed = 10;
  a.plane = kPlaneYZ;
  a.centre = {1, 2, 3};
  a.radius = 0.25;
  a.angle1 = 90;
  a.angle2 = 450;
  EXPECT_EQ(SegmentLine(a), "A 3 2 1 123456 10.0 2 1.0 2.0 3.0 .25 90.0 450.0");
}

}  // namespace
}  // namespace varnek

namespace varnek {
namespace {

// NextPathColour steps through a fixed palette and falls back to black for the last entry and for
// a colour it does not know. PathColourNumber picks entries 1..15 by number and ignores its second
// argument unless the number is 0.
TEST(PathColours, PaletteSteppingAndNumbers) {
  EXPECT_EQ(NextPathColour(kFeedColour), PlotColour(255, 0, 0));                 // cyan, then red
  EXPECT_EQ(NextPathColour(PlotColour(255, 255, 0)), PlotColour(0, 0, 0));       // yellow wraps to black
  EXPECT_EQ(NextPathColour(PlotColour(1, 2, 3)), PlotColour(0, 0, 0));           // not in the palette
  EXPECT_EQ(PathColourNumber(4, 0), PlotColour(166, 202, 240));                  // light blue
  EXPECT_EQ(PathColourNumber(16, 0), PlotColour(0, 0, 0));                       // above 15: the first
  EXPECT_EQ(PathColourNumber(0, PlotColour(0, 0, 128)), PlotColour(0, 128, 0));  // 0: the next one
}

}  // namespace
}  // namespace varnek
