#include "calc/calc_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/evaluator.h"
#include "base/text.h"

namespace varnek {

double FieldValue(std::string_view text) {
  const EvalResult r = EvaluateCompact(UpperText(text));
  return r.ok() ? FiniteOrZero(r.value) : 0.0;
}

double FiniteOrZero(double value) {
  return std::isfinite(value) ? value + 0.0 : 0.0;
}

double Quotient(double a, double b) {
  return b == 0.0 ? 0.0 : FiniteOrZero(a / b);
}

std::string FormatFixed4(double value) {
  // A finite double has at most 309 integer digits.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%8.4f", FiniteOrZero(value));
  std::string s(buf);
  // -0.00001 rounds to "-0.0000"; it is written without the sign.
  if (s.find_first_not_of(" -0.") == std::string::npos) return "  0.0000";
  return s;
}

namespace {

// The value rounded to `digits` significant digits, written in the general form ("0.3", "1E-7").
std::string significant(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, FiniteOrZero(value));
  return FormatGeneral(FiniteOrZero(std::strtod(buf, nullptr)));
}

}  // namespace

std::string FormatShortest(double value) {
  return significant(value, 15);
}

std::string FormatTotal(double value) {
  return significant(value, 10);
}

}  // namespace varnek
