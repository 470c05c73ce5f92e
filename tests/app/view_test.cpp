// The plot area: the view's picture, the view commands with their buttons and keys, the mouse
// (wheel zoom, pan, turn, zoom window), saved screen views and "Save Bitmap".
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest>

#include "app/plot_area.h"
#include "gui_fixture.h"
#include "render/qimage_canvas.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Builds one mouse event with the local point and its global position from mapToGlobal, and
// delivers it at once with sendEvent, so the widget has handled it before the next line of the
// test runs.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, mods);
  QApplication::sendEvent(w, &e);
}

// A drag from `from` to `to` in four steps with a button held.
void drag(QWidget* w, QPoint from, QPoint to, Qt::MouseButton button,
          Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // Press, four moves and a release, as a real drag would send. The moves carry Qt::NoButton as
  // the button but keep the held button in the buttons mask. For (100,100) to (140,60) they stop
  // at (110,90), (120,80), (130,70) and (140,60).
  mouse(w, QEvent::MouseButtonPress, from, button, button, mods);
  for (int i = 1; i <= 4; ++i)
    mouse(w, QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, button, mods);
  mouse(w, QEvent::MouseButtonRelease, to, button, Qt::NoButton, mods);
}

// Only the angle delta is set, on the vertical axis, with no pixel delta; 120 is one wheel notch,
// positive away from the user.
void wheel(QWidget* w, QPoint at, int delta) {
  QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

}  // namespace

class ViewTest : public QObject {
  Q_OBJECT

private slots:
  void plottingDrawsIntoThePicture() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Y0\nG1 X1. F10.\nG1 Y1.\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    PlotArea* area = w.plotArea();
    QVERIFY(area->view() != nullptr);
    // The off-screen canvas has the same width as the widget, so the projected coordinates used
    // below are also widget pixels.
    QCOMPARE(area->canvas()->Width(), area->width());
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    const ViewSet& views = area->view()->views();
    const ScreenPoint mid = views.ProjectPoint(kViewTop, {0.5, 0, 0});
    const std::uint32_t feed = w.context().engine.shared.feedColour;
    // (0.5,0,0) is the middle of the X0→X1 feed move, projected into the Top view; the canvas
    // pixel there must be the engine's feed colour.
    QCOMPARE(area->canvas()->Pixel(int(mid.x), int(mid.y)), feed);
    // The widget shows the picture.
    const QImage shown = area->grab().toImage();
    // The grabbed widget shows that same spot as cyan, so what is painted is the canvas picture.
    QCOMPARE(shown.pixelColor(int(mid.x), int(mid.y)), QColor(0, 255, 255));
    // "Zoom All" fits the path: a unit square in 90% of the shorter side.
    w.Action(QStringLiteral("tool_zoom_all"))->trigger();
    const int shorter = std::min(area->width(), area->height());
    // A 10% margin is rounded off the shorter side, and the rest holds one unit. A 600-pixel
    // shorter side gives 600 − 60 = 540 pixels per unit.
    QVERIFY(std::abs(views.state(kViewTop).scaleH - (shorter - std::lround(shorter * 0.1))) < 1e-6);
    s.dialogs->answers = {Dialogs::No};
  }

  void zoomCommandsAndTheirKeys() {
    Session s;
    TVnForm1& w = s.start();
    const ViewState& top = w.plotArea()->view()->views().state(kViewTop);
    struct Key {
      const char* action;
      QKeySequence keys;
    };
    // Each view command must exist, be enabled and carry the shortcut in this table.
    for (const Key& k :
         {Key{"actionZoomWindow", QKeySequence(Qt::Key_F1)},
          Key{"actionZoomAll", QKeySequence(Qt::ALT | Qt::Key_F1)},
          Key{"actionZoomLast", QKeySequence(Qt::Key_F2)},
          Key{"actionZoomHalf", QKeySequence(Qt::ALT | Qt::Key_F2)},
          Key{"actionZoomDouble", QKeySequence(Qt::CTRL | Qt::Key_F2)},
          Key{"actionRedraw", QKeySequence(Qt::Key_F3)},
          Key{"actionSolid", QKeySequence(Qt::ALT | Qt::Key_F3)}, Key{"actionAxis", QKeySequence(Qt::Key_F9)},
          Key{"actionAnimation", QKeySequence(Qt::Key_F8)}}) {
      QAction* a = w.Action(QString::fromLatin1(k.action));
      QVERIFY2(a != nullptr, k.action);
      QVERIFY2(a->isEnabled(), k.action);
      QCOMPARE(a->shortcut(), k.keys);
    }
    // The Top view starts 10 units high. Zoom Half doubles the height, Zoom Double halves it, and
    // Zoom Last after a half brings back 10.
    QCOMPARE(top.plotHeight, 10.0);
    w.Action(QStringLiteral("actionZoomHalf"))->trigger();
    QCOMPARE(top.plotHeight, 20.0);
    w.Action(QStringLiteral("tool_zoom_double"))->trigger();
    QCOMPARE(top.plotHeight, 10.0);
    QCOMPARE(top.lastPlotHeight, 10.0);
    w.Action(QStringLiteral("tool_zoom_half"))->trigger();
    w.Action(QStringLiteral("actionZoomLast"))->trigger();
    QCOMPARE(top.plotHeight, 10.0);
    // The keys reach the commands through the window.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F2, Qt::AltModifier);
    QCOMPARE(top.plotHeight, 20.0);
    QTest::keyClick(&w, Qt::Key_F9);
    QVERIFY(w.plotArea()->view()->axisCross());
    QTest::keyClick(&w, Qt::Key_F8);
    QVERIFY(w.context().plot.animation);
    QTest::keyClick(&w, Qt::Key_F3, Qt::AltModifier);
    QVERIFY(w.context().engine.display->solidDisplay);
    // After Alt+F3 turns the solid display on, the view's part colour is kPartColour.
    QCOMPARE(w.plotArea()->view()->partColour(), kPartColour);
  }

  void wheelZoomsAtTheCursor() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    const ViewSet& views = area->view()->views();
    const QPoint at(area->width() / 4, area->height() / 3);
    const Point3 before = views.UnprojectPoint(kViewTop, at.x(), at.y());
    wheel(area, at, 120);  // away from the user: in
    // One notch in takes a tenth off the height: 10 → 9.
    QCOMPARE(views.state(kViewTop).plotHeight, 9.0);
    const Point3 after = views.UnprojectPoint(kViewTop, at.x(), at.y());
    // The model point under the cursor may drift by at most two pixels, converted to units through
    // scaleH, so the zoom is centred on the cursor, not on the window.
    QVERIFY(std::abs(after.h - before.h) < 2.0 / views.state(kViewTop).scaleH);
    QVERIFY(std::abs(after.v - before.v) < 2.0 / views.state(kViewTop).scaleH);
    // rfind with position 0 only matches at the start, so this is a prefix test on the prompt.
    QVERIFY(w.ui().lastPrompt().rfind("Window Width= ", 0) == 0);
    wheel(area, at, -120);
    // One notch out multiplies by 1.1, so in then out does not cancel: 9 × 1.1 = 9.9, checked with
    // a tolerance because of floating point.
    QVERIFY(std::abs(views.state(kViewTop).plotHeight - 9.9) < 1e-12);
  }

  void middleButtonAndCtrlLeftPan() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    const ViewState& top = area->view()->views().state(kViewTop);
    const double scale = top.scaleH;
    // The drag goes 40 pixels right and 40 pixels up. The centre moves 40/scale units the other
    // way in H and −40/scale in V, so the picture follows the mouse.
    drag(area, QPoint(100, 100), QPoint(140, 60), Qt::MiddleButton);
    QVERIFY(std::abs(top.centreH - (-40.0 / scale)) < 1e-9);
    QVERIFY(std::abs(top.centreV - (-40.0 / scale)) < 1e-9);
    // Ctrl+left over the opposite 40-pixel offsets pans back, returning both centre values to
    // zero.
    drag(area, QPoint(100, 100), QPoint(60, 140), Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(std::abs(top.centreH) < 1e-9);
    QVERIFY(std::abs(top.centreV) < 1e-9);
  }

  void altLeftTurnsTheUserView() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    w.Action(QStringLiteral("tool_view_user"))->trigger();
    const ViewSet& views = area->view()->views();
    QCOMPARE(views.current(), kViewUser);
    const double y = views.angleY();
    drag(area, QPoint(100, 100), QPoint(180, 100), Qt::LeftButton, Qt::AltModifier);
    // An 80-pixel drag to the right with Alt takes 10 degrees off the user view's Y angle, wrapped
    // into 0–360. From 30 it gives 20; from 5 it gives 355.
    QCOMPARE(views.angleY(), std::fmod(y - 10.0 + 360.0, 360.0));
  }

  void zoomWindowWithTheRubberBand() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    const ViewState& top = area->view()->views().state(kViewTop);
    w.Action(QStringLiteral("tool_zoom_window"))->trigger();
    QVERIFY(area->zoomWindowArmed());
    // Releasing the rubber band ends the armed state, so a later left drag is not a zoom window.
    drag(area, QPoint(50, 40), QPoint(150, 90), Qt::LeftButton);
    QVERIFY(!area->zoomWindowArmed());
    const int shorter = std::min(area->width(), area->height());
    const double usable = shorter - std::lround(shorter * 0.1);
    // The 100-pixel width of the 100×50 box sets the new height: 10 × 100 / usable. With usable =
    // 540 this is about 1.852 units.
    QVERIFY(std::abs(top.plotHeight - 10.0 * 100.0 / usable) < 1e-9);
    // The height before the window zoom is kept, so Zoom Last can restore 10.
    QCOMPARE(top.lastPlotHeight, 10.0);
    w.Action(QStringLiteral("tool_zoom_last"))->trigger();
    QCOMPARE(top.plotHeight, 10.0);
  }

  void viewButtonsAndTheLatheRefusal() {
    Session s;
    TVnForm1& w = s.start();
    const ViewSet& views = w.plotArea()->view()->views();
    for (auto [name, view] :
         {std::pair{"tool_view_front", kViewFront}, std::pair{"tool_view_right", kViewRight},
          std::pair{"tool_view_user", kViewUser}, std::pair{"tool_view_top", kViewTop}}) {
      // Each view button changes both the view set and the engine's display view.
      w.Action(QString::fromLatin1(name))->trigger();
      QCOMPARE(views.current(), view);
      QCOMPARE(w.context().engine.display->view, view);
    }
    // On a Fanuc lathe the Front and User views are refused, by tool button and by menu action
    // alike; Top stays current.
    w.context().format.systemType = SystemType::Lathe;
    w.context().format.codeFormat = CodeFormat::Fanuc;
    w.Action(QStringLiteral("tool_view_front"))->trigger();
    QCOMPARE(views.current(), kViewTop);
    w.Action(QStringLiteral("actionViewUser"))->trigger();
    QCOMPARE(views.current(), kViewTop);
  }

  void screenViewsAreSavedAndLoaded() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    const QString folder = s.path("pictures");
    QDir().mkpath(folder);
    w.context().format.picturePathName = ToCore(folder) + "/";
    auto* slot = w.findChild<QComboBox*>(QStringLiteral("screenViewSlot"));
    QVERIFY(slot != nullptr);
    // Combo index 4 is slot 5, since slots count from 1.
    slot->setCurrentIndex(4);  // "5"
    QCOMPARE(area->screenViewSlot(), 5);
    ViewState& top = area->view()->views().state(kViewTop);
    w.Action(QStringLiteral("tool_zoom_half"))->trigger();
    area->view()->ToggleAxisCross();
    const QImage saved = area->canvas()->image().copy();
    w.Action(QStringLiteral("tool_save_view"))->trigger();
    // Saving writes the picture as <slot>.gif in the picture path. The view state goes to
    // vnpic.ini under a section named after the slot, and Zoom Half has made the height 20.0
    // there.
    QVERIFY(QFile::exists(folder + "/5.gif"));
    QCOMPARE(QImageReader(folder + "/5.gif").format(), QByteArray("gif"));
    IniFile ini;
    QVERIFY(ini.Load(ToCore(folder + "/vnpic.ini")));
    QCOMPARE(ini.ReadString("5", "PlotHeight", ""), std::string("20.0"));

    w.Action(QStringLiteral("tool_zoom_double"))->trigger();
    area->view()->ToggleAxisCross();
    // The double zoom and second axis toggle must change the picture, or the load check below
    // would prove nothing.
    QVERIFY(area->canvas()->image() != saved);
    w.Action(QStringLiteral("tool_load_view"))->trigger();
    QCOMPARE(top.plotHeight, 20.0);
    // Both images are converted to RGB32 first, so only the pixels are compared, not the format
    // the GIF load gives back.
    QCOMPARE(area->canvas()->image().convertToFormat(QImage::Format_RGB32),
             saved.convertToFormat(QImage::Format_RGB32));
    QVERIFY(w.ui().lastPrompt().rfind("Loaded ", 0) == 0);
    // Index 8 is slot 9, for which no file was saved; the load fails with this prompt and names
    // the missing file.
    slot->setCurrentIndex(8);
    w.Action(QStringLiteral("tool_load_view"))->trigger();
    QCOMPARE(w.ui().lastPrompt(), "Can't Load " + ToCore(folder) + "/9.gif");
  }

  void saveBitmapGivesTheExtensionOfTheFilter() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    struct Case {
      int filter;
      const char* file;
      const char* format;
    };
    for (const Case& c :
         {Case{1, "plot.GIF", "gif"}, Case{3, "plot.PNG", "png"}, Case{2, "plot.bmp", "bmp"}}) {
      int offered = 0;
      // The asker receives the offered filter by reference, records it, then overwrites it with
      // the case's choice and returns a name without extension.
      area->SetNameAsker([&](const QString&, const QString&, int& filter) {
        offered = filter;
        filter = c.filter;
        return s.path("plot");
      });
      w.Action(QStringLiteral("actionSaveBitmap"))->trigger();
      QCOMPARE(offered, 3);  // the PNG filter is offered first
      QCOMPARE(area->lastPicture(), s.path(QString::fromLatin1(c.file)));
      QCOMPARE(QImageReader(s.path(QString::fromLatin1(c.file))).format(), QByteArray(c.format));
    }
  }

  void viewResetAndNewClearThePlot() {
    Session s;
    // The mill starts at X0 Y0 Z4: the first program goes far out, the second stays near.
    Session::write(s.path("nc/a.nc"), "G0 X-500. Y-500. Z0\nG1 X-490. F10.\nY-490.\n");
    Session::write(s.path("nc/b.nc"), "G0 X0 Y0 Z0\nG1 X1. F10.\nY1.\n");
    // View > Reset from the menu and from the Screen tool bar.
    for (const char* reset : {"actionViewReset", "tool_view_reset"}) {
      TVnForm1& w = s.start({QStringLiteral("a.nc")});
      // With the tools option off, only the path is drawn.
      w.context().format.use[kOptTools] = false;
      auto run = [&w] {
        w.Action(QStringLiteral("tool_plot_reset"))->trigger();
        w.Action(QStringLiteral("tool_plot_run"))->trigger();
      };
      run();
      QVERIFY(w.LoadNcFile(ToCore(s.path("nc/b.nc"))));
      run();
      PlotArea& area = *w.plotArea();
      const PlotView& view = *area.view();
      area.ZoomAll();
      // Zoom All after both runs must frame both programs, proving the first run's path was kept.
      QVERIFY(view.views().WindowWidthUnits(kViewTop) > 500.0);  // both programs framed
      QVERIFY(w.context().elements.count() > 0);                 // the kept moves as elements

      QAction* action = w.Action(QString::fromLatin1(reset));
      QVERIFY2(action != nullptr && action->isEnabled(), reset);
      action->trigger();
      // Reset empties the engine's tool path and clears every path pixel.
      QVERIFY(w.context().engine.toolPath.empty());
      QCOMPARE(pathPixels(area), 0);
      run();
      area.ZoomAll();
      // After the reset only b is plotted, so Zoom All frames under 10 units.
      QVERIFY(view.views().WindowWidthUnits(kViewTop) < 10.0);  // the second program alone
      QVERIFY(pathPixels(area) > 0);
      // Queues a No answer for the fixture's dialogs before this window closes and a new one
      // starts for the next reset command.
      s.dialogs->answers = {Dialogs::No};
      w.close();
    }

    // Plot Window > New: the drawing goes with the path; a changed drawing is asked about first.
    TVnForm1& w = s.start({QStringLiteral("b.nc")});
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    NewElement line;
    line.p = {0, 0, 0, 5, 5, 0};
    // Make returns a positive slot for the new line and marks the drawing modified, which is what
    // makes New ask first.
    const int slot = w.context().elements.Make(line);
    QVERIFY(slot > 0);
    QVERIFY(w.context().elements.modified());
    QAction* newDrawing = w.Action(QStringLiteral("actionNewDrawing"));
    QVERIFY(newDrawing != nullptr && newDrawing->isEnabled());
    // Cancel at the Quit question keeps the element; the following No discards it and clears the
    // path and its pixels.
    s.dialogs->answers = {Dialogs::Cancel};
    newDrawing->trigger();
    QCOMPARE(s.dialogs->asked.last().title, QStringLiteral("Quit"));
    QVERIFY(s.dialogs->asked.last().text.contains(QStringLiteral("CAD FIle: ")));
    QVERIFY(w.context().elements.Get(slot) != nullptr);
    s.dialogs->answers = {Dialogs::No};
    newDrawing->trigger();
    QCOMPARE(w.context().elements.Get(slot), nullptr);
    QVERIFY(w.context().engine.toolPath.empty());
    QCOMPARE(pathPixels(*w.plotArea()), 0);
  }

  void saveBitmapDialogOpensWithThePngFilter() {
    Session s;
    TVnForm1& w = s.start();
    // The real dialog: looked at and answered as soon as it waits for the user.
    QString title, filter;
    QStringList filters;
    // The zero-delay timer runs inside the modal dialog's event loop, after trigger has opened the
    // dialog and before trigger returns.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      title = dialog->windowTitle();
      filter = dialog->selectedNameFilter();
      filters = dialog->nameFilters();
      dialog->selectFile(s.path("pic"));
      // Accepting lets trigger return, so the values read here are checked on the next lines.
      static_cast<QDialog*>(dialog)->accept();
    });
    w.Action(QStringLiteral("actionSaveBitmap"))->trigger();
    QCOMPARE(title, QStringLiteral("Save Bitmap"));
    QCOMPARE(filters.size(), 4);
    // PNG is the selected filter, and a bare name gets the .PNG extension.
    QCOMPARE(filter, QStringLiteral("PNG files (*.PNG)"));
    // A name without extension under the PNG filter is saved as a PNG picture.
    QCOMPARE(w.plotArea()->lastPicture(), s.path("pic.PNG"));
    QCOMPARE(QImageReader(s.path("pic.PNG")).format(), QByteArray("png"));
  }

  void drawDepthFromARightClick() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    QAction* front = w.Action(QStringLiteral("tool_view_front"));
    QCOMPARE(front->toolTip(), QStringLiteral("Front View"));
    QString asked;
    // The asker gets the caption and sets the depth through its reference; returning true accepts
    // the value.
    area->SetDepthAsker([&](const QString& caption, double& depth) {
      asked = caption;
      depth = -2.5;
      return true;
    });
    QWidget* button = w.ToolBar(QStringLiteral("View"))->widgetForAction(front);
    QVERIFY(button != nullptr);
    // Emitting the tool button's context menu signal stands for a right click on the Front View
    // button.
    emit button->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(asked, QStringLiteral("Drawing Depth in Front View:"));
    QCOMPARE(area->view()->drawDepth(kViewFront), -2.5);
    // A non-zero depth shows in the tooltip as "Front D<depth>"; depth 0 below restores "Front
    // View".
    QCOMPARE(front->toolTip(), QStringLiteral("Front D-2.5"));
    area->SetDepthAsker([](const QString&, double& depth) {
      depth = 0.0;
      return true;
    });
    area->AskDrawDepth(kViewFront);
    QCOMPARE(front->toolTip(), QStringLiteral("Front View"));
    area->SetDepthAsker([](const QString&, double& depth) {
      depth = 7.0;
      return false;  // cancelled
    });
    // A cancelled asker leaves the depth at 0 even though it wrote 7.
    area->AskDrawDepth(kViewTop);
    QCOMPARE(area->view()->drawDepth(kViewTop), 0.0);
  }

  void rightButtonReleaseStopsARunningPlot() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    w.context().plot.running = true;
    w.context().flags.abort = false;
    // A right button release sets the abort flag only while a plot is running; with none running
    // the flag stays false.
    mouse(area, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton, Qt::NoButton);
    QVERIFY(w.context().flags.abort);
    w.context().plot.running = false;
    w.context().flags.abort = false;
    mouse(area, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton, Qt::NoButton);
    QVERIFY(!w.context().flags.abort);
  }

  void animationKeyFollowsTheButton() {
    Session s;
    TVnForm1& w = s.start();
    w.Action(QStringLiteral("actionAnimation"))->trigger();
    QVERIFY(w.context().plot.animation);
    QVERIFY(w.Action(QStringLiteral("tool_animation"))->isChecked());
    // While the CAD link is active, turning animation off still works, but turning it on is
    // refused with the AutoCAD message.
    w.context().engine.cadLink.active = true;
    w.Action(QStringLiteral("actionAnimation"))->trigger();  // off is always allowed
    QVERIFY(!w.context().plot.animation);
    w.Action(QStringLiteral("actionAnimation"))->trigger();
    QVERIFY(!w.context().plot.animation);
    QVERIFY(
        s.dialogs->informed.last().startsWith(QStringLiteral("Can't use Animation when Linked to AutoCAD")));
    w.context().engine.cadLink.active = false;
  }

  void fourViewsShareThePlotArea() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Y0 Z0\nG1 X2. Z2. F10.\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    PlotArea* area = w.plotArea();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    w.Action(QStringLiteral("tool_four_views"))->trigger();
    const ViewSet& views = area->view()->views();
    QVERIFY(views.fourWindows());
    // Four windows each take half the area's width.
    QCOMPARE(views.windowWidth(), area->width() / 2);
    // The feed line shows in the Top window (upper left) and in the Front window (upper right).
    const std::uint32_t feed = w.context().engine.shared.feedColour;
    // (1,0,1) is the middle of the X2 Z2 feed from the origin, and it is visible both from the top
    // and from the front.
    const ScreenPoint top = views.ProjectPoint(kViewTop, {1, 0, 1});
    const ScreenPoint front = views.ProjectPoint(kViewFront, {1, 0, 1});
    QCOMPARE(area->canvas()->Pixel(int(top.x), int(top.y)), feed);
    // The Front window is upper right, so its projected x is shifted by one window width.
    QCOMPARE(area->canvas()->Pixel(int(front.x) + views.windowWidth(), int(front.y)), feed);
    // Choosing a single view leaves four-window mode and unchecks its button.
    w.Action(QStringLiteral("tool_view_top"))->trigger();
    QVERIFY(!views.fourWindows());
    QVERIFY(!w.Action(QStringLiteral("tool_four_views"))->isChecked());
    s.dialogs->answers = {Dialogs::No};
  }

  void resizeKeepsTheScaleRule() {
    Session s;
    TVnForm1& w = s.start();
    PlotArea* area = w.plotArea();
    area->resize(500, 300);
    // The canvas follows the widget's new size, and the Top view scale after the resize is 15.
    QCOMPARE(area->canvas()->Width(), 500);
    QCOMPARE(area->canvas()->Height(), 300);
    QCOMPARE(area->view()->views().state(kViewTop).scaleH, 15.0);
  }
};

QTEST_MAIN(ViewTest)
#include "view_test.moc"
