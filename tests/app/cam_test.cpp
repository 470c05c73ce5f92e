// The tool-path commands with the real window: the CAM menu and tool bars start them, real mouse
// clicks on the plot area feed them, and their NC output lands in the editor.
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/cam_commands.h"
#include "app/cam_contour_dialog.h"
#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "cam/cam_session.h"
#include "gui_fixture.h"
#include "plot_picks.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// A mill whose G words read "G00"/"G01" and whose coordinates carry a decimal point; a tool of
// radius 0.25 with no offset.
void millFormat(TVnForm1& w) {
  // The G letter gets two integer places, no decimals, no point and leading zeros, which is what
  // makes a rapid print as G00.
  MachineFormat& f = w.context().format;
  f.systemType = SystemType::Mill;
  f.xAxisDiameter = false;
  LetterFormat& g = f.letters1['G' - 'A'];
  g.integerPlaces = 2;
  g.decimalPlaces = 0;
  g.decimalPoint = false;
  g.leadingZeros = true;
  // X and Y share one format; the expected output such as X.25 and X1.5 shows values below one
  // written without a zero before the point.
  for (char c : {'X', 'Y'}) f.letters1[c - 'A'] = LetterFormat{c, 3, 4, true, false, false};
  // With radius 0.25 and no offset, tool centres sit exactly 0.25 from the picked elements, which
  // the expected coordinates rely on.
  w.context().engine.shared.tools[0].radius = 0.25;
  w.context().engine.shared.toolRadiusOffset[0] = 0.0;
}

// The store must hand out a non-zero id; a failed check here ends only this helper, not the
// calling test.
void makeLine(TVnForm1& w, double x1, double y1, double x2, double y2) {
  NewElement e;
  e.type = ElementType::Line;
  e.p = {x1, y1, 0, x2, y2, 0};
  QVERIFY(w.context().elements.Make(e) != 0);
}

void setProgram(TVnForm1& w, const QString& text, int caretLine) {
  w.Editor(1)->setText(text);
  w.Buffer(1)->SetCaret(caretLine, 0);
}

}  // namespace

class CamTest : public QObject {
  Q_OBJECT

private slots:
  // The four lines form the unit square from (0,0) to (1,1), picked with the tool on the left
  // side.
  void contourPickedInThePlotAreaIsInsertedIntoTheEditor() {
    Session s;
    TVnForm1& w = s.start();
    millFormat(w);
    makeLine(w, 0, 0, 1, 0);
    makeLine(w, 1, 0, 1, 1);
    makeLine(w, 1, 1, 0, 1);
    makeLine(w, 0, 1, 0, 0);
    w.plotArea()->Redraw();
    setProgram(w, QStringLiteral("N10\nN20"), 2);

    trigger(w, QStringLiteral("cam:Contour"));
    auto* dialog = w.findChild<ContourDialog*>(QStringLiteral("contourDialog"));
    QVERIFY(dialog != nullptr && dialog->isVisible());
    dialog->findChild<QRadioButton*>(QStringLiteral("contourSideLeft"))->click();
    auto* insert = dialog->findChild<QPushButton*>(QStringLiteral("insertAtCursor"));
    dialog->findChild<QPushButton*>(QStringLiteral("pickContour"))->click();
    // Insert stays disabled until a contour has been computed.
    QVERIFY(!insert->isEnabled());
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" CONTOUR"));
    // Picked on the bottom side near (0,0): counter-clockwise, the tool inside.
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 0.2, 0));
    // The square shrinks by the 0.25 radius to corners at .25 and .75; the first move is rapid,
    // the rest are feeds, and the path closes at its start.
    const QString expected =
        QStringLiteral("G00X.25Y.25\nG01X.75Y.25\nG01X.75Y.75\nG01X.25Y.75\nG01X.25Y.25");
    QCOMPARE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("contourOutput"))->toPlainText(), expected);
    QVERIFY(insert->isEnabled());
    // The contour is inserted at the caret before N20 and is followed by an empty line.
    QTest::mouseClick(insert, Qt::LeftButton);
    QCOMPARE(editorLines(w),
             (QStringList{QStringLiteral("N10"), QStringLiteral("G00X.25Y.25"), QStringLiteral("G01X.75Y.25"),
                          QStringLiteral("G01X.75Y.75"), QStringLiteral("G01X.25Y.75"),
                          QStringLiteral("G01X.25Y.25"), QString(), QStringLiteral("N20")}));
    // One undo takes the whole contour back.
    w.Editor(1)->undo();
    QCOMPARE(editorLines(w), (QStringList{QStringLiteral("N10"), QStringLiteral("N20")}));
    s.window->close();
  }

  // The click lies two pixels above the line, near its right end, so the tool is placed at that
  // end on the upper side: X1.5 and Y.25, the radius away from the line.
  void tangentWithAutoInsertShowsThePositionAndWritesTheMove() {
    Session s;
    TVnForm1& w = s.start();
    millFormat(w);
    makeLine(w, 0, 0, 1.5, 0);
    w.plotArea()->Redraw();
    setProgram(w, QStringLiteral("N10"), 1);
    // With auto insert checked, the computed move is written into the editor after the caret line
    // without any further button.
    trigger(w, QStringLiteral("tool_insert_auto"));
    QVERIFY(w.Action(QStringLiteral("tool_insert_auto"))->isChecked());
    trigger(w, QStringLiteral("tool_cam_tangent"));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" TOOL TANGENT "));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Pick End and Side of Element"));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 1.4, 0) - QPoint(0, 2));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" X1.5Y.25Z.0"));
    QCOMPARE(editorLines(w), (QStringList{QStringLiteral("N10"), QStringLiteral("G01X1.5Y.25")}));
    // Escape ends the command; a later click does nothing.
    QTest::keyClick(w.plotArea(), Qt::Key_Escape);
    auto* cam = w.findChild<CamCommands*>(QStringLiteral("camCommands"));
    // After Escape the CAM session reports no active command, so later clicks are ignored.
    QCOMPARE(cam->session().active(), CamCommand::None);
    s.window->close();
  }

  // Pressing on the line starts dragging, moving with the button held drags the tool along, and
  // releasing ends it.
  void dragFollowsTheLineWhileTheButtonIsHeld() {
    Session s;
    TVnForm1& w = s.start();
    millFormat(w);
    makeLine(w, -1, 0, 1, 0);
    w.plotArea()->Redraw();
    trigger(w, QStringLiteral("cam:Tangent-Drag"));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" TOOL DRAG"));
    auto* cam = w.findChild<CamCommands*>(QStringLiteral("camCommands"));
    const QPoint on = pixelOf(w, -0.5, 0) - QPoint(0, 2);
    QTest::mousePress(w.plotArea(), Qt::LeftButton, Qt::NoModifier, on);
    QVERIFY(cam->session().dragging());
    const QPoint to = pixelOf(w, 0.5, 1);
    // The move event is built by hand so it carries the held left button in its button state.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w.plotArea()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.plotArea(), &move);
    QTest::mouseRelease(w.plotArea(), Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(!cam->session().dragging());
    // The tool 0.25 above the line, under the pixel the mouse was released at.
    const Point2 at = cam->session().toolPosition();
    // Y must equal the 0.25 radius exactly; X only has to be near 0.5, because the release pixel
    // maps to 0.5 only up to a pixel's width.
    QVERIFY(std::fabs(at.y - 0.25) < 1e-9);
    QVERIFY(std::fabs(at.x - 0.5) < 0.05);
    QVERIFY(cam->session().lastMove().valid);
    s.window->close();
  }

  // The stub answers 0.02 to every question, so both the offset and the later corner radius take
  // that value.
  void offsetDialogSetsTheToolOffsetAndTheButtonHint() {
    Session s;
    TVnForm1& w = s.start();
    millFormat(w);
    auto* cam = w.findChild<CamCommands*>(QStringLiteral("camCommands"));
    QStringList asked;
    cam->SetValueAsker([&](const QString& caption, const QString& text, double& value) {
      asked << caption + QLatin1Char('/') + text;
      value = 0.02;
      return true;
    });
    trigger(w, QStringLiteral("cam:Offset"));
    // The prompt shows the current radius in the editor's number style: .25 with no leading zero.
    QCOMPARE(asked, QStringList{QStringLiteral("Tool Radius Offset/Tool Radius is: .25")});
    QCOMPARE(w.context().engine.shared.toolRadiusOffset[0], 0.02);
    QCOMPARE(w.Action(QStringLiteral("tool_cam_offset"))->toolTip(), QStringLiteral("Tool Offset .02"));
    trigger(w, QStringLiteral("cam:Corner Radius"));
    QCOMPARE(w.context().format.cornerRadius, 0.02);
    s.window->close();
  }

  void theToolStartsWhereThePlotLeftIt() {
    Session s;
    // No M30: the end of the program would reset the plot and so put the tool at home.
    Session::write(s.path("nc/p.nc"), "G0 X1.5 Y.5\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    millFormat(w);
    // Resetting before running makes the plot start the program from the top, so it ends with the
    // tool at X1.5 Y.5.
    trigger(w, QStringLiteral("tool_plot_reset"));
    trigger(w, QStringLiteral("tool_plot_run"));
    // Starting the point command takes its start position from where the plot left the tool.
    trigger(w, QStringLiteral("tool_cam_point"));
    auto* cam = w.findChild<CamCommands*>(QStringLiteral("camCommands"));
    QCOMPARE(cam->session().toolPosition().x, 1.5);
    QCOMPARE(cam->session().toolPosition().y, 0.5);
    s.window->close();
  }

  void hiddenModeButtonsPickAContourAndRotateModeEndsIt() {
    Session s;
    TVnForm1& w = s.start();
    millFormat(w);
    makeLine(w, 0, 0, 1, 0);
    makeLine(w, 1, 0, 1, 1);
    w.plotArea()->Redraw();
    trigger(w, QStringLiteral("cam:Contour"));
    auto* dialog = w.findChild<ContourDialog*>(QStringLiteral("contourDialog"));
    auto* cam = w.findChild<CamCommands*>(QStringLiteral("camCommands"));
    // A const reference into the session, so it shows every later change without being fetched
    // again.
    const ContourSettings& settings = cam->session().contourSettings();
    auto* finish = dialog->findChild<QPushButton*>(QStringLiteral("finish"));
    auto* stock = dialog->findChild<QPushButton*>(QStringLiteral("stock"));
    QVERIFY(finish != nullptr && stock != nullptr);
    // Both buttons are hidden, yet a programmatic click still reaches them.
    QVERIFY(finish->isHidden() && stock->isHidden());
    finish->click();
    // Finish and stock exclude each other: each click sets its own mode and clears the other one.
    QVERIFY(settings.finishMode && !settings.stockMode);
    QCOMPARE(cam->session().active(), CamCommand::Contour);
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" CONTOUR"));
    stock->click();
    QVERIFY(!settings.finishMode && settings.stockMode);
    // Opening the dialog clears both.
    trigger(w, QStringLiteral("cam:Contour"));
    // Reopening the dialog clears both modes but is not checked for anything else.
    QVERIFY(!settings.finishMode && !settings.stockMode);

    // A plug-in in rotate mode: the finished contour resets the id and ends the command, with or
    // without the companion on the bus. Its end element first: the id stays for the contour.
    dialog->hide();
    // Starting the end pick with the roughing id shows the dialog again and switches the session
    // to ContourEnd.
    cam->PickEndContour(kNotifyRoughing);
    QVERIFY(dialog->isVisible());
    QCOMPARE(cam->session().active(), CamCommand::ContourEnd);
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 1, 0.5));
    // The click at (1,0.5) lies on the second line made, and endSlot becomes 2.
    QCOMPARE(cam->session().contourSettings().endSlot, 2);
    // The id set by PickEndContour is still there after the end pick, ready for the contour that
    // follows.
    QCOMPARE(cam->notifyId(), kNotifyRoughing);
    cam->PickContour(kNotifyRotate);
    QCOMPARE(cam->session().active(), CamCommand::Contour);
    // Only two lines exist, so the contour picked on the bottom line traverses exactly two
    // elements.
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 0.2, 0));
    QCOMPARE(cam->session().contourResult().traversed.size(), size_t{2});
    // In rotate mode, finishing the contour resets the notify id to 0, ends the command and
    // empties the status command field.
    QCOMPARE(cam->notifyId(), 0);
    QCOMPARE(cam->session().active(), CamCommand::None);
    QCOMPARE(fieldText(w, StatusField::Command).trimmed(), QString());
    s.window->close();
  }
};

QTEST_MAIN(CamTest)
#include "cam_test.moc"
