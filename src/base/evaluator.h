#pragma once

#include <string_view>

namespace varnek {

// Arithmetic on a short text: + - * / ^, parentheses, and the functions ABS ATAN TAN COTAN
// COS EXP LN ROUND SIN SQRT SQR TRUNC (trigonometry in degrees). Only the first 100
// characters are read. No heap allocation.
enum class EvalStatus { Ok, SyntaxError, MathError };

struct EvalResult {
  double value = 0.0;  // 0 unless status is Ok
  EvalStatus status = EvalStatus::Ok;
  bool ok() const { return status == EvalStatus::Ok; }
};

EvalResult Evaluate(std::string_view text);
// Removes every blank first, then Evaluate.
EvalResult EvaluateCompact(std::string_view text);

}  // namespace varnek
