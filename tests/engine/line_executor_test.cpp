/*
 * Tests the single-line executor: RunSplitLine, RunLine and RunTurretPair are fed directive
 * comments and blocks against a mill Context. RecordingHooks stands in for both the plot hooks and
 * the engine listener, and turns every call into one string, so a test checks the order and
 * content of what the executor asked for by comparing a vector of strings. The fixture must
 * register the listener and install the hooks before ResetPlot, and it clears the abort flag last
 * so that each test starts able to run lines.
 */
#include "engine/line_executor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "base/text.h"
#include "engine/context.h"
#include "engine/plot_driver.h"

namespace varnek {
namespace {

// Records what the driver asks of the parts around it.
struct RecordingHooks : PlotHooks, EngineListener {
  // One entry per hook call. Tool calls hold the directive name, the channel and the piece of
  // comment passed in, e.g. "TL1(TL 1)".
  std::vector<std::string> calls;
  // The value LoadDrawing returns. Leaving it false makes the executor show "CAD File Not Found",
  // as DrawingDirective checks.
  bool drawingExists = false;
  void LoadTool(Context&, int channel, std::string_view c) override {
    calls.push_back("TL" + std::to_string(channel) + std::string(c));
  }
  void DefineTool(Context&, int channel, std::string_view c) override {
    calls.push_back("TM" + std::to_string(channel) + std::string(c));
  }
  // Numbers go through FormatPlain, so a width of 5 is recorded as "TW 5.0".
  void SetViewWidth(Context&, double w) override { calls.push_back("TW " + FormatPlain(w)); }
  void SetViewCentre(Context&, double h, double v) override {
    calls.push_back("TC " + FormatPlain(h) + " " + FormatPlain(v));
  }
  void TimeAdded(Context&, int, double m) override { calls.push_back("TTM " + FormatPlain(m)); }
  // Records the path after the executor has resolved folder and extension.
  bool LoadDrawing(Context&, const std::string& path) override {
    calls.push_back("CDL " + path);
    return drawingExists;
  }
  // A fixed folder, so a bare name resolves to "/drawings/part.cdl".
  std::string DrawingFolder(Context&) override { return "/drawings"; }
  void WriteOutputText(Context&, std::string_view text) override {
    calls.push_back("OUT " + std::string(text));
  }
};

struct ExecutorTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text;
  RecordingHooks hooks;
  // Holds the registration returned by Listen for as long as the fixture lives.
  ListenerHandle listening;
  void SetUp() override {
    listening = ctx.engine.events.Listen(hooks);
    ctx.format.systemType = SystemType::Mill;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.use[kOptSubprograms] = true;
    ctx.editors.SetSlot(1, &text);
    ctx.plot.SetHooks(&hooks);
    ResetPlot(ctx);
    ctx.flags.abort = false;
  }
};

// The comment is split on ';'. Each piece runs on its own, re-wrapped in parentheses, on channel
// 1.
TEST_F(ExecutorTest, DirectivesOfOneCommentRunOneByOne) {
  RunSplitLine(ctx, "(TL 1;TM 2 R.5)");
  ASSERT_EQ(hooks.calls.size(), 2u);
  EXPECT_EQ(hooks.calls[0], "TL1(TL 1)");
  EXPECT_EQ(hooks.calls[1], "TM1(TM 2 R.5)");
  EXPECT_FALSE(ctx.flags.abort);
}

// With stop-on-tool-load, a piece that asks for a stop only marks it. Every later piece still
// runs, and the stop lands after the last one: abort is set and nothing is left deferred. "(TRS;TM
// 2)" shows that TRS makes no hook call.
TEST_F(ExecutorTest, AStopAskedByOnePieceComesAfterTheLastPiece) {
  ctx.format.use[kOptStopOnToolLoad] = true;  // "TL, TM": stop after it
  const struct {
    const char* line;
    std::vector<std::string> calls;
  } cases[] = {
      {"(TL 1;TM 2)", {"TL1(TL 1)", "TM1(TM 2)"}},
      {"(TRS;TM 2)", {"TM1(TM 2)"}},
      {"(TM 3;TL 4;TTM M2.)", {"TM1(TM 3)", "TL1(TL 4)", "TTM 2.0"}},
  };
  // Each case leaves abort set, so it is cleared before the next case.
  for (const auto& c : cases) {
    hooks.calls.clear();
    ctx.flags.abort = false;
    RunSplitLine(ctx, c.line);
    EXPECT_EQ(hooks.calls, c.calls) << c.line;
    EXPECT_TRUE(ctx.flags.abort) << c.line;
    EXPECT_FALSE(ctx.plot.stopDeferred) << c.line;
  }
  // The moving piece of "(TL 1;TS G01 X5. F10.)" runs before the stop.
  ctx.flags.abort = false;
  // The TS piece moves the machine to X5 before the deferred stop takes effect.
  RunSplitLine(ctx, "(TL 1;TS G01 X5. F10.)");
  EXPECT_DOUBLE_EQ(ctx.engine.Machine(1).x, 5.0);
  EXPECT_TRUE(ctx.flags.abort);
  // An abort from outside (Escape, Cancel) still ends the line at once.
  hooks.calls.clear();
  // Abort already set before the line starts: not even the first piece runs.
  ctx.flags.abort = true;
  RunSplitLine(ctx, "(TM 5;TM 6)");
  EXPECT_TRUE(hooks.calls.empty());
}

// Each directive reads the value after its own letter: W, X/Y or M. P0 and P101 fall outside
// 1..100, so animationSpeed stays at 50 and no hook call is made.
TEST_F(ExecutorTest, ViewAndTimeDirectivesReadTheirLetterAfterTheKeyword) {
  for (const char* line : {"(TW W5.)", "(TC X2. Y3.)", "(TTM M1.5)", "(TSP P0)", "(TSP P101)"})
    RunLine(ctx, line);
  ASSERT_EQ(hooks.calls.size(), 3u);
  EXPECT_EQ(hooks.calls[0], "TW 5.0");
  EXPECT_EQ(hooks.calls[1], "TC 2.0 3.0");
  EXPECT_EQ(hooks.calls[2], "TTM 1.5");
  EXPECT_EQ(ctx.plot.animationSpeed, 50);  // out of 1..100
  // A lathe centre: Z across, X halved for diameter programming.
  ctx.format.systemType = SystemType::Lathe;
  // X4 and Z-1 give the centre (Z, X/2) = (-1, 2).
  RunLine(ctx, "(TC X4. Z-1.)");
  EXPECT_EQ(hooks.calls[3], "TC -1.0 2.0");
}

// A bare name gets DrawingFolder and ".cdl", and a failed load sets the prompt. A name with a
// backslash keeps its own folder, with the separator turned to '/', and keeps its extension. A
// successful load leaves the prompt empty.
TEST_F(ExecutorTest, DrawingDirective) {
  RunLine(ctx, "(CDL part)");
  ASSERT_EQ(hooks.calls.size(), 1u);
  EXPECT_EQ(hooks.calls[0], "CDL /drawings/part.cdl");
  EXPECT_EQ(ui.prompt(), "CAD File Not Found");
  hooks.drawingExists = true;
  ui.ClearPrompt();
  RunLine(ctx, "(CDL sub\\part.dxf)");
  EXPECT_EQ(hooks.calls[1], "CDL sub/part.dxf");
  EXPECT_EQ(ui.prompt(), "");
}

// TMC evaluates [#1*2] to 4.0 and wraps the text in parentheses. TMO writes only the value of #1,
// as "2.".
TEST_F(ExecutorTest, OutputTextWithAndWithoutCommentCharacters) {
  ctx.variables.SetVariable(1, 2.0);
  RunLine(ctx, "(TMC X=[#1*2] DONE)");
  RunLine(ctx, "(TMO #1)");
  ASSERT_EQ(hooks.calls.size(), 2u);
  EXPECT_EQ(hooks.calls[0], "OUT (X=4.0 DONE)");
  EXPECT_EQ(hooks.calls[1], "OUT 2.");
}

// TSW maps X and Z to axes 0 and 2, while an unknown letter such as Q sets swapAxis1 to -1. R1/R2
// switch the arrows, and S1 turns on the subtract option. TIB and TIE start and end animation. TG
// G57 writes Z=3 into row 3, column 2 of the work offsets.
TEST_F(ExecutorTest, SwappedAxesAndSwitches) {
  RunLine(ctx, "(TSW X,Z)");
  EXPECT_EQ(ctx.engine.shared.swapAxis1, 0);
  EXPECT_EQ(ctx.engine.shared.swapAxis2, 2);
  RunLine(ctx, "(TSW Q,Z)");
  EXPECT_EQ(ctx.engine.shared.swapAxis1, -1);
  RunLine(ctx, "(TAR R1)");
  EXPECT_TRUE(ctx.plot.directionArrows);
  RunLine(ctx, "(TAR R2)");
  EXPECT_FALSE(ctx.plot.directionArrows);
  RunLine(ctx, "(TAS S1)");
  EXPECT_TRUE(ctx.format.Use(kOptSubtractSolids));
  RunLine(ctx, "(TIB )");
  EXPECT_TRUE(ctx.plot.animation);
  RunLine(ctx, "(TIE )");
  EXPECT_FALSE(ctx.plot.animation);
  RunLine(ctx, "(TG G57 X1. Y2. Z3.)");
  EXPECT_EQ(ctx.engine.shared.workOffsets[3][2], 3.0);
}

// A leading '/' skips the block only while Block Skip is on. G10 L2 P<n> stores work offset n.
TEST_F(ExecutorTest, BlockDeleteAndDataSetting) {
  RunLine(ctx, "/G10 L2 P1 X5.");  // "Block Skip" off: runs, as G10 data setting
  EXPECT_EQ(ctx.variables.G10Offset(1).x, 5.0);
  ctx.format.use[kOptBlockSkip] = true;
  RunLine(ctx, "/G10 L2 P1 X6.");
  EXPECT_EQ(ctx.variables.G10Offset(1).x, 5.0);
  ctx.variables.SetVariable(2, 3.0);
  RunLine(ctx, "G10 L2 P3 Y#2");  // a variable block, run as data setting
  EXPECT_EQ(ctx.variables.G10Offset(3).y, 3.0);
}

// In Okuma format "X=5." is read as a bracketed value, so the line draws a move to (5,6).
TEST_F(ExecutorTest, OkumaAssignmentRunsAsABlock) {
  ctx.format.codeFormat = CodeFormat::Okuma;
  RunLine(ctx, "G0 X=5. Y=6.");  // runs as G0 X[5.]Y[6.]
  ASSERT_EQ(ctx.engine.toolPath.size(), 1u);
  EXPECT_EQ(ctx.engine.toolPath.Get(0).end.h, 5.0);
  EXPECT_EQ(ctx.engine.toolPath.Get(0).end.v, 6.0);
  // Other formats run no assignment at all.
  ctx.format.codeFormat = CodeFormat::Other;
  // In other formats "#1=4" is not assigned, and #1 stays 0.
  RunLine(ctx, "#1=4");
  EXPECT_EQ(ctx.variables.GetVariable(1), 0.0);
}

TEST_F(ExecutorTest, GotoRunsItsTargetAtOnce) {
  text.LoadText("G0 X1.\nN20 G0 X2.\nGOTO 20\n");
  ctx.plot.plotLine = 3;
  RunLine(ctx, "GOTO 20");
  EXPECT_EQ(ctx.plot.plotLine, 2);
  ASSERT_EQ(ctx.engine.toolPath.size(), 1u);
  EXPECT_EQ(ctx.engine.toolPath.Get(0).line, 2);
}

// Turret A's "(TES S1)" is ignored, so warnings stay on. Turret B's "(TL 5)" runs on channel 2,
// and afterwards plot.channel is back to 1.
TEST_F(ExecutorTest, TurretPairIgnoresSomeDirectives) {
  ctx.format.twinTurrets = true;
  MemoryTextBuffer turretB("G0 X7.\n");
  ctx.editors.SetSlot(2, &turretB);
  RunTurretPair(ctx, "(TES S1)", "(TL 5)");
  EXPECT_FALSE(ctx.flags.warningsSuppressed);
  ASSERT_EQ(hooks.calls.size(), 1u);
  EXPECT_EQ(hooks.calls[0], "TL2(TL 5)");  // turret B's line runs on channel 2
  EXPECT_EQ(ctx.plot.channel, 1);
  // #5 is assigned by turret A's line and read by turret B's line, whose move is recorded on
  // channel 2.
  RunTurretPair(ctx, "#5=2", "G0 X#5");  // variables run on the channel being handled
  ASSERT_EQ(ctx.engine.toolPath.size(), 1u);
  EXPECT_EQ(ctx.engine.toolPath.Get(0).channel, 2);
}

}  // namespace
}  // namespace varnek
