#include "base/plain_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "base/evaluator.h"

namespace varnek {
namespace {

// The bits of a double, so that 0 and -0 or two nearby values never compare equal by accident.
std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

// The quick reading must give exactly the evaluator's double.
void expectSameAsEvaluator(const std::string& text) {
  double quick = 12345.0;
  ASSERT_TRUE(ReadPlainNumber(text, quick)) << '"' << text << '"';
  const EvalResult full = Evaluate(text);
  ASSERT_TRUE(full.ok()) << '"' << text << '"';
  EXPECT_EQ(bitsOf(quick), bitsOf(full.value)) << '"' << text << "\" quick " << quick << " full " << full.value;
}

TEST(PlainNumber, ReadsPlainNumbersAsTheEvaluatorDoes) {
  const char* cases[] = {
      "0", "-0", "-0.0", "-.", ".", "5.", ".5", "-.25", "1.5", " 12.5 ", "  7", "7  ", "007", "-007.500",
      "0.1", "0.2", "0.3", "2.675", "1.0000001", "3.3390", "4.8580", "-0.156892", "123456789012345",
      "-999999999999999", "12345678.1234567", "0.000000000000000000001", ".0000000000000000000001",
      "0000000000000000000000000000001.5", "100000000000000",
      "1.00000000000000", "-.000000000000001",
  };
  for (const char* text : cases) expectSameAsEvaluator(text);
}

TEST(PlainNumber, LeavesEveryOtherTextToTheEvaluator) {
  // Expressions, signs the evaluator treats otherwise, and numbers that need more than 15 digits
  // or more than 22 decimals.
  const char* cases[] = {
      "", " ", "-", "- 5", "+5", "--5", "1.2.3", "1 2", "5-", "*5", "1/2", "2*3", "1+1", "1E5",
      "1234567890123456", "1.234567890123456", "0.00000000000000000000001", "5.-", "9007199254740993",
      "100000000000000000000000",
  };
  for (const char* text : cases) {
    double value = 12345.0;
    EXPECT_FALSE(ReadPlainNumber(text, value)) << '"' << text << '"';
    EXPECT_EQ(value, 12345.0) << "a refused text leaves the value alone: \"" << text << '"';
  }
  // The evaluator reads only the first 100 characters; such a text is left to it.
  double value = 0.0;
  EXPECT_FALSE(ReadPlainNumber("1" + std::string(100, ' '), value));
  EXPECT_TRUE(ReadPlainNumber("1" + std::string(99, ' '), value));
  EXPECT_EQ(value, 1.0);
}

TEST(PlainNumber, RandomNumbersReadExactlyAsTheEvaluatorDoes) {
  std::mt19937 random(20261213);
  auto digitsOf = [&random](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  int taken = 0;
  for (int i = 0; i < 200000; ++i) {
    // A well-formed number: an optional sign, up to 15 digits split around a point.
    const int total = static_cast<int>(random() % 16);
    const int before = total == 0 ? 0 : static_cast<int>(random() % (total + 1));
    std::string text = random() % 3 == 0 ? "-" : "";
    text += digitsOf(before);
    if (random() % 5 != 0 || total == before) text += '.';
    text += digitsOf(total - before);
    if (text == "-" || text.empty()) continue;
    if (random() % 4 == 0) text += ' ';
    expectSameAsEvaluator(text);
    if (HasFatalFailure()) return;
    ++taken;
  }
  EXPECT_GT(taken, 150000);
}

TEST(PlainNumber, RandomTextsAreEitherRefusedOrReadAsTheEvaluatorDoes) {
  // Any mix of the characters a plain value may hold: whatever the quick reading takes must be
  // exactly what the evaluator gives.
  std::mt19937 random(7);
  const std::string alphabet = " -.0123456789+*/";
  int taken = 0;
  for (int i = 0; i < 200000; ++i) {
    const int length = 1 + static_cast<int>(random() % 24);
    std::string text;
    for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    double quick = 0.0;
    if (!ReadPlainNumber(text, quick)) continue;
    ++taken;
    const EvalResult full = Evaluate(text);
    ASSERT_TRUE(full.ok()) << '"' << text << '"';
    ASSERT_EQ(bitsOf(quick), bitsOf(full.value)) << '"' << text << '"';
  }
  EXPECT_GT(taken, 100);
}

}  // namespace
}  // namespace varnek
