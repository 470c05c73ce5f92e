// Pictures in listings, the tool catalogue and the script print commands, printed to PDF and read
// back: words and their places with pdftotext -bbox, drawings and bitmaps as ink on pages
// rendered with pdftoppm.
#include <QAction>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/lathe_tools_dialog.h"
#include "app/nc_editor.h"
#include "app/print_commands.h"
#include "app/script_window.h"
#include "cadfiles/tool_drawing.h"
#include "gui_fixture.h"
#include "pdf_pages.h"
#include "print/catalogue_print.h"
#include "print/listing_pictures.h"
#include "print/tool_picture.h"
#include "script/script_engine.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// A tool drawing of a square insert 10 wide with a nose radius .4 and orientation 3.
constexpr char kBoxTool[] =
    "TOOLNOSE_RADIUS=.4\r\n$TOOL=\"BOX\"\r\nORIENTATION=3.0\r\n"
    "LINE   .0,.0,.0,10.0,.0,.0,15,1,1,1\r\nLINE   10.0,.0,.0,10.0,10.0,.0,15,1,1,1\r\n"
    "LINE   10.0,10.0,.0,.0,10.0,.0,15,1,1,1\r\nLINE   .0,10.0,.0,.0,.0,.0,15,1,1,1\r\n";

// The listing's metrics for the printer's page (one column, the printer font).
PageMetrics oneColumn(TVnForm1& w, QPrinter& printer) {
  return ListingMetrics(printer.width(), printer.height(), printer.widthMM() / 25.4,
                        w.context().format.printFontSize, 10, 1);
}

// Dark pixels of page 1 between two heights in points (rendered at 72 dpi: a pixel a point).
int inkBetween(const QString& pdf, double top, double bottom) {
  const QImage page = pdfPicture(pdf, 72);
  int n = 0;
  for (int y = std::max(0, int(top) + 1); y < std::min(page.height(), int(bottom)); ++y)
    for (int x = 0; x < page.width(); ++x) n += qGray(page.pixel(x, y)) < 128;
  return n;
}

void writeImage(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  QVERIFY(image.save(path));
}

QString describe(const std::vector<LinePicture>& pictures) {
  static const char* kinds[] = {"Tool", "Bitmap", "Inverted", "Metafile", "Drawing"};
  QStringList out;
  for (const LinePicture& p : pictures)
    out << QString::fromLatin1(kinds[static_cast<int>(p.kind)]) + QLatin1Char(':') + FromCore(p.name);
  return out.join(QLatin1Char(';'));
}

}  // namespace

class PrintPicturesTest : public QObject {
  Q_OBJECT

private slots:
  void picturesOfLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pictures");
    QTest::newRow("tool comment") << "(TL T35R04)"
                                  << "Tool:T35R04";
    QTest::newRow("tool after the separator") << "N10 T0101 ;TLGRV3"
                                              << "Tool:GRV3";
    QTest::newRow("tool name ends at a colon") << "G0 X1 (TL T35R04:2)"
                                               << "Tool:T35R04";
    QTest::newRow("bitmap") << "(TPB PART)"
                            << "Bitmap:PART.bmp";
    QTest::newRow("inverted with extension") << "(TPI PART.PNG )"
                                             << "Inverted:PART.PNG";
    QTest::newRow("metafile") << "N5 (TPM SKETCH)"
                              << "Metafile:SKETCH.emf";
    QTest::newRow("drawing") << "(PCDL FIX)"
                             << "Drawing:FIX.cdl";
    QTest::newRow("tool and picture") << "(TL BOX) (TPB P1)"
                                      << "Tool:BOX;Bitmap:P1.bmp";
    QTest::newRow("ordinary comment") << "G01 X1 (ROUGH)"
                                      << "";
    QTest::newRow("keyword without blank") << "(TPBX)"
                                           << "";
    QTest::newRow("no comment character") << "TPB X"
                                          << "";
  }

  void picturesOfLine() {
    QFETCH(QString, line);
    QFETCH(QString, pictures);
    PictureSource source;
    QCOMPARE(describe(PicturesOfLine(ToCore(line), source)), pictures);
  }

  void captionAndRows() {
    ToolNose nose;
    nose.radius = .4;
    nose.orientation = 3;
    QCOMPARE(ToolCaption(nose, '(', ')'), std::string("(R=.4 OR=3)"));
    nose.centreX = 3;
    nose.angle = 90;
    nose.width = 3;
    QCOMPARE(ToolCaption(nose, '(', ')'), std::string("(R=.4 X=3.0 Z=.0 ANG=90.0 OR=3 W=3.0)"));
    QCOMPARE(ToolCaption(ToolNose{}, '(', ')'), std::string("(R=.0)"));
    QCOMPARE(PictureRows(100, 100, 10), 20);
    QCOMPARE(PictureRows(100, 50, 10), 15);
    QCOMPARE(PictureRows(100, 300, 10), 40);
    QCOMPARE(PictureRows(100, 100, 0), 20);
    QCOMPARE(CatalogueHeader(1, "12/14/2026 05:00:00"),
             std::string("Tool Catalog  Page 1 12/14/2026 05:00:00"));
    QCOMPARE(CatalogueHeader(2, "x"), std::string("Tool Catalog   Page 2"));
  }

  // "Print Tools Reverse X": the drawing's X coordinates change sign, its arcs mirrored with them.
  void reverseXMirrorsTheToolDrawing() {
    ToolDrawing drawing;
    // An L: a long line along +X from the tool point, a short one up, a quarter arc at the far end.
    drawing.shape.outline = {{kToolOutlineLine, {0, 0, 0, 10, 0, 0}},
                             {kToolOutlineLine, {0, 0, 0, 0, 2, 0}},
                             {kToolOutlineArc, {10, 2, 0, 2, 0, 90}}};
    drawing.segments = 3;
    auto inkAt = [&drawing](bool mirror, double fx, double fy) {
      QImage image(200, 200, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      DrawToolDrawing(painter, drawing, QRectF(0, 0, 200, 200), mirror, 2.0, false);
      painter.end();
      // Any dark pixel near the point given as a fraction of the picture.
      int n = 0;
      for (int y = int(fy * 200) - 6; y <= int(fy * 200) + 6; ++y)
        for (int x = int(fx * 200) - 6; x <= int(fx * 200) + 6; ++x)
          n += x >= 0 && y >= 0 && x < 200 && y < 200 && qGray(image.pixel(x, y)) < 128;
      return n;
    };
    // The drawing spans 12 x 4 units, fitted to the width and centred: the arc's top lies at the
    // right (x = 10 of 12) or, mirrored, at the left.
    QVERIFY(inkAt(false, 10.0 / 12, 0.5 - 2.0 * 200 / 12 / 200) > 0);
    QVERIFY(inkAt(false, 2.0 / 12, 0.5 - 2.0 * 200 / 12 / 200) == 0);
    QVERIFY(inkAt(true, 2.0 / 12, 0.5 - 2.0 * 200 / 12 / 200) > 0);
    QVERIFY(inkAt(true, 10.0 / 12, 0.5 - 2.0 * 200 / 12 / 200) == 0);
  }

  // A line's pictures print above it: the rows they take push the line down, and they leave ink.
  void picturesTakeRowsAboveTheirLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rows");  // -1: a bitmap 2:1 half the column wide
    QTest::addColumn<bool>("ink");
    QTest::newRow("tool drawing") << "N2 (TL BOX)" << 6 << true;
    QTest::newRow("bitmap") << "N2 (TPB WIDE)" << -1 << true;
    QTest::newRow("unreadable bitmap gives its rows back") << "N2 (TPB NONE)" << 0 << false;
    QTest::newRow("missing metafile leaves its rows empty") << "N2 (TPM NONE)" << 20 << false;
    QTest::newRow("metafile") << "N2 (TPM SQUARE.svg)" << 20 << true;
    QTest::newRow("drawing") << "N2 (PCDL FRAME)" << 20 << true;
    QTest::newRow("missing tool") << "N2 (TL NOSUCH)" << 0 << false;
  }

  void picturesTakeRowsAboveTheirLine() {
    QFETCH(QString, line);
    QFETCH(int, rows);
    QFETCH(bool, ink);
    Session s;
    Session::write(s.path("tools/BOX.CDL"), kBoxTool);
    Session::write(s.path("FRAME.cdl"), kBoxTool);
    Session::write(s.path("SQUARE.svg"),
                   "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'>"
                   "<rect width='50' height='50' fill='black'/></svg>");
    writeImage(s.path("WIDE.bmp"), 200, 100);
    TVnForm1& w = s.start();
    w.context().format.picturePathName.clear();  // pictures from the user data folder
    w.Editor(1)->setText(QStringLiteral("N1 G0 X0\n") + line + QStringLiteral("\nN3 X1\n"));
    const QString plainPdf = s.path(QStringLiteral("plain.pdf"));
    QCOMPARE(printing(w, plainPdf).PrintNc(ListingOptions{}), 1);
    const QString pdf = s.path(QStringLiteral("tools.pdf"));
    PrintCommands& p = printing(w, pdf);
    QCOMPARE(p.PrintWithTools(), 1);

    const PdfWord plain = pdfWord(pdfWords(plainPdf), QStringLiteral("N2"));
    const std::vector<PdfWord> words = pdfWords(pdf);
    const PdfWord n1 = pdfWord(words, QStringLiteral("N1")), n2 = pdfWord(words, QStringLiteral("N2"));
    QVERIFY(plain.page == 1 && n1.page == 1 && n2.page == 1);
    const PageMetrics m = oneColumn(w, p.printer());
    const double pointsPerRow = m.lineHeight * 72.0 / p.printer().resolution();
    if (rows < 0) {
      const double width = m.columnWidth / 2;
      rows = PictureRows(width, width / 2, m.lineHeight);
    }
    const double shift = (n2.yMin - plain.yMin) / pointsPerRow;
    QVERIFY2(qAbs(shift - rows) < 0.1,
             qPrintable(QStringLiteral("moved %1 rows, not %2").arg(shift).arg(rows)));
    QCOMPARE(inkBetween(pdf, n1.yMax, n2.yMin) > 20, ink);
  }

  // A tool drawing that does not fit below the line before it starts the next column (here the
  // next page) with its line.
  void aToolDrawingNearThePageEndMovesOn() {
    Session s;
    Session::write(s.path("tools/BOX.CDL"), kBoxTool);
    TVnForm1& w = s.start();
    const QString pdf = s.path(QStringLiteral("moved.pdf"));
    PrintCommands& p = printing(w, pdf);
    const int perPage = oneColumn(w, p.printer()).linesPerPage;
    QString text;
    for (int n = 1; n <= perPage - 4; ++n) text += QStringLiteral("N%1\n").arg(n);
    w.Editor(1)->setText(text + QStringLiteral("TOOLLINE (TL BOX)\nLAST\n"));
    QCOMPARE(p.PrintWithTools(), 2);
    const std::vector<PdfWord> words = pdfWords(pdf);
    QCOMPARE(pdfWord(words, QStringLiteral("N%1").arg(perPage - 4)).page, 1);
    QCOMPARE(pdfWord(words, QStringLiteral("TOOLLINE")).page, 2);
    QCOMPARE(pdfWord(words, QStringLiteral("LAST")).page, 2);
  }

  void editorListPrintsCommentLinesWithCaptions() {
    Session s;
    Session::write(s.path("tools/BOX.CDL"), kBoxTool);
    TVnForm1& w = s.start();
    w.Editor(1)->setText(QStringLiteral("G01 X1 Y2\n(TL BOX)\nN3 (ROUGH)\n"));
    const QString pdf = s.path(QStringLiteral("list.pdf"));
    printing(w, pdf);
    TLathe_Tools* dialog = w.OpenLatheTools();
    dialog->findChild<QPushButton*>(QStringLiteral("printEditorList"))->click();
    const QString text = pdfPages(pdf).join(QString());
    QVERIFY2(text.contains(QStringLiteral("(R=.4 OR=3)")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("(TL BOX)")));
    QVERIFY(text.contains(QStringLiteral("N3 (ROUGH)")));
    QVERIFY(!text.contains(QStringLiteral("G01 X1 Y2")));
    // The skipped line keeps its row: the caption's rule and the drawing lie below row 1.
    const std::vector<PdfWord> words = pdfWords(pdf);
    QVERIFY(pdfWord(words, QStringLiteral("(TL")).yMin > pdfWord(words, QStringLiteral("(R=.4")).yMax);
  }

  void catalogueInTreeOrderOverPages() {
    Session s;
    Session::write(s.path("tools/BOX.CDL"), kBoxTool);
    QByteArray catalogue = "Zeta,13\r\n Only,1,T35R04\r\nAlpha,14\r\n";
    for (int n = 20; n >= 1; --n)
      catalogue += QStringLiteral(" Box %1,3,BOX\r\n").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
    TVnForm1& w = s.start();
    TLathe_Tools* dialog = w.OpenLatheTools();
    Session::write(s.path("tools/tools.txt"), catalogue);
    dialog->Reload();
    const ToolCatalogue shown = dialog->treeCatalogue();
    QCOMPARE(shown.categories.size(), size_t(2));
    QCOMPARE(shown.categories[0].name, std::string("Alpha"));
    QCOMPARE(shown.categories[0].tools.front().description, std::string("Box 01"));
    QCOMPARE(shown.categories[1].tools.front().file, std::string("T35R04"));

    const QString pdf = s.path(QStringLiteral("catalogue.pdf"));
    printing(w, pdf);
    dialog->findChild<QPushButton*>(QStringLiteral("printCatalog"))->click();
    const QStringList pages = pdfPages(pdf);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    // The text read back has its blanks collapsed; CatalogueHeader's own test counts them.
    QVERIFY2(pages[0].simplified().startsWith(QStringLiteral("Tool Catalog Page 1 ")),
             qPrintable(pages[0].left(300)));
    QVERIFY(pages[1].simplified().startsWith(QStringLiteral("Tool Catalog Page 2 (")));
    const QString all = pages.join(QString());
    QCOMPARE(all.count(QStringLiteral("(TL BOX")), 20);
    QVERIFY(all.contains(QStringLiteral("(TL T35R04")));
    QVERIFY(all.contains(QStringLiteral("(R=.4 OR=3)")));
    QCOMPARE(all.count(QStringLiteral("Alpha")), 20);
    // The last category's tool comes last.
    const std::vector<PdfWord> words = pdfWords(pdf);
    QCOMPARE(pdfWord(words, QStringLiteral("Zeta")).page, pages.size());
  }

  // Escape during a listing or the catalogue cancels the job.
  void escapeCancelsTheJob_data() {
    QTest::addColumn<bool>("catalogue");
    QTest::newRow("listing") << false;
    QTest::newRow("catalogue") << true;
  }

  void escapeCancelsTheJob() {
    QFETCH(bool, catalogue);
    Session s;
    TVnForm1& w = s.start();
    w.Editor(1)->setText(QStringLiteral("G1 X1\n").repeated(500));
    PrintCommands& p = printing(w, s.path(QStringLiteral("cancelled.pdf")));
    ToolCatalogue tools;
    tools.categories.resize(1);
    tools.categories[0].tools.assign(500, CatalogueTool{"Box", 3, "BOX"});
    QCoreApplication::postEvent(w.Editor(1), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCOMPARE(catalogue ? p.PrintCatalogue(tools) : p.PrintNc(ListingOptions{}), 0);
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(), QString());
    // The next job prints again.
    QVERIFY(catalogue ? p.PrintCatalogue(tools) > 0 : p.PrintNc(ListingOptions{}) > 0);
  }

  void scriptPrintCommands() {
    Session s;
    TVnForm1& w = s.start();
    const QString pdf = s.path(QStringLiteral("script.pdf"));
    printing(w, pdf);
    w.findChild<QAction*>(QStringLiteral("actionScript"))->trigger();
    auto* script = w.findChild<Tscript4*>(QStringLiteral("script"));
    QVERIFY(script != nullptr);
    script->editor()->setText(QStringLiteral(
        "PRINTBEGIN\nPRINTSIZE,4\nPRINTLN,TOTAL [2+3]\nPRINT,NEXT\nPRINTH,FLAG,5\nPRINTEND\n"));
    QTest::mouseClick(script->Button(QStringLiteral("Run")), Qt::LeftButton);
    const std::vector<PdfWord> words = pdfWords(pdf);
    const PdfWord total = pdfWord(words, QStringLiteral("TOTAL"));
    const PdfWord next = pdfWord(words, QStringLiteral("NEXT"));
    const PdfWord flag = pdfWord(words, QStringLiteral("FLAG"));
    QVERIFY2(total.page == 1 && next.page == 1 && flag.page == 1, qPrintable(pdfPages(pdf).join(QString())));
    QCOMPARE(pdfWord(words, QStringLiteral("5")).page, 1);
    // PRINTSIZE,4 prints in 6 points: rows are 6 points apart; PRINTLN goes back to the margin.
    QVERIFY(qAbs((next.yMax - total.yMax) - 6.0) < 0.5);
    QVERIFY(qAbs((flag.yMax - total.yMax) - 24.0) < 0.5);
    QVERIFY(qAbs(next.xMin - total.xMin) < 0.5);
    // PRINTH prints on yellow.
    const QImage page = pdfPicture(pdf, 144, true);
    int yellow = 0;
    for (int y = int(flag.yMin * 2); y <= int(flag.yMax * 2); ++y)
      for (int x = int(flag.xMin * 2); x <= int(flag.xMax * 2); ++x) {
        const QColor c = page.pixelColor(x, y);
        yellow += c.red() > 200 && c.green() > 200 && c.blue() < 100;
      }
    QVERIFY(yellow > 10);
  }
};

QTEST_MAIN(PrintPicturesTest)
#include "print_pictures_test.moc"
