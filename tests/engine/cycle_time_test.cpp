/*
 * Tests the cycle time estimate the engine builds while it interprets blocks, and the report texts
 * made from it. A timed move costs its length divided by its feed in minutes, plus the feed times
 * kDecel. A dwell costs its seconds over 60, and a lathe move at a per-revolution feed costs its
 * length over feed times spindle rpm. ScopedCycleTime hooks a CycleTimeListener into the engine
 * events and turns the shared time calculation on for its lifetime. The second half checks how
 * totals and per-block times are formatted and written into a program by RunTimeCommand.
 */
#include "engine/cycle_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine_test_support.h"

namespace varnek {
namespace {

// Multiplied by the feed and added once for each timed move. For example, G1 X10. F5. costs 10 / 5
// = 2 minutes plus 5 x kDecel.
constexpr double kDecel = 0.00002;

// Runs blocks on a mill with the time calculation on and returns the total.
struct TimedMill : EngineSetup {
  // Declared after the EngineSetup base, so ctx already exists when the timing registers itself
  // and switches the calculation on.
  ScopedCycleTime timing{ctx};
  explicit TimedMill(SystemType type = SystemType::Mill) : EngineSetup(type) {}
  CycleTimes& times() { return timing.times(); }
};

TEST(CycleTime, FeedAndRapidMovesThroughTheInterpreter) {
  struct Case {
    const char* block;
    double total;
  } const cases[] = {
      {"G1 X10. F5.", 2.0 + 5.0 * kDecel},       // 10 units at 5 per minute
      {"G0 X400.", 1.0 + 400.0 * kDecel},        // 400 units at RapidFeed 400
      {"G1 X3. Y4. F10.", 0.5 + 10.0 * kDecel},  // length 5
      {"G1 F10.", 0.0},                          // no move, no time
      {"G4 P500", 0.5 / 60.0},                   // dwell of half a second
  };
  // A fresh mill for each case, so each total holds only that one block.
  for (const Case& c : cases) {
    TimedMill t;
    t.Run({c.block});
    EXPECT_NEAR(t.times().total, c.total, 1e-12) << c.block;
  }
}

TEST(CycleTime, DwellGoesToTheBlockTime) {
  TimedMill t;
  t.Run({"G4 P500"});
  // P500 is read as 500 milliseconds: 0.5 / 60 is about 0.008333 minutes.
  EXPECT_NEAR(t.times().block, 0.008333, 1e-6);
  // X on a dwell is read as seconds, so X2. gives 2 / 60 minutes. The block time holds only the
  // latest block and is not summed.
  t.Run({"G4 X2."});
  EXPECT_NEAR(t.times().block, 2.0 / 60.0, 1e-12);
}

TEST(CycleTime, NothingIsTimedWhileTheCalculationIsOff) {
  EngineSetup e;
  // A listener registered without ScopedCycleTime hears the moves, but it adds nothing while the
  // shared timeCalculation flag is off.
  CycleTimeListener timing;
  const ListenerHandle listening = e.ctx.engine.events.Listen(timing);
  e.Run({"G1 X10. F5.", "G0 X0."});
  EXPECT_EQ(timing.times().total, 0.0);
  EXPECT_EQ(e.count(), 2u);  // the moves are still drawn
}

TEST(CycleTime, TotalAddsUpOverBlocksAndUnregistersAfterwards) {
  EngineSetup e;
  const size_t before = e.ctx.engine.events.size();
  {
    ScopedCycleTime timing(e.ctx);
    e.Run({"G1 X10. F5.", "G0 X410."});
    // The G0 goes from X10 to X410, which is 400 units at the rapid feed of 400, so 1 minute plus
    // 400 x kDecel.
    EXPECT_NEAR(timing.times().total, 2.0 + 5.0 * kDecel + 1.0 + 400.0 * kDecel, 1e-12);
    // The block time is the last block's time only.
    EXPECT_NEAR(timing.times().block, 1.0 + 400.0 * kDecel, 1e-12);
  }
  // Leaving the scope must both unregister the listener and clear the flag.
  EXPECT_EQ(e.ctx.engine.events.size(), before);
  EXPECT_FALSE(e.ctx.engine.shared.timeCalculation);
}

// The rpm is S x 3.82 / (2 x |x|), capped at maxRpm. At x = 2 and S = 100 this gives 100 x 3.82 /
// 4 = 95.5, and at x = 0 the cap is used directly.
TEST(CycleTime, SpindleRpm) {
  MachineFormat f;
  struct Case {
    double x, s, rpm;
  } const cases[] = {
      {0.5, 500.0, 1910.0},   // 500 x 3.82 / 1
      {-0.5, 500.0, 1910.0},  // the radius counts without its sign
      {0.1, 500.0, 3000.0},   // 9550 limited to MaxRPM
      {0.0, 500.0, 3000.0},   // at the centre: MaxRPM
      {2.0, 100.0, 95.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(SpindleRpm(f, c.x, c.s), c.rpm, 1e-9) << c.x << " " << c.s;
  f.maxRpm = 1000.0;
  EXPECT_NEAR(SpindleRpm(f, 0.5, 500.0), 1000.0, 1e-9);
  // Metric: millimetres and metres per minute are converted to inches and feet per minute.
  f.metric = true;
  f.maxRpm = 3000.0;
  // The radius is scaled by 0.03937 and S by 3.281 before the same formula. This gives about
  // 1910.1, close to the inch case at radius .5.
  EXPECT_NEAR(SpindleRpm(f, 12.7, 152.4), 152.4 * 3.281 * 3.82 / (2.0 * 12.7 * 0.03937), 1e-9);
  EXPECT_NEAR(SpindleRpm(f, 12.7, 152.4), 1910.1, 0.1);
}

TEST(CycleTime, LatheFacingUnderConstantSurfaceSpeed) {
  TimedMill t(SystemType::Lathe);
  MachineState& m = t.m();
  // Linear feed with constant surface speed at S 500. The rpm grows as the radius shrinks, so the
  // time is summed slice by slice.
  m.g.Set(1);
  m.g.Set(96);
  m.s = 500.0;
  // Facing from radius 1 down to radius .5 at .01 per revolution: 25 slices of .02 at radii
  // .52 .. 1.0, each at 955 / r rpm, so t = sum(.02 / (.01 x 955 / r)) = (2 / 955) x 19.
  ASSERT_TRUE(TimeLine(t.ctx, 1, t.times(), 0.01, Point3{0.0, 0.5, 0.0}, Point3{0.0, 1.0, 0.0}));
  EXPECT_NEAR(t.times().total, 38.0 / 955.0 + 0.01 * kDecel, 1e-12);
}

// Turning along h at a fixed v of 1 unit long. Under 97, S is the rpm itself; under 96, the rpm
// comes from the start radius v.
TEST(CycleTime, LatheTurningPerRevolution) {
  struct Case {
    int speedCode;
    double s;
    double startV;
    double minutes;
  } const cases[] = {
      {97, 1000.0, 0.5, 1.0 / (0.01 * 1000.0)},  // F x S per minute
      {96, 500.0, 0.5, 1.0 / (0.01 * 1910.0)},   // F x SpindleRpm(start v, S)
      {96, 500.0, 0.1, 1.0 / (0.01 * 3000.0)},   // limited to MaxRPM
  };
  for (const Case& c : cases) {
    TimedMill t(SystemType::Lathe);
    t.m().g.Set(1);
    t.m().g.Set(c.speedCode);
    t.m().s = c.s;
    ASSERT_TRUE(TimeLine(t.ctx, 1, t.times(), 0.01, Point3{-1.0, c.startV, 0.0}, Point3{0.0, c.startV, 0.0}));
    EXPECT_NEAR(t.times().total, c.minutes + 0.01 * kDecel, 1e-12) << c.speedCode << " " << c.startV;
  }
}

TEST(CycleTime, NeedRpmForTime) {
  for (WarningAnswer answer : {WarningAnswer::Ok, WarningAnswer::Cancel}) {
    TimedMill t(SystemType::Lathe);
    t.ui.SetPolicy(answer);
    t.m().g.Set(1);
    // S 0 leaves no rpm, so a per-revolution feed cannot be timed. The warning appears exactly
    // once; Ok lets the run go on, Cancel returns false and sets abort. No time is added in either
    // case.
    t.m().s = 0.0;
    const bool goOn = TimeLine(t.ctx, 1, t.times(), 0.01, Point3{-1.0, 0.5, 0.0}, Point3{0.0, 0.5, 0.0});
    ASSERT_EQ(t.ui.warnings().size(), 1u);
    EXPECT_EQ(t.ui.warnings()[0], "Need RPM for Time");
    EXPECT_EQ(goOn, answer == WarningAnswer::Ok);
    EXPECT_EQ(t.ctx.flags.abort, answer == WarningAnswer::Cancel);
    EXPECT_EQ(t.times().total, 0.0);
  }
}

TEST(CycleTime, CoordinateSettingAndZeroFeedTakeNoTime) {
  TimedMill t;
  // With 92 set, a move only shifts coordinates. A feed of zero and a zero-length move are the
  // other cases that add nothing, and TimeLine still returns true for all three.
  t.m().g.Set(92);
  EXPECT_TRUE(TimeLine(t.ctx, 1, t.times(), 10.0, Point3{5.0, 0.0, 0.0}, Point3{}));
  t.m().g.Clear(92);
  EXPECT_TRUE(TimeLine(t.ctx, 1, t.times(), 0.0, Point3{5.0, 0.0, 0.0}, Point3{}));
  EXPECT_TRUE(TimeLine(t.ctx, 1, t.times(), 10.0, Point3{}, Point3{}));
  EXPECT_EQ(t.times().total, 0.0);
}

TEST(CycleTime, Arcs) {
  struct Case {
    // The sweep always runs counter-clockwise from a1 to a2 in degrees, with equal angles taken as
    // a full circle. The length uses |radius|. For example, 90 to 0 is 270 degrees of radius 2,
    // which is 3pi, and at feed 10 that is 3pi / 10 minutes.
    double radius, a1, a2, minutes;
  } const cases[] = {
      {1.0, 0.0, 0.0, 2.0 * std::numbers::pi / 10.0},   // equal angles: full circle
      {1.0, 0.0, 90.0, std::numbers::pi / 2.0 / 10.0},  // quarter counter-clockwise
      {2.0, 90.0, 0.0, 3.0 * std::numbers::pi / 10.0},  // three quarters of radius 2
      {-1.0, 350.0, 10.0, std::numbers::pi / 90.0},     // 20 degrees across 0
  };
  for (const Case& c : cases) {
    TimedMill t;
    TimeArc(t.ctx, 1, t.times(), 10.0, c.radius, c.a1, c.a2);
    EXPECT_NEAR(t.times().total, c.minutes + 10.0 * kDecel, 1e-12) << c.a1 << " " << c.a2;
  }
  TimedMill t;
  // From the origin, the centre is at X1 and the end at X2. That is a half circle of length pi at
  // F10.
  t.Run({"G2 X2. I1. J0 F10."});  // half circle of radius 1
  EXPECT_NEAR(t.times().total, std::numbers::pi / 10.0 + 10.0 * kDecel, 1e-6);
}

TEST(CycleTime, RotaryUsesHalfTheDecelerationTerm) {
  MachineFormat f;
  CycleTimes times;
  // Angle change between the last two arguments over the rate, plus half the usual kDecel term. An
  // equal pair or a zero rate adds nothing.
  TimeRotary(f, times, 2500.0, 90.0, 0.0);
  EXPECT_NEAR(times.total, 90.0 / 2500.0 + 2500.0 * kDecel / 2.0, 1e-12);
  TimeRotary(f, times, 2500.0, 90.0, 90.0);  // no change
  TimeRotary(f, times, 0.0, 10.0, 0.0);      // no rate
  EXPECT_NEAR(times.total, 90.0 / 2500.0 + 2500.0 * kDecel / 2.0, 1e-12);
}

TEST(CycleTime, StringTimesStartTheBlock) {
  TimedMill t;
  // Each entry whose text is found in the block adds its minutes when the block starts; an entry
  // with empty text is skipped. For T1 M06 that is M06 0.5 plus T 0.25, so 0.75.
  t.ctx.format.times[0] = {"M06", 0.5};
  t.ctx.format.times[2] = {"T", 0.25};
  t.ctx.format.times[3] = {"", 9.0};  // unused entry
  t.Run({"T1 M06"});
  EXPECT_NEAR(t.times().block, 0.75, 1e-12);
  EXPECT_NEAR(t.times().total, 0.75, 1e-12);
  t.Run({"G1 X10. F5."});
  EXPECT_NEAR(t.times().block, 2.0 + 5.0 * kDecel, 1e-12);
  EXPECT_NEAR(t.times().total, 0.75 + 2.0 + 5.0 * kDecel, 1e-12);
  // A string time also makes the deceleration term count for a move of its block.
  t.Run({"T2 M06 G1 X20."});
  // G1 keeps the modal F5 from X10 to X20, giving 2 minutes plus the deceleration term, on top of
  // the 0.75 from the string times.
  EXPECT_NEAR(t.times().block, 0.75 + 2.0 + 5.0 * kDecel, 1e-12);
  EXPECT_NEAR(t.times().total, 2 * (0.75 + 2.0 + 5.0 * kDecel), 1e-12);
}

TEST(CycleTime, BlockTimeGoesToTheRunningLevel) {
  TimedMill t;
  t.Run({"G1 X10. F5."});
  EXPECT_NEAR(t.ctx.calls.levelTime[0], 2.0 + 5.0 * kDecel, 1e-12);
  // levelTime is indexed by calls.depth, so this block's time lands in level 2 and level 0 keeps
  // its earlier value.
  t.ctx.calls.depth = 2;
  t.Run({"G1 X20."});
  EXPECT_NEAR(t.ctx.calls.levelTime[2], 2.0 + 5.0 * kDecel, 1e-12);
  EXPECT_NEAR(t.ctx.calls.levelTime[0], 2.0 + 5.0 * kDecel, 1e-12);
  t.ctx.calls.depth = 0;
}

}  // namespace
}  // namespace varnek

#include "base/memory_text_buffer.h"
#include "engine/time_report.h"

namespace varnek {
namespace {

TEST(TimeReport, ReportTexts) {
  MachineFormat f;
  // Minutes split into whole hours and the remaining minutes with one decimal. For example, 125.5
  // becomes 2 hours 5.5 minutes.
  EXPECT_EQ(TimeReportLine(f, "TOTAL TIME= ", 125.5), "(* TOTAL TIME= 2 HOURS 5.5 MINS)");
  EXPECT_EQ(TimeReportLine(f, "SEGMENT TIME= ", 0.3), "(* SEGMENT TIME= 0 HOURS 0.3 MINS)");
  EXPECT_EQ(TimeReportLine(f, "TOTAL TIME= ", 60.0), "(* TOTAL TIME= 1 HOURS 0.0 MINS)");
  // The block time keeps up to four decimals and drops the leading zero, so 0.00833333 shows as
  // .0083, and a whole number still gets .0.
  EXPECT_EQ(BlockTimeLine(f, 2.0001, "G1 X10."), "(* 2.0001)G1 X10.");
  EXPECT_EQ(BlockTimeLine(f, 0.00833333, "G4 P500"), "(* .0083)G4 P500");
  EXPECT_EQ(BlockTimeLine(f, 1.0, "G0 X400."), "(* 1.0)G0 X400.");
  f.commentChar = ';';
  f.endCommentChar = '\0';
  // With a null end character, no closing sign is written.
  EXPECT_EQ(TimeReportLine(f, "TOTAL TIME= ", 125.5), ";* TOTAL TIME= 2 HOURS 5.5 MINS");
  EXPECT_EQ(BlockTimeLine(f, 0.5, "X1"), ";* .5X1");
}

TEST(TimeReport, StatusTexts) {
  // 125.5 minutes is 2 hours, 5 minutes and 30 seconds. At 59.99, the 59.4 seconds show as 59.
  EXPECT_EQ(StatusTotalTime(125.5), "2 Hr 5 Min 30 Sec");
  EXPECT_EQ(StatusTotalTime(0.0), "0 Hr 0 Min 0 Sec");
  EXPECT_EQ(StatusTotalTime(59.99), "0 Hr 59 Min 59 Sec");
  EXPECT_EQ(StatusBlockTime(2.0001), "2.000 min.");
  EXPECT_EQ(StatusBlockTime(0.0083333), "0.008 min.");
}

TEST(TimeReport, WhichLinesGetAReport) {
  MachineFormat f;
  using After = TimeReportOptions::After;
  struct Case {
    After after;
    const char* text;
    const char* line;
    bool report;
  } const cases[] = {
      {After::M06, "", "T1 M06", true},
      {After::M06, "", "T1 M6", true},
      {After::M06, "", "M60", false},
      {After::M06, "", "G0 X1 (M06)", false},
      {After::T, "", "T2", true},
      {After::T, "", "T2 (DRILL)", false},
      {After::T, "", "G0 X1", false},
      {After::Text, "TOOL", "(TOOL 3)", true},
      {After::Text, "TOOL", "(* TOOL 3)", false},
      {After::None, "", "T1 M06", false},
      {After::M06, "", "", false},
  };
  for (const Case& c : cases) {
    TimeReportOptions o;
    o.after = c.after;
    o.text = c.text;
    EXPECT_EQ(ReportBefore(f, o, c.line), c.report) << c.line;
  }
}

TEST(TimeReport, TimeCommandWritesTheReports) {
  EngineSetup e;
  MemoryTextBuffer program("T1 M06\nG1 X10. F5.\nT2 M06\nG0 X410.\nG4 P500\nM30\n");
  e.ctx.editors.SetSlot(1, &program);
  e.ctx.format.times[0] = {"M06", 0.5};
  TimeReportOptions o;
  o.after = TimeReportOptions::After::M06;
  o.everyLine = true;
  // The G0 runs from X10 to X410, so it costs 1 + 400 x kDecel = 1.008.
  const double total = RunTimeCommand(e.ctx, o);
  // .5 + 2.0001 + .5 + 1.008 + .0083333 minutes.
  EXPECT_NEAR(total, 0.5 + 2.0001 + 0.5 + 1.008 + 0.5 / 60.0, 1e-9);
  // Reports go before each M06 and at the end, and the segment time restarts after each report: .5
  // + 2.0001 rounds to 2.5 and the full 4.0167 to 4.0. M30 takes no time, so it gets no per-line
  // prefix.
  EXPECT_EQ(program.Text(),
            "(* TOTAL TIME= 0 HOURS 0.0 MINS)\n"
            "(* SEGMENT TIME= 0 HOURS 0.0 MINS)\n"
            "(* .5)T1 M06\n"
            "(* 2.0001)G1 X10. F5.\n"
            "(* TOTAL TIME= 0 HOURS 2.5 MINS)\n"
            "(* SEGMENT TIME= 0 HOURS 2.5 MINS)\n"
            "(* .5)T2 M06\n"
            "(* 1.008)G0 X410.\n"
            "(* .0083)G4 P500\n"
            "M30\n"
            "(* TOTAL TIME= 0 HOURS 4.0 MINS)");
  EXPECT_FALSE(e.ctx.engine.shared.timeCalculation);
  EXPECT_FALSE(e.ctx.flags.timeRunInProgress);
}

}  // namespace
}  // namespace varnek
