/*
 * Keeps the running-total tape as pairs of lines: each accepted entry, then its result prefixed
 * with "=". Enter upper-cases the text and works it out as a mean, as an operator applied to the
 * last result line, or as a plain expression. It appends through add only once a finite result
 * exists, so the list always holds whole pairs.
 */
#include "calc/calc_tape.h"

#include <cmath>
#include <optional>

#include "base/evaluator.h"
#include "base/text.h"
#include "calc/calc_number.h"

namespace varnek {

namespace {

std::optional<double> evaluated(std::string_view text) {
  const EvalResult r = EvaluateCompact(text);
  if (!r.ok() || !std::isfinite(r.value)) return std::nullopt;
  return r.value;
}

// MN(a,b): the text between "MN(" and the last ")" split at its first comma outside parentheses.
std::optional<double> mean(std::string_view entry) {
  const size_t start = entry.find("MN(");
  const size_t close = entry.rfind(')');
  if (start == std::string_view::npos || close == std::string_view::npos || close < start + 3)
    return std::nullopt;
  // Depth counts open parentheses so that a comma inside a nested group does not split. For
  // example, "MN(2,(4+6))" splits into "2" and "(4+6)", giving 6.
  const std::string_view inside = entry.substr(start + 3, close - start - 3);
  int depth = 0;
  for (size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] == '(') ++depth;
    if (inside[i] == ')') --depth;
    if (inside[i] == ',' && depth == 0) {
      const auto a = evaluated(inside.substr(0, i));
      const auto b = evaluated(inside.substr(i + 1));
      if (!a || !b) return std::nullopt;
      return (*a + *b) / 2.0;
    }
  }
  return std::nullopt;
}

}  // namespace

bool CalcTape::Enter(std::string_view entryText) {
  const std::string entry = UpperText(entryText);
  const size_t first = entry.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  std::optional<double> result;
  const char op = entry[first];
  if (entry.find("MN") != std::string::npos) {
    result = mean(entry);
  } else if ((op == '*' || op == '+' || op == '-' || op == '/') && entry.size() >= 2) {
    const auto operand =
        evaluated(op == '-' ? std::string_view(entry) : std::string_view(entry).substr(first + 1));
    if (!operand || *operand == 0.0) return false;
    // A previous result exists only when the last line starts with '='. With none, the operand
    // itself becomes the result.
    const bool hasLast = !m_lines.empty() && !m_lines.back().empty() && m_lines.back()[0] == '=';
    if (!hasLast) {
      result = operand;
    } else {
      // The stored result text is evaluated again, and if it no longer evaluates, 0 is used as the
      // left operand.
      const auto last = evaluated(std::string_view(m_lines.back()).substr(1));
      const double x = last.value_or(0.0);
      switch (op) {
        case '*':
          result = x * *operand;
          break;
        case '+':
          result = x + *operand;
          break;
        case '-':
          result = x - std::fabs(*operand);
          break;
        default:
          result = x / *operand;
          break;
      }
    }
  } else {
    result = evaluated(entry);
  }
  if (!result || !std::isfinite(*result)) return false;
  add(entry, *result);
  return true;
}

void CalcTape::add(const std::string& entry, double result) {
  m_lines.push_back(entry);
  m_lines.push_back("=" + FormatTotal(result));
}

std::string CalcTape::EntryFromLine(std::string_view line) {
  if (!line.empty() && line[0] == '=') line.remove_prefix(1);
  return std::string(line);
}

std::string CalcTape::CopyText(const std::vector<int>& selected) const {
  std::string text;
  for (int i : selected) {
    if (i < 0 || i >= static_cast<int>(m_lines.size())) continue;
    text += m_lines[static_cast<size_t>(i)] + "\r\n";
  }
  return text;
}

}  // namespace varnek
