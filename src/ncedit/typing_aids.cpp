/*
 * Helpers for typing in the editor: upper-casing a typed letter, putting single blanks before
 * letters while the caret stays on the same character, and rewriting the motion code at the front
 * of a line. RespaceLine works in two passes, inserting blanks and then collapsing runs of blanks,
 * and corrects the caret in each. AutoSpaceLine applies it only to lines without a comment
 * character that the lexer does not ignore. MotionCodeLine reads the N and G values through the
 * lexer and writes them back in the letters' formats.
 */
#include "ncedit/typing_aids.h"

#include "format/machine_format.h"
#include "nc/lexer.h"

namespace varnek {

namespace {

inline bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The same characters as ValueChars::Word.
inline bool isWordValueChar(char c) {
  return c == '\t' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9');
}

// Start and end (exclusive) of the first word of `letter`: the letter and its value run.
bool findWord(std::string_view line, char letter, size_t& start, size_t& end) {
  start = line.find(letter);
  if (start == std::string_view::npos) return false;
  end = start + 1;
  while (end < line.size() && isWordValueChar(line[end])) ++end;
  return true;
}

}  // namespace

char TypedCharacter(char typed, bool upperCaseOnly) {
  if (upperCaseOnly && typed >= 'a' && typed <= 'z') return static_cast<char>(typed - 'a' + 'A');
  return typed;
}

// Unlike AddSpaces, a letter after a letter also gets a blank. Example: "G1X2" with caret 4
// becomes "G1 X2": the blank goes in at i = 2, which is at or before the caret, so the caret moves
// to 5.
EditedLine RespaceLine(std::string_view line, int caret) {
  // Blanks before letters that do not follow a blank.
  std::string spaced;
  spaced.reserve(line.size() * 2);
  int newCaret = caret;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0 && isUpperLetter(line[i]) && line[i - 1] != ' ') {
      spaced.push_back(' ');
      if (static_cast<int>(i) <= caret) ++newCaret;
    }
    spaced.push_back(line[i]);
  }
  // Runs of blanks reduced to one.
  EditedLine out;
  out.text.reserve(spaced.size());
  int caretAfter = newCaret;
  for (size_t i = 0; i < spaced.size(); ++i) {
    if (spaced[i] == ' ' && i > 0 && spaced[i - 1] == ' ') {
      // Each dropped blank before the caret moves the caret one place left.
      if (static_cast<int>(i) < newCaret) --caretAfter;
      continue;
    }
    out.text.push_back(spaced[i]);
  }
  out.caret = caretAfter;
  return out;
}

bool AutoSpaceLine(std::string_view line, int caret, const MachineFormat& format, const Lexer& lexer,
                   EditedLine& out) {
  // Returns false for lines holding the comment character, leaving `out` untouched.
  if (format.commentChar != '\0' && line.find(format.commentChar) != std::string_view::npos) return false;
  if (lexer.IsIgnoredLine(line)) return false;
  out = RespaceLine(line, caret);
  return true;
}

std::string MotionCodeLine(std::string_view line, int code, Lexer& lexer) {
  std::string rest(line);
  std::string nWord;
  size_t nStart = 0, nEnd = 0;
  const bool hasN = findWord(line, 'N', nStart, nEnd);
  size_t gStart = 0, gEnd = 0;
  bool hasG = findWord(line, 'G', gStart, gEnd);
  if (hasG) {
    const double g = lexer.AddressValue('G', line, kModePlain);
    // Only a whole G value from 0 to 3 is replaced. In "N10G17X5" the G17 stays in `rest`, and the
    // new G goes in front of it.
    hasG = g >= 0.0 && g <= 3.0 && g == static_cast<int>(g);
  }
  if (hasN) nWord = "N" + lexer.FormatForLetter('N', lexer.AddressValue('N', line, kModePlain));
  // Take the later word out first so the earlier positions stay valid.
  if (hasN && hasG && gStart > nStart) {
    rest.erase(gStart, gEnd - gStart);
    rest.erase(nStart, nEnd - nStart);
  } else {
    if (hasN) rest.erase(nStart, nEnd - nStart);
    if (hasG) rest.erase(gStart, gEnd - gStart);
  }
  // Example: "X5G0N10" with code 1. G lies before N, so N (4..7) goes first and then G (2..4),
  // leaving "X5"; the result is the N word for 10, then G and the formatted 1, then "X5".
  return nWord + "G" + lexer.FormatForLetter('G', code) + rest;
}

}  // namespace varnek
