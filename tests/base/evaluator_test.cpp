#include "base/evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace varnek {
namespace {

const char* statusName(EvalStatus s) {
  switch (s) {
    case EvalStatus::Ok:
      return "ok";
    case EvalStatus::SyntaxError:
      return "syntax error";
    case EvalStatus::MathError:
      return "math error";
  }
  return "?";
}

struct ValueCase {
  std::string text;
  double value;
};

void expectValues(const ValueCase* begin, const ValueCase* end, double tolerance) {
  for (const ValueCase* c = begin; c != end; ++c) {
    EvalResult r = Evaluate(c->text);
    EXPECT_EQ(r.status, EvalStatus::Ok) << '"' << c->text << "\" gave " << statusName(r.status);
    EXPECT_NEAR(r.value, c->value, tolerance) << '"' << c->text << '"';
  }
}

template <size_t N>
void expectValues(const ValueCase (&cases)[N], double tolerance = 1e-9) {
  expectValues(cases, cases + N, tolerance);
}

// The text must fail with the given status and give 0.
void expectFailure(const std::string& text, EvalStatus status) {
  EvalResult r = Evaluate(text);
  EXPECT_EQ(r.status, status) << '"' << text << "\" gave " << statusName(r.status) << " " << r.value;
  EXPECT_EQ(r.value, 0.0) << '"' << text << '"';
  EXPECT_FALSE(std::signbit(r.value)) << '"' << text << '"';
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Evaluate, PrecedenceAndAssociativity) {
  const ValueCase cases[] = {
      {"2+3*4", 14},  {"(2+3)*4", 20}, {"2^3^2", 512},      {"10-4-3", 3}, {"64/4/2", 8},
      {"2*3^2", 18},  {"-3*2", -6},    {"2*-3", -6},        {"2^-1", 0.5}, {"2--3", 5},
      {"2-(-3)", 5},  {"-(2+3)", -5},  {"1-2*3+4/8", -4.5}, {"((1))", 1},  {"8/2*4", 16},
      {"2^(1+1)", 4}, {"-5", -5},      {" 1 + 2 ", 3},      {"2 ^ 3", 8},  {"-0", 0},
      // A unary "+" stands wherever a unary "-" does.
      {"+5", 5},      {"2*+3", 6},     {"2^+1", 2},         {"2-+3", -1},  {"+(2+3)", 5},
      {"+.5", 0.5},   {"+SIN(30)", 0.5},
  };
  expectValues(cases);
}

TEST(Evaluate, Numbers) {
  const ValueCase cases[] = {
      {".5", 0.5},     {"5.", 5},      {"0.75", 0.75},   {"1E3", 1000},   {"1E+3", 1000},
      {"1E-3", 0.001}, {"2.5E2", 250}, {".5E1", 5},      {"1E-999", 0},   {"007", 7},
      {"-.25", -0.25}, {".", 0},       {"1E308", 1e308}, {"1E099", 1e99}, {"123456789012", 123456789012.0},
  };
  for (const ValueCase& c : cases) expectValues(&c, &c + 1, 1e-15 * std::max(1.0, std::fabs(c.value)));
  // Well formed, but no double holds it.
  expectFailure("1E999", EvalStatus::MathError);
}

TEST(Evaluate, Functions) {
  const ValueCase cases[] = {
      {"SIN(30)", 0.5},
      {"COS(60)", 0.5},
      {"TAN(45)", 1},
      {"COTAN(45)", 1},
      {"ATAN(1)", 45},
      {"ABS(-2.5)", 2.5},
      {"EXP(1)", std::exp(1.0)},
      {"LN(EXP(2))", 2},
      {"SQRT(16)", 4},
      {"SQR(3)", 9},
      {"SQR(-3)", 9},
      {"ROUND(2.5)", 2},
      {"ROUND(3.5)", 4},
      {"ROUND(-2.5)", -2},
      {"ROUND(2.4999)", 2},
      {"ROUND(2.6)", 3},
      {"ROUND(-3.5)", -4},
      {"TRUNC(-2.7)", -2},
      {"TRUNC(2.7)", 2},
      {"SIN(-30)", -0.5},
      {"2*SIN(30)+1", 2},
      {"SQRT(SQR(5))", 5},
      {"ABS(-(3))", 3},
      {"SIN (30)", 0.5},
      {"-SIN(30)", -0.5},
      {"ATAN(-1)", -45},
      {"EXP(0)", 1},
  };
  // The degrees factor is 57.2957795131, a little off the true value: the results are close,
  // not exact.
  expectValues(cases, 1e-9);
}

TEST(Evaluate, DegreesFactorIsTheShortOne) {
  // 180 degrees is 180 / 57.2957795131 radians, which is not quite pi.
  EvalResult r = Evaluate("ATAN(1)*4");
  ASSERT_TRUE(r.ok());
  EXPECT_DOUBLE_EQ(r.value, std::atan(1.0) * 57.2957795131 * 4);
  EXPECT_DOUBLE_EQ(Evaluate("SIN(30)").value, std::sin(30 / 57.2957795131));
}

TEST(Evaluate, WholePowersAreExact) {
  // Rounding and truncating a power must not fall one below a whole result.
  const ValueCase cases[] = {
      {"TRUNC(2^3)", 8},
      {"TRUNC(10^2)", 100},
      {"TRUNC(3^4)", 81},
      {"TRUNC(2^10)", 1024},
  };
  expectValues(cases, 0.0);
}

TEST(Evaluate, ZeroHasNoSign) {
  // A negative zero would be written "-.0" by the number formatting.
  for (const char* text : {"-0", "-(0)", "TRUNC(-0.5)", "ROUND(-0.4)", "-0*5", "0/-3"}) {
    EvalResult r = Evaluate(text);
    EXPECT_TRUE(r.ok()) << text;
    EXPECT_EQ(r.value, 0.0) << text;
    EXPECT_FALSE(std::signbit(r.value)) << text;
  }
}

TEST(Evaluate, MathErrors) {
  const char* cases[] = {
      "8/0",          "1/(2-2)",       "-2^2",         "0^2",           "(-8)^2",
      "2^(89/LN(2))", "10^39",         "10^-39",       "EXP(88.001)",   "EXP(-88.001)",
      "LN(0)",        "LN(-1)",        "SQRT(-1)",     "SQR(1.1E18)",   "SQR(-1.1E18)",
      "ROUND(1E9+1)", "ROUND(-1E9-1)", "TRUNC(1E9+1)", "TRUNC(-1E9-1)", "COTAN(0)",
      "1E300*1E300",  "-1E300*1E300",  "1E308+1E308",  "1E300/1E-300",  "1+8/0*5",
  };
  for (const char* text : cases) expectFailure(text, EvalStatus::MathError);
}

TEST(Evaluate, LimitsOfTheMathRanges) {
  // Exactly on the limit is still good.
  const ValueCase cases[] = {
      {"EXP(88)", std::exp(88.0)},
      {"EXP(-88)", std::exp(-88.0)},
      {"SQR(1E18)", 1e36},
      {"SQR(-1E18)", 1e36},
      {"ROUND(1E9)", 1e9},
      {"TRUNC(-1E9)", -1e9},
      {"10^38", 1e38},
      {"10^-38", 1e-38},
      {"SQRT(0)", 0},
      {"1^1E300", 1},
      {"LN(1)", 0},
  };
  for (const ValueCase& c : cases) expectValues(&c, &c + 1, 1e-12 * std::max(1.0, std::fabs(c.value)));
}

TEST(Evaluate, SyntaxErrors) {
  const char* cases[] = {
      "--5",  "-(--5)",  "-+5",     "+-5",   "1E1234", "1E-1234", "1.2.3", "(1",     "1)",    "()",
      "",     "   ",     "2 3",     "SIN30", "SIN",    "sin(30)", "1e3",   "2X",     "X",     "SQ(4)",
      "1E",   "1E+",     "2EXP(1)", "1+",    "*2",     "2**3",    "2^^3",  "[1+2]",  "1,5",   "1\t+2",
      "(1+2", "ABS(1))", "--",      "-",     "1-",     "SQRT(4",  "2(3)",  "(2)(3)", "COS()", "#1",
      "++5",  "+",       "2*++3",
  };
  for (const char* text : cases) expectFailure(text, EvalStatus::SyntaxError);
}

TEST(Evaluate, SyntaxErrorWinsOverMathError) {
  expectFailure("8/0+", EvalStatus::SyntaxError);
  expectFailure("LN(0))", EvalStatus::SyntaxError);
  expectFailure("(1/0", EvalStatus::SyntaxError);
}

TEST(Evaluate, OddBytesAreSyntaxErrors) {
  const std::string cases[] = {
      std::string("1\0", 2),       std::string("\0", 1), std::string("1+\x80", 3), "\xff", "2\xa0+1",
      std::string("SIN(30)\0", 8),
  };
  for (const std::string& text : cases) expectFailure(text, EvalStatus::SyntaxError);
}

TEST(Evaluate, OnlyTheFirstHundredCharactersCount) {
  // 100 characters of "1+1+...+11", then text that would be an error.
  std::string hundred = repeat("1+", 49) + "11";
  ASSERT_EQ(hundred.size(), 100u);
  for (const std::string& text : {hundred, hundred + "+)(garbage", hundred + "/0"}) {
    EvalResult r = Evaluate(text);
    EXPECT_EQ(r.status, EvalStatus::Ok) << text;
    EXPECT_EQ(r.value, 60) << text;
  }
  // A cut right after an operator leaves it dangling.
  expectFailure(repeat("1+", 50) + "1", EvalStatus::SyntaxError);
  // Blanks count as characters: 99 blanks leave only the "1" of "12".
  EvalResult r = Evaluate(std::string(99, ' ') + "12");
  EXPECT_EQ(r.status, EvalStatus::Ok);
  EXPECT_EQ(r.value, 1);
  // A number cut after its first exponent digit.
  r = Evaluate(std::string(97, ' ') + "2E12");
  EXPECT_EQ(r.value, 20);
}

TEST(Evaluate, StackDepthBoundary) {
  // A number inside 17 pairs of parentheses fits the 20-entry stack, inside 18 it does not.
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {repeat("(", 17) + "1" + repeat(")", 17), true},
      {repeat("(", 18) + "1" + repeat(")", 18), false},
      {repeat("(", 200) + "1" + repeat(")", 200), false},
      {repeat("(", 100), false},
      // Each function call takes two entries.
      {repeat("ABS(", 8) + "1" + repeat(")", 8), true},
      {repeat("ABS(", 9) + "1" + repeat(")", 9), false},
      // A power chain grows by two entries per "^": nine are fine, ten are not.
      {"1" + repeat("^1", 9), true},
      {"1" + repeat("^1", 10), false},
      // Left-associative chains are reduced as they go and never fill the stack.
      {"1" + repeat("+1", 45), true},
      {"1" + repeat("*1", 45), true},
      // A pending sum and its "(" take three entries per level.
      {repeat("1+(", 5) + "1" + repeat(")", 5), true},
      {repeat("1+(", 6) + "1" + repeat(")", 6), false},
      // A unary minus and a "(" take one entry each.
      {repeat("-(", 8) + "1" + repeat(")", 8), true},
      {repeat("-(", 9) + "1" + repeat(")", 9), false},
      {repeat("+(", 8) + "1" + repeat(")", 8), true},
      {repeat("+(", 9) + "1" + repeat(")", 9), false},
  };
  for (const Case& c : cases) {
    EvalResult r = Evaluate(c.text);
    EXPECT_EQ(r.ok(), c.ok) << c.text << " gave " << statusName(r.status);
    if (!c.ok) {
      EXPECT_EQ(r.status, EvalStatus::SyntaxError) << c.text;
      EXPECT_EQ(r.value, 0.0) << c.text;
    }
  }
}

TEST(Evaluate, HugeInputNeverCrashes) {
  std::string big(10 * 1024 * 1024, '(');
  expectFailure(big, EvalStatus::SyntaxError);
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  EvalResult r = Evaluate(bytes);
  EXPECT_EQ(r.status, EvalStatus::SyntaxError);
  EXPECT_EQ(r.value, 0.0);
}

TEST(EvaluateCompact, RemovesBlanksBeforeCutting) {
  EXPECT_EQ(EvaluateCompact(" 1 + 2 * 3 ").value, 7);
  EXPECT_TRUE(EvaluateCompact("S I N ( 3 0 )").ok());
  EXPECT_NEAR(EvaluateCompact("S I N ( 3 0 )").value, 0.5, 1e-9);
  EXPECT_EQ(EvaluateCompact("1 2").value, 12);
  EXPECT_EQ(Evaluate("1 2").status, EvalStatus::SyntaxError);
  // 150 blanks and then a number: Evaluate sees only blanks, EvaluateCompact the number.
  std::string padded = std::string(150, ' ') + "42";
  EXPECT_EQ(Evaluate(padded).status, EvalStatus::SyntaxError);
  EXPECT_EQ(EvaluateCompact(padded).value, 42);
  // The cut after removing blanks: 100 characters of "1+...+11" then an error.
  std::string spaced;
  for (char c : repeat("1+", 49) + "11" + ")") spaced += std::string(" ") + c;
  EvalResult r = EvaluateCompact(spaced);
  EXPECT_EQ(r.status, EvalStatus::Ok);
  EXPECT_EQ(r.value, 60);
  EXPECT_EQ(EvaluateCompact("--5").status, EvalStatus::SyntaxError);
  EXPECT_EQ(EvaluateCompact("8 / 0").status, EvalStatus::MathError);
}

}  // namespace
}  // namespace varnek
