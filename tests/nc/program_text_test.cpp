/*
 * Exercises Editors, which works on text buffers by slot number, against two MemoryTextBuffer
 * objects placed in slots 1 and 2. Each test acts through Editors and checks the result through
 * both Editors and the buffer itself: line text, line count, caret, selection, line styles, scroll
 * position and the modified flag. Several tests change flags on the fixture's MachineFormat after
 * Editors was built from it. They expect the change to take effect, so Editors reads those flags
 * when it is called.
 */
#include "nc/program_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/memory_text_buffer.h"

namespace varnek {
namespace {

// Gives line i the text "Ni Xi", each line ending in a newline, so 3 yields "N1 X1\nN2 X2\nN3
// X3\n"; the tests count that as 3 lines, not 4.
std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "N" + std::to_string(i) + " X" + std::to_string(i) + "\n";
  return text;
}

// format is declared before editors because members are built in declaration order and editors is
// built from format; slot 1 starts with ten numbered lines and slot 2 starts empty.
struct EditorsTest : ::testing::Test {
  MachineFormat format;
  Editors editors{format};
  MemoryTextBuffer one{numberedLines(10)};
  MemoryTextBuffer two;
  void SetUp() override {
    editors.SetSlot(1, &one);
    editors.SetSlot(2, &two);
  }
};

TEST_F(EditorsTest, WorkRangeIsSelectionElseCaretToEnd) {
  one.SetCaret(5, 2);
  LineRange r = editors.WorkRange(1);
  EXPECT_EQ(r.first, 5);
  EXPECT_EQ(r.last, 10);
  EXPECT_EQ(editors.SelectionFirstLine(1), 5);  // current line without a selection
  one.Select(3, 0, 4, 2);
  r = editors.WorkRange(1);
  EXPECT_EQ(r.first, 3);
  EXPECT_EQ(r.last, 4);
}

// Each case traces SelectLines(a, b): an end past the last line is cut to 10, an end before the
// start collapses to the start line (7,4 gives 7..7), and 0,0 selects nothing.
TEST_F(EditorsTest, SelectLinesLimitsItsEnds) {
  struct Case {
    int a, b;
    bool selected;
    int first, last;
  } cases[] = {
      {3, 99, true, 3, 10},
      {7, 4, true, 7, 7},
      {2, 5, true, 2, 5},
      {0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    one.ClearSelection();
    editors.SelectLines(1, c.a, c.b);
    EXPECT_EQ(editors.HasSelection(1), c.selected) << c.a << "," << c.b;
    if (c.selected) {
      EXPECT_EQ(editors.SelectionFirstLine(1), c.first) << c.a << "," << c.b;
      EXPECT_EQ(editors.SelectionLastLine(1), c.last) << c.a << "," << c.b;
    }
  }
}

TEST_F(EditorsTest, InsertAfterCurrentAppendsOrInserts) {
  // Empty editor: line 1 is added and the caret stays on it.
  editors.InsertAfterCurrent(2, "G0 X1");
  EXPECT_EQ(two.LineCount(), 1);
  EXPECT_EQ(editors.GetLine(2, 1), "G0 X1");
  EXPECT_EQ(editors.CurrentLine(2), 1);
  // On the last line: appended.
  editors.InsertAfterCurrent(2, "G0 X2");
  EXPECT_EQ(editors.GetLine(2, 2), "G0 X2");
  EXPECT_EQ(editors.CurrentLine(2), 2);
  // In the middle, with a selection: inserted after the current line, selection cleared.
  one.Select(3, 0, 3, 2);
  editors.InsertAfterCurrent(1, "NEW");
  EXPECT_EQ(editors.GetLine(1, 4), "NEW");
  EXPECT_EQ(editors.GetLine(1, 5), "N4 X4");
  EXPECT_EQ(editors.CurrentLine(1), 4);
  EXPECT_FALSE(editors.HasSelection(1));
}

TEST_F(EditorsTest, InsertBeforeAndOpenLine) {
  one.SetCaret(4, 3);
  editors.InsertBeforeCurrent(1, "BEFORE");
  EXPECT_EQ(editors.GetLine(1, 4), "BEFORE");
  EXPECT_EQ(editors.GetLine(1, 5), "N4 X4");
  EXPECT_EQ(editors.CurrentLine(1), 4);

  editors.OpenLineAfterCurrent(1);
  EXPECT_EQ(editors.GetLine(1, 5), "");
  EXPECT_EQ(editors.CurrentLine(1), 5);
  EXPECT_EQ(one.CaretColumn(), 0);

  one.SetCaret(one.LineCount(), 2);
  editors.OpenLineAfterCurrent(1);
  EXPECT_EQ(editors.LineCount(1), 13);
  EXPECT_EQ(editors.GetLine(1, 13), "");
  EXPECT_EQ(editors.CurrentLine(1), 13);
}

TEST_F(EditorsTest, ReplaceLineSplitsLineBreaksAndPutsTheCaretOnIt) {
  one.Select(8, 0, 9, 1);
  editors.ReplaceLine(1, 2, "A1\r\nA2");
  EXPECT_EQ(editors.LineCount(1), 11);
  EXPECT_EQ(editors.GetLine(1, 2), "A1");
  EXPECT_EQ(editors.GetLine(1, 3), "A2");
  EXPECT_EQ(editors.GetLine(1, 4), "N3 X3");
  EXPECT_EQ(editors.CurrentLine(1), 2);
  EXPECT_EQ(one.CaretColumn(), 0);
  EXPECT_FALSE(editors.HasSelection(1));
  EXPECT_TRUE(editors.IsModified(1));
  editors.ClearModified(1);
  EXPECT_FALSE(editors.IsModified(1));
}

TEST_F(EditorsTest, DeleteInsertEmptyAndClear) {
  editors.InsertEmptyLine(1, 1);
  EXPECT_EQ(editors.GetLine(1, 1), "");
  EXPECT_EQ(editors.GetLine(1, 2), "N1 X1");
  editors.DeleteLine(1, 1);
  EXPECT_EQ(editors.GetLine(1, 1), "N1 X1");
  editors.AppendLine(1, "M30");
  EXPECT_EQ(editors.GetLine(1, 11), "M30");
  EXPECT_EQ(editors.LineLength(1, 11), 3);
  editors.ClearText(1);
  EXPECT_EQ(editors.LineCount(1), 0);
}

TEST_F(EditorsTest, ShowPlotLineMarksScrollsAndRestoresBreakpoints) {
  one.SetVisibleLineCount(5);
  editors.ToggleBreakpoint(1, 6);
  EXPECT_TRUE(editors.IsBreakpointLine(1, 6));
  EXPECT_FALSE(editors.IsBreakpointLine(1, 5));

  editors.ShowPlotLine(1, 6);
  EXPECT_EQ(one.GetLineStyle(6), LineStyle::PlotLine);  // plot colour replaces the breakpoint's
  EXPECT_TRUE(editors.IsBreakpointLine(1, 6));         // but the breakpoint is still there
  EXPECT_EQ(editors.TopVisibleLine(1), 5);              // second visible line
  EXPECT_EQ(editors.CurrentLine(1), 6);

  editors.ShowPlotLine(1, 7);
  EXPECT_EQ(one.GetLineStyle(6), LineStyle::BreakPoint);
  EXPECT_EQ(one.GetLineStyle(7), LineStyle::PlotLine);

  editors.ShowPlotLine(1, 9);  // a plain line under the mark gets no style back
  EXPECT_EQ(one.GetLineStyle(7), LineStyle::None);
  editors.ClearPlotLine(1);
  EXPECT_EQ(one.GetLineStyle(9), LineStyle::None);

  editors.ToggleBreakpoint(1, 6);
  EXPECT_FALSE(editors.IsBreakpointLine(1, 6));
}

TEST_F(EditorsTest, RemovePlotMarksFindsAMarkThatMovedWithItsLine) {
  editors.ToggleBreakpoint(1, 4);
  editors.ShowPlotLine(1, 4);
  one.InsertLine(1, "INSERTED ABOVE");  // the mark and the breakpoint move to line 5
  EXPECT_EQ(one.GetLineStyle(5), LineStyle::PlotLine);
  editors.RemovePlotMarks(1);
  EXPECT_EQ(one.GetLineStyle(5), LineStyle::BreakPoint);
  for (int n = 1; n <= one.LineCount(); ++n) EXPECT_NE(one.GetLineStyle(n), LineStyle::PlotLine) << n;
}

TEST_F(EditorsTest, FindNextPassesOverHitsInsideComments) {
  one.LoadText("(O100 IN A COMMENT)\nG0 X1 (O200)\nG1 X2\nO300 (O400)\nO500\n");
  one.SetCaret(1, 0);
  EXPECT_EQ(editors.FindNext(1, "O"), 4);
  EXPECT_EQ(one.CaretColumn(), 1);  // after the hit
  EXPECT_EQ(editors.FindNext(1, "O"), 5);
  EXPECT_EQ(editors.FindNext(1, "O"), 0);
  one.SetCaret(1, 0);
  EXPECT_EQ(editors.FindNext(1, "X2"), 3);
}

TEST_F(EditorsTest, ScrollingAndGoToLine) {
  one.SetVisibleLineCount(4);
  editors.ScrollToTop(1, 3);
  EXPECT_EQ(editors.TopVisibleLine(1), 3);
  editors.ScrollByHalfPage(1, 3);
  EXPECT_EQ(editors.TopVisibleLine(1), 5);
  editors.GoToLine(1, 2);  // above the view: scrolled up to it
  EXPECT_EQ(editors.TopVisibleLine(1), 2);
  EXPECT_EQ(editors.CurrentLine(1), 2);
  editors.GoToLine(1, 9);  // below the view: scrolled until it is the last visible line
  EXPECT_EQ(editors.TopVisibleLine(1), 6);
}

TEST_F(EditorsTest, SelectInLineKeepsTwinTurretsLevel) {
  format.twinTurrets = true;
  two.LoadText(numberedLines(40));
  one.LoadText(numberedLines(40));
  one.SetVisibleLineCount(10);
  one.SetTopVisibleLine(7);
  editors.SelectInLine(1, 9, 1, 3);
  EXPECT_TRUE(editors.HasSelection(1));
  EXPECT_EQ(editors.TopVisibleLine(2), 12);  // the middle line of slot 1
  format.noSyncEditors = true;
  two.SetTopVisibleLine(1);
  editors.SelectInLine(1, 9, 1, 3);
  EXPECT_EQ(editors.TopVisibleLine(2), 1);
}

// Slot 2 is edited while only one editor is in use, so it counts only once twinEditors is set; the
// last check shows the result also needs lines in slot 1.
TEST_F(EditorsTest, ProgramModifiedNeedsLinesAndLooksAtBothEditorsWhenTwoAreUsed) {
  EXPECT_FALSE(editors.ProgramModified());
  two.InsertLine(1, "X");
  EXPECT_FALSE(editors.ProgramModified());  // only slot 1 counts with one editor
  format.twinEditors = true;
  EXPECT_TRUE(editors.ProgramModified());
  editors.ClearText(1);
  EXPECT_FALSE(editors.ProgramModified());  // the current NC editor is empty
}

TEST_F(EditorsTest, LoadFileIntoEditorDropsNulsWhenAsked) {
  const std::string path = ::testing::TempDir() + "program_text_load.nc";
  {
    // The length is given explicitly so the NUL byte after G1 is written, because a string built
    // from a plain char pointer would stop at it; the lines end in CRLF.
    std::ofstream out(path, std::ios::binary);
    static const char kText[] = "G0 X1\r\nG1\0 Y2\r\nM30\r\n";
    out << std::string(kText, sizeof kText - 1);
  }
  ASSERT_TRUE(editors.LoadFileIntoEditor(2, path));
  EXPECT_EQ(editors.LineCount(2), 3);
  EXPECT_EQ(editors.GetLine(2, 2).size(), 6u);  // the NUL is kept
  EXPECT_FALSE(editors.IsModified(2));
  format.use[kOptSkipNulls] = true;
  ASSERT_TRUE(editors.LoadFileIntoEditor(2, path));
  EXPECT_EQ(editors.GetLine(2, 2), "G1 Y2");
  EXPECT_EQ(editors.GetLine(2, 3), "M30");
  // Once the file is removed, loading it returns false.
  std::remove(path.c_str());
  EXPECT_FALSE(editors.LoadFileIntoEditor(2, path));
}

TEST_F(EditorsTest, SlotsOutsideTheTableDoNothing) {
  for (int slot : {0, 3, 6, -1}) {
    EXPECT_EQ(editors.LineCount(slot), 0);
    EXPECT_EQ(editors.GetLine(slot, 1), "");
    editors.AppendLine(slot, "X");
    editors.ShowPlotLine(slot, 1);
    EXPECT_EQ(editors.FindNext(slot, "X"), 0);
  }
  EXPECT_EQ(editors.GetLine(1, 0), "");
  EXPECT_EQ(editors.GetLine(1, 11), "");
}

// Only the three shown values are checked: 3 gives LF, 2 gives CR and 7 gives CRLF.
TEST_F(EditorsTest, LineBreakStyle) {
  editors.SetLineBreakStyle(3);
  EXPECT_EQ(editors.LineBreak(), "\n");
  editors.SetLineBreakStyle(2);
  EXPECT_EQ(editors.LineBreak(), "\r");
  editors.SetLineBreakStyle(7);
  EXPECT_EQ(editors.LineBreak(), "\r\n");
}

}  // namespace
}  // namespace varnek
