// Colouring of the script editor.
#include "script/script_colouring.h"

#include <cstring>

namespace varnek {

namespace {

// The characters that continue a "#", "$" or "&" run: tab, digits and "* + - . /", so all of
// "#12+3" takes one style.
bool runChar(char c) {
  return c == '\t' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9');
}

// Where `word` ends in the line read in upper case, or npos.
size_t upperWordEnd(std::string_view line, std::string_view word) {
  // Only the line's letters are folded, so `word` must already be upper case; "wend" matches
  // "WEND".
  for (size_t i = 0; i + word.size() <= line.size(); ++i) {
    size_t k = 0;
    while (k < word.size()) {
      char c = line[i + k];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[k]) break;
      ++k;
    }
    if (k == word.size()) return i + k;
  }
  return std::string_view::npos;
}

}  // namespace

// Three passes in order, each overwriting the last: the "#", "$" and "&" runs, then the comment,
// then everything from column 0 to the end of each keyword found.
void ColorScriptLine(std::string_view line, bool parenComments, unsigned char* styles) {
  std::memset(styles, 0, line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const unsigned char style = c == '#' ? 1 : c == '$' ? 2 : c == '&' ? 4 : 0;
    if (style == 0) continue;
    styles[i] = style;
    while (i + 1 < line.size() && runChar(line[i + 1])) styles[++i] = style;
  }
  if (parenComments) {
    // Only the first "(" and the first ")" count; a ")" before the first "(" colours nothing.
    const size_t open = line.find('('), close = line.find(')');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
      std::memset(styles + open, 9, close - open + 1);
  }
  // Each keyword's fill starts at column 0, so the keyword ending furthest along decides how far
  // style 3 reaches.
  for (std::string_view word :
       {std::string_view("WHILE"), std::string_view("WEND"), std::string_view("EXECUTE")}) {
    const size_t end = upperWordEnd(line, word);
    if (end != std::string_view::npos) std::memset(styles, 3, end);
  }
}

std::string ColorScriptLine(std::string_view line, bool parenComments) {
  std::string styles(line.size(), '\0');
  ColorScriptLine(line, parenComments, reinterpret_cast<unsigned char*>(styles.data()));
  return styles;
}

}  // namespace varnek
