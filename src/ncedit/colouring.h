#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

class Lexer;
struct MachineFormat;

// What the NC colouring needs of the machine format, gathered once per format load so the
// per-line work reads nothing else.
struct ColouringRules {
  // Letters of the highlight rules 1..9 (index 0 unused); rule 9 is the comment rule.
  // A blank means the rule has no letter.
  std::array<char, 10> letters{};
  char commentChar = '(';
  char endCommentChar = ')';  // '\0' when the format has none
  bool subprograms = false;        // plotting option "Subprograms": "#" may carry a style
  bool highlightComments = false;  // plotting option "Highlight Comments:"
};

// Style number of the comment rule.
inline constexpr unsigned char kCommentStyle = 9;

// The rules of the current machine format.
ColouringRules ColouringRulesFrom(const MachineFormat& format);

// Fills styles[0 .. line.size()) with the style of each character of one NC line: 0 the default
// style, 1..8 the letter rules, 9 the comment rule. Nothing is coloured when `enabled` is false
// (colour display off) or when the lexer's ignore rules skip the line. Allocates nothing.
void ColorNcLine(std::string_view line, const ColouringRules& rules, const Lexer* lexer, bool enabled,
                 unsigned char* styles);

// The same as a string of style numbers ('\0'..'\x09'), for callers that want a value.
std::string ColorNcLine(std::string_view line, const ColouringRules& rules, const Lexer* lexer,
                        bool enabled = true);

}  // namespace varnek
