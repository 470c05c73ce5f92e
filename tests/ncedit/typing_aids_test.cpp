#include "ncedit/typing_aids.h"

#include <gtest/gtest.h>

#include "base/headless_ui.h"
#include "engine/context.h"

namespace varnek {
namespace {

TEST(TypedCharacter, UpperCaseOnlyWhenAsked) {
  EXPECT_EQ(TypedCharacter('x', true), 'X');
  EXPECT_EQ(TypedCharacter('x', false), 'x');
  EXPECT_EQ(TypedCharacter('5', true), '5');
  EXPECT_EQ(TypedCharacter('(', true), '(');
  EXPECT_EQ(TypedCharacter('\xe9', true), '\xe9');
}

TEST(RespaceLine, BlanksBeforeLettersAndCaretFollowsText) {
  struct Case {
    const char* line;
    int caret;
    const char* expected;
    int expectedCaret;
  } cases[] = {
      {"G1X5Y6", 6, "G1 X5 Y6", 8},
      {"G1X5Y6", 2, "G1 X5 Y6", 3},       // caret before X stays before X
      {"G1X5Y6", 1, "G1 X5 Y6", 1},
      {"X1  Y2", 6, "X1 Y2", 5},          // double blank reduced
      {"X1   Y2", 3, "X1 Y2", 3},         // blanks removed after the caret do not move it
      {"X1   Y2", 5, "X1 Y2", 3},
      {"  X1", 4, " X1", 3},              // leading run of blanks becomes one
      {"X", 1, "X", 1},                   // first character gets no blank
      {"N10G1x5", 7, "N10 G1x5", 8},      // lower case letters are left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const EditedLine out = RespaceLine(c.line, c.caret);
    EXPECT_EQ(out.text, c.expected);
    EXPECT_EQ(out.caret, c.expectedCaret);
  }
}

TEST(AutoSpaceLine, CommentAndIgnoredLinesAreLeftAlone) {
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnUseIgnore] = true;
  ctx.format.ignoreChar = "%,";
  EditedLine out{"unchanged", 0};
  EXPECT_FALSE(AutoSpaceLine("G1X5(CUT)", 9, ctx.format, ctx.lexer, out));
  EXPECT_FALSE(AutoSpaceLine("%G1X5", 5, ctx.format, ctx.lexer, out));
  EXPECT_EQ(out.text, "unchanged");
  ASSERT_TRUE(AutoSpaceLine("G1X5", 4, ctx.format, ctx.lexer, out));
  EXPECT_EQ(out.text, "G1 X5");
  EXPECT_EQ(out.caret, 5);
}

TEST(MotionCodeLine, PutsTheMotionCodeAfterTheBlockNumber) {
  HeadlessUi ui;
  Context ctx(ui);
  // G and N as whole numbers without a point.
  for (char c : {'G', 'N'}) {
    LetterFormat& f = ctx.format.letters1[static_cast<size_t>(c - 'A')];
    f.integerPlaces = 3;
    f.decimalPlaces = 0;
    f.decimalPoint = false;
  }
  struct Case {
    const char* line;
    int code;
    const char* expected;
  } cases[] = {
      {"N10 G0 X5 Y5", 1, "N10G1  X5 Y5"},   // blanks of the removed words stay
      {"X5 Y5", 2, "G2X5 Y5"},
      {"N20 X5", 3, "N20G3 X5"},
      {"N30 G90 X5", 0, "N30G0 G90 X5"},     // G90 is not a motion code and stays
      {"G01X1N5", 3, "N5G3X1"},              // words found anywhere in the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(MotionCodeLine(c.line, c.code, ctx.lexer), c.expected);
  }
}

}  // namespace
}  // namespace varnek
