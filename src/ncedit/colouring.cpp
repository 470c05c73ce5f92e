#include "ncedit/colouring.h"

#include <cstring>

#include "format/machine_format.h"
#include "nc/lexer.h"

namespace varnek {

namespace {

// Characters that continue the value of an address letter.
inline bool isValueChar(char c) {
  return c == '\t' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9');
}

// First of the letter rules 1..8 whose letter is c; 0 when none.
inline unsigned char letterStyle(const ColouringRules& rules, char c) {
  for (unsigned char k = 1; k <= 8; ++k) {
    if (rules.letters[k] == c) return k;
  }
  return 0;
}

}  // namespace

ColouringRules ColouringRulesFrom(const MachineFormat& format) {
  ColouringRules rules;
  rules.letters.fill(' ');
  for (int i = 0; i < kHighlightRuleCount && i + 1 < static_cast<int>(rules.letters.size()); ++i) {
    rules.letters[static_cast<size_t>(i) + 1] = format.highlight[static_cast<size_t>(i)].letter;
  }
  rules.commentChar = format.commentChar;
  rules.endCommentChar = format.endCommentChar;
  rules.subprograms = format.Use(kOptSubprograms);
  rules.highlightComments = format.Use(kOptHighlightComments);
  return rules;
}

void ColorNcLine(std::string_view line, const ColouringRules& rules, const Lexer* lexer, bool enabled,
                 unsigned char* styles) {
  const size_t n = line.size();
  if (n == 0) return;
  std::memset(styles, 0, n);
  if (!enabled) return;
  if (lexer != nullptr && lexer->IsIgnoredLine(line)) return;

  const char comment = rules.commentChar;
  // Address letters with their values, up to the first comment character.
  size_t i = 0;
  while (i < n) {
    const char c = line[i];
    if ((c >= 'A' && c <= 'Z') || (c == '#' && rules.subprograms)) {
      const unsigned char k = letterStyle(rules, c);
      styles[i] = k;
      ++i;
      while (i < n && isValueChar(line[i])) {
        styles[i] = k;
        ++i;
      }
    } else {
      ++i;
    }
    if (comment != '\0' && line[i - 1] == comment) break;
  }

  // A comment closed by the end character: the first one of the line, both delimiters included.
  if (rules.highlightComments && comment != '\0' && rules.endCommentChar != '\0') {
    const size_t s = line.find(comment);
    const size_t e = line.find(rules.endCommentChar);
    if (s != std::string_view::npos && e != std::string_view::npos && s < e) {
      std::memset(styles + s, kCommentStyle, e - s + 1);
    }
  }

  // A comment that runs to the end of the line.
  if (comment != '\0' && rules.letters[9] == comment && rules.endCommentChar == '\0') {
    const size_t s = line.find(comment);
    if (s != std::string_view::npos) std::memset(styles + s, kCommentStyle, n - s);
  }
}

std::string ColorNcLine(std::string_view line, const ColouringRules& rules, const Lexer* lexer, bool enabled) {
  std::string styles(line.size(), '\0');
  ColorNcLine(line, rules, lexer, enabled, reinterpret_cast<unsigned char*>(styles.data()));
  return styles;
}

}  // namespace varnek
