// The plot buttons and keys drive the plot driver on the program in slot 1.
#include <QAction>
#include <QLabel>
#include <QtTest>

#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

class PlotTest : public QObject {
  Q_OBJECT

private slots:
  void runAndStepFromTheButtons() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Y0\nG1 X1. F10.\nG1 Y1.\nG1 X0\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    // Reset puts the plot line back at 1 before any stepping, so each later check counts up from a
    // known start.
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    QCOMPARE(w.context().plot.plotLine, 1);
    // Alt+Down in the editor is the step button: one line plotted, the plot line moves on.
    w.Editor(1)->setFocus();
    QTest::keyClick(w.Editor(1), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(w.context().plot.plotLine, 2);
    w.Action(QStringLiteral("tool_plot_step"))->trigger();
    QCOMPARE(w.context().plot.plotLine, 3);
    // Run plots the rest of the program and returns with the driver stopped, so running is already
    // false when the next check reads it.
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    QVERIFY(!w.context().plot.running);
    QVERIFY(w.context().engine.toolPath.size() >= 3);  // the moves of lines 2 to 4
    QVERIFY(!w.context().engine.toolPath.empty());
    s.dialogs->answers = {Dialogs::No};
  }

  void offsetsTurnTheCommandFieldNavy() {
    Session s;
    TVnForm1& w = s.start();
    // With offsets in use, the field's colour follows programOffset: all zero shows red, {1, 0, 0}
    // shows navy, and switching the option off shows red again even though the offset is still
    // set.
    w.context().format.use[kOptOffsets] = true;
    w.context().engine.shared.programOffset = {0.0, 0.0, 0.0};
    // SetCommand is called again after each change so the field's style is worked out for the new
    // state.
    w.context().ui.SetCommand("PLOT");
    QVERIFY(w.Field(StatusField::Command)->styleSheet().contains(QStringLiteral("red")));
    w.context().engine.shared.programOffset = {1.0, 0.0, 0.0};
    w.context().ui.SetCommand("PLOT");
    QVERIFY(w.Field(StatusField::Command)->styleSheet().contains(QStringLiteral("navy")));
    w.context().format.use[kOptOffsets] = false;
    w.context().ui.SetCommand("PLOT");
    QVERIFY(w.Field(StatusField::Command)->styleSheet().contains(QStringLiteral("red")));
  }
};

QTEST_MAIN(PlotTest)
#include "plot_test.moc"
