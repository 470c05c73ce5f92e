// The plot's file outputs in the main window: APT Output, the macout.nc switch and Macro Out.
#include "app/output_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

class OutputCommandsTest : public QObject {
  Q_OBJECT

private slots:
  // The chosen name has no extension; the command writes "part.APT". Only one file answer is
  // queued, so the second trigger finds none and counts as cancelled.
  void aptOutputWritesTheChosenFileWithItsExtension() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X1. Y2. Z3.\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    QAction* apt = w.Action(QStringLiteral("actionAptOutput"));
    QVERIFY(apt != nullptr);
    s.dialogs->files.push_back(s.path("part"));
    apt->trigger();
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("APT Output"));
    const QList<QByteArray> lines = Session::read(s.path("part.APT")).split('\n');
    QVERIFY(lines.size() > 8);
    QCOMPARE(lines.first().trimmed(), QByteArray("PARTNO/0"));
    // Either form is accepted because the text is split on '\n' only, leaving any '\r' at a line's
    // end.
    QVERIFY(lines.contains("GOTO/1.0,2.0,3.0,.0,.0,1.0\r") || lines.contains("GOTO/1.0,2.0,3.0,.0,.0,1.0"));
    QVERIFY(lines.contains("END\r") || lines.contains("END"));
    QCOMPARE(s.dialogs->informed.last(), QStringLiteral("Closed APT Output File"));
    // After the closing message the shared APT output switch is off.
    QVERIFY(!w.context().engine.shared.aptOutput);
    // Cancelled: nothing is written.
    const int informed = s.dialogs->informed.size();
    apt->trigger();
    QCOMPARE(s.dialogs->informed.size(), informed);
  }

  void macoutSwitchIsCheckedWhileOn() {
    Session s;
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    // macout.nc is read from the current directory at the end, so a temporary directory is made
    // current and the old one put back afterwards.
    QDir::setCurrent(work.path());
    Session::write(s.path("nc/p.nc"), "G0 X1. Y2. Z3.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    QAction* absolute = w.Action(QStringLiteral("actionMacroOutAbsolute"));
    QAction* incremental = w.Action(QStringLiteral("actionMacroOutIncremental"));
    QVERIFY(absolute != nullptr && incremental != nullptr);
    absolute->trigger();
    QVERIFY(absolute->isChecked());
    // Switching on absolute output leaves both entries checked: the check marks show that the
    // switch is on, not which mode.
    QVERIFY(incremental->isChecked());
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    incremental->trigger();
    // Triggering the incremental entry turns the switch off, unchecking both, after the reset and
    // run have written the file.
    QVERIFY(!absolute->isChecked());
    QVERIFY(!incremental->isChecked());
    QCOMPARE(
        s.dialogs->informed.mid(s.dialogs->informed.size() - 2),
        QStringList({QStringLiteral("Saving Output to MACOUT.NC"), QStringLiteral("Closing MACOUT.NC")}));
    QVERIFY(Session::read(work.filePath(QStringLiteral("macout.nc"))).startsWith("G00X1.0Y2.0Z3.0"));
    QDir::setCurrent(before);
  }

  void macroOutDialogPlotsIntoItsFile() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X1. Y2. Z3.\nG1 X2. F10.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    auto* commands = w.findChild<OutputCommands*>(QStringLiteral("outputCommands"));
    QVERIFY(commands != nullptr);
    QString offered;
    // The runner records the file name the dialog offers, then points it at out.nc and picks
    // incremental output.
    commands->SetRunner([&](TMacroOutDialog& dialog) {
      offered = dialog.fileEdit()->text();
      dialog.fileEdit()->setText(s.path("out.nc"));
      dialog.incremental()->setChecked(true);
      return int(QDialog::Accepted);
    });
    w.Action(QStringLiteral("actionMacroOutDialog"))->trigger();
    QVERIFY(offered.endsWith(QStringLiteral("/m.nc")));
    const QByteArray text = Session::read(s.path("out.nc"));
    // Incremental from (1,2,3) to X2. gives X1.0 with Y and Z at 0; QVERIFY2 prints the whole file
    // when the word is missing.
    QVERIFY2(text.contains("G01X1.0Y.0Z.0F10.0"), text.constData());
  }
};

// QTEST_MAIN supplies main; the moc include serves the Q_OBJECT class declared here.
QTEST_MAIN(OutputCommandsTest)
#include "output_commands_test.moc"
