/*
 * Checks small text helpers: fixed and general number formatting, comma-list and separator field
 * extraction, integer parsing with a fallback, right trimming, upper-casing and case-free
 * comparison.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace varnek {
namespace {

// Values are rounded to four decimals, trailing zeros are dropped but one digit is kept after the
// point, and the zero before the point is omitted. Anything that rounds to zero prints ".0"
// without a sign, but -0.00005 rounds away to "-.0001".
TEST(FormatPlain, WritesFourDecimalsWithoutNeedlessZeros) {
  struct Case { double value; const char* text; } cases[] = {
      {2.0, "2.0"}, {0.0, ".0"}, {0.5, ".5"}, {-0.5, "-.5"}, {1234.56789, "1234.5679"},
      {-2.25, "-2.25"}, {10.0, "10.0"}, {0.00004, ".0"}, {100.1, "100.1"}, {-1.0, "-1.0"},
      {-0.0, ".0"}, {-0.00001, ".0"}, {-0.00005, "-.0001"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlain(c.value), c.text) << c.value;
}

TEST(FormatGeneral, ShortestReadableForm) {
  EXPECT_EQ(FormatGeneral(0.00002), "2E-5");
  EXPECT_EQ(FormatGeneral(100.0), "100");
  EXPECT_EQ(FormatGeneral(0.75), "0.75");
  EXPECT_EQ(FormatGeneral(1e20), "1E20");
}

// Items count from 1, and a missing or empty item gives "". From the second item on, a quote makes
// the comma after it part of the item.
TEST(ListItem, ItemsCommasAndQuotedComma) {
  EXPECT_EQ(ListItem("a,b,c", 1), "a");
  EXPECT_EQ(ListItem("a,b,c", 3), "c");
  EXPECT_EQ(ListItem("a,b,c", 4), "");
  EXPECT_EQ(ListItem("abc", 1), "abc");
  EXPECT_EQ(ListItem("x,',y", 2), ",");
  EXPECT_EQ(ListItem("',y", 1), "'");  // only from the second item on
  EXPECT_EQ(ListItem("a,,c", 2), "");
}

TEST(Field, SplitsAtSeparator) {
  EXPECT_EQ(Field("a b c", 2, ' '), "b");
  EXPECT_EQ(Field("a b c", 3, ' '), "c");
  EXPECT_EQ(Field("abc", 1, ' '), "");  // no separator at all
  EXPECT_EQ(Field("a b", 5, ' '), "");
}

// Decimals, blanks, letters and numbers too large for an int all return the fallback instead of a
// partial value.
TEST(ParseInt, FallsBackOnGarbage) {
  EXPECT_EQ(ParseInt("12", 5), 12);
  EXPECT_EQ(ParseInt(" -7 ", 5), -7);
  EXPECT_EQ(ParseInt("1.5", 5), 5);
  EXPECT_EQ(ParseInt("", 5), 5);
  EXPECT_EQ(ParseInt("99999999999", 5), 5);
  EXPECT_EQ(ParseInt("abc", 5), 5);
}

TEST(TextHelpers, TrimAndUpper) {
  EXPECT_EQ(TrimRight("G01 X1  \t"), "G01 X1");
  EXPECT_EQ(UpperText("g01 x1.5"), "G01 X1.5");
  EXPECT_TRUE(EqualsNoCase("Varnek", "VARNEK"));
  EXPECT_FALSE(EqualsNoCase("Varnek", "VARNE"));
}

}  // namespace
}  // namespace varnek
