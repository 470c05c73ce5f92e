#pragma once

#include <string>
#include <string_view>

namespace varnek {

// Line styles an NC editor line can carry (one at a time).
enum class LineStyle { None, BreakPoint, PlotLine };

// The text of one editor slot, addressed by 1-based line number. The desktop program
// implements it over the editor widget; MemoryTextBuffer keeps lines in memory.
// Every change goes through the buffer so the editor's undo can take it back.
class TextBuffer {
public:
  virtual ~TextBuffer() = default;

  virtual int LineCount() const = 0;
  // Line n (1-based); an empty view for a line outside the text. The view stays valid until the
  // buffer changes.
  virtual std::string_view GetLine(int n) const = 0;
  virtual void SetLine(int n, std::string_view text) = 0;
  // Inserts a line so that it becomes line n (n = LineCount()+1 appends).
  virtual void InsertLine(int n, std::string_view text) = 0;
  virtual void DeleteLine(int n) = 0;
  virtual void Clear() = 0;

  // Caret and selection (lines and 0-based columns).
  virtual int CaretLine() const = 0;
  virtual int CaretColumn() const = 0;
  virtual void SetCaret(int line, int column) = 0;
  virtual bool HasSelection() const = 0;
  virtual int SelectionFirstLine() const = 0;
  virtual int SelectionLastLine() const = 0;
  // Selects from (line1, col1) to (line2, col2); equal ends clear the selection.
  virtual void Select(int line1, int col1, int line2, int col2) = 0;
  virtual void ClearSelection() = 0;

  // View.
  virtual int TopVisibleLine() const = 0;
  virtual void SetTopVisibleLine(int n) = 0;
  virtual int VisibleLineCount() const = 0;

  // Line styles.
  virtual LineStyle GetLineStyle(int n) const = 0;
  virtual void SetLineStyle(int n, LineStyle style) = 0;

  // Modified flag: set by any change, cleared on load and save.
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;

  // Groups the following changes into one undo step until EndUndoGroup.
  virtual void BeginUndoGroup() {}
  virtual void EndUndoGroup() {}
};

}  // namespace varnek
