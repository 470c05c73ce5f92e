// The QScintilla editors: the TextBuffer adapter, colouring, typing aids and breakpoints.
#include <QtTest>

#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "base/memory_text_buffer.h"
#include "gui_fixture.h"
#include "ncedit/colouring.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

QString text(const TextBuffer& b) {
  QStringList lines;
  for (int n = 1; n <= b.LineCount(); ++n)
    lines << QString::fromLatin1(b.GetLine(n).data(), static_cast<qsizetype>(b.GetLine(n).size()));
  return lines.join(QLatin1Char('|'));
}

// Style numbers of one editor line as digits.
QString styles(NcEditor* editor, int line) {
  editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
  const long start =
      editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
  const long end =
      editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
  QString out;
  for (long p = start; p < end; ++p) {
    out += QString::number(
        editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(p)));
  }
  return out;
}

}  // namespace

class EditorTest : public QObject {
  Q_OBJECT

private slots:
  // The same calls on the editor adapter and on the in-memory buffer give the same text,
  // caret and styles.
  void adapterBehavesLikeTheMemoryBuffer() {
    Session s;
    TVnForm1& w = s.start();
    ScintillaBuffer& sci = *w.Buffer(1);
    MemoryTextBuffer mem;
    auto both = [&](auto op) {
      op(static_cast<TextBuffer&>(sci));
      op(static_cast<TextBuffer&>(mem));
      QCOMPARE(text(sci), text(mem));
      QCOMPARE(sci.LineCount(), mem.LineCount());
      QCOMPARE(sci.CaretLine(), mem.CaretLine());
    };
    QCOMPARE(sci.LineCount(), 0);
    both([](TextBuffer& b) { b.InsertLine(1, "A"); });
    both([](TextBuffer& b) { b.InsertLine(2, "C"); });
    both([](TextBuffer& b) { b.InsertLine(2, "B"); });
    both([](TextBuffer& b) { b.SetLine(2, "B1\r\nB2"); });  // a break inside makes two lines
    both([](TextBuffer& b) { b.InsertLine(5, "E\rF"); });
    both([](TextBuffer& b) { b.DeleteLine(1); });
    both([](TextBuffer& b) { b.DeleteLine(5); });  // the last line
    both([](TextBuffer& b) { b.InsertLine(9, "ignored"); });
    both([](TextBuffer& b) { b.SetCaret(3, 1); });
    QCOMPARE(sci.CaretColumn(), 1);
    both([](TextBuffer& b) { b.Select(1, 1, 3, 0); });
    QVERIFY(sci.HasSelection());
    QCOMPARE(sci.SelectionFirstLine(), 1);
    QCOMPARE(sci.SelectionLastLine(), 3);
    both([](TextBuffer& b) { b.ClearSelection(); });
    QVERIFY(!sci.HasSelection());
    // Line views stay valid while the text does not change, however many are taken.
    std::vector<std::string_view> views;
    for (int round = 0; round < 100; ++round) views.push_back(sci.GetLine(1 + round % sci.LineCount()));
    for (int round = 0; round < 100; ++round)
      QCOMPARE(views[static_cast<size_t>(round)], mem.GetLine(1 + round % mem.LineCount()));
    both([](TextBuffer& b) { b.Clear(); });
    QCOMPARE(sci.LineCount(), 0);
  }

  // Past kBulkAfter changes in one undo group the adapter works on a copy of the lines: the same
  // text and marks as line by line, written back in a few changes, undone in one step.
  void longEditsInOneGroupBehaveTheSame() {
    Session s;
    TVnForm1& w = s.start();
    ScintillaBuffer& sci = *w.Buffer(1);
    MemoryTextBuffer mem;
    for (TextBuffer* b : {static_cast<TextBuffer*>(&sci), static_cast<TextBuffer*>(&mem)})
      for (int n = 1; n <= 20; ++n) b->InsertLine(n, "L" + std::to_string(n));
    sci.ClearUndo();
    sci.SetLineStyle(15, LineStyle::BreakPoint);
    int changes = 0;
    QObject::connect(
        w.Editor(1), &QsciScintillaBase::SCN_MODIFIED, w.Editor(1),
        [&changes](int, int type, const char*, int, int, int, int, int, int, int) {
          if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)) ++changes;
        });
    const int edits = 3 * ScintillaBuffer::kBulkAfter;
    auto edit = [edits](TextBuffer& b) {
      b.BeginUndoGroup();
      for (int i = 0; i < edits; ++i)
        b.InsertLine(1 + (i * 7) % (b.LineCount() + 1), "I" + std::to_string(i));
      b.SetLine(4, "B1\r\nB2");  // a break inside makes two lines
      b.DeleteLine(2);
      b.DeleteLine(b.LineCount());
      b.SetCaret(9, 1);
    };
    edit(sci);
    edit(mem);
    QCOMPARE(text(sci), text(mem));  // read back while the group is open
    QCOMPARE(sci.CaretLine(), 9);
    sci.EndUndoGroup();
    mem.EndUndoGroup();
    QCOMPARE(text(sci), text(mem));
    QCOMPARE(sci.CaretLine(), 9);
    QCOMPARE(sci.CaretColumn(), 1);
    QVERIFY2(changes < edits, qPrintable(QString::number(changes)));
    // The breakpoint went with its line.
    int marked = 0;
    for (int n = 1; n <= sci.LineCount(); ++n) {
      if (sci.GetLineStyle(n) != LineStyle::BreakPoint) continue;
      ++marked;
      QCOMPARE(sci.GetLine(n), std::string_view("L15"));
    }
    QCOMPARE(marked, 1);
    w.Editor(1)->undo();
    QCOMPARE(sci.LineCount(), 20);
    QCOMPARE(sci.GetLine(20), std::string_view("L20"));
    QVERIFY(!w.Editor(1)->isUndoAvailable());
  }

  void bytesRoundTripAsLatin1() {
    Session s;
    TVnForm1& w = s.start();
    std::string all;
    for (int c = 1; c < 256; ++c) {
      if (c != '\n' && c != '\r') all.push_back(static_cast<char>(c));
    }
    w.Buffer(1)->InsertLine(1, all);
    QCOMPARE(w.Buffer(1)->GetLine(1), std::string_view(all));
    QCOMPARE(w.Buffer(1)->Text(), all);
  }

  void lineStylesFollowTheirLines() {
    Session s;
    TVnForm1& w = s.start();
    ScintillaBuffer& b = *w.Buffer(1);
    for (int n = 1; n <= 5; ++n) b.InsertLine(n, "L" + std::to_string(n));
    b.SetModified(false);
    b.SetLineStyle(3, LineStyle::BreakPoint);
    QVERIFY(!b.IsModified());  // a style is no change of the text
    b.InsertLine(1, "new");
    QCOMPARE(b.GetLineStyle(4), LineStyle::BreakPoint);
    QCOMPARE(b.GetLineStyle(3), LineStyle::None);
    b.DeleteLine(4);
    for (int n = 1; n <= b.LineCount(); ++n) QCOMPARE(b.GetLineStyle(n), LineStyle::None);
    // The plot line replaces a breakpoint's colour and gives it back when it moves on.
    b.SetLineStyle(2, LineStyle::BreakPoint);
    w.context().editors.ShowPlotLine(1, 2);
    QCOMPARE(b.GetLineStyle(2), LineStyle::PlotLine);
    w.context().editors.ShowPlotLine(1, 3);
    QCOMPARE(b.GetLineStyle(2), LineStyle::BreakPoint);
    QCOMPARE(b.GetLineStyle(3), LineStyle::PlotLine);
  }

  void gutterClickTogglesABreakpoint() {
    Session s;
    TVnForm1& w = s.start();
    ScintillaBuffer& b = *w.Buffer(1);
    for (int n = 1; n <= 3; ++n) b.InsertLine(n, "G1 X" + std::to_string(n));
    emit w.Editor(1)->marginClicked(1, 1, Qt::NoModifier);  // 0-based line 1
    QCOMPARE(b.GetLineStyle(2), LineStyle::BreakPoint);
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Breakpoint"));
    emit w.Editor(1)->marginClicked(1, 1, Qt::NoModifier);
    QCOMPARE(b.GetLineStyle(2), LineStyle::None);
    // Ctrl+click in the text (plotting option "Breakpoints" is on for the mill).
    QVERIFY(w.context().format.Use(kOptBreakpoints));
    NcEditor* ed = w.Editor(1);
    const long y = ed->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0,
                                     ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2UL));
    QTest::mouseClick(ed->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(20, static_cast<int>(y) + 3));
    QCOMPARE(b.GetLineStyle(3), LineStyle::BreakPoint);
  }

  void colouringStyleByStyle() {
    Session s;
    TVnForm1& w = s.start();
    // The mill: N 1, G 2, M 3, T 4, F 5, S 6, O 7, H 8, comments 9, with "Highlight Comments:";
    // the letter scan ends at the comment start, so M3 after the comment stays plain.
    w.Buffer(1)->InsertLine(1, "N10 G1 X1.5 F100. (CUT) M3");
    w.Buffer(1)->InsertLine(2, "o1 x1 #101=5");
    QCOMPARE(styles(w.Editor(1), 1), QStringLiteral("11102200000055555099999000"));
    QCOMPARE(styles(w.Editor(1), 2), QStringLiteral("000000000000"));
    // The rule of the core gives the same.
    const std::string core = ColorNcLine("N10 G1 X1.5 F100. (CUT) M3", ColouringRulesFrom(w.context().format),
                                         &w.context().lexer, true);
    QString digits;
    for (char c : core) digits += QString::number(static_cast<int>(c));
    QCOMPARE(digits, styles(w.Editor(1), 1));
    // With "Use Highlight" off nothing is coloured.
    w.context().format.use[kOptUseHighlight] = false;
    w.ApplyHighlight();
    QCOMPARE(styles(w.Editor(1), 1), QString(26, QLatin1Char('0')));
  }

  void typingAids() {
    Session s;
    TVnForm1& w = s.start();
    NcEditor* ed = w.Editor(1);
    ScintillaBuffer& b = *w.Buffer(1);
    ed->setFocus();
    // Upper case only (on for the mill).
    QTest::keyClicks(ed, QStringLiteral("g1x5"));
    QCOMPARE(b.Text(), std::string("G1X5"));
    // Automatic spaces when a letter key is released.
    w.context().format.autoSpaces = true;
    QTest::keyClick(ed, Qt::Key_Y, Qt::NoModifier);
    QCOMPARE(b.Text(), std::string("G1 X5 Y"));
    QCOMPARE(b.CaretColumn(), 7);
    QTest::keyClicks(ed, QStringLiteral("2"));
    QCOMPARE(b.Text(), std::string("G1 X5 Y2"));
    // Ctrl+3 makes the line a G3 block after its N word (G in the mill's whole-number format).
    b.SetLine(1, "N20 G1 X5 Y2");
    QTest::keyClick(ed, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(b.Text(), std::string("N20G3  X5 Y2"));
    // Alt+Up puts the plot line mark above the current line.
    b.InsertLine(2, "X1");
    b.InsertLine(3, "X2");
    b.SetCaret(3, 0);
    QTest::keyClick(ed, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(b.GetLineStyle(2), LineStyle::PlotLine);
    QCOMPARE(w.context().plot.plotLine, 2);
  }

  void toolSequenceBar() {
    Session s;
    TVnForm1& w = s.start();
    ScintillaBuffer& b = *w.Buffer(1);
    const char* lines[] = {"O100",  "(TL 1: 10MM END MILL)", "G0 X0", "(TM 2)",
                           "G1 X5", "(TL 3: C:/TOOLS/T3)"};
    for (int n = 0; n < 6; ++n) b.InsertLine(n + 1, lines[n]);
    w.RebuildToolSequence();
    QCOMPARE(static_cast<int>(w.toolSequence().entries.size()), 3);
    QCOMPARE(QString::fromStdString(w.toolSequence().entries[0].hint), QStringLiteral("10MM END MILL"));
    QVERIFY(w.toolSequence().entries[2].hint.empty());  // ":\" is a folder, not a description
    b.SetCaret(1, 0);
    w.GoToSequenceEntry(2);
    QCOMPARE(b.CaretLine(), 4);
  }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
