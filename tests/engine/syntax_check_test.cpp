/*
 * Tests the syntax checker. CheckLine(ctx, slot, mode, line) runs the checks enabled in useSyntax,
 * but only while kOptCheckSyntax is on. It reports each problem as a UI warning of the form
 * "<problem> in\r\n<line>" and returns kSyntaxOk, kSyntaxWarned or kSyntaxCancel, depending on the
 * result and the UI's answer. Mode 1 is the menu check, which also looks for called subprograms;
 * mode 0 is used while plotting. CheckSyntaxCommand checks a range of slot 1, and
 * InstallSyntaxCheck makes the lexer's block classifier run the check during a plot.
 */
#include "engine/syntax_check.h"

#include <gtest/gtest.h>

#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"

namespace varnek {
namespace {

// Turns syntax checking on and gives both editor slots a buffer; each test then picks its
// warnings.
struct SyntaxCheckTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text;
  MemoryTextBuffer second;
  void SetUp() override {
    ctx.format.use[kOptCheckSyntax] = true;
    ctx.editors.SetSlot(1, &text);
    ctx.editors.SetSlot(2, &second);
  }
  // Clears every warning flag first, so a case sees only the message of the check it is about.
  void OnlyWarning(int warning) {
    ctx.format.useSyntax.fill(false);
    ctx.format.useSyntax[warning] = true;
  }
};

// A truncated line shows only its first 30 characters: "G0 " (3), two "X/Y1.2345678 " (11 each)
// and "Z1.23" (5) make 30.
TEST_F(SyntaxCheckTest, EachCheckWithItsMessage) {
  struct Case {
    int warning;
    const char* line;
    const char* message;  // nullptr: no warning
  } cases[] = {
      {kWarnMismatchedComment, "G0 X1 (ABC", "Missmatched \"()\" in\r\nG0 X1 (ABC"},
      {kWarnMismatchedComment, "G0 X1 )", "Missmatched \"()\" in\r\nG0 X1 )"},
      {kWarnMismatchedComment, "G0 ) X1 (", "Missmatched \"()\" in\r\nG0 ) X1 ("},
      {kWarnMismatchedComment, "G0 X1 (OK)", nullptr},
      {kWarnMismatchedComment, "G0 X1.2345678 Y1.2345678 Z1.2345678 (ABC",
       "Missmatched \"()\" in\r\nG0 X1.2345678 Y1.2345678 Z1.23"},  // the head: 30 characters
      {kWarnLetterO, "G1 X1 O5", "Letter O Not Allowed in\r\nG1 X1 O5"},
      {kWarnLetterO, "O100", nullptr},
      {kWarnLetterO, "N10 (O IN COMMENT)", nullptr},
      {kWarnNoValue, "G0 XY1.", "Address X Without Value in\r\nG0 XY1."},
      {kWarnNoValue, "G0 X1.", nullptr},
      {kWarnNoValue, "G0 X", nullptr},  // the last character is not looked at
      {kWarnG0WithFeed, "G0 X1. F100.", "Feed on G0 Line in\r\nG0 X1. F100."},
      {kWarnG0WithFeed, "G00 X1.", nullptr},
      {kWarnG0WithFeed, "G1 X1. F100.", nullptr},
      {kWarnGCodeRange, "G1 G99", "Bad G Code in\r\nG1 G99"},
      {kWarnGCodeRange, "G1 G02 X1.", nullptr},
      {kWarnMismatchedBrackets, "X[1+[2]", "Missmatched \"[]\" in\r\nX[1+[2]"},
      {kWarnMismatchedBrackets, "X[1+2]", nullptr},
      {kWarnMismatchedBrackets, "X1]", nullptr},  // only looked at with a "["
      {kWarnDoubleAddresses, "X1.Y2.X3.", "Double Address X in\r\nX1.Y2.X3."},
      {kWarnDoubleAddresses, "G1 G2 X1.", nullptr},  // G may repeat
      {kWarnMCodeRange, "M8", "Bad M Code in\r\nM8"},
      {kWarnMCodeRange, "M3 M8", nullptr},  // only the first M
      {kWarnDecimalPoint, "X1.2.3", "Too Many Decimal Points in Address X\r\nX1.2.3"},
      {kWarnDecimalPoint, "X1.2 Y3.", nullptr},
      // Flow statements and empty lines are passed over whatever they hold.
      {kWarnDoubleAddresses, "IF [#1 GT 1] GOTO 5 X1 X2", nullptr},
      {kWarnDoubleAddresses, "WHILE [#1 LT 2] DO1 X X", nullptr},
      {kWarnMismatchedComment, "", nullptr},
  };
  // The G and M ranges are comma-terminated lists, so G99 and M8, which are missing from them, are
  // bad, while G02 still matches 2.
  ctx.format.gCodes = "0,1,2,3,";
  ctx.format.mCodes = "3,5,30,";
  for (const Case& c : cases) {
    OnlyWarning(c.warning);
    ui.ClearMessages();
    // Slot 1, mode 0.
    int result = CheckLine(ctx, 1, 0, c.line);
    if (c.message) {
      EXPECT_EQ(result, kSyntaxWarned) << c.line;
      ASSERT_EQ(ui.warnings().size(), 1u) << c.line;
      EXPECT_EQ(ui.warnings()[0], c.message);
    } else {
      EXPECT_EQ(result, kSyntaxOk) << c.line;
      EXPECT_TRUE(ui.warnings().empty()) << c.line << ": " << (ui.warnings().empty() ? "" : ui.warnings()[0]);
    }
  }
}

// letters1 is indexed from 'A', so 'X' - 'A' selects X's decimal point rule. Letters in
// multiAddress may repeat without a warning.
TEST_F(SyntaxCheckTest, FormatDependentChecks) {
  OnlyWarning(kWarnDecimalPoint);
  ctx.format.letters1['X' - 'A'].decimalPoint = false;
  CheckLine(ctx, 1, 0, "X1.5");
  ASSERT_EQ(ui.warnings().size(), 1u);
  EXPECT_EQ(ui.warnings()[0], "Illegal Decimal Point in Address X\r\nX1.5");

  ui.ClearMessages();
  OnlyWarning(kWarnDoubleAddresses);
  ctx.format.multiAddress = "X";
  EXPECT_EQ(CheckLine(ctx, 1, 0, "X1.Y2.X3."), kSyntaxOk);

  // Okuma: a CALL line may hold O; "RTS" is no address without value.
  ctx.format.codeFormat = CodeFormat::Okuma;
  OnlyWarning(kWarnLetterO);
  EXPECT_EQ(CheckLine(ctx, 1, 0, "CALL O100"), kSyntaxOk);
  OnlyWarning(kWarnNoValue);
  EXPECT_EQ(CheckLine(ctx, 1, 0, "RTS"), kSyntaxOk);
  ctx.format.codeFormat = CodeFormat::Fanuc;
  EXPECT_EQ(CheckLine(ctx, 1, 0, "RTS"), kSyntaxWarned);
  // A variable prefix of two letters is no address without value.
  ui.ClearMessages();
  ctx.format.varPrefix = "VC";
  EXPECT_EQ(CheckLine(ctx, 1, 0, "X VC1"), kSyntaxOk);
  EXPECT_TRUE(ui.warnings().empty());
}

// The O in "XO1" gives the O warning, but X is not then reported as having no value; the repeated
// X is still found, so two warnings are shown.
TEST_F(SyntaxCheckTest, LetterOSkipsTheValueChecksButNotTheRest) {
  ctx.format.useSyntax[kWarnLetterO] = true;
  ctx.format.useSyntax[kWarnNoValue] = true;
  ctx.format.useSyntax[kWarnDoubleAddresses] = true;
  EXPECT_EQ(CheckLine(ctx, 1, 0, "G1 XO1 X2"), kSyntaxWarned);
  ASSERT_EQ(ui.warnings().size(), 2u);
  EXPECT_EQ(ui.warnings()[0], "Letter O Not Allowed in\r\nG1 XO1 X2");
  EXPECT_EQ(ui.warnings()[1], "Double Address X in\r\nG1 XO1 X2");
}

// With Cancel the result is kSyntaxCancel but abort is left alone. With warnings suppressed the
// problem is still returned without asking. With checking off the line passes.
TEST_F(SyntaxCheckTest, AnswersAndSwitches) {
  OnlyWarning(kWarnDoubleAddresses);
  ui.SetPolicy(WarningAnswer::Cancel);
  EXPECT_EQ(CheckLine(ctx, 1, 0, "X1X2"), kSyntaxCancel);
  EXPECT_FALSE(ctx.flags.abort);  // the caller decides what Cancel means
  ui.ClearMessages();
  ctx.flags.warningsSuppressed = true;
  EXPECT_EQ(CheckLine(ctx, 1, 0, "X1X2"), kSyntaxWarned);  // not asked, still a problem
  EXPECT_TRUE(ui.warnings().empty());
  ctx.flags.warningsSuppressed = false;
  ctx.format.use[kOptCheckSyntax] = false;
  EXPECT_EQ(CheckLine(ctx, 1, 0, "X1X2"), kSyntaxOk);
}

// O9000 with a trailing comment counts as the subprogram, but "(O9000)" inside a comment does not.
TEST_F(SyntaxCheckTest, SubprogramCheckOnlyInTheMenuCheck) {
  OnlyWarning(kWarnNoSubprogram);
  text.LoadText("N10 G65 P9000\nM30\nO9000 (MACRO)\nM99\n");
  EXPECT_EQ(CheckLine(ctx, 1, 1, text.GetLine(1)), kSyntaxOk);
  text.LoadText("N10 G65 P9000\nM30\nO9001\n(O9000)\nM99\n");
  EXPECT_EQ(CheckLine(ctx, 1, 0, text.GetLine(1)), kSyntaxOk);  // while plotting: not looked for
  EXPECT_EQ(CheckLine(ctx, 1, 1, text.GetLine(1)), kSyntaxWarned);
  ASSERT_EQ(ui.warnings().size(), 1u);
  EXPECT_EQ(ui.warnings()[0], "Subprogram 9000 not found\r\nN10 G65 P9000");
}

TEST_F(SyntaxCheckTest, MenuCommandChecksTheWorkRange) {
  OnlyWarning(kWarnDoubleAddresses);
  text.LoadText("G0 X1\nX1X2\nG1 Y1\nY1Y2\nZ1Z2\n");
  text.Select(2, 0, 4, 1);
  ui.SetPolicy(WarningAnswer::Cancel);  // Cancel does not end the menu check
  EXPECT_TRUE(CheckSyntaxCommand(ctx, 1));
  ASSERT_EQ(ui.warnings().size(), 2u);
  EXPECT_EQ(ui.warnings()[1], "Double Address Y in\r\nY1Y2");
  EXPECT_EQ(ui.command(), "");
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages()[0].text, "CHECK SYNTAX");
  EXPECT_EQ(ctx.editors.SelectionFirstLine(1), 2);  // the range is selected again
  EXPECT_EQ(ctx.editors.SelectionLastLine(1), 4);

  ui.ClearMessages();
  text.ClearSelection();
  text.SetCaret(1, 0);
  ui.PressEscapeAfter(0);  // Escape ends it at once
  EXPECT_FALSE(CheckSyntaxCommand(ctx, 1));
  EXPECT_TRUE(ui.warnings().empty());

  text.SetCaret(1, 0);
  ctx.format.useSyntax.fill(false);
  // With every check turned off the command returns false.
  EXPECT_FALSE(CheckSyntaxCommand(ctx, 1));
}

// A warned line is still classified as a normal block and only shows the warning; when the answer
// is Cancel, the abort flag stops the plot.
TEST_F(SyntaxCheckTest, ClassifierHookRunsTheCheckWhilePlotting) {
  OnlyWarning(kWarnG0WithFeed);
  InstallSyntaxCheck(ctx);
  std::string line = "G0 X1. F100. (COMMENT)";
  BlockClass kind = ctx.lexer.ClassifyBlock(line, true);
  EXPECT_EQ(kind.kind, BlockKind::Normal);  // a warned line runs as a normal block
  EXPECT_EQ(ui.warnings().size(), 1u);
  EXPECT_FALSE(ctx.flags.abort);
  ui.SetPolicy(WarningAnswer::Cancel);
  line = "G0 X1. F100.";
  ctx.lexer.ClassifyBlock(line, true);
  EXPECT_TRUE(ctx.flags.abort);  // Cancel stops the plot
}

// In the Okuma twin-turret format, a P number in slot 1 is paired with the same P in slot 2. Here
// P100's M1 and M2 differ, and the warning quotes both lines.
TEST_F(SyntaxCheckTest, TurretPairing) {
  ctx.format.useSyntax.fill(false);
  ctx.format.twinTurrets = true;
  ctx.format.codeFormat = CodeFormat::Okuma;
  text.LoadText("P100 M1\nP200 M1\nP100 M2 (SAME)\n");
  second.LoadText("G0\nG0\nP100 M2\n");
  text.Select(1, 0, 2, 1);
  EXPECT_TRUE(CheckSyntaxCommand(ctx, 1));
  ASSERT_EQ(ui.warnings().size(), 1u);
  EXPECT_EQ(ui.warnings()[0], "M Numbers Do Not Match in\r\nP100 M1\r\nP100 M2");
}

}  // namespace
}  // namespace varnek
