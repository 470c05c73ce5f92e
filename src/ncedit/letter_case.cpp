/*
 * Finds and fixes address words written in lower case. forEachCodeChar walks a line, skips comment
 * text and hands each code index to a callback, which can end the walk by returning false.
 * HasLowerCaseWord uses that to stop at the first lower-case word, and UpperCaseCode uses it to
 * raise every code letter. UpperCaseRange applies UpperCaseCode to a clamped line range inside one
 * undo group. NoMoveMessage scans the whole program for the first such line, but only when a Plot
 * Run ran blocks and added no segments.
 */
#include "ncedit/letter_case.h"

#include <algorithm>
#include <string>

#include "engine/context.h"
#include "format/machine_format.h"

namespace varnek {

namespace {

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool isLetter(char c) {
  return isLower(c) || (c >= 'A' && c <= 'Z');
}
bool startsValue(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == '#';
}

// Calls code(i) for every character index outside comments: a comment runs from the comment
// start through the next comment end, or to the end of the line when the format has none or
// none follows.
template <class F>
void forEachCodeChar(std::string_view line, const MachineFormat& format, F&& code) {
  bool inComment = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inComment) {
      // With no end character ('\0') a comment lasts to the end of the line. A comment character
      // inside a comment is ignored, because it is only tested outside one.
      if (format.endCommentChar != '\0' && c == format.endCommentChar) inComment = false;
      continue;
    }
    if (c == format.commentChar) {
      inComment = true;
      continue;
    }
    if (!code(i)) return;
  }
}

}  // namespace

bool HasLowerCaseWord(std::string_view line, const MachineFormat& format) {
  bool found = false;
  forEachCodeChar(line, format, [&](std::size_t i) {
    // "g1" counts, but the "b" of "ab1" does not, because it follows a letter. The i + 1 test
    // keeps line[i + 1] inside the line.
    if (isLower(line[i]) && (i == 0 || !isLetter(line[i - 1])) && i + 1 < line.size() &&
        startsValue(line[i + 1]))
      found = true;
    return !found;
  });
  return found;
}

std::string UpperCaseCode(std::string_view line, const MachineFormat& format) {
  std::string out(line);
  forEachCodeChar(line, format, [&](std::size_t i) {
    if (isLower(out[i])) out[i] = static_cast<char>(out[i] - 'a' + 'A');
    return true;
  });
  return out;
}

int UpperCaseRange(Editors& editors, int slot, LineRange range, const MachineFormat& format) {
  TextBuffer* buffer = editors.Slot(slot);
  if (buffer == nullptr) return 0;
  // The last line is clamped to the line count and the first is raised to 1, so a range beyond the
  // text changes nothing. An empty undo group is still opened and closed.
  const int last = std::min(range.last, editors.LineCount(slot));
  int changed = 0;
  std::string upper;
  buffer->BeginUndoGroup();
  for (int n = std::max(1, range.first); n <= last; ++n) {
    const std::string_view line = editors.GetLine(slot, n);
    upper = UpperCaseCode(line, format);
    // Unchanged lines are not rewritten, so `changed` counts only real changes.
    if (upper == line) continue;
    editors.ReplaceLine(slot, n, upper);
    ++changed;
  }
  buffer->EndUndoGroup();
  return changed;
}

std::string NoMoveMessage(const Context& ctx, int slot, std::size_t segmentsBefore) {
  // The message is empty when the path gained segments or no block ran.
  if (ctx.engine.toolPath.size() != segmentsBefore || ctx.plot.blocksRun == 0) return {};
  const int lines = ctx.editors.LineCount(slot);
  for (int n = 1; n <= lines; ++n) {
    if (HasLowerCaseWord(ctx.editors.GetLine(slot, n), ctx.format))
      return "No move: address words in lower case from line " + std::to_string(n) +
             " on; Edit > Upper Case makes them upper case";
  }
  return {};
}

}  // namespace varnek
