// The script commands the desktop carries out: bookmarks of editor 1 (MARK), the drawing
// (MAKE*, DRAW*), the point pick a script waits for (PICKPOINT) and the last pick into the
// current line (INPUTX), a serial port (DPRNT, against a pseudo terminal), and the right click
// of the toolbox that configures its buttons.
#include <Qsci/qsciscintilla.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/configuration_dialog.h"
#include "app/macro_toolbox.h"
#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "app/script_port_handlers.h"
#include "app/script_window.h"
#include "gui_fixture.h"
#include "plot_picks.h"
#include "script/script_engine.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// The function finds the ScriptCommands object by its object name and returns its script window.
Tscript4* scriptOf(TVnForm1& w) {
  return w.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"))->Window();
}

// Each call replaces the script text, then calls Reset and Run, in that order.
void runScript(TVnForm1& w, const QString& text) {
  Tscript4* script = scriptOf(w);
  script->editor()->setText(text);
  script->Reset();
  script->Run();
}

// GetLine returns a string_view, so the conversion uses its data and size rather than relying on a
// terminating null.
QString ncLine(TVnForm1& w, int n) {
  const std::string_view s = w.Buffer(1)->GetLine(n);
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The function counts only elements whose live() is true, visiting all of them through ForEach.
int liveElements(TVnForm1& w) {
  int n = 0;
  w.context().elements.ForEach([&n](int, const CadElement& e) { n += e.live() ? 1 : 0; });
  return n;
}

}  // namespace

class ScriptPortTest : public QObject {
  Q_OBJECT

private slots:
  void markSetsAndClearsBookmarks() {
    Session s;
    Session::write(s.path("nc/part.nc"), "N10 G0 X1\nN20 G1 X2\nN30 M30\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    NcEditor* editor = w.Editor(1);
    // Bookmark n is the bit 1 << (21 + n - 1): bookmark 3 is bit 23 and bookmark 5 is bit 25.
    // Masking with both bits shows exactly which of the two bookmarks a line holds.
    constexpr unsigned kBookmark3 = 1u << (21 + 3 - 1);
    constexpr unsigned kBookmark5 = 1u << (21 + 5 - 1);
    runScript(w, QStringLiteral("FORWARD,1\nMARK,3\nFORWARD,1\nMARK,5\n"));
    QCOMPARE(editor->markersAtLine(1) & (kBookmark3 | kBookmark5), kBookmark3);
    QCOMPARE(editor->markersAtLine(2) & (kBookmark3 | kBookmark5), kBookmark5);
    runScript(w, QStringLiteral("FORWARD,2\nMARK,0\n"));  // the current line loses its bookmarks
    QCOMPARE(editor->markersAtLine(2) & kBookmark5, 0u);
    QCOMPARE(editor->markersAtLine(1) & kBookmark3, kBookmark3);
    runScript(w, QStringLiteral("MARK,-1\n"));
    QCOMPARE(editor->markersAtLine(1) & kBookmark3, 0u);
    QVERIFY(!fieldText(w, StatusField::Prompt).contains(QStringLiteral("not available")));
  }

  // SET,NCFILENAME names the program; the caption follows. (A statement with a comma and a blank
  // keeps the case of its arguments.)
  void setNcFileNameRenamesTheProgram() {
    Session s;
    Session::write(s.path("nc/part.nc"), "G0 X1\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    // The new name contains a blank, so the statement keeps the case of the path, and the file
    // name and caption can be compared with it exactly.
    const QString renamed = s.path("nc/renamed part.nc");
    runScript(w, QStringLiteral("SET,NCFILENAME,%1\n").arg(renamed));
    QCOMPARE(QString::fromStdString(w.ncFile()), renamed);
    QCOMPARE(QString::fromStdString(w.editorFile(1)), renamed);
    QVERIFY2(w.windowTitle().contains(renamed), qPrintable(w.windowTitle()));
    QVERIFY(!fieldText(w, StatusField::Prompt).contains(QStringLiteral("not available")));
  }

  void makeStoresElementsDrawOnlyDraws() {
    Session s;
    TVnForm1& w = s.start();
    // Only MAKELINE and MAKEPOINT add elements, so the count is 2. Get(1) is expected to be the
    // line, coloured with palette entry 12 as set by SET,COLOR.
    runScript(w, QStringLiteral("SET,COLOR,12\nMAKELINE,0,0,0,5,5,0\nDRAWLINE,0,5,0,5,0,0\nDRAWARC,1,1,0,1,0,"
                                "360\nMAKEPOINT,1,1,0\n"));
    QCOMPARE(liveElements(w), 2);
    QCOMPARE(w.context().elements.Get(1)->colour, kPalette[12]);
    QVERIFY(!fieldText(w, StatusField::Prompt).contains(QStringLiteral("not available")));
  }

  void pickPointWaitsForAClickThenRunsOn() {
    Session s;
    Session::write(s.path("nc/part.nc"), "G01 Y3\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    // The script waits at PICKPOINT. After the click, #4 and the X that INPUTX writes show that
    // the run went on.
    runScript(w, QStringLiteral("PICKPOINT,1,2,0\n#4=#1+1\nINPUTX,X\n"));
    auto* wait = w.findChild<QDialog*>(QStringLiteral("inputPoint"));
    QVERIFY(wait != nullptr);
    QVERIFY(wait->isVisible());
    QCOMPARE(wait->windowTitle(), QStringLiteral("Input Point"));
    QCOMPARE(scriptOf(w)->engine().GetVar(4), 0.0);  // the run stopped at PICKPOINT

    // pixelOf gives the window pixel of drawing point (2, 1). The picked X and Y land in #1 and #2
    // within 0.5, which allows for the rounding to a pixel.
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 2, 1));
    QVERIFY(!wait->isVisible());
    ScriptEngine& engine = scriptOf(w)->engine();
    QVERIFY(std::abs(engine.GetVar(1) - 2.0) < 0.5);
    QVERIFY(std::abs(engine.GetVar(2) - 1.0) < 0.5);
    QCOMPARE(engine.GetVar(4), engine.GetVar(1) + 1);  // the run went on after the pick
    // INPUTX wrote the picked X into the line.
    QVERIFY(ncLine(w, 1).startsWith(QStringLiteral("G01 Y3X")));
    // The text "G01 Y3X" is 7 characters long, so mid(7) is the number that INPUTX appended.
    QVERIFY(std::abs(ncLine(w, 1).mid(7).toDouble() - engine.GetVar(1)) < 1e-3);

    // Cancel closes the window; a later click is no pick for the script.
    runScript(w, QStringLiteral("PICKPOINT,5,0,0\n#6=1\n"));
    QVERIFY(wait->isVisible());
    QTest::mouseClick(wait->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    QVERIFY(!wait->isVisible());
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 2, 1));
    // After Cancel, neither #5 from the pick nor the #6 assignment that follows it is set.
    QCOMPARE(engine.GetVar(5), 0.0);
    QCOMPARE(engine.GetVar(6), 0.0);
  }

  void dprntWritesALineToASerialPort() {
    int master = -1, slave = -1;
    char name[256] = {};
    // openpty creates a pseudo terminal. name receives the path of its slave side, which the
    // script opens, and the test reads back from the master side.
    QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
    Session s;
    TVnForm1& w = s.start();
    // Without a blank the statement is upper-cased: the device is found ignoring case.
    runScript(w, QStringLiteral("DPRNT,%1,X[1+2]DONE\n").arg(QString::fromLatin1(name)));
    QByteArray got;
    pollfd p{master, POLLIN, 0};
    // The expected reply "X[1+2]DONE\r\n" is 12 bytes long, so reading stops at 12 bytes, at end
    // of data, or after 5 seconds without input.
    while (got.size() < 12 && poll(&p, 1, 5000) > 0) {
      char buf[64];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<qsizetype>(n));
    }
    close(slave);
    close(master);
    // The argument is sent as written, without evaluating [1+2], and the line ends in CR LF.
    QCOMPARE(got, QByteArray("X[1+2]DONE\r\n"));
    QVERIFY(s.dialogs->informed.isEmpty());

    // Both statements fail, and each reports through an information box. An unopenable path is
    // reported upper-cased, followed by the error, while "COM" is reported as not being a serial
    // port.
    runScript(w, QStringLiteral("DPRNT,/dev/varnek-no-such-port,A\nDPRNT,COM,B\n"));
    QCOMPARE(s.dialogs->informed.size(), 2);
    QVERIFY2(s.dialogs->informed[0].startsWith(
                 QStringLiteral("Can't Open Serial Port /dev/VARNEK-NO-SUCH-PORT: ")),
             qPrintable(s.dialogs->informed[0]));
    QCOMPARE(s.dialogs->informed[1], QStringLiteral("No Serial Port COM"));
  }

  void serialPortNames() {
    // A number n from 1 upward maps to /dev/ttyS(n-1), so 12 gives ttyS11. A path under /dev is
    // kept, including its case. The entries 0, "COM1", "1234", an empty string and a path
    // containing ".." all give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "/dev/ttyS0"},
        {"12", "/dev/ttyS11"},
        {"0", ""},
        {"COM1", ""},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/DEV/TTYUSB0", "/DEV/TTYUSB0"},
        {"/dev/../etc/passwd", ""},
        {"", ""},
        {"1234", ""},
    };
    for (const auto& [port, name] : cases) QCOMPARE(SerialPortName(port), std::string(name));
  }

  void toolBoxRightClickConfiguresTheButtons() {
    Session s;
    // ToolBox1 is set to M08 in mill.ini before the start, so the first entry of the Toolbox page
    // shows M08.
    Session::setKey(s.path("mill.ini"), QStringLiteral("ToolBox1"), QStringLiteral("M08"));
    TVnForm1& w = s.start();
    w.Action(QStringLiteral("actionToolBox"))->trigger();
    auto* box = w.findChild<TToolBox*>(QStringLiteral("toolBox"));
    QVERIFY(box != nullptr);
    // Right-clicking a toolbox button opens the configuration dialog on its Toolbox page.
    QTest::mouseClick(box->Button(2), Qt::RightButton);
    TConfiguration* dialog = w.configuration();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->CurrentPage(), QStringLiteral("Toolbox"));
    // The first entry of the page's list, edited in its "Toolbox Item:" field.
    auto* list = qobject_cast<QListWidget*>(dialog->Control("ToolBox1"));
    QVERIFY(list != nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    auto* entry = dialog->findChild<QLineEdit*>(QStringLiteral("entryItem"));
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(), QStringLiteral("M08"));
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("M09"));
    // Temporary() applies the edited entry while the dialog stays open, so button 1 immediately
    // shows M09.
    dialog->Temporary();
    QCOMPARE(box->Button(1)->text(), QStringLiteral("M09"));
  }
};

QTEST_MAIN(ScriptPortTest)
#include "script_port_test.moc"
