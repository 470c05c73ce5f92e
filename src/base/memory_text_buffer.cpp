/*
 * Holds an editable text as lines in memory. Loaded text stays one byte block, indexed every
 * kStride lines and read through a cache of the last line found. expand turns it into one string
 * per line before the first change. Each public change brackets its edits with beginStep/endStep,
 * and record collects every edit into m_pending. The outermost endStep moves m_pending onto m_undo
 * as one step, which Undo replays in reverse. insertRaw and eraseRaw move the caret and selection
 * ends with the text, and clampPositions then pulls every position back inside it.
 */
#include "base/memory_text_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace varnek {
namespace {

// Position of the next line break (CR or LF) at or after `from`, or npos.
std::size_t findBreak(std::string_view text, std::size_t from) {
  // A plain byte scan that stops at the first CR or LF, so a CR LF pair is found at its CR.
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return std::string_view::npos;
}

// Length of the line break at `at`: 2 for CR LF, else 1.
std::size_t breakLength(std::string_view text, std::size_t at) {
  // A CR in the last byte has no LF to pair with, so it counts as a break of length 1.
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

MemoryTextBuffer::MemoryTextBuffer(std::string_view text) {
  LoadText(text);
}

void MemoryTextBuffer::LoadText(std::string_view text) {
  AdoptText(std::string(text));
}

void MemoryTextBuffer::AdoptText(std::string&& text) {
  // Compact mode reads lines from the block only, so the per-line vectors give back their memory
  // here.
  m_lines.clear();
  m_lines.shrink_to_fit();
  m_styles.clear();
  m_styles.shrink_to_fit();
  m_block = std::move(text);
  m_blockStyles.clear();
  m_compact = true;
  indexBlock();
  m_caret = Position{};
  m_anchor = Position{};
  m_end = Position{};
  m_hasSelection = false;
  m_topLine = 1;
  m_modified = false;
  // Recorded changes hold line indexes of the text being replaced, so they are dropped with it.
  ClearUndo();
}

std::string MemoryTextBuffer::Text() const {
  const int count = LineCount();
  std::size_t size = 0;
  // Each line is counted with one byte for its separator, one byte more than the joined text
  // needs.
  for (int n = 1; n <= count; ++n) size += GetLine(n).size() + 1;
  std::string text;
  text.reserve(size);
  for (int n = 1; n <= count; ++n) {
    if (n > 1) text += '\n';
    text += GetLine(n);
  }
  return text;
}

// --- The loaded block -----------------------------------------------------------------------

void MemoryTextBuffer::indexBlock() {
  m_starts.clear();
  m_blockLines = 0;
  // Forgets the cached line, since its offsets belong to the previous block.
  m_foundLine = 0;
  const std::string_view text = m_block;
  m_breaks = Breaks::LineFeed;
  // Classifies the breaks by checking every CR. "a\r\nb" stays CrLf, but in "a\r\nb\rc" the second
  // CR is followed by 'c', so the block becomes Mixed and the loop stops.
  for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
    m_breaks = Breaks::CrLf;
    if (at + 1 == text.size() || text[at + 1] != '\n') {
      m_breaks = Breaks::Mixed;
      break;
    }
  }
  std::size_t start = 0;
  while (start < text.size()) {
    if (m_blockLines % kStride == 0) m_starts.push_back(start);
    ++m_blockLines;
    const std::size_t end = blockLineEnd(start);
    // A final break moves start to text.size() and ends the loop without an extra line, so "A\n"
    // has one line and "" none.
    if (end == text.size()) break;
    start = end + breakLength(text, end);
  }
  m_starts.shrink_to_fit();
}

std::size_t MemoryTextBuffer::blockLineEnd(std::size_t start) const {
  if (m_breaks == Breaks::Mixed) {
    const std::size_t at = findBreak(m_block, start);
    return at == std::string_view::npos ? m_block.size() : at;
  }
  // The first LF ends the line; with CR LF breaks a CR can only stand just before it.
  const char* const data = m_block.data();
  // In LineFeed and CrLf blocks no lone CR exists, so the first LF always ends the line and memchr
  // can find it.
  const void* lf = std::memchr(data + start, '\n', m_block.size() - start);
  if (lf == nullptr) return m_block.size();
  const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
  // A CR just before the LF is excluded from the line: in "ab\r\n" the LF is at 3 and the line
  // ends at 2. When end equals start the line is empty and has no CR to drop.
  return m_breaks == Breaks::CrLf && end > start && data[end - 1] == '\r' ? end - 1 : end;
}

std::string_view MemoryTextBuffer::blockLine(int n) const {
  const std::string_view text = m_block;
  // Asking again for the cached line costs no scan.
  if (n == m_foundLine) return text.substr(m_foundStart, m_foundEnd - m_foundStart);
  int line = 0;
  std::size_t start = 0;
  std::size_t end = 0;
  if (m_foundLine > 0 && n > m_foundLine && n - m_foundLine < kStride) {
    line = m_foundLine;  // on from the last line found: reading in order needs no search
    start = m_foundStart;
    end = m_foundEnd;
  } else {
    const std::size_t mark = static_cast<std::size_t>((n - 1) / kStride);
    line = static_cast<int>(mark) * kStride + 1;
    start = m_starts[mark];
    end = blockLineEnd(start);
  }
  for (; line < n; ++line) {
    // Each step skips the break that ended the previous line.
    start = end + breakLength(text, end);
    end = blockLineEnd(start);
  }
  // The cache fields are mutable, so this const reader can update them.
  m_foundLine = n;
  m_foundStart = start;
  m_foundEnd = end;
  return text.substr(start, end - start);
}

void MemoryTextBuffer::expand() {
  if (!m_compact) return;
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(m_blockLines));
  // The lines are read in order, so each blockLine call steps on from the cache.
  for (int n = 1; n <= m_blockLines; ++n) lines.emplace_back(blockLine(n));
  m_lines = std::move(lines);
  m_styles.assign(m_lines.size(), LineStyle::None);
  // m_blockStyles holds 1-based line numbers, while m_styles is indexed from 0.
  for (const auto& [line, style] : m_blockStyles) m_styles[static_cast<std::size_t>(line - 1)] = style;
  m_compact = false;
  // Swapping with an empty object gives back the capacity, which clear alone keeps.
  std::string().swap(m_block);
  std::vector<std::size_t>().swap(m_starts);
  std::vector<std::pair<int, LineStyle>>().swap(m_blockStyles);
  m_blockLines = 0;
  m_foundLine = 0;
}

void MemoryTextBuffer::SetVisibleLineCount(int count) {
  m_visibleLines = std::max(1, count);
}

// --- Lines ----------------------------------------------------------------------------------

int MemoryTextBuffer::LineCount() const {
  return m_compact ? m_blockLines : static_cast<int>(m_lines.size());
}

std::string_view MemoryTextBuffer::GetLine(int n) const {
  if (!validLine(n)) return {};
  // The view points into the buffer's own storage: into m_block here, into the line string below.
  if (m_compact) return blockLine(n);
  return m_lines[n - 1];
}

void MemoryTextBuffer::SetLine(int n, std::string_view text) {
  if (!validLine(n)) return;
  if (m_compact) {
    // The text may be a line of the block, which expanding frees.
    const std::string copy(text);
    expand();
    SetLine(n, copy);
    return;
  }
  // Together with endStep this makes every change recorded by this call one undo step, unless an
  // outer group is open.
  beginStep();
  std::size_t at = findBreak(text, 0);
  Change change;
  change.kind = ChangeKind::Set;
  change.line = n - 1;
  // The old text is kept for Undo; the line's style is left unchanged.
  change.text = std::exchange(m_lines[n - 1], std::string(text.substr(0, at)));
  record(std::move(change));
  // The 0-based index n is the slot just after line n.
  if (at != std::string_view::npos) insertPieces(n, text.substr(at + breakLength(text, at)));
  clampPositions();
  endStep();
}

void MemoryTextBuffer::InsertLine(int n, std::string_view text) {
  // n may be LineCount() + 1, which appends a line. The check uses the block's count before
  // expand.
  if (n < 1 || n > LineCount() + 1) return;
  if (m_compact) {
    const std::string copy(text);  // may be a line of the block, which expanding frees
    expand();
    InsertLine(n, copy);
    return;
  }
  beginStep();
  insertPieces(n - 1, text);
  clampPositions();
  endStep();
}

void MemoryTextBuffer::DeleteLine(int n) {
  if (!validLine(n)) return;
  expand();
  beginStep();
  Change change;
  change.kind = ChangeKind::Delete;
  change.line = n - 1;
  // The text is moved into the record before eraseRaw removes the moved-from string.
  change.text = std::move(m_lines[n - 1]);
  change.style = m_styles[n - 1];
  eraseRaw(n - 1);
  record(std::move(change));
  clampPositions();
  endStep();
}

void MemoryTextBuffer::Clear() {
  expand();
  // An empty buffer records nothing, so Clear then neither sets the modified flag nor adds an undo
  // step.
  if (!m_lines.empty()) {
    beginStep();
    Change change;
    change.kind = ChangeKind::Clear;
    // The swaps take the old lines and styles into the record and leave both vectors empty.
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
    // After a trailing break the last piece is empty: "x\n" inserts "x" and then "".
    std::string_view piece = text.substr(start, at == std::string_view::npos ? text.npos : at - start);
    insertRaw(index, std::string(piece), LineStyle::None);
    Change change;
    change.kind = ChangeKind::Insert;
    change.line = index;
    // Each new line is recorded as its own Insert, and Undo erases them in reverse.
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
    int length = static_cast<int>(GetLine(p->line).size());
    p->column = std::clamp(p->column, 0, length);
  }
  if (m_hasSelection && m_anchor.line == m_end.line && m_anchor.column == m_end.column)
    m_hasSelection = false;
  // The top line is kept inside the text only, not adjusted for the visible line count.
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
  // Only line numbers are compared; the columns do not matter here.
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
  // The caret takes the end after clamping, so it is inside the text.
  m_caret = m_end;
}

void MemoryTextBuffer::ClearSelection() {
  // The anchor and end stay where they are and are ignored while the flag is false.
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
  if (!validLine(n)) return LineStyle::None;
  if (!m_compact) return m_styles[n - 1];
  if (m_blockStyles.empty()) return LineStyle::None;
  // m_blockStyles is sorted by line, so a binary search finds the entry.
  auto it = std::lower_bound(m_blockStyles.begin(), m_blockStyles.end(), n,
                             [](const std::pair<int, LineStyle>& s, int line) { return s.first < line; });
  return it != m_blockStyles.end() && it->first == n ? it->second : LineStyle::None;
}

void MemoryTextBuffer::SetLineStyle(int n, LineStyle style) {
  if (!validLine(n)) return;
  if (!m_compact) {
    m_styles[n - 1] = style;
    return;
  }
  auto it = std::lower_bound(m_blockStyles.begin(), m_blockStyles.end(), n,
                             [](const std::pair<int, LineStyle>& s, int line) { return s.first < line; });
  const bool found = it != m_blockStyles.end() && it->first == n;
  // None is stored as no entry at all, and inserting at the lower_bound position keeps the vector
  // sorted. The block is not expanded, since a style is no change of the text.
  if (style == LineStyle::None) {
    if (found) m_blockStyles.erase(it);
  } else if (found) {
    it->second = style;
  } else {
    m_blockStyles.insert(it, {n, style});
  }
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
  // An End without a matching Begin is ignored, so the depth never goes below zero.
  if (m_groupDepth > 0) endStep();
}

void MemoryTextBuffer::beginStep() {
  ++m_groupDepth;
}

void MemoryTextBuffer::endStep() {
  // Only the outermost endStep closes the step, and a step with no recorded changes is not kept.
  if (--m_groupDepth > 0 || m_pending.empty()) return;
  m_undo.push_back(std::move(m_pending));
  // After the move the vector is cleared so that it is known to be empty.
  m_pending.clear();
}

void MemoryTextBuffer::record(Change change) {
  // Every recorded change sets the modified flag.
  m_modified = true;
  m_pending.push_back(std::move(change));
}

bool MemoryTextBuffer::CanUndo() const {
  // Pending changes count, because Undo closes an open group first.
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
  // Changes are undone newest first, each against the text as it stood just after it. A SetLine
  // with a break recorded Set at i and then Insert at i + 1, so line i + 1 is erased before line i
  // gets its old text back.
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
        // insertRaw restores the deleted line's style and moves the positions back down.
        insertRaw(change.line, std::move(change.text), change.style);
        break;
      case ChangeKind::Clear:
        // Clear is undone by putting back whole vectors, lines and styles together.
        m_lines = std::move(change.lines);
        m_styles = std::move(change.styles);
        break;
    }
  }
  m_caret = Position{step.front().line + 1, 0};
  m_hasSelection = false;
  // Undo is itself a change, so it sets the flag even when it takes the text back to its saved
  // state.
  m_modified = true;
  clampPositions();
}

void MemoryTextBuffer::ClearUndo() {
  // The group depth is left as it is.
  m_undo.clear();
  m_pending.clear();
}

}  // namespace varnek
