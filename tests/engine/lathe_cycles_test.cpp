// Lathe frame and the lathe cycles one block expands: threading (G92, G76, G32), the Okuma
// chamfer, the G74 contour and G75 grooving.
#include <string>
#include <vector>

#include "base/memory_text_buffer.h"
#include "engine/lathe_rotary.h"
#include "engine/line_executor.h"
#include "engine/plot_driver.h"
#include "engine_test_support.h"

namespace varnek {
namespace {

// A diameter lathe at home (0, 0) with the feed cut-offs off.
struct LatheSetup : EngineSetup {
  LatheSetup() : EngineSetup(SystemType::Lathe) {}
};

struct Leg {
  double h0, v0, h1, v1;
  int style;
};

void ExpectLegs(const LatheSetup& s, size_t from, const std::vector<Leg>& legs, const char* what) {
  ASSERT_EQ(s.count(), from + legs.size()) << what;
  for (size_t i = 0; i < legs.size(); ++i) {
    const PathSegment seg = s.seg(from + i);
    const std::string where = std::string(what) + " leg " + std::to_string(i);
    EXPECT_EQ(seg.kind, SegmentKind::Line) << where;
    ExpectPoint(seg.start, legs[i].h0, legs[i].v0, 0, where.c_str());
    ExpectPoint(seg.end, legs[i].h1, legs[i].v1, 0, where.c_str());
    EXPECT_EQ(seg.style, legs[i].style) << where;
  }
}

constexpr int kRapid = kStyleRapid;
constexpr int kFeed = kStyleFeed;

TEST(LatheFrame, DiameterAndRadiusProgramming) {
  struct Case {
    bool diameter;
    double v;
  };
  for (const Case c : {Case{true, 25.0}, Case{false, 50.0}}) {
    LatheSetup s;
    s.ctx.format.xAxisDiameter = c.diameter;
    s.Run({"G0 X50. Z-20."});
    ASSERT_EQ(s.count(), 1u);
    ExpectPoint(s.seg(0).end, -20.0, c.v, 0.0);
    // The position the program sees (#5001) is the X it wrote.
    EXPECT_DOUBLE_EQ(s.ctx.variables.GetVariable(5001), 50.0);
  }
}

TEST(LatheCycles, G92ThreadCycleCutsInTheFeedColourWhateverTheRapidCutoff) {
  LatheSetup s;
  s.ctx.format.rapidCutoff = 0.5;  // F1.5 would otherwise draw in the rapid colour
  s.Run({"G0 X40. Z5.", "G92 X20. Z-30. F1.5"});
  ExpectLegs(
      s, 1,
      {{5, 20, 5, 10, kRapid}, {5, 10, -30, 10, kFeed}, {-30, 10, -30, 20, kRapid}, {-30, 20, 5, 20, kRapid}},
      "G92");
  const PathSegment cut = s.seg(2);
  EXPECT_EQ(cut.colour, s.shared().feedColour);
  EXPECT_DOUBLE_EQ(cut.feed, 1.5);  // the lead stays the move's feed (cycle time)
  EXPECT_EQ(s.seg(1).colour, s.shared().rapidColour);
  // Back at the start, with F and the motion codes as they were.
  EXPECT_DOUBLE_EQ(s.m().x, 20.0);
  EXPECT_DOUBLE_EQ(s.m().z, 5.0);
  EXPECT_DOUBLE_EQ(s.m().f, 1.5);
  EXPECT_TRUE(s.m().g[0]);
  EXPECT_FALSE(s.m().g[1]);
  // The next block starts at the cycle's start point.
  s.Run({"G0 X60."});
  ExpectPoint(s.seg(5).start, 5, 20, 0);
}

TEST(LatheCycles, G92TaperAddsIToTheStartOfTheCut) {
  LatheSetup s;
  s.Run({"G0 X40. Z5.", "G92 X20. Z-30. I-2. F1.5"});
  ExpectLegs(
      s, 1,
      {{5, 20, 5, 8, kRapid}, {5, 8, -30, 10, kFeed}, {-30, 10, -30, 20, kRapid}, {-30, 20, 5, 20, kRapid}},
      "G92 I");
}

TEST(LatheCycles, G76FirstPassThenFinalPass) {
  LatheSetup s;
  s.Run({"G0 X40. Z5.", "G76 X20. Z-30. K2. D.5 F1.5"});
  // X radius 10, K 2, t = D .5: first pass at 11.5, final pass at 10.
  ExpectLegs(s, 1,
             {{5, 20, 5, 11.5, kRapid},
              {5, 11.5, -30, 11.5, kFeed},
              {-30, 11.5, -30, 20, kRapid},
              {-30, 20, 5, 20, kRapid},
              {5, 20, 5, 10, kRapid},
              {5, 10, -30, 10, kFeed},
              {-30, 10, -30, 20, kRapid},
              {-30, 20, 5, 20, kRapid}},
             "G76");
  EXPECT_FALSE(s.m().g[76]);
  EXPECT_DOUBLE_EQ(s.m().x, 20.0);
  EXPECT_DOUBLE_EQ(s.m().z, 5.0);
  // Without D the first pass is at X + K + I.
  LatheSetup t;
  t.Run({"G0 X40. Z5.", "G76 X20. Z-30. K2. F1.5"});
  ExpectPoint(t.seg(2).end, -30, 12, 0);
}

TEST(LatheCycles, G76BlockWithoutAxesDrawsNothing) {
  LatheSetup s;
  s.Run({"G0 X40. Z5.", "G76 P010060 Q100 R.05"});
  EXPECT_EQ(s.count(), 1u);
  EXPECT_FALSE(s.m().g[76]);
}

TEST(LatheCycles, G32OnePassThenG0IsTheOppositeOfG1) {
  struct Case {
    const char* before;
    bool g0After;
  };
  for (const Case c : {Case{"G0 X40. Z5.", true}, Case{"G1 X40. Z5. F.2", false}}) {
    LatheSetup s;
    s.Run({c.before, "G32 X20. Z-30. F1.5"});
    ExpectLegs(s, 1, {{5, 20, -30, 10, kFeed}}, c.before);
    EXPECT_EQ(s.m().g[0], c.g0After) << c.before;
    EXPECT_EQ(s.m().g[1], !c.g0After) << c.before;
    EXPECT_DOUBLE_EQ(s.m().x, 10.0);
    EXPECT_DOUBLE_EQ(s.m().z, -30.0);
    EXPECT_DOUBLE_EQ(s.m().f, 1.5);
  }
}

TEST(LatheCycles, ThreadingCyclesNeedTheFanucFormat) {
  LatheSetup s;
  s.ctx.format.codeFormat = CodeFormat::Other;
  s.Run({"G0 X40. Z5.", "G92 X20. Z-30. F1.5"});
  // An ordinary move from the start to the end.
  ExpectLegs(s, 1, {{5, 20, -30, 10, kRapid}}, "G92 other format");
}

// The Z of every plunge: the feed legs that go from X0 down to X.
std::vector<double> plungeLevels(const LatheSetup& s, size_t from, double v0) {
  std::vector<double> out;
  for (size_t i = from; i < s.count(); ++i) {
    const PathSegment seg = s.seg(i);
    if (seg.style == kStyleFeed && seg.start.v == v0 && seg.end.v < v0) out.push_back(seg.start.h);
  }
  return out;
}

TEST(LatheCycles, G75GroovingPlungesEveryKAndOnceMoreAtTheEnd) {
  struct Case {
    const char* block;
    std::vector<double> levels;
  };
  const Case cases[] = {
      {"G75 X20. Z-4. K2. D.5 F.1", {0, -2, -4}},         // K divides: no extra plunge
      {"G75 X20. Z-4. K1.5 D.5 F.1", {0, -1.5, -3, -4}},  // K does not divide: one more at Z
      {"G75 X20. Z-4. K0 D.5 F.1", {0}},                  // K0: the first plunge only
      {"G75 X20. Z-4. D.5 F.1", {0}},                     // no K is K0
      {"G75 X20. Z-.3 K.1 F.1", {0, -.1, -.2, -.3}},      // steps that only round to the end
  };
  for (const Case& c : cases) {
    LatheSetup s;
    s.Run({"G0 X40. Z0", c.block});
    const std::vector<double> levels = plungeLevels(s, 1, 20.0);
    ASSERT_EQ(levels.size(), c.levels.size()) << c.block;
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], c.levels[i], 1e-12) << c.block;
    // No move from the start to the block's end is drawn over the cycle: it ends retracted.
    EXPECT_EQ(s.seg(s.count() - 1).end.v, 20.0) << c.block;
    EXPECT_DOUBLE_EQ(s.m().x, 20.0) << c.block;
    EXPECT_FALSE(s.m().g[1]) << c.block;
    EXPECT_TRUE(s.m().g[0]) << c.block;
    EXPECT_TRUE(s.m().g[75]) << c.block;  // stays active until a motion code
  }
}

TEST(LatheCycles, G75PlungeLegs) {
  LatheSetup s;
  s.Run({"G0 X40. Z0", "G75 X20. Z-1. K1. D.5 F.1"});
  // The first rapid, from the start onto the start, is left out.
  ExpectLegs(s, 1,
             {{0, 20, 0, 10, kFeed},
              {0, 10, .5, 10, kFeed},
              {.5, 10, .5, 20, kRapid},
              {.5, 20, -1, 20, kRapid},
              {-1, 20, -1, 10, kFeed},
              {-1, 10, -.5, 10, kFeed},
              {-.5, 10, -.5, 20, kRapid}},
             "G75");
  EXPECT_DOUBLE_EQ(s.seg(1).feed, .1);
  EXPECT_DOUBLE_EQ(s.seg(3).feed, 0.0);
  // The tool stays at the last retract point; a motion code ends the cycle.
  EXPECT_DOUBLE_EQ(s.m().x, 20.0);
  EXPECT_DOUBLE_EQ(s.m().z, -.5);
  s.Run({"G0 X50."});
  EXPECT_FALSE(s.m().g[75]);
  ExpectPoint(s.seg(8).start, -.5, 20, 0);
  ExpectPoint(s.seg(8).end, -.5, 25, 0);
}

TEST(LatheCycles, G75WithANegativeOrHugeStepIsBounded) {
  {
    LatheSetup s;
    s.Run({"G0 X40. Z0", "G75 X20. Z-4. K-1. F.1"});
    EXPECT_EQ(plungeLevels(s, 1, 20.0), std::vector<double>{0.0});
    ASSERT_EQ(s.ui.warnings().size(), 1u);
    EXPECT_NE(s.ui.warnings()[0].find("G75"), std::string::npos);
  }
  {
    LatheSetup s;
    s.Run({"G0 X40. Z0", "G75 X20. Z-4. K.0000001 F.1"});
    EXPECT_EQ(plungeLevels(s, 1, 20.0).size(), static_cast<size_t>(LatheRotary::kMaxPlunges));
    ASSERT_EQ(s.ui.warnings().size(), 1u);
    EXPECT_NE(s.ui.warnings()[0].find("10000"), std::string::npos);
  }
}

TEST(LatheCycles, G75WithoutAnAxisWordMakesNoPlunge) {
  LatheSetup s;
  s.Run({"G0 X40. Z0", "G75 X20. Z-2. K1. F.1", "M8"});
  const size_t afterCycle = s.count();
  s.Run({"F.2"});
  EXPECT_EQ(s.count(), afterCycle);
}

TEST(LatheCycles, OkumaChamferAtTheEndOfTheMove) {
  struct Case {
    const char* block;
    std::vector<Leg> legs;
    double x, z;  // position after the block (X as a radius)
  };
  const Case cases[] = {
      // Along Z to Z-20 with L2: stop 2 short, then to X + 2 at Z-20.
      {"G75 Z-20. L2.", {{5, 20, -18, 20, kFeed}, {-18, 20, -20, 22, kFeed}}, 22, -20},
      // Along X to radius 30 with L-1: stop 1 short, then to Z + L.
      {"G75 X60. L-1.", {{5, 20, 5, 29, kFeed}, {5, 29, 4, 30, kFeed}}, 30, 4},
  };
  for (const Case& c : cases) {
    LatheSetup s;
    s.ctx.format.codeFormat = CodeFormat::Okuma;
    s.Run({"G1 X40. Z5. F.2", c.block});
    ExpectLegs(s, 1, c.legs, c.block);
    EXPECT_DOUBLE_EQ(s.m().x, c.x) << c.block;
    EXPECT_DOUBLE_EQ(s.m().z, c.z) << c.block;
    // G75 is one-shot in this format: the next block is an ordinary move from the chamfer's end.
    s.Run({"G1 Z-40."});
    EXPECT_FALSE(s.m().g[75]) << c.block;
    ExpectPoint(s.seg(s.count() - 1).start, c.z, c.x, 0, c.block);
  }
}

// A lathe program in slot 1, run through the plot driver.
struct ContourTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text;
  void SetUp() override {
    ctx.format.systemType = SystemType::Lathe;
    ctx.format.rapidCutoff = ctx.format.feedCutoff = 0.0;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.use[kOptSubprograms] = true;
    ctx.editors.SetSlot(1, &text);
  }
  void Load(std::string_view program) {
    text.LoadText(program);
    ResetPlot(ctx);
    ctx.flags.abort = false;
    ctx.engine.toolPath.Clear();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < ctx.engine.toolPath.size(); ++i)
      out.push_back(SegmentLine(ctx.engine.toolPath.Get(i)));
    return out;
  }
};

TEST_F(ContourTest, G74RunsTheLinesFromPToQOnce) {
  Load(
      "G0 X40. Z5.\n"
      "G74 P100 Q200\n"
      "GOTO 300\n"
      "N100 G1 X20. Z0 F.2\n"
      "Z-10.\n"
      "N200 X40.\n"
      "N300 G0 X60. Z10.\n");
  RunPlot(ctx, PlotMode::All);
  const std::vector<std::string> expected = {
      "L 1 1 2 ffff00 .0 .0 .0 .0 5.0 20.0 .0",       "L 4 1 1 00ffff .2 5.0 20.0 .0 .0 10.0 .0",
      "L 5 1 1 00ffff .2 .0 10.0 .0 -10.0 10.0 .0",   "L 6 1 1 00ffff .2 -10.0 10.0 .0 -10.0 20.0 .0",
      "L 7 1 2 ffff00 .0 -10.0 20.0 .0 10.0 30.0 .0",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_FALSE(ctx.engine.Machine(1).g[74]);
}

TEST_F(ContourTest, G74KeepsThePlotLineAndNeedsBothNumbers) {
  Load("G0 X40. Z5.\nG74 P100 Q200\nN100 G1 X20. F.2\nN200 Z-5.\n");
  ctx.plot.plotLine = 2;
  RunLine(ctx, "G74 P100 Q200");
  EXPECT_EQ(ctx.plot.plotLine, 2);
  ASSERT_EQ(ctx.engine.toolPath.size(), 2u);
  EXPECT_EQ(ctx.engine.toolPath.Get(0).line, 3);
  EXPECT_EQ(ctx.engine.toolPath.Get(1).line, 4);
  // A number that is missing, or stands after M30, runs nothing.
  for (const char* program : {"G74 P100 Q300\nN100 G1 X20. F.2\nN200 Z-5.\n",
                              "G74 P100 Q200\nN100 G1 X20. F.2\nM30\nN200 Z-5.\n"}) {
    Load(program);
    ctx.plot.plotLine = 1;
    RunLine(ctx, std::string(text.GetLine(1)));
    EXPECT_EQ(ctx.engine.toolPath.size(), 0u) << program;
    EXPECT_FALSE(ctx.engine.Machine(1).g[74]);
  }
}

TEST_F(ContourTest, G74InsideItsOwnContourDoesNotRecurse) {
  Load(
      "G0 X40. Z5.\n"
      "N100 G74 P100 Q200\n"
      "N200 G1 U-4. F.2\n");
  RunPlot(ctx, PlotMode::All);
  // Line 2 runs the contour (lines 2 and 3; the inner G74 does nothing), then line 3 runs again.
  const std::vector<std::string> expected = {
      "L 1 1 2 ffff00 .0 .0 .0 .0 5.0 20.0 .0",
      "L 3 1 1 00ffff .2 5.0 20.0 .0 5.0 18.0 .0",
      "L 3 1 1 00ffff .2 5.0 18.0 .0 5.0 16.0 .0",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_FALSE(ctx.plot.blockLimitReached);
}

}  // namespace
}  // namespace varnek
