// Numbers in letter formats, and variable substitution.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/headless_ui.h"
#include "lexer_test_support.h"
#include "nc/lexer.h"

namespace varnek {
namespace {

struct FormatCase {
  char letter;
  double value;
  const char* text;
};

// Formats each value with the letter's format copy, which defaults to 1, and compares the exact
// text.
void checkFormats(const Lexer& lexer, std::initializer_list<FormatCase> cases, int copy = 1) {
  for (const auto& c : cases)
    EXPECT_EQ(lexer.FormatForLetter(c.letter, c.value, copy), c.text) << c.letter << " " << c.value;
}

// Sets a letter format from plain ints, narrowing the place counts to the unsigned char fields.
void setFormat(LetterFormat& f, int integerPlaces, int decimalPlaces, bool point, bool leading, bool trailing) {
  f.integerPlaces = static_cast<unsigned char>(integerPlaces);
  f.decimalPlaces = static_cast<unsigned char>(decimalPlaces);
  f.decimalPoint = point;
  f.leadingZeros = leading;
  f.trailingZeros = trailing;
}

// The default X format rounds to four decimals and drops a zero before the point when the value
// needs no rounding (0.1234 gives ".1234" but 0.12344 gives "0.1234"). Only "G" loses its trailing
// point.
TEST(LexerFormatForLetter, DefaultFormat) {
  LexerSetup s;
  checkFormats(s.lexer, {
      {'X', 2.0, "2."},
      {'X', 0.5, ".5"},
      {'X', -0.25, "-.25"},
      {'X', 1.23456, "1.2346"},
      {'X', 0.0, "0"},
      {'X', -0.12341, "-0.1234"},  // a rounded value keeps its leading zero
      {'X', 0.12344, "0.1234"},
      {'X', 0.1234, ".1234"},
      {'X', 0.99996, "1."},
      {'X', 1234.56789, "1234.5679"},
      {'X', 123456.0, "123456."},
      {'X', -1.5, "-1.5"},
      {'X', 0.000001, "0."},        // five decimals leave nothing but the point
      {'X', -0.000001, "0."},       // and no sign
      {'X', 0.00004, "0."},         // cut to four decimals, not rounded up
      {'X', 0.00006, "0.0001"},
      {'G', 1.0, "1"},
      {'G', 0.0, "0"},
      {'G', 1.5, "1.5"},
      {'G', 43.4, "43.4"},
      {'M', 0.0, "0."},             // only "G" loses the trailing point
      {'M', 30.0, "30."},
  });
}

TEST(LexerFormatForLetter, OtherFormats) {
  struct Case {
    int integerPlaces, decimalPlaces;
    bool point, leading, trailing;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2, 3, false, true, true, 1.5, "01500"},
      {2, 3, false, true, true, -1.5, "-01500"},
      {2, 3, false, true, true, 0.0, "0"},
      {2, 3, false, true, true, 12.3456, "12346"},
      {2, 3, false, false, true, 1.5, "1500"},
      {2, 3, false, false, false, 1.5, "1500"},  // without a point the decimals stay
      {2, 3, false, false, false, 0.5, "500"},
      {3, 0, false, false, false, 12.7, "13"},  // rounded to whole numbers
      {3, 0, false, false, false, 12.2, "12"},
      {3, 0, true, false, false, 2.5, "2.5"},   // no decimal places with a point: four decimals
      {3, 0, true, false, false, 1.23456, "1.2346"},
      {3, 4, true, true, false, 1.5, "001.5"},
      {3, 4, true, true, false, 0.5, "000.5"},
      {3, 4, true, true, false, 1234.5, "1234.5"},
      {3, 4, true, false, true, 1.5, "1.5000"},
      {3, 4, true, false, true, 2.0, "2.0000"},
      {3, 4, true, true, true, -2.0, "-002.0000"},
      {3, 2, true, false, false, 1.239, "1.24"},
      {3, 2, true, false, false, 1.234, "1.23"},
      {3, 2, true, false, true, 1.0, "1.00"},
      // Step 8 counts the integer places of the text before rounding.
      {3, 4, true, true, false, 0.12341, "0000.1234"},
      {3, 4, true, true, false, 99.99996, "0100."},
  };
  for (const auto& c : cases) {
    LexerSetup s;
    // Each case starts from a fresh setup, so only copy 1 of X differs from the default.
    setFormat(s.format.letters1['X' - 'A'], c.integerPlaces, c.decimalPlaces, c.point, c.leading, c.trailing);
    EXPECT_EQ(s.lexer.FormatForLetter('X', c.value), c.text)
        << c.integerPlaces << "." << c.decimalPlaces << " point " << c.point << " leading " << c.leading
        << " trailing " << c.trailing << ": " << c.value;
    // The same format as copy 2 gives the same text; copy 1 of another letter is untouched.
    s.format.letters2['X' - 'A'] = s.format.letters1['X' - 'A'];
    // After copying the format to copy 2 and resetting copy 1, the same text for copy 2 shows that
    // copy 2 reads letters2 alone.
    s.format.letters1['X' - 'A'] = LetterFormat{};
    EXPECT_EQ(s.lexer.FormatForLetter('X', c.value, 2), c.text);
  }
}

TEST(LexerFormatForLetter, CharactersOutsideTheLettersUseThePlainForm) {
  LexerSetup s;
  // Characters outside 'A'..'Z' have no letter format, so 'x' writes "2.0" where 'X' writes "2.".
  checkFormats(s.lexer, {{'#', 0.5, ".5"}, {'x', 2.0, "2.0"}, {'=', 0.0, ".0"}, {'[', -0.5, "-.5"}});
}

TEST(LexerFormatForLetter, ValuesThatAreNoNumbersWriteZero) {
  LexerSetup s;
  // NaN and infinity write "0". A finite 1e300 is still written out in full digits.
  EXPECT_EQ(s.lexer.FormatForLetter('X', std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(s.lexer.FormatForLetter('X', std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(s.lexer.FormatForLetter('X', 1e300).substr(0, 4), "1000");
}

TEST(LexerFormatForLetter, RoundTripThroughParseFormatted) {
  struct Fmt {
    int integerPlaces, decimalPlaces;
    bool point, leading, trailing;
  };
  const Fmt formats[] = {
      {3, 4, true, false, false}, {2, 3, false, true, true}, {3, 3, false, false, false},
      {4, 3, false, false, true}, {3, 4, true, true, true},  {4, 4, false, true, false},
  };
  // Each value must survive FormatForLetter and then ParseFormatted within 1e-9. With 2.3 and no
  // point, -1.5 goes to "-01500" and back.
  const double values[] = {1.5, -1.5, 12.345, 0.125, -0.001, 7.0};
  for (const auto& f : formats) {
    LexerSetup s;
    setFormat(s.format.letters1['X' - 'A'], f.integerPlaces, f.decimalPlaces, f.point, f.leading, f.trailing);
    for (double v : values) {
      const std::string text = s.lexer.FormatForLetter('X', v);
      EXPECT_NEAR(s.lexer.ParseFormatted('X', text), v, 1e-9)
          << text << " format " << f.integerPlaces << "." << f.decimalPlaces << f.point << f.leading << f.trailing;
    }
  }
}

struct ParseCase {
  const char* text;
  double value;
};

// With a point in the format, a pointless number keeps the divide-by-10000 rule ("15" reads
// 0.0015) and expressions such as "2*3." are evaluated.
TEST(LexerParseFormatted, Formats) {
  struct Case {
    int integerPlaces, decimalPlaces;
    bool point, leading, trailing;
    std::initializer_list<ParseCase> cases;
  };
  const Case groups[] = {
      {3, 4, true, false, false,
       {{"15", 0.0015}, {"-15", -0.0015}, {"1.", 1.0}, {"12345", 1.2345}, {"1.5  ", 1.5}, {"0", 0.0},
        {"-1.5", -1.5}, {"2*3.", 6.0}}},
      // Leading zeros without trailing zeros: the point follows the integer places.
      {2, 3, false, true, false, {{"015", 1.5}, {"-015", -1.5}, {"1", 1.0}, {"01500", 1.5}}},
      // Neither: the last D characters are the decimals.
      {2, 3, false, false, false, {{"15", 0.015}, {"1500", 1.5}, {"-5", -0.005}}},
      // Trailing zeros: padded to D characters.
      {2, 3, false, true, true, {{"01500", 1.5}, {"5", 0.005}, {"-1500", -1.5}}},
      {3, 0, true, false, false, {{"15", 15.0}}},
  };
  for (const auto& g : groups) {
    LexerSetup s;
    setFormat(s.format.letters1['X' - 'A'], g.integerPlaces, g.decimalPlaces, g.point, g.leading, g.trailing);
    // Copy 2 is given a different format to show that ParseFormatted reads only copy 1.
    setFormat(s.format.letters2['X' - 'A'], 3, 4, true, false, false);  // copy 2 is not read
    for (const auto& c : g.cases)
      EXPECT_DOUBLE_EQ(s.lexer.ParseFormatted('X', c.text), c.value)
          << c.text << " format " << g.integerPlaces << "." << g.decimalPlaces;
  }
}

// Empty, blank-only and "#1" texts are bad numbers. They ask "Bad number in Y" only with Check
// Syntax on, and a Cancel answer sets the abort flag.
TEST(LexerParseFormatted, BadNumbers) {
  struct Case {
    const char* text;
    bool checkSyntax;
    WarningAnswer policy;
    bool asked;
    bool abort;
  };
  const Case cases[] = {
      {"", true, WarningAnswer::Ok, true, false},
      {"   ", true, WarningAnswer::Cancel, true, true},
      {"", false, WarningAnswer::Cancel, false, false},
      {"#1", true, WarningAnswer::Ok, true, false},
      {"1.5", true, WarningAnswer::Cancel, false, false},
  };
  for (const auto& c : cases) {
    LexerSetup s;
    s.format.use[kOptCheckSyntax] = c.checkSyntax;
    s.ui.SetPolicy(c.policy);
    const double v = s.lexer.ParseFormatted('Y', c.text);
    if (c.asked) {
      EXPECT_DOUBLE_EQ(v, 0.0);
      ASSERT_EQ(s.ui.warnings().size(), 1u) << '"' << c.text << '"';
      EXPECT_EQ(s.ui.warnings()[0], "Bad number in Y");
    } else {
      EXPECT_TRUE(s.ui.warnings().empty()) << '"' << c.text << '"';
    }
    EXPECT_EQ(s.flags.abort, c.abort) << '"' << c.text << '"';
  }
}

TEST(LexerSubstituteVariables, Values) {
  struct Case {
    const char* prefix;
    const char* text;
    const char* result;
  };
  // Values are written with up to five decimals and whole numbers keep a trailing point (0.123456
  // becomes "0.12346", an unset variable becomes "0."). With the prefix "##", a lone "#5" is left
  // alone.
  const Case cases[] = {
      {"#", "X#1", "X2."},
      {"#", "X#1Y#1", "X2.Y2."},
      {"#", "X#2", "X-1.5"},
      {"#", "X#35", "X0.12346"},  // five decimals
      {"#", "#1=#1+#3", "2.=2.+0."},
      {"#", "X#700", "X0."},      // no such variable
      {"#", "X#01", "X2."},
      {"#", "X#99999999999999", "X0."},
      {"#", "X#[1]", "X0.[1]"},   // a prefix without digits reads variable 0
      {"#", "G01 X1", "G01 X1"},
      {"#", "", ""},
      {"VC", "XVC1 YVC2", "X2. Y-1.5"},
      {"VC", "XV1 VC1", "XV1 2."},
      {"##", "X##1 #5", "X2. #5"},
      {"", "X#1", "X#1"},
  };
  for (const auto& c : cases) {
    LexerSetup s;
    s.variables.SetVariable(1, 2.0);
    s.variables.SetVariable(2, -1.5);
    s.variables.SetVariable(35, 0.123456);
    s.format.varPrefix = c.prefix;
    EXPECT_EQ(s.lexer.SubstituteVariables(c.text), c.result) << c.prefix << " " << c.text;

    // The buffered form must give the same text and clear `truncated`, which starts out true so
    // that a missing reset would show. 64 bytes is enough for every case.
    char buf[64];
    bool truncated = true;
    size_t n = s.lexer.SubstituteVariablesTo(c.text, buf, sizeof buf, &truncated);
    EXPECT_EQ(std::string(buf, n), c.result);
    EXPECT_FALSE(truncated);
  }
}

TEST(LexerSubstituteVariables, BufferTooSmall) {
  LexerSetup s;
  s.variables.SetVariable(1, 1234.5);
  char buf[8];
  bool truncated = false;
  // "X1234.5" fills 7 of the 8 bytes and the last byte holds the terminator that std::string(buf)
  // relies on. The rest of the text is dropped and reported through `truncated`.
  size_t n = s.lexer.SubstituteVariablesTo("X#1 Y#1", buf, sizeof buf, &truncated);
  EXPECT_TRUE(truncated);
  EXPECT_EQ(n, 7u);
  EXPECT_EQ(std::string(buf), "X1234.5");

  s.variables.SetVariable(1, 1e300);  // a long value text in full
  // The string form has no size limit: 1e300 writes 301 digits plus the trailing point.
  EXPECT_EQ(s.lexer.SubstituteVariables("#1").size(), 301u + 1u);
}

}  // namespace
}  // namespace varnek
