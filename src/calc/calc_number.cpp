#include "calc/calc_number.h"

#include <cmath>
#include <cstdio>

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

std::string FormatShortest(double value) {
  return FormatSignificant(FiniteOrZero(value), 15);
}

std::string FormatTotal(double value) {
  return FormatSignificant(FiniteOrZero(value), 10);
}

}  // namespace varnek
