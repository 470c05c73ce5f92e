/*
 * Wraps a QsciScintilla editor as a buffer of lines numbered from 1, read and edited through
 * Scintilla messages; a final line feed does not count as an extra line. Three paths speed up
 * large work. GetLine copies the first 64 lines it is asked for, then hands out views into
 * Scintilla's own buffer. InsertLine inside an undo group collects consecutive appends in
 * m_pendingAppend, and flush writes them before anything reads the document. After kBulkAfter
 * edits in one group, enterBulk copies all lines and marks into vectors, edits go there, and
 * exitBulk writes back only the changed middle when the outermost group ends. Any text change
 * drops cached views and the line count.
 */
#include "app/scintilla_buffer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace varnek {

namespace {

using Sci = QsciScintillaBase;
// How many lines GetLine copies before it hands out views of the document buffer itself.
constexpr size_t kLineCopies = 64;

}  // namespace

// For example, "A\r\nB\rC" becomes "A\nB\nC"; text already using LF is copied unchanged.
std::string ToEditorBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The buffer is a child of the editor and is destroyed with it.
ScintillaBuffer::ScintillaBuffer(QsciScintilla* editor, int slot)
    : QObject(editor), m_editor(editor), m_slot(slot) {
  // Code page 0 and setUtf8(false) keep one byte per character, so Scintilla positions are byte
  // offsets into the core's single-byte text; LF end-of-line makes typed breaks match what this
  // class writes.
  send(Sci::SCI_SETCODEPAGE, 0);
  send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_LF);
  m_editor->setUtf8(false);
  m_editor->setEolMode(QsciScintilla::EolUnix);
  m_editor->setEolVisibility(false);
  // Any change of the text invalidates the lines handed out.
  connect(m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int, int type, const char*, int, int, int, int, int, int, int) {
            // Only insertions and deletions drop the caches; marker and style changes leave
            // handed-out views valid.
            if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) textChanged();
          });
  connect(m_editor, &QsciScintilla::modificationChanged, this, [this](bool) {
    if (m_modifiedListener) m_modifiedListener();
  });
}

long ScintillaBuffer::send(unsigned msg, unsigned long w, long l) const {
  return m_editor->SendScintilla(msg, w, l);
}

void ScintillaBuffer::textChanged() {
  // Views from GetLine become invalid here: copies are freed, and the document pointer is dropped
  // because Scintilla may move its buffer when the text changes.
  m_lineCopies.clear();
  m_document = nullptr;
  m_lineCount = -1;
}

int ScintillaBuffer::length() const {
  return static_cast<int>(send(Sci::SCI_GETLENGTH));
}

bool ScintillaBuffer::endsWithBreak() const {
  const int len = length();
  return len > 0 && send(Sci::SCI_GETCHARAT, static_cast<unsigned long>(len - 1)) == '\n';
}

int ScintillaBuffer::lineStart(int n) const {
  // Lines here count from 1 and Scintilla's from 0, hence n - 1.
  return static_cast<int>(send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(n - 1)));
}

int ScintillaBuffer::lineEnd(int n) const {
  return static_cast<int>(send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(n - 1)));
}

int ScintillaBuffer::position(int line, int column) const {
  // During bulk edits the caret stays in the document as it is.
  const int count = m_bulk ? static_cast<int>(send(Sci::SCI_GETLINECOUNT)) : LineCount();
  if (count == 0) return 0;
  line = std::clamp(line, 1, count);
  const int start = lineStart(line);
  return start + std::clamp(column, 0, lineEnd(line) - start);
}

void ScintillaBuffer::flush() const {
  // const but changes the document: readers call it so that pending appends are in place before
  // they look.
  if (m_pendingAppend.empty()) return;
  std::string text;
  text.swap(m_pendingAppend);
  const int len = length();
  // When the last line has no break, one is put first, so "G0" with pending "G1\n" becomes
  // "G0\nG1\n".
  if (len > 0 && send(Sci::SCI_GETCHARAT, static_cast<unsigned long>(len - 1)) != '\n')
    text.insert(text.begin(), '\n');
  m_editor->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.data());
}

void ScintillaBuffer::replaceRange(int from, int to, const std::string& text) {
  send(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
  send(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
  m_editor->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.data());
}

std::string ScintillaBuffer::Text() const {
  flush();
  std::string text;
  // In bulk mode the text comes from the copies; it is joined with LF and has no final break, as
  // below.
  if (m_bulk) {
    for (size_t i = 0; i < m_bulkLines.size(); ++i) {
      if (i > 0) text.push_back('\n');
      text += m_bulkLines[i];
    }
    return text;
  }
  const int count = LineCount();
  for (int n = 1; n <= count; ++n) {
    if (n > 1) text.push_back('\n');
    text += GetLine(n);
  }
  return text;
}

void ScintillaBuffer::ClearUndo() {
  flush();
  send(Sci::SCI_EMPTYUNDOBUFFER);
}

int ScintillaBuffer::LineCount() const {
  if (m_bulk) return static_cast<int>(m_bulkLines.size());
  flush();
  // Cached until textChanged clears it.
  if (m_lineCount >= 0) return m_lineCount;
  const int len = length();
  // Scintilla counts the empty line after a final break, so "A\nB\n" has three Scintilla lines but
  // two here, as "A\nB" has.
  m_lineCount = len == 0 ? 0 : static_cast<int>(send(Sci::SCI_GETLINECOUNT)) - (endsWithBreak() ? 1 : 0);
  return m_lineCount;
}

std::string_view ScintillaBuffer::GetLine(int n) const {
  if (n < 1 || n > LineCount()) return {};
  if (m_bulk) return m_bulkLines[static_cast<size_t>(n - 1)];
  const int start = lineStart(n);
  const int size = lineEnd(n) - start;
  // After 64 copies, views point straight into Scintilla's buffer and stay valid only until the
  // next text change.
  if (m_document == nullptr && m_lineCopies.size() >= kLineCopies) {
    m_document = static_cast<const char*>(m_editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  }
  if (m_document != nullptr) return std::string_view(m_document + start, static_cast<size_t>(size));
  // Copies are kept in m_lineCopies so their views live until textChanged; the extra byte takes
  // the NUL that SCI_GETTEXTRANGE writes.
  std::string& copy = m_lineCopies.emplace_back(static_cast<size_t>(size) + 1, '\0');
  m_editor->SendScintilla(Sci::SCI_GETTEXTRANGE, static_cast<long>(start), static_cast<long>(start + size),
                          copy.data());
  copy.resize(static_cast<size_t>(size));
  return copy;
}

void ScintillaBuffer::SetLine(int n, std::string_view text) {
  if (n < 1 || n > LineCount()) return;
  // Counting the edit can switch to bulk mode before the edit is made, so the branch below already
  // sees m_bulk.
  noteGroupEdit();
  if (m_bulk) {
    bulkPut(n, text, true);
    return;
  }
  // A text with breaks in it becomes several lines.
  replaceRange(lineStart(n), lineEnd(n), ToEditorBreaks(text));
}

void ScintillaBuffer::InsertLine(int n, std::string_view text) {
  // Only an append right after the known and pending lines is deferred: with 10 lines and 3
  // pending, InsertLine(14, ...) is collected, while InsertLine(5, ...) falls through and
  // LineCount flushes the pending text first.
  if (m_groupDepth > 0 && !m_bulk) {
    if (m_pendingAppend.empty()) {
      // Taken when a collection starts; nothing is pending, so LineCount writes nothing here.
      m_pendingBase = LineCount();
      m_pendingLines = 0;
    }
    if (n == m_pendingBase + m_pendingLines + 1) {
      // Appending inside a group (loading a file): written in one go when the group ends or
      // the text is looked at. Breaks inside the text become LF as in ToEditorBreaks.
      if (text.find('\r') != std::string_view::npos) {
        const std::string piece = ToEditorBreaks(text);
        m_pendingAppend += piece;
        // The breaks inside the text count as lines, so the next append's number is known.
        m_pendingLines += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
      } else {
        m_pendingAppend += text;
        m_pendingLines += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
      }
      m_pendingAppend.push_back('\n');
      ++m_pendingLines;
      return;
    }
  }
  // n may be count + 1, which appends a line.
  if (n < 1 || n > LineCount() + 1) return;
  noteGroupEdit();
  if (m_bulk) {
    bulkPut(n, text, false);
    return;
  }
  const int count = LineCount();
  std::string piece = ToEditorBreaks(text);
  piece.push_back('\n');
  if (n <= count) {
    const int at = lineStart(n);
    replaceRange(at, at, piece);
    return;
  }
  // As in flush, a last line without a break gets one before the new line.
  if (length() > 0 && !endsWithBreak()) piece.insert(piece.begin(), '\n');
  const int at = length();
  replaceRange(at, at, piece);
}

void ScintillaBuffer::DeleteLine(int n) {
  if (n < 1 || n > LineCount()) return;
  noteGroupEdit();
  if (m_bulk) {
    m_bulkLines.erase(m_bulkLines.begin() + (n - 1));
    m_bulkMarks.erase(m_bulkMarks.begin() + (n - 1));
    return;
  }
  const int count = LineCount();
  // A line's marks go with it (the editor would hand them to the next line).
  for (int mark : {kMarkBreakpoint, kMarkBreakpointDot, kMarkPlotLine, kMarkSequence}) {
    send(Sci::SCI_MARKERDELETE, static_cast<unsigned long>(n - 1), mark);
  }
  // A line followed by another line or a final break goes with its own break; the last line
  // without one takes the break before it ("A\nB" deleting 2 gives "A"); a single line empties the
  // document.
  if (n < count || endsWithBreak()) {
    replaceRange(lineStart(n), lineStart(n + 1), std::string());
  } else if (n > 1) {
    replaceRange(lineEnd(n - 1), length(), std::string());
  } else {
    replaceRange(0, length(), std::string());
  }
}

void ScintillaBuffer::Clear() {
  // Pending appends are dropped without being written.
  m_pendingAppend.clear();
  if (m_bulk) {
    m_bulkLines.clear();
    m_bulkMarks.clear();
    return;
  }
  if (length() == 0) return;
  send(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
  replaceRange(0, length(), std::string());
}

int ScintillaBuffer::CaretLine() const {
  if (m_bulk && m_bulkCaretLine > 0) return m_bulkCaretLine;
  const int count = LineCount();
  const int line = static_cast<int>(send(Sci::SCI_LINEFROMPOSITION, send(Sci::SCI_GETCURRENTPOS))) + 1;
  return std::clamp(line, 1, std::max(count, 1));
}

int ScintillaBuffer::CaretColumn() const {
  if (m_bulk && m_bulkCaretLine > 0) return m_bulkCaretColumn;
  const int count = LineCount();
  if (count == 0) return 0;
  const int pos = static_cast<int>(send(Sci::SCI_GETCURRENTPOS));
  const int line = static_cast<int>(send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos))) + 1;
  // A caret on the empty line after a final break is at the end of the last counted line.
  if (line > count) return lineEnd(count) - lineStart(count);
  return pos - lineStart(line);
}

void ScintillaBuffer::SetCaret(int line, int column) {
  if (m_bulk) {
    // Put in place when the bulk edit ends: the document does not have these lines yet.
    m_bulkCaretLine = std::clamp(line, 1, std::max(1, LineCount()));
    // Only the column's lower bound is set here; position clamps it against the line when the bulk
    // edit ends.
    m_bulkCaretColumn = std::max(0, column);
    return;
  }
  send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(position(line, column)));
}

bool ScintillaBuffer::HasSelection() const {
  return send(Sci::SCI_GETSELECTIONEMPTY) == 0;
}

int ScintillaBuffer::SelectionFirstLine() const {
  if (!HasSelection()) return CaretLine();
  const int line = static_cast<int>(send(Sci::SCI_LINEFROMPOSITION, send(Sci::SCI_GETSELECTIONSTART))) + 1;
  return std::clamp(line, 1, std::max(LineCount(), 1));
}

int ScintillaBuffer::SelectionLastLine() const {
  if (!HasSelection()) return CaretLine();
  const int line = static_cast<int>(send(Sci::SCI_LINEFROMPOSITION, send(Sci::SCI_GETSELECTIONEND))) + 1;
  return std::clamp(line, 1, std::max(LineCount(), 1));
}

void ScintillaBuffer::Select(int line1, int col1, int line2, int col2) {
  send(Sci::SCI_SETSEL, static_cast<unsigned long>(position(line1, col1)), position(line2, col2));
}

void ScintillaBuffer::ClearSelection() {
  send(Sci::SCI_SETEMPTYSELECTION, send(Sci::SCI_GETCURRENTPOS));
}

int ScintillaBuffer::TopVisibleLine() const {
  // Counts document lines, so folded or wrapped lines above the top do not shift the number.
  return static_cast<int>(send(Sci::SCI_DOCLINEFROMVISIBLE, send(Sci::SCI_GETFIRSTVISIBLELINE))) + 1;
}

void ScintillaBuffer::SetTopVisibleLine(int n) {
  // Written first, so appended lines exist before the view scrolls to them.
  flush();
  send(Sci::SCI_SETFIRSTVISIBLELINE,
       send(Sci::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(std::max(n, 1) - 1)));
}

int ScintillaBuffer::VisibleLineCount() const {
  return std::max(1, static_cast<int>(send(Sci::SCI_LINESONSCREEN)));
}

LineStyle ScintillaBuffer::GetLineStyle(int n) const {
  if (n < 1 || n > LineCount()) return LineStyle::None;
  const unsigned marks =
      m_bulk ? m_bulkMarks[static_cast<size_t>(n - 1)]
             : static_cast<unsigned>(send(Sci::SCI_MARKERGET, static_cast<unsigned long>(n - 1)));
  // A plot line wins over a breakpoint when both marks are set.
  if (marks & (1u << kMarkPlotLine)) return LineStyle::PlotLine;
  if (marks & (1u << kMarkBreakpoint)) return LineStyle::BreakPoint;
  return LineStyle::None;
}

void ScintillaBuffer::markLine(int n, LineStyle style) {
  const unsigned long line = static_cast<unsigned long>(n - 1);
  // kMarkSequence is not among these, so a sequence mark stays on the line.
  for (int mark : {kMarkBreakpoint, kMarkBreakpointDot, kMarkPlotLine})
    send(Sci::SCI_MARKERDELETE, line, mark);
  const int start = lineStart(n);
  const int size = lineEnd(n) - start;
  send(Sci::SCI_SETINDICATORCURRENT, kIndicatorWhiteText);
  // The white text is cleared over the whole line, then refilled below for the styles that use it.
  send(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), size);
  switch (style) {
    case LineStyle::BreakPoint:
      send(Sci::SCI_MARKERADD, line, kMarkBreakpoint);
      send(Sci::SCI_MARKERADD, line, kMarkBreakpointDot);
      // Slot 2 shows breakpoint lines with white text as well.
      if (m_slot == 2) send(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), size);
      break;
    case LineStyle::PlotLine:
      send(Sci::SCI_MARKERADD, line, kMarkPlotLine);
      // Plot lines always get white text, in either slot.
      send(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), size);
      break;
    case LineStyle::None:
      break;
  }
}

void ScintillaBuffer::SetLineStyle(int n, LineStyle style) {
  if (n < 1 || n > LineCount()) return;
  if (m_bulk) {
    unsigned& marks = m_bulkMarks[static_cast<size_t>(n - 1)];
    // Only the three style bits are replaced; other marks such as kMarkSequence stay.
    marks &= ~((1u << kMarkBreakpoint) | (1u << kMarkBreakpointDot) | (1u << kMarkPlotLine));
    if (style == LineStyle::BreakPoint) marks |= (1u << kMarkBreakpoint) | (1u << kMarkBreakpointDot);
    if (style == LineStyle::PlotLine) marks |= 1u << kMarkPlotLine;
    return;
  }
  markLine(n, style);
}

void ScintillaBuffer::ClearMarks(int marker) {
  if (m_bulk) {
    for (unsigned& marks : m_bulkMarks) marks &= ~(1u << marker);
    return;
  }
  send(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(marker));
}

void ScintillaBuffer::AddMark(int n, int marker) {
  if (n < 1 || n > LineCount()) return;
  if (m_bulk) {
    m_bulkMarks[static_cast<size_t>(n - 1)] |= 1u << marker;
    return;
  }
  send(Sci::SCI_MARKERADD, static_cast<unsigned long>(n - 1), marker);
}

bool ScintillaBuffer::IsModified() const {
  // During a bulk edit the document is not yet written, so the buffer reports itself modified.
  if (m_bulk) return true;
  flush();
  // m_forcedModified keeps the buffer modified even at Scintilla's save point, as for recovered
  // text.
  return m_forcedModified || send(Sci::SCI_GETMODIFY) != 0;
}

void ScintillaBuffer::SetModified(bool modified) {
  flush();
  m_forcedModified = modified;
  // Clearing it also sets Scintilla's save point, so undoing back to this state reads as
  // unmodified.
  if (!modified) send(Sci::SCI_SETSAVEPOINT);
  // Called directly because changing m_forcedModified raises no editor signal.
  if (m_modifiedListener) m_modifiedListener();
}

void ScintillaBuffer::BeginUndoGroup() {
  // Groups nest; only the outermost begins and ends a Scintilla undo action, so the whole group
  // undoes in one step.
  if (m_groupDepth++ == 0) send(Sci::SCI_BEGINUNDOACTION);
}

void ScintillaBuffer::EndUndoGroup() {
  if (m_groupDepth == 0) return;
  // Pending appends are written before the depth check, so they land inside the undo action.
  flush();
  if (--m_groupDepth > 0) return;
  // The bulk text goes back before SCI_ENDUNDOACTION, so it undoes with the rest of the group.
  if (m_bulk) exitBulk();
  m_groupEdits = 0;
  send(Sci::SCI_ENDUNDOACTION);
}

// ---- Bulk edits --------------------------------------------------------------------------------

void ScintillaBuffer::noteGroupEdit() {
  // Only edits inside a group count; outside one, each edit goes straight to the document.
  if (m_groupDepth == 0 || m_bulk) return;
  if (++m_groupEdits >= kBulkAfter) enterBulk();
}

void ScintillaBuffer::enterBulk() {
  flush();
  const int count = LineCount();
  const int len = length();
  const char* doc = static_cast<const char*>(m_editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  m_bulkTrailingBreak = endsWithBreak();
  m_bulkLines.clear();
  // Room for about one eighth more lines before the vector grows.
  m_bulkLines.reserve(static_cast<size_t>(count) + static_cast<size_t>(count) / 8);
  int from = 0;
  for (int n = 0; n < count; ++n) {
    // Each line runs to the next LF; the line count excludes a final break, so the last line ends
    // at len.
    int to = from;
    while (to < len && doc[to] != '\n') ++to;
    m_bulkLines.emplace_back(doc + from, static_cast<size_t>(to - from));
    from = to + 1;
  }
  m_bulkMarks.assign(static_cast<size_t>(count), 0u);
  // SCI_MARKERNEXT with mask -1 finds the next line with any mark; the loop stops at -1 or at the
  // line after a final break.
  for (long line = send(Sci::SCI_MARKERNEXT, 0, -1); line >= 0 && line < count;
       line = send(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), -1)) {
    m_bulkMarks[static_cast<size_t>(line)] =
        static_cast<unsigned>(send(Sci::SCI_MARKERGET, static_cast<unsigned long>(line)));
  }
  // No caret waits to be placed yet.
  m_bulkCaretLine = 0;
  m_bulk = true;
}

void ScintillaBuffer::bulkPut(int n, std::string_view text, bool replace) {
  // A text with line breaks in it makes several lines, as it would in the document.
  std::string piece = ToEditorBreaks(text);
  auto at = static_cast<size_t>(n - 1);
  size_t from = 0;
  bool first = true;
  for (;;) {
    const size_t to = piece.find('\n', from);
    std::string line = piece.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (first && replace) {
      m_bulkLines[at] = std::move(line);
    } else {
      m_bulkLines.insert(m_bulkLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
      m_bulkMarks.insert(m_bulkMarks.begin() + static_cast<std::ptrdiff_t>(at), 0u);
    }
    first = false;
    ++at;
    if (to == std::string::npos) break;
    from = to + 1;
  }
}

void ScintillaBuffer::exitBulk() {
  m_bulk = false;
  std::string text;
  // Starts at the line count to leave room for the LF between lines.
  size_t size = m_bulkLines.size();
  for (const std::string& line : m_bulkLines) size += line.size();
  text.reserve(size);
  for (size_t i = 0; i < m_bulkLines.size(); ++i) {
    if (i > 0) text.push_back('\n');
    text += m_bulkLines[i];
  }
  // The final break is restored only when there are lines; an empty list gives an empty document.
  if (m_bulkTrailingBreak && !m_bulkLines.empty()) text.push_back('\n');
  m_bulkLines = {};
  // Only the part between the unchanged start and the unchanged end is replaced.
  const int len = length();
  const char* doc = static_cast<const char*>(m_editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  const size_t oldSize = static_cast<size_t>(len);
  // For example, old "G0\nG1\nG2" and new "G0\nG9\nG2" give a prefix of 4 and a suffix of 4, so
  // only [4, 5) is replaced with "9".
  size_t prefix = 0;
  while (prefix < oldSize && prefix < text.size() && doc[prefix] == text[prefix]) ++prefix;
  size_t suffix = 0;
  // Both bounds keep the suffix from overlapping the prefix when the texts share characters around
  // the change.
  while (suffix < oldSize - prefix && suffix < text.size() - prefix &&
         doc[oldSize - 1 - suffix] == text[text.size() - 1 - suffix])
    ++suffix;
  // Equal texts make no replacement at all, so Scintilla records no change.
  if (prefix < oldSize || prefix < text.size()) {
    replaceRange(static_cast<int>(prefix), static_cast<int>(oldSize - suffix),
                 text.substr(prefix, text.size() - suffix - prefix));
  }
  // The marks go back on their lines, with the white text of the marked lines.
  send(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
  send(Sci::SCI_SETINDICATORCURRENT, kIndicatorWhiteText);
  send(Sci::SCI_INDICATORCLEARRANGE, 0, length());
  const std::vector<unsigned> marks = std::move(m_bulkMarks);
  m_bulkMarks = {};
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i] == 0) continue;
    // Kept apart because markLine handles only the three style marks.
    const unsigned sequence = marks[i] & (1u << kMarkSequence);
    const int n = static_cast<int>(i) + 1;
    if (marks[i] & (1u << kMarkPlotLine))
      markLine(n, LineStyle::PlotLine);
    else if (marks[i] & (1u << kMarkBreakpoint))
      markLine(n, LineStyle::BreakPoint);
    if (sequence) send(Sci::SCI_MARKERADD, static_cast<unsigned long>(i), kMarkSequence);
  }
  // m_bulk is already false, so SetCaret now moves the real caret.
  if (m_bulkCaretLine > 0) SetCaret(m_bulkCaretLine, m_bulkCaretColumn);
  m_bulkCaretLine = 0;
}

}  // namespace varnek
