// The Layers dialog of the View menu and the Layer field of the status line: hiding a layer
// takes its elements off the plot area, the field shows the current layer, a click on the field
// opens the dialog, Cancel changes nothing.
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "app/layers_dialog.h"
#include "app/plot_area.h"
#include "cad/element_store.h"
#include "gui_fixture.h"
#include "render/qimage_canvas.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Lines are drawn in this palette red, so both the canvas value and the shown colour can be
// compared with it.
constexpr std::uint32_t kRed = kPalette[kPaletteRed];

// The plot area's pixel at a model point of the Top view.
std::uint32_t pixelAt(TVnForm1& w, double h, double v) {
  // Projects a Top-view model point to the screen and reads the off-screen canvas, while shownAt
  // grabs what the widget actually paints.
  const ScreenPoint p = w.plotArea()->view()->views().ProjectPoint(kViewTop, {h, v, 0});
  return w.plotArea()->canvas()->Pixel(int(p.x), int(p.y));
}

QColor shownAt(TVnForm1& w, double h, double v) {
  const ScreenPoint p = w.plotArea()->view()->views().ProjectPoint(kViewTop, {h, v, 0});
  return w.plotArea()->grab().toImage().pixelColor(int(p.x), int(p.y));
}

// Draws a red line from h = -2 to 2 at height v on the given layer. The tests treat a result above
// 0 as success.
int makeLine(TVnForm1& w, int layer, double v) {
  NewElement e;
  e.type = ElementType::Line;
  e.colour = kRed;
  e.layer = layer;
  e.p = {-2, v, 0, 2, v, 0};
  return w.context().elements.Make(e);
}

}  // namespace

class LayersTest : public QObject {
  Q_OBJECT

private slots:
  // Layer 5 carries the line at v = .5 and layer 1 the line at v = -.5, so hiding layer 5 must
  // clear one line and keep the other.
  void hidingALayerTakesItOffThePlotArea() {
    Session s;
    TVnForm1& w = s.start();
    QVERIFY(makeLine(w, 5, 0.5) > 0);
    QVERIFY(makeLine(w, 1, -0.5) > 0);
    w.plotArea()->Redraw();
    QCOMPARE(pixelAt(w, 0, 0.5), kRed);
    QCOMPARE(shownAt(w, 0, 0.5), QColor(255, 0, 0));
    QCOMPARE(fieldText(w, StatusField::Layer), QStringLiteral("Lay 1"));

    auto* commands = w.findChild<LayerCommands*>(QStringLiteral("layerCommands"));
    QVERIFY(commands != nullptr);
    int opened = 0;
    // QVERIFY expands to a bare return, which cannot sit in the runner lambda that returns int, so
    // failures are collected here and reported after the dialog closes.
    auto check = [this](bool ok, const char* what) {
      if (!ok) m_failures << QString::fromLatin1(what);
    };
    // The runner takes the place of showing the dialog. It gets the dialog, drives it, and returns
    // the result code.
    commands->SetRunner([&](TLayersDialog& dialog) {
      ++opened;
      // The dialog opens with the store's state: layer 5 shown with its one element, the solid
      // layer 254 hidden, layer 1 current.
      QListWidgetItem* five = dialog.layerList()->item(4);
      check(five->checkState() == Qt::Checked, "five->checkState() == Qt::Checked");
      check(five->text().contains(QStringLiteral("1 element")),
            "five->text().contains(QStringLiteral(\"1 element\"))");
      check(dialog.layerList()->item(253)->checkState() == Qt::Unchecked,
            "dialog.layerList()->item(253)->checkState() == Qt::Unchecked");
      check(dialog.currentLayerBox()->value() == 1, "dialog.currentLayerBox()->value() == 1");
      check(!dialog.drawSolidBox()->isChecked(), "!dialog.drawSolidBox()->isChecked()");
      five->setCheckState(Qt::Unchecked);
      dialog.currentLayerBox()->setValue(7);
      return int(QDialog::Accepted);
    });
    QAction* layers = w.Action(QStringLiteral("actionLayers"));
    QVERIFY(layers != nullptr);
    QVERIFY(layers->isEnabled());
    layers->trigger();
    QCOMPARE(opened, 1);
    QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QStringLiteral("; "))));
    QVERIFY(!w.context().elements.layers().IsVisible(5));
    // After OK, layer 5's line is gone from both the canvas and the screen, while layer 1's line
    // stays red.
    QCOMPARE(pixelAt(w, 0, 0.5), w.plotArea()->view()->background());
    QCOMPARE(pixelAt(w, 0, -0.5), kRed);
    QVERIFY(shownAt(w, 0, 0.5) != QColor(255, 0, 0));
    QCOMPARE(shownAt(w, 0, -0.5), QColor(255, 0, 0));
    QCOMPARE(w.context().elements.currentLayer(), 7);
    QCOMPARE(fieldText(w, StatusField::Layer), QStringLiteral("Lay 7"));

    // A click on the Layer field opens the dialog too; Cancel leaves everything as it was.
    commands->SetRunner([&](TLayersDialog& dialog) {
      ++opened;
      dialog.SetLayerVisible(5, true);
      dialog.currentLayerBox()->setValue(9);
      return int(QDialog::Rejected);
    });
    QLabel* field = w.Field(StatusField::Layer);
    // A mouse release alone is enough to open the dialog from the field.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), field->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &release);
    QCOMPARE(opened, 2);
    // Rejected throws away the dialog's changes, so layer 5 stays hidden and layer 7 stays
    // current.
    QVERIFY(!w.context().elements.layers().IsVisible(5));
    QCOMPARE(fieldText(w, StatusField::Layer), QStringLiteral("Lay 7"));
    QCOMPARE(pixelAt(w, 0, 0.5), w.plotArea()->view()->background());
    // Queues No for the questions the window may still ask before the session ends, since an empty
    // queue would answer Yes.
    s.dialogs->answers = {Dialogs::No, Dialogs::No};
  }

  void drawSolidLayerFillsTheSolidLayer() {
    Session s;
    TVnForm1& w = s.start();
    ElementStore& store = w.context().elements;
    const int solid = store.layers().solidLayer();
    NewElement p;
    p.type = ElementType::Point;
    p.layer = solid;
    // Four points on the solid layer mark a square from (1, 1) to (3, 3). Its centre (2, 2) stays
    // background until the solid layer is drawn.
    for (auto [x, y] : {std::pair{1.0, 1.0}, std::pair{3.0, 1.0}, std::pair{3.0, 3.0}, std::pair{1.0, 3.0}}) {
      p.p = {x, y, 0, 0, 0, 0};
      QVERIFY(store.Make(p) > 0);
    }
    w.plotArea()->Redraw();
    QCOMPARE(pixelAt(w, 2, 2), w.plotArea()->view()->background());
    auto* commands = w.findChild<LayerCommands*>(QStringLiteral("layerCommands"));
    QVERIFY(commands != nullptr);
    commands->SetRunner([](TLayersDialog& dialog) {
      dialog.drawSolidBox()->setChecked(true);
      return int(QDialog::Accepted);
    });
    commands->Open();
    // Checking the box both sets the draw-solid flag and makes the solid layer visible, so the
    // square's centre turns silver.
    QVERIFY(store.layers().drawSolidLayer());
    QVERIFY(store.layers().IsVisible(solid));
    QCOMPARE(pixelAt(w, 2, 2), kPalette[kPaletteSilver]);
    s.dialogs->answers = {Dialogs::No, Dialogs::No};
  }

  void okRedrawsAndTheToolPathFollowsItsLayer() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0 Y0 Z0\nG1 X2. F10.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.context().format.use[kOptTools] = false;  // the path alone on the plot area
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    w.plotArea()->Redraw();
    // (1, 0) lies halfway along the X0 to X2 move, on the plotted path.
    const std::uint32_t path = pixelAt(w, 1, 0);
    QVERIFY(path != w.plotArea()->view()->background());
    auto* commands = w.findChild<LayerCommands*>(QStringLiteral("layerCommands"));
    QString label;
    bool hide = true;
    commands->SetRunner([&](TLayersDialog& dialog) {
      // The tool path's row is kScratchLayer - 1, and its label names it as layer 253.
      label = dialog.layerList()->item(kScratchLayer - 1)->text();
      // hide is read through the reference, so later Opens can accept without hiding the layer.
      if (hide) dialog.SetLayerVisible(kScratchLayer, false);
      return int(QDialog::Accepted);
    });
    commands->Open();
    QVERIFY2(label.startsWith(QStringLiteral("Layer 253 (tool path)")), qPrintable(label));
    QCOMPARE(pixelAt(w, 1, 0), w.plotArea()->view()->background());  // hidden with its layer
    // OK without a change still redraws: a stray mark on the picture goes.
    w.plotArea()->canvas()->FillRect(10, 10, 13, 13, kRed);
    hide = false;
    commands->Open();
    QCOMPARE(w.plotArea()->canvas()->Pixel(11, 11), w.plotArea()->view()->background());
    commands->SetRunner([](TLayersDialog& dialog) {
      dialog.SetLayerVisible(kScratchLayer, true);
      return int(QDialog::Accepted);
    });
    commands->Open();
    // Showing the layer again brings back exactly the earlier path pixel.
    QCOMPARE(pixelAt(w, 1, 0), path);
  }

  void dialogButtonsAllOnAndAllOff() {
    // Everything starts visible except index 254, the solid layer, and every element count is
    // zero.
    LayerChoices c;
    c.visible.fill(true);
    c.visible[254] = false;
    std::array<int, 256> counts{};
    TLayersDialog dialog(c, counts);
    dialog.findChild<QPushButton*>(QStringLiteral("allOff"))->click();
    LayerChoices off = dialog.choices();
    QVERIFY(!off.visible[1]);
    QVERIFY(!off.visible[200]);
    // All On leaves 254 off, because the solid layer follows the Draw Solid box; checking that box
    // turns 254 on and sets the flag.
    dialog.findChild<QPushButton*>(QStringLiteral("allOn"))->click();
    LayerChoices on = dialog.choices();
    QVERIFY(on.visible[1]);
    QVERIFY(on.visible[200]);
    QVERIFY(!on.visible[254]);  // the solid layer follows "Draw Solid Layer"
    dialog.drawSolidBox()->setChecked(true);
    QVERIFY(dialog.choices().visible[254]);
    QVERIFY(dialog.choices().drawSolidLayer);
  }

private:
  QStringList m_failures;
};

QTEST_MAIN(LayersTest)
#include "layers_test.moc"
