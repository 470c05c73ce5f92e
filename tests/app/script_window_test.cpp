// The Script window: the menu entry opens it; Step, Run and Reset drive the script over NC
// editor 1; Save As, Save and Load with their captions; Close asks about a modified script; the
// machine file's DefaultScript is loaded at start-up without running; a right click stops a run;
// the context menu's Find, Find Again and Print, and the Help button.
#include "app/script_window.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "app/help_window.h"
#include "app/print_commands.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"
#include "script/script_engine.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Returns null when the menu action is missing or disabled, so the caller's QVERIFY fails instead
// of triggering a dead entry; the window is then found by its object name.
Tscript4* openScript(TVnForm1& w) {
  QAction* action = w.findChild<QAction*>(QStringLiteral("actionScript"));
  if (action == nullptr || !action->isEnabled()) return nullptr;
  action->trigger();
  return w.findChild<Tscript4*>(QStringLiteral("script"));
}

void click(Tscript4* script, const char* name) {
  QPushButton* b = script->Button(QString::fromLatin1(name));
  QVERIFY2(b != nullptr, name);
  QTest::mouseClick(b, Qt::LeftButton);
}

// Context menu actions are found by object name and triggered without opening the menu.
void trigger(Tscript4* script, const char* name) {
  auto* action = script->findChild<QAction*>(QString::fromLatin1(name));
  QVERIFY2(action != nullptr, name);
  action->trigger();
}

// Line n of NC editor 1, counted from 1; the view's length is passed explicitly since it need not
// end in a null byte.
QString ncLine(TVnForm1& w, int n) {
  const std::string_view s = w.Buffer(1)->GetLine(n);
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

class ScriptWindowTest : public QObject {
  Q_OBJECT

private slots:
  void stepRunAndResetDriveEditorOne() {
    Session s;
    Session::write(s.path("nc/part.nc"), "N10 G0 X1\nN20 G1 X2\nN30 M30\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    Tscript4* script = openScript(w);
    QVERIFY(script != nullptr);
    QVERIFY(script->isVisible());
    QCOMPARE(script->windowTitle(), QStringLiteral("Script"));
    script->editor()->setText(QStringLiteral("#1=#1+10\nFORWARD,1\n$='G4 P1'\n#2=#2+1\n"));

    click(script, "Step");
    QCOMPARE(script->engine().GetVar(1), 10.0);
    QCOMPARE(script->engine().pointer(), 2);
    click(script, "Run");
    QCOMPARE(ncLine(w, 2), QStringLiteral("G4 P1"));
    QCOMPARE(ncLine(w, 1), QStringLiteral("N10 G0 X1"));
    QCOMPARE(script->engine().GetVar(2), 1.0);

    click(script, "Reset");
    QCOMPARE(script->engine().pointer(), 1);
    // The caret of editor 1 goes back to its first line before the whole script runs again.
    w.Buffer(1)->SetCaret(1, 0);
    click(script, "Run");
    QCOMPARE(script->engine().GetVar(2), 2.0);  // numbers survive Reset
    QCOMPARE(script->engine().GetVar(1), 20.0);
  }

  void saveAsSaveLoadAndCaptions() {
    Session s;
    TVnForm1& w = s.start();
    Tscript4* script = openScript(w);
    QVERIFY(script != nullptr);
    script->editor()->setText(QStringLiteral("#1=1\nSTATUS,done\n"));
    // Each file dialog takes the next queued path; this one has no extension.
    s.dialogs->files.push_back(s.path("first"));
    click(script, "SaveAs");
    QCOMPARE(s.dialogs->fileTitles.last(), QStringLiteral("Save Script As"));
    // .scr is appended, and the editor's LF line ends are written as CR LF.
    QCOMPARE(Session::read(s.path("first.scr")), QByteArray("#1=1\r\nSTATUS,done\r\n"));
    QCOMPARE(script->windowTitle(), QStringLiteral("Script:") + s.path("first.scr"));

    script->editor()->append(QStringLiteral("#2=2\n"));
    // Save writes to the current file without a dialog; no path is queued for it.
    click(script, "Save");
    QCOMPARE(Session::read(s.path("first.scr")), QByteArray("#1=1\r\nSTATUS,done\r\n#2=2\r\n"));

    Session::write(s.path("other.scr"), "#3=3\r\n");
    s.dialogs->files.push_back(s.path("other.scr"));
    click(script, "Load");
    // Loading turns CR LF back into LF, and the caption follows the loaded path.
    QCOMPARE(script->editor()->text(), QStringLiteral("#3=3\n"));
    QCOMPARE(script->windowTitle(), QStringLiteral("Script:") + s.path("other.scr"));

    s.dialogs->files.push_back(s.path("missing.scr"));
    click(script, "Load");
    // A missing file is reported in the status prompt, not in a dialog.
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(),
             QStringLiteral("Can't Find Script File ") + s.path("missing.scr"));
  }

  void closeAsksAboutAModifiedScript() {
    Session s;
    TVnForm1& w = s.start();
    Tscript4* script = openScript(w);
    QVERIFY(script != nullptr);
    QTest::keyClicks(script->editor(), QStringLiteral("#1=1"));  // typed: the script is modified
    // Typing marked the script modified, so Close asks to save and takes this queued answer;
    // Cancel keeps the window open.
    s.dialogs->answers.push_back(Dialogs::Cancel);
    click(script, "Close");
    QVERIFY(script->isVisible());
    QCOMPARE(s.dialogs->asked.last().title, QStringLiteral("Save?"));
    QCOMPARE(s.dialogs->asked.last().text, QStringLiteral("Script File: "));
    s.dialogs->answers.push_back(Dialogs::No);
    click(script, "Close");
    QVERIFY(!script->isVisible());
  }

  void defaultScriptIsLoadedNotRun() {
    Session s;
    s.start();
    // The first start seeds mill.ini; the window is closed before the key is set so that the next
    // start reads it.
    s.window->close();
    Session::write(s.path("scripts/start.scr"), "#5=5\n");
    Session::setKey(s.path("mill.ini"), QStringLiteral("DefaultScript"), s.path("scripts/start.scr"));
    TVnForm1& w = s.start();
    // Found without using the menu entry: start-up created the window for the default script.
    auto* script = w.findChild<Tscript4*>(QStringLiteral("script"));
    QVERIFY(script != nullptr);
    QCOMPARE(script->editor()->text(), QStringLiteral("#5=5\n"));
    // #5 stays 0 although the script sets it to 5.
    QCOMPARE(script->engine().GetVar(5), 0.0);
    QCOMPARE(script->windowTitle(), QStringLiteral("Script:") + s.path("scripts/start.scr"));
  }

  void escapeStopsAnEndlessRun() {
    Session s;
    TVnForm1& w = s.start();
    Tscript4* script = openScript(w);
    QVERIFY(script != nullptr);
    // Label 1, an increment of #1 and a jump back to label 1: the script never ends by itself.
    script->editor()->setText(QStringLiteral(":1\n#1=#1+1\nJUMP,1\n"));
    // The key arrives while the run lets events through.
    QTimer::singleShot(0, script, [script] { QTest::keyClick(script->editor(), Qt::Key_Escape); });
    // The click returns only after the run stops; the zero-delay timer fires once the run
    // processes events, and its Escape sets the abort flag.
    click(script, "Run");
    QVERIFY(w.context().flags.abort);
    QVERIFY(script->engine().GetVar(1) >= 1.0);
  }

  void findAndFindAgainSearchForwardIgnoringCase() {
    Session s;
    TVnForm1& w = s.start();
    Tscript4* script = openScript(w);
    QVERIFY(script != nullptr);
    script->editor()->setText(QStringLiteral("A\n#1=FOO\nB\nfoo\n"));
    script->editor()->setCursorPosition(0, 0);
    int asked = 0;
    // The asker replaces the find question: it counts calls, sets the text and confirms.
    script->SetFindAsker([&asked](QString& text) {
      ++asked;
      text = QStringLiteral("foo");
      return true;
    });
    trigger(script, "scriptFind");
    QCOMPARE(asked, 1);
    int line1, index1, line2, index2;
    script->editor()->getSelection(&line1, &index1, &line2, &index2);
    QCOMPARE(line1, 1);
    // Case is ignored, so the upper-case FOO is the first match from the start.
    QCOMPARE(index1, 3);
    QCOMPARE(script->editor()->selectedText(), QStringLiteral("FOO"));
    trigger(script, "scriptFindAgain");
    QCOMPARE(asked, 1);  // the last text again, without asking
    script->editor()->getSelection(&line1, &index1, &line2, &index2);
    QCOMPARE(line1, 3);
    trigger(script, "scriptFindAgain");
    QCOMPARE(s.dialogs->informed.last(), QStringLiteral("foo Not Found"));
    // A cancelled question finds nothing and keeps the last text.
    script->SetFindAsker([](QString&) { return false; });
    trigger(script, "scriptFind");
    QCOMPARE(script->editor()->selectedText(), QStringLiteral("foo"));
  }

  void printGoesThroughThePrinter() {
    Session s;
    TVnForm1& w = s.start();
    Tscript4* script = openScript(w);
    QVERIFY(script != nullptr);
    auto* print = w.findChild<PrintCommands*>(QStringLiteral("printCommands"));
    QVERIFY(print != nullptr);
    const QString whole = s.path("whole.pdf"), part = s.path("part.pdf");
    print->printer().setOutputFormat(QPrinter::PdfFormat);
    print->printer().setOutputFileName(whole);
    QString text;
    for (int n = 1; n <= 150; ++n) text += QStringLiteral("#%1=%1\n").arg(n);
    script->editor()->setText(text);
    trigger(script, "scriptPrint");
    QVERIFY(Session::read(whole).startsWith("%PDF"));
    // With a selection only the selected lines are printed: one page instead of several.
    script->editor()->setSelection(0, 0, 2, 0);
    // A second file keeps the first PDF for the page comparison.
    print->printer().setOutputFileName(part);
    trigger(script, "scriptPrint");
    const QByteArray wholePdf = Session::read(whole), partPdf = Session::read(part);
    QVERIFY(partPdf.startsWith("%PDF"));
    // Pages are counted as /Type /Page followed by a line end, which leaves out /Type /Pages.
    QVERIFY(wholePdf.count("/Type /Page\n") + wholePdf.count("/Type /Page\r") >
            partPdf.count("/Type /Page\n") + partPdf.count("/Type /Page\r"));
  }

  void helpButtonShowsTheScriptPage() {
    Session s;
    TVnForm1& w = s.start();
    Tscript4* script = openScript(w);
    QVERIFY(script != nullptr);
    click(script, "Help");
    auto* help = w.findChild<THelpWindow*>(QStringLiteral("helpWindow"));
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->browser()->source().fileName(), QStringLiteral("scripts.html"));
  }
};

QTEST_MAIN(ScriptWindowTest)
#include "script_window_test.moc"
