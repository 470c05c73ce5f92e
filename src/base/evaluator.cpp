#include "base/evaluator.h"

namespace varnek {
// Placeholder until the evaluator lands in this file.
EvalResult Evaluate(std::string_view) { return {0.0, EvalStatus::SyntaxError}; }
EvalResult EvaluateCompact(std::string_view text) { return Evaluate(text); }
}  // namespace varnek
