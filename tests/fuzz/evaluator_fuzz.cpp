// Feeds arbitrary bytes to the evaluator and checks what must hold for every text: no crash,
// a failure always gives 0, a value is never NaN or infinite, only the first 100 characters
// matter, and EvaluateCompact is Evaluate on the text without blanks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/evaluator.h"

using varnek::EvalResult;
using varnek::EvalStatus;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool same(const EvalResult& a, const EvalResult& b) {
  return a.status == b.status && (a.value == b.value || (std::isnan(a.value) && std::isnan(b.value)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  EvalResult r = varnek::Evaluate(text);
  check(std::isfinite(r.value));
  if (r.status != EvalStatus::Ok) check(r.value == 0.0 && !std::signbit(r.value));
  check(same(r, varnek::Evaluate(text.substr(0, 100))));

  char compact[100];
  size_t n = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (n == sizeof compact) break;
    compact[n++] = c;
  }
  EvalResult c = varnek::EvaluateCompact(text);
  check(std::isfinite(c.value));
  check(same(c, varnek::Evaluate(std::string_view(compact, n))));

  // A good text in parentheses keeps its value, unless the parentheses overflow the stack.
  if (r.ok() && size <= 98) {
    char wrapped[100];
    wrapped[0] = '(';
    for (size_t i = 0; i < size; ++i) wrapped[i + 1] = text[i];
    wrapped[size + 1] = ')';
    EvalResult w = varnek::Evaluate(std::string_view(wrapped, size + 2));
    check(w.status == EvalStatus::SyntaxError || same(w, r));
  }
  return 0;
}
