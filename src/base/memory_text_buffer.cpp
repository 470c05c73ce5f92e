#include "base/memory_text_buffer.h"

#include <algorithm>
#include <utility>

namespace varnek {
namespace {

// Position of the next line break (CR or LF) at or after `from`, or npos.
std::size_t findBreak(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return std::string_view::npos;
}

// Length of the line break at `at`: 2 for CR LF, else 1.
std::size_t breakLength(std::string_view text, std::size_t at) {
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

MemoryTextBuffer::MemoryTextBuffer(std::string_view text) {
  LoadText(text);
}

void MemoryTextBuffer::LoadText(std::string_view text) {
  m_lines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t at = findBreak(text, start);
    if (at == std::string_view::npos) {
      m_lines.emplace_back(text.substr(start));
      break;
    }
    m_lines.emplace_back(text.substr(start, at - start));
    start = at + breakLength(text, at);
  }
  m_styles.assign(m_lines.size(), LineStyle::None);
  m_caret = Position{};
  m_anchor = Position{};
  m_end = Position{};
  m_hasSelection = false;
  m_topLine = 1;
  m_modified = false;
  ClearUndo();
}

std::string MemoryTextBuffer::Text() const {
  std::size_t size = 0;
  for (const std::string& line : m_lines) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += m_lines[i];
  }
  return text;
}

void MemoryTextBuffer::SetVisibleLineCount(int count) {
  m_visibleLines = std::max(1, count);
}

// --- Lines ----------------------------------------------------------------------------------

int MemoryTextBuffer::LineCount() const {
  return static_cast<int>(m_lines.size());
}

std::string_view MemoryTextBuffer::GetLine(int n) const {
  if (!validLine(n)) return {};
  return m_lines[n - 1];
}

void MemoryTextBuffer::SetLine(int n, std::string_view text) {
  if (!validLine(n)) return;
  beginStep();
  std::size_t at = findBreak(text, 0);
  Change change;
  change.kind = ChangeKind::Set;
  change.line = n - 1;
  change.text = std::exchange(m_lines[n - 1], std::string(text.substr(0, at)));
  record(std::move(change));
  if (at != std::string_view::npos) insertPieces(n, text.substr(at + breakLength(text, at)));
  clampPositions();
  endStep();
}

void MemoryTextBuffer::InsertLine(int n, std::string_view text) {
  if (n < 1 || n > LineCount() + 1) return;
  beginStep();
  insertPieces(n - 1, text);
  clampPositions();
  endStep();
}

void MemoryTextBuffer::DeleteLine(int n) {
  if (!validLine(n)) return;
  beginStep();
  Change change;
  change.kind = ChangeKind::Delete;
  change.line = n - 1;
  change.text = std::move(m_lines[n - 1]);
  change.style = m_styles[n - 1];
  eraseRaw(n - 1);
  record(std::move(change));
  clampPositions();
  endStep();
}

void MemoryTextBuffer::Clear() {
  if (!m_lines.empty()) {
    beginStep();
    Change change;
    change.kind = ChangeKind::Clear;
    change.lines.swap(m_lines);
    change.styles.swap(m_styles);
    record(std::move(change));
    endStep();
  }
  m_caret = Position{};
  m_hasSelection = false;
  m_topLine = 1;
  clampPositions();
}

void MemoryTextBuffer::insertPieces(int index, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    std::size_t at = findBreak(text, start);
    std::string_view piece = text.substr(start, at == std::string_view::npos ? text.npos : at - start);
    insertRaw(index, std::string(piece), LineStyle::None);
    Change change;
    change.kind = ChangeKind::Insert;
    change.line = index;
    record(std::move(change));
    ++index;
    if (at == std::string_view::npos) break;
    start = at + breakLength(text, at);
  }
}

void MemoryTextBuffer::insertRaw(int index, std::string text, LineStyle style) {
  m_lines.insert(m_lines.begin() + index, std::move(text));
  m_styles.insert(m_styles.begin() + index, style);
  // Positions on the line that was pushed down, and below it, follow their text.
  for (Position* p : positions())
    if (p->line > index) ++p->line;
}

void MemoryTextBuffer::eraseRaw(int index) {
  m_lines.erase(m_lines.begin() + index);
  m_styles.erase(m_styles.begin() + index);
  for (Position* p : positions()) {
    if (p->line > index + 1) {
      --p->line;
    } else if (p->line == index + 1) {
      p->column = 0;  // to the start of the line that takes the deleted one's place
    }
  }
}

void MemoryTextBuffer::clampPositions() {
  int last = std::max(1, LineCount());
  for (Position* p : positions()) {
    p->line = std::clamp(p->line, 1, last);
    int length = m_lines.empty() ? 0 : static_cast<int>(m_lines[p->line - 1].size());
    p->column = std::clamp(p->column, 0, length);
  }
  if (m_hasSelection && m_anchor.line == m_end.line && m_anchor.column == m_end.column)
    m_hasSelection = false;
  m_topLine = std::clamp(m_topLine, 1, last);
}

// --- Caret and selection --------------------------------------------------------------------

int MemoryTextBuffer::CaretLine() const {
  return m_caret.line;
}
int MemoryTextBuffer::CaretColumn() const {
  return m_caret.column;
}

void MemoryTextBuffer::SetCaret(int line, int column) {
  m_caret = Position{line, column};
  m_hasSelection = false;
  clampPositions();
}

bool MemoryTextBuffer::HasSelection() const {
  return m_hasSelection;
}

int MemoryTextBuffer::SelectionFirstLine() const {
  return m_hasSelection ? std::min(m_anchor.line, m_end.line) : m_caret.line;
}

int MemoryTextBuffer::SelectionLastLine() const {
  return m_hasSelection ? std::max(m_anchor.line, m_end.line) : m_caret.line;
}

void MemoryTextBuffer::Select(int line1, int col1, int line2, int col2) {
  m_anchor = Position{line1, col1};
  m_end = Position{line2, col2};
  m_hasSelection = true;
  clampPositions();  // also drops the selection when the two ends are (or end up) equal
  m_caret = m_end;
}

void MemoryTextBuffer::ClearSelection() {
  m_hasSelection = false;
}

// --- View -----------------------------------------------------------------------------------

int MemoryTextBuffer::TopVisibleLine() const {
  return m_topLine;
}

void MemoryTextBuffer::SetTopVisibleLine(int n) {
  m_topLine = n;
  clampPositions();
}

int MemoryTextBuffer::VisibleLineCount() const {
  return m_visibleLines;
}

// --- Styles and modified flag ---------------------------------------------------------------

LineStyle MemoryTextBuffer::GetLineStyle(int n) const {
  return validLine(n) ? m_styles[n - 1] : LineStyle::None;
}

void MemoryTextBuffer::SetLineStyle(int n, LineStyle style) {
  if (validLine(n)) m_styles[n - 1] = style;
}

bool MemoryTextBuffer::IsModified() const {
  return m_modified;
}
void MemoryTextBuffer::SetModified(bool modified) {
  m_modified = modified;
}

// --- Undo -----------------------------------------------------------------------------------

void MemoryTextBuffer::BeginUndoGroup() {
  beginStep();
}

void MemoryTextBuffer::EndUndoGroup() {
  if (m_groupDepth > 0) endStep();
}

void MemoryTextBuffer::beginStep() {
  ++m_groupDepth;
}

void MemoryTextBuffer::endStep() {
  if (--m_groupDepth > 0 || m_pending.empty()) return;
  m_undo.push_back(std::move(m_pending));
  m_pending.clear();
}

void MemoryTextBuffer::record(Change change) {
  m_modified = true;
  m_pending.push_back(std::move(change));
}

bool MemoryTextBuffer::CanUndo() const {
  return !m_undo.empty() || !m_pending.empty();
}

void MemoryTextBuffer::Undo() {
  // Changes of a group that is still open are taken back as one step.
  if (!m_pending.empty()) {
    m_undo.push_back(std::move(m_pending));
    m_pending.clear();
  }
  if (m_undo.empty()) return;
  UndoStep step = std::move(m_undo.back());
  m_undo.pop_back();
  for (auto it = step.rbegin(); it != step.rend(); ++it) {
    Change& change = *it;
    switch (change.kind) {
      case ChangeKind::Set:
        m_lines[change.line] = std::move(change.text);
        break;
      case ChangeKind::Insert:
        eraseRaw(change.line);
        break;
      case ChangeKind::Delete:
        insertRaw(change.line, std::move(change.text), change.style);
        break;
      case ChangeKind::Clear:
        m_lines = std::move(change.lines);
        m_styles = std::move(change.styles);
        break;
    }
  }
  m_caret = Position{step.front().line + 1, 0};
  m_hasSelection = false;
  m_modified = true;
  clampPositions();
}

void MemoryTextBuffer::ClearUndo() {
  m_undo.clear();
  m_pending.clear();
}

}  // namespace varnek
