#include "engine/flow.h"

#include <gtest/gtest.h>

#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"

namespace varnek {
namespace {

struct FlowTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text;
  void SetUp() override {
    ctx.format.use[kOptSubprograms] = true;
    ctx.editors.SetSlot(1, &text);
  }
  void Load(std::string_view program) { text.LoadText(program); }
};

TEST_F(FlowTest, CompareOperatorsAndOperands) {
  ctx.variables.SetVariable(1, 3.0);
  struct Case {
    const char* condition;
    bool result;
  } cases[] = {
      {"IF [#1 GT 2] GOTO 10", true},
      {"IF [#1 GT 3] GOTO 10", false},
      {"N5 IF [#1 NE 2] GOTO 10", true},
      {"N5 IF [#1 NE 3] GOTO 10", false},
      {"[#1 EQ 3]", true},
      {"[#1 EQ 3.0001]", false},
      {"[#1 GE 3]", true},
      {"[#1 LT 3]", false},
      {"[#1 LE 3]", true},
      {"[[#1+1] EQ 4]", true},          // the extra "[" of the left operand goes
      {"IF[#1*2GT5]GOTO10", true},      // no blanks needed
      {"IF [#1 GT SQRT[4]] GOTO 1", true},
      {"[#1 XX 3]", false},             // no operator
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Compare(ctx, c.condition), c.result) << c.condition;
  EXPECT_TRUE(ui.warnings().empty());
}

TEST_F(FlowTest, CompareWithMismatchedBracketsIsFalseAndWarns) {
  ctx.variables.SetVariable(1, 3.0);
  struct Case {
    const char* condition;
  } cases[] = {
      {"IF #1] GT 2 GOTO 1"},    // left operand with an extra "]"
      {"IF [#1 GT [2 GOTO 1"},   // right operand with an extra "["
  };
  for (const Case& c : cases) {
    ui.ClearMessages();
    EXPECT_FALSE(Compare(ctx, c.condition)) << c.condition;
    ASSERT_EQ(ui.warnings().size(), 1u) << c.condition;
    EXPECT_EQ(ui.warnings()[0], std::string("Mismatched Brackets in ") + c.condition);
  }
  ctx.format.use[kOptSubprograms] = false;  // the warning needs "Subprograms"
  ui.ClearMessages();
  EXPECT_FALSE(Compare(ctx, cases[0].condition));
  EXPECT_TRUE(ui.warnings().empty());
}

TEST_F(FlowTest, Assignments) {
  ctx.variables.SetVariable(1, 2.0);
  struct Case {
    const char* line;
    int number;
    double value;
  } cases[] = {
      {"#2=5", 2, 5.0},
      {"#3 = [#1+1]*2", 3, 6.0},
      {"N10 #100=#1/4", 100, 0.5},
      {"#4=-[#1*#1]   ", 4, -4.0},
      {"#5=SQRT[16]", 5, 4.0},
  };
  for (const Case& c : cases) {
    RunAssignment(ctx, c.line);
    EXPECT_DOUBLE_EQ(ctx.variables.GetVariable(c.number), c.value) << c.line;
  }
  RunAssignment(ctx, "#700=3");  // no such variable
  EXPECT_EQ(ctx.variables.GetVariable(700), 0.0);
  RunAssignment(ctx, "#1.5=3");  // not an integer: nothing
  EXPECT_EQ(ctx.variables.GetVariable(1), 2.0);
  ctx.variables.SetLevel(2);  // locals of the current macro level
  RunAssignment(ctx, "#1=9");
  EXPECT_EQ(ctx.variables.GetVariable(1), 9.0);
  ctx.variables.SetLevel(0);
  EXPECT_EQ(ctx.variables.GetVariable(1), 2.0);
}

TEST_F(FlowTest, AssignmentByCodeFormat) {
  std::string block;
  EXPECT_FALSE(RunAssignmentForFormat(ctx, "#1=4", CodeFormat::Fanuc, block));
  EXPECT_EQ(ctx.variables.GetVariable(1), 4.0);
  // The variable prefix before "=": an assignment.
  EXPECT_FALSE(RunAssignmentForFormat(ctx, "#2=5", CodeFormat::Okuma, block));
  EXPECT_EQ(ctx.variables.GetVariable(2), 5.0);
  EXPECT_TRUE(RunAssignmentForFormat(ctx, "X=5 Y=6", CodeFormat::Okuma, block));
  EXPECT_EQ(block, "X[5]Y[6]");
  EXPECT_TRUE(RunAssignmentForFormat(ctx, "G1 X=#1 Z=-2", CodeFormat::Okuma, block));
  EXPECT_EQ(block, "G1 X[4.]Z[-2]");
  // No variables in the Heidenhain format.
  EXPECT_FALSE(RunAssignmentForFormat(ctx, "#3=7", CodeFormat::Heidenhain, block));
  EXPECT_EQ(ctx.variables.GetVariable(3), 0.0);
  // Code format 1: cycle parameters run as a block.
  EXPECT_TRUE(RunAssignmentForFormat(ctx, "G200 Q203=0 Q200=2", CodeFormat::Heidenhain, block));
  EXPECT_EQ(block, "G200 Q203=0 Q200=2");
  EXPECT_FALSE(RunAssignmentForFormat(ctx, "#3=7", CodeFormat::Other, block));  // other formats: nothing
  EXPECT_EQ(ctx.variables.GetVariable(3), 0.0);
}

TEST_F(FlowTest, GotoSearchesTheCurrentLevelUpToM30) {
  Load("#1=3\n"
       "IF [#1 GT 2] GOTO 10\n"
       "G0 X1\n"
       "N10 G0 X2\n"
       "M30\n"
       "N20 X3\n"
       "O100\n"
       "N10 X4\n"
       "GOTO 10\n"
       "M99\n");
  ctx.plot.plotLine = 2;
  ctx.variables.SetVariable(1, 3.0);
  EXPECT_EQ(RunGoto(ctx, text.GetLine(2)), 4);
  ctx.variables.SetVariable(1, 1.0);
  EXPECT_EQ(RunGoto(ctx, text.GetLine(2)), 2);           // false: no jump
  EXPECT_EQ(RunGoto(ctx, "IF #1 GT 2 GOTO 10"), 2);       // IF without "[": nothing
  EXPECT_EQ(RunGoto(ctx, "GOTON10"), 4);                  // leading N dropped
  EXPECT_EQ(RunGoto(ctx, "GO,10"), 4);                    // comma form
  // Inside a subprogram the search starts at its first line.
  ctx.calls.depth = 1;
  ctx.calls.startLine[1] = 7;
  ctx.plot.plotLine = 9;
  EXPECT_EQ(RunGoto(ctx, "GOTO 10"), 8);
  ctx.calls.Clear();
  ctx.plot.plotLine = 2;

  // Past M30: not found; the warning needs "Check Syntax" and "No Subprogram".
  EXPECT_EQ(RunGoto(ctx, "GOTO 20"), 2);
  EXPECT_TRUE(ui.warnings().empty());
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnNoSubprogram] = true;
  EXPECT_EQ(RunGoto(ctx, "GOTO 20"), 2);
  ASSERT_EQ(ui.warnings().size(), 1u);
  EXPECT_EQ(ui.warnings()[0], "Block 20 not found");

  ctx.format.use[kOptSubprograms] = false;  // no flow without "Subprograms"
  EXPECT_EQ(RunGoto(ctx, "GOTO 10"), 2);
}

TEST_F(FlowTest, WhileAndEndFindTheirPartners) {
  Load("#1=0\n"
       "WHILE [#1 LT 3] DO1\n"
       "#1=#1+1 (END1 IN A COMMENT)\n"
       "END1\n"
       "M30\n");
  ctx.plot.plotLine = 2;
  RunWhile(ctx, text.GetLine(2));  // true: the body runs
  EXPECT_EQ(ctx.plot.plotLine, 2);
  ctx.variables.SetVariable(1, 3.0);
  RunWhile(ctx, text.GetLine(2));  // false: continue after END1
  EXPECT_EQ(ctx.plot.plotLine, 4);
  RunEnd(ctx, text.GetLine(4));    // back to the line before the WHILE
  EXPECT_EQ(ctx.plot.plotLine, 1);
  EXPECT_FALSE(ctx.flags.abort);
  EXPECT_TRUE(ui.infos().empty());
}

TEST_F(FlowTest, WhileWithoutEndAndEndWithoutDoStopThePlot) {
  Load("WHILE [#1 LT 3] DO2\nEND1\nM30\n");
  ctx.plot.plotLine = 1;
  RunWhile(ctx, "WHILE [#1 GT 3] DO2");
  EXPECT_TRUE(ctx.flags.abort);
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Can't Find End of While Loop\r\nWHILE [#1 GT 3] DO2");

  ctx.flags.abort = false;
  ctx.plot.plotLine = 2;
  RunEnd(ctx, "END1");
  EXPECT_TRUE(ctx.flags.abort);
  ASSERT_EQ(ui.infos().size(), 2u);
  EXPECT_EQ(ui.infos()[1], "Can't Find Start of While Loop\r\nEND1");

  ctx.flags.abort = false;
  ctx.flags.warningsSuppressed = true;  // this one is not shown while suppressed
  RunEnd(ctx, "END1");
  EXPECT_TRUE(ctx.flags.abort);
  EXPECT_EQ(ui.infos().size(), 2u);
}

TEST_F(FlowTest, IfThenRunsTheAssignmentWhenTrue) {
  ctx.variables.SetVariable(1, 1.0);
  RunIfThen(ctx, "IF [#1 EQ 1] THEN #2=5");
  EXPECT_EQ(ctx.variables.GetVariable(2), 5.0);
  RunIfThen(ctx, "IF [#1 EQ 2] THEN #3=5");
  EXPECT_EQ(ctx.variables.GetVariable(3), 0.0);
  RunIfThen(ctx, "IF #1 EQ 1 THEN #3=5");  // no "[": nothing
  EXPECT_EQ(ctx.variables.GetVariable(3), 0.0);
}

TEST_F(FlowTest, G10DataSetting) {
  ctx.variables.SetVariable(5, 2.0);
  RunG10(ctx, "G10 L2 P2 X1. Y#5 Z3.");
  AxisOffset o = ctx.variables.G10Offset(2);
  EXPECT_EQ(o.x, 1.0);
  EXPECT_EQ(o.y, 2.0);
  EXPECT_EQ(o.z, 3.0);
  RunG10(ctx, "G10 L2 P2 Z7.");  // only the axes given change
  o = ctx.variables.G10Offset(2);
  EXPECT_EQ(o.x, 1.0);
  EXPECT_EQ(o.z, 7.0);
  // Entry 2 is the work offset G55 of the plot.
  const auto& g55 = ctx.engine.shared.workOffsets[1];
  EXPECT_EQ(g55[0], 1.0);
  EXPECT_EQ(g55[1], 2.0);
  EXPECT_EQ(g55[2], 7.0);
  RunG10(ctx, "G10 L2 P7 X1.");  // no such entry
  RunG10(ctx, "G10 L1 P1 X1.");  // only L2
  EXPECT_EQ(ctx.variables.G10Offset(1).x, 0.0);
  EXPECT_EQ(ctx.variables.G10Offset(7).x, 0.0);
}

TEST_F(FlowTest, WorkOffsetFromDirective) {
  RunWorkOffset(ctx, "(TG G55 X1.5 Y-2.)");
  const auto& g55 = ctx.engine.shared.workOffsets[1];
  EXPECT_EQ(g55[0], 1.5);
  EXPECT_EQ(g55[1], -2.0);
  EXPECT_EQ(g55[2], 0.0);  // missing axes are 0
  RunWorkOffset(ctx, "(TG X9.)");  // no G54..G59: nothing
  EXPECT_EQ(ctx.engine.shared.workOffsets[0][0], 0.0);
}

TEST_F(FlowTest, VariableHints) {
  ctx.format.useSyntax[kWarnVariableHints] = true;
  ctx.variables.SetVariable(1, 2.0);
  ctx.variables.SetVariable(3, 7.0);
  EXPECT_EQ(VariableHint(ctx, "X#1+#5", 1), "#1=2.,#5=0.,");
  EXPECT_EQ(VariableHint(ctx, "X#1+#5", 4), "#1=2.,#5=0.,");  // up to three columns after "#"
  EXPECT_EQ(VariableHint(ctx, "X#1+#5", 0), "");              // before the "#"
  EXPECT_EQ(VariableHint(ctx, "X#1+#5", 5), "");              // beyond the span
  EXPECT_EQ(VariableHint(ctx, "G0 X1. (#1)", 8), "");         // the comment is not looked at
  EXPECT_EQ(VariableHint(ctx, "X#[#1+1]", 6), "#3=7.,#1=2.,#3=7.,");
  ctx.format.useSyntax[kWarnVariableHints] = false;
  EXPECT_EQ(VariableHint(ctx, "X#1+#5", 1), "");
}

}  // namespace
}  // namespace varnek
