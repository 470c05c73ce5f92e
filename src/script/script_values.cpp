// The value rules of the script language: statements split into fields, variable references,
// register and line references, bracket expressions with comparisons.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/evaluator.h"
#include "base/text.h"
#include "engine/context.h"
#include "script/script_engine.h"

namespace varnek {

namespace {

std::string_view trim(std::string_view s) {
  // Strips blanks, tabs, CR and LF from both ends; an all-blank text becomes empty.
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

void upperInPlace(std::string& s, size_t end) {
  // Only ASCII a to z in the first `end` characters change; the rest of the statement keeps its
  // case.
  for (size_t i = 0; i < end && i < s.size(); ++i)
    if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
}

// The number written into a text that is evaluated: shortest exact form, a negative value in
// parentheses so that "5-#1" stays arithmetic.
void appendNumber(std::string& out, double value) {
  // For example, with -2 substituted into "5-#1" the result is "5-(-2)" and not "5--2".
  if (value < 0) {
    out += '(';
    out += FormatGeneral(value);
    out += ')';
  } else {
    out += FormatGeneral(value);
  }
}

double evaluateText(std::string_view text) {
  // A text that fails to evaluate counts as 0, so a bad comparison side or argument reads as zero
  // instead of stopping the script.
  const EvalResult r = EvaluateCompact(text);
  return r.ok() ? r.value : 0.0;
}

}  // namespace

void ParseStatement(std::string_view line, ScriptStatement& out) {
  // The word is the text up to the first comma, or the whole text when there is none. The fields
  // are the comma-separated texts after that comma, for example "Println,a b" gives word "PRINTLN"
  // and one field "a b".
  const std::string_view t = trim(line);
  out.text.assign(t);
  const size_t space = out.text.find(' ');
  const size_t comma = out.text.find(',');
  // The command word is matched in upper case: the text up to the first blank or comma; a
  // statement without a blank or without a comma is upper-cased as a whole.
  if (space == std::string::npos || comma == std::string::npos)
    upperInPlace(out.text, out.text.size());
  else
    upperInPlace(out.text, std::min(space, comma));
  out.fields.clear();
  // hasComma separates "WORD" (no fields) from "WORD," (one empty field).
  out.hasComma = comma != std::string::npos;
  out.word = out.text.substr(0, std::min(comma, out.text.size()));
  if (!out.hasComma) return;
  const std::string& s = out.text;
  size_t i = comma + 1;
  while (true) {
    size_t end;
    // A quoted field runs to the quote that ends it (before a comma or the end), so it may hold
    // commas; a lone "'" is a field of its own (it stands for a comma).
    if (i < s.size() && s[i] == '\'' && i + 1 < s.size() && s[i + 1] != ',') {
      size_t q = i + 1;
      end = std::string::npos;
      while ((q = s.find('\'', q)) != std::string::npos) {
        if (q + 1 == s.size() || s[q + 1] == ',') {
          end = q + 1;
          break;
        }
        ++q;
      }
      if (end == std::string::npos) end = s.find(',', i);
    } else {
      end = s.find(',', i);
    }
    if (end == std::string::npos) end = s.size();
    out.fields.emplace_back(s.substr(i, end - i));
    // A trailing comma gives a final empty field: "A,1," yields "1" and "".
    if (end >= s.size()) break;
    i = end + 1;
  }
}

std::string ScriptEngine::SubstituteVars(std::string_view text) const {
  // Each "#" followed by digits or dots becomes the value of that variable, and a bare "#" is
  // kept. "#1.5" reads variable 1, and a number above 2e9 reads variable 0.
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#') {
      out += text[i];
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.')) ++j;
    if (j == i + 1) {
      out += '#';
      continue;
    }
    const double n = std::atof(std::string(text.substr(i + 1, j - i - 1)).c_str());
    appendNumber(out, GetVar(n > 2e9 ? 0 : static_cast<int>(n)));
    i = j - 1;
  }
  return out;
}

double ScriptEngine::NumberOf(std::string_view text) const {
  // Square brackets are turned into parentheses only when the text holds a "#"; a text without one
  // is evaluated exactly as given.
  if (text.find('#') == std::string_view::npos) return evaluateText(text);
  std::string s = SubstituteVars(text);
  for (char& c : s) {
    if (c == '[') c = '(';
    if (c == ']') c = ')';
  }
  return evaluateText(s);
}

std::string ScriptEngine::BracketValue(std::string_view inside) {
  std::string s = SubstituteVars(inside);
  // Brackets are counted after conversion, so "[" and "(" balance each other.
  int open = 0, close = 0;
  for (char& c : s) {
    if (c == '[') c = '(';
    if (c == ']') c = ')';
    if (c == '(') ++open;
    if (c == ')') ++close;
  }
  // A mismatch only informs the user; evaluation still goes on with the text as it is.
  if (open != close) m_ctx.ui.Inform(kMismatchedBrackets);
  // Two-character operators come first, so "a<=b" is not taken as "<" with a right side of "=b".
  // The first operator present in this order decides, and the expression is split at its first
  // occurrence.
  static constexpr std::string_view kOps[] = {"<=", ">=", "<>", ">", "<", "="};
  for (int op = 0; op < 6; ++op) {
    const size_t at = s.find(kOps[op]);
    if (at == std::string::npos) continue;
    std::string_view left = trim(std::string_view(s).substr(0, at));
    const std::string_view right = std::string_view(s).substr(at + kOps[op].size());
    if (op == 5 && !left.empty() && (left[0] == '&' || left[0] == '$')) {
      // &3=X: character 3 of register 1 (or of the current NC line) against the character
      // after "=", "_" standing for a blank.
      const std::string text = left[0] == '&' ? Register(1) : std::string(currentText());
      // For example, with register 1 "G01", "&2=0" gives k 2 and text[1] '0', so the result is
      // "1". A position outside the text gives "0".
      const double k = evaluateText(left.substr(1));
      char want = right.empty() ? '\0' : right[0];
      if (want == '_') want = ' ';
      const bool same =
          k >= 1 && k <= static_cast<double>(text.size()) && text[static_cast<size_t>(k) - 1] == want;
      return same ? "1" : "0";
    }
    // Each side is evaluated on its own, and a side that fails counts as 0.
    const double a = evaluateText(left), b = evaluateText(right);
    bool r = false;
    switch (op) {
      case 0:
        r = a <= b;
        break;
      case 1:
        r = a >= b;
        break;
      case 2:
        r = a != b;
        break;
      case 3:
        r = a > b;
        break;
      case 4:
        r = a < b;
        break;
      default:
        r = a == b;
        break;
    }
    return r ? "1" : "0";
  }
  // Without a comparison the whole text is evaluated and written back in its shortest form.
  return FormatGeneral(evaluateText(s));
}

std::string ScriptEngine::EvaluateBrackets(std::string_view text) {
  // The span runs from the first "[" to the last "]", so nested brackets go whole to BracketValue
  // and only one span per text is replaced. Text without a matching pair is returned unchanged.
  const size_t a = text.find('['), b = text.rfind(']');
  if (a == std::string_view::npos || b == std::string_view::npos || b < a) return std::string(text);
  std::string out(text.substr(0, a));
  out += BracketValue(text.substr(a + 1, b - a - 1));
  out += text.substr(b + 1);
  return out;
}

std::string ScriptEngine::ResolveReference(std::string_view text) const {
  const std::string_view t = trim(text);
  // "&" alone is register 0, and "$" alone is the current NC line.
  if (t == "&") return Register(0);
  if (t == "$") return std::string(currentText());
  if (t.size() < 2 || (t[0] != '&' && t[0] != '$') || t[1] != '[') return std::string(text);
  size_t close = t.rfind(']');
  // Without a closing "]", everything after "[" counts as inside.
  if (close == std::string_view::npos || close < 2) close = t.size();
  const std::string_view inside = t.substr(2, close - 2);
  const size_t at = inside.find('@');
  const double n = NumberOf(inside.substr(0, at));
  std::string whole;
  if (t[0] == '&') {
    // A register number outside 0 to kRegisters gives an empty text, which then yields an empty
    // character too.
    whole = n >= 0 && n <= kRegisters ? Register(static_cast<int>(n)) : std::string();
  } else {
    const int line = n >= 1 && n < 2e9 ? static_cast<int>(n) : 0;
    whole = std::string(line == 0 ? currentText() : m_ctx.editors.GetLine(kNcSlot, line));
  }
  if (at == std::string_view::npos) return whole;
  const double k = NumberOf(inside.substr(at + 1));
  // The character position is 1-based; a position outside the text gives an empty result.
  if (k < 1 || k > static_cast<double>(whole.size())) return std::string();
  return std::string(1, whole[static_cast<size_t>(k) - 1]);
}

std::string ScriptEngine::RawArg(int position) const {
  const auto& f = m_st.fields;
  // Position 3 is the last field, which is the same as field 2 when there are two fields. With no
  // fields it is the whole statement, and position 4 is always the whole statement.
  switch (position) {
    case 1:
      return f.empty() ? std::string() : f[0];
    case 2:
      return f.size() < 2 ? std::string() : f[1];
    case 3:
      return f.empty() ? m_st.text : f.back();
    case 4:
      return m_st.text;
    default:
      return std::string();
  }
}

namespace {

// A field after extraction: "'" is a comma, "&" the accumulator, "&[" a register reference, a
// quoted text loses its quotes.
std::string processField(const ScriptEngine& e, const std::string& raw) {
  if (raw == "'") return ",";
  // Only "&" and "&[" are resolved here; "$" references are left for the command to handle.
  if (raw == "&" || raw.rfind("&[", 0) == 0) return e.ResolveReference(raw);
  if (!raw.empty() && raw[0] == '\'') {
    std::string s;
    // Every quote is dropped, including quotes inside the text.
    for (char c : raw)
      if (c != '\'') s += c;
    return s;
  }
  return raw;
}

}  // namespace

std::string ScriptEngine::TextArg(int position) const {
  return processField(*this, RawArg(position));
}

std::string ScriptEngine::Field(int k) const {
  // k is 1-based; out-of-range positions give an empty text.
  if (k < 1 || k > FieldCount()) return std::string();
  return processField(*this, m_st.fields[static_cast<size_t>(k) - 1]);
}

double ScriptEngine::NumArg(int position) const {
  return NumberOf(TextArg(position));
}

int ScriptEngine::IntArg(int position) const {
  // The value is rounded, then clamped to plus or minus 2e9; NaN fails both tests and becomes
  // -2000000000.
  const double v = std::nearbyint(NumArg(position));
  if (!(v > -2e9)) return -2000000000;
  if (!(v < 2e9)) return 2000000000;
  return static_cast<int>(v);
}

std::string ScriptEngine::TargetText() const {
  // A non-negative m_target directs reads and writes to that register, otherwise to the current NC
  // line.
  return m_target >= 0 ? Register(m_target) : std::string(currentText());
}

void ScriptEngine::SetTargetText(std::string_view text) {
  // When the NC editor has no lines, the write is dropped.
  if (m_target >= 0)
    SetRegister(m_target, std::string(text));
  else if (m_ctx.editors.LineCount(kNcSlot) > 0)
    m_ctx.editors.ReplaceLine(kNcSlot, currentLine(), text);
}

}  // namespace varnek
