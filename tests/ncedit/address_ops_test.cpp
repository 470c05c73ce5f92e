/*
 * Tests the address operations on NC lines: scaling and shifting the first value of a letter,
 * changing values that match a rule, and removing, swapping and remapping addresses. Each case
 * loads a program through the shared fixture, runs one operation on slot 1 with ctx, and compares
 * the whole text. The cases cover the rewrite of a matched line, which drops its blanks and moves
 * comments to the end. They also cover lines that must stay as they were because the letter is
 * missing or its value does not read.
 */
#include "ncedit/address_ops.h"

#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

class AddressOpsTest : public NcEditTest {};

// X1.5 times 2 gives "X3."; a rewritten line loses its blanks, while a line without the letter
// keeps them; the value stops at E, so X1.E999 reads as 1 and E999 stays after it.
TEST_F(AddressOpsTest, ScaleMultipliesTheFirstWordAndDropsTheBlanksOfScaledLines) {
  struct Case {
    const char* line;
    char letter;
    double factor;
    const char* expected;
  } cases[] = {
      {"G01 X1.5 Y2", 'X', 2, "G01X3.Y2"},
      {"G01 Y2 Z1", 'X', 2, "G01 Y2 Z1"},            // no X: blanks kept
      {"X1. X2.", 'X', 2, "X2.X2."},                 // only the first word
      {"X1. (NOTE A) Y1", 'X', 2, "X2.Y1(NOTE A)"},  // comment keeps its blanks, goes last
      {"X1.5", 'X', 0, "X1.5"},                      // factor 0 does nothing
      {"X-2.5", 'X', -2, "X5."},
      {"X1.2.3 Y1", 'X', 2, "X1.2.3 Y1"},  // not a number: line left as it was
      {"X---- Y1", 'X', 2, "X---- Y1"},
      {"X1.E999", 'X', 2, "X2.E999"},  // E is not part of the value
      {"X", 'X', 2, "X0"},             // an empty value reads as 0
      {"(X1)", 'X', 2, "(X1)"},        // only in the comment
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line);
    Scale(ctx, 1, c.letter, c.factor);
    EXPECT_EQ(Text(), c.expected);
  }
}

// The product lies past the double range, and the line is left unchanged.
TEST_F(AddressOpsTest, ScaleOfAHugeValueLeavesTheLine) {
  Load("X999999999999999999999.");
  Scale(ctx, 1, 'X', 1e300);
  EXPECT_EQ(Text(), "X999999999999999999999.");
}

// Only the blanks after the changed value go, so "G01 X1. Y2" keeps the blank before X; X1 with no
// point reads as 0.0001 here, so adding 1 gives 1.0001.
TEST_F(AddressOpsTest, ShiftAddsAndConsumesTheBlanksOfTheValueRun) {
  struct Case {
    const char* line;
    double amount;
    const char* expected;
  } cases[] = {
      {"X1.0 Y2.0", 1, "X2.Y2.0"},
      {"G01 X1. Y2", -1.5, "G01 X-.5Y2"},
      {"X1", 1, "X1.0001"},  // no point: the implied decimals of the X format
      {"G01 Y2", 1, "G01 Y2"},
      {"X1 (A) (B)", 1, "X1 (A) (B)"},  // a second comment: left alone
      {"X1", 0, "X1"},
      {"X--1", 1, "X--1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line);
    Shift(ctx, 1, 'X', c.amount);
    EXPECT_EQ(Text(), c.expected);
  }
}

// The find text is a letter with an optional <, > or * and a value; the change text may omit the
// letter and may be an expression, so Y2*3 gives 6 and SQRT(4) gives 2, while Xjunk reads as 0; a
// find without a letter, or either text empty, is rejected.
TEST_F(AddressOpsTest, ChangeValueTextsAndModes) {
  struct Case {
    const char* find;
    const char* changeTo;
    bool accepted;
    char letter;
    ChangeMode mode;
    double oldValue;
    double newValue;
  } cases[] = {
      {"X<0", "X0", true, 'X', ChangeMode::Less, 0, 0},
      {"X>1.5", "2", true, 'X', ChangeMode::Greater, 1.5, 2},
      {"X*", "X7", true, 'X', ChangeMode::Any, 0, 7},
      {"Y5", "Y2*3", true, 'Y', ChangeMode::Equal, 5, 6},
      {"XSQRT(4)", "Xjunk", true, 'X', ChangeMode::Equal, 2, 0},
      {"5", "X1", false, 0, ChangeMode::Equal, 0, 0},
      {"", "X1", false, 0, ChangeMode::Equal, 0, 0},
      {"X1", "", false, 0, ChangeMode::Equal, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.find);
    ChangeValueRule rule;
    ASSERT_EQ(ParseChangeValue(c.find, c.changeTo, rule), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(rule.letter, c.letter);
    EXPECT_EQ(rule.mode, c.mode);
    EXPECT_DOUBLE_EQ(rule.oldValue, c.oldValue);
    EXPECT_DOUBLE_EQ(rule.newValue, c.newValue);
  }
}

// The loaded lines hold X-1., X2., X-.5 and a Y word; X<0 hits the first and third, and a new
// value of zero is written as X0 while others get a point, as in X9.
TEST_F(AddressOpsTest, ChangeValueRewritesTheMatchingWords) {
  struct Case {
    const char* find;
    const char* changeTo;
    const char* expected;
  } cases[] = {
      {"X<0", "X0", "G01X0 Y1\nX2.\nX0(A)\nY-1"},
      {"X*", "X9", "G01X9. Y1\nX9.\nX9.(A)\nY-1"},
      {"X2", "X3", "G01X-1. Y1\nX3.\nX-.5(A)\nY-1"},
      {"X>1", "X1", "G01X-1. Y1\nX1.\nX-.5(A)\nY-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.find);
    Load("G01X-1. Y1\nX2.\nX-.5(A)\nY-1");
    ChangeValueRule rule;
    ASSERT_TRUE(ParseChangeValue(c.find, c.changeTo, rule));
    ChangeValue(ctx, 1, rule);
    EXPECT_EQ(Text(), c.expected);
  }
}

// Only the letter's first word in each line is removed, with its whole value run (X1.5*2); the N
// inside NE is not taken as a word, a leading slash stays, and the third line of that case keeps
// its N5.
TEST_F(AddressOpsTest, RemoveAddressDeletesTheFirstWordOrTheComment) {
  struct Case {
    const char* program;
    char letter;
    const char* expected;
  } cases[] = {
      {"G01 X1 G90 (A)\nG00(B)", 'G', " X1 G90 (A)\n(B)"},  // only the letter's first word
      {"G01 X1 (A)\n(B) X2", '(', "G01 X1 \n X2"},
      {"N10 IF [#1 NE 2]\n/N20 END\nIF [#1 NE 2] N5", 'N', " IF [#1 NE 2]\n/ END\nIF [#1 NE 2] N5"},
      {"X1.5*2 Y1", 'X', " Y1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    Load(c.program);
    EXPECT_TRUE(RemoveAddress(ctx, 1, c.letter));
    EXPECT_EQ(Text(), c.expected);
  }
}

TEST_F(AddressOpsTest, RemoveAddressConfirmation) {
  Load("X1 Y1\nX2 Y2\nX3 Y3\nX4 Y4");
  std::vector<std::string> questions;
  std::vector<ConfirmAnswer> answers{ConfirmAnswer::Yes, ConfirmAnswer::No, ConfirmAnswer::Cancel};
  size_t next = 0;
  EXPECT_FALSE(RemoveAddress(ctx, 1, 'X', [&](std::string_view q) {
    questions.emplace_back(q);
    return answers[next++];
  }));
  EXPECT_EQ(Text(), " Y1\nX2 Y2\nX3 Y3\nX4 Y4");
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[0], "Remove Address X in\r\nX1 Y1 ?");
  EXPECT_EQ(questions[2], "Remove Address X in\r\nX3 Y3 ?");
}

// The two flags negate the moved first and second values; a comment goes to the end and its letter
// is not swapped; a second letter of NUL leaves the line alone.
TEST_F(AddressOpsTest, SwitchAddress) {
  struct Case {
    const char* line;
    bool reverseFirst, reverseSecond;
    const char* expected;
  } cases[] = {
      {"X1 Y2", false, false, "Y1 X2"}, {"X1", false, false, "Y1"}, {"Y2", false, false, "Y2"},
      {"X1 Y-2", true, true, "Y-1 X2"}, {"X1", true, false, "Y-1"}, {"X1 (Y) Y2", false, false, "Y1  X2(Y)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line);
    SwitchAddress(ctx, 1, 'X', 'Y', c.reverseFirst, c.reverseSecond);
    EXPECT_EQ(Text(), c.expected);
  }
  Load("X1 Y2");
  SwitchAddress(ctx, 1, 'X', '\0', false, false);
  EXPECT_EQ(Text(), "X1 Y2");
}

// In the second case X goes to Y negated, Y goes to Z and Z goes to X; duplicate target letters
// are refused, the line is untouched, false is returned and an info message is shown.
TEST_F(AddressOpsTest, SwitchAxis) {
  struct Case {
    const char* line;
    AxisSwitch axes;
    const char* expected;
  } cases[] = {
      {"X1 Y2 Z3", {'Y', 'X', 'Z', false, false, true}, "Y1 X2 Z3"},
      {"X1 Y2 Z3", {'Y', 'Z', 'X', true, false, false}, "Y-1 Z2 X3"},
      {"X-1 Y2", {'Y', 'X', 'Z', true, true, false}, "Y1 X-2"},
      {"$X1 @Y2", {'Y', 'X', 'Z'}, "$Y1 @X2"},  // marker characters already in the line
      {"G01 F100", {'Y', 'X', 'Z'}, "G01 F100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line);
    EXPECT_TRUE(SwitchAxis(ctx, 1, c.axes));
    EXPECT_EQ(Text(), c.expected);
  }
  Load("X1");
  EXPECT_FALSE(SwitchAxis(ctx, 1, {'X', 'Z', 'Z'}));
  EXPECT_EQ(Text(), "X1");
  ASSERT_FALSE(ui.infos().empty());
  EXPECT_EQ(ui.infos().back(), "Duplicate Address Choices Not Allowed");
}

TEST_F(AddressOpsTest, EscapeStopsBetweenLinesAndOneUndoRestoresAll) {
  Load("X1.\nX2.\nX3.");
  ui.PressEscapeAfter(0);
  Scale(ctx, 1, 'X', 2);
  EXPECT_EQ(Text(), "X2.\nX2.\nX3.");
  Load("X1.\nX2.\nX3.");
  Shift(ctx, 1, 'X', 1);
  EXPECT_EQ(Text(), "X2.\nX3.\nX4.");
  buffer.Undo();
  EXPECT_EQ(Text(), "X1.\nX2.\nX3.");
}

}  // namespace
}  // namespace varnek
