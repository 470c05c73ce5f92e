/*
 * Wraps the buffers of the editor slots in range-checked line operations: a slot with no buffer,
 * or a line outside the buffer, reads as empty and writes as nothing. Text from files and from
 * replacement strings goes through one line splitter that accepts CR LF, lone CR or lone LF. Each
 * slot also keeps one plot mark: the line that shows the plot-line style and whether a breakpoint
 * lay under it. ShowPlotLine sets the mark, DeleteLine moves it, and ClearPlotLine,
 * RemovePlotMarks, SetSlot, ClearText and file loading drop it, so a breakpoint style can be put
 * back when the mark leaves its line.
 */
#include "nc/program_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace varnek {

namespace {

// Splits text at every CR LF, lone CR or lone LF and calls `emit` with each piece.
template <typename Emit>
void forEachLine(std::string_view text, Emit emit) {
  // The last piece is always emitted, even when it is empty: "a\n" gives "a" and "", and empty
  // text gives one empty piece, which callers that load files remove themselves.
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      emit(text.substr(start, i - start));
      // A CR directly followed by LF counts as one break, so "a\r\nb" gives "a" and "b" with no
      // empty line between them.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  emit(text.substr(start));
}

bool twinTurretsOn(const MachineFormat& f) { return f.twinTurrets; }
bool twinEditorsOn(const MachineFormat& f) { return f.twinEditors; }
bool noSyncEditorsOn(const MachineFormat& f) { return f.noSyncEditors; }

}  // namespace

void Editors::SetSlot(int slot, TextBuffer* buffer) {
  // Index 0 of both arrays is unused, so slot numbers index them directly. A new buffer starts
  // with no plot mark because the old mark's line belonged to the previous buffer.
  if (slot < 1 || slot > kSlotCount) return;
  m_slots[slot] = buffer;
  m_plotMarks[slot] = {};
}

TextBuffer* Editors::Slot(int slot) const {
  if (slot < 1 || slot > kSlotCount) return nullptr;
  return m_slots[slot];
}

bool Editors::TwinTurrets() const { return twinTurretsOn(m_format); }

bool Editors::TwoEditorsInUse() const { return twinTurretsOn(m_format) || twinEditorsOn(m_format); }

// ---- Reading ----

int Editors::LineCount(int slot) const {
  const TextBuffer* b = Buffer(slot);
  return b ? b->LineCount() : 0;
}

std::string_view Editors::GetLine(int slot, int n) const {
  const TextBuffer* b = Buffer(slot);
  if (!b || n < 1 || n > b->LineCount()) return {};
  return b->GetLine(n);
}

int Editors::LineLength(int slot, int n) const { return static_cast<int>(GetLine(slot, n).size()); }

int Editors::CurrentLine(int slot) const {
  const TextBuffer* b = Buffer(slot);
  return b ? b->CaretLine() : 0;
}

bool Editors::HasSelection(int slot) const {
  const TextBuffer* b = Buffer(slot);
  return b && b->HasSelection();
}

int Editors::SelectionFirstLine(int slot) const {
  const TextBuffer* b = Buffer(slot);
  if (!b) return 0;
  return b->HasSelection() ? b->SelectionFirstLine() : b->CaretLine();
}

int Editors::SelectionLastLine(int slot) const {
  const TextBuffer* b = Buffer(slot);
  if (!b) return 0;
  return b->HasSelection() ? b->SelectionLastLine() : b->CaretLine();
}

LineRange Editors::WorkRange(int slot) const {
  const TextBuffer* b = Buffer(slot);
  if (!b) return {};
  if (b->HasSelection()) return {b->SelectionFirstLine(), b->SelectionLastLine()};
  return {b->CaretLine(), b->LineCount()};
}

int Editors::TopVisibleLine(int slot) const {
  const TextBuffer* b = Buffer(slot);
  return b ? b->TopVisibleLine() : 0;
}

int Editors::VisibleLineCount(int slot) const {
  const TextBuffer* b = Buffer(slot);
  return b ? b->VisibleLineCount() : 0;
}

bool Editors::IsModified(int slot) const {
  const TextBuffer* b = Buffer(slot);
  return b && b->IsModified();
}

bool Editors::ProgramModified() const {
  // A change counts only while the current NC editor holds at least one line, so an emptied
  // program is not reported as modified.
  bool modified = TwoEditorsInUse() ? (IsModified(1) || IsModified(2)) : IsModified(1);
  return modified && LineCount(m_currentNc) > 0;
}

bool Editors::IsBreakpointLine(int slot, int n) const {
  const TextBuffer* b = Buffer(slot);
  if (!b || n < 1 || n > b->LineCount()) return false;
  LineStyle style = b->GetLineStyle(n);
  if (style == LineStyle::BreakPoint) return true;
  // The plot-line mark covers a breakpoint without removing it.
  const PlotMark& mark = m_plotMarks[slot];
  return style == LineStyle::PlotLine && mark.line == n && mark.wasBreakpoint;
}

int Editors::FindNext(int slot, std::string_view text) {
  TextBuffer* b = Buffer(slot);
  if (!b || text.empty()) return 0;
  const int count = b->LineCount();
  // The caret line is searched from the caret column and every later line from column 0. A hit
  // that starts at the caret column itself is found.
  int line = std::max(1, b->CaretLine());
  size_t column = static_cast<size_t>(std::max(0, b->CaretColumn()));
  const char commentStart = m_format.commentChar;
  for (; line <= count; ++line, column = 0) {
    std::string_view s = b->GetLine(line);
    size_t comment = s.find(commentStart);
    // Only the first hit of each line is checked: if it starts past the comment start the line is
    // left, otherwise it is returned. A hit that starts on the comment character itself is not
    // taken as inside the comment.
    for (size_t pos = s.find(text, column); pos != std::string_view::npos; pos = s.find(text, pos + 1)) {
      if (comment != std::string_view::npos && pos > comment) break;  // inside the comment
      int from = static_cast<int>(pos);
      int to = static_cast<int>(pos + text.size());
      b->Select(line, from, line, to);  // the caret goes after the hit
      return line;
    }
  }
  return 0;
}

// ---- Writing ----

void Editors::AppendLine(int slot, std::string_view text) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  b->InsertLine(b->LineCount() + 1, text);
}

void Editors::InsertAfterCurrent(int slot, std::string_view text) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  const int count = b->LineCount();
  const int current = b->CaretLine();
  int at;
  if (count == 0 || current >= count)
    at = count + 1;
  else
    at = std::max(1, current) + 1;
  b->InsertLine(at, text);
  b->ClearSelection();
  b->SetCaret(at, 0);
}

void Editors::InsertBeforeCurrent(int slot, std::string_view text) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  int at = std::clamp(b->CaretLine(), 1, b->LineCount() + 1);
  b->InsertLine(at, text);
  b->ClearSelection();
  b->SetCaret(at, 0);
}

void Editors::InsertEmptyLine(int slot, int n) {
  TextBuffer* b = Buffer(slot);
  // n may be one past the last line, which appends.
  if (!b || n < 1 || n > b->LineCount() + 1) return;
  b->InsertLine(n, {});
}

void Editors::DeleteLine(int slot, int n) {
  TextBuffer* b = Buffer(slot);
  if (!b || n < 1 || n > b->LineCount()) return;
  PlotMark& mark = m_plotMarks[slot];
  // The mark follows its line: deleting the marked line drops the mark, because the style goes
  // with the line, and deleting a line above the mark moves it up by one.
  if (mark.line == n)
    mark = {};
  else if (mark.line > n)
    --mark.line;
  b->DeleteLine(n);
}

void Editors::ClearText(int slot) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  b->Clear();
  m_plotMarks[slot] = {};
}

void Editors::ClearModified(int slot) {
  TextBuffer* b = Buffer(slot);
  if (b) b->SetModified(false);
}

void Editors::OpenLineAfterCurrent(int slot) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  const int count = b->LineCount();
  const int current = b->CaretLine();
  int at = (count == 0 || current >= count) ? count + 1 : std::max(1, current) + 1;
  b->InsertLine(at, {});
  b->ClearSelection();
  b->SetCaret(at, 0);
}

void Editors::ReplaceLine(int slot, int n, std::string_view text) {
  TextBuffer* b = Buffer(slot);
  if (!b || n < 1) return;
  // One undo group, so a replacement of several lines is undone in one step.
  b->BeginUndoGroup();
  int at = n;
  bool first = true;
  forEachLine(text, [&](std::string_view piece) {
    if (first) {
      if (at <= b->LineCount())
        b->SetLine(at, piece);
      else
        b->InsertLine(b->LineCount() + 1, piece);
      first = false;
    } else {
      b->InsertLine(at, piece);
    }
    at = std::min(at, b->LineCount()) + 1;
  });
  b->EndUndoGroup();
  b->ClearSelection();
  // The caret goes to line n, or to the last line when n was past the end.
  b->SetCaret(std::min(n, b->LineCount()), 0);
}

void Editors::MakeVisible(TextBuffer& b, int n) {
  const int top = b.TopVisibleLine();
  // The view scrolls only when n is off screen: above it, n becomes the top line; below it, n
  // becomes the bottom line. With top 10 and 20 lines visible, n = 35 sets the top to 16. A
  // visible count of 0 is taken as 1.
  const int visible = std::max(1, b.VisibleLineCount());
  if (n < top)
    b.SetTopVisibleLine(n);
  else if (n >= top + visible)
    b.SetTopVisibleLine(n - visible + 1);
}

void Editors::GoToLine(int slot, int n) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  n = std::clamp(n, 1, std::max(1, b->LineCount()));
  b->ClearSelection();
  b->SetCaret(n, 0);
  MakeVisible(*b, n);
}

void Editors::SelectInLine(int slot, int n, int from, int to) {
  TextBuffer* b = Buffer(slot);
  if (!b || n < 1 || n > b->LineCount()) return;
  b->Select(n, from, n, to);
  MakeVisible(*b, n);
  if (slot == 1 && twinTurretsOn(m_format) && !noSyncEditorsOn(m_format)) {
    // Keep turret B level with turret A: the line in the middle of slot 1 tops slot 2.
    if (TextBuffer* second = Buffer(2))
      second->SetTopVisibleLine(b->TopVisibleLine() + b->VisibleLineCount() / 2);
  }
}

void Editors::SelectLines(int slot, int a, int b) {
  TextBuffer* buf = Buffer(slot);
  // The pair 0 and 0 means no lines and leaves the selection as it is.
  if (!buf || (a == 0 && b == 0)) return;
  const int count = buf->LineCount();
  if (count == 0) return;
  a = std::clamp(a, 1, count);
  b = std::min(b, count);
  b = std::max(b, a);
  buf->Select(a, 0, b, static_cast<int>(buf->GetLine(b).size()));
}

void Editors::ClearPlotLine(int slot) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  PlotMark& mark = m_plotMarks[slot];
  // The old style comes back only if the line still shows the plot-line style; the mark is dropped
  // in every case.
  if (mark.line >= 1 && mark.line <= b->LineCount() && b->GetLineStyle(mark.line) == LineStyle::PlotLine)
    b->SetLineStyle(mark.line, mark.wasBreakpoint ? LineStyle::BreakPoint : LineStyle::None);
  mark = {};
}

void Editors::RemovePlotMarks(int slot) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  // The mark is copied first because ClearPlotLine resets it. Its breakpoint flag is then given to
  // every line that still shows the plot-line style.
  const PlotMark mark = m_plotMarks[slot];
  ClearPlotLine(slot);
  const int count = b->LineCount();
  for (int n = 1; n <= count; ++n) {
    if (b->GetLineStyle(n) != LineStyle::PlotLine) continue;
    // A mark that moved with its line: its breakpoint is known only when it is the remembered one.
    b->SetLineStyle(n, mark.wasBreakpoint ? LineStyle::BreakPoint : LineStyle::None);
  }
}

void Editors::ShowPlotLine(int slot, int n) {
  TextBuffer* b = Buffer(slot);
  if (!b) return;
  const int count = b->LineCount();
  if (count == 0) return;
  n = std::clamp(n, 1, count);
  // The previous mark goes; a breakpoint under it gets its own style back.
  if (m_plotMarks[slot].line != n) ClearPlotLine(slot);
  PlotMark& mark = m_plotMarks[slot];
  // When n is already the marked line, its style is now the plot-line style, and reading it again
  // would lose the breakpoint. The flag recorded when the mark arrived is therefore kept.
  if (mark.line != n) {
    mark.wasBreakpoint = b->GetLineStyle(n) == LineStyle::BreakPoint;
    mark.line = n;
  }
  b->SetTopVisibleLine(std::max(1, n - 1));
  b->ClearSelection();
  b->SetCaret(n, 0);
  b->SetLineStyle(n, LineStyle::PlotLine);
}

void Editors::ScrollToTop(int slot, int n) {
  TextBuffer* b = Buffer(slot);
  if (b) b->SetTopVisibleLine(std::max(1, n));
}

void Editors::ScrollByHalfPage(int slot, int n) {
  TextBuffer* b = Buffer(slot);
  // The new top line is n plus half the visible lines: n = 10 with 30 lines visible gives 25.
  if (b) b->SetTopVisibleLine(std::max(1, n + b->VisibleLineCount() / 2));
}

void Editors::ToggleBreakpoint(int slot, int n) {
  TextBuffer* b = Buffer(slot);
  if (!b || n < 1 || n > b->LineCount()) return;
  PlotMark& mark = m_plotMarks[slot];
  LineStyle style = b->GetLineStyle(n);
  if (style == LineStyle::PlotLine && mark.line == n) {
    // The plot-line mark stays visible; the breakpoint under it switches.
    mark.wasBreakpoint = !mark.wasBreakpoint;
    return;
  }
  // Any other style becomes a breakpoint, including a plot-line style away from the mark; a
  // breakpoint becomes plain.
  b->SetLineStyle(n, style == LineStyle::BreakPoint ? LineStyle::None : LineStyle::BreakPoint);
}

bool Editors::LoadFileIntoEditor(int slot, const std::string& path) {
  TextBuffer* b = Buffer(slot);
  if (!b) return false;
  // Binary mode keeps the CR bytes, so the splitter decides where lines break, not the stream.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With the skip-nulls option, NUL bytes are removed from each line before it is inserted.
  const bool skipNulls = m_format.Use(kOptSkipNulls);
  // Clearing and filling form one undo group, and the old plot mark goes with the old text.
  b->BeginUndoGroup();
  b->Clear();
  m_plotMarks[slot] = {};
  // n counts the pieces: "G0\nG1\n" gives 3, the third one empty, and that last piece is then
  // deleted as a final line break.
  int n = 0;
  forEachLine(text, [&](std::string_view piece) {
    ++n;
    if (skipNulls && piece.find('\0') != std::string_view::npos) {
      std::string clean(piece);
      clean.erase(std::remove(clean.begin(), clean.end(), '\0'), clean.end());
      b->InsertLine(n, clean);
    } else {
      b->InsertLine(n, piece);
    }
  });
  // A final line break does not start another line.
  if (n > 1 && b->GetLine(n).empty() && !text.empty() && (text.back() == '\n' || text.back() == '\r'))
    b->DeleteLine(n);
  // An empty file still yields one empty piece. It is removed so the buffer ends with no lines
  // when that piece is the only line.
  if (text.empty() && b->LineCount() == 1) b->DeleteLine(1);
  b->EndUndoGroup();
  b->SetCaret(1, 0);
  b->SetTopVisibleLine(1);
  b->SetModified(false);
  return true;
}

std::string_view Editors::LineBreak() const {
  // The setter keeps the style within 1 to 3; 1 and any value outside that range give CR LF.
  switch (m_lineBreakStyle) {
    case 2: return "\r";
    case 3: return "\n";
    default: return "\r\n";
  }
}

}  // namespace varnek
