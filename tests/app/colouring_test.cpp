// The NC editor's colouring: every character of the program gets the style of the core's colouring
// rules, whether the editor colours the whole text at once, a part of it, or the part a scroll to
// the end of a long program asks for.
#include <Qsci/qsciscintilla.h>

#include <QtTest>

#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"
#include "ncedit/colouring.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

using Sci = QsciScintillaBase;

// A program of `repeats` copies of lines that use every rule: letters with and without a style,
// comments (closed and open), ignored lines and empty lines.
QByteArray program(int repeats) {
  static const char* const kLines[] = {
      "%",
      "O1000 (COLOURS)",
      "N10 G0 X1. Y2. Z.1 S3000 M03",
      "",
      "N20 G1 X1.5 F20. (FEED IN)",
      "T2 M06 (OPEN COMMENT",
      "  G2 X0 Y0 I-.5 J0 H1",
      "#101=#101+1",
  };
  QByteArray text;
  for (int i = 0; i < repeats; ++i) {
    for (const char* line : kLines) {
      text += line;
      text += '\n';
    }
  }
  return text;
}

// The first line (1-based) whose styles differ from the rules, or 0.
int firstWrongLine(TVnForm1& w, int slot, int first, int last) {
  NcEditor* editor = w.Editor(slot);
  const ColouringRules rules = ColouringRulesFrom(w.context().format);
  const bool on = w.context().format.Use(kOptUseHighlight);
  TextBuffer& buffer = *w.context().editors.Slot(slot);
  for (int n = first; n <= last; ++n) {
    const std::string line(buffer.GetLine(n));
    const std::string expected = ColorNcLine(line, rules, &w.context().lexer, on);
    const long start = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(n - 1));
    for (size_t i = 0; i < line.size(); ++i) {
      const long style = editor->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(start + static_cast<long>(i)));
      if (style != static_cast<unsigned char>(expected[i])) return n;
    }
  }
  return 0;
}

}  // namespace

class ColouringTest : public QObject {
  Q_OBJECT

private slots:
  void everyCharacterTakesTheStyleOfTheRules() {
    Session s;
    Session::write(s.path("nc/c.nc"), program(400));
    TVnForm1& w = s.start({QStringLiteral("c.nc")});
    QVERIFY(w.context().format.Use(kOptUseHighlight));
    NcEditor* editor = w.Editor(1);
    const int lines = w.context().editors.LineCount(1);
    QCOMPARE(lines, 3200);

    // A part in the middle first, then everything.
    const long middle = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1600UL);
    editor->SendScintilla(Sci::SCI_COLOURISE, 0UL, middle);
    QCOMPARE(firstWrongLine(w, 1, 1, 1600), 0);
    editor->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    QCOMPARE(firstWrongLine(w, 1, 1, lines), 0);
    // Something is coloured at all: "G" of line 3 has its rule's style.
    const long g = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, 2UL) + 4;
    QVERIFY(editor->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(g)) != 0);
  }

  void aScrollToTheEndColoursTheLastLines() {
    Session s;
    Session::write(s.path("nc/c.nc"), program(2000));
    TVnForm1& w = s.start({QStringLiteral("c.nc")});
    const int lines = w.context().editors.LineCount(1);
    // As the end of a plot run marks the last line: the editor scrolls there and paints.
    w.context().editors.ShowPlotLine(1, lines);
    w.Editor(1)->viewport()->repaint();
    QCOMPARE(firstWrongLine(w, 1, lines - 40, lines), 0);
    // An edit in the middle colours the lines again from there.
    w.context().editors.ReplaceLine(1, 8000, "N99 G1 X2. (CHANGED)");
    w.Editor(1)->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    QCOMPARE(firstWrongLine(w, 1, 7990, 8010), 0);
  }
};

QTEST_MAIN(ColouringTest)
#include "colouring_test.moc"
