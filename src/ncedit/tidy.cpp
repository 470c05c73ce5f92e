// Text tidying: blanks, blank lines, commenting, reversing and time comments.
#include "ncedit/tidy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/context.h"
#include "ncedit/text_run.h"

namespace varnek {

namespace {

// Runs `fn` on the split code of every non-empty, not ignored line of the range whose code holds
// no further comment character; the line becomes code + comment when `fn` says so.
template <typename Fn>
void rewriteCodeParts(TextRun& run, Fn fn) {
  // Lines whose code still holds a comment character (lines with more than one comment) are left
  // unchanged. The comment moves to the end: RemoveSpaces turns "G1 (A) X2" into "G1X2(A)".
  const char commentChar = run.ctx().format.commentChar;
  run.ForEachSplitLine([&](int n, std::string_view) {
    std::string& code = run.split.code;
    if (code.find(commentChar) == std::string::npos && fn(code)) {
      code += run.split.comment;
      run.Replace(n, code);
    }
  });
}

// Comment and Uncomment: `fn` rewrites a line of at least two characters in place.
template <typename Fn>
void rewriteLines(Context& ctx, int slot, Fn fn) {
  // Comment and Uncomment both show "COMMENT LINES". Ignore lists and comment splitting do not
  // apply here.
  ctx.ui.SetCommand("COMMENT LINES");
  TextRun run(ctx, slot);
  const LineRange range = run.range();
  for (int n = range.first; run.valid() && n <= range.last; ++n) {
    // Escape is checked before the line is handled, and that line is still finished before the
    // loop breaks.
    const bool stop = run.CheckEscape();
    const std::string_view line = run.Line(n);
    // Lines shorter than two characters are skipped, so `fn` may read line[0] freely.
    if (line.size() >= 2) {
      run.work.assign(line);
      if (fn(run.work)) run.Replace(n, run.work);
    }
    if (stop) break;
  }
  run.SelectRange();
  ctx.ui.ClearCommand();
}

}  // namespace

void AddSpaces(Context& ctx, int slot) {
  ctx.ui.SetCommand("Add Spaces");
  TextRun run(ctx, slot);
  rewriteCodeParts(run, [&run](std::string& code) {
    // Code holding "[" keeps its blanks, so expressions stay readable.
    if (code.find('[') == std::string::npos) std::erase(code, ' ');
    std::string& out = run.work;
    out.clear();
    for (size_t i = 0; i < code.size(); ++i) {
      // Example: "G01X1Y2" becomes "G01 X1 Y2". A letter after a letter gets no blank, so "GOTO"
      // stays whole.
      if (i > 0 && IsUpperLetter(code[i]) && code[i - 1] != ' ' && !IsUpperLetter(code[i - 1]))
        out.push_back(' ');
      out.push_back(code[i]);
    }
    // The swap hands the old code storage to run.work, so no new string is allocated for the next
    // line.
    code.swap(out);
    return true;
  });
  run.SelectRange();
  ctx.ui.ClearCommand();
}

void RemoveSpaces(Context& ctx, int slot) {
  ctx.ui.SetCommand("REMOVE SPACES");
  TextRun run(ctx, slot);
  // True only when a blank was removed, so lines without blanks are not replaced.
  rewriteCodeParts(run, [](std::string& code) { return std::erase(code, ' ') > 0; });
  run.SelectRange();
  ctx.ui.ClearCommand();
}

void RemoveBlankLines(Context& ctx, int slot) {
  ctx.ui.SetCommand("Remove Blank Lines");
  TextRun run(ctx, slot);
  int last = run.range().last;
  // A deletion moves the next line up into n, so n advances only when nothing was deleted, and
  // `last` shrinks by one with each deletion.
  for (int n = run.range().first; run.valid() && n <= last && n <= run.LineCount() && !run.aborted();) {
    const std::string_view line = run.Line(n);
    if (line.empty() || line == " ") {
      run.Delete(n);
      --last;
    } else {
      ++n;
    }
    run.CheckEscape();
  }
  // The shortened range is stored so that SelectRange covers only the lines that remain.
  run.SetRangeLast(last);
  run.SelectRange();
  ctx.ui.ClearCommand();
}

void Comment(Context& ctx, int slot) {
  const char start = ctx.format.commentChar;
  const char end = ctx.format.endCommentChar;
  rewriteLines(ctx, slot, [start, end](std::string& line) {
    // A line already starting with the comment character is left alone. The end character is added
    // only when the format has one and the line does not already end with it: "G1 X2" becomes "(G1
    // X2)".
    if (line[0] == start) return false;
    line.insert(0, 1, start);
    if (end != '\0' && line.back() != end) line.push_back(end);
    return true;
  });
}

void Uncomment(Context& ctx, int slot) {
  const char start = ctx.format.commentChar;
  const char end = ctx.format.endCommentChar;
  rewriteLines(ctx, slot, [start, end](std::string& line) {
    // Removes the leading comment character and at most one trailing end character: "(G1 X2)"
    // becomes "G1 X2".
    if (line[0] != start) return false;
    line.erase(0, 1);
    if (end != '\0' && !line.empty() && line.back() == end) line.pop_back();
    return true;
  });
}

void ReverseLines(Context& ctx, int slot) {
  TextBuffer* buffer = ctx.editors.Slot(slot);
  // With one line or none, it returns before the Command field is set.
  if (buffer == nullptr || buffer->LineCount() <= 1) return;
  ctx.ui.SetCommand("REVERSE LINES");
  int first = buffer->SelectionFirstLine();
  int last = buffer->SelectionLastLine();
  if (!buffer->HasSelection() && first == 1) last = buffer->LineCount();
  if (last > first) {
    TextRun run(ctx, slot);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(last - first + 1));
    for (int n = first; n <= last; ++n) lines.emplace_back(run.Line(n));
    // The lines are read whole before any is written, so an Escape can never leave half of them.
    for (int n = first; n <= last; ++n) run.Replace(n, lines[static_cast<size_t>(last - n)]);
    ctx.editors.SelectLines(slot, first, last);
  }
  ctx.ui.ClearPrompt();
  ctx.ui.ClearCommand();
}

void RemoveTime(Context& ctx, int slot) {
  TextBuffer* buffer = ctx.editors.Slot(slot);
  if (buffer == nullptr || buffer->LineCount() == 0) return;
  const int first = buffer->SelectionFirstLine();
  int last = buffer->SelectionLastLine();
  // A one-line selection (or the caret line alone) extends to the end of the program.
  if (last == first) last = buffer->LineCount();
  // Decided before any deletion shrinks the line count.
  const bool toEnd = last == buffer->LineCount();
  TextRun run(ctx, slot);
  const char start = ctx.format.commentChar;
  const char end = ctx.format.endCommentChar;
  // The marker is the comment character followed by "* ", for example "(* ".
  const char marker[3] = {start, '*', ' '};
  const std::string_view mark(marker, 3);
  // After a Replace, n is read again, so a line holding two time comments loses both before the
  // loop moves on.
  for (int n = first; n <= last && n <= run.LineCount();) {
    const std::string_view line = run.Line(n);
    const size_t at = line.find(mark);
    if (at == std::string_view::npos) {
      ++n;
      continue;
    }
    // Only the time comment itself goes; other comments of the line stay.
    run.work.assign(line.substr(0, at));
    run.work.append(line.substr(CommentEnd(line, at, end)));
    // A line that held only the time comment is deleted, and the range end moves up by one.
    if (run.work.empty()) {
      run.Delete(n);
      --last;
    } else {
      run.Replace(n, run.work);
    }
  }
  // A run to the end of the program leaves the caret on the first line; otherwise the range is
  // selected again.
  if (toEnd)
    ctx.editors.GoToLine(slot, first);
  else
    ctx.editors.SelectLines(slot, first, last);
}

}  // namespace varnek
