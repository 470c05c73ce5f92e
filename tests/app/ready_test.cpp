// Help, recovery of unsaved text, crash reports and the first start.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <csignal>

#include "app/crash_handler.h"
#include "app/help_window.h"
#include "app/ncedit_dialogs.h"
#include "app/recovery.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// The help window is found by its object name; the result is null until one has been created.
THelpWindow* helpWindow(TVnForm1& w) {
  return w.findChild<THelpWindow*>(QStringLiteral("helpWindow"));
}

// The page and anchor the help window shows.
QString shownTopic(TVnForm1& w) {
  // When no help window is visible, the function returns a marker text so that a failed comparison
  // shows why. Otherwise it joins the file name and the fragment of the browser's source, for
  // example "plot.html#idh_shortcuts".
  THelpWindow* help = helpWindow(w);
  if (help == nullptr || !help->isVisible()) return QStringLiteral("<no help window>");
  const QUrl source = help->browser()->source();
  return source.fileName() + QLatin1Char('#') + source.fragment();
}

// The function returns the window's RecoveryKeeper child, which the tests use to force a recovery
// copy with SaveNow.
RecoveryKeeper& keeper(TVnForm1& w) {
  return *w.findChild<RecoveryKeeper*>();
}

// The function returns true when any question recorded by the scripted dialogs had this title.
bool asked(const ScriptedDialogs& d, const QString& title) {
  for (const auto& a : d.asked) {
    if (a.title == title) return true;
  }
  return false;
}

}  // namespace

class ReadyTest : public QObject {
  Q_OBJECT

private slots:
  // Each action must be enabled. Triggering it must show its own page and anchor in the help
  // window.
  void helpMenuEntriesShowTheirPages() {
    Session s;
    TVnForm1& w = s.start();
    const struct {
      const char* action;
      const char* shown;
    } cases[] = {{"actionHelpIndex", "index.html#idh_contents"},
                 {"actionHelpShortcuts", "plot.html#idh_shortcuts"},
                 {"actionHelpUtilities", "utilities.html#idh_utilities"},
                 {"actionHelpCommentCodes", "directives.html#idh_comment_codes"}};
    for (const auto& c : cases) {
      QAction* a = w.Action(QString::fromLatin1(c.action));
      QVERIFY2(a != nullptr && a->isEnabled(), c.action);
      a->trigger();
      QCOMPARE(shownTopic(w), QString::fromLatin1(c.shown));
    }
    // The page itself was found: the browser shows its text, not the "not found" note.
    QVERIFY(helpWindow(w)->browser()->toPlainText().contains(QStringLiteral("Comment codes")));
    // One help window, reused.
    QCOMPARE(w.findChildren<THelpWindow*>().size(), 1);
  }

  void f1AndTheHelpButtonOfADialogShowItsTopic() {
    Session s;
    TVnForm1& w = s.start();
    // The offset dialog is shown, and the test waits until it is exposed so that it can receive
    // the F1 key.
    TOffset_NC shift(&w, false);
    shift.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shift));
    // F1 pressed in a field of the dialog.
    auto* field = shift.findChild<QLineEdit*>();
    QVERIFY(field != nullptr);
    QTest::keyClick(field, Qt::Key_F1);
    QCOMPARE(shownTopic(w), QStringLiteral("utilities.html#idh_offset_nc"));
    TRotate_NC rotate(&w);
    rotate.show();
    auto* button = rotate.findChild<QPushButton*>(QStringLiteral("helpButton"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(shownTopic(w), QStringLiteral("utilities.html#idh_xform_rotate_nc"));
  }

  // SaveNow writes two files: slot1.path holds the program's path and slot1.nc holds the edited
  // text, while the program file keeps its old text. At the next start, answering Yes restores the
  // text into editor 1, leaves it marked modified and gives it the program's file name again.
  void aRecoveredCopyIsOfferedAtTheNextStart() {
    Session s;
    const QString program = s.path(QStringLiteral("nc/part.nc"));
    Session::write(program, "G0 X1.\nG1 Y2. F100.\n");
    TVnForm1& first = s.start({program});
    first.Buffer(1)->editor()->insertAt(QStringLiteral("(CHANGED)\n"), 0, 0);
    QVERIFY(first.Buffer(1)->IsModified());
    keeper(first).SaveNow();
    QCOMPARE(Session::read(s.path(QStringLiteral("recovery/slot1.path"))), program.toLatin1());
    QVERIFY(Session::read(s.path(QStringLiteral("recovery/slot1.nc"))).startsWith("(CHANGED)\nG0 X1."));
    // The user's own file is not written by the copy.
    QCOMPARE(Session::read(program), QByteArray("G0 X1.\nG1 Y2. F100.\n"));

    // The window goes without an orderly close, as in a crash; the next start offers the text.
    TVnForm1& next = s.start();
    s.dialogs->answers = {Dialogs::Yes};
    OfferRecoveryAtStart(next);
    QVERIFY(asked(*s.dialogs, QStringLiteral("Recovered Text")));
    // The first question asked names the program whose text was recovered.
    QVERIFY(s.dialogs->asked.first().text.contains(program));
    QVERIFY(next.Buffer(1)->editor()->text().startsWith(QStringLiteral("(CHANGED)\nG0 X1.")));
    QVERIFY(next.Buffer(1)->IsModified());
    QCOMPARE(QString::fromStdString(next.editorFile(1)), program);
    // Offered once.
    QVERIFY(!QFile::exists(s.path(QStringLiteral("recovery/slot1.nc"))));
  }

  // A SaveNow on an unmodified editor removes the earlier copy. After a fresh edit is copied,
  // answering No at the next start leaves the text out of the editor and still deletes the copy.
  void declinedOrSavedTextIsNotOfferedAgain() {
    Session s;
    TVnForm1& first = s.start();
    first.Buffer(1)->editor()->insertAt(QStringLiteral("G0 X5.\n"), 0, 0);
    keeper(first).SaveNow();
    QVERIFY(QFile::exists(s.path(QStringLiteral("recovery/slot1.nc"))));
    // Once the editor is no longer modified, the next copy removes the old one.
    first.Buffer(1)->SetModified(false);
    keeper(first).SaveNow();
    QVERIFY(!QFile::exists(s.path(QStringLiteral("recovery/slot1.nc"))));

    first.Buffer(1)->editor()->insertAt(QStringLiteral("G0 X6.\n"), 0, 0);
    keeper(first).SaveNow();
    TVnForm1& next = s.start();
    s.dialogs->answers = {Dialogs::No};
    OfferRecoveryAtStart(next);
    QVERIFY(asked(*s.dialogs, QStringLiteral("Recovered Text")));
    QVERIFY(!next.Buffer(1)->editor()->text().contains(QStringLiteral("X6.")));
    QVERIFY(!QFile::exists(s.path(QStringLiteral("recovery/slot1.nc"))));
  }

  void anOrderlyCloseClearsTheCopies() {
    Session s;
    TVnForm1& w = s.start();
    w.Buffer(1)->editor()->insertAt(QStringLiteral("G0 X5.\n"), 0, 0);
    keeper(w).SaveNow();
    QVERIFY(QFile::exists(s.path(QStringLiteral("recovery/slot1.nc"))));
    // "Save changes?" answered No: the text was not wanted.
    s.dialogs->answers = {Dialogs::No, Dialogs::No, Dialogs::No};
    QVERIFY(w.close());
    QVERIFY(!QFile::exists(s.path(QStringLiteral("recovery/slot1.nc"))));
  }

  // The program is started as a separate process and killed with SIGSEGV. The report it leaves
  // must name the signal and include a backtrace, and the next start must offer that report
  // exactly once.
  void aCrashOfTheProgramLeavesAReportOfferedAtTheNextStart() {
    Session s;
    QTemporaryDir runtime;
    // The runtime directory is made owner-only, which is the access XDG_RUNTIME_DIR is expected to
    // have.
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // VARNEK_DATA points the child process at the session's data folder, which is where the report
    // is read from afterwards. The offscreen platform lets the process run without a display.
    env.insert(QStringLiteral("VARNEK_DATA"), s.data.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARNEK_PROGRAM),
                  {QStringLiteral(VARNEK_SOURCE_DIR "/data/examples/mill_plate.nc")});
    QVERIFY(program.waitForStarted(60000));
    // The program takes its lock after the crash handler is in place.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.path() + QStringLiteral("/VarnekMutex")), 120000);
    ::kill(static_cast<pid_t>(program.processId()), SIGSEGV);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    const QByteArray report = Session::read(s.path(QLatin1String(kCrashReportFile)));
    QVERIFY2(report.contains("stopped on SIGSEGV"), report.constData());
    QVERIFY(report.contains("Backtrace:"));

    TVnForm1& next = s.start();
    s.dialogs->answers = {Dialogs::Yes};
    OfferRecoveryAtStart(next);
    QVERIFY(asked(*s.dialogs, QStringLiteral("Crash Report")));
    auto* shown = next.findChild<QPlainTextEdit*>(QStringLiteral("crashReportWindow"));
    QVERIFY(shown != nullptr);
    QVERIFY(shown->toPlainText().contains(QStringLiteral("SIGSEGV")));
    // Offered once; the text stays under another name.
    QVERIFY(!QFile::exists(s.path(QLatin1String(kCrashReportFile))));
    QVERIFY(QFile::exists(s.path(QLatin1String(kOfferedCrashReportFile))));
    // The record of questions is cleared so the second offer can be checked by itself. It must not
    // ask about a crash report again.
    s.dialogs->asked.clear();
    OfferRecoveryAtStart(next);
    QVERIFY(!asked(*s.dialogs, QStringLiteral("Crash Report")));
  }

  // On a first start, OpenFirstExample loads mill_plate.nc from the data folder's examples, where
  // the lathe and CDL examples are also present. It runs the program into 64 tool path segments
  // and draws them.
  void theFirstStartOpensAndPlotsTheMillExample() {
    Session s;
    TVnForm1& w = s.start();
    QVERIFY(w.firstStart());
    OpenFirstExample(w);
    QVERIFY(QString::fromStdString(w.editorFile(1)).endsWith(QStringLiteral("/examples/mill_plate.nc")));
    QVERIFY(QFile::exists(s.path(QStringLiteral("examples/lathe_shaft.nc"))));
    QVERIFY(QFile::exists(s.path(QStringLiteral("examples/plate.cdl"))));
    // The whole program ran (its 64 segments) and the view shows all of it.
    QCOMPARE(w.context().engine.toolPath.size(), size_t{64});
    w.plotArea()->repaint();
    // The repaint is done first so that pathPixels measures a drawn plot; more than 500 path
    // pixels are required.
    QVERIFY(pathPixels(*w.plotArea()) > 500);
    // A second start in the same folder is not a first start.
    TVnForm1& again = s.start();
    QVERIFY(!again.firstStart());
  }
};

QTEST_MAIN(ReadyTest)
#include "ready_test.moc"
