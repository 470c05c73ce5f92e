// Rotary words (A, B, C), rotary moves drawn as arcs about their axis, and the axis rotations set
// by rotation directives with their reverse switches.
#include <cmath>
#include <numbers>
#include <string>

#include "base/memory_text_buffer.h"
#include "engine/cycle_time.h"
#include "engine/line_executor.h"
#include "engine/plot_driver.h"
#include "engine/rotations.h"
#include "engine_test_support.h"

namespace varnek {
namespace {

// A mill whose "Rotary" option is on, with the tool at X1 Y0.
struct RotarySetup : EngineSetup {
  RotarySetup() {
    ctx.format.use[kOptRotary] = true;
    ctx.format.home = {1.0, 0.0, 0.0};
    Reset();
  }
};

TEST(RotaryMove, QuarterArcAboutTheCAxisBothWays) {
  struct Case {
    const char* block;
    double angle1, angle2;
  };
  const Case cases[] = {
      // Counter-clockwise from (1,0) to (0,1).
      {"G1 C90. F100.", 0.0, 90.0},
      // C-90: the other way round, described counter-clockwise from (0,-1) to (1,0).
      {"G1 C-90. F100.", 270.0, 0.0},
  };
  // Directions come from the geometry kernel's direction function, exact to about 1e-5 degrees.
  const double tolerance = 1e-4;
  for (const Case& c : cases) {
    RotarySetup s;
    s.Run({c.block});
    ASSERT_EQ(s.count(), 1u) << c.block;
    const PathSegment arc = s.seg(0);
    EXPECT_EQ(arc.kind, SegmentKind::Arc) << c.block;
    ExpectPoint(arc.centre, 0, 0, 0, c.block);
    EXPECT_DOUBLE_EQ(arc.radius, 1.0) << c.block;
    EXPECT_NEAR(arc.angle1, c.angle1, tolerance) << c.block;
    EXPECT_NEAR(arc.angle2, c.angle2, tolerance) << c.block;
    EXPECT_EQ(arc.plane, kPlaneXY);
    EXPECT_EQ(arc.style, kStyleFeed);
    EXPECT_EQ(arc.colour, s.shared().feedColour);
    EXPECT_DOUBLE_EQ(arc.feed, 100.0);
    EXPECT_FALSE(s.shared().rotaryPending);
    EXPECT_FALSE(s.shared().rotaryReverse);
    EXPECT_EQ(s.shared().lastRotaryWord, 3);
    EXPECT_DOUBLE_EQ(s.m().shownC, s.m().c);
  }
}

TEST(RotaryMove, LaterMovesAreTurnedWithThePart) {
  RotarySetup s;
  s.Run({"G1 C90. F100.", "X2."});
  ASSERT_EQ(s.count(), 2u);
  ExpectPoint(s.seg(1).start, 0, 1, 0);
  ExpectPoint(s.seg(1).end, 0, 2, 0);
}

TEST(RotaryMove, IncrementalWordsAddUp) {
  RotarySetup s;
  s.Run({"G91 G1 C30. F100.", "C30."});
  ASSERT_EQ(s.count(), 2u);
  EXPECT_DOUBLE_EQ(s.m().prevC, 30.0);
  EXPECT_DOUBLE_EQ(s.m().c, 60.0);
  EXPECT_NEAR(s.seg(1).angle1, 30.0, 1e-4);
  EXPECT_NEAR(s.seg(1).angle2, 60.0, 1e-4);
}

TEST(RotaryMove, NothingIsDrawnWithoutTheOptionOrOutsideG1) {
  {
    RotarySetup s;
    s.ctx.format.use[kOptRotary] = false;
    s.Run({"G1 C90. F100."});
    EXPECT_EQ(s.count(), 0u);
    EXPECT_DOUBLE_EQ(s.shared().rotations[2].angle, 0.0);  // the word is not read at all
  }
  {
    RotarySetup s;
    s.Run({"G0 C90."});
    EXPECT_EQ(s.count(), 0u);
    EXPECT_FALSE(s.shared().rotaryPending);
    EXPECT_DOUBLE_EQ(s.shared().rotations[2].angle, 90.0);  // the part still turns
  }
  {
    // The same angle again: no turn, no arc.
    RotarySetup s;
    s.Run({"G1 C90. F100.", "C90."});
    EXPECT_EQ(s.count(), 1u);
  }
}

TEST(RotaryMove, IsTimedByItsArcLength) {
  RotarySetup s;
  ScopedCycleTime timing(s.ctx);
  s.Run({"G1 C90. F100."});
  const double minutes = (std::numbers::pi / 2.0) / 100.0;
  EXPECT_NEAR(timing.times().total, minutes + 100.0 * s.ctx.format.decelFactor, 1e-8);
}

TEST(RotaryWords, PendingRulesOfEachWord) {
  struct Case {
    const char* block;
    bool g1;
    bool cycle;
    bool pending;
    bool reverse;
  };
  const Case cases[] = {
      {"A10.", true, false, true, false},   {"A10.", true, true, false, false},
      {"A10.", false, false, false, false}, {"B10.", true, true, true, false},
      {"C-10.", true, false, true, true},   {"C-10.", false, false, false, false},
      {"C10.", true, false, true, false},
  };
  for (const Case& c : cases) {
    RotarySetup s;
    s.m().g.Assign(1, c.g1);
    s.shared().cycleActive = c.cycle;
    s.ctx.latheRotary.Words(s.ctx, 1, c.block);
    EXPECT_EQ(s.shared().rotaryPending, c.pending) << c.block << " g1 " << c.g1 << " cycle " << c.cycle;
    EXPECT_EQ(s.shared().rotaryReverse, c.reverse) << c.block;
  }
}

TEST(RotaryWords, EachWordTurnsItsConfiguredAxis) {
  RotarySetup s;
  s.ctx.format.rotaryAxis = {3, 1, 2};  // A about Z, B about X, C about Y
  s.ctx.latheRotary.Words(s.ctx, 1, "A10. B20. C30.");
  const auto& r = s.shared().rotations;
  EXPECT_DOUBLE_EQ(r[2].angle, 10.0);   // about Z: as given
  EXPECT_DOUBLE_EQ(r[0].angle, -20.0);  // about X and Y: negated unless reversed
  EXPECT_DOUBLE_EQ(r[1].angle, -30.0);
  EXPECT_EQ(s.shared().lastRotaryWord, 3);
  EXPECT_DOUBLE_EQ(s.m().b, 20.0);
  // The rotation keeps the centre a directive gave it.
  RotateAboutAxis(s.ctx, 'Z', "(TRZ 0,5,6)");
  s.ctx.latheRotary.Words(s.ctx, 1, "A45.");
  EXPECT_DOUBLE_EQ(r[2].angle, 45.0);
  EXPECT_DOUBLE_EQ(r[2].centre1, 5.0);
  EXPECT_DOUBLE_EQ(r[2].centre2, 6.0);
}

// The rotation directives through the single-line executor, with and without the reverse switch.
TEST(AxisRotation, DirectivesTurnLaterMoves) {
  struct Case {
    const char* directive;
    int axis;
    bool reversed;
    const char* block;
    Point3 end;
  };
  const Case cases[] = {
      {"(TRZ 90,0,0)", 2, false, "G1 X1. Y0 F1.", {0, 1, 0}},
      {"(TRZ 90,0,0)", 2, true, "G1 X1. Y0 F1.", {0, -1, 0}},
      {"(TRX 90,0,0)", 0, false, "G1 Y1. F1.", {0, 0, -1}},
      {"(TRX 90,0,0)", 0, true, "G1 Y1. F1.", {0, 0, 1}},
      {"(TRY 90,0,0)", 1, false, "G1 X1. F1.", {0, 0, -1}},
      {"(TRY 90,0,0)", 1, true, "G1 X1. F1.", {0, 0, 1}},
      {"(TRZ 90,1,1)", 2, false, "G1 X2. Y1. F1.", {1, 2, 0}},
  };
  for (const Case& c : cases) {
    HeadlessUi ui;
    Context ctx(ui);
    MemoryTextBuffer text;
    ctx.format.systemType = SystemType::Mill;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.rapidCutoff = ctx.format.feedCutoff = 0.0;
    ctx.format.reverseAxis[static_cast<size_t>(c.axis)] = c.reversed;
    ctx.editors.SetSlot(1, &text);
    ResetPlot(ctx);
    ctx.flags.abort = false;
    RunLine(ctx, c.directive);
    RunLine(ctx, c.block);
    ASSERT_EQ(ctx.engine.toolPath.size(), 1u) << c.directive;
    ExpectPoint(ctx.engine.toolPath.Get(0).end, c.end.h, c.end.v, c.end.d, c.directive);
    // G69 takes every rotation back.
    RunLine(ctx, "G69");
    RunLine(ctx, "G1 X3. Y0 Z0");
    ExpectPoint(ctx.engine.toolPath.Get(1).end, 3, 0, 0, c.directive);
  }
}

}  // namespace
}  // namespace varnek
