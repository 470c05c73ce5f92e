#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/text_buffer.h"
#include "format/machine_format.h"

namespace varnek {

// The first and last line an operation works on.
struct LineRange {
  int first = 0;
  int last = 0;
};

// The editor slots 1 to 5 and every line operation the rest of the system uses on them.
// Slot 1 is the main NC editor, slot 2 the second NC editor (turret B), slot 3 the script
// editor, slot 4 the contour output pane, slot 5 reserved. Lines are 1-based. The buffers are
// owned elsewhere (the desktop program's editors, or in-memory buffers in tests and the CLI);
// a slot that has no buffer, or a number outside 1 to 5, is a programming error: reading
// gives nothing and writing does nothing.
class Editors {
public:
  static constexpr int kSlotCount = 5;

  explicit Editors(const MachineFormat& format) : m_format(format) {}
  Editors(const Editors&) = delete;
  Editors& operator=(const Editors&) = delete;

  void SetSlot(int slot, TextBuffer* buffer);
  TextBuffer* Slot(int slot) const;
  bool HasSlot(int slot) const { return Slot(slot) != nullptr; }

  // The current NC editor (slot 1, or 2 while the user works in the second editor).
  int currentNcEditor() const { return m_currentNc; }
  void SetCurrentNcEditor(int slot) { m_currentNc = slot == 2 ? 2 : 1; }
  // Two NC editors are in use: twin turrets or two independent editors.
  bool TwoEditorsInUse() const;
  // Twin turrets: slot 1 is turret A, slot 2 turret B.
  bool TwinTurrets() const;

  // Reading.
  int LineCount(int slot) const;
  std::string_view GetLine(int slot, int n) const;
  int LineLength(int slot, int n) const;
  int CurrentLine(int slot) const;
  bool HasSelection(int slot) const;
  int SelectionFirstLine(int slot) const;
  int SelectionLastLine(int slot) const;
  LineRange WorkRange(int slot) const;
  int TopVisibleLine(int slot) const;
  int VisibleLineCount(int slot) const;
  bool IsModified(int slot) const;
  bool ProgramModified() const;
  bool IsBreakpointLine(int slot, int n) const;
  // Searches from the caret onwards; a hit after the first comment start of its line is passed
  // over. The hit is selected with the caret after it; gives its line, or 0.
  int FindNext(int slot, std::string_view text);

  // Writing.
  void AppendLine(int slot, std::string_view text);
  void InsertAfterCurrent(int slot, std::string_view text);
  void InsertBeforeCurrent(int slot, std::string_view text);
  void InsertEmptyLine(int slot, int n);
  void DeleteLine(int slot, int n);
  void ClearText(int slot);
  void ClearModified(int slot);
  void OpenLineAfterCurrent(int slot);
  void ReplaceLine(int slot, int n, std::string_view text);
  void GoToLine(int slot, int n);
  void SelectInLine(int slot, int n, int from, int to);
  void SelectLines(int slot, int a, int b);
  void ShowPlotLine(int slot, int n);
  // Removes the plot-line mark of a slot (the line gets its breakpoint style back if it had one).
  void ClearPlotLine(int slot);
  // The same for every line that carries the plot-line style (after edits moved the mark).
  void RemovePlotMarks(int slot);
  void ScrollToTop(int slot, int n);
  void ScrollByHalfPage(int slot, int n);
  void ToggleBreakpoint(int slot, int n);
  // Loads a text file (any line break); false when it cannot be read.
  bool LoadFileIntoEditor(int slot, const std::string& path);
  // Line breaks used when slot 1 is saved: 1 CR LF, 2 CR, 3 LF (other values read as 1).
  void SetLineBreakStyle(int style) { m_lineBreakStyle = (style >= 1 && style <= 3) ? style : 1; }
  int lineBreakStyle() const { return m_lineBreakStyle; }
  std::string_view LineBreak() const;

private:
  struct PlotMark {
    int line = 0;            // line carrying the plot-line style, 0 when none
    bool wasBreakpoint = false;
  };
  TextBuffer* Buffer(int slot) const { return Slot(slot); }
  void MakeVisible(TextBuffer& buffer, int n);

  const MachineFormat& m_format;
  std::array<TextBuffer*, kSlotCount + 1> m_slots{};
  std::array<PlotMark, kSlotCount + 1> m_plotMarks{};
  int m_currentNc = 1;
  int m_lineBreakStyle = 1;
};

}  // namespace varnek
