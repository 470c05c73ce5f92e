/*
 * Tests an in-memory line buffer. It splits loaded text at LF, CR LF and CR into 1-based lines,
 * edits lines at and past their bounds, and keeps line styles, the caret, the selection and the
 * view with their lines. It also covers the modified flag, undo steps and groups, and large loaded
 * texts read in any order. Each test loads a buffer from a string, applies operations, and
 * compares either the whole line list through linesOf or single queries. Loading resets the
 * modified flag and undo history, while each text edit that takes effect sets both.
 */
#include "base/memory_text_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace varnek {
namespace {

std::vector<std::string> linesOf(const TextBuffer& b) {
  std::vector<std::string> out;
  for (int i = 1; i <= b.LineCount(); ++i) out.emplace_back(b.GetLine(i));
  return out;
}

using Lines = std::vector<std::string>;

// A break that ends the text adds no line ("A\n" is one line), yet "\n" alone is one empty line.
// CR followed by LF is a single break, while "\r\r\n" is CR then CR LF, two breaks. The last case
// is built with an explicit length of 9, so its NUL, high bytes, tab and space stay in the line
// byte for byte.
TEST(MemoryTextBuffer, SplitsTextAtEveryKindOfLineBreak) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\n", {"A"}},
      {"A\r\n", {"A"}},
      {"A\r", {"A"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"A\r\nB\rC\nD", {"A", "B", "C", "D"}},
      {"A\n\rB", {"A", "", "B"}},  // LF then CR are two breaks
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\n\nB\n\n", {"A", "", "B", ""}},
      {std::string("N1\0X\x80\xff\t ", 9) + "\nN2", {std::string("N1\0X\x80\xff\t ", 9), "N2"}},
  };
  // Loading is not an edit, so a fresh buffer is unmodified and has nothing to undo.
  for (const Case& c : cases) {
    MemoryTextBuffer b(c.text);
    EXPECT_EQ(linesOf(b), c.lines) << c.text;
    EXPECT_FALSE(b.IsModified());
    EXPECT_FALSE(b.CanUndo());
  }
}

// Lines are joined with single LFs and no final break: "\n\n" loads as two empty lines, which join
// back to one LF.
TEST(MemoryTextBuffer, TextJoinsWithLineFeeds) {
  EXPECT_EQ(MemoryTextBuffer("A\r\nB\rC\n").Text(), "A\nB\nC");
  EXPECT_EQ(MemoryTextBuffer("").Text(), "");
  EXPECT_EQ(MemoryTextBuffer("\n\n").Text(), "\n");
}

// Every case starts from A, B, C. InsertLine takes 1 to count+1, where count+1 appends, and
// DeleteLine and SetLine take 1 to count. A call outside that range changes nothing and records no
// step. Text with breaks passed to SetLine or InsertLine becomes several lines, and there a final
// break does make an empty line, unlike on load.
TEST(MemoryTextBuffer, LineOperationsAtTheBoundaries) {
  using Op = std::function<void(MemoryTextBuffer&)>;
  struct Case {
    const char* name;
    Op op;
    Lines lines;
    bool modified;
  } cases[] = {
      {"insert at count+1 appends", [](auto& b) { b.InsertLine(4, "D"); }, {"A", "B", "C", "D"}, true},
      {"insert at 1", [](auto& b) { b.InsertLine(1, "Z"); }, {"Z", "A", "B", "C"}, true},
      {"insert at count", [](auto& b) { b.InsertLine(3, "Z"); }, {"A", "B", "Z", "C"}, true},
      {"insert at count+2 ignored", [](auto& b) { b.InsertLine(5, "Z"); }, {"A", "B", "C"}, false},
      {"insert at 0 ignored", [](auto& b) { b.InsertLine(0, "Z"); }, {"A", "B", "C"}, false},
      {"insert at -1 ignored", [](auto& b) { b.InsertLine(-1, "Z"); }, {"A", "B", "C"}, false},
      {"delete last", [](auto& b) { b.DeleteLine(3); }, {"A", "B"}, true},
      {"delete first", [](auto& b) { b.DeleteLine(1); }, {"B", "C"}, true},
      {"delete 0 ignored", [](auto& b) { b.DeleteLine(0); }, {"A", "B", "C"}, false},
      {"delete 4 ignored", [](auto& b) { b.DeleteLine(4); }, {"A", "B", "C"}, false},
      {"set last", [](auto& b) { b.SetLine(3, "Z"); }, {"A", "B", "Z"}, true},
      {"set 4 ignored", [](auto& b) { b.SetLine(4, "Z"); }, {"A", "B", "C"}, false},
      {"set 0 ignored", [](auto& b) { b.SetLine(0, "Z"); }, {"A", "B", "C"}, false},
      {"set with breaks", [](auto& b) { b.SetLine(2, "X\r\nY\rZ"); }, {"A", "X", "Y", "Z", "C"}, true},
      {"set with final break", [](auto& b) { b.SetLine(2, "X\r\n"); }, {"A", "X", "", "C"}, true},
      {"insert with breaks", [](auto& b) { b.InsertLine(4, "X\nY"); }, {"A", "B", "C", "X", "Y"}, true},
      {"insert empty", [](auto& b) { b.InsertLine(2, ""); }, {"A", "", "B", "C"}, true},
      {"clear", [](auto& b) { b.Clear(); }, {}, true},
      {"delete all",
       [](auto& b) {
         // The fourth delete finds the buffer already empty and is ignored.
         b.DeleteLine(1);
         b.DeleteLine(1);
         b.DeleteLine(1);
         b.DeleteLine(1);
       },
       {},
       true},
  };
  for (const Case& c : cases) {
    MemoryTextBuffer b("A\nB\nC");
    c.op(b);
    EXPECT_EQ(linesOf(b), c.lines) << c.name;
    EXPECT_EQ(b.IsModified(), c.modified) << c.name;
    // CanUndo matches the modified flag here because each op is at most one step on a freshly
    // loaded buffer.
    EXPECT_EQ(b.CanUndo(), c.modified) << c.name;
    // Lines outside the text read as empty.
    EXPECT_EQ(b.GetLine(0), "") << c.name;
    EXPECT_EQ(b.GetLine(b.LineCount() + 1), "") << c.name;
    EXPECT_EQ(b.GetLine(-5), "") << c.name;
    EXPECT_EQ(b.GetLineStyle(b.LineCount() + 1), LineStyle::None) << c.name;
  }
}

TEST(MemoryTextBuffer, EmptyBufferTakesItsFirstLine) {
  MemoryTextBuffer b;
  EXPECT_EQ(b.LineCount(), 0);
  EXPECT_EQ(b.CaretLine(), 1);
  b.Clear();  // nothing to clear: no change
  EXPECT_FALSE(b.IsModified());
  b.InsertLine(1, "G0 X1");
  EXPECT_EQ(linesOf(b), Lines{"G0 X1"});
  EXPECT_EQ(b.CaretLine(), 1);
  EXPECT_TRUE(b.IsModified());
}

TEST(MemoryTextBuffer, StylesFollowTheirLines) {
  MemoryTextBuffer b("L1\nL2\nL3\nL4");
  b.SetLineStyle(2, LineStyle::BreakPoint);
  b.SetLineStyle(4, LineStyle::PlotLine);
  EXPECT_FALSE(b.IsModified()) << "a style is not a text change";
  EXPECT_FALSE(b.CanUndo());
  b.SetLineStyle(9, LineStyle::BreakPoint);  // ignored

  b.InsertLine(1, "L0");  // above both
  EXPECT_EQ(b.GetLineStyle(3), LineStyle::BreakPoint);
  EXPECT_EQ(b.GetLine(3), "L2");
  EXPECT_EQ(b.GetLineStyle(5), LineStyle::PlotLine);
  EXPECT_EQ(b.GetLineStyle(1), LineStyle::None);
  EXPECT_EQ(b.GetLineStyle(2), LineStyle::None);

  // The breakpoint also stays on the first piece of a split.
  b.SetLine(3, "L2 changed");  // a new text keeps the line's style
  EXPECT_EQ(b.GetLineStyle(3), LineStyle::BreakPoint);
  b.SetLine(3, "L2a\nL2b");  // the pieces after a break start without one
  EXPECT_EQ(b.GetLineStyle(3), LineStyle::BreakPoint);
  EXPECT_EQ(b.GetLineStyle(4), LineStyle::None);
  EXPECT_EQ(b.GetLineStyle(6), LineStyle::PlotLine);

  b.DeleteLine(3);  // the breakpoint goes with its line
  EXPECT_EQ(b.GetLine(3), "L2b");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(b.GetLineStyle(n), LineStyle::None) << n;
  EXPECT_EQ(b.GetLineStyle(5), LineStyle::PlotLine);
  EXPECT_EQ(b.GetLine(5), "L4");

  // The undo step holds the deleted line together with its style.
  b.Undo();  // the deleted line comes back with its style
  EXPECT_EQ(b.GetLine(3), "L2a");
  EXPECT_EQ(b.GetLineStyle(3), LineStyle::BreakPoint);
  EXPECT_EQ(b.GetLineStyle(6), LineStyle::PlotLine);
}

// SetModified(false) clears the flag without touching undo history.
TEST(MemoryTextBuffer, ModifiedFlag) {
  MemoryTextBuffer b("A\nB");
  EXPECT_FALSE(b.IsModified());
  b.SetLine(1, "A");  // every change counts, even to the same text
  EXPECT_TRUE(b.IsModified());
  b.SetModified(false);
  b.SetCaret(2, 1);
  b.Select(1, 0, 2, 1);
  b.SetTopVisibleLine(2);
  EXPECT_FALSE(b.IsModified()) << "moving around changes nothing";
  b.DeleteLine(2);
  EXPECT_TRUE(b.IsModified());
  b.SetModified(false);
  b.Undo();
  EXPECT_TRUE(b.IsModified()) << "an undo is a change";
  b.LoadText("X");
  EXPECT_FALSE(b.IsModified());
  EXPECT_FALSE(b.CanUndo());
}

// Steps come back last-in first-out, each restoring exactly the lines before its edit.
TEST(MemoryTextBuffer, UndoTakesBackOneStepAtATime) {
  MemoryTextBuffer b("A\nB\nC");
  b.SetLine(2, "B2");
  b.InsertLine(4, "D");
  b.DeleteLine(1);
  EXPECT_EQ(linesOf(b), (Lines{"B2", "C", "D"}));
  b.Undo();
  EXPECT_EQ(linesOf(b), (Lines{"A", "B2", "C", "D"}));
  b.Undo();
  EXPECT_EQ(linesOf(b), (Lines{"A", "B2", "C"}));
  b.Undo();
  EXPECT_EQ(linesOf(b), (Lines{"A", "B", "C"}));
  EXPECT_FALSE(b.CanUndo());
  b.Undo();  // nothing left: no change
  EXPECT_EQ(linesOf(b), (Lines{"A", "B", "C"}));
}

// BeginUndoGroup calls nest, and only the outermost EndUndoGroup closes the step, so every edit in
// between is undone at once. When DeleteLine(4) runs, the split has made four lines, so it removes
// "N30 M30". Clear drops the breakpoint, and the group's undo brings it back along with the caret.
TEST(MemoryTextBuffer, UndoOfAGroup) {
  MemoryTextBuffer b("N10 G0\nN20 G1\nN30 M30");
  b.SetLineStyle(3, LineStyle::BreakPoint);
  b.SetLine(1, "FIRST");  // a step of its own, before the group
  b.BeginUndoGroup();
  b.SetLine(1, "N1 G0");
  b.BeginUndoGroup();  // nested: still the same step
  b.SetLine(2, "N2 G1\nN3 G1");
  b.EndUndoGroup();
  b.DeleteLine(4);
  b.InsertLine(1, "%");
  b.Clear();
  b.InsertLine(1, "NEW");
  b.EndUndoGroup();
  b.EndUndoGroup();  // unbalanced end: ignored
  EXPECT_EQ(linesOf(b), Lines{"NEW"});
  ASSERT_TRUE(b.CanUndo());
  b.Undo();
  EXPECT_EQ(linesOf(b), (Lines{"FIRST", "N20 G1", "N30 M30"}));
  EXPECT_EQ(b.GetLineStyle(3), LineStyle::BreakPoint);
  EXPECT_EQ(b.CaretLine(), 1);
  b.Undo();
  EXPECT_EQ(linesOf(b), (Lines{"N10 G0", "N20 G1", "N30 M30"}));
  EXPECT_FALSE(b.CanUndo());
}

// An empty group adds no undo step.
TEST(MemoryTextBuffer, EmptyGroupMakesNoStep) {
  MemoryTextBuffer b("A");
  b.BeginUndoGroup();
  b.DeleteLine(7);  // ignored, records nothing
  b.EndUndoGroup();
  EXPECT_FALSE(b.CanUndo());
  EXPECT_FALSE(b.IsModified());
}

// Undo in an open group reverts its edits so far. The edit after that undo still ends up as one
// step that the later Undo removes, leaving nothing to undo.
TEST(MemoryTextBuffer, UndoInsideAnOpenGroupTakesBackTheGroupSoFar) {
  MemoryTextBuffer b("A\nB");
  b.BeginUndoGroup();
  b.SetLine(1, "X");
  b.SetLine(2, "Y");
  EXPECT_TRUE(b.CanUndo());
  b.Undo();
  EXPECT_EQ(linesOf(b), (Lines{"A", "B"}));
  b.SetLine(1, "Z");
  b.EndUndoGroup();
  b.Undo();
  EXPECT_EQ(linesOf(b), (Lines{"A", "B"}));
  EXPECT_FALSE(b.CanUndo());
}

TEST(MemoryTextBuffer, CaretAndSelectionStayInsideTheText) {
  MemoryTextBuffer b("ABC\nDE\nF");
  struct Case {
    int line, column, wantLine, wantColumn;
  } cases[] = {
      {2, 1, 2, 1}, {0, 0, 1, 0}, {9, 0, 3, 0}, {1, 99, 1, 3}, {2, -4, 2, 0}, {3, 1, 3, 1},
  };
  for (const Case& c : cases) {
    b.SetCaret(c.line, c.column);
    EXPECT_EQ(b.CaretLine(), c.wantLine) << c.line << "," << c.column;
    EXPECT_EQ(b.CaretColumn(), c.wantColumn) << c.line << "," << c.column;
  }

  // The second pair is where the caret lands, while the first and last selected lines come out in
  // order whichever end is higher.
  b.Select(3, 1, 1, 2);
  EXPECT_TRUE(b.HasSelection());
  EXPECT_EQ(b.SelectionFirstLine(), 1);
  EXPECT_EQ(b.SelectionLastLine(), 3);
  EXPECT_EQ(b.CaretLine(), 1);
  EXPECT_EQ(b.CaretColumn(), 2);
  // Moving the caret drops the selection, and both selection bounds collapse to the caret line.
  b.SetCaret(2, 0);
  EXPECT_FALSE(b.HasSelection());
  EXPECT_EQ(b.SelectionFirstLine(), 2);
  EXPECT_EQ(b.SelectionLastLine(), 2);

  b.Select(2, 1, 2, 1);  // equal ends: no selection
  EXPECT_FALSE(b.HasSelection());
  b.Select(1, 0, 99, 0);  // the far end is brought inside
  EXPECT_EQ(b.SelectionLastLine(), 3);
  b.ClearSelection();
  EXPECT_FALSE(b.HasSelection());
}

// Inserting at or above the caret line moves it down, and deleting above moves it up, so it stays
// on the same text. Deleting the caret's own line leaves it at column 0 of the line that takes its
// place.
TEST(MemoryTextBuffer, CaretFollowsItsText) {
  MemoryTextBuffer b("L1\nL2\nL3\nL4");
  b.SetCaret(3, 1);
  b.InsertLine(1, "L0");
  EXPECT_EQ(b.CaretLine(), 4);
  EXPECT_EQ(b.GetLine(b.CaretLine()), "L3");
  b.DeleteLine(2);
  EXPECT_EQ(b.CaretLine(), 3);
  EXPECT_EQ(b.GetLine(b.CaretLine()), "L3");
  EXPECT_EQ(b.CaretColumn(), 1);
  b.InsertLine(3, "L2.5");  // at the caret line: the caret goes down with its text
  EXPECT_EQ(b.CaretLine(), 4);
  EXPECT_EQ(b.GetLine(b.CaretLine()), "L3");
  b.DeleteLine(3);
  b.InsertLine(5, "L5");  // below: no move
  EXPECT_EQ(b.CaretLine(), 3);
  b.DeleteLine(3);  // its own line: start of the line that takes its place
  EXPECT_EQ(b.CaretLine(), 3);
  EXPECT_EQ(b.CaretColumn(), 0);
  EXPECT_EQ(b.GetLine(3), "L4");

  // A selection whose lines are deleted shrinks and goes away when its ends meet.
  b.Select(2, 0, 3, 2);
  b.DeleteLine(2);
  EXPECT_TRUE(b.HasSelection());
  EXPECT_EQ(b.SelectionFirstLine(), 2);
  EXPECT_EQ(b.SelectionLastLine(), 2);
  b.DeleteLine(2);
  EXPECT_FALSE(b.HasSelection());

  // Deleting the last line leaves the caret on the new last line.
  MemoryTextBuffer c("A\nBB");
  // Deleting the last line leaves the caret on the new last line at column 0. Deleting the only
  // line leaves it at (1,0) on an empty buffer.
  c.SetCaret(2, 2);
  c.DeleteLine(2);
  EXPECT_EQ(c.CaretLine(), 1);
  EXPECT_EQ(c.CaretColumn(), 0);
  c.DeleteLine(1);
  EXPECT_EQ(c.CaretLine(), 1);
  EXPECT_EQ(c.CaretColumn(), 0);

  // A shorter new text pulls the caret column back.
  MemoryTextBuffer d("ABCDEF");
  // The caret column 5 is past the new length of 2, so it is pulled back to 2.
  d.SetCaret(1, 5);
  d.SetLine(1, "AB");
  EXPECT_EQ(d.CaretColumn(), 2);
}

TEST(MemoryTextBuffer, View) {
  MemoryTextBuffer b("1\n2\n3\n4\n5");
  EXPECT_EQ(b.VisibleLineCount(), 30);
  b.SetVisibleLineCount(12);
  EXPECT_EQ(b.VisibleLineCount(), 12);
  b.SetVisibleLineCount(0);
  EXPECT_EQ(b.VisibleLineCount(), 1);
  EXPECT_EQ(b.TopVisibleLine(), 1);
  b.SetTopVisibleLine(4);
  EXPECT_EQ(b.TopVisibleLine(), 4);
  b.SetTopVisibleLine(40);
  EXPECT_EQ(b.TopVisibleLine(), 5);
  b.SetTopVisibleLine(-3);
  EXPECT_EQ(b.TopVisibleLine(), 1);
  b.SetTopVisibleLine(5);
  b.DeleteLine(5);
  EXPECT_EQ(b.TopVisibleLine(), 4);
  b.Clear();
  EXPECT_EQ(b.TopVisibleLine(), 1);
}

// Edits made through the base TextBuffer reference still group into one undo step.
TEST(MemoryTextBuffer, WorksThroughThePort) {
  MemoryTextBuffer memory("A");
  TextBuffer& b = memory;
  b.BeginUndoGroup();
  b.InsertLine(2, "B");
  b.SetLine(1, "A1");
  b.EndUndoGroup();
  EXPECT_EQ(memory.Text(), "A1\nB");
  memory.Undo();
  EXPECT_EQ(memory.Text(), "A");
}

// A text of many lines (several index strides) with every kind of line break, empty lines and
// lines of every length, and its lines as a plain split gives them.
struct LongText {
  // The raw bytes to load, with mixed breaks.
  std::string text;
  // The lines the text should split into, in order.
  Lines lines;
};

// Breaks: 0 every break a LF, 1 every break CR LF, 2 any mix of LF, CR LF and CR.
LongText longText(unsigned seed, int count, int breaks) {
  // Seeded, so each seed always rebuilds the same text.
  std::mt19937 random(seed);
  const char* kBreaks[] = {"\n", "\r\n", "\r"};
  LongText t;
  for (int i = 0; i < count; ++i) {
    std::string line;
    // Lines are 0 to 39 letters long.
    const int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) line += static_cast<char>('A' + random() % 26);
    // About one line in seven is made empty.
    if (random() % 7 == 0) line.clear();
    t.lines.push_back(line);
    t.text += line;
    // A last line without a break must hold something, and a CR must not meet a LF that
    // starts the next break (the two would be one CR LF break).
    if (i + 1 < count || line.empty() || random() % 2 == 0) {
      int kind = breaks < 2 ? breaks : static_cast<int>(random() % 3);
      // An empty line right after a CR break would place LF next to CR and read as one CR LF
      // break, losing a line, so a CR is used instead. Only the mixed mode can produce such a CR.
      if (kind == 0 && line.empty() && !t.text.empty() && t.text.back() == '\r') kind = 2;
      t.text += kBreaks[kind];
    }
  }
  return t;
}

// The counts sit on either side of 64 and 128, and each count doubles as its seed.
TEST(MemoryTextBuffer, LoadedTextReadsTheSameInAnyOrder) {
  for (int breaks : {0, 1, 2}) {
    for (int count : {1, 63, 64, 65, 129, 1000}) {
      const LongText t = longText(static_cast<unsigned>(count), count, breaks);
      MemoryTextBuffer b(t.text);
      // ASSERT stops the case before the reads below index past t.lines.
      ASSERT_EQ(b.LineCount(), count);
      // In order, backwards, and by random jumps (across and within strides).
      EXPECT_EQ(linesOf(b), t.lines) << count;
      for (int n = count; n >= 1; --n) ASSERT_EQ(b.GetLine(n), t.lines[n - 1]) << count << " line " << n;
      std::mt19937 random(3);
      for (int i = 0; i < 2000; ++i) {
        // n is always in 1..count.
        const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
        ASSERT_EQ(b.GetLine(n), t.lines[n - 1]) << count << " line " << n;
      }
      EXPECT_EQ(b.GetLine(0), "");
      EXPECT_EQ(b.GetLine(count + 1), "");
      // A view stays good while other lines are read.
      const std::string_view first = b.GetLine(1);
      b.GetLine(count);
      EXPECT_EQ(first, t.lines[0]);
      // The first change keeps every line.
      b.SetLine(count, "CHANGED");
      Lines changed = t.lines;
      changed.back() = "CHANGED";
      EXPECT_EQ(linesOf(b), changed) << count;
      b.Undo();
      EXPECT_EQ(linesOf(b), t.lines) << count;
    }
  }
}

// AdoptText takes the moved string as the new content. Like loading, it clears the old lines and
// styles, the modified flag, the undo history and the caret position.
TEST(MemoryTextBuffer, AdoptedTextIsLoadedText) {
  const LongText t = longText(11, 300, 2);
  std::string bytes = t.text;
  MemoryTextBuffer b;
  b.InsertLine(1, "OLD");
  b.SetLineStyle(1, LineStyle::BreakPoint);
  b.AdoptText(std::move(bytes));
  EXPECT_EQ(linesOf(b), t.lines);
  EXPECT_FALSE(b.IsModified());
  EXPECT_FALSE(b.CanUndo());
  EXPECT_EQ(b.GetLineStyle(1), LineStyle::None);
  EXPECT_EQ(b.CaretLine(), 1);
  b.LoadText("A\nB");
  EXPECT_EQ(linesOf(b), (Lines{"A", "B"}));
}

TEST(MemoryTextBuffer, StylesOfLoadedLinesStayWithThemThroughTheFirstChange) {
  const LongText t = longText(5, 200, 0);
  MemoryTextBuffer b(t.text);
  b.SetLineStyle(70, LineStyle::BreakPoint);
  b.SetLineStyle(3, LineStyle::PlotLine);
  b.SetLineStyle(150, LineStyle::BreakPoint);
  b.SetLineStyle(150, LineStyle::None);
  b.SetLineStyle(3, LineStyle::BreakPoint);
  for (int n = 1; n <= 200; ++n) {
    const LineStyle want = n == 70 || n == 3 ? LineStyle::BreakPoint : LineStyle::None;
    ASSERT_EQ(b.GetLineStyle(n), want) << n;
  }
  EXPECT_FALSE(b.IsModified());
  b.InsertLine(1, "N0");  // the first change: the marks move down with their lines
  for (int n = 1; n <= 201; ++n) {
    const LineStyle want = n == 71 || n == 4 ? LineStyle::BreakPoint : LineStyle::None;
    ASSERT_EQ(b.GetLineStyle(n), want) << n;
  }
}

TEST(MemoryTextBuffer, CaretStaysInsideLoadedLines) {
  MemoryTextBuffer b("ABC\r\nDEFGH\rI");
  b.SetCaret(2, 99);
  EXPECT_EQ(b.CaretLine(), 2);
  EXPECT_EQ(b.CaretColumn(), 5);
  b.SetCaret(9, 9);
  EXPECT_EQ(b.CaretLine(), 3);
  EXPECT_EQ(b.CaretColumn(), 1);
  b.Select(1, 1, 2, 40);
  EXPECT_EQ(b.SelectionFirstLine(), 1);
  EXPECT_EQ(b.SelectionLastLine(), 2);
  EXPECT_EQ(b.CaretColumn(), 5);
  b.Clear();
  EXPECT_EQ(b.LineCount(), 0);
  EXPECT_TRUE(b.IsModified());
  b.Undo();
  EXPECT_EQ(b.Text(), "ABC\nDEFGH\nI");
}

// Each op passes a view from GetLine back into the same buffer during the first edit after load.
TEST(MemoryTextBuffer, ALoadedLineCanBeWrittenBackIntoItsBuffer) {
  // The first change turns the loaded block into lines; text read from the block must survive it.
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*op)(MemoryTextBuffer&);
    Lines lines;
  } cases[] = {
      {"set from another line", [](MemoryTextBuffer& b) { b.SetLine(3, b.GetLine(1)); },
       {"G0 X1 Y2 Z3 (A LONG FIRST LINE)", "N2", "G0 X1 Y2 Z3 (A LONG FIRST LINE)"}},
      {"set from itself", [](MemoryTextBuffer& b) { b.SetLine(1, b.GetLine(1)); },
       {"G0 X1 Y2 Z3 (A LONG FIRST LINE)", "N2", "N3 G1 X4 Y5 Z6 F100. (THIRD)"}},
      {"insert a copy", [](MemoryTextBuffer& b) { b.InsertLine(1, b.GetLine(3)); },
       {"N3 G1 X4 Y5 Z6 F100. (THIRD)", "G0 X1 Y2 Z3 (A LONG FIRST LINE)", "N2", "N3 G1 X4 Y5 Z6 F100. (THIRD)"}},
  };
  for (const Case& c : cases) {
    // The text ends with CR LF, so it loads as exactly three lines.
    MemoryTextBuffer b("G0 X1 Y2 Z3 (A LONG FIRST LINE)\r\nN2\r\nN3 G1 X4 Y5 Z6 F100. (THIRD)\r\n");
    c.op(b);
    EXPECT_EQ(linesOf(b), c.lines) << c.name;
    EXPECT_TRUE(b.IsModified()) << c.name;
  }
}

}  // namespace
}  // namespace varnek
