/*
 * Evaluates one arithmetic expression given on the command line and prints the result as a plain
 * number, or the kind of error. Exit code 0 means success, 1 an evaluation error and 2 wrong
 * usage.
 */
#include <cstdio>

#include "base/evaluator.h"
#include "base/text.h"
#include "cli/commands.h"

namespace varnek::cli {

int RunCalc(const std::vector<std::string>& args) {
  // Exactly one argument is expected; an expression with spaces must be quoted as a single
  // argument.
  if (args.size() != 1) {
    std::fputs("usage: varnek-cli calc EXPR\n", stderr);
    return 2;
  }
  // Square brackets are written as parentheses, as everywhere numbers are read.
  std::string text = args[0];
  for (char& c : text) {
    if (c == '[') c = '(';
    if (c == ']') c = ')';
  }
  EvalResult r = Evaluate(text);
  switch (r.status) {
    case EvalStatus::Ok:
      std::printf("%s\n", FormatPlain(r.value).c_str());
      return 0;
    case EvalStatus::SyntaxError:
      std::puts("syntax error");
      return 1;
    case EvalStatus::MathError:
      std::puts("math error");
      return 1;
  }
  // Any status not listed above is reported as failure.
  return 1;
}

}  // namespace varnek::cli
