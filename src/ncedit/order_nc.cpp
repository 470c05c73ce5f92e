// Order NC: words of each block in a chosen letter order, repeated modal words stripped.
#include "ncedit/order_nc.h"

#include <array>
#include <string>
#include <vector>

#include "engine/context.h"
#include "ncedit/text_run.h"

namespace varnek {

namespace {

struct Word {
  size_t start = 0;
  size_t end = 0;
};

// The end of the word starting with the letter at `at`: a bracketed value through its matching
// "]" (nesting counted) and the blanks after it, else the run of blanks, signs, points and digits.
size_t wordEnd(std::string_view code, size_t at) {
  if (at + 1 < code.size() && code[at + 1] == '[') {
    int depth = 0;
    for (size_t i = at + 1; i < code.size(); ++i) {
      if (code[i] == '[') ++depth;
      if (code[i] == ']' && --depth == 0) {
        while (i + 1 < code.size() && code[i + 1] == ' ') ++i;
        return i + 1;
      }
    }
    return code.size();
  }
  return ValueRunEnd(code, at + 1, ValueChars::Spaced);
}

// Splits the code into words; false when any character belongs to no word.
bool splitWords(std::string_view code, std::vector<Word>& words) {
  words.clear();
  for (size_t at = 0; at < code.size();) {
    if (!IsUpperLetter(code[at])) return false;
    const size_t end = wordEnd(code, at);
    words.push_back({at, end});
    at = end;
  }
  return true;
}

// The words in the order: for each letter of the order its words (G words all together, in
// their order), then the other letters alphabetically; further words of a letter follow its first.
void sortWords(std::string_view code, const std::vector<Word>& words, std::string_view order,
               std::string& out) {
  std::array<bool, 26> written{};
  auto writeLetter = [&](char letter) {
    if (!IsUpperLetter(letter) || written[letter - 'A']) return;
    written[letter - 'A'] = true;
    for (const Word& w : words)
      if (code[w.start] == letter) out.append(code.substr(w.start, w.end - w.start));
  };
  for (char letter : order) writeLetter(letter);
  for (char letter = 'A'; letter <= 'Z'; ++letter) writeLetter(letter);
}

// The value text of a strip comparison: after the letter, blanks removed, up to the first
// character outside the value set, brackets dropped, and only the number characters kept.
std::string stripValueText(std::string_view code, size_t at) {
  std::string text;
  for (size_t i = at + 1; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ' ') continue;
    const bool allowed = (c >= '0' && c <= '9') || c == '#' || c == '*' || c == '+' || c == ',' || c == '-' ||
                         c == '.' || c == '/' || c == '[' || c == ']';
    if (!allowed) break;
    text.push_back(c);
  }
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  std::erase_if(text, [](char c) {
    return !((c >= '0' && c <= '9') || c == '\t' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/');
  });
  return text;
}

}  // namespace

void OrderNc(Context& ctx, int slot, const OrderOptions& o) {
  TextRun run(ctx, slot);
  const MachineFormat& f = ctx.format;
  std::array<double, 26> previous{};
  std::array<bool, 26> seen{};
  std::vector<Word> words;
  std::string sorted;
  run.ForEachSplitLine([&](int n, std::string_view) {
    std::string& code = run.split.code;
    if (o.sort && !code.empty() && IsUpperLetter(code[0]) && code.find('%') == std::string::npos &&
        splitWords(code, words)) {
      sorted.clear();
      sortWords(code, words, o.order, sorted);
      code.swap(sorted);
    }
    std::array<double, 26> values = previous;
    std::array<bool, 26> present{};
    if (o.stripRepeats && !o.strip.empty()) {
      for (char letter = 'A'; letter <= 'Z' && !run.aborted(); ++letter) {
        const size_t at = code.find(letter);
        if (at == std::string::npos) continue;
        const int i = letter - 'A';
        const std::string text = stripValueText(code, at);
        if (text.empty()) continue;  // no value to compare
        double value = 0.0;
        if (!ReadLetterValue(ctx.lexer, letter, text, value)) {
          if (f.SyntaxActive(kWarnBadValue) &&
              ctx.ui.AskWarning(std::string(kBadCharacterInValue) + "\r\n" + text) == WarningAnswer::Cancel)
            ctx.flags.abort = true;
          continue;
        }
        present[i] = true;
        values[i] = value;
        if (o.strip.find(letter) != std::string_view::npos && seen[i] && previous[i] == value)
          code.erase(at, ValueRunEnd(code, at + 1, ValueChars::Spaced) - at);
      }
      for (int i = 0; i < 26; ++i)
        if (present[i]) {
          previous[i] = values[i];
          seen[i] = true;
        }
    }
    if (run.aborted()) return;
    code += run.split.comment;
    run.Replace(n, code);
  });
  run.SelectRange();
}

}  // namespace varnek
