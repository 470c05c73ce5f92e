#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text_buffer.h"

namespace varnek {

// A TextBuffer that keeps its lines in memory: the editor of the command-line program and of
// tests. Lines are bytes; every byte except the line breaks is kept as it is.
//
// Loaded text stays as it was read: one block of bytes with the start of every 64th line noted,
// so a program of a million lines costs its own size and a few kilobytes, and reading its lines
// in order costs one short scan per line. The first change of the text turns the block into one
// string per line, which the editing operations and undo work on.
//
// Behaviour shared with the desktop editor:
// - Text given to SetLine or InsertLine may hold line breaks (CR LF, lone CR or lone LF); it
//   then becomes several lines, as when such text is typed into an editor. A break at the end
//   of such text makes an empty line after it.
// - Caret and selection ends follow their text: a line inserted at or above them moves them
//   down, a deleted line above them moves them up, and on a deleted line they go to the start
//   of the line that takes its place. They always stay inside the text (line 1, column 0 in an
//   empty buffer). SetCaret clears the selection; Select puts the caret at the second end.
// - A line style belongs to its line: it moves with the line and goes with a deleted line.
//   Styles are not text: setting one is no change, sets no modified flag and is not undone.
// - Every change of the text (SetLine, InsertLine, DeleteLine, Clear of a non-empty buffer,
//   Undo) sets the modified flag. Calls with a line number outside the text change nothing.
// - Each change call is one undo step; BeginUndoGroup / EndUndoGroup (which may nest) make all
//   the changes between the outermost pair one step.
class MemoryTextBuffer : public TextBuffer {
public:
  MemoryTextBuffer() = default;
  // Lines split at CR LF, lone CR or lone LF; a final line break makes no extra empty line, so
  // "" has no lines and "A\n" one. Not modified, nothing to undo.
  explicit MemoryTextBuffer(std::string_view text);

  // Replaces the whole text as loading a file does: caret to the start, no selection, no
  // styles, not modified, nothing to undo.
  void LoadText(std::string_view text);
  // The same, keeping `text` itself as the block (no copy of a large file).
  void AdoptText(std::string&& text);
  // The lines joined with "\n" (no break after the last line).
  std::string Text() const;

  void SetVisibleLineCount(int count);  // at least 1; 30 at the start

  bool CanUndo() const;
  // Takes back the last undo step (the text and the styles of deleted lines); the caret goes to
  // the start of the first line the step changed. Sets the modified flag.
  void Undo();
  void ClearUndo();

  int LineCount() const override;
  std::string_view GetLine(int n) const override;
  void SetLine(int n, std::string_view text) override;
  void InsertLine(int n, std::string_view text) override;
  void DeleteLine(int n) override;
  void Clear() override;

  int CaretLine() const override;
  int CaretColumn() const override;
  void SetCaret(int line, int column) override;
  bool HasSelection() const override;
  // The first and last line of the selection, or the caret line when nothing is selected.
  int SelectionFirstLine() const override;
  int SelectionLastLine() const override;
  void Select(int line1, int col1, int line2, int col2) override;
  void ClearSelection() override;

  int TopVisibleLine() const override;
  void SetTopVisibleLine(int n) override;
  int VisibleLineCount() const override;

  LineStyle GetLineStyle(int n) const override;
  void SetLineStyle(int n, LineStyle style) override;

  bool IsModified() const override;
  void SetModified(bool modified) override;

  void BeginUndoGroup() override;
  void EndUndoGroup() override;

private:
  struct Position {
    int line = 1;  // 1-based
    int column = 0;
  };

  enum class ChangeKind { Set, Insert, Delete, Clear };
  // One recorded change with what is needed to take it back.
  struct Change {
    ChangeKind kind = ChangeKind::Set;
    int line = 0;                       // 0-based index of the line changed, inserted or deleted
    std::string text;                   // Set: the old text; Delete: the deleted text
    LineStyle style = LineStyle::None;  // Delete: the style of the deleted line
    std::vector<std::string> lines;     // Clear: every line before it
    std::vector<LineStyle> styles;      // Clear: their styles
  };
  using UndoStep = std::vector<Change>;

  bool validLine(int n) const { return n >= 1 && n <= LineCount(); }

  // The block of loaded text: notes its line starts, then line n's text while still unchanged.
  void indexBlock();
  std::string_view blockLine(int n) const;
  std::size_t blockLineEnd(std::size_t start) const;  // where the line starting there ends
  // Turns the block into one string per line before the first change.
  void expand();
  void beginStep();
  void endStep();
  void record(Change change);

  // The raw line operations under the public ones (0-based indexes); they keep the positions in
  // place but do not record undo.
  void insertRaw(int index, std::string text, LineStyle style);
  void eraseRaw(int index);
  // Inserts the pieces of text (split at every line break) from index on, recording each.
  void insertPieces(int index, std::string_view text);

  // Caret and both selection ends, to move them with the text.
  std::array<Position*, 3> positions() { return {&m_caret, &m_anchor, &m_end}; }
  // Keeps every position inside the text and drops a selection whose ends met.
  void clampPositions();

  // The loaded block (while m_compact): its bytes, the start of lines 1, 1 + kStride, ... and
  // the line count. The last line found is remembered, so reading on from it needs no search.
  static constexpr int kStride = 64;
  bool m_compact = false;
  std::string m_block;
  std::vector<std::size_t> m_starts;
  int m_blockLines = 0;
  // How the block's lines end: only LF, CR LF (every CR is followed by a LF), or any mix.
  enum class Breaks { LineFeed, CrLf, Mixed };
  Breaks m_breaks = Breaks::LineFeed;
  mutable int m_foundLine = 0;  // 0: none yet
  mutable std::size_t m_foundStart = 0;
  mutable std::size_t m_foundEnd = 0;
  // Styles of the block's lines, only those that have one, sorted by line.
  std::vector<std::pair<int, LineStyle>> m_blockStyles;

  std::vector<std::string> m_lines;
  std::vector<LineStyle> m_styles;  // one per line
  Position m_caret;
  Position m_anchor;  // selection start, valid while m_hasSelection
  Position m_end;     // selection end (where the caret is)
  bool m_hasSelection = false;
  int m_topLine = 1;
  int m_visibleLines = 30;
  bool m_modified = false;

  std::vector<UndoStep> m_undo;
  UndoStep m_pending;  // changes of the open group
  int m_groupDepth = 0;
};

}  // namespace varnek
