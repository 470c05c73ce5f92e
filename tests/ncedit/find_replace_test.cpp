/*
 * Tests search and replace on the program in slot 1. FindNext moves the caret past the next hit
 * and keeps that hit's start column in the FindState, which also carries the search text, the
 * replacement and whether comments are searched. ReplaceAll and MarkAll work over the selection or
 * the whole program. InsertValue writes X, Y or Z values into the caret line or onto a new line.
 * Hits inside comments are passed over unless includeComments is set.
 */
#include "ncedit/find_replace.h"

#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

class FindReplaceTest : public NcEditTest {
protected:
  FindState state;
};

TEST_F(FindReplaceTest, FindNextSelectsTheHitAndPassesOverComments) {
  Load("G01 (X1.) Y1\nX1. Y2\nX1.");
  state.text = "X1.";
  EXPECT_EQ(FindNext(ctx, 1, state), 2);
  EXPECT_EQ(buffer.CaretLine(), 2);
  EXPECT_EQ(buffer.CaretColumn(), 3);
  EXPECT_EQ(FindNext(ctx, 1, state), 3);
  // With no hit left, FindNext returns 0, prompts End of File and sets the abort flag.
  EXPECT_EQ(FindNext(ctx, 1, state), 0);
  EXPECT_EQ(ui.prompt(), "End of File");
  EXPECT_TRUE(ctx.flags.abort);
  state.includeComments = true;
  buffer.SetCaret(1, 0);
  EXPECT_EQ(FindNext(ctx, 1, state), 1);
  EXPECT_EQ(state.from, 5);
}

TEST_F(FindReplaceTest, ReplaceAllStopsAtTheEndOfTheRange) {
  std::string program;
  for (int i = 0; i < 12; ++i) program += "X1. Y1\n";
  Load(program);
  Select(1, 10);
  state.text = "X1.";
  state.replacement = "X2.";
  // Only the 10 selected lines of the 12 are replaced, the selection is kept, and one undo reverts
  // every replacement.
  EXPECT_EQ(ReplaceAll(ctx, 1, state), 10);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(buffer.GetLine(n), "X2. Y1");
  EXPECT_EQ(buffer.GetLine(11), "X1. Y1");
  EXPECT_EQ(buffer.SelectionFirstLine(), 1);
  EXPECT_EQ(buffer.SelectionLastLine(), 10);
  buffer.Undo();
  EXPECT_EQ(buffer.GetLine(1), "X1. Y1");
}

TEST_F(FindReplaceTest, SeveralLineReplacementGrowsTheRange) {
  Load("M6\nX1\nM6\nX2\nM6");
  Select(1, 3);
  state.text = "M6";
  state.replacement = "M6\r\nG43";
  EXPECT_EQ(ReplaceAll(ctx, 1, state), 2);
  EXPECT_EQ(Text(), "M6\nG43\nX1\nM6\nG43\nX2\nM6");
  EXPECT_EQ(buffer.SelectionLastLine(), 5);
}

TEST_F(FindReplaceTest, ReplacementHoldingTheSearchTextEnds) {
  Load("X1\nX1");
  state.text = "X";
  state.replacement = "XX";
  // The search resumes after the inserted text, so "XX" is not searched again. Each line is
  // replaced once and the count is 2.
  EXPECT_EQ(ReplaceAll(ctx, 1, state), 2);
  EXPECT_EQ(Text(), "XX1\nXX1");
}

TEST_F(FindReplaceTest, ReplaceAllOfManyHitsInALine) {
  struct Case {
    const char* line;
    const char* text;
    const char* replacement;
    bool includeComments;
    const char* expected;
    int count;
  } cases[] = {
      {"X1 X1 (X1) X1", "X", "Y", false, "Y1 Y1 (X1) X1", 2},
      {"X1 X1 (X1) X1", "X", "Y", true, "Y1 Y1 (Y1) Y1", 4},
      {"X1 X1", "X", "(X", false, "(X1 X1", 1},  // the rest of the line is now a comment
      {"X1 X1", "X", "A\r\nB", false, "A1 A1\nB\nB", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Load(c.line);
    state.text = c.text;
    state.replacement = c.replacement;
    state.includeComments = c.includeComments;
    // A replacement with "\r\n" puts its first part in place of each hit and the remaining lines
    // after the edited line. Two hits of "X" with "A\r\nB" give "A1 A1" followed by two "B" lines.
    EXPECT_EQ(ReplaceAll(ctx, 1, state), c.count);
    EXPECT_EQ(Text(), c.expected);
  }
}

TEST_F(FindReplaceTest, MarkAll) {
  Load("T1 M6\nX1\nT2 M6 (M6)\n(M6)");
  state.text = "M6";
  EXPECT_EQ(MarkAll(ctx, 1, state), (std::vector<int>{1, 3}));
  state.includeComments = true;
  EXPECT_EQ(MarkAll(ctx, 1, state), (std::vector<int>{1, 3, 4}));
  state.text = "M7";
  EXPECT_TRUE(MarkAll(ctx, 1, state).empty());
  ASSERT_FALSE(ui.infos().empty());
  EXPECT_EQ(ui.infos().back(), "M7 Not Found");
}

TEST_F(FindReplaceTest, InsertValue) {
  struct Case {
    const char* line;
    InsertKind kind;
    bool newLine;
    const char* expected;
  } cases[] = {
      {"G01 Y3", InsertKind::X, false, "G01 Y3X12.5"},
      {"G01 X1 Y3", InsertKind::X, false, "G01 X12.5 Y3"},
      {"G01 X1 Y3", InsertKind::XY, false, "G01 X12.5 Y-2."},
      {"G01 X1 Y3", InsertKind::XY, true, "G01 X1 Y3\nG1X12.5Y-2."},
      {"", InsertKind::Z, true, "Z.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line);
    ctx.format.systemType = SystemType::Mill;
    // The values X 12.5, Y -2 and Z 0.25 replace existing words or are appended, in the fixture's
    // format: -2 is written "-2." and 0.25 is written ".25". With newLine set, a new "G1X12.5Y-2."
    // line follows the caret line.
    InsertValue(ctx, 1, c.kind, 12.5, -2, 0.25, c.newLine);
    EXPECT_EQ(Text(), c.expected);
  }
}

}  // namespace
}  // namespace varnek
