// The "Plot Status" window and the "Time" dialog in the main window.
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>
#include <ctime>

#include "app/nc_editor.h"
#include "app/plot_status_window.h"
#include "app/scintilla_buffer.h"
#include "app/time_dialog.h"
#include "base/text.h"
#include "engine/time_report.h"
#include "gui_fixture.h"
#include "long_program.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

TimeCommands* timeCommands(TVnForm1& w) {
  return w.findChild<TimeCommands*>(QStringLiteral("timeCommands"));
}

}  // namespace

class TimeStatusTest : public QObject {
  Q_OBJECT

private slots:
  void plotStatusShowsThePlotAfterARun() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Y0 Z0\nS1200 M3\nG1 X3. Y4. F10.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    QAction* open = w.Action(QStringLiteral("actionPlotStatus"));
    QVERIFY(open != nullptr);
    QVERIFY(open->isEnabled());
    open->trigger();
    TPlot_Status* status = timeCommands(w)->plotStatus();
    QVERIFY(status != nullptr);
    QVERIFY(status->isVisible());
    QVERIFY(status->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(status->windowTitle(), QStringLiteral("Plot Status"));
    QVERIFY(w.context().engine.shared.timeCalculation);  // on while the window is open

    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    // Refreshed by the driver after the run.
    QCOMPARE(status->Value(QStringLiteral("status.x")), QStringLiteral("3.0"));
    QCOMPARE(status->Value(QStringLiteral("status.y")), QStringLiteral("4.0"));
    QCOMPARE(status->Value(QStringLiteral("status.z")), QStringLiteral(".0"));
    QCOMPARE(status->Value(QStringLiteral("status.rpm")), QStringLiteral("1200.0"));
    QCOMPARE(status->Value(QStringLiteral("status.sfm")), QStringLiteral("---"));  // a mill
    QCOMPARE(status->Value(QStringLiteral("status.subLevel")), QStringLiteral("0"));
    QCOMPARE(status->Value(QStringLiteral("status.blockTime")),
             QStringLiteral("0.500 min."));  // 5 at 10 per minute
    const double total = status->tracker().times().total;
    QVERIFY(total > 0.5);
    QCOMPARE(status->Value(QStringLiteral("status.totalTime")), FromCore(StatusTotalTime(total)));
    QCOMPARE(status->Value(QStringLiteral("movement.line")), QStringLiteral("3"));
    QCOMPARE(status->Value(QStringLiteral("movement.fromX")), QStringLiteral(".0"));
    QCOMPARE(status->Value(QStringLiteral("movement.toX")), QStringLiteral("3.0"));
    QCOMPARE(status->Value(QStringLiteral("movement.toY")), QStringLiteral("4.0"));
    QCOMPARE(status->Value(QStringLiteral("movement.feedrate")), QStringLiteral("10.0"));
    QCOMPARE(status->Value(QStringLiteral("movement.distance")), QStringLiteral("5.0"));
    QCOMPARE(status->Value(QStringLiteral("movement.radius")), QStringLiteral("---"));

    // Turret 2 has made no move.
    status->turretButton(2)->click();
    QCOMPARE(status->channel(), 2);
    QCOMPARE(status->Value(QStringLiteral("movement.toX")), QStringLiteral("---"));
    status->turretButton(1)->click();
    QCOMPARE(status->Value(QStringLiteral("movement.toX")), QStringLiteral("3.0"));

    // "Reset NC" restarts the times.
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    QCOMPARE(status->tracker().times().total, 0.0);

    // OK closes the window and switches the time calculation off; the view's hooks are back.
    PlotHooks* hooksWhileOpen = w.context().plot.hooks;
    status->okButton()->click();
    QVERIFY(!status->isVisible());
    QVERIFY(!w.context().engine.shared.timeCalculation);
    QVERIFY(!w.context().plot.statusShown);
    QVERIFY(w.context().plot.hooks != hooksWhileOpen);
    // The plot still draws into the view after the window is gone.
    w.context().engine.toolPath.Clear();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    QVERIFY(w.context().engine.toolPath.size() >= 2);
  }

  void statusShowsTheEndOfEveryRunInFull() {
    Session s;
    // A long feed move, then the end of the program (which resets the plot).
    Session::write(s.path("nc/p.nc"), "G1 X5000. F1.\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    TPlot_Status* status = timeCommands(w)->ShowPlotStatus();
    status->refreshTimer().stop();  // only the end of the run refreshes the window
    QStringList totals;
    for (int run = 0; run < 2; ++run) {
      w.Action(QStringLiteral("tool_plot_reset"))->trigger();
      w.Action(QStringLiteral("tool_plot_run"))->trigger();
      QCOMPARE(status->Value(QStringLiteral("movement.line")), QStringLiteral("1"));
      QCOMPARE(status->Value(QStringLiteral("movement.toX")), QStringLiteral("5000.0"));
      totals << status->Value(QStringLiteral("status.totalTime"));
    }
    // 5000 minutes and the deceleration term: 83 hours 20 minutes, the same after both runs.
    QCOMPARE(totals[0], QStringLiteral("83 Hr 20 Min 0 Sec"));
    QCOMPARE(totals[1], totals[0]);
    // Every field has room for its whole text.
    QCoreApplication::processEvents();
    for (const char* name : {"status.totalTime", "status.blockTime", "movement.toX", "movement.distance"}) {
      QLabel* label = status->ValueLabel(QString::fromLatin1(name));
      QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
      QVERIFY2(label->geometry().right() < label->parentWidget()->width(), name);
    }
    status->close();
  }

  void watchEntries() {
    Session s;
    Session::write(s.path("nc/p.nc"), "#1=2.5\nG0 X1.5 Y2. Z0\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    TPlot_Status* status = timeCommands(w)->ShowPlotStatus();
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    status->pages()->setCurrentIndex(2);

    QLineEdit* edit = status->watchEdit();
    QVERIFY(edit->toolTip().startsWith(QStringLiteral("Use variables #1...\naddresses A..Z")));
    QTest::keyClicks(edit, QStringLiteral("#1-#2"));
    QTest::mouseClick(status->addButton(), Qt::LeftButton);
    QVERIFY(edit->text().isEmpty());  // cleared after Add
    QTest::keyClicks(edit, QStringLiteral("x"));
    QCOMPARE(edit->text(), QStringLiteral("X"));  // upper case only
    QTest::mouseClick(status->addButton(), Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("?"));
    QTest::mouseClick(status->addButton(), Qt::LeftButton);  // adds nothing

    QListWidget* list = status->watchList();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("#1: 2.5"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("#2: 0."));
    QCOMPARE(list->item(2)->text(), QStringLiteral("X: 1.5"));

    // The values follow the plot.
    w.context().variables.SetVariable(2, 7.0);
    status->ShowPlotStatus();
    QCOMPARE(list->item(1)->text(), QStringLiteral("#2: 7."));

    // "Delete" removes the line at the caret.
    list->setCurrentRow(0);
    QTest::mouseClick(status->deleteButton(), Qt::LeftButton);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("#2: 7."));
    status->close();
  }

  void timeDialogWritesReportsAsOneUndoStep() {
    Session s;
    Session::write(s.path("nc/p.nc"), "T1 M06\nG1 X10. F5.\nT2 M06\nG1 X0 F10.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    const QStringList before = editorLines(w);
    QAction* time = w.Action(QStringLiteral("actionTime"));
    QVERIFY(time != nullptr);
    QVERIFY(time->isEnabled());

    // Cancel: nothing is written and nothing is left switched on.
    timeCommands(w)->SetRunner([](TTimeDialog& d) {
      if (d.windowTitle() != QStringLiteral("Time")) return -1;
      return static_cast<int>(QDialog::Rejected);
    });
    time->trigger();
    QCOMPARE(editorLines(w), before);
    QVERIFY(!w.context().engine.shared.timeCalculation);

    bool defaultsSeen = false;
    timeCommands(w)->SetRunner([&defaultsSeen](TTimeDialog& d) {
      defaultsSeen =
          d.totalAtEndBox()->isChecked() && !d.everyLineBox()->isChecked() && !d.reportGroup()->isChecked();
      d.reportGroup()->setChecked(true);
      d.m06Button()->setChecked(true);
      d.everyLineBox()->setChecked(true);
      return static_cast<int>(QDialog::Accepted);
    });
    time->trigger();
    QVERIFY(defaultsSeen);
    // The mill machine adds .15 minutes for "M06"; it starts at X0 Y0 Z4.
    const QStringList expected = {
        "(* TOTAL TIME= 0 HOURS 0.0 MINS)",
        "(* SEGMENT TIME= 0 HOURS 0.0 MINS)",
        "(* .15)T1 M06",
        "(* 2.0001)G1 X10. F5.",
        "(* TOTAL TIME= 0 HOURS 2.2 MINS)",
        "(* SEGMENT TIME= 0 HOURS 2.2 MINS)",
        "(* .15)T2 M06",
        "(* 1.0002)G1 X0 F10.",
        "(* TOTAL TIME= 0 HOURS 3.3 MINS)",
    };
    QCOMPARE(editorLines(w), expected);
    QVERIFY(!w.context().engine.shared.timeCalculation);
    QVERIFY(!w.context().flags.timeRunInProgress);

    // One undo takes the whole command back.
    w.Action(QStringLiteral("actionUndo"))->trigger();
    QCOMPARE(editorLines(w), before);
    s.dialogs->answers = {Dialogs::No};
  }

  void timeOnEveryLineWritesInOnePassAndUndoesAtOnce() {
    // VARNEK_TIME_LINES sets another length (the timings printed are for measurement only).
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("VARNEK_TIME_LINES", &ok);
    const LongProgram program = MakeLongProgram(ok && wanted > 0 ? wanted : 3000);
    Session s;
    Session::write(s.path("nc/long.nc"), program.text);
    TVnForm1& w = s.start({QStringLiteral("long.nc")});
    ScintillaBuffer& buffer = *w.Buffer(1);
    buffer.SetLineStyle(10, LineStyle::BreakPoint);
    const std::string before = buffer.Text();
    // Changes of the document while the command runs.
    int changes = 0;
    QObject::connect(
        w.Editor(1), &QsciScintillaBase::SCN_MODIFIED, w.Editor(1),
        [&changes](int, int type, const char*, int, int, int, int, int, int, int) {
          if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)) ++changes;
        });
    TimeReportOptions o;
    o.everyLine = true;
    o.totalAtEnd = false;
    QElapsedTimer clock;
    clock.start();
    std::clock_t cpu = std::clock();
    timeCommands(w)->RunTime(o);
    qInfo("Time on every line, %d lines: %lld ms (processor %.0f ms), %d document changes", program.lines,
          static_cast<long long>(clock.elapsed()),
          1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC, changes);
    // Every moving line got its time, written in a few changes rather than one per line.
    QVERIFY2(changes <= 2 * ScintillaBuffer::kBulkAfter + 4, qPrintable(QString::number(changes)));
    QCOMPARE(buffer.LineCount(), program.lines);
    for (int n : {7, 8, program.lines})
      QVERIFY2(buffer.GetLine(n).substr(0, 3) == "(* ", qPrintable(QString::number(n)));
    QCOMPARE(buffer.GetLineStyle(10), LineStyle::BreakPoint);  // marks stay on their lines

    // "Undo All" takes the command back in one step.
    changes = 0;
    clock.restart();
    cpu = std::clock();
    w.Action(QStringLiteral("actionUndoAll"))->trigger();
    qInfo("Undo All: %lld ms (processor %.0f ms), %d document changes",
          static_cast<long long>(clock.elapsed()),
          1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC, changes);
    QVERIFY(buffer.Text() == before);
    QVERIFY2(changes <= 2 * ScintillaBuffer::kBulkAfter + 4, qPrintable(QString::number(changes)));
    s.dialogs->answers = {Dialogs::No};
  }

  void undoAllShowsProgressAndStopsAtEscape() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G1 X1.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    for (int i = 0; i < 50; ++i) w.context().editors.ReplaceLine(1, 1, "G1 X" + std::to_string(i) + ".");
    // Escape waits in the queue; Undo All lets events through at every chance.
    QStringList prompts;
    w.ui().SetPumpRule([&] {
      prompts << fieldText(w, StatusField::Prompt).trimmed();
      return true;
    });
    QCoreApplication::postEvent(w.Editor(1), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    w.Action(QStringLiteral("actionUndoAll"))->trigger();
    QCOMPARE(FromCore(w.Buffer(1)->GetLine(1)), QStringLiteral("G1 X48."));  // one step, then Escape
    QVERIFY(w.Editor(1)->isUndoAvailable());
    w.ui().SetPumpRule([&] {
      prompts << fieldText(w, StatusField::Prompt).trimmed();
      return true;
    });
    w.Action(QStringLiteral("actionUndoAll"))->trigger();
    QCOMPARE(FromCore(w.Buffer(1)->GetLine(1)), QStringLiteral("G1 X1."));
    QVERIFY(!w.Editor(1)->isUndoAvailable());
    QVERIFY2(prompts.contains(QStringLiteral("Undo All: 10 steps")),
             qPrintable(prompts.join(QLatin1Char('|'))));
    s.dialogs->answers = {Dialogs::No};
  }

  void timeDialogChoices() {
    TTimeDialog d;
    QCOMPARE(d.options().after, TimeReportOptions::After::None);
    QVERIFY(d.options().totalAtEnd);
    d.reportGroup()->setChecked(true);
    QCOMPARE(d.options().after, TimeReportOptions::After::M06);
    d.tButton()->setChecked(true);
    QCOMPARE(d.options().after, TimeReportOptions::After::T);
    QTest::keyClicks(d.textEdit(), QStringLiteral("TOOL"));  // typing the string chooses it
    QVERIFY(d.textButton()->isChecked());
    QCOMPARE(d.options().after, TimeReportOptions::After::Text);
    QCOMPARE(d.options().text, std::string("TOOL"));
    d.totalAtEndBox()->setChecked(false);
    QVERIFY(!d.options().totalAtEnd);
  }

  void longRunRefreshesTheWindowAndShowsTimeProgress() {
    Session s;
    const LongProgram program = MakeLongProgram(200000);
    Session::write(s.path("nc/long.nc"), program.text);
    TVnForm1& w = s.start({QStringLiteral("long.nc")});
    TPlot_Status* status = timeCommands(w)->ShowPlotStatus();
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    QCOMPARE(status->Value(QStringLiteral("movement.line")), QStringLiteral("---"));

    // The window is refreshed by its timer only; here the test stands in for the timer. At
    // every chance the run has to let events through, the window and the prompt are looked at;
    // at every tenth pump the refresh interval is over.
    status->refreshTimer().stop();
    QStringList linesShown;
    QStringList prompts;
    bool steady = true;  // the window showed the same line between two refreshes
    long long chances = 0, pumps = 0;
    w.ui().SetPumpRule([&] {
      if (++chances % Session::kPumpEvery != 0) return false;
      if (!w.context().plot.running) return true;
      const QString line = status->Value(QStringLiteral("movement.line"));
      if (!linesShown.isEmpty() && linesShown.last() != line) steady = false;
      if (++pumps % 10 == 0) {
        status->RefreshTick();
        const QString now = status->Value(QStringLiteral("movement.line"));
        if (linesShown.isEmpty() || linesShown.last() != now) linesShown << now;
      } else if (linesShown.isEmpty()) {
        linesShown << line;
      }
      const QString prompt = fieldText(w, StatusField::Prompt).trimmed();
      if (prompts.isEmpty() || prompts.last() != prompt) prompts << prompt;
      return true;
    });
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    // Refreshed during the run at each tick, with growing lines, and not in between.
    QVERIFY(steady);
    linesShown.removeAll(QStringLiteral("---"));
    QVERIFY2(linesShown.size() >= 2, qPrintable(linesShown.join(QLatin1Char(' '))));
    for (qsizetype i = 1; i < linesShown.size(); ++i)
      QVERIFY(linesShown[i].toInt() > linesShown[i - 1].toInt());
    QVERIFY2(linesShown.first().toInt() > 0 && linesShown.last().toInt() < program.lines,
             qPrintable(linesShown.join(QLatin1Char(' '))));
    QCOMPARE(status->Value(QStringLiteral("movement.line")),
             QString::number(program.lines));  // after the run
    QVERIFY(status->tracker().times().total > 0.0);

    // The Time command shows how far it got.
    prompts.clear();
    TimeReportOptions o;
    timeCommands(w)->RunTime(o);
    QVERIFY2(!prompts.filter(QRegularExpression(QStringLiteral("^Time: Line \\d+ of \\d+$"))).isEmpty(),
             qPrintable(prompts.join(QLatin1Char('|'))));
    QVERIFY(FromCore(w.Buffer(1)->GetLine(w.Buffer(1)->LineCount()))
                .startsWith(QStringLiteral("(* TOTAL TIME= ")) ||
            FromCore(w.Buffer(1)->GetLine(w.Buffer(1)->LineCount() - 1))
                .startsWith(QStringLiteral("(* TOTAL TIME= ")));
    status->close();
    s.dialogs->answers = {Dialogs::No};
  }

  void timeRunWithTheStatusWindowOpen() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G1 X10. F5.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    TPlot_Status* status = timeCommands(w)->ShowPlotStatus();
    TimeReportOptions o;
    timeCommands(w)->RunTime(o);
    QCOMPARE(editorLines(w), (QStringList{"G1 X10. F5.", "(* TOTAL TIME= 0 HOURS 2.0 MINS)"}));
    // The window stays on and shows the move of the run.
    QVERIFY(w.context().engine.shared.timeCalculation);
    QCOMPARE(status->Value(QStringLiteral("movement.toX")), QStringLiteral("10.0"));
    status->close();
    QVERIFY(!w.context().engine.shared.timeCalculation);
    s.dialogs->answers = {Dialogs::No};
  }
};

QTEST_MAIN(TimeStatusTest)
#include "time_status_test.moc"
