/*
 * Tests the plot driver on a mill program held in editor slot 1. Each test loads text, then calls
 * RunPlot in Step, All, Selected or Auto mode, or calls ResetPlot, PlotCommand or PlotStop. It
 * then checks the tool path segments, the marked plot line, the caret, line styles and the
 * messages the headless UI recorded. The fixture shares one Context across all of these, so Load
 * must come before each run: it resets the plot and empties the tool path. Flow control,
 * directives, program files, twin turrets and block limits are covered case by case.
 */
#include "engine/plot_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "base/text.h"
#include "engine/context.h"
#include "engine/line_executor.h"

namespace varnek {
namespace {

// A mill with program flow; positions start at 0, 0, 0.
struct DriverTest : ::testing::Test {
  // Records prompts, infos and warnings so the tests can assert on them, and can press Escape
  // after a set count.
  HeadlessUi ui;
  // Declared after ui, so ui is built first and can be handed to the Context.
  Context ctx{ui};
  MemoryTextBuffer text;
  // The second editor slot; only the twin-turret test puts a program in it.
  MemoryTextBuffer second;

  void SetUp() override {
    ctx.format.systemType = SystemType::Mill;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.use[kOptSubprograms] = true;
    ctx.editors.SetSlot(1, &text);
    ctx.editors.SetSlot(2, &second);
  }
  // Resets the plot (plot line and caret back to 1) and also clears the tool path explicitly, so
  // segment counts start from zero in every test.
  void Load(std::string_view program) {
    text.LoadText(program);
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
  }
  size_t Segments() const { return ctx.engine.toolPath.size(); }
  PathSegment Segment(size_t n) const { return ctx.engine.toolPath.Get(n); }
  // End X of every segment, in order.
  std::string EndXs() const {
    std::string out;
    for (size_t i = 0; i < Segments(); ++i) out += FormatPlain(Segment(i).end.h) + " ";
    return out;
  }
};

// A step runs only the marked line, then moves the PlotLine style and the caret to the next line;
// running is false again once the step returns.
TEST_F(DriverTest, StepRunsTheCurrentLineAndMarksTheNext) {
  Load("G0 X1.\nG0 X2.\nG0 X3.\n");
  RunPlot(ctx, PlotMode::Step);
  EXPECT_EQ(Segments(), 1u);
  EXPECT_EQ(ctx.plot.plotLine, 2);
  EXPECT_EQ(text.GetLineStyle(2), LineStyle::PlotLine);
  EXPECT_EQ(text.CaretLine(), 2);
  RunPlot(ctx, PlotMode::Step);
  EXPECT_EQ(EndXs(), "1.0 2.0 ");
  EXPECT_EQ(text.GetLineStyle(2), LineStyle::None);
  EXPECT_EQ(text.GetLineStyle(3), LineStyle::PlotLine);
  EXPECT_FALSE(ctx.plot.running);
}

TEST_F(DriverTest, RunAllStopsAfterM00AndContinuesAfterIt) {
  ctx.format.use[kOptM00] = true;
  Load("G0 X1.\nM00\nG0 X2.\nM01\nG0 X3.\nM30\n");
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(EndXs(), "1.0 ");
  EXPECT_EQ(ctx.plot.plotLine, 3);
  EXPECT_EQ(text.CaretLine(), 3);
  RunPlot(ctx, PlotMode::All);  // M01 without its option: no stop; M30 resets the plot
  EXPECT_EQ(EndXs(), "1.0 2.0 3.0 ");
  EXPECT_EQ(ctx.plot.plotLine, 1);
  EXPECT_EQ(text.CaretLine(), 1);

  ctx.format.use[kOptM01] = true;
  ctx.engine.toolPath.Clear();
  RunPlot(ctx, PlotMode::All);
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(EndXs(), "1.0 2.0 ");
  EXPECT_EQ(ctx.plot.plotLine, 5);
}

TEST_F(DriverTest, BreakpointStopsBeforeItsLineAndAStepRunsIt) {
  ctx.format.use[kOptBreakpoints] = true;
  std::string program;
  for (int i = 1; i <= 12; ++i) program += "G0 X" + std::to_string(i) + ".\n";
  Load(program);
  ctx.editors.ToggleBreakpoint(1, 10);
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(Segments(), 9u);
  EXPECT_EQ(ctx.plot.plotLine, 10);
  EXPECT_EQ(ui.prompt(), "Breakpoint");
  EXPECT_EQ(text.GetLineStyle(10), LineStyle::PlotLine);
  EXPECT_TRUE(ctx.editors.IsBreakpointLine(1, 10));
  RunPlot(ctx, PlotMode::Step);  // breakpoints are not looked at in step mode
  EXPECT_EQ(Segments(), 10u);
  EXPECT_EQ(text.GetLineStyle(10), LineStyle::BreakPoint);  // its colour comes back
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(Segments(), 12u);
}

TEST_F(DriverTest, StepOverACallRunsTheWholeSubprogram) {
  Load("G0 X1.\nM98 P100\nG0 X5.\nM30\nO100\nG0 X2.\nG0 X3.\nM99\n");
  text.SetCaret(2, 0);
  RunPlot(ctx, PlotMode::Step);
  EXPECT_EQ(EndXs(), "2.0 3.0 ");
  EXPECT_EQ(ctx.plot.plotLine, 3);
  EXPECT_EQ(ctx.calls.depth, 0);
  EXPECT_EQ(text.CaretLine(), 3);
}

TEST_F(DriverTest, StepSubsStepsIntoTheSubprogram) {
  ctx.format.use[kOptStepSubs] = true;
  Load("G0 X1.\nM98 P100\nG0 X5.\nM30\nO100\nG0 X2.\nG0 X3.\nM99\n");
  text.SetCaret(2, 0);
  RunPlot(ctx, PlotMode::Step);  // stops on the first line of the subprogram, marked
  EXPECT_EQ(Segments(), 0u);
  EXPECT_EQ(ctx.calls.depth, 1);
  EXPECT_EQ(ctx.plot.plotLine, 6);
  EXPECT_EQ(text.GetLineStyle(6), LineStyle::PlotLine);
  RunPlot(ctx, PlotMode::Step);
  EXPECT_EQ(EndXs(), "2.0 ");
  EXPECT_EQ(text.CaretLine(), 7);
  RunPlot(ctx, PlotMode::Step);
  RunPlot(ctx, PlotMode::Step);  // M99: back after the call
  EXPECT_EQ(EndXs(), "2.0 3.0 ");
  EXPECT_EQ(ctx.calls.depth, 0);
  EXPECT_EQ(ctx.plot.plotLine, 3);
  RunPlot(ctx, PlotMode::Step);
  EXPECT_EQ(EndXs(), "2.0 3.0 5.0 ");
}

TEST_F(DriverTest, RunSelectedSelectsTheLinesAgain) {
  Load("G0 X1.\nG0 X2.\nG0 X3.\nG0 X4.\nG0 X5.\n");
  text.Select(2, 0, 4, 2);
  RunPlot(ctx, PlotMode::Selected);
  EXPECT_EQ(EndXs(), "2.0 3.0 4.0 ");
  EXPECT_EQ(ctx.editors.SelectionFirstLine(1), 2);
  EXPECT_EQ(ctx.editors.SelectionLastLine(1), 4);
  EXPECT_EQ(ui.prompt(), "Run Selected Text");
}

TEST_F(DriverTest, SubprogramRunningPastTheEnd) {
  Load("M98 P100\nM30\nO100\nG0 X1.\n");
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(EndXs(), "1.0 ");
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Missing M99 for Return");
  EXPECT_EQ(ctx.calls.depth, 0);
  EXPECT_EQ(text.CaretLine(), 4);
}

// The four cases cover a GOTO loop, a GOTO loop with only an assignment, a WHILE whose condition
// stays true, and a subprogram whose M99 P1 returns to the N1 block that calls it again.
TEST_F(DriverTest, EndlessLoopsStayStoppable) {
  struct Case {
    const char* program;
  } cases[] = {
      {"N10 G0 X1.\nGOTO 10\n"},
      {"N10 #1=#1+1\nGOTO 10\n"},
      {"#1=0\nWHILE [#1 LT 1] DO1\nG0 X1.\nEND1\n"},
      {"N1 M98 P1\nM30\nO1\nM99 P1\n"},
  };
  for (const Case& c : cases) {
    ui.ClearMessages();
    Load(c.program);
    // Set after Load, so this bound is the one the run uses; each loop must then end with the
    // single "Stopped after 5000 blocks" message.
    ctx.plot.maxBlocks = 5000;
    RunPlot(ctx, PlotMode::All);
    ASSERT_EQ(ui.infos().size(), 1u) << c.program;
    EXPECT_EQ(ui.infos()[0], "Stopped after 5000 blocks") << c.program;
    EXPECT_TRUE(ctx.flags.abort);
    EXPECT_FALSE(ctx.plot.running);
  }
  // Without a bound, Escape stops the loop.
  ui.ClearMessages();
  Load("N10 G0 X1.\nGOTO 10\n");
  // Zero means no block bound, so only the scripted Escape ends this loop, and it leaves no info
  // message.
  ctx.plot.maxBlocks = 0;
  ui.PressEscapeAfter(3);
  RunPlot(ctx, PlotMode::All);
  EXPECT_TRUE(ctx.flags.abort);
  EXPECT_TRUE(ui.infos().empty());
}

// The outcomes differ by case. The missing GOTO target, the bracket mismatch and the missing
// subprogram warn, and the run goes on. A broken WHILE/END pair, a stray M99 or a seventh
// subprogram level stops it. The IF with one extra "]" runs without any message.
TEST_F(DriverTest, FlowErrorsGiveTheirMessages) {
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnNoSubprogram] = true;
  struct Case {
    const char* program;
    const char* message;
    bool warning;  // a warning rather than a plain message
    // The moves drawn before (and, for non-stopping errors, after) the error.
    const char* endXs;
  } cases[] = {
      {"G0 X1.\nGOTO 99\nG0 X2.\nM30\n", "Block 99 not found", true, "1.0 2.0 "},
      {"G0 X1.\nEND1\nG0 X2.\n", "Can't Find Start of While Loop\r\nEND1", false, "1.0 "},
      {"WHILE [1 GT 2] DO3\nG0 X2.\n", "Can't Find End of While Loop\r\nWHILE [1 GT 2] DO3", false, ""},
      {"G0 X1.\nM99\nG0 X2.\n", "No Place to Return From Subprogram", false, "1.0 "},
      {"G0 X1.\nIF [#1 GT 2]] GOTO 5\nG0 X2.\n", nullptr, false, "1.0 2.0 "},
      {"G0 X1.\nIF [#1 GT [2 GOTO 5\nG0 X2.\n", "Mismatched Brackets in IF [#1 GT [2 GOTO 5", true, "1.0 2.0 "},
      {"M98 P7777\nG0 X2.\n", "subprogram 7777 not found", true, "2.0 "},
      {"M98 P100\nM30\nO100\nM98 P101\nM99\nO101\nM98 P102\nM99\nO102\nM98 P103\nM99\nO103\nM98 P104\nM99\n"
       "O104\nM98 P105\nM99\nO105\nM98 P106\nM99\nO106\nG0 X1.\nM99\n",
       "Too many Subprogram Levels", false, ""},
  };
  for (const Case& c : cases) {
    ui.ClearMessages();
    Load(c.program);
    RunPlot(ctx, PlotMode::All);
    EXPECT_EQ(EndXs(), c.endXs) << c.program;
    // The warning field picks which of the UI's message lists is expected to hold the message.
    const std::vector<std::string> got = c.warning ? ui.warnings() : ui.infos();
    if (c.message) {
      ASSERT_FALSE(got.empty()) << c.program;
      EXPECT_EQ(got[0], c.message) << c.program;
    } else {
      // A case without a message requires that neither list holds anything.
      EXPECT_TRUE(ui.warnings().empty() && ui.infos().empty()) << c.program;
    }
  }
}

TEST_F(DriverTest, MainProgramM99OutsideTheFanucFormatRestarts) {
  ctx.format.codeFormat = CodeFormat::Other;
  Load("G91 G0 X1.\nM99\n");
  ctx.plot.maxBlocks = 7;
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(Segments(), 4u);  // lines 1, 2, 1, 2, 1, 2, 1: the eighth block is not run
  EXPECT_EQ(ui.prompt(), "M99 Without Return");
}

// L3 repeats the block or the call three times. P20100 is read as two runs of O100: that is the
// only way to get 1.0 2.0 followed by 12.0 under G91.
TEST_F(DriverTest, RepeatCountsFromLAndFromP) {
  struct Case {
    const char* program;
    const char* endXs;
  } cases[] = {
      {"G91 G0 X1. L3\nG0 X10.\n", "1.0 2.0 3.0 13.0 "},
      {"M98 P100 L3\nG0 X10.\nM30\nO100\nG91 G0 X1.\nM99\n", "1.0 2.0 3.0 13.0 "},
      {"M98 P20100\nG0 X10.\nM30\nO100\nG91 G0 X1.\nM99\n", "1.0 2.0 12.0 "},
  };
  for (const Case& c : cases) {
    Load(c.program);
    RunPlot(ctx, PlotMode::All);
    EXPECT_EQ(EndXs(), c.endXs) << c.program;
  }
}

// Inside O9000 the sum is 1+2+3 = 6, so A, B and X arrive as #1, #2 and #24. Back at level 0, #1
// is still 7.
TEST_F(DriverTest, MacroCallArgumentsAndLevels) {
  Load("#1=7\nG65 P9000 A1. B2. X3.\nG0 X#1\nG0 X#100\nM30\nO9000\n#100=#1+#2+#24\nM99\n");
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(ctx.variables.level(), 0);
  EXPECT_EQ(EndXs(), "3.0 7.0 6.0 ");  // the G65 block moves to its X; level 0 keeps #1
  EXPECT_EQ(ctx.variables.GetVariable(100), 0.0);  // common variables end with the program
}

TEST_F(DriverTest, MacroCallTable) {
  // Entry 2 of the macro call table maps G100 to O9100, so X1. becomes #24 and #100 = 1*5.
  ctx.format.macroCalls[2] = MacroCall{"G", 100.0, 9100};
  Load("G100 X1.\nG0 X#100\nM30\nO9100\n#100=#24*5\nM99\n");
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(EndXs(), "5.0 ");  // the table call makes no move of its own
}

TEST_F(DriverTest, ProgramFilesInTheNcFolder) {
  namespace fs = std::filesystem;
  // Each program file is named by its number plus ncExtension, inside ncPathName.
  const fs::path dir = fs::path(::testing::TempDir()) / "varnek_driver_files";
  fs::create_directories(dir);
  {
    // CR LF line endings; the line after M99 must never run.
    std::ofstream(dir / "100.nc") << "G0 X2.\r\nG0 X#24\r\nM99\r\nG0 X99.\r\n";
    std::ofstream(dir / "200.nc") << "N5 #1=#1+1\nG0 X#1\nIF [#1 LT 3] GOTO 5\n";  // no M99
    std::ofstream(dir / "300.nc") << "GOTO 8\nM99\n";
  }
  ctx.format.ncPathName = dir.string() + "/";
  ctx.format.ncExtension = "nc";
  // The traced moves are as follows. The G65 gives 3.0, then 2.0 3.0 from the file. L2 gives 2.0
  // .0 twice. The main line gives 1.0. The TXT directive gives 2.0 .0.
  Load("G65 P100 X3.\nM98 P100 L2\nG0 X1.\n(TXT 100)\nM30\n");
  RunPlot(ctx, PlotMode::All);
  // The G65 block moves to X3 and the file runs with #24 = 3 at level 1; then it runs twice for
  // L2 and once for the directive, each time with #24 = 0 at level 0.
  EXPECT_EQ(EndXs(), "3.0 2.0 3.0 2.0 .0 2.0 .0 1.0 2.0 .0 ");
  EXPECT_EQ(ctx.calls.depth, 0);
  EXPECT_TRUE(ui.infos().empty());

  // A file without M99 runs (its GOTO loop included) but counts as not found; a GOTO to a
  // missing block stops the plot.
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnNoSubprogram] = true;
  // File 200 loops #1 from 1 to 3, drawing 1.0 2.0 3.0. File 300 jumps to a missing N8, which
  // stops the plot before X7.
  Load("M98 P200\nM98 P300\nG0 X7.\n");
  ctx.engine.toolPath.Clear();
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(EndXs(), "1.0 2.0 3.0 ");
  // File 300 ran too (up to its failed jump), yet counts as not found as well.
  ASSERT_EQ(ui.warnings().size(), 2u);
  EXPECT_EQ(ui.warnings()[0], "subprogram 200 not found");
  EXPECT_EQ(ui.warnings()[1], "subprogram 300 not found");
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Block 8 Not Found in Subprogram");
  fs::remove_all(dir);
}

TEST_F(DriverTest, DirectivesAndSplitting) {
  // Each directive is checked below. TSP P20 sets the animation speed, TPC C2 picks palette entry
  // 1, TOF Y2. sets offset index 1, TES S1 suppresses warnings and TBF turns on block skip, so
  // "/G0 X9." is skipped.
  Load("(TIB ;TSP P20)\n(TPC C2)\n(TOF X1. Y2.)\nG0 X1.\n(TS G0 X#1)\n(TES S1)\n(TBF )\n/G0 X9.\n(TRS )\nG0 X8.\n");
  // Set after Load because ResetPlot clears variables; the TS line then runs as X4.
  ctx.variables.SetVariable(1, 4.0);
  RunPlot(ctx, PlotMode::All);
  EXPECT_TRUE(ctx.plot.animation);
  EXPECT_EQ(ctx.plot.animationSpeed, 20);
  EXPECT_EQ(ctx.engine.shared.feedColour, kPathPalette[1]);
  EXPECT_EQ(ctx.engine.shared.programOffset[1], 2.0);
  EXPECT_TRUE(ctx.flags.warningsSuppressed);
  EXPECT_TRUE(ctx.format.Use(kOptBlockSkip));
  // The moves are shifted by the program offset only with "Offsets"; X1 and X4 ran, X9 was
  // skipped and the plot stopped at "TRS " before X8.
  EXPECT_EQ(EndXs(), "1.0 4.0 ");
  EXPECT_EQ(ctx.plot.plotLine, 10);
}

// Even a complete Auto run ends with abort set; with Escape after two checks only part of the
// program is drawn.
TEST_F(DriverTest, AutoRunsToTheEndAndEscapeStopsIt) {
  Load("G0 X1.\nG0 X2.\nG0 X3.\nG0 X4.\n");
  RunPlot(ctx, PlotMode::Auto);
  EXPECT_EQ(Segments(), 4u);
  EXPECT_TRUE(ctx.flags.abort);

  Load("G0 X1.\nG0 X2.\nG0 X3.\nG0 X4.\n");
  ui.PressEscapeAfter(2);
  RunPlot(ctx, PlotMode::Auto);
  EXPECT_LT(Segments(), 4u);
  EXPECT_GE(Segments(), 1u);
}

// The channels interleave one block each: X1 on channel 1, X5 on channel 2, then X2 on channel 1.
// The comment line of slot 2 is consumed without a move, and slot 2's X7 is never drawn.
TEST_F(DriverTest, TwinTurretsRunBothChannels) {
  ctx.format.twinTurrets = true;
  second.LoadText("G0 X5.\n(COMMENT)\nG0 X7.\n");
  Load("G0 X1.\nG0 X2.\n");
  RunPlot(ctx, PlotMode::All);
  ASSERT_EQ(Segments(), 3u);
  EXPECT_EQ(Segment(0).channel, 1);
  EXPECT_EQ(Segment(1).channel, 2);
  EXPECT_EQ(Segment(1).end.h, 5.0);
  EXPECT_EQ(Segment(2).channel, 1);
  EXPECT_EQ(Segment(2).end.h, 2.0);
  EXPECT_EQ(ctx.plot.plotLine, 3);  // the line count of slot 1 ends the run
}

TEST_F(DriverTest, ResetPlotShowsTheSizeAndClearsTheStack) {
  Load("G0 X1.\nM98 P100\nM30\nO100\nM00\nM99\n");
  ctx.format.use[kOptM00] = true;
  RunPlot(ctx, PlotMode::All);
  EXPECT_EQ(ctx.calls.depth, 1);
  ctx.variables.SetVariable(3, 5.0);
  ResetPlot(ctx);
  EXPECT_EQ(ctx.calls.depth, 0);
  EXPECT_EQ(ctx.variables.GetVariable(3), 0.0);
  EXPECT_EQ(ctx.plot.plotLine, 1);
  EXPECT_EQ(text.CaretLine(), 1);
  EXPECT_EQ(text.GetLineStyle(6), LineStyle::None);
  // The line lengths are 6+8+3+4+3+3 = 27 characters, plus 2 for each of the 6 lines, giving 39.
  EXPECT_EQ(ui.prompt(), "39 Chars, 6 Lines");  // each line counted with its CR LF
}

// Commands 14 and 15 each draw one more segment here, and 19 puts the plot line back to 1.
TEST_F(DriverTest, PlotCommandDispatches) {
  Load("G0 X1.\nG0 X2.\n");
  PlotCommand(ctx, 14);
  EXPECT_EQ(Segments(), 1u);
  PlotCommand(ctx, 15);
  EXPECT_EQ(Segments(), 2u);
  PlotCommand(ctx, 19);
  EXPECT_EQ(ctx.plot.plotLine, 1);
  PlotStop(ctx);
  EXPECT_TRUE(ctx.flags.abort);
  EXPECT_FALSE(ctx.plot.running);
}

}  // namespace
}  // namespace varnek
