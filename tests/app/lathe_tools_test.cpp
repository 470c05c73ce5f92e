// The Lathe Tools dialog: the shipped catalogue in its tree, a tool chosen and loaded for the
// turret (the Tool field and the drawn tool change), and the tool-change comment written into the
// editor.
#include <QAction>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "app/lathe_tools_dialog.h"
#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/tool_picture_window.h"
#include "app/tool_pictures.h"
#include "engine/frame.h"
#include "gui_fixture.h"
#include "plot_picks.h"
#include "render/qimage_canvas.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Searches the whole tree, nested rows included, for an exact text match and returns the first
// hit, or null. Categories and tools are both tree items, so the same helper finds "Grooving" and
// "Turning tool 35".
QTreeWidgetItem* toolItem(QTreeWidget* tree, const QString& description) {
  const QList<QTreeWidgetItem*> found = tree->findItems(description, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

// Counts the pixels that differ between two pictures of the same size. Pictures of different sizes
// give -1, so a check for "> 0" fails when the canvas was resized instead of redrawn.
int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Pixels that are not white.
int inkOf(const QImage& image) {
  // QColor built from a QRgb is always opaque, so the comparison looks at red, green and blue only
  // and ignores alpha.
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)) != QColor(Qt::white);
  return n;
}

// The centre of the red tip dot of a picture, relative to the picture's centre (y up).
QPointF tipOf(const QImage& image) {
  // Averages the positions of strongly red pixels (red above 180, green and blue below 80). For
  // example, on a 48 by 48 picture a dot centred at (40, 8) gives (16, 16), pointing up and to the
  // right at 45 degrees.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  // No red pixel gives (0, 0), which atan2 turns into an angle of 0 degrees.
  if (n == 0) return {};
  return {sx / n - image.width() / 2.0, image.height() / 2.0 - sy / n};
}

// Drops the files on a widget of the dialog as a drag from outside would.
void dropFiles(QWidget* target, const QStringList& files, const QPoint& at) {
  // The files go in as local-file URLs. Both events are sent straight to the target, so its own
  // handlers decide, and each must accept its event for the check to pass.
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(f);
  data.setUrls(urls);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QVERIFY(drop.isAccepted());
}

}  // namespace

// Each test builds its own Session, so every test starts from a fresh data folder and a newly
// started window.
class LatheToolsTest : public QObject {
  Q_OBJECT

private slots:
  // Plots a two-move lathe program, saves a snapshot of the canvas, then loads a tool through the
  // dialog and checks that the Tool field, the radius and the drawn picture all change.
  void loadingAToolChangesTheFieldAndTheDrawnTool() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Z0\nG1 X10. Z-5. F.2\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.LoadMachine(2, false);  // the shipped lathe
    QVERIFY(IsLathe(w.context().format));
    // Reset comes before Run so the plot starts again from the top of the program.
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    PlotArea* area = w.plotArea();
    // The tool is flushed before each snapshot, so both pictures are taken the same way.
    area->view()->FlushTool();
    // copy() is needed because image() returns a reference that would follow later drawing.
    const QImage before = area->canvas()->image().copy();
    QCOMPARE(fieldText(w, StatusField::Tool).trimmed(), QString());

    QAction* open = w.Action(QStringLiteral("actionLatheTools"));
    // The action must exist and be enabled now that a lathe machine is loaded.
    QVERIFY(open != nullptr && open->isEnabled());
    open->trigger();
    TLathe_Tools* dialog = w.latheTools();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // The user's tool folder got the shipped catalogue on the first start.
    QVERIFY(QFile::exists(s.path("tools/tools.txt")));
    QTreeWidgetItem* item = toolItem(dialog->tree(), QStringLiteral("Turning tool 35"));
    QVERIFY(item != nullptr);
    // Choosing a tool fills in the file name, the orientation, the preview and the name label from
    // the catalogue entry and its drawing.
    dialog->tree()->setCurrentItem(item);
    QCOMPARE(dialog->fileNameField()->text(), QStringLiteral("T35R04"));
    QCOMPARE(dialog->orientation(), 3);
    QVERIFY(dialog->preview()->showing());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("toolName"))->text(),
             QStringLiteral("35 DEG DIAMOND R.4"));

    // OK loads the tool: the field shows the name read from the drawing, and tool slot 0 takes its
    // radius.
    dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    QCOMPARE(fieldText(w, StatusField::Tool), QStringLiteral("35 DEG DIAMOND R.4"));
    QCOMPARE(w.context().engine.shared.tools[0].radius, .4);
    area->view()->FlushTool();
    // Any changed pixel counts. A size change returns -1 and fails the check.
    QVERIFY(differingPixels(before, area->canvas()->image()) > 0);
  }

  void insertToEditorAndCatalogueUpkeep() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Z0\n\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    TLathe_Tools* dialog = w.OpenLatheTools();
    dialog->fileNameField()->setText(QStringLiteral("GRV3"));
    w.Buffer(1)->SetCaret(2, 0);
    dialog->findChild<QPushButton*>(QStringLiteral("insertToEditor"))->click();
    // The inserted "(TL GRV3)" takes the place of the empty line, so M30 stays the third line.
    QCOMPARE(editorLines(w).mid(0, 3),
             QStringList({QStringLiteral("G0 X0 Z0"), QStringLiteral("(TL GRV3)"), QStringLiteral("M30")}));

    // A new tool in the selected category; OK rewrites the catalogue and loads the tool.
    dialog->tree()->setCurrentItem(toolItem(dialog->tree(), QStringLiteral("Grooving")));
    // The new tool takes the description, orientation 5 and the file name GRV3 still in the field,
    // and it goes under the selected category.
    dialog->descriptionField()->setText(QStringLiteral("Groove again"));
    dialog->SetOrientation(5);
    dialog->findChild<QPushButton*>(QStringLiteral("addNew"))->click();
    QVERIFY(toolItem(dialog->tree(), QStringLiteral("Groove again")) != nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    // Each catalogue line is a space, then the description, orientation and file joined by commas,
    // ending in CRLF.
    QVERIFY(Session::read(s.path("tools/tools.txt")).contains(" Groove again,5,GRV3\r\n"));
    // The field shows the name stored in the drawing, not the catalogue description.
    QCOMPARE(fieldText(w, StatusField::Tool), QStringLiteral("GROOVE 3MM R.2"));
  }

  void saveToolWritesTheHeaderAndLoadsTheTool() {
    Session s;
    TVnForm1& w = s.start();
    w.context().drawing.tools.Current().radius = .1;  // what the toolnose dialog starts from
    QString shownFile;
    // The asker stands in for the toolnose dialog. It records the path it receives, fills in the
    // nose, and returning true lets the save go on.
    w.SetToolnoseAsker([&shownFile](ToolNose& nose, const std::string& file) {
      shownFile = FromCore(file);
      nose.radius = .8;
      nose.orientation = 2;
      nose.name = "MY TOOL";
      return true;
    });
    Session::write(s.path("tools/mine.cdl"), "LINE   0,0,0,1,1,0,15,1,1,1\r\n");
    QVERIFY(w.OpenDrawingFile(ToCore(s.path("tools/mine.cdl")), false));
    // The answer has no extension. The saved path gains an upper-case ".CDL", and that full path
    // is what the asker receives.
    s.dialogs->files.push_back(s.path("tools/MINE2"));
    QVERIFY(w.SaveToolAs());
    QCOMPARE(shownFile, s.path("tools/MINE2.CDL"));
    const QByteArray written = Session::read(s.path("tools/MINE2.CDL"));
    // The header comes first: centre, radius written as ".8" without a leading zero, and the
    // quoted name, each line ending in CRLF. The drawing follows it, so only the start is checked.
    QVERIFY(written.startsWith("CENTER_X=.0\r\nCENTER_Z=.0\r\nTOOLNOSE_RADIUS=.8\r\n$TOOL=\"MY TOOL\"\r\n"));
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(),
             QStringLiteral("Saved Tool:") + s.path("tools/MINE2.CDL"));
    QCOMPARE(fieldText(w, StatusField::Tool), QStringLiteral("MY TOOL"));
    // Saving also loads the saved tool into slot 0.
    QCOMPARE(w.context().engine.shared.tools[0].radius, .8);
    // Cancel in the toolnose dialog abandons the save.
    w.SetToolnoseAsker([](ToolNose&, const std::string&) { return false; });
    s.dialogs->files.push_back(s.path("tools/MINE3.CDL"));
    // When the asker returns false, SaveToolAs reports failure and writes no file.
    QVERIFY(!w.SaveToolAs());
    QVERIFY(!QFile::exists(s.path("tools/MINE3.CDL")));
  }

  void orientationAndCategoryPicturesAreDrawn() {
    // Twelve different orientation pictures; the tips of 1 to 8 point their own way.
    QSet<QByteArray> distinct;
    for (int n = 1; n <= 12; ++n) {
      const QImage image = OrientationPicture(n, 48).toImage();
      // Each 48-pixel picture must carry real ink. The failure message names the orientation.
      QVERIFY2(inkOf(image) > 40, qPrintable(QString::number(n)));
      // The raw bytes are the set key, so twelve entries prove that every picture differs in at
      // least one byte.
      distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
      if (n > 8) continue;
      const QPointF tip = tipOf(image);
      // Because tipOf gives y pointing up, the angle is in degrees, counter-clockwise from the +x
      // axis.
      const double angle = std::atan2(tip.y(), tip.x()) * 180.0 / std::numbers::pi;
      const double expected = OrientationTipAngle(n);
      // remainder folds the difference into -180 to 180. For example, angle -175 against an
      // expected 180 gives -355, which folds to 5 and passes the 10-degree limit.
      QVERIFY2(std::fabs(std::remainder(angle - expected, 360.0)) < 10.0,
               qPrintable(QStringLiteral("%1: %2").arg(n).arg(angle)));
    }
    QCOMPARE(distinct.size(), 12);
    for (int n = 13; n <= 19; ++n) QVERIFY(inkOf(CategoryPicture(n).toImage()) > 10);
    // Numbers outside the category range, 0 and 20 here, give a null pixmap.
    QVERIFY(CategoryPicture(0).isNull());
    QVERIFY(CategoryPicture(20).isNull());

    Session s;
    TVnForm1& w = s.start();
    TLathe_Tools* dialog = w.OpenLatheTools();
    for (int n = 1; n <= 12; ++n) {
      // Buttons are named orientation1 to orientation12. Each shows only its icon.
      auto* b = dialog->findChild<QToolButton*>(QStringLiteral("orientation%1").arg(n));
      QVERIFY(b != nullptr && !b->icon().isNull());
      QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    // The shipped categories carry pictures 13 to 15; a tool shows its orientation.
    QTreeWidgetItem* turning = toolItem(dialog->tree(), QStringLiteral("Turning"));
    QVERIFY(turning != nullptr && !turning->icon(0).isNull());
    // The category's tree icon, taken at 16 pixels, must match the category picture exactly.
    QCOMPARE(turning->icon(0).pixmap(16).toImage(), CategoryPicture(13).toImage());
    QTreeWidgetItem* groove = toolItem(dialog->tree(), QStringLiteral("Groove 3 mm"));
    QVERIFY(groove != nullptr);
    // A tool row shows its orientation picture at 16 pixels, here orientation 8.
    QCOMPARE(groove->icon(0).pixmap(16).toImage(), OrientationPicture(8, 16).toImage());
  }

  void droppedFilesArePreviewedOrAdded() {
    Session s;
    TVnForm1& w = s.start();
    TLathe_Tools* dialog = w.OpenLatheTools();
    // Nothing is previewed until a tool is chosen or dropped.
    QVERIFY(!dialog->preview()->showing());
    // On the preview: a drawing of the tool folder is named without its folder and shown.
    dropFiles(dialog->preview(), {s.path("tools/GRV3.CDL")}, QPoint(20, 20));
    QCOMPARE(dialog->fileNameField()->text(), QStringLiteral("GRV3.CDL"));
    QVERIFY(dialog->preview()->showing());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("toolName"))->text(),
             QStringLiteral("GROOVE 3MM R.2"));

    // On the tree, over a category: each file becomes a tool of it.
    Session::write(s.path("elsewhere/MYTOOL.cdl"), "LINE   0,0,0,1,1,0,15,1,1,1\r\n");
    // Tools created by a drop onto the tree take the orientation currently set.
    dialog->SetOrientation(6);
    QTreeWidgetItem* profiling = toolItem(dialog->tree(), QStringLiteral("Profiling"));
    QVERIFY(profiling != nullptr);
    // visualItemRect is in viewport coordinates, which is why the drop goes to the viewport and
    // not to the tree.
    const QPoint at = dialog->tree()->visualItemRect(profiling).center();
    dropFiles(dialog->tree()->viewport(), {s.path("elsewhere/MYTOOL.cdl"), s.path("tools/T80R08.CDL")}, at);
    QTreeWidgetItem* mine = toolItem(dialog->tree(), QStringLiteral("MYTOOL"));
    QVERIFY(mine != nullptr && mine->parent() != nullptr);
    QCOMPARE(mine->parent()->text(0), QStringLiteral("Profiling"));
    QVERIFY(toolItem(dialog->tree(), QStringLiteral("T80R08")) != nullptr);
    // Profiling is the last category and already had one tool. Dropped files are appended in drop
    // order: the file from outside the tool folder keeps its full path, the one from inside keeps
    // only its name.
    const CatalogueCategory& category = dialog->catalogue().categories.back();
    QCOMPARE(category.name, std::string("Profiling"));
    QCOMPARE(category.tools.size(), size_t{3});
    QCOMPARE(category.tools[1].file, ToCore(s.path("elsewhere/MYTOOL.cdl")));
    QCOMPARE(category.tools[1].orientation, 6);
    QCOMPARE(category.tools[2].file, std::string("T80R08.CDL"));
    // The catalogue is only marked changed here; it is written out on OK.
    QVERIFY(dialog->catalogue().changed);
  }

  void sequenceButtonsShowTheToolPicture() {
    Session s;
    // Two TL lines and one TM line give three sequence entries.
    Session::write(s.path("nc/p.nc"), "G0 X0 Z0\n(TL T35R04)\n(TM .5,.1,2)\n(TL NOSUCH)\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.LoadMachine(2, false);      // the shipped lathe
    w.OpenLatheTools()->close();  // the user's tool folder gets the shipped tools
    // Builds the sequence list from the editor.
    trigger(w, QStringLiteral("tool_seq"));
    QCOMPARE(w.toolSequence().entries.size(), size_t{3});
    auto* picture = w.findChild<ToolPictureWindow*>(QStringLiteral("toolPictureWindow"));
    QVERIFY(picture != nullptr && !picture->isVisible());
    QToolBar* bar = w.ToolBar(QStringLiteral("Sequence"));
    auto* first = bar->findChild<QToolButton*>(QStringLiteral("sequence1"));
    // Hovering over the first sequence button shows entry 1's drawing in a window of fixed size.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(first, &enter);
    QVERIFY(picture->isVisible());
    QCOMPARE(picture->size(), QSize(132, 112));
    QVERIFY(FromCore(picture->shownPath()).endsWith(QStringLiteral("T35R04.CDL")));
    QVERIFY(inkOf(picture->preview()->grab().toImage()) > 20);
    // A "TM " line and a drawing that is not there show nothing.
    QVERIFY(!picture->ShowEntry(2, first));
    QVERIFY(!picture->ShowEntry(3, first));
    // The first release on "Seq" hides the window; the next rebuilds the list.
    QWidget* seq = bar->widgetForAction(w.Action(QStringLiteral("tool_seq")));
    // The editor is changed first, so the rebuild on the second click is visible as one entry.
    w.Editor(1)->setText(QStringLiteral("(TL T35R04)\nM30\n"));
    QTest::mouseClick(seq, Qt::LeftButton);
    QVERIFY(!picture->isVisible());
    QCOMPARE(w.toolSequence().entries.size(), size_t{3});
    QTest::mouseClick(seq, Qt::LeftButton);
    QCOMPARE(w.toolSequence().entries.size(), size_t{1});
    // A mill shows no pictures.
    w.context().format.systemType = SystemType::Mill;
    QApplication::sendEvent(first, &enter);
    QVERIFY(!picture->isVisible());
  }

  void aMissingToolKeepsTheFieldAndSaysSo() {
    Session s;
    TVnForm1& w = s.start();
    TLathe_Tools* dialog = w.OpenLatheTools();
    dialog->fileNameField()->setText(QStringLiteral("NOSUCH"));
    dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    // A missing drawing leaves the Tool field blank and puts a "Cannot open" message in the
    // prompt.
    QVERIFY(fieldText(w, StatusField::Prompt).trimmed().startsWith(QStringLiteral("Cannot open ")));
    QCOMPARE(fieldText(w, StatusField::Tool).trimmed(), QString());
  }
};

QTEST_MAIN(LatheToolsTest)
#include "lathe_tools_test.moc"
