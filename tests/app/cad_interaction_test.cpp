// The CAD interaction with the real window: the snap mark that follows the mouse, the Key In
// dialog, the analysis window's "Goto", a script's point pick by the snapping mode, Ramp On/Off
// and the SVG picture of the drawing on the clipboard.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/cad_commands.h"
#include "app/script_window.h"
#include "cadedit/cad_session.h"
#include "engine/context.h"
#include "gui_fixture.h"
#include "plot_picks.h"
#include "script/script_engine.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Dereferences the lookup at once, so every caller relies on the window having a child object
// named cadCommands.
CadCommands& cadOf(TVnForm1& w) {
  return *w.findChild<CadCommands*>(QStringLiteral("cadCommands"));
}

// Returns the id the element store hands out. The six values of p are the start point then the end
// point, each as x, y, z with z left at zero.
int makeLine(TVnForm1& w, double x1, double y1, double x2, double y2) {
  NewElement e;
  e.type = ElementType::Line;
  e.p = {x1, y1, 0, x2, y2, 0};
  return w.context().elements.Make(e);
}

// Copies only the elements that still report live(), in the store's ForEach order, so erased or
// dropped elements never count in the sizes the tests check.
std::vector<CadElement> live(TVnForm1& w) {
  std::vector<CadElement> out;
  w.context().elements.ForEach([&](int, const CadElement& e) {
    if (e.live()) out.push_back(e);
  });
  return out;
}

// Grabs the plot widget as it is painted now and reads one pixel, so the tests call Redraw before
// relying on what is shown.
QColor shownAt(TVnForm1& w, QPoint p) {
  return w.plotArea()->grab().toImage().pixelColor(p);
}

// Fills the Key In dialog once it is up and presses OK.
void answerKeyIn(double x, double y, double z, bool* yEnabled = nullptr) {
  // The zero-delay timer queues the lambda so it runs inside the modal loop that KeyIn opens; it
  // must therefore be set up before KeyIn is called. yEnabled is captured as a pointer, so the
  // flag it points at must outlive that call, as the tests' locals do.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->objectName(), QStringLiteral("keyIn"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Key In"));
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("keyInX"))->setValue(x);
    auto* yField = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("keyInY"));
    // The Y field's enabled state is recorded before anything is written, and Y is only filled
    // when enabled, so a lathe's ignored Y value never reaches the dialog.
    if (yEnabled != nullptr) *yEnabled = yField->isEnabled();
    if (yField->isEnabled()) yField->setValue(y);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("keyInZ"))->setValue(z);
    // Accepting closes the modal dialog with a positive result, which lets KeyIn return and create
    // the point.
    dialog->accept();
  });
}

}  // namespace

// Each slot builds its own Session and closes its window at the end, so no element, mode or dialog
// carries over between slots.
class CadInteractionTest : public QObject {
  Q_OBJECT

private slots:
  // The line runs from (-2,0) to (2,0); the pixel of its right end must not be yellow before End
  // mode is on and must turn yellow once the mark snaps there.
  void snapMarkFollowsTheMouseInEndMode() {
    Session s;
    TVnForm1& w = s.start();
    makeLine(w, -2, 0, 2, 0);
    w.plotArea()->Redraw();
    const QPoint end = pixelOf(w, 2, 0);
    QVERIFY(shownAt(w, end) != QColor(Qt::yellow));
    trigger(w, QStringLiteral("tool_pick_end"));
    // The cursor is two pixels off the line and half a unit short of its end, so a mark at (2,0)
    // can only come from end snapping, not from the cursor position.
    QTest::mouseMove(w.plotArea(), pixelOf(w, 1.5, 0) + QPoint(0, 2));
    QVERIFY(cadOf(w).session().mark().has_value());
    QCOMPARE(shownAt(w, end), QColor(Qt::yellow));
    // Away from every element the mark goes.
    QTest::mouseMove(w.plotArea(), pixelOf(w, 0, 1.5));
    QVERIFY(!cadOf(w).session().mark().has_value());
    QVERIFY(shownAt(w, end) != QColor(Qt::yellow));
    s.window->close();
  }

  // Mill first: all three keyed values are stored as given. Lathe second: the same dialog is
  // answered with different values and a different mapping is expected.
  void keyInDialogGivesThePointAndALatheDiameter() {
    Session s;
    TVnForm1& w = s.start();
    CadCommands& cad = cadOf(w);
    MachineFormat& f = w.context().format;
    f.systemType = SystemType::Mill;
    // Run starts the command by its name; KeyIn then supplies its point through the dialog instead
    // of a mouse pick.
    cad.Run(QStringLiteral("POINT X,Y"));
    bool yEnabled = false;
    answerKeyIn(1.5, -0.5, 0.25, &yEnabled);
    QVERIFY(cad.KeyIn());
    QVERIFY(yEnabled);
    auto all = live(w);
    QCOMPARE(all.size(), std::size_t{1});
    QCOMPARE(all[0].p[0], 1.5);
    QCOMPARE(all[0].p[1], -0.5);
    QCOMPARE(all[0].p[2], 0.25);
    // Keying in leaves the pick mode at KeyIn rather than returning it to a mouse mode.
    QCOMPARE(cad.session().pickMode(), PickMode::KeyIn);
    // A lathe: X is a diameter, Z the axial coordinate, Y is not asked.
    f.systemType = SystemType::Lathe;
    f.xAxisDiameter = true;
    answerKeyIn(2.0, 9.0, -1.0, &yEnabled);
    QVERIFY(cad.KeyIn());
    QVERIFY(!yEnabled);
    all = live(w);
    QCOMPARE(all.size(), std::size_t{2});
    QCOMPARE(all[1].p[0], -1.0);
    QCOMPARE(all[1].p[1], 1.0);
    QCOMPARE(all[1].p[2], 0.0);
    s.window->close();
  }

  void analyseGotoTakesTheEditorToTheSourceLine() {
    Session s;
    QByteArray program;
    for (int n = 1; n <= 200; ++n) program += "N" + QByteArray::number(n) + " G1 X1\n";
    Session::write(s.path("nc/long.nc"), program);
    TVnForm1& w = s.start({QStringLiteral("long.nc")});
    makeLine(w, -2, 0, 2, 0);
    w.context().elements.Get(1)->sourceLine = 100;
    w.plotArea()->Redraw();
    CadCommands& cad = cadOf(w);
    cad.Run(QStringLiteral("ANALYSE ELEMENT"));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 1, 0));
    auto* window = w.findChild<QDialog*>(QStringLiteral("analyseWindow"));
    QVERIFY(window != nullptr && window->isVisible());
    QVERIFY(cad.lastAnalysis().contains(QStringLiteral("Edit Line: 100")));
    // The first analysis runs with the Goto box unchecked, so the editor must not select anything
    // yet.
    QVERIFY(!w.context().editors.HasSelection(1));  // Goto is off
    window->findChild<QCheckBox*>(QStringLiteral("analyseGoto"))->setChecked(true);
    QPushButton* element = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("&Element")) element = b;
    QVERIFY(element != nullptr);
    element->click();
    // Pressing Element restarts the ANALYSE ELEMENT command, so the next click on the plot
    // analyses again, this time with Goto on.
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" ANALYSE ELEMENT"));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 1, 0));
    QVERIFY(w.context().editors.HasSelection(1));
    QCOMPARE(w.context().editors.SelectionFirstLine(1), 100);
    QCOMPARE(w.context().editors.TopVisibleLine(1), 95);
    s.window->close();
  }

  // The script waits in the inputPoint dialog for a pick; End mode is already on, so the click
  // near (1.4,0) snaps to the line's end at (2,0).
  void scriptPointPickSnapsByTheModeAndRunsOn() {
    Session s;
    TVnForm1& w = s.start();
    makeLine(w, -2, 0, 2, 0);
    w.plotArea()->Redraw();
    trigger(w, QStringLiteral("tool_pick_end"));
    Tscript4* script = w.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"))->Window();
    script->editor()->setText(QStringLiteral("PICKPOINT,1,2,0\n#4=#1+1\n"));
    // Reset comes before Run so the script starts from its first line.
    script->Reset();
    script->Run();
    auto* wait = w.findChild<QDialog*>(QStringLiteral("inputPoint"));
    QVERIFY(wait != nullptr && wait->isVisible());
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Pick Point"));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 1.4, 0) + QPoint(0, 2));
    QVERIFY(!wait->isVisible());
    ScriptEngine& engine = script->engine();
    QCOMPARE(engine.GetVar(1), 2.0);  // the end of the line, not the cursor
    QCOMPARE(engine.GetVar(2), 0.0);
    // #4 = #1 + 1 = 2 + 1 = 3, which shows the script went on past the pick with the snapped
    // value.
    QCOMPARE(engine.GetVar(4), 3.0);
    QCOMPARE(cadOf(w).session().pickState().lastPoint.x, 2.0);
    // The pick used the CAD session only for this one point and leaves it inactive afterwards.
    QVERIFY(!cadOf(w).session().active());
    s.window->close();
  }

  // Turning ramp on asks for a value; the stub answers 0.5 and true, so no dialog blocks the test.
  void rampMenuEntryIsCheckedWhileTheModeIsOn() {
    Session s;
    TVnForm1& w = s.start();
    CadCommands& cad = cadOf(w);
    cad.SetValueAsker([](const QString&, const QString&, double& value) {
      value = 0.5;
      return true;
    });
    // CAD menu actions are looked up as cad: followed by the command name.
    QAction* ramp = w.Action(QStringLiteral("cad:ARC: RAMP ON/OFF"));
    QVERIFY(ramp != nullptr);
    ramp->trigger();
    QVERIFY(ramp->isChecked());
    QVERIFY(cad.session().rampMode());
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" ARC: RAMP ON/OFF"));
    // A second trigger of the same action turns the mode off and unchecks the entry.
    ramp->trigger();
    QVERIFY(!ramp->isChecked());
    QVERIFY(!cad.session().rampMode());
    s.window->close();
  }

  // Both copy actions must be enabled even on an empty drawing; the copy itself must still fail
  // while nothing is drawn.
  void drawingGoesToTheClipboardAsSvg() {
    Session s;
    TVnForm1& w = s.start();
    QAction* all = w.Action(QStringLiteral("actionWmfAll"));
    QAction* group = w.Action(QStringLiteral("actionWmfGroup"));
    QVERIFY(all != nullptr && all->isEnabled());
    QVERIFY(group != nullptr && group->isEnabled());
    // The clipboard is cleared first, so the SVG read later can only come from this test's copy.
    QApplication::clipboard()->clear();
    QVERIFY(!cadOf(w).CopyPicture(false));  // nothing drawn, nothing copied
    makeLine(w, -2, 0, 2, 0);
    makeLine(w, 0, -1, 0, 1);
    all->trigger();
    const QByteArray svg = QApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml"));
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("Varnek"));
    // Any of the three drawing tags is counted. "<line" does not occur inside "<polyline", so no
    // shape is counted twice, and two lines must give at least two.
    const int lines = static_cast<int>(svg.count("<polyline") + svg.count("<line") + svg.count("<path"));
    QVERIFY(lines >= 2);
    // Only the group: the picture of one line is smaller than that of both.
    w.context().elements.AddToGroup(1);
    group->trigger();
    const QByteArray one = QApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml"));
    QVERIFY(one.contains("<svg"));
    QVERIFY(one.size() < svg.size());
    s.window->close();
  }
};

QTEST_MAIN(CadInteractionTest)
#include "cad_interaction_test.moc"
