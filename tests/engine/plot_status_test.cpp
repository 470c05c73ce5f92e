/*
 * Tests the plot status pages and the helpers around the plot driver. StatusPage and MovementPage
 * turn the Context's state into display texts, using "---" where there is no value. WatchList
 * parses typed watch entries, and WatchLine prints the current value for each one.
 * PlotStatusTracker attaches to a Context: it turns on time calculation and the status flag,
 * listens to engine events to collect cycle times and the last move per channel, and restores that
 * state on Detach. The tests also check that RunTimeCommand passes driver calls on to the
 * installed PlotHooks and puts them back afterwards.
 */
#include "engine/plot_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory_text_buffer.h"
#include "engine/plot_driver.h"
#include "engine/time_report.h"
#include "engine_test_support.h"

namespace varnek {
namespace {

// Counts what the plot driver asks of the program around it and the driver's events any other
// listener hears as well.
struct RecordingPlotHooks : PlotHooks, EngineListener {
  int redraws = 0;
  int refreshes = 0;
  int resets = 0;
  double minutes = 0.0;
  void Redraw(Context&) override { ++redraws; }
  void RunStopped(Context&) override { ++refreshes; }
  void PlotReset(Context&) override { ++resets; }
  // Adds the minutes of each added time, for example 1.5 from "(TTM M1.5)".
  void TimeAdded(Context&, int, double m) override { minutes += m; }
};

// A lathe in diameter mode (the default) or radius mode.
struct LatheSetup : EngineSetup {
  // Sets diameter mode only after the base lathe setup has run.
  explicit LatheSetup(bool diameter = true) : EngineSetup(SystemType::Lathe) {
    ctx.format.xAxisDiameter = diameter;
  }
};

// On a lathe Y always shows ".0". In diameter mode X is stored as a radius and doubled for
// display; in radius mode it is shown as read.
TEST(PlotStatus, StatusPagePositionsOnMillAndLathe) {
  struct Case {
    SystemType type;
    bool diameter;
    const char* block;
    const char* x;
    const char* y;
    const char* z;
  } const cases[] = {
      {SystemType::Mill, true, "G0 X1.5 Y-.5 Z2.", "1.5", "-.5", "2.0"},
      {SystemType::Lathe, true, "G0 X50. Z-20.", "50.0", ".0", "-20.0"},   // stored as radius 25
      {SystemType::Lathe, false, "G0 X50. Z-20.", "50.0", ".0", "-20.0"},  // radius mode: as read
      {SystemType::Lathe, true, "G0 X.5 Z0.", ".5", ".0", ".0"},
  };
  for (const Case& c : cases) {
    EngineSetup e(c.type);
    e.ctx.format.xAxisDiameter = c.diameter;
    e.Run({c.block});
    // Channel 1, with empty times and tool records, so only the position fields matter here.
    const StatusPageTexts t = StatusPage(e.ctx, 1, CycleTimes{}, StatusToolRecord{});
    EXPECT_EQ(t.x, c.x) << c.block;
    EXPECT_EQ(t.y, c.y) << c.block;
    EXPECT_EQ(t.z, c.z) << c.block;
  }
  LatheSetup lathe;
  lathe.Run({"G0 X50. Z-20."});
  EXPECT_DOUBLE_EQ(lathe.m().x, 25.0);  // the page doubles the stored radius
}

// 125.5 minutes shows as 2 h, 5 min and 30 s. A block time of 0.5/60 minutes prints to three
// decimals as 0.008. Numbers below one drop their leading zero.
TEST(PlotStatus, StatusPageTimesToolAndCounters) {
  EngineSetup e;
  CycleTimes times;
  times.total = 125.5;
  times.block = 0.5 / 60.0;
  StatusToolRecord tool;
  tool.fileName = "/tools/t1.cdl";
  tool.comment = "ROUGH 80 DEG";
  tool.radius = 0.0312;
  tool.angle = 80.0;
  tool.width = 0.5;
  tool.orientation = 3;
  tool.centreX = -0.25;
  tool.centreZ = 1.0;
  e.ctx.calls.depth = 2;
  e.m().programNumber = 1234.0;
  e.shared().programOffset = {1.0, 2.5, 0.0};
  const StatusPageTexts t = StatusPage(e.ctx, 1, times, tool);
  EXPECT_EQ(t.totalTime, "2 Hr 5 Min 30 Sec");
  EXPECT_EQ(t.blockTime, "0.008 min.");
  EXPECT_EQ(t.toolFileName, "/tools/t1.cdl");
  EXPECT_EQ(t.comment, "ROUGH 80 DEG");
  EXPECT_EQ(t.radius, ".0312");
  EXPECT_EQ(t.angle, "80.0");
  EXPECT_EQ(t.width, ".5");
  EXPECT_EQ(t.orientation, "3");
  EXPECT_EQ(t.centreX, "-.25");
  EXPECT_EQ(t.centreZ, "1.0");
  EXPECT_EQ(t.subLevel, "2");
  EXPECT_EQ(t.programNumber, "1234");
  EXPECT_EQ(t.plotOffset, "1.0, 2.5, .0");
}

// Minutes are truncated and seconds rounded. 59.999 minutes gives 59 min and 59.94 s, which rounds
// to 60. 1/120 minute is 0.5 s, which rounds up to 1.
TEST(PlotStatus, TotalTimeSplitsIntoHoursMinutesSeconds) {
  EngineSetup e;
  struct Case {
    double total;
    const char* text;
  } const cases[] = {
      {0.0, "0 Hr 0 Min 0 Sec"},      {125.5, "2 Hr 5 Min 30 Sec"},
      {59.999, "0 Hr 59 Min 60 Sec"},  // seconds are rounded, minutes cut
      {60.0, "1 Hr 0 Min 0 Sec"},     {1.0 / 120.0, "0 Hr 0 Min 1 Sec"},
  };
  for (const Case& c : cases) {
    CycleTimes times;
    times.total = c.total;
    EXPECT_EQ(StatusPage(e.ctx, 1, times, StatusToolRecord{}).totalTime, c.text) << c.total;
  }
}

TEST(PlotStatus, SpindleSpeedAndSurfaceSpeed) {
  struct Case {
    SystemType type;
    bool metric;
    std::vector<const char*> blocks;
    const char* rpm;
    const char* sfm;
  } const cases[] = {
      // G96: S is the surface speed; at diameter 1 (radius .5) 500 x 3.82 / 1.
      {SystemType::Lathe, false, {"G0 X1. Z0.", "G96 S500"}, "1910.0", "500.0"},
      // G96 at a small radius: limited to MaxRPM.
      {SystemType::Lathe, false, {"G0 X.2 Z0.", "G96 S500"}, "3000.0", "500.0"},
      // G97: S is the speed; surface speed at radius 1: 1000 x 2 / 3.82.
      {SystemType::Lathe, false, {"G0 X2. Z0.", "G97 S1000"}, "1000.0", "523.5602"},
      // Metric: radius 25.4 mm is 1 inch (x .03937), the surface speed in metres.
      {SystemType::Lathe, true, {"G0 X50.8 Z0.", "G97 S1000"}, "1000.0", "159.573"},
      // A mill has no diameter to turn at.
      {SystemType::Mill, false, {"S1200 M3"}, "1200.0", "---"},
  };
  // Each block runs on its own, so the position set by the first block is still in force when the
  // G96 or G97 line computes the speeds.
  for (const Case& c : cases) {
    EngineSetup e(c.type);
    e.ctx.format.metric = c.metric;
    for (const char* b : c.blocks) e.Run({b});
    const StatusPageTexts t = StatusPage(e.ctx, 1, CycleTimes{}, StatusToolRecord{});
    EXPECT_EQ(t.rpm, c.rpm) << c.blocks.back();
    EXPECT_EQ(t.sfm, c.sfm) << c.blocks.back();
  }
}

// The fields that need a move show dashes. The axis angles still print, and the rotation stored in
// slot 2 shows up as the rotated Z value.
TEST(PlotStatus, MovementPageWithoutMoveShowsDashes) {
  EngineSetup e;
  e.shared().rotations[2].angle = 30.0;
  const MovementPageTexts t = MovementPage(e.ctx, 1, LastMove{});
  for (const std::string* field : {&t.line, &t.fromX, &t.fromY, &t.fromZ, &t.toX, &t.toY, &t.toZ, &t.feedrate,
                                   &t.radius, &t.startAngle, &t.endAngle, &t.distance}) {
    EXPECT_EQ(*field, "---");
  }
  EXPECT_EQ(t.fromA, ".0");
  EXPECT_EQ(t.toC, ".0");
  EXPECT_EQ(t.rotatedX, ".0");
  EXPECT_EQ(t.rotatedZ, "30.0");
}

// Runs blocks with a tracker attached and returns the Movement page of channel 1.
MovementPageTexts movementAfter(EngineSetup& e, std::initializer_list<const char*> blocks) {
  // Attached before the blocks so it hears their moves; Detach before returning also turns time
  // calculation back off.
  PlotStatusTracker tracker;
  tracker.Attach(e.ctx);
  e.Run(blocks);
  MovementPageTexts t = MovementPage(e.ctx, 1, tracker.lastMove(1));
  tracker.Detach();
  return t;
}

// A 3-4-5 line gives distance 5. The G3 from (10,0) about (0,0) sweeps from 0 to 90 degrees, a
// quarter of 2*pi*10, which is 15.708. The rapid's length is sqrt 2, which is 1.4142.
TEST(PlotStatus, MovementPageOfLinesAndArcs) {
  {
    EngineSetup e;
    const MovementPageTexts t = movementAfter(e, {"G0 X0 Y0 Z0", "G1 X3. Y4. F10."});
    EXPECT_EQ(t.line, "2");
    EXPECT_EQ(t.fromX, ".0");
    EXPECT_EQ(t.fromY, ".0");
    EXPECT_EQ(t.toX, "3.0");
    EXPECT_EQ(t.toY, "4.0");
    EXPECT_EQ(t.toZ, ".0");
    EXPECT_EQ(t.feedrate, "10.0");
    EXPECT_EQ(t.distance, "5.0");
    EXPECT_EQ(t.radius, "---");  // a line has no radius or angles
    EXPECT_EQ(t.startAngle, "---");
    EXPECT_EQ(t.endAngle, "---");
  }
  {
    EngineSetup e;
    const MovementPageTexts t = movementAfter(e, {"G0 X10. Y0 Z0", "G3 X0 Y10. I-10. J0 F20."});
    EXPECT_EQ(t.line, "2");
    EXPECT_EQ(t.radius, "10.0");
    EXPECT_EQ(t.startAngle, ".0");
    EXPECT_EQ(t.endAngle, "90.0");
    EXPECT_EQ(t.distance, "15.708");  // a quarter of 2 pi 10
    EXPECT_EQ(t.feedrate, "20.0");
  }
  {
    EngineSetup e;
    const MovementPageTexts t = movementAfter(e, {"G0 X0 Y0 Z0", "G0 X1. Y1."});
    EXPECT_EQ(t.feedrate, "---");  // a rapid has no feed rate
    EXPECT_EQ(t.distance, "1.4142");
  }
}

// The drawn side (latheMinus) must not change the shown values: X is given as a diameter both
// times.
TEST(PlotStatus, MovementPageShowsLatheDiametersWhateverTheDrawnSide) {
  for (bool minus : {false, true}) {
    LatheSetup e;
    e.ctx.format.latheMinus = minus;
    const MovementPageTexts t = movementAfter(e, {"G0 X20. Z0", "G1 X50. Z-20. F.2"});
    EXPECT_EQ(t.fromX, "20.0") << minus;
    EXPECT_EQ(t.toX, "50.0") << minus;
    EXPECT_EQ(t.fromZ, ".0") << minus;
    EXPECT_EQ(t.toZ, "-20.0") << minus;
  }
}

TEST(PlotStatus, WatchEntriesFromTypedText) {
  struct Case {
    const char* typed;
    std::vector<std::string> entries;
  } const cases[] = {
      {"#5", {"#5:"}},    {"#1-#3", {"#1:", "#2:", "#3:"}},
      {"#7-#7", {"#7:"}}, {"#3-#1", {}},  // the range runs upwards only
      {"#1.5", {"#15:"}},                 // "." is removed before reading
      {"-#7", {"#7:"}},                   // "-" too
      {"#12-", {"#12:"}}, {"$", {"$:"}},
      {"&", {"&:"}},      {"x", {"X:"}},  // upper-cased
      {"XYZ", {"X:"}},                    // the first letter is the address
      {"g", {"G:"}},      {"1", {}},
      {"", {}},           {"#", {}},
      {"#A", {}},         {"*", {}},
      {"..--", {}},
  };
  // Add returns how many entries it appended; each entry ends in ":" and is later passed to
  // WatchLine as typed.
  for (const Case& c : cases) {
    WatchList list;
    EXPECT_EQ(list.Add(c.typed), static_cast<int>(c.entries.size())) << c.typed;
    EXPECT_EQ(list.entries(), c.entries) << c.typed;
  }
}

// A range larger than kMaxRange is cut off at #kMaxRange. Delete takes a zero-based index, so
// Delete(1) removes "#2:", and out-of-range indexes return false without changing the list.
TEST(PlotStatus, WatchRangeIsBoundedAndDeleteRemovesOneLine) {
  WatchList list;
  EXPECT_EQ(list.Add("#1-#99999"), WatchList::kMaxRange);
  EXPECT_EQ(list.entries().back(), "#" + std::to_string(WatchList::kMaxRange) + ":");
  list.Clear();
  list.Add("#1-#3");
  list.Add("X");
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(list.entries(), (std::vector<std::string>{"#1:", "#3:", "X:"}));
  EXPECT_FALSE(list.Delete(3));
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_EQ(list.entries().size(), 3u);
}

TEST(PlotStatus, WatchLinesShowTheCurrentValues) {
  EngineSetup e;
  e.ctx.variables.SetVariable(5, 1.5);
  e.ctx.variables.SetVariable(100, -2.0);
  // These blocks leave X2, Y2, Z-.25, F12.5, S800, G1/G17/G90 and M3/M8 in the modal state the
  // watch lines read.
  e.Run({"G0 G17 G90 X1.5 Y2. Z-.25", "S800 M3 M8", "G1 X2. F12.5"});
  e.ctx.plot.lastBlockText = "G1 X2. F12.5";
  struct Case {
    const char* entry;
    const char* line;
  } const cases[] = {
      {"#5:", "#5: 1.5"},        {"#100:", "#100: -2."}, {"#6:", "#6: 0."},
      {"X:", "X: 2.0"},          {"Y:", "Y: 2.0"},       {"Z:", "Z: -.25"},
      {"F:", "F: 12.5"},         {"S:", "S: 800.0"},     {"R:", "R: -9999.0"},  // no R given
      {"H:", "H: ---"},                                                         // not a kept address
      {"$:", "$: G1 X2. F12.5"}, {"&:", "&: PART 7"},
  };
  // The last argument is what an "&" entry shows.
  for (const Case& c : cases) EXPECT_EQ(WatchLine(e.ctx, 1, c.entry, "PART 7"), c.line) << c.entry;

  const std::string g = WatchLine(e.ctx, 1, "G:", "");
  // The G line starts with "G: ," and lists the active codes separated by commas.
  EXPECT_EQ(g.rfind("G: ,", 0), 0u) << g;
  EXPECT_NE(g.find(",1,"), std::string::npos) << g;
  EXPECT_NE(g.find(",17"), std::string::npos) << g;
  EXPECT_NE(g.find(",90"), std::string::npos) << g;
  const std::string m = WatchLine(e.ctx, 1, "M:", "");
  EXPECT_NE(m.find(",3"), std::string::npos) << m;
  EXPECT_NE(m.find(",8"), std::string::npos) << m;
  EXPECT_EQ(m.find(",0"), std::string::npos) << m;  // M codes are listed from 1
}

// The "$" entry shows the last block with its variables replaced by their values, so "#1" becomes
// 2.
TEST(PlotStatus, WatchOfTheCurrentLineReplacesItsVariables) {
  EngineSetup e;
  e.ctx.variables.SetVariable(1, 2.0);
  e.ctx.plot.lastBlockText = "G1 X#1 F10.";
  const std::string line = WatchLine(e.ctx, 1, "$:", "");
  EXPECT_EQ(line.rfind("$: G1 X", 0), 0u) << line;
  EXPECT_EQ(line.find("#1"), std::string::npos) << line;
  EXPECT_NE(line.find('2'), std::string::npos) << line;
}

// A small program in slot 1 and the plot driver over it.
struct DriverSetup : EngineSetup {
  MemoryTextBuffer program;
  RecordingPlotHooks recording;
  ListenerHandle listening = ctx.engine.events.Listen(recording);
  explicit DriverSetup(const char* text) : program(text) {
    ctx.editors.SetSlot(1, &program);
    ctx.plot.SetHooks(&recording);
  }
};

// The expected total sums each block's term: 10 units at F5 is 2 minutes plus its small extra, the
// TTM adds 1.5, and the G0 over 400 units adds the rest. The refresh callback fires once per run,
// and both ResetPlot calls reach the hooks.
TEST(PlotStatus, TrackerTimesTheRunAndRefreshesAfterIt) {
  DriverSetup d("G1 X10. F5.\n(TTM M1.5)\nG0 X410.\n");
  PlotStatusTracker tracker;
  int refreshed = 0;
  tracker.SetRefresh([&refreshed] { ++refreshed; });
  tracker.Attach(d.ctx);
  EXPECT_TRUE(d.ctx.engine.shared.timeCalculation);
  EXPECT_TRUE(d.ctx.plot.statusShown);

  ResetPlot(d.ctx);
  RunPlot(d.ctx, PlotMode::All);
  EXPECT_NEAR(tracker.times().total, 2.0 + 5.0 * 0.00002 + 1.5 + 1.0 + 400.0 * 0.00002, 1e-9);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(d.recording.refreshes, 1);         // other listeners hear it too
  EXPECT_DOUBLE_EQ(d.recording.minutes, 1.5);  // and "TTM "
  EXPECT_TRUE(tracker.lastMove(1).made);
  EXPECT_EQ(tracker.lastMove(1).segment.line, 3);
  EXPECT_FALSE(tracker.lastMove(2).made);

  // "Reset NC" restarts the times and forgets the moves.
  ResetPlot(d.ctx);
  EXPECT_EQ(tracker.times().total, 0.0);
  EXPECT_FALSE(tracker.lastMove(1).made);
  EXPECT_EQ(d.recording.resets, 2);

  // Detach leaves the recording hooks in place and switches time calculation and the status flag
  // off.
  tracker.Detach();
  EXPECT_EQ(d.ctx.plot.hooks, &d.recording);
  EXPECT_FALSE(d.ctx.engine.shared.timeCalculation);
  EXPECT_FALSE(d.ctx.plot.statusShown);
  // Nothing is timed once it is detached.
  RunPlot(d.ctx, PlotMode::All);
  EXPECT_EQ(tracker.times().total, 0.0);
}

// Detaching must remove only the tracker's own registration, not a listener that registered after
// it.
TEST(PlotStatus, TrackerLeavesListenersRegisteredAfterItInPlace) {
  DriverSetup d("G1 X10. F5.\n");
  PlotStatusTracker tracker;
  tracker.Attach(d.ctx);
  // Another part registers after the tracker and stays after the tracker leaves.
  CycleTimeListener laterTiming;
  const ListenerHandle listening = d.ctx.engine.events.Listen(laterTiming);
  tracker.Detach();
  EXPECT_EQ(d.ctx.plot.hooks, &d.recording);
  // The listener registered after the tracker still hears the plot; the tracker does not.
  d.ctx.engine.shared.timeCalculation = true;
  RunPlot(d.ctx, PlotMode::All);
  EXPECT_NEAR(laterTiming.times().total, 2.0 + 5.0 * 0.00002, 1e-9);
  EXPECT_EQ(tracker.times().total, 0.0);
}

// The time run drives the plot itself, yet "TRD " still reaches Redraw and "TTM " still reaches
// TimeAdded. Afterwards ctx.plot.hooks points at the recording hooks again.
TEST(TimeReportHooks, PassCallsOnToTheInstalledHooks) {
  DriverSetup d("G1 X10. F5.\n(TRD )\n(TTM M2.)\nG0 X410.\nM30\n");
  TimeReportOptions o;
  const double total = RunTimeCommand(d.ctx, o);
  EXPECT_NEAR(total, 2.0 + 5.0 * 0.00002 + 2.0 + 1.0 + 400.0 * 0.00002, 1e-9);
  EXPECT_EQ(d.recording.redraws, 1);           // the view still hears "TRD "
  EXPECT_DOUBLE_EQ(d.recording.minutes, 2.0);  // and "TTM "
  EXPECT_GE(d.recording.resets, 1);
  EXPECT_EQ(d.ctx.plot.hooks, &d.recording);  // put back after the run
}

// With a report written after each M06 on every line, the program text changes; a single Undo
// restores it exactly and leaves nothing more to undo.
TEST(TimeReportHooks, TimeCommandIsOneUndoStep) {
  const char* text = "T1 M06\nG1 X10. F5.\nT2 M06\nG0 X410.\nM30";
  DriverSetup d(text);
  TimeReportOptions o;
  o.after = TimeReportOptions::After::M06;
  o.everyLine = true;
  RunTimeCommand(d.ctx, o);
  EXPECT_NE(d.program.Text(), text);
  ASSERT_TRUE(d.program.CanUndo());
  d.program.Undo();
  EXPECT_EQ(d.program.Text(), text);
  EXPECT_FALSE(d.program.CanUndo());
}

// The same program is timed twice, once alone and once with a tracker attached. The total, the
// written text and level 0's time must match, so the tracker neither double-counts nor changes the
// report.
TEST(TimeReportHooks, SameReportsWithTheStatusTrackerAttached) {
  const char* text = "T1 M06\nG1 X10. F5.\nT2 M06\nG0 X410.\nG4 P500\nM30";
  TimeReportOptions o;
  o.after = TimeReportOptions::After::M06;
  o.everyLine = true;
  DriverSetup alone(text);
  const double totalAlone = RunTimeCommand(alone.ctx, o);
  const double levelAlone = alone.ctx.calls.levelTime[0];

  DriverSetup watched(text);
  PlotStatusTracker tracker;
  tracker.Attach(watched.ctx);
  const double totalWatched = RunTimeCommand(watched.ctx, o);
  EXPECT_DOUBLE_EQ(totalWatched, totalAlone);
  EXPECT_EQ(watched.program.Text(), alone.program.Text());
  EXPECT_DOUBLE_EQ(watched.ctx.calls.levelTime[0], levelAlone);  // not counted twice
  EXPECT_TRUE(watched.ctx.engine.shared.timeCalculation);        // still on for the window
  EXPECT_TRUE(tracker.lastMove(1).made);
  tracker.Detach();
  EXPECT_FALSE(watched.ctx.engine.shared.timeCalculation);
}

}  // namespace
}  // namespace varnek
