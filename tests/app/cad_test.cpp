// The CAD commands with the real window: menu entries and tool buttons start them, real mouse
// clicks on the plot area feed them, Escape ends them; the element store and the picture change.
#include <QAction>
#include <QtTest>

#include "app/cad_commands.h"
#include "cadedit/cad_session.h"
#include "gui_fixture.h"
#include "plot_picks.h"
#include "view/plot_view.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Turns a widget pixel back into drawing coordinates through the top view; h and v are its
// horizontal and vertical values.
Point3 drawingOf(TVnForm1& w, QPoint p) {
  return w.plotArea()->view()->views().UnprojectPoint(kViewTop, p.x(), p.y());
}

// Same filter as elsewhere: only elements still live() are returned, so dropped or erased elements
// are not counted.
std::vector<CadElement> live(TVnForm1& w) {
  std::vector<CadElement> out;
  w.context().elements.ForEach([&](int, const CadElement& e) {
    if (e.live()) out.push_back(e);
  });
  return out;
}

// Reads the canvas buffer directly instead of grabbing the widget, so the value is a raw 32-bit
// pixel compared as a number.
std::uint32_t pixel(TVnForm1& w, QPoint p) {
  return w.plotArea()->canvas()->Pixel(p.x(), p.y());
}

}  // namespace

class CadTest : public QObject {
  Q_OBJECT

private slots:
  void twoClicksMakeALineAndDrawIt() {
    Session s;
    TVnForm1& w = s.start();
    w.plotArea()->Redraw();
    const QPoint a = pixelOf(w, -2, -1), b = pixelOf(w, 2, 1);
    // The pixel halfway between the two clicks lies on the line to be drawn; it is sampled before
    // the command so a change proves the line was painted.
    const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const std::uint32_t background = pixel(w, mid);
    trigger(w, QStringLiteral("cad:LINE: 2 POINTS"));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" LINE: 2 POINTS"));
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Pick First Point"));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, a);
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Pick Second Point"));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, b);
    const auto all = live(w);
    QCOMPARE(all.size(), std::size_t{1});
    QCOMPARE(all[0].type, ElementType::Line);
    // Expected ends come from unprojecting the clicked pixels, not from (-2,-1) and (2,1), because
    // a click can only land on a whole pixel.
    const Point3 pa = drawingOf(w, a), pb = drawingOf(w, b);
    QCOMPARE(all[0].p[0], pa.h);
    QCOMPARE(all[0].p[1], pa.v);
    QCOMPARE(all[0].p[3], pb.h);
    QCOMPARE(all[0].p[4], pb.v);
    QVERIFY(pixel(w, mid) != background);
    // The command stays for the next line.
    QCOMPARE(fieldText(w, StatusField::Prompt), QStringLiteral(" Pick First Point"));
    s.window->close();
  }

  // Two of the three arc points are given, then Escape; a third click afterwards would have
  // finished the arc if the command were still running.
  void escapeEndsTheCommandAndDropsTheHalfDoneElement() {
    Session s;
    TVnForm1& w = s.start();
    trigger(w, QStringLiteral("cad:ARC: 3 POINTS"));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 0, 0));
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 1, 1));
    QTest::keyClick(w.plotArea(), Qt::Key_Escape);
    auto* cad = w.findChild<CadCommands*>(QStringLiteral("cadCommands"));
    QVERIFY(cad != nullptr);
    QVERIFY(!cad->session().active());
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, pixelOf(w, 2, 0));
    // Neither the half-made arc nor a new element may be in the store.
    QVERIFY(live(w).empty());
    s.window->close();
  }

  void deleteButtonAndAClickOnTheLineErasesIt() {
    Session s;
    TVnForm1& w = s.start();
    NewElement e;
    e.type = ElementType::Line;
    e.p = {-2, 0, 0, 2, 0, 0};
    QCOMPARE(w.context().elements.Make(e), 1);
    w.plotArea()->Redraw();
    const QPoint on = pixelOf(w, 1, 0);
    // (1,1) is off the line, so its pixel serves as the background colour.
    const std::uint32_t background = pixel(w, pixelOf(w, 1, 1));
    QVERIFY(pixel(w, on) != background);
    trigger(w, QStringLiteral("tool_cad_delete"));
    QCOMPARE(fieldText(w, StatusField::Command), QStringLiteral(" DELETE ELEMENT"));
    // The click lands two pixels below the line, so erasing it relies on the pick tolerance, not
    // an exact hit.
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, on + QPoint(0, 2));
    QVERIFY(live(w).empty());
    // The erased line's pixel must go back to background, which shows the picture was redrawn
    // after the delete.
    QCOMPARE(pixel(w, on), background);
    trigger(w, QStringLiteral("tool_pick_end"));  // a mode button works while a command waits
    QCOMPARE(cad(w).pickMode(), PickMode::End);
    s.window->close();
  }

  // The stub records every caption and label it is asked with and always answers 0.75, so a single
  // click on the centre is enough to finish the command.
  void typedRadiusMakesTheCircle() {
    Session s;
    TVnForm1& w = s.start();
    auto* cad = w.findChild<CadCommands*>(QStringLiteral("cadCommands"));
    QStringList asked;
    cad->SetValueAsker([&](const QString& caption, const QString& label, double& value) {
      asked << caption + QLatin1Char('/') + label;
      value = 0.75;
      return true;
    });
    trigger(w, QStringLiteral("cad:ARC: CENTER AND RADIUS"));
    const QPoint c = pixelOf(w, 1, 1);
    QTest::mouseClick(w.plotArea(), Qt::LeftButton, Qt::NoModifier, c);
    // Exactly one question is asked, with caption Radius and label Radius:.
    QCOMPARE(asked, QStringList{QStringLiteral("Radius/Radius:")});
    const auto all = live(w);
    QCOMPARE(all.size(), std::size_t{1});
    QCOMPARE(all[0].type, ElementType::Arc);
    QCOMPARE(all[0].p[3], 0.75);
    QCOMPARE(all[0].p[5], 360.0);
    s.window->close();
  }

private:
  // Returns the session of the CadCommands child; like the other lookups it assumes the child
  // exists.
  static CadSession& cad(TVnForm1& w) {
    return w.findChild<CadCommands*>(QStringLiteral("cadCommands"))->session();
  }
};

QTEST_MAIN(CadTest)
#include "cad_test.moc"
