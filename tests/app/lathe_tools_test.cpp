// The Lathe Tools dialog: the shipped catalogue in its tree, a tool chosen and loaded for the
// turret (the Tool field and the drawn tool change), and the tool-change comment written into the
// editor.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/lathe_tools_dialog.h"
#include "app/plot_area.h"
#include "engine/frame.h"
#include "gui_fixture.h"
#include "render/qimage_canvas.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

QTreeWidgetItem* toolItem(QTreeWidget* tree, const QString& description) {
  const QList<QTreeWidgetItem*> found = tree->findItems(description, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

}  // namespace

class LatheToolsTest : public QObject {
  Q_OBJECT

private slots:
  void loadingAToolChangesTheFieldAndTheDrawnTool() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Z0\nG1 X10. Z-5. F.2\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.LoadMachine(2, false);  // the shipped lathe
    QVERIFY(IsLathe(w.context().format));
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    PlotArea* area = w.plotArea();
    area->view()->FlushTool();
    const QImage before = area->canvas()->image().copy();
    QCOMPARE(fieldText(w, StatusField::Tool).trimmed(), QString());

    QAction* open = w.Action(QStringLiteral("actionLatheTools"));
    QVERIFY(open != nullptr && open->isEnabled());
    open->trigger();
    TLathe_Tools* dialog = w.latheTools();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // The user's tool folder got the shipped catalogue on the first start.
    QVERIFY(QFile::exists(s.path("tools/tools.txt")));
    QTreeWidgetItem* item = toolItem(dialog->tree(), QStringLiteral("Turning tool 35"));
    QVERIFY(item != nullptr);
    dialog->tree()->setCurrentItem(item);
    QCOMPARE(dialog->fileNameField()->text(), QStringLiteral("T35R04"));
    QCOMPARE(dialog->orientation(), 3);
    QVERIFY(dialog->preview()->showing());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("toolName"))->text(),
             QStringLiteral("35 DEG DIAMOND R.4"));

    dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    QCOMPARE(fieldText(w, StatusField::Tool), QStringLiteral("35 DEG DIAMOND R.4"));
    QCOMPARE(w.context().engine.shared.tools[0].radius, .4);
    area->view()->FlushTool();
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
    QCOMPARE(editorLines(w).mid(0, 3),
             QStringList({QStringLiteral("G0 X0 Z0"), QStringLiteral("(TL GRV3)"), QStringLiteral("M30")}));

    // A new tool in the selected category; OK rewrites the catalogue and loads the tool.
    dialog->tree()->setCurrentItem(toolItem(dialog->tree(), QStringLiteral("Grooving")));
    dialog->descriptionField()->setText(QStringLiteral("Groove again"));
    dialog->SetOrientation(5);
    dialog->findChild<QPushButton*>(QStringLiteral("addNew"))->click();
    QVERIFY(toolItem(dialog->tree(), QStringLiteral("Groove again")) != nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    QVERIFY(Session::read(s.path("tools/tools.txt")).contains(" Groove again,5,GRV3\r\n"));
    QCOMPARE(fieldText(w, StatusField::Tool), QStringLiteral("GROOVE 3MM R.2"));
  }

  void saveToolWritesTheHeaderAndLoadsTheTool() {
    Session s;
    TVnForm1& w = s.start();
    w.context().drawing.tools.Current().radius = .1;  // what the toolnose dialog starts from
    QString shownFile;
    w.SetToolnoseAsker([&shownFile](ToolNose& nose, const std::string& file) {
      shownFile = FromCore(file);
      nose.radius = .8;
      nose.orientation = 2;
      nose.name = "MY TOOL";
      return true;
    });
    Session::write(s.path("tools/mine.cdl"), "LINE   0,0,0,1,1,0,15,1,1,1\r\n");
    QVERIFY(w.OpenDrawingFile(ToCore(s.path("tools/mine.cdl")), false));
    s.dialogs->files.push_back(s.path("tools/MINE2"));
    QVERIFY(w.SaveToolAs());
    QCOMPARE(shownFile, s.path("tools/MINE2.CDL"));
    const QByteArray written = Session::read(s.path("tools/MINE2.CDL"));
    QVERIFY(written.startsWith("CENTER_X=.0\r\nCENTER_Z=.0\r\nTOOLNOSE_RADIUS=.8\r\n$TOOL=\"MY TOOL\"\r\n"));
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(),
             QStringLiteral("Saved Tool:") + s.path("tools/MINE2.CDL"));
    QCOMPARE(fieldText(w, StatusField::Tool), QStringLiteral("MY TOOL"));
    QCOMPARE(w.context().engine.shared.tools[0].radius, .8);
    // Cancel in the toolnose dialog abandons the save.
    w.SetToolnoseAsker([](ToolNose&, const std::string&) { return false; });
    s.dialogs->files.push_back(s.path("tools/MINE3.CDL"));
    QVERIFY(!w.SaveToolAs());
    QVERIFY(!QFile::exists(s.path("tools/MINE3.CDL")));
  }

  void aMissingToolKeepsTheFieldAndSaysSo() {
    Session s;
    TVnForm1& w = s.start();
    TLathe_Tools* dialog = w.OpenLatheTools();
    dialog->fileNameField()->setText(QStringLiteral("NOSUCH"));
    dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    QVERIFY(fieldText(w, StatusField::Prompt).trimmed().startsWith(QStringLiteral("Cannot open ")));
    QCOMPARE(fieldText(w, StatusField::Tool).trimmed(), QString());
  }
};

QTEST_MAIN(LatheToolsTest)
#include "lathe_tools_test.moc"
