/*
 * Tests Renumber, which writes a counter after an address letter (N when the letter is empty) at
 * the start of each line in range. It replaces the first existing number of that letter or inserts
 * one with no blank after it. The range is the selection, or the caret line to the end, and is
 * selected afterwards. It also tests RenumberWrapLimit, which gives the wrap point from the N
 * format's integer places, and shows that Escape, ignore lists and overflow are handled line by
 * line.
 */
#include "ncedit/renumber.h"

#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

class RenumberTest : public NcEditTest {};

TEST_F(RenumberTest, LinesOfThePartsExamples) {
  struct Case {
    const char* name;
    const char* program;
    // The options are read positionally: start, step and letter, then the flags that the case
    // names show as numbering O lines, numbering comment lines and numbering only lines that
    // already have the letter.
    RenumberOptions options;
    const char* expected;
  } cases[] = {
      {"existing number replaced", "N10 G01 X1\nN20 G00", {100, 10}, "N100 G01 X1\nN110 G00"},
      {"number inserted without a blank", "G01 X1", {10, 10}, "N10G01 X1"},
      {"existing only leaves lines without N",
       "G01 X1\nN5 X2",
       {10, 10, "N", false, false, true},
       "G01 X1\nN10 X2"},
      {"O block numbered in plain digits", "O1000\nG01", {10, 10, "N", true}, "O10\nN20G01"},
      {"O block skipped", "O1000\nG01", {10, 10}, "O1000\nN10G01"},
      {"block delete", "/G01 X1", {10, 10}, "/N10G01 X1"},
      {"END", "END", {10, 10}, "N10END"},
      {"block delete END", "/END", {10, 10}, "/N10END"},
      {"IF with NE", "IF [#1 NE 2] GOTO 5", {10, 10}, "N10IF [#1 NE 2] GOTO 5"},
      {"NE and END skipped with existing only",
       "N5 IF [#1 NE 2] GOTO 5\nN6 END\nN7 X1",
       {10, 10, "N", false, false, true},
       "N5 IF [#1 NE 2] GOTO 5\nN6 END\nN10 X1"},
      {"comment line alone", "(SETUP)", {10, 10}, "(SETUP)"},
      {"comment line numbered", "(SETUP)", {10, 10, "N", false, true}, "N10(SETUP)"},
      {"comment moves to the end", "N10 (A) G01", {20, 10}, "N20  G01(A)"},
      {"never changed", " G01\n%\n$X\n:100\nG01", {10, 10}, " G01\n%\n$X\n:100\nN10G01"},
      {"digits at the start taken as old value", "10 G01", {10, 10}, "N10 G01"},
      {"only the first occurrence", "N1 N2 X1", {10, 10}, "N10 N2 X1"},
      {"lower case is another letter", "n5 X1", {10, 10}, "N10n5 X1"},
      {"other address", "G01 X1 T5\nG00", {1, 1, "T"}, "G01 X1 T1\nT2G00"},
      {"empty address means N", "X1", {10, 10, ""}, "N10X1"},
      {"empty lines skipped", "X1\n\nX2", {10, 10}, "N10X1\n\nN20X2"},
  };
  // Each case also checks that no prompt is left, so these runs raise no message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.program);
    Renumber(ctx, 1, c.options);
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(ui.prompt(), "");
  }
}

TEST_F(RenumberTest, CounterWrapsAtTheLimitOfTheNFormat) {
  // The limit is 10 to the number of integer places, with 0 giving 10000 and anything above 6 held
  // at 1000000.
  EXPECT_EQ(RenumberWrapLimit(0), 10000);
  EXPECT_EQ(RenumberWrapLimit(1), 10);
  EXPECT_EQ(RenumberWrapLimit(6), 1000000);
  EXPECT_EQ(RenumberWrapLimit(9), 1000000);
  Load("X1\nX2\nX3");
  // The fixture gives N four integer places, so the limit is 10000. The second value, 9990+10,
  // reaches it and the counter goes back to 9990, and so on for each line.
  Renumber(ctx, 1, {9990, 10});
  EXPECT_EQ(Text(), "N9990X1\nN9990X2\nN9990X3");
  // Another letter does not wrap.
  Load("X1\nX2");
  // T is not wrapped by the N format, so 10000 is written.
  Renumber(ctx, 1, {9990, 10, "T"});
  EXPECT_EQ(Text(), "T9990X1\nT10000X2");
}

TEST_F(RenumberTest, CounterOverflowWrapsLikeA32BitInteger) {
  Load("T1\nT2");
  // 2147483647 plus a step of 1 wraps to -2147483648, as a 32-bit signed integer does.
  Renumber(ctx, 1, {2147483647, 1, "T"});
  EXPECT_EQ(Text(), "T2147483647\nT-2147483648");
}

TEST_F(RenumberTest, RangeIsTheSelectionOrTheCaretLineToTheEndAndIsSelectedAfter) {
  Load("X1\nX2\nX3\nX4");
  Select(2, 3);
  Renumber(ctx, 1, {10, 10});
  EXPECT_EQ(Text(), "X1\nN10X2\nN20X3\nX4");
  EXPECT_TRUE(buffer.HasSelection());
  EXPECT_EQ(buffer.SelectionFirstLine(), 2);
  EXPECT_EQ(buffer.SelectionLastLine(), 3);
  Load("X1\nX2\nX3");
  buffer.SetCaret(2, 0);
  Renumber(ctx, 1, {10, 10});
  EXPECT_EQ(Text(), "X1\nN10X2\nN20X3");
}

TEST_F(RenumberTest, EmptyProgramChangesNothing) {
  Load("");
  // An empty program gains no line and is not marked modified.
  Renumber(ctx, 1, {10, 10});
  EXPECT_EQ(buffer.LineCount(), 0);
  EXPECT_FALSE(buffer.IsModified());
}

TEST_F(RenumberTest, EscapeKeepsTheLinesDoneAndOneUndoTakesTheRunBack) {
  Load("X1\nX2\nX3\nX4");
  ui.PressEscapeAfter(1);  // the check after the second line reports Escape
  Renumber(ctx, 1, {10, 10});
  // The two lines done before Escape keep their numbers, and the prompt is written exactly as the
  // code gives it.
  EXPECT_EQ(Text(), "N10X1\nN20X2\nX3\nX4");
  EXPECT_EQ(ui.prompt(), "Status: Run Interupted.");
  EXPECT_TRUE(ctx.flags.abort);
  // The whole run is one undo step, so after it nothing is left to undo.
  buffer.Undo();
  EXPECT_EQ(Text(), "X1\nX2\nX3\nX4");
  EXPECT_FALSE(buffer.CanUndo());
}

TEST_F(RenumberTest, IgnoredLinesAreSkippedWhileTheListsAreInForce) {
  // With syntax checking and the ignore warning both on, a line starting with an ignore character
  // is skipped. With the warning off, the same line is numbered.
  ctx.format.ignoreChar = "#,";
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnUseIgnore] = true;
  Load("#1=5\nX1");
  Renumber(ctx, 1, {10, 10});
  EXPECT_EQ(Text(), "#1=5\nN10X1");
  ctx.format.useSyntax[kWarnUseIgnore] = false;
  Load("#1=5\nX1");
  Renumber(ctx, 1, {10, 10});
  EXPECT_EQ(Text(), "N10#1=5\nN20X1");
}

TEST_F(RenumberTest, LongAndBinaryLinesAreRenumberedWhole) {
  // A 100000-character line and a line with control and NUL bytes each get the number in front,
  // with the rest kept byte for byte.
  std::string longLine = "G01";
  longLine.append(100000, '9');
  std::string binary("X\x01\xff\x00Y", 5);
  Load(longLine + "\n" + binary);
  Renumber(ctx, 1, {10, 10});
  EXPECT_EQ(buffer.GetLine(1), "N10" + longLine);
  EXPECT_EQ(buffer.GetLine(2), "N20" + binary);
}

}  // namespace
}  // namespace varnek
