// A crash while the user's program is modified: the real program runs offscreen on the private
// session bus of dbus-run-session, a client changes the text in its editor, the program keeps its
// recovery copy and is then killed with SIGSEGV. The report must be written, the user's file left
// alone, and the next start must offer both the report and the changed text.
#include <Qsci/qsciscintilla.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "app/crash_handler.h"
#include "app/recovery.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

const QString kService = QStringLiteral("org.varnek.Varnek");
const QString kPath = QStringLiteral("/Varnekx");
const QString kInterface = QStringLiteral("org.varnek.IVarnekx");
const QByteArray kProgram = "G0 X1.\nG1 Y2. F100.\n";
const QString kChange = QStringLiteral("(CHANGED BY A CLIENT)");

bool asked(const ScriptedDialogs& d, const QString& title) {
  for (const auto& a : d.asked) {
    if (a.title == title) return true;
  }
  return false;
}

}  // namespace

class CrashRecoveryTest : public QObject {
  Q_OBJECT

private slots:
  void aCrashWithModifiedTextLosesNothing() {
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run inside dbus-run-session");
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    Session s;
    const QString program = s.path(QStringLiteral("nc/part.nc"));
    Session::write(program, kProgram);
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess varnek;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARNEK_DATA"), s.data.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VARNEK_RECOVERY_SECONDS"), QStringLiteral("1"));
    varnek.setProcessEnvironment(env);
    varnek.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    varnek.start(QStringLiteral(VARNEK_PROGRAM), {program});
    QVERIFY(varnek.waitForStarted(60000));
    QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(kService), 120000);

    // The client puts a line before the first one of editor 1.
    QDBusMessage insert = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Home"));
    QCOMPARE(bus.call(insert, QDBus::Block, 120000).type(), QDBusMessage::ReplyMessage);
    insert = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Insert"));
    insert.setArguments({kChange});
    const QDBusMessage reply = bus.call(insert, QDBus::Block, 120000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));

    // The recovery copy follows within the interval; only then is the program killed.
    const QString copy = s.path(QStringLiteral("recovery/slot1.nc"));
    QTRY_VERIFY_WITH_TIMEOUT(Session::read(copy).contains(kChange.toLatin1()), 120000);
    ::kill(static_cast<pid_t>(varnek.processId()), SIGSEGV);
    QVERIFY(varnek.waitForFinished(60000));
    QCOMPARE(varnek.exitStatus(), QProcess::CrashExit);
    const QByteArray report = Session::read(s.path(QLatin1String(kCrashReportFile)));
    QVERIFY2(report.contains("stopped on SIGSEGV"), report.constData());
    QCOMPARE(Session::read(program), kProgram);  // the user's file is never written by the copy

    // The next start offers the report and then the text; both answered Yes.
    TVnForm1& next = s.start();
    s.dialogs->answers = {Dialogs::Yes, Dialogs::Yes};
    OfferRecoveryAtStart(next);
    QVERIFY(asked(*s.dialogs, QStringLiteral("Crash Report")));
    QVERIFY(asked(*s.dialogs, QStringLiteral("Recovered Text")));
    const QString text = next.Buffer(1)->editor()->text();
    QVERIFY2(text.contains(kChange) && text.contains(QStringLiteral("G1 Y2. F100.")), qPrintable(text));
    QVERIFY(next.Buffer(1)->IsModified());
    QCOMPARE(QString::fromStdString(next.editorFile(1)), program);
    s.dialogs->answers = {Dialogs::No, Dialogs::No, Dialogs::No};
    s.window->close();
  }
};

QTEST_MAIN(CrashRecoveryTest)
#include "crash_recovery_test.moc"
