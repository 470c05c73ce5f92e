#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "nc/program_text.h"

namespace varnek {

class Context;
class Lexer;
struct MachineFormat;

// The characters that may follow an address letter and still belong to its value.
enum class ValueChars {
  Word,    // tab, "*", "+", "-", ".", "/", digits (renumbering, removing words)
  Spaced,  // space, "-", ".", digits (scaling, shifting, rotating, ordering)
  Signed,  // "-", ".", digits (changing values, reformatting)
};

bool IsValueChar(ValueChars set, char c);
// The end of the run of value characters that starts at `from`.
size_t ValueRunEnd(std::string_view text, size_t from, ValueChars set);

inline bool IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// A line split at its first comment: the comment runs from the first comment character through
// the first end-comment character after it (or to the end of the line when the format has none
// or none follows); the code is the line with that comment taken out. The strings keep their
// storage from line to line.
struct SplitLine {
  std::string code;
  std::string comment;
};
void SplitComment(std::string_view line, char commentChar, char endCommentChar, SplitLine& out);
// Where the comment that starts at `start` ends (one past its end-comment character, or the end
// of the line).
size_t CommentEnd(std::string_view line, size_t start, char endCommentChar);

// The format's ignore lists, read once per run. They match only while "Check Syntax" and the
// syntax warning "Use Ignore" are both on.
class IgnoreLists {
public:
  explicit IgnoreLists(const MachineFormat& format);
  bool Matches(std::string_view line) const;

private:
  std::vector<std::string> m_contains;
  std::vector<std::string> m_begins;
};

// Reads the value text of a word with the letter's format. Blanks in it are passed over. An
// empty text reads as 0 (with the lexer's "Bad number in " report when "Check Syntax" is on).
// False when the text is not a plain number ("1.2.3", "--5"): callers then leave the line as it
// was rather than write a guess into it.
bool ReadLetterValue(Lexer& lexer, char letter, std::string_view text, double& value);

// One run of a text operation on an editor slot: clears the abort flag, takes the operation
// range (the selected lines, else the caret line through the last line) and makes every change
// up to its end one undo step. Lines are changed through the program text access layer.
class TextRun {
public:
  TextRun(Context& ctx, int slot);
  ~TextRun();
  TextRun(const TextRun&) = delete;
  TextRun& operator=(const TextRun&) = delete;

  // False when the slot has no editor or no lines.
  bool valid() const { return m_valid; }
  Context& ctx() { return m_ctx; }
  int slot() const { return m_slot; }
  LineRange range() const { return m_range; }
  void SetRange(LineRange range) { m_range = range; }
  void SetRangeLast(int last) { m_range.last = last; }

  std::string_view Line(int n) const;
  int LineCount() const;
  bool Ignored(std::string_view line) const;
  // Replaces line n (only when the text differs).
  void Replace(int n, std::string_view text);
  void Delete(int n);
  // The Escape check between lines; true (and the abort flag set) when the run is to stop.
  bool CheckEscape();
  bool aborted() const;
  // Selects the range again, clamped to the program's length.
  void SelectRange();

  // The common loop of the line transformations: every non-empty line of the range that the
  // ignore lists do not match is split into `split`, and fn(n, line) handles it; the Escape
  // check follows every line. `line` stays valid until line n is changed.
  template <typename Fn>
  void ForEachSplitLine(Fn fn);

  // Work strings reused from line to line.
  SplitLine split;
  std::string work;

private:
  Context& m_ctx;
  int m_slot;
  LineRange m_range;
  bool m_valid = false;
  char m_commentChar;
  char m_endCommentChar;
  IgnoreLists m_ignore;
};

template <typename Fn>
void TextRun::ForEachSplitLine(Fn fn) {
  for (int n = m_range.first; m_valid && n <= m_range.last && !aborted(); ++n) {
    const std::string_view line = Line(n);
    if (!line.empty() && !Ignored(line)) {
      SplitComment(line, m_commentChar, m_endCommentChar, split);
      fn(n, line);
    }
    CheckEscape();
  }
}

}  // namespace varnek
