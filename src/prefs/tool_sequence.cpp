/*
 * Finds the tool load ("TL ") and tool definition ("TM ") directives written after the comment
 * character of an NC program and collects them, each with an optional description, as the tool
 * sequence bar's list. ScrollToolSequence pages through that list by entry count, and
 * FindLineWithText finds a chosen entry again by its stored text, since the program may have
 * changed since the list was built.
 */
#include "prefs/tool_sequence.h"

#include <algorithm>

#include "base/text.h"
#include "base/text_buffer.h"

namespace varnek {

namespace {

// Blanks and tabs are removed from the front here; the end is left to TrimRight.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return TrimRight(s);
}

std::string hintOf(std::string_view line, size_t start, char endCommentChar) {
  // With no end comment character the directive runs to the line's end; the search starts after
  // the comment start, so the opening character itself is never taken as the end.
  size_t end = endCommentChar == '\0' ? std::string_view::npos : line.find(endCommentChar, start + 1);
  std::string directive(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  std::replace(directive.begin(), directive.end(), '/', '\\');
  const size_t colon = directive.find(':');
  // A colon followed by a separator is read as part of a path, not a description, so the hint
  // stays empty.
  if (colon == std::string::npos || directive.find(":\\") != std::string::npos) return {};
  return std::string(trim(std::string_view(directive).substr(colon + 1)));
}

}  // namespace

ToolSequence BuildToolSequence(const TextBuffer& buffer, char commentChar, char endCommentChar) {
  ToolSequence seq;
  const std::string load = std::string(1, commentChar) + "TL ";
  const std::string define = std::string(1, commentChar) + "TM ";
  const int count = buffer.LineCount();
  // The 50-entry cap is checked before each line, so lines after the fiftieth match are not read.
  for (int n = 1; n <= count && static_cast<int>(seq.entries.size()) < ToolSequence::kMaxEntries; ++n) {
    const std::string_view line = buffer.GetLine(n);
    size_t at = line.find(load);
    // A line with both directives is matched at its "TL " only.
    if (at == std::string_view::npos) at = line.find(define);
    if (at == std::string_view::npos) continue;
    seq.entries.push_back({n, std::string(line), hintOf(line, at, endCommentChar)});
  }
  return seq;
}

int ScrollToolSequence(int first, int direction, int entryCount) {
  int next = first + 5 * (direction < 0 ? -1 : 1);
  // The last allowed first entry keeps all 14 buttons filled: 30 entries give 17, so moving
  // forward from 15 lands on 17; 14 or fewer entries keep it at 1.
  const int last = std::max(1, std::min(ToolSequence::kMaxEntries, entryCount - ToolSequence::kButtons + 1));
  next = std::min(next, last);
  return std::max(next, 1);
}

int FindLineWithText(const TextBuffer& buffer, std::string_view text) {
  const int count = buffer.LineCount();
  // Lines count from 1, which leaves 0 free to mean not found.
  for (int n = 1; n <= count; ++n) {
    if (buffer.GetLine(n).find(text) != std::string_view::npos) return n;
  }
  return 0;
}

}  // namespace varnek
