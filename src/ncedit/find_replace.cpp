// Find, replace, mark and insert values in the NC text.
#include "ncedit/find_replace.h"

#include "engine/context.h"
#include "ncedit/text_run.h"
#include "ncedit/typing_aids.h"

namespace varnek {

namespace {

// The replacement split into its lines.
std::vector<std::string_view> replacementLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The loop runs through i == size so that the last line is always pushed. "A\n" gives "A" and
  // "", and an empty text gives one empty line, so lines[0] always exists for the callers.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one break. Skipping its LF keeps an empty line from appearing between the two
    // lines.
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

// The first hit at or after (line, column); false when there is none.
bool search(const Context& ctx, int slot, const FindState& s, int line, size_t column, int& foundLine,
            size_t& foundAt) {
  const int count = ctx.editors.LineCount(slot);
  const char commentChar = ctx.format.commentChar;
  // The column only applies to the first line searched; every later line is searched from column
  // 0.
  for (; line <= count; ++line, column = 0) {
    const std::string_view text = ctx.editors.GetLine(slot, line);
    // A start column past the end of a short line skips that line.
    if (column > text.size()) continue;
    const size_t pos = text.find(s.text, column);
    if (pos == std::string_view::npos) continue;
    // Only the first hit of the line is tested, and any later hit lies further past the comment
    // too. A hit that starts at the comment character itself still counts.
    if (!s.includeComments) {
      const size_t comment = text.find(commentChar);
      if (comment != std::string_view::npos && pos > comment) continue;
    }
    foundLine = line;
    foundAt = pos;
    return true;
  }
  return false;
}

// Replace All: the hit and every later hit of its line are replaced in one rewrite of the line
// (a line of many hits costs one pass, not one per hit), as replacing them one by one would:
// each hit by the first replacement line, the further replacement lines inserted after the line
// once per hit. A hit after the comment character is passed over, as Find next would; a
// replacement that brings in the comment character puts the rest of the line behind it. The
// caret goes after the last replacement. Gives the number of replacements.
int replaceInLine(Context& ctx, int slot, FindState& s, const std::vector<std::string_view>& lines) {
  const std::string_view line = ctx.editors.GetLine(slot, s.line);
  const char commentChar = ctx.format.commentChar;
  const size_t comment = s.includeComments ? std::string_view::npos : line.find(commentChar);
  // When the first replacement line carries the comment character, only one hit is replaced,
  // because the rest of the line turns into comment.
  const bool closes = !s.includeComments && lines[0].find(commentChar) != std::string_view::npos;
  std::string out(line.substr(0, static_cast<size_t>(s.from)));
  size_t pos = static_cast<size_t>(s.from);
  int count = 0;
  // The first hit is s.from, which FindNext selected; later hits are found from the end of the
  // previous one, so a replacement is never searched again.
  for (size_t hit = pos; hit != std::string_view::npos; hit = line.find(s.text, pos)) {
    if ((comment != std::string_view::npos && hit > comment) || (closes && count > 0)) break;
    out.append(line.substr(pos, hit - pos));
    out += lines[0];
    pos = hit + s.text.size();
    ++count;
  }
  const int caret = static_cast<int>(out.size());
  out.append(line.substr(pos));
  TextBuffer* buffer = ctx.editors.Slot(slot);
  buffer->SetLine(s.line, out);
  int at = s.line;
  // With 2 hits and replacement "A\nB", the line gets "A" twice and two "B" lines follow it.
  for (int k = 0; k < count; ++k)
    for (size_t i = 1; i < lines.size(); ++i) buffer->InsertLine(++at, lines[i]);
  buffer->SetCaret(s.line, caret);
  return count;
}

}  // namespace

int FindNext(Context& ctx, int slot, FindState& s) {
  TextBuffer* buffer = ctx.editors.Slot(slot);
  // s.line is cleared first, so a null buffer or a miss leaves "no hit". ReplaceAll's loop and
  // ReplaceFound's check rely on this.
  s.line = 0;
  if (buffer == nullptr) return 0;
  // With a selection over several lines, the search starts at the start of its first line, so the
  // whole selection is searched.
  if (buffer->HasSelection() && buffer->SelectionLastLine() > buffer->SelectionFirstLine())
    buffer->SetCaret(buffer->SelectionFirstLine(), 0);
  int line = 0;
  size_t at = 0;
  // Lines count from 1. The search starts at the caret column, which the replace functions set
  // after the inserted text.
  if (s.text.empty() || !search(ctx, slot, s, std::max(1, buffer->CaretLine()),
                                static_cast<size_t>(buffer->CaretColumn()), line, at)) {
    ctx.flags.abort = true;
    ctx.ui.SetPrompt("End of File");
    return 0;
  }
  s.line = line;
  s.from = static_cast<int>(at);
  s.to = static_cast<int>(at + s.text.size());
  buffer->Select(line, s.from, line, s.to);
  return line;
}

int ReplaceFound(Context& ctx, int slot, FindState& s) {
  TextBuffer* buffer = ctx.editors.Slot(slot);
  if (buffer == nullptr) return 0;
  int added = 0;
  const std::string_view current = ctx.editors.GetLine(slot, s.line);
  // Nothing is replaced unless the line still holds the search text at [from, to), for example
  // after the user edited it. The to <= size test keeps the substr in range.
  if (s.line > 0 && static_cast<size_t>(s.to) <= current.size() &&
      current.substr(static_cast<size_t>(s.from), static_cast<size_t>(s.to - s.from)) == s.text) {
    const std::vector<std::string_view> lines = replacementLines(s.replacement);
    std::string first(current.substr(0, static_cast<size_t>(s.from)));
    first += lines[0];
    const int caret = static_cast<int>(first.size());
    first += current.substr(static_cast<size_t>(s.to));
    // Rewriting the line and inserting the extra lines together make one undo step.
    buffer->BeginUndoGroup();
    buffer->SetLine(s.line, first);
    for (size_t i = 1; i < lines.size(); ++i) buffer->InsertLine(s.line + static_cast<int>(i), lines[i]);
    buffer->EndUndoGroup();
    // "A\r\nB\nC" splits into 3 lines, so 2 lines are added.
    added = static_cast<int>(lines.size()) - 1;
    buffer->SetCaret(s.line, caret);
  }
  // The next hit is searched for even when nothing was replaced.
  FindNext(ctx, slot, s);
  return added;
}

int ReplaceAll(Context& ctx, int slot, FindState& s) {
  TextRun run(ctx, slot);
  if (!run.valid()) return 0;
  const LineRange range = run.range();
  int added = 0;
  int replaced = 0;
  const std::vector<std::string_view> lines = replacementLines(s.replacement);
  FindNext(ctx, slot, s);
  // The last line moves down by the lines added. For a range of 1..10 with two hits of a 3-line
  // replacement, the limit becomes 14. The loop ends at a hit beyond it, at end of file (FindNext
  // sets abort) or on Escape.
  while (s.line > 0 && s.line <= range.last + added && !ctx.flags.abort && !run.CheckEscape()) {
    const int count = replaceInLine(ctx, slot, s, lines);
    replaced += count;
    added += count * static_cast<int>(lines.size() - 1);
    FindNext(ctx, slot, s);
  }
  ctx.editors.SelectLines(slot, range.first, range.last + added);
  return replaced;
}

std::vector<int> MarkAll(Context& ctx, int slot, FindState& s) {
  std::vector<int> lines;
  int line = 1;
  size_t at = 0;
  // After a hit the search resumes on the next line at column 0, so each line is listed once,
  // however many hits it holds.
  while (!s.text.empty() && search(ctx, slot, s, line, 0, line, at)) {
    lines.push_back(line);
    ++line;
  }
  if (lines.empty()) ctx.ui.Inform(s.text + " Not Found");
  return lines;
}

void InsertValue(Context& ctx, int slot, InsertKind kind, double x, double y, double z, bool newLine) {
  TextBuffer* buffer = ctx.editors.Slot(slot);
  if (buffer == nullptr) return;
  int target = std::max(1, buffer->CaretLine());
  if (buffer->HasSelection() && buffer->CaretLine() == buffer->SelectionFirstLine() + 1)
    target = buffer->SelectionFirstLine();
  std::string_view letters;
  switch (kind) {
    case InsertKind::X:
      letters = "X";
      break;
    case InsertKind::Y:
      letters = "Y";
      break;
    case InsertKind::Z:
      letters = "Z";
      break;
    case InsertKind::XZ:
      letters = "XZ";
      break;
    case InsertKind::XY:
      letters = "XY";
      break;
  }
  const bool lathe = ctx.format.systemType == SystemType::Lathe;
  std::string text;
  if (newLine && letters.size() == 2) text = "G" + ctx.lexer.FormatForLetter('G', 1);
  // Without newLine the words are edited into the target line's own text.
  if (!newLine) text.assign(ctx.editors.GetLine(slot, target));
  for (char letter : letters) {
    double value = letter == 'X' ? x : (letter == 'Y' ? y : z);
    // For a lathe, with both options set, x = 2.5 is written as -5.
    if (lathe && letter == 'X') {
      if (ctx.format.latheMinus) value = -value;
      if (ctx.format.xAxisDiameter) value *= 2.0;
    }
    const std::string word = ctx.lexer.FormatForLetter(letter, value);
    // The first occurrence of the letter anywhere in the text is taken as its word.
    const size_t at = text.find(letter);
    if (at == std::string::npos) {
      text.push_back(letter);
      text += word;
    } else {
      // Only the value run after the letter is replaced, so "X1.0" with word "2.5" becomes "X2.5".
      const size_t end = ValueRunEnd(text, at + 1, ValueChars::Word);
      text.replace(at + 1, end - at - 1, word);
    }
  }
  if (ctx.format.autoSpaces) text = RespaceLine(text, 0).text;
  TextRun run(ctx, slot);
  // An empty target line takes the new words itself; otherwise an empty line is inserted after it
  // and filled.
  if (!newLine || run.Line(target).empty()) {
    run.Replace(target, text);
  } else {
    ctx.editors.InsertEmptyLine(slot, target + 1);
    run.Replace(target + 1, text);
  }
}

}  // namespace varnek
