// Start-up and shutdown of the main window with a fresh user data folder.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QtTest>

#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/scintilla_buffer.h"
#include "base/ini_file.h"
#include "gui_fixture.h"
#include "varnek_version.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// A window without a stored place opens centred in the screen's free area and as wide as fits
// (in height too, unless its tool bars need more than the screen has: then it starts at the top).
void expectCentredAndFitting(TVnForm1& w) {
  // Centres may differ by up to 2 pixels; the free area leaves out what the platform reserves,
  // such as task bars.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect g = w.frameGeometry();
  const QString where = QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
  QVERIFY2(std::abs(g.center().x() - screen.center().x()) <= 2, qPrintable(where));
  // The window must stay narrower than the free area and be at least 100 wide.
  QVERIFY2(g.width() >= 100 && g.width() < screen.width(), qPrintable(where));
  if (g.height() <= screen.height())
    QVERIFY2(std::abs(g.center().y() - screen.center().y()) <= 2, qPrintable(where));
  else
    QVERIFY2(g.top() == screen.top(), qPrintable(where));
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

private slots:
  // A fresh data folder gets varnek.ini, mill.ini, lathe.ini and an nc folder, and machine 1 is
  // the mill.
  void firstStartSeedsAndLoadsTheMill() {
    Session s;
    TVnForm1& w = s.start();
    QVERIFY(QFile::exists(s.path("varnek.ini")));
    QVERIFY(QFile::exists(s.path("mill.ini")));
    QVERIFY(QFile::exists(s.path("lathe.ini")));
    QVERIFY(QDir(s.path("nc")).exists());
    QCOMPARE(w.machineNumber(), 1);
    QCOMPARE(w.context().format.systemType, SystemType::Mill);
    QCOMPARE(fieldText(w, StatusField::Systype), QStringLiteral("Mill"));
    QCOMPARE(fieldText(w, StatusField::Format), QStringLiteral("mill"));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" version ") + QLatin1String(VARNEK_VERSION));
    // The title holds the drawing in brackets and the program in parentheses, both empty here.
    QCOMPARE(w.windowTitle(), QStringLiteral("  [] ()"));
    QCOMPARE(w.windowIconText(), QStringLiteral("Varnek"));
    // No display name of the application, which the platform would add to every title bar.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    QVERIFY(s.dialogs->informed.isEmpty());
    QVERIFY(s.dialogs->asked.isEmpty());
    // The machine entries follow "&Formats..." in the File menu.
    QAction* machine3 = w.Action(QStringLiteral("actionMachine3"));
    QVERIFY(machine3 != nullptr);
    // The entry shows the machine number as its mnemonic and the name of the machine's file.
    QCOMPARE(machine3->text(), QStringLiteral("&3. edm.ini"));
    QVERIFY(w.Action(QStringLiteral("actionMachine1"))->isChecked());
    // The second editor is hidden on the mill; the first sits right of the plot area.
    QVERIFY(w.Editor(1)->isVisible());
    QVERIFY(!w.Editor(2)->isVisible());
    // Both positions are mapped into window coordinates so that widgets with different parents can
    // be compared.
    QVERIFY(w.Editor(1)->mapTo(&w, QPoint(0, 0)).x() > w.plotArea()->mapTo(&w, QPoint(0, 0)).x());
  }

  // Rows: a number alone picks a machine, and an unknown one such as 17 falls back to 1; a name is
  // opened as a program from the nc folder, even without its extension; a drawing goes by its
  // extension to the dxf or iges folder; comma-separated parts combine these.
  void commandLineForms_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("machine");
    QTest::addColumn<bool>("programOpened");
    QTest::addColumn<QString>("drawing");
    QTest::newRow("machine 3") << "3" << 3 << false << "";
    QTest::newRow("17 falls back to 1") << "17" << 1 << false << "";
    QTest::newRow("program") << "part.nc" << 1 << true << "";
    QTest::newRow("machine and program") << "2,part.nc" << 2 << true << "";
    QTest::newRow("drawing") << "plate.dxf" << 1 << false << "dxf/plate.dxf";
    QTest::newRow("machine, program, drawing") << "3,part,plate.IGS" << 3 << true << "iges/plate.IGS";
  }

  void commandLineForms() {
    QFETCH(QString, argument);
    QFETCH(int, machine);
    QFETCH(bool, programOpened);
    QFETCH(QString, drawing);
    Session s;
    // A program in the NC folder, named without folder (and once without extension).
    Session::write(s.path("nc/part.nc"), "G0 X1\r\nG1 X2\r\n");
    // Drawings named without folder, in the folders of their types.
    Session::write(s.path("dxf/plate.dxf"), "0\r\nPOINT\r\n10\r\n1\r\n0\r\nEOF\r\n");
    // An empty IGES file is still taken as the drawing.
    Session::write(s.path("iges/plate.IGS"), "");
    TVnForm1& w = s.start({argument});
    QCOMPARE(w.machineNumber(), machine);
    if (programOpened) {
      QCOMPARE(QString::fromStdString(w.ncFile()), s.path("nc/part.nc"));
      QCOMPARE(w.Buffer(1)->LineCount(), 2);
      QCOMPARE(QString::fromLatin1(w.Buffer(1)->GetLine(2).data(), 5), QStringLiteral("G1 X2"));
      const QString drawingPath = drawing.isEmpty() ? drawing : s.path(drawing);
      // Two spaces, the drawing path in brackets, then the program path in parentheses; without a
      // drawing the brackets stay empty.
      QCOMPARE(w.windowTitle(), "  [" + drawingPath + "] (" + s.path("nc/part.nc") + ")");
      QCOMPARE(w.windowIconText(), QStringLiteral("part.nc"));
    } else {
      QVERIFY(w.ncFile().empty());
      QCOMPARE(w.Buffer(1)->LineCount(), 0);
    }
    QCOMPARE(QString::fromStdString(w.drawingFile()), drawing.isEmpty() ? drawing : s.path(drawing));
    // Opening a file from the command line leaves the buffer unmodified and the Modified field
    // blank.
    QVERIFY(!w.Buffer(1)->IsModified());
    QCOMPARE(fieldText(w, StatusField::Modified), QStringLiteral(" "));
  }

  void missingProgramAtStartUpIsForgottenSilently() {
    Session s;
    TVnForm1& w = s.start({QStringLiteral("gone.nc")});
    QVERIFY(w.ncFile().empty());
    QVERIFY(s.dialogs->informed.isEmpty());
  }

  void lastRunIsWrittenAndRecalled() {
    Session s;
    Session::write(s.path("nc/part.nc"), "G0 X1\r\n");
    {
      // In a block so that the reference to the closed window is not used again.
      TVnForm1& w = s.start({QStringLiteral("2,part.nc")});
      w.resize(700, 500);
      w.move(40, 30);
      // Closing writes the last run into the machine's file, lathe.ini for machine 2, and the
      // machine number into varnek.ini.
      QVERIFY(w.close());
    }
    IniFile lathe;
    QVERIFY(lathe.Load(ToCore(s.path("lathe.ini"))));
    QCOMPARE(QString::fromStdString(lathe.ReadString("VARNEK", "NCFile", "")), s.path("nc/part.nc"));
    QCOMPARE(lathe.ReadInteger("VARNEK", "StartWidth", 0), 700);
    IniFile prefs;
    QVERIFY(prefs.Load(ToCore(s.path("varnek.ini"))));
    QCOMPARE(prefs.ReadInteger("VARNEK", "LastFormat", 0), 2);
    // The next start takes machine 2 and, with "RecallFiles", its last program.
    Session::setKey(s.path("lathe.ini"), QStringLiteral("RecallFiles"), QStringLiteral("1"));
    // With no argument, the machine comes from LastFormat in varnek.ini.
    TVnForm1& again = s.start();
    QCOMPARE(again.machineNumber(), 2);
    QCOMPARE(QString::fromStdString(again.ncFile()), s.path("nc/part.nc"));
    QCOMPARE(again.Buffer(1)->LineCount(), 1);
    // The stored size is restored, not the default centred place.
    QCOMPARE(again.size(), QSize(700, 500));
  }

  void storedWidthBelow100GivesTheDefaultPlace() {
    Session s;
    s.start();
    s.window->close();
    // A stored width of 50 counts as none, so the stored left of 300 is not used either and the
    // window takes the default place.
    Session::setKey(s.path("mill.ini"), QStringLiteral("StartWidth"), QStringLiteral("50"));
    Session::setKey(s.path("mill.ini"), QStringLiteral("StartHeight"), QStringLiteral("600"));
    Session::setKey(s.path("mill.ini"), QStringLiteral("StartLeft"), QStringLiteral("300"));
    TVnForm1& w = s.start();
    expectCentredAndFitting(w);
  }

  void firstWindowIsCentredAndTheEditorKeepsItsShare() {
    Session s;
    QByteArray text;
    // 12345 lines make the last line number five digits wide.
    for (int i = 1; i <= 12345; ++i) text += "G1 X" + QByteArray::number(i) + "\n";
    Session::write(s.path("nc/long.nc"), text);
    TVnForm1& w = s.start({QStringLiteral("long.nc")});
    expectCentredAndFitting(w);
    // Line numbers in the gutter, room for the last one.
    NcEditor* editor = w.Editor(1);
    // Margin 0 is the line-number gutter; its width must fit the widest number, 12345.
    QCOMPARE(editor->marginType(0), QsciScintilla::NumberMargin);
    QVERIFY(editor->marginWidth(0) >= editor->fontMetrics().horizontalAdvance(QStringLiteral("12345")));

    // The editor pane has room for a line of text and keeps its share as the window changes.
    auto* splitter = w.findChild<QSplitter*>(QStringLiteral("mainSplitter"));
    QVERIFY(splitter != nullptr);
    // The editor's share is the second splitter pane over both panes; for example, 300 of 1000
    // pixels gives 0.3.
    auto share = [splitter] {
      const QList<int> sizes = splitter->sizes();
      return static_cast<double>(sizes[1]) / (sizes[0] + sizes[1]);
    };
    w.resize(1024, 700);
    // Processing events lets the layout apply the new size before the splitter is read.
    QCoreApplication::processEvents();
    const int pane = splitter->sizes()[1];
    // The pane fits 30 digits of the editor font and stays under two thirds of the 1024-pixel
    // width, which is 682 pixels.
    QVERIFY2(pane >= QFontMetrics(editor->font()).horizontalAdvance(QString(30, QLatin1Char('0'))),
             qPrintable(QString::number(pane)));
    QVERIFY(pane < 1024 * 2 / 3);
    const double first = share();
    // Widening and narrowing the window in turn keeps the share within 0.01 of its first value.
    for (int width : {1600, 700, 1200}) {
      w.resize(width, 700);
      QCoreApplication::processEvents();
      QVERIFY2(std::fabs(share() - first) < 0.01,
               qPrintable(QStringLiteral("%1: %2").arg(width).arg(share())));
    }
    s.dialogs->answers = {Dialogs::No};
  }

  void statusFieldsAndTheEditorPane() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X1\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.resize(1000, 700);
    // The Modified field follows the first editor.
    w.Buffer(1)->SetLine(1, "G0 X2");
    // Changing a line of editor 1 shows modified at once.
    QCOMPARE(fieldText(w, StatusField::Modified), QStringLiteral("modified"));
    w.context().ui.SetPrompt("Hello");
    // The field text gets a leading space; the tool tip has the bare text.
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Hello"));
    QCOMPARE(w.Field(StatusField::Prompt)->toolTip(), QStringLiteral("Hello"));
    w.ShowPosition(1.5, 2.0, -0.5);
    // Numbers drop a leading zero, so -0.5 shows as -.5, and keep one decimal, as in 2.0; the
    // field turns red.
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" X1.5 Y2.0 Z-.5"));
    QVERIFY(w.Field(StatusField::Command)->styleSheet().contains(QStringLiteral("red")));
    // Resetting clears command and prompt to a single space and sets the abort flag.
    w.ResetCommandState();
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" "));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" "));
    QVERIFY(w.context().flags.abort);
    // Status fields stand left to right in their order.
    int x = -1;
    // Each field's left edge must lie right of the one before it.
    for (StatusField f :
         {StatusField::Command, StatusField::Prompt, StatusField::Systype, StatusField::Format,
          StatusField::Modified, StatusField::Layer, StatusField::Tool, StatusField::Tool2}) {
      const int left = w.Field(f)->mapTo(&w, QPoint(0, 0)).x();
      QVERIFY(left > x);
      x = left;
    }
    // Machine switch from the menu.
    w.Action(QStringLiteral("actionMachine2"))->trigger();
    // Switching to machine 2 loads the lathe format.
    QCOMPARE(w.machineNumber(), 2);
    QCOMPARE(fieldText(w, StatusField::Systype), QStringLiteral("Lathe"));
    QCOMPARE(fieldText(w, StatusField::Format), QStringLiteral("lathe"));
    w.ShowPosition(1.5, 0.0, -2.0);  // diameter lathe: X shown doubled
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" X3.0 Z-2.0"));
    // The buffer was modified above, so closing asks to save; the queued No closes without saving.
    s.dialogs->answers = {Dialogs::No};
    w.close();
  }

  void toolBarPositionsKeptWithSaveToolbarPos() {
    Session s;
    s.start();
    s.window->close();
    // With SaveToolbarPos set, closing stores which tool bars are hidden, and the next start
    // restores them.
    Session::setKey(s.path("mill.ini"), QStringLiteral("SaveToolbarPos"), QStringLiteral("1"));
    TVnForm1& w = s.start();
    w.ToolBar(QStringLiteral("Zoom"))->hide();
    QVERIFY(w.close());
    TVnForm1& again = s.start();
    QVERIFY(again.ToolBar(QStringLiteral("Zoom"))->isHidden());
    QVERIFY(!again.ToolBar(QStringLiteral("Plot"))->isHidden());
  }

  void menusAndToolBarsArePresent() {
    Session s;
    TVnForm1& w = s.start();
    // Each named tool bar must exist; the name is the failure message.
    for (const char* bar : {"Plot", "Insert", "Animation", "File", "Edit", "Zoom", "CAM", "Screen", "Pick",
                            "View", "Sequence", "Cad", "Rotate View"}) {
      QVERIFY2(w.ToolBar(QString::fromLatin1(bar)) != nullptr, bar);
    }
    // Features that do not exist yet are shown disabled; file commands work.
    QVERIFY(w.Action(QStringLiteral("actionLoadNC"))->isEnabled());
    QVERIFY(w.Action(QStringLiteral("actionMerge"))->isEnabled());
    QVERIFY(w.Action(QStringLiteral("tool_plot_run"))->isEnabled());
    QVERIFY(w.Action(QStringLiteral("tool_cam_point"))->isEnabled());  // the CAM commands work
    QVERIFY(w.Action(QStringLiteral("tool_cad_trim"))->isEnabled());  // the CAD commands work
    QVERIFY(w.Action(QStringLiteral("tool_zoom_all"))->isEnabled());  // the view commands work
    QCOMPARE(w.Action(QStringLiteral("tool_plot_run"))->toolTip(), QStringLiteral("Plot Run "));
    QStringList top;
    // Menu titles keep their & mnemonics and are compared in order.
    for (QAction* a : w.menuBar()->actions()) top << a->text();
    QCOMPARE(top, QStringList({"&File", "&Edit", "&View", "CA&M", "&CAD", "Utilities&1", "Utilities&2",
                               "&Plug-ins", "&Help"}));
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
