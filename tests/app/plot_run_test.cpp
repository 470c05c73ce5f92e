// A long program plotted through "Plot Run ": progress in the prompt, the whole path kept, Escape
// stopping the run, and zoom and pan over the kept path afterwards. The program has 200,000 lines;
// VARNEK_LONG_LINES sets another length (the timings printed are for measurement only).
#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QtTest>
#include <ctime>
#include <memory>

#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/qt_ui.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"
#include "long_program.h"
#include "render/qimage_canvas.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Processor time of this process in milliseconds: the wall clock says little on a busy machine.
double cpuMs() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

int bodyLines() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("VARNEK_LONG_LINES", &ok);
  return ok && n > 0 ? n : 200000;
}

// Starts a window on the long program in slot 1, with the plot reset.
TVnForm1& startOn(Session& s, const LongProgram& program) {
  Session::write(s.path("nc/long.nc"), program.text);
  QElapsedTimer clock;
  clock.start();
  const double cpu = cpuMs();
  TVnForm1& w = s.start({QStringLiteral("long.nc")});
  qInfo("start-up with %d lines: %lld ms (processor %.0f ms)", program.lines,
        static_cast<long long>(clock.elapsed()), cpuMs() - cpu);
  w.Action(QStringLiteral("tool_plot_reset"))->trigger();
  return w;
}

// Runs "Plot Run " and notes every prompt text shown while it runs: the run lets events through
// at every kPumpEvery-th chance, and each time the prompt is looked at (and `whileRunning` called)
// just before.
QStringList runAll(TVnForm1& w, const std::function<void()>& whileRunning = {}) {
  QStringList prompts;
  long long chances = 0;
  w.ui().SetPumpRule([&] {
    if (++chances % Session::kPumpEvery != 0) return false;
    const QString text = fieldText(w, StatusField::Prompt).trimmed();
    if (prompts.isEmpty() || prompts.last() != text) prompts << text;
    if (whileRunning) whileRunning();
    return true;
  });
  QElapsedTimer clock;
  clock.start();
  const double cpu = cpuMs();
  w.Action(QStringLiteral("tool_plot_run"))->trigger();
  qInfo("Plot Run: %lld ms (processor %.0f ms), %zu segments", static_cast<long long>(clock.elapsed()),
        cpuMs() - cpu, w.context().engine.toolPath.size());
  w.ui().SetPumpRule([] { return false; });
  return prompts;
}

// The line numbers of the progress prompts ("Run All: Line n of m"), in the order shown.
QList<int> progressLines(const QStringList& prompts, int lines) {
  static const QRegularExpression pattern(QStringLiteral("^Run All: Line (\\d+) of (\\d+)$"));
  QList<int> numbers;
  for (const QString& p : prompts) {
    const QRegularExpressionMatch m = pattern.match(p);
    if (!m.hasMatch()) continue;
    if (m.captured(2).toInt() != lines) return {};
    numbers << m.captured(1).toInt();
  }
  return numbers;
}

}  // namespace

class PlotRunTest : public QObject {
  Q_OBJECT

private slots:
  void runAllPlotsTheWholeProgramWithProgress() {
    const LongProgram program = MakeLongProgram(bodyLines());
    Session s;
    TVnForm1& w = startOn(s, program);
    QCOMPARE(w.context().editors.LineCount(1), program.lines);
    const QStringList prompts = runAll(w);

    const Context& ctx = w.context();
    QVERIFY(!ctx.plot.running);
    QCOMPARE(static_cast<int>(ctx.engine.toolPath.size()), program.moves);
    const PathSegment last = ctx.engine.toolPath.Get(ctx.engine.toolPath.size() - 1);
    QVERIFY(std::fabs(last.end.h - program.lastX) < 1e-9);
    QVERIFY(std::fabs(last.end.v - program.lastY) < 1e-9);
    // The run went past the last line, and the prompt is the run's own again.
    QCOMPARE(ctx.plot.plotLine, program.lines + 1);
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(), QStringLiteral("Run All"));

    // Progress was shown while the run went on, with growing line numbers.
    const QList<int> lines = progressLines(prompts, program.lines);
    QVERIFY2(!lines.isEmpty(), qPrintable(prompts.join(QLatin1Char('|'))));
    for (qsizetype i = 1; i < lines.size(); ++i) QVERIFY(lines[i] > lines[i - 1]);
    QVERIFY(lines.last() <= program.lines);
  }

  void escapeStopsTheRunAndRunAllGoesOn() {
    const LongProgram program = MakeLongProgram(bodyLines());
    Session s;
    TVnForm1& w = startOn(s, program);
    // Escape pressed as soon as the run first lets events through.
    bool pressed = false;
    runAll(w, [&] {
      if (pressed) return;
      pressed = true;
      QCoreApplication::postEvent(w.Editor(1),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    QVERIFY(pressed);

    Context& ctx = w.context();
    QVERIFY(!ctx.plot.running);
    QVERIFY(ctx.flags.abort);
    const std::size_t firstPart = ctx.engine.toolPath.size();
    QVERIFY(firstPart < static_cast<std::size_t>(program.moves));
    // The run ended early: the plot line (the line after the last one run) is marked.
    const int stoppedAt = ctx.plot.plotLine;
    QVERIFY(stoppedAt > 1 && stoppedAt <= program.lines);
    QCOMPARE(w.context().editors.Slot(1)->GetLineStyle(stoppedAt), LineStyle::PlotLine);
    QCOMPARE(w.context().editors.CurrentLine(1), stoppedAt);

    // Run All again goes on from the marked line: no move lost, none made twice.
    runAll(w);
    QCOMPARE(static_cast<int>(ctx.engine.toolPath.size()), program.moves);
    QCOMPARE(ctx.plot.plotLine, program.lines + 1);
  }

  void zoomAndPanRedrawTheKeptPath() {
    const LongProgram program = MakeLongProgram(bodyLines());
    Session s;
    TVnForm1& w = startOn(s, program);
    runAll(w);
    PlotArea& area = *w.plotArea();
    PlotView& view = *area.view();

    QElapsedTimer clock;
    clock.start();
    double cpu = cpuMs();
    area.ZoomAll();
    area.repaint();
    qInfo("Zoom All and repaint: %lld ms (processor %.1f ms)", static_cast<long long>(clock.elapsed()),
          cpuMs() - cpu);
    const int all = pathPixels(area);
    QVERIFY(all > 0);
    const double allWidth = view.views().WindowWidthUnits(view.views().current());

    // Wheel steps in at the middle, then pan steps: each one a full redraw of the kept path.
    const int cx = area.width() / 2, cy = area.height() / 2;
    constexpr int kSteps = 10;
    clock.restart();
    cpu = cpuMs();
    for (int i = 0; i < kSteps; ++i) {
      view.ZoomAtPoint(cx, cy, true);
      area.repaint();
    }
    qInfo("zoom step: %.1f ms (processor %.1f ms)", static_cast<double>(clock.elapsed()) / kSteps,
          (cpuMs() - cpu) / kSteps);
    const double zoomedWidth = view.views().WindowWidthUnits(view.views().current());
    clock.restart();
    cpu = cpuMs();
    for (int i = 0; i < kSteps; ++i) {
      view.Pan(cx, cy, cx + 5, cy + 3);
      area.repaint();
    }
    qInfo("pan step: %.1f ms (processor %.1f ms)", static_cast<double>(clock.elapsed()) / kSteps,
          (cpuMs() - cpu) / kSteps);
    // Zoomed in, the path still fills part of the window; Zoom All shows the same picture again.
    QVERIFY(pathPixels(area) > 0);
    QVERIFY(zoomedWidth < allWidth * 0.5);
    area.ZoomAll();
    area.repaint();
    QVERIFY(pathPixels(area) > 0);
    QVERIFY(std::fabs(view.views().WindowWidthUnits(view.views().current()) - allWidth) < allWidth * 0.01);
  }

  void panStepsDuringARedrawAreAppliedAfterIt() {
    const LongProgram program = MakeLongProgram(bodyLines());
    Session s;
    TVnForm1& w = startOn(s, program);
    w.context().format.use[kOptTools] = false;  // no tool outline: the picture is the path alone
    runAll(w);
    PlotArea& area = *w.plotArea();
    const ViewState& top = area.view()->views().state(kViewTop);
    area.ZoomAll();
    const double scale = top.scaleH;
    const double h0 = top.centreH, v0 = top.centreV;

    // The middle button held; three steps wait in the queue, a fourth comes now. The redraw for
    // the fourth lets events through at its first chance, so the waiting steps arrive in the
    // middle of it.
    const QPoint start(200, 150);
    auto move = [&](QPoint at) {
      return new QMouseEvent(QEvent::MouseMove, QPointF(at), area.mapToGlobal(QPointF(at)), Qt::NoButton,
                             Qt::MiddleButton, Qt::NoModifier);
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), area.mapToGlobal(QPointF(start)),
                      Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&area, &press);
    for (int i = 2; i <= 4; ++i) QCoreApplication::postEvent(&area, move(start + QPoint(10 * i, 5 * i)));
    int pumps = 0;
    w.ui().SetPumpRule([&] {
      ++pumps;
      return true;
    });
    std::unique_ptr<QMouseEvent> first(move(start + QPoint(10, 5)));
    QApplication::sendEvent(&area, first.get());
    w.ui().SetPumpRule([] { return false; });
    // The waiting steps came in while the view was being drawn, and were applied after it.
    QVERIFY(pumps > 0);
    QVERIFY(std::fabs(top.centreH - (h0 - 40.0 / scale)) < 1e-9);
    QCoreApplication::processEvents();  // nothing is left waiting
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(start + QPoint(40, 20)),
                        area.mapToGlobal(QPointF(start + QPoint(40, 20))), Qt::MiddleButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&area, &release);

    // The view moved by the whole drag, and the picture is the one a fresh redraw makes: no part
    // of it was drawn for a view that had already changed.
    QVERIFY(std::fabs(top.centreH - (h0 - 40.0 / scale)) < 1e-9);
    QVERIFY(std::fabs(top.centreV - (v0 - 20.0 / top.scaleV)) < 1e-9);
    const QImage shown = area.canvas()->image().copy();
    area.view()->Redraw();
    QVERIFY(shown == area.canvas()->image());
  }
};

QTEST_MAIN(PlotRunTest)
#include "plot_run_test.moc"
