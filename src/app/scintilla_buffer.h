#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/text_buffer.h"

class QsciScintilla;

namespace varnek {

// The TextBuffer of one editor slot over a QScintilla editor. The document holds the program's
// bytes unchanged (no UTF-8 conversion, shown as Latin-1) with LF line breaks; "" has no lines
// and a final line break starts no line, as in MemoryTextBuffer. Breakpoints and the plot line
// are markers, so they move with their lines.
//
// Long edits run in one pass: once an undo group has made kBulkAfter line changes, the buffer
// goes on with a copy of the lines (and their marks), and when the group ends it writes back the
// part of the text that changed in one replacement, one undo step.
class ScintillaBuffer : public QObject, public TextBuffer {
  Q_OBJECT

public:
  // Marker numbers.
  static constexpr int kMarkBreakpoint = 1;      // red line background
  static constexpr int kMarkBreakpointDot = 2;   // red dot in the gutter
  static constexpr int kMarkPlotLine = 3;        // green (slot 2: maroon) line background
  static constexpr int kMarkSequence = 4;        // line of a tool sequence entry
  static constexpr int kIndicatorWhiteText = 8;  // white text on marked lines
  // Line changes of an undo group after which the group works on a copy of the lines.
  static constexpr int kBulkAfter = 64;

  ScintillaBuffer(QsciScintilla* editor, int slot);

  QsciScintilla* editor() const { return m_editor; }
  int slot() const { return m_slot; }
  // Called whenever the modified flag may have changed.
  void SetModifiedListener(std::function<void()> listener) { m_modifiedListener = std::move(listener); }

  // The lines joined with "\n" (no break after the last line).
  std::string Text() const;
  void ClearUndo();
  void ClearMarks(int marker);
  void AddMark(int n, int marker);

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
  long send(unsigned msg, unsigned long w = 0, long l = 0) const;
  int length() const;
  bool endsWithBreak() const;
  int lineStart(int n) const;  // position of line n (1-based)
  int lineEnd(int n) const;    // position after the last character of line n
  int position(int line, int column) const;
  void replaceRange(int from, int to, const std::string& text);
  void flush() const;
  void textChanged();
  void markLine(int n, LineStyle style);
  // Bulk edits (see the class comment).
  void noteGroupEdit();
  void enterBulk();
  void exitBulk();
  void bulkPut(int n, std::string_view text, bool replace);

  QsciScintilla* m_editor;
  int m_slot;
  std::function<void()> m_modifiedListener;
  bool m_forcedModified = false;
  int m_groupDepth = 0;
  // Lines appended inside an undo group, written in one go (loading a big file line by line).
  mutable std::string m_pendingAppend;
  int m_pendingBase = 0;   // line count before the pending lines
  int m_pendingLines = 0;  // lines in m_pendingAppend
  // Lines handed out by GetLine stay valid until the text changes: a few are copied, after that
  // the document's own contiguous buffer is used.
  mutable std::deque<std::string> m_lineCopies;
  mutable const char* m_document = nullptr;
  // The line count, kept until the text changes (a plot asks for it several times a line).
  mutable int m_lineCount = -1;
  // Bulk edits: line changes made in the current undo group, and while m_bulk the lines with
  // their marker bits as they will be written back.
  int m_groupEdits = 0;
  bool m_bulk = false;
  bool m_bulkTrailingBreak = false;
  std::vector<std::string> m_bulkLines;
  std::vector<unsigned> m_bulkMarks;
  int m_bulkCaretLine = 0;  // caret set during bulk edits, 0 when none was
  int m_bulkCaretColumn = 0;
};

// Normalises line breaks of text handed to the editor: CR LF and lone CR become LF.
std::string ToEditorBreaks(std::string_view text);

}  // namespace varnek
