// Comments and ignored lines.
#include <gtest/gtest.h>

#include <string>

#include "base/headless_ui.h"
#include "lexer_test_support.h"
#include "nc/lexer.h"

namespace varnek {
namespace {

struct CommentCase {
  const char* line;
  const char* stripped;       // StripComment
  const char* comment;        // CommentText
  const char* firstRemoved;   // RemoveFirstComment
};

TEST(LexerComments, DefaultParentheses) {
  const CommentCase cases[] = {
      // Everything from the first "(" to the last ")" goes, words between two comments too.
      {"G01 X1.5 (MOVE) Y2.", "G01 X1.5  Y2.", "(MOVE)", "G01 X1.5  Y2."},
      {"X1 (A) Y2 (B)", "X1 ", "(A)", "X1  Y2 (B)"},
      // An unclosed comment runs to the end of the line.
      {"X1 (OPEN", "X1 ", "(OPEN", "X1 "},
      {"X1 (", "X1 ", "(", "X1 "},
      {"(WHOLE)", "", "(WHOLE)", ""},
      // No comment: the line unchanged, and CommentText gives the whole line.
      {"G00 X1", "G00 X1", "G00 X1", "G00 X1"},
      {"", "", "", ""},
      // A comment end before the first start closes nothing.
      {") X1 (A", ") X1 ", ") X1 (A", ") X1 (A"},
      {") X1 (A)", ") X1 ", ") X1 (A)", ") X1 (A)"},
      {"X1 (A (B) C) Y2", "X1  Y2", "(A (B)", "X1  C) Y2"},
  };
  LexerSetup s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(s.lexer.StripComment(c.line), c.stripped);
    EXPECT_EQ(s.lexer.CommentText(c.line), c.comment);
    EXPECT_EQ(s.lexer.RemoveFirstComment(c.line), c.firstRemoved);
    std::string out = "previous text";
    s.lexer.StripComment(c.line, out);
    EXPECT_EQ(out, c.stripped);
  }
}

TEST(LexerComments, StartWithoutEnd) {
  const CommentCase cases[] = {
      {"X1 ;NOTE", "X1 ", ";NOTE", "X1 "},
      {"X1 ;A) Y2", "X1 ", ";A) Y2", "X1 "},
      {"X1 ;A ;B", "X1 ", ";A ;B", "X1 "},
      {"G00 X1", "G00 X1", "G00 X1", "G00 X1"},
  };
  LexerSetup s;
  s.format.commentChar = ';';
  s.format.endCommentChar = '\0';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(s.lexer.StripComment(c.line), c.stripped);
    EXPECT_EQ(s.lexer.CommentText(c.line), c.comment);
    EXPECT_EQ(s.lexer.RemoveFirstComment(c.line), c.firstRemoved);
  }
}

TEST(LexerIgnore, ListsAndOptions) {
  struct Case {
    const char* line;
    bool ignored;
  };
  const Case cases[] = {
      {"%", true},             // begins with "%"
      {":100", true},          // begins with ":"
      {"X1 :2", false},        // ":" only counts at the start
      {",X1", true},           // "'" from the second item on stands for a comma
      {"N10 DPRNT[X]", true},  // contains "DPRNT"
      {"O123456", true},       // the item "O1234567" keeps its first 6 characters
      {"O12349", false},
      {"G01 SKIP", false},     // "SKIP" follows the first empty item and is not read
      {"G01 X1", false},
      {"", false},             // an empty line is never ignored
  };
  LexerSetup s;
  s.format.ignoreChar = "%,:,',";
  s.format.ignoreStr = "DPRNT,O1234567,,SKIP,";
  s.format.use[kOptCheckSyntax] = true;
  s.format.useSyntax[kWarnUseIgnore] = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(s.lexer.IsIgnoredLine(c.line), c.ignored);
  }

  // Both "Check Syntax" and "Use Ignore" must be on.
  s.format.useSyntax[kWarnUseIgnore] = false;
  EXPECT_FALSE(s.lexer.IsIgnoredLine("%"));
  s.format.useSyntax[kWarnUseIgnore] = true;
  s.format.use[kOptCheckSyntax] = false;
  EXPECT_FALSE(s.lexer.IsIgnoredLine("%"));
}

TEST(LexerIgnore, FirstItemEmptyEndsTheList) {
  LexerSetup s;
  s.format.use[kOptCheckSyntax] = true;
  s.format.useSyntax[kWarnUseIgnore] = true;
  s.format.ignoreChar = ",%";
  s.format.ignoreStr = "";
  EXPECT_FALSE(s.lexer.IsIgnoredLine("%"));
  s.format.ignoreChar = "%";  // a list without a trailing comma still has its item
  EXPECT_TRUE(s.lexer.IsIgnoredLine("%"));
}

TEST(LexerAddress, HasAddress) {
  LexerSetup s;
  EXPECT_TRUE(Lexer::HasAddress('X', "G01 X1"));
  EXPECT_FALSE(Lexer::HasAddress('Y', "G01 X1"));
  EXPECT_FALSE(Lexer::HasAddress('x', "G01 X1"));  // case is not changed
  EXPECT_TRUE(s.lexer.HasAddress("TPR", "(TPR 5)"));
  EXPECT_FALSE(s.lexer.HasAddress("TPR", "(TP R5)"));
  EXPECT_FALSE(s.lexer.HasAddress("", "X1"));
}

}  // namespace
}  // namespace varnek
