/*
 * Checks ColorNcLine, which returns one style byte per character of a line. The byte is 0 for
 * none, or 1..9 for the highlight rule whose letter starts a value run, and comments get 9 when
 * they are highlighted. ColouringRules hold the nine rule letters at indices 1..9, the comment
 * characters and two options, and ColouringRulesFrom fills them from a MachineFormat. ColorNcLine
 * can also take a lexer and a display flag that turn colouring off for a whole line.
 */
#include "ncedit/colouring.h"

#include <gtest/gtest.h>

#include "base/headless_ui.h"
#include "engine/context.h"

namespace varnek {
namespace {

// Style string as digits, one per character: "0001111" is easier to read in a table.
std::string digits(const std::string& styles) {
  // Adds '0' to each style byte, so only styles 0..9 print as a single digit.
  std::string out;
  for (char s : styles) out.push_back(static_cast<char>('0' + s));
  return out;
}

struct Case {
  const char* name;
  const char* line;
  const char* expected;  // one digit per character
  char comment;
  char endComment;
  // Character i gives the letter of rule i + 1.
  const char* letters;  // rules 1..9, blank for none
  bool subprograms;
  bool highlightComments;
};

ColouringRules rulesOf(const Case& c) {
  ColouringRules r;
  r.letters.fill(' ');
  // Index 0 is never filled, and rules past the given letters stay blank.
  for (int i = 0; c.letters[i] != '\0' && i < 9; ++i) r.letters[static_cast<size_t>(i) + 1] = c.letters[i];
  r.commentChar = c.comment;
  r.endCommentChar = c.endComment;
  r.subprograms = c.subprograms;
  r.highlightComments = c.highlightComments;
  return r;
}

// The rows show that a rule letter colours itself and its value up to a blank, that tab and slash
// do not end the run, that # needs the subprograms option, and that no rule letter is matched
// after a comment starts.
TEST(ColorNcLine, EdgeCases) {
  const Case cases[] = {
      {"letters and closed comment", "N10 X1.5 Y-2. (CUT)", "0000111102222099999", '(', ')', "XY", false, true},
      {"comment not highlighted without option 29", "N10 X1.5 (CUT)", "00001111000000", '(', ')', "XY", false, false},
      {"value run with operators", "X1.5*2", "111111", '(', ')', "X", false, true},
      {"blank ends the run", "X 1.5", "10000", '(', ')', "X", false, true},
      {"lower case never coloured", "x1.5", "0000", '(', ')', "X", false, true},
      {"tab and slash continue the run", "X1\t/2 Y", "1111102", '(', ')', "XY", false, false},
      {"hash without Subprograms", "#101=5", "000000", '(', ')', "#", false, false},
      {"hash with Subprograms", "#101=5", "111100", '(', ')', "#", true, false},
      {"scan stops after comment start", "G1 (X5) X6", "0000000000", '(', ')', "X", false, false},
      {"comment style still from step 3", "G1 (X5) X6", "0009999000", '(', ')', "X", false, true},
      {"end before start gets no comment colour", "X1 ) Y2 (A", "1100022000", '(', ')', "XY", false, true},
      {"first rule in order wins", "X1", "22", '(', ')', " XX", false, false},
      {"comment to end of line", "G0 X1 ;RAPID", "000110999999", ';', '\0', "X       ;", false, false},
      {"comment to end needs rule 9", "G0 X1 ;RAPID", "000110000000", ';', '\0', "X", false, true},
      {"comment to end not with an end character", "G0 X1 ;RAPID", "000110000000", ';', ')', "X       ;", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected = c.expected;
    for (char& e : expected)
      if (e == ' ') e = '0';
    // Guards against a table row whose expected string does not match the length of its line.
    ASSERT_EQ(expected.size(), std::string(c.line).size());
    EXPECT_EQ(digits(ColorNcLine(c.line, rulesOf(c), nullptr)), expected);
  }
}

// A false display flag gives no colour, and with kOptCheckSyntax and kWarnUseIgnore on, a line
// starting with '%' gets none; a leading blank means the line is not ignored, so its X1 is
// coloured.
TEST(ColorNcLine, NothingWhenDisplayOffOrLineIgnored) {
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.highlight[0].letter = 'X';
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnUseIgnore] = true;
  ctx.format.ignoreChar = "%,";
  const ColouringRules rules = ColouringRulesFrom(ctx.format);
  EXPECT_EQ(digits(ColorNcLine("X1", rules, &ctx.lexer, true)), "11");
  EXPECT_EQ(digits(ColorNcLine("X1", rules, &ctx.lexer, false)), "00");
  EXPECT_EQ(digits(ColorNcLine("%X1", rules, &ctx.lexer, true)), "000");
  EXPECT_EQ(digits(ColorNcLine(" %X1", rules, &ctx.lexer, true)), "0011");
}

// Format highlight rule i lands at index i + 1, so highlight[1] is rule 2 and highlight[8] is rule
// 9; with ';' as the comment and no end character, rule 9 colours from ';' to the end of the line.
TEST(ColouringRulesFrom, TakesTheFormatRulesAndOptions) {
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.highlight[1].letter = 'Y';
  ctx.format.highlight[8].letter = ';';
  ctx.format.commentChar = ';';
  ctx.format.endCommentChar = '\0';
  ctx.format.use[kOptSubprograms] = true;
  const ColouringRules rules = ColouringRulesFrom(ctx.format);
  EXPECT_EQ(rules.letters[2], 'Y');
  EXPECT_EQ(rules.letters[9], ';');
  EXPECT_EQ(rules.letters[1], ' ');
  EXPECT_TRUE(rules.subprograms);
  EXPECT_FALSE(rules.highlightComments);
  EXPECT_EQ(digits(ColorNcLine("Y2 ;X", rules, nullptr)), "22099");
}

}  // namespace
}  // namespace varnek
