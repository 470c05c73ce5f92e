#include "script/script_colouring.h"

#include <gtest/gtest.h>

#include <string>

namespace varnek {
namespace {

// Styles written as digits for readability.
std::string styles(const char* line, bool parens) {
  std::string s = ColorScriptLine(line, parens);
  for (char& c : s) c = static_cast<char>('0' + c);
  return s;
}

TEST(ScriptColouringTest, StylesPerCharacter) {
  struct Case {
    const char* line;
    bool parens;
    const char* want;
  };
  const Case cases[] = {
      {"#12=#3+1", true, "11101111"},  // "+" and digits continue the run
      {"X$ &[2]", true, "0204000"},    // "[" ends the run
      {"A (b) #1", true, "00999011"},       {"A (b) #1", false, "00000011"},
      {"A )b( C", true, "0000000"},  // ")" before "(" is no comment
      {"wend,#1", true, "3333011"},  // upper-cased match, through the word
      {"X WHILE,0,0", true, "33333330000"}, {"", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(styles(c.line, c.parens), c.want) << c.line;
}

}  // namespace
}  // namespace varnek
