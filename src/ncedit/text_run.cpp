/*
 * Helpers shared by the line-by-line text operations: splitting a line's comment off its code,
 * finding where an address value ends, reading a value only when it is a plain number, matching
 * the format's ignore lists, and TextRun, which wraps one operation on an editor slot. The TextRun
 * constructor clears the abort flag, takes the work range and opens an undo group, which the
 * destructor closes, so every Replace and Delete made in between undoes as one step. Operations
 * read each line with Line, split it with SplitComment, rewrite the code and hand the line back
 * through Replace. They call CheckEscape between lines, and aborted reports the shared abort flag.
 */
#include "ncedit/text_run.h"

#include <charconv>
#include <cmath>

#include "base/text.h"
#include "engine/context.h"

namespace varnek {

namespace {

// The lists hold at most 50 items of at most 6 characters each.
constexpr int kListItems = 50;
// Items longer than this are cut to their first six characters.
constexpr size_t kIgnoreItemLength = 6;

// ListItem is asked for items 1 to 50 in turn, and the first empty item ends the list, so nothing
// after an empty item is read.
void readList(const std::string& text, std::vector<std::string>& out) {
  for (int n = 1; n <= kListItems; ++n) {
    std::string item = ListItem(text, n);
    if (item.empty()) break;
    if (item.size() > kIgnoreItemLength) item.resize(kIgnoreItemLength);
    out.push_back(std::move(item));
  }
}

// A plain number: an optional "-", digits with at most one ".", at least one digit.
bool plainNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

// Digits, "-" and "." belong to every set; Word adds tab, "*", "+" and "/", and Spaced adds the
// blank.
bool IsValueChar(ValueChars set, char c) {
  if ((c >= '0' && c <= '9') || c == '-' || c == '.') return true;
  switch (set) {
    case ValueChars::Word:
      return c == '\t' || c == '*' || c == '+' || c == '/';
    case ValueChars::Spaced:
      return c == ' ';
    case ValueChars::Signed:
      return false;
  }
  return false;
}

// Returns `from` unchanged when the character there is no value character, and text.size() when
// the run reaches the end.
size_t ValueRunEnd(std::string_view text, size_t from, ValueChars set) {
  while (from < text.size() && IsValueChar(set, text[from])) ++from;
  return from;
}

// Both strings are cleared first because the same SplitLine is reused for every line. With "(" and
// ")", "G1 (A) X2" gives code "G1  X2" and comment "(A)".
void SplitComment(std::string_view line, char commentChar, char endCommentChar, SplitLine& out) {
  out.code.clear();
  out.comment.clear();
  const size_t start = line.find(commentChar);
  if (start == std::string_view::npos) {
    out.code.assign(line);
    return;
  }
  const size_t end = CommentEnd(line, start, endCommentChar);
  out.code.assign(line.substr(0, start));
  out.code.append(line.substr(end));
  out.comment.assign(line.substr(start, end - start));
}

// The search starts after `start`, so the opening character is never taken as its own close; a
// format without an end character ('\0') or an unclosed comment runs to the end of the line.
size_t CommentEnd(std::string_view line, size_t start, char endCommentChar) {
  if (endCommentChar != '\0') {
    const size_t close = line.find(endCommentChar, start + 1);
    if (close != std::string_view::npos) return close + 1;
  }
  return line.size();
}

IgnoreLists::IgnoreLists(const MachineFormat& format) {
  // With the warning off, both lists stay empty and Matches is always false.
  if (!format.SyntaxActive(kWarnUseIgnore)) return;
  readList(format.ignoreStr, m_contains);
  readList(format.ignoreChar, m_begins);
}

bool IgnoreLists::Matches(std::string_view line) const {
  // An empty line never matches, even against an empty item.
  if (line.empty()) return false;
  for (const std::string& item : m_contains)
    if (line.find(item) != std::string_view::npos) return true;
  for (const std::string& item : m_begins)
    if (line.starts_with(item)) return true;
  return false;
}

// More than 64 non-blank characters gives false. Empty text is handed to the lexer and counts as
// read; anything else must pass plainNumber and parse to a finite value.
bool ReadLetterValue(Lexer& lexer, char letter, std::string_view text, double& value) {
  // Blanks inside the run are no part of the number; a fixed buffer keeps this free of the heap.
  char buf[64];
  size_t n = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (n == sizeof buf) return false;  // far longer than any number a letter format writes
    buf[n++] = c;
  }
  const std::string_view number(buf, n);
  if (number.empty()) {
    value = lexer.ParseFormatted(letter, number);
    return true;
  }
  if (!plainNumber(number)) return false;
  value = lexer.ParseFormatted(letter, number);
  return std::isfinite(value);
}

TextRun::TextRun(Context& ctx, int slot)
    : m_ctx(ctx),
      m_slot(slot),
      m_commentChar(ctx.format.commentChar),
      m_endCommentChar(ctx.format.endCommentChar),
      m_ignore(ctx.format) {
  // Cleared first, so an Escape from an earlier run does not stop this one.
  ctx.flags.abort = false;
  TextBuffer* buffer = ctx.editors.Slot(slot);
  // With no editor in the slot, valid() stays false and no undo group is opened.
  if (buffer == nullptr) return;
  m_range = ctx.editors.WorkRange(slot);
  // A slot with zero lines is not valid, but its undo group is still opened and later closed by
  // the destructor.
  m_valid = buffer->LineCount() > 0;
  buffer->BeginUndoGroup();
}

TextRun::~TextRun() {
  // Closing here ends the undo step however the caller leaves, including early returns.
  if (TextBuffer* buffer = m_ctx.editors.Slot(m_slot)) buffer->EndUndoGroup();
}

std::string_view TextRun::Line(int n) const {
  return m_ctx.editors.GetLine(m_slot, n);
}

int TextRun::LineCount() const {
  return m_ctx.editors.LineCount(m_slot);
}

bool TextRun::Ignored(std::string_view line) const {
  return m_ignore.Matches(line);
}

void TextRun::Replace(int n, std::string_view text) {
  // Unchanged lines are not written, so they are never marked as edited.
  if (Line(n) != text) m_ctx.editors.ReplaceLine(m_slot, n, text);
}

void TextRun::Delete(int n) {
  m_ctx.editors.DeleteLine(m_slot, n);
}

bool TextRun::CheckEscape() {
  // The flag stays set until the next TextRun clears it, so loops testing aborted() stop after
  // this line.
  if (m_ctx.ui.CheckEscape()) m_ctx.flags.abort = true;
  return m_ctx.flags.abort;
}

bool TextRun::aborted() const {
  return m_ctx.flags.abort;
}

void TextRun::SelectRange() {
  // Uses the stored range, which callers may have moved with SetRange or SetRangeLast.
  m_ctx.editors.SelectLines(m_slot, m_range.first, m_range.last);
}

}  // namespace varnek
