/*
 * Tests the tidy operations on the program in slot 1. They add or remove blanks between words,
 * remove blank lines, comment and uncomment lines with the format's comment characters, reverse
 * lines and remove "(* ...)" time comments. A selection limits each run, and one undo takes a run
 * back. With endCommentChar set to '\0', comments have no closing character, which changes what
 * Comment and Uncomment write.
 */
#include "ncedit/tidy.h"

#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

class TidyTest : public NcEditTest {};

using Operation = void (*)(Context&, int);

TEST_F(TidyTest, LineOperations) {
  struct Case {
    const char* name;
    Operation op;
    char endComment;
    const char* program;
    const char* expected;
  } cases[] = {
      {"add spaces", AddSpaces, ')', "N10G01X1.(NOTE)", "N10 G01 X1.(NOTE)"},
      {"add spaces keeps words", AddSpaces, ')', "GOTO5X1Y-2", "GOTO5 X1 Y-2"},
      {"add spaces with bracket", AddSpaces, ')', "#1=[#2+3]X5", "#1=[#2+3] X5"},
      {"add spaces drops old blanks", AddSpaces, ')', "G01  X1   Y2", "G01 X1 Y2"},
      {"remove spaces", RemoveSpaces, ')', "G01 X1 (TOOL 2)", "G01X1(TOOL 2)"},
      {"remove spaces without blanks", RemoveSpaces, ')', "G01X1", "G01X1"},
      {"remove blanks", RemoveBlankLines, ')', "A\n\n \nB", "A\nB"},
      {"remove blanks keeps two blanks", RemoveBlankLines, ')', "A\n  \nB", "A\n  \nB"},
      {"comment", Comment, ')', "G01 X1", "(G01 X1)"},
      {"comment without end character", Comment, '\0', "G01 X1", "(G01 X1"},
      {"comment leaves commented and short lines", Comment, ')', "(A) X1\nX", "(A) X1\nX"},
      {"uncomment", Uncomment, ')', "(G01 X1)", "G01 X1"},
      {"uncomment leaves inner comments", Uncomment, ')', "G01 X1 (NOTE)", "G01 X1 (NOTE)"},
      {"uncomment without end", Uncomment, '\0', "(G01 X1)", "G01 X1)"},
  };
  // With no end character, Comment writes only "(" and Uncomment removes only the leading "(". A
  // line holding two spaces survives RemoveBlankLines, whereas an empty line and a one-space line
  // do not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.format.endCommentChar = c.endComment;
    Load(c.program);
    c.op(ctx, 1);
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(ui.command(), "");
  }
}

TEST_F(TidyTest, RemoveBlankLinesStaysInsideTheSelection) {
  Load("A\n\nB\n\nC\n\nD");
  Select(1, 4);
  RemoveBlankLines(ctx, 1);
  EXPECT_EQ(Text(), "A\nB\nC\n\nD");
  EXPECT_EQ(buffer.SelectionLastLine(), 2);
}

TEST_F(TidyTest, ReverseLines) {
  Load("1\n2\n3\n4\n5\n6\n7");
  Select(3, 6);
  ReverseLines(ctx, 1);
  EXPECT_EQ(Text(), "1\n2\n6\n5\n4\n3\n7");
  buffer.Undo();
  EXPECT_EQ(Text(), "1\n2\n3\n4\n5\n6\n7");
  // No selection with the caret on line 1: the whole program.
  buffer.SetCaret(1, 0);
  ReverseLines(ctx, 1);
  EXPECT_EQ(Text(), "7\n6\n5\n4\n3\n2\n1");
  // No selection elsewhere: a single line, nothing to do.
  buffer.SetCaret(3, 0);
  ReverseLines(ctx, 1);
  EXPECT_EQ(Text(), "7\n6\n5\n4\n3\n2\n1");
}

TEST_F(TidyTest, RemoveTime) {
  Load("(* 1.5)G01 X1\n(* TOTAL TIME= 0 HOURS 1.5 MINS)\nG01 X2\n(A)(* 2.0)X3 (* 1)\nX4 (* 9)");
  Select(1, 4);
  RemoveTime(ctx, 1);
  EXPECT_EQ(Text(), "G01 X1\nG01 X2\n(A)X3 \nX4 (* 9)");
  buffer.Undo();
  buffer.SetCaret(1, 0);
  RemoveTime(ctx, 1);  // from the caret line to the end
  EXPECT_EQ(Text(), "G01 X1\nG01 X2\n(A)X3 \nX4 ");
}

TEST_F(TidyTest, EscapeStopsAfterTheLineInHand) {
  Load("X1\nX2\nX3");
  ui.PressEscapeAfter(1);
  Comment(ctx, 1);
  EXPECT_EQ(Text(), "(X1)\n(X2)\nX3");
}

}  // namespace
}  // namespace varnek
