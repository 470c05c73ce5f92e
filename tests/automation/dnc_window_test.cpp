// "DNC..." of the window with a DNC server on the private session bus of dbus-run-session (the
// recording partner stands in for it): "Open" links it, checks the item and sends NC editor 1's
// program with its file name and the machine's name; "Close" and the automation member ReleaseDNC
// drop the link and uncheck the item.
#include <QAction>
#include <QDBusConnection>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "app/automation_host.h"
#include "app/dnc_commands.h"
#include "app/nc_editor.h"
#include "automation/dnc_link.h"
#include "bus_service.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

const QString kDnc = QStringLiteral("org.example.WindowDnc");

}  // namespace

class DncWindowTest : public QObject {
  Q_OBJECT

private:
  QProcess m_partner;

  static QByteArray partnerCalls(const QString& file) {
    return testing_bus::RecordedCalls(kDnc, QString::fromLatin1(kDncInterface), file);
  }

private slots:
  void cleanup() { testing_bus::StopBusService(m_partner, kDnc); }

  void openSendsTheEditorAndCloseDropsTheLink() {
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    Session s;
    const QString record = s.path(QStringLiteral("dnc.txt"));
    QVERIFY(testing_bus::StartBusService(m_partner, QStringLiteral(VARNEK_PARTNER), {kDnc, record}, kDnc));
    s.start();
    s.window->close();
    IniFile ini;
    ini.Load(ToCore(s.path(QStringLiteral("varnek.ini"))));
    ini.WriteString("DNC", "Object", ToCore(kDnc));
    QVERIFY(ini.Save(ToCore(s.path(QStringLiteral("varnek.ini")))));
    Session::write(s.path(QStringLiteral("nc/part.nc")), "G0 X1\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    auto* dnc = w.findChild<DncCommands*>(QStringLiteral("dncCommands"));
    QVERIFY(dnc != nullptr);
    dnc->link().SetService(ToCore(kDnc));  // the same service: nothing changes
    QAction* open = w.Action(QStringLiteral("actionDncOpen"));
    QVERIFY(!open->isChecked());

    open->trigger();
    QVERIFY(open->isChecked());
    QVERIFY(dnc->linked());
    QVERIFY(s.dialogs->informed.isEmpty());
    const QByteArray machine = ToCore(fieldText(w, StatusField::Format)).c_str();
    QVERIFY(!machine.isEmpty());
    const QByteArray file = QByteArray::fromStdString(w.ncFile());
    QVERIFY(file.endsWith("part.nc"));
    const QByteArray sent = "SetProgram \"G0 X1\nM30\n\"\nSetFileName \"" + file + "\"\nTakeProgram \"" +
                            machine + "\"\nShowWindow\n";
    QCOMPARE(partnerCalls(record), sent);

    // Send Editor hands the program over again, with the editor's text as it is now.
    w.Editor(1)->setText(QStringLiteral("G1 Y2\n"));
    w.Action(QStringLiteral("actionDncSend"))->trigger();
    QVERIFY(partnerCalls(record).endsWith("SetProgram \"G1 Y2\n\"\nSetFileName \"" + file +
                                          "\"\nTakeProgram \"" + machine + "\"\nShowWindow\n"));

    w.Action(QStringLiteral("actionDncClose"))->trigger();
    QVERIFY(!open->isChecked());
    QVERIFY(!dnc->linked());

    // The automation member drops the link the same way.
    open->trigger();
    QVERIFY(open->isChecked());
    WindowAutomationShell shell(w);
    shell.ReleaseDnc();
    QVERIFY(!dnc->linked());
    QVERIFY(!open->isChecked());
    QVERIFY(s.dialogs->informed.isEmpty());
  }
};

QTEST_MAIN(DncWindowTest)
#include "dnc_window_test.moc"
