// The main window's side of the automation object, on a real window offscreen: the picks a
// client starts, the line marks, the clipboard of the script editor, the plot view's centre and
// temporary drawing, checked in the widgets and pixels a user sees.
#include "app/automation_host.h"

#include <QtTest>
#include <cmath>

#include "app/cad_commands.h"
#include "app/cam_commands.h"
#include "app/nc_editor.h"
#include "app/script_window.h"
#include "automation/varnekx.h"
#include "cad/element.h"
#include "cad/palette.h"
#include "cadedit/cad_session.h"
#include "cam/cam_session.h"
#include "cam/plugin_notify.h"
#include "gui_fixture.h"
#include "plot_picks.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

CamSession& cam(TVnForm1& w) {
  return w.findChild<CamCommands*>(QStringLiteral("camCommands"))->session();
}

CadSession& cad(TVnForm1& w) {
  return w.findChild<CadCommands*>(QStringLiteral("cadCommands"))->session();
}

}  // namespace

class AutomationHostTest : public QObject {
  Q_OBJECT

private slots:
  void picksStartTheirCommandsAndStopActionEndsThem() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    const struct {
      ClientPick pick;
      CamCommand command;
    } cases[] = {{ClientPick::Contour, CamCommand::Contour},
                 {ClientPick::ContourEnd, CamCommand::ContourEnd},
                 {ClientPick::Point, CamCommand::ToolPoint}};
    for (const auto& c : cases) {
      shell.StartPick(c.pick);
      QCOMPARE(cam(w).active(), c.command);
      shell.StopAction();
      QCOMPARE(cam(w).active(), CamCommand::None);
    }
    shell.StartPick(ClientPick::Arc);
    QCOMPARE(cad(w).pickMode(), PickMode::Centre);
    QVERIFY(fieldText(w, StatusField::Prompt).contains(QStringLiteral("Pick Arc")));
    shell.SetNotifyId(4);
    QCOMPARE(shell.NotifyId(), 4);
  }

  // PickArc with the rotate companion's id: a click on an arc tells the companion its centre,
  // radius and angles, and the id goes back to 0.
  void pickArcTellsTheRotateCompanion() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    std::vector<std::pair<std::string, std::vector<AutomationArg>>> told;
    class Telling : public AutomationClient {
    public:
      Telling(std::string id, std::vector<std::pair<std::string, std::vector<AutomationArg>>>& log)
          : m_id(std::move(id)), m_log(log) {}
      AutomationResult Call(std::string_view, const std::vector<AutomationArg>& args) override {
        m_log.emplace_back(m_id, args);
        return {true, 0.0, {}};
      }

    private:
      std::string m_id;
      std::vector<std::pair<std::string, std::vector<AutomationArg>>>& m_log;
    };
    w.findChild<CamCommands*>(QStringLiteral("camCommands"))
        ->pluginNotifier()
        .SetFactory([&](std::string_view id) { return std::make_unique<Telling>(std::string(id), told); });
    NewElement arc;
    arc.type = ElementType::Arc;
    arc.p = {1, 0, 0, 2, 0, 90};
    QVERIFY(w.context().elements.Make(arc) > 0);
    w.plotArea()->view()->Redraw();

    shell.SetNotifyId(kNotifyRotate);
    shell.StartPick(ClientPick::Arc);
    QCOMPARE(cad(w).activeKey(), std::string_view("PICK ARC"));
    // A click beside the arc's start (3, 0) picks it.
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 3, 0.3));
    QCOMPARE(told.size(), std::size_t(1));
    QCOMPARE(told[0].first, std::string(kRotateObject));
    QCOMPARE(told[0].second.size(), std::size_t(2));
    const std::vector<double> a = told[0].second[1].numbers;
    QCOMPARE(a.size(), std::size_t(kRotateArraySize));
    QCOMPARE(a[0], 1.0);
    QCOMPARE(a[3], 2.0);
    QCOMPARE(a[6], 90.0);
    QCOMPARE(shell.NotifyId(), 0);
    QVERIFY(!cad(w).active());
  }

  void lineMarksOfEditorOne() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    w.Editor(1)->setText(QStringLiteral("G00 X0\nG01 X1.\nG01 X2.\n"));
    NcEditor& e = *w.Editor(1);
    shell.MarkLine(2, 1);
    shell.MarkLine(3, 3);
    QCOMPARE(e.markersAtLine(1), 1u << 1);
    QCOMPARE(e.markersAtLine(2), 1u << 3);
    shell.MarkLine(3, -3);  // a negative mark clears that mark of the line
    QCOMPARE(e.markersAtLine(2), 0u);
    QCOMPARE(e.markersAtLine(1), 1u << 1);
    shell.MarkLine(1, 2);
    shell.MarkLine(0, 0);  // 0 clears marks 0..5 everywhere
    QCOMPARE(e.markersAtLine(0), 0u);
    QCOMPARE(e.markersAtLine(1), 0u);
    shell.MarkLine(9, 1);  // past the end: nothing
    QCOMPARE(e.lines(), 4);
  }

  void clipboardOfTheScriptEditor() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    w.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"))->Open();
    Tscript4* script = w.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"))->Window();
    QVERIFY(script != nullptr);
    QsciScintilla& editor = *script->editor();
    editor.setText(QStringLiteral("HOME\nEND"));
    editor.setSelection(0, 0, 0, 4);
    QVERIFY(shell.Clipboard(3, ClipboardCommand::Cut));
    QCOMPARE(editor.text(), QStringLiteral("\nEND"));
    editor.setCursorPosition(1, 3);
    QVERIFY(shell.Clipboard(3, ClipboardCommand::Paste));
    QCOMPARE(editor.text(), QStringLiteral("\nENDHOME"));
    QVERIFY(!shell.Clipboard(4, ClipboardCommand::Copy));
  }

  void screenCentreAndTemporaryDrawing() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    shell.SetScreenCentre(3.0, -2.0);
    const PlotAreaFacts facts = shell.PlotFacts();
    QCOMPARE(facts.centre[0], 3.0);
    QCOMPARE(facts.centre[1], -2.0);
    QCOMPARE(facts.width, w.plotArea()->width());
    // The origin pixel follows the centre: model 3, -2 sits in the middle of the area.
    QVERIFY(std::abs(facts.origin[0] + 3.0 * facts.scale[0] - facts.width / 2.0) <= 1.0);

    const int before = pathPixels(*w.plotArea());
    CadElement line;
    line.type = ElementType::Line;
    line.colour = kPalette[4];
    line.view = 1;
    line.layer = 1;
    line.p = {-100, -2, 0, 100, -2, 0};  // across the area through the centre
    shell.DrawTemporary(line);
    QVERIFY(pathPixels(*w.plotArea()) > before);
    QCOMPARE(w.context().elements.count(), 0);
    shell.Redraw();  // temporary: the next redraw takes it away
    QCOMPARE(pathPixels(*w.plotArea()), before);
  }

  // The window-message items answer what the window shows; item 78's text reaches the user after
  // the answer.
  void windowMessageItems() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    Varnekx object(shell);
    auto item = [&](int n, const QVariant& value = 0) {
      return object.WindowMessage(n, QDBusVariant(value)).variant();
    };
    QCOMPARE(item(44).toInt(), w.plotArea()->width());
    QCOMPARE(item(50).toInt(), w.plotArea()->height());
    const QColor bg = w.plotArea()->background();
    QCOMPARE(item(51).toInt(), bg.red() | (bg.green() << 8) | (bg.blue() << 16));
    QCOMPARE(item(29).toInt(), w.machineNumber());
    // The tools folder: the machine's, ending in "/" (the tool library's own header cannot share
    // this file with the CAM session's).
    const QString tools = item(40).toString();
    QVERIFY(!w.context().format.toolPathName.empty());
    QVERIFY(tools.startsWith(FromCore(w.context().format.toolPathName)));
    QVERIFY(tools.endsWith(QLatin1Char('/')));
    w.SetNcFileName("/work/part.nc");
    QCOMPARE(item(34).toString(), QStringLiteral("/work/part.nc"));
    QCOMPARE(item(46).toInt(), 0);
    QCOMPARE(item(27).toInt(), 0);
    QCOMPARE(item(26).toInt(), 0);
    QCOMPARE(item(78, QStringLiteral("From a client")).toInt(), 0);
    QVERIFY(!s.dialogs->informed.contains(QStringLiteral("From a client")));
    QTRY_VERIFY(s.dialogs->informed.contains(QStringLiteral("From a client")));
    // A pick member sets the notify id and starts its pick.
    object.PickContour(3);
    QCOMPARE(object.OnPlot(), 3);
    QCOMPARE(cam(w).active(), CamCommand::Contour);
    object.StopAction();
    QCOMPARE(cam(w).active(), CamCommand::None);
    object.SetOnPlot(12);
    QCOMPARE(fieldText(w, StatusField::Command).trimmed(), QStringLiteral("Plug-In 12"));
  }

  // SaveGeometry keeps the plotted moves in the drawing on a machine that does not keep them.
  void saveGeometryKeepsThePath() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    Varnekx object(shell);
    w.context().format.use[kOptKeepToolPath] = false;
    w.Editor(1)->setText(QStringLiteral("G01 X1. Y1. F100\nG01 X2.\nG01 Y3.\n"));
    for (const bool keep : {false, true}) {
      object.ClearCAD();
      object.SetSaveGeometry(keep);
      QCOMPARE(object.SaveGeometry(), keep);
      shell.ResetPlot();
      shell.RunPlot();
      QCOMPARE(w.context().elements.count() >= 3, keep);
    }
  }

  // FeedColor is the colour the feed moves of the run are drawn in.
  void feedColorDrawsTheFeedMoves() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    Varnekx object(shell);
    w.Editor(1)->setText(QStringLiteral("G01 X1. Y1. F100\nG01 X2.\n"));
    auto pixelsOf = [&](QRgb colour) {
      const QImage& image = w.plotArea()->canvas()->image();
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
      return n;
    };
    shell.ResetPlot();
    object.SetFeedColor(0xFF00FF);  // red 255, green 0, blue 255 in the colour number's byte order
    QCOMPARE(object.FeedColor(), 0xFF00FF);
    shell.RunPlot();
    shell.Redraw();
    QVERIFY(pixelsOf(qRgb(255, 0, 255)) > 0);
    shell.ResetPlot();
    object.SetFeedColor(0x00FFFF);  // yellow
    shell.RunPlot();
    shell.Redraw();
    QCOMPARE(pixelsOf(qRgb(255, 0, 255)), 0);
  }

  void machinesByNumber() {
    Session s;
    TVnForm1& w = s.start();
    WindowAutomationShell shell(w);
    const int current = shell.MachineNumber();
    QVERIFY(current >= 1);
    QVERIFY(!shell.LoadMachine(99));
    QVERIFY(!shell.LoadMachine(0));
    QCOMPARE(shell.MachineNumber(), current);
    QVERIFY(shell.LoadMachine(current));
  }
};

QTEST_MAIN(AutomationHostTest)
#include "automation_host_test.moc"
