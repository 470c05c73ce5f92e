#pragma once

// Helpers of the GUI tests that click in the plot area and start commands by their actions.

#include <QAction>
#include <QtTest>

#include "app/main_window.h"
#include "app/plot_area.h"
#include "view/plot_view.h"

namespace varnek::testing_gui {

// The plot area pixel of a drawing point in the Top view.
inline QPoint pixelOf(TVnForm1& w, double x, double y) {
  const ViewSet& views = w.plotArea()->view()->views();
  const ScreenPoint p = views.ProjectPoint(kViewTop, {x, y, 0});
  const PixelPoint off = views.WindowOffset(kViewTop);
  return QPoint(static_cast<int>(p.x) + off.x, static_cast<int>(p.y) + off.y);
}

// Triggers the window's action of that object name, which must be there and enabled.
inline void trigger(TVnForm1& w, const QString& name) {
  QAction* a = w.Action(name);
  QVERIFY2(a != nullptr && a->isEnabled(), qPrintable(name));
  a->trigger();
}

}  // namespace varnek::testing_gui
