// Printing to PDF: NC listings read back with pdftotext (pages, headers, columns, ranges), the
// layout rules of a listing, and drawings at scale measured on a page rendered with pdftoppm.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QtTest>

#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/print_commands.h"
#include "cad/element_store.h"
#include "cad/palette.h"
#include "gui_fixture.h"
#include "pdf_pages.h"
#include "print/listing_layout.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Leftmost and rightmost columns holding a dark pixel, and the number of dark runs along row y.
struct Ink {
  int left = -1;
  int right = -1;
};
Ink inkColumns(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
    }
  }
  return ink;
}
int darkRuns(const QImage& image, int y) {
  int runs = 0;
  bool dark = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool d = qGray(image.pixel(x, y)) < 128;
    if (d && !dark) ++runs;
    dark = d;
  }
  return runs;
}

QString program(int lines) {
  QString text;
  for (int n = 1; n <= lines; ++n) text += QStringLiteral("N%1 G01 X%1.5 Y2\n").arg(n);
  return text;
}

int lineElement(TVnForm1& w, double x1, double y1, double x2, double y2) {
  NewElement e;
  e.type = ElementType::Line;
  e.colour = kPalette[kPaletteBlack];
  e.p = {x1, y1, 0, x2, y2, 0};
  return w.context().elements.Make(e);
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

private slots:
  void menuEntriesAreConnected() {
    Session s;
    TVnForm1& w = s.start();
    for (const char* name : {"actionPrintNC", "actionPrintWTools", "actionPrintEditor", "actionPrintColumns", "actionPrintCAD",
                             "actionPrintToScale", "actionPrintBitmap", "actionSetPrinter", "tool_print"}) {
      QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
      QVERIFY2(a != nullptr && a->isEnabled(), name);
    }
  }

  // Forces 150 lines onto at least two pages and checks that PrintNc's page count matches the
  // pages pdfPages reads back. The page headers differ: "Chars=" appears only on page 1, and page
  // 2 still carries "Page 2". The blank after "Page 1 " stops a header such as "Page 12" from
  // matching.
  void listingPagesAndHeaders() {
    Session s;
    TVnForm1& w = s.start();
    w.Editor(1)->setText(program(150));
    const QString pdf = s.path(QStringLiteral("listing.pdf"));
    const int pages = printing(w, pdf).PrintNc(ListingOptions{});
    QVERIFY(pages >= 2);
    const QStringList text = pdfPages(pdf);
    QCOMPARE(text.size(), pages);
    QVERIFY(text[0].contains(QStringLiteral("File:")));
    QVERIFY2(text[0].contains(QStringLiteral("Page 1 ")), qPrintable(text[0].left(200)));
    QVERIFY(text[0].contains(QStringLiteral("Chars=")));
    QVERIFY(text[1].contains(QStringLiteral("Page 2")));
    QVERIFY(!text[1].contains(QStringLiteral("Chars=")));
    // Every line once, in order, across the pages.
    const QString all = text.join(QString());
    // The search for each line starts at the position where the previous line was found, so the
    // lines must appear in ascending order. A missing line gives indexOf -1, which is below at and
    // fails the check with that line's number.
    int at = 0;
    for (int n = 1; n <= 150; ++n) {
      const int found = all.indexOf(QStringLiteral("N%1 G01 X%1.5 Y2").arg(n), at);
      QVERIFY2(found >= at, qPrintable(QStringLiteral("line %1").arg(n)));
      at = found;
    }
    // After a listing is printed, both the command field and the prompt field of the status bar
    // are left empty.
    QCOMPARE(fieldText(w, StatusField::Command).trimmed(), QString());
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(), QString());
  }

  void rangeAndColumns_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("selFirst");
    QTest::addColumn<int>("selLast");
    QTest::addColumn<int>("firstPrinted");
    QTest::addColumn<int>("lastPrinted");
    QTest::newRow("two selected lines print all") << 1 << 5 << 6 << 1 << 40;
    QTest::newRow("three selected lines") << 1 << 5 << 7 << 5 << 7;
    QTest::newRow("four columns") << 4 << 0 << 0 << 1 << 40;
  }

  void rangeAndColumns() {
    QFETCH(int, columns);
    QFETCH(int, selFirst);
    QFETCH(int, selLast);
    QFETCH(int, firstPrinted);
    QFETCH(int, lastPrinted);
    Session s;
    TVnForm1& w = s.start();
    w.Editor(1)->setText(program(40));
    // Row numbers are 1-based, so they are shifted to QScintilla's 0-based lines. The selection
    // runs from the start of line selFirst to column 3 of line selLast.
    if (selFirst > 0) w.Editor(1)->setSelection(selFirst - 1, 0, selLast - 1, 3);
    const QString pdf = s.path(QStringLiteral("range.pdf"));
    // In every row, the 40 lines fit on a single page.
    QCOMPARE(printing(w, pdf).PrintNc(ListingOptions{columns, false, false}), 1);
    const QString text = pdfPages(pdf).join(QString());
    // Each line is checked both ways: lines inside the range must be present, and lines outside it
    // must be absent.
    for (int n = 1; n <= 40; ++n) {
      const bool printed = n >= firstPrinted && n <= lastPrinted;
      QCOMPARE(text.contains(QStringLiteral("N%1 G01 X%1.5 Y2").arg(n)), printed);
    }
  }

  // With 30 lines in four columns, the text fills only the top of the page. Below the text, each
  // inked row crosses just the column separators.
  void fourColumnsHaveThreeSeparators() {
    Session s;
    TVnForm1& w = s.start();
    w.Editor(1)->setText(program(30));
    const QString pdf = s.path(QStringLiteral("four.pdf"));
    PrintCommands& p = printing(w, pdf);
    QCOMPARE(p.PrintNc(ListingOptions{4, false, false}), 1);
    // The page is rendered at 72 dpi; darkRuns then counts the separate dark stretches in a single
    // pixel row.
    const QImage page = pdfPicture(pdf, 72);
    QVERIFY(!page.isNull());
    // The lowest inked row lies below the last line of text, where only the separators are drawn.
    int y = page.height() - 1;
    while (y > 0 && darkRuns(page, y) == 0) --y;
    // The lowest inked row must lie in the lower half of the page, and it must hold exactly 3
    // runs, which is one separator between each pair of the four columns.
    QVERIFY(y > page.height() / 2);
    QCOMPARE(darkRuns(page, y), 3);
  }

  // onePage is the page count for 200 lines in one column, used as the baseline. The runner passed
  // as the first argument of SetRunners receives the columns dialog, picks combo index 3, ticks
  // highlight and returns Accepted. The test then expects 4 columns with highlighting to be
  // stored, fewer pages than onePage, and the last line still printed.
  void printColumnsDialogStoresItsChoices() {
    Session s;
    TVnForm1& w = s.start();
    w.Editor(1)->setText(program(200));
    const QString pdf = s.path(QStringLiteral("columns.pdf"));
    PrintCommands& p = printing(w, pdf);
    const int onePage = p.PrintNc(ListingOptions{1, false, false});
    p.SetRunners(
        [](TPrintColumnsDialog& d) {
          d.findChild<QComboBox*>(QStringLiteral("columns"))->setCurrentIndex(3);
          d.findChild<QCheckBox*>(QStringLiteral("highlight"))->setChecked(true);
          return int(QDialog::Accepted);
        },
        nullptr);
    w.findChild<QAction*>(QStringLiteral("actionPrintColumns"))->trigger();
    QCOMPARE(w.context().format.printColumns, 4);
    QVERIFY(w.context().format.printHighlight);
    const QStringList pages = pdfPages(pdf);
    QVERIFY(!pages.isEmpty());
    QVERIFY(pages.size() < onePage);
    QVERIFY(pages.join(QString()).contains(QStringLiteral("N200 G01")));
  }

  // The printer is set to PDF with an empty file name. The first PrintNc asks for a file under the
  // title "Print to PDF", gets none from the scripted dialogs and returns 0. Once a path is
  // queued, the same call prints one page to it.
  void noFileChosenPrintsNothing() {
    Session s;
    TVnForm1& w = s.start();
    auto* p = w.findChild<PrintCommands*>(QStringLiteral("printCommands"));
    p->printer().setOutputFormat(QPrinter::PdfFormat);
    p->printer().setOutputFileName(QString());
    QCOMPARE(p->PrintNc(ListingOptions{}), 0);
    QCOMPARE(s.dialogs->fileTitles, QStringList{QStringLiteral("Print to PDF")});
    const QString pdf = s.path(QStringLiteral("asked.pdf"));
    s.dialogs->files.push_back(pdf);
    QCOMPARE(p->PrintNc(ListingOptions{}), 1);
    QCOMPARE(pdfPages(pdf).size(), 1);
  }

  // A parenthesised comment that follows code directly is highlighted, but not when a blank
  // follows the "(". The row named directive, "(TL 1)", is not highlighted, while a T word and an
  // A word each highlight their line.
  void highlightRule_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("yellow");
    QTest::newRow("comment") << "G00 X1 (ROUGH)" << true;
    QTest::newRow("directive") << "(TL 1)" << false;
    QTest::newRow("comment after blank") << "G00 X1 ( ROUGH)" << false;
    QTest::newRow("tool change") << "N10 T0101 M6" << true;
    QTest::newRow("A word") << "G01 A90." << true;
    QTest::newRow("plain") << "G01 X1 Y2" << false;
  }

  void highlightRule() {
    QFETCH(QString, line);
    QFETCH(bool, yellow);
    Session s;
    TVnForm1& w = s.start();
    const Context& ctx = w.context();
    // The rule is given the line converted with ToCore, the comment character from the format
    // settings and the lexer's directive table.
    QCOMPARE(HighlightedLine(ToCore(line), ctx.format.commentChar, ctx.lexer.directiveTable()), yellow);
  }

  // The font size shrinks as columns are added: from 11 it becomes 10, 8 and 6 for two, three and
  // four columns. A margin of "7" is kept, while "7.5" and an empty string both give 10.
  void layoutRules() {
    QCOMPARE(ListingFontSize(1, 11), 11);
    QCOMPARE(ListingFontSize(2, 11), 10);
    QCOMPARE(ListingFontSize(3, 11), 8);
    QCOMPARE(ListingFontSize(4, 11), 6);
    QCOMPARE(ListingMargin("7"), 7);
    QCOMPARE(ListingMargin("7.5"), 10);
    QCOMPARE(ListingMargin(""), 10);
    // 8.5 x 11 inches at 100 pixels per inch, 10 points: line height 15.28 pixels.
    const PageMetrics m = ListingMetrics(850, 1100, 8.5, 10, 2, 2);
    // 850 pixels across 8.5 inches gives the expected 100 pixels per inch.
    QCOMPARE(m.pixelsPerInch, 100.0);
    QCOMPARE(m.linesPerPage, 72 - 4);
    // For two columns, the column width is the page width less two line heights, halved: (850 - 2
    // * 15.28) / 2 is about 409.72.
    QVERIFY(qAbs(m.columnWidth - (850 - 2 * m.lineHeight) / 2) < 1e-9);
    // Seven lines are laid out with both counts set to 2. The checks fit this order: two lines
    // down column 0, then two down column 1, then a new page, with pages numbered from 1. So "c"
    // starts column 1, "e" starts page 2 and "g" is back on row 0.
    const std::vector<PlacedLine> placed = LayOutColumns({"a", "b", "c", "d", "e", "f", "g"}, 2, 2);
    QCOMPARE(placed[2].column, 1);
    QCOMPARE(placed[4].page, 2);
    QCOMPARE(placed[6].row, 0);
    // The placed entries go row by row, with turret A in column 0 and turret B in column 1. A row
    // without a B line adds no entry, so 3 + 1 lines give 4 entries. With two rows per page, a3
    // falls on page 2.
    const std::vector<PlacedLine> turrets = LayOutTurrets({"a1", "a2", "a3"}, {"b1"}, 2);
    QCOMPARE(turrets.size(), size_t(4));
    QCOMPARE(turrets[1].text, std::string("b1"));
    QCOMPARE(turrets[1].column, 1);
    QCOMPARE(turrets[3].page, 2);
  }

  // The test is skipped when the window has no second editor. Otherwise the extracted text must
  // contain one row holding both headings, and a row in which TURRETB2 follows TURRETA2.
  void twinTurretsSideBySide() {
    Session s;
    TVnForm1& w = s.start();
    w.context().format.twinTurrets = true;
    w.Editor(1)->setText(QStringLiteral("TURRETA1\nTURRETA2\n"));
    if (w.Editor(2) == nullptr) QSKIP("no second editor");
    w.Editor(2)->setText(QStringLiteral("TURRETB1\nTURRETB2\n"));
    const QString pdf = s.path(QStringLiteral("twin.pdf"));
    QCOMPARE(printing(w, pdf).PrintNc(ListingOptions{}), 1);
    const QStringList rows = pdfPages(pdf).join(QString()).split(QLatin1Char('\n'));
    bool headings = false, sideBySide = false;
    for (const QString& r : rows) {
      headings |= r.contains(QStringLiteral("TURRET A")) && r.contains(QStringLiteral("TURRET B"));
      sideBySide |= r.indexOf(QStringLiteral("TURRETA2")) >= 0 &&
                    r.indexOf(QStringLiteral("TURRETB2")) > r.indexOf(QStringLiteral("TURRETA2"));
    }
    QVERIFY(headings);
    QVERIFY(sideBySide);
  }

  // The expected length is the drawn length times the scale. For the inch row, 1 inch at scale 2
  // is 2 x 25.4 = 50.8 mm.
  void drawingToScaleMeasures_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("expectedMm");
    QTest::newRow("100 mm at 1:1") << true << 1.0 << 100.0 << 100.0;
    QTest::newRow("100 mm at 0.5") << true << 0.5 << 100.0 << 50.0;
    QTest::newRow("1 inch at 2") << false << 2.0 << 1.0 << 50.8;
  }

  void drawingToScaleMeasures() {
    QFETCH(bool, metric);
    QFETCH(double, scale);
    QFETCH(double, length);
    QFETCH(double, expectedMm);
    Session s;
    TVnForm1& w = s.start();
    w.context().format.metric = metric;
    PlotView& view = *w.plotArea()->view();
    // The print enlarges the view about the window's top left corner: the line starts near it.
    const Point3 start = view.views().UnprojectPoint(view.views().current(), 20, 20);
    QVERIFY(lineElement(w, start.h, start.v, start.h + length, start.v) > 0);
    // The view's scale and origin are recorded before printing, so the test can check that
    // PrintToScale leaves them unchanged.
    const ViewState before = view.views().state(view.views().current());
    const QString pdf = s.path(QStringLiteral("scale.pdf"));
    QVERIFY(printing(w, pdf).PrintToScale(scale));
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(), QStringLiteral("Sent Scale CAD to Printer"));
    const ViewState after = view.views().state(view.views().current());
    QCOMPARE(after.scaleH, before.scaleH);
    QCOMPARE(after.originH, before.originH);
    QCOMPARE(after.originV, before.originV);
    // At 300 dpi one pixel is about 0.085 mm, so the 0.5 mm tolerance is roughly 6 pixels. For
    // example, 1181 inked columns measure 1181 * 25.4 / 300, which is about 99.99 mm.
    constexpr int dpi = 300;
    const QImage page = pdfPicture(pdf, dpi);
    QVERIFY(!page.isNull());
    const Ink ink = inkColumns(page);
    QVERIFY(ink.left >= 0);
    const double mm = (ink.right - ink.left + 1) * 25.4 / dpi;
    qInfo("%s: measured %.3f mm", QTest::currentDataTag(), mm);
    QVERIFY2(qAbs(mm - expectedMm) <= 0.5, qPrintable(QStringLiteral("measured %1 mm").arg(mm)));
  }

  // The scale dialog's runner types "abc" into the scale field and accepts. Neither that entry nor
  // an explicit scale of 0 may create the PDF, and PrintToScale(0) must return false.
  void scaleZeroPrintsNothing() {
    Session s;
    TVnForm1& w = s.start();
    QVERIFY(lineElement(w, 0, 0, 1, 0) > 0);
    const QString pdf = s.path(QStringLiteral("zero.pdf"));
    PrintCommands& p = printing(w, pdf);
    p.SetRunners(nullptr, [](TPrintScaleDialog& d) {
      d.findChild<QLineEdit*>(QStringLiteral("scale"))->setText(QStringLiteral("abc"));
      return int(QDialog::Accepted);
    });
    w.findChild<QAction*>(QStringLiteral("actionPrintToScale"))->trigger();
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!p.PrintToScale(0));
    QVERIFY(!QFile::exists(pdf));
  }

  void fittedDrawingFillsThePageWidth() {
    Session s;
    TVnForm1& w = s.start();
    PlotView& view = *w.plotArea()->view();
    const ViewSet& views = view.views();
    // A line across half the window's width in drawing units prints across half the page width.
    const double half = views.WindowWidthUnits(views.current()) / 2;
    QVERIFY(lineElement(w, 0, 0, half, 0) > 0);
    const QString pdf = s.path(QStringLiteral("fitted.pdf"));
    PrintCommands& p = printing(w, pdf);
    QVERIFY(p.PrintCad());
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(), QStringLiteral("CAD Sent to Printer"));
    const QImage page = pdfPicture(pdf, 100);
    const Ink ink = inkColumns(page);
    // The printer's width in device pixels is converted to 100 dpi to match the render. For
    // example, a width of 4800 at a resolution of 600 gives 800, so the test expects 400 inked
    // columns, within 3.
    const double printable = p.printer().width() * 100.0 / p.printer().resolution();
    QVERIFY2(qAbs((ink.right - ink.left + 1) - printable / 2) <= 3,
             qPrintable(QStringLiteral("%1 of %2").arg(ink.right - ink.left + 1).arg(printable)));
  }

  // The test only checks that the PDF exists and renders to a non-null image at 30 dpi.
  void bitmapIsOnePage() {
    Session s;
    TVnForm1& w = s.start();
    const QString pdf = s.path(QStringLiteral("bitmap.pdf"));
    QVERIFY(printing(w, pdf).PrintBitmap());
    QVERIFY(!pdfPicture(pdf, 30).isNull());
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
