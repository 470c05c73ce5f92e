/*
 * Tests that FormatPlainFast writes exactly the text FormatPlain writes, and that StatementText
 * rounds integers and caps its length. The comparison covers hand-picked values, a dense sweep and
 * random values.
 */
#include "output/statement_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "base/text.h"

namespace varnek {
namespace {

// FormatPlainFast returns how many characters it wrote, so only that many are taken from the
// buffer.
std::string fast(double value) {
  char out[400];
  const size_t n = FormatPlainFast(value, out, sizeof out);
  return std::string(out, n);
}

TEST(StatementTextTest, FastNumbersAreThePlainNumbers) {
  // The table covers zero of both signs, near-boundary values, large magnitudes up to 1e300,
  // infinity, NaN and sums that are not exact in binary.
  const double table[] = {0.0,          -0.0,         0.5,           -0.5,
                          2.0,          -1.0,         10.0,          1.25,
                          0.00005,      -0.00005,     0.00004999,    0.99995,
                          -0.99995,     123456.78915, 1e8 + 0.12345, 999999999.99995,
                          1e9,          -1e12,        1e300,         std::numeric_limits<double>::infinity(),
                          std::nan(""), 0.1 + 0.2,    1.0 / 3.0};
  for (double v : table) EXPECT_EQ(fast(v), FormatPlain(v)) << v;
  // Every step of a tenth of the last decimal over a range, and random values of every size.
  for (int i = -300000; i <= 300000; ++i) {
    // This sweeps from -3 to 3 in steps of 0.00001.
    const double v = i * 0.00001;
    ASSERT_EQ(fast(v), FormatPlain(v)) << i;
  }
  // The fixed seed makes the random values the same on every run. Magnitudes range from 1e-6 to
  // 1e12, with either sign.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-6.0, 12.0), unit(-1.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    const double v = unit(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(fast(v), FormatPlain(v)) << v;
  }
}

TEST(StatementTextTest, IntegersAreRoundedAndLongLinesAreCut) {
  StatementText text;
  // 1200.6 becomes 1201, -0.4 becomes 0 with no minus sign, and 2.5 becomes 2, so a half is not
  // rounded up.
  EXPECT_EQ(text.Clear().Integer(1200.6).Text(",").Integer(-0.4).Text(",").Integer(2.5).view(), "1201,0,2");
  std::string longText(600, 'x');
  // 600 characters of text plus a number come back as 512, so the text is cut at 512 characters.
  EXPECT_EQ(text.Clear().Text(longText).Number(1.0).view().size(), 512u);
}

}  // namespace
}  // namespace varnek
