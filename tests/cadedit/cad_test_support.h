#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "cad/element_store.h"
#include "cadedit/cad_session.h"
#include "engine/context.h"
#include "view/pixel_canvas.h"
#include "view/plot_view.h"

namespace varnek {

// A mill drawing in a 1000 x 800 pixel plot area at 100 pixels per unit, the origin in the
// middle of the Top view; a command session on it.
struct CadSetup {
  HeadlessUi ui;
  Context ctx{ui};
  PixelCanvas canvas{1000, 800};
  PlotView view{ctx, &canvas};
  CadSession session{ctx, view};
  std::vector<std::vector<std::string>> analyses;

  CadSetup() {
    ui.SetPolicy(WarningAnswer::Ok);
    ViewState& s = view.views().state(kViewTop);
    s.plotHeight = 4.0;
    s.centreH = 0;
    s.centreV = 0;
    view.views().Recompute(kViewTop);
    session.SetAnalysisSink([this](const std::vector<std::string>& lines) { analyses.push_back(lines); });
  }
  ElementStore& store() { return ctx.elements; }
  // Pixels of a drawing point in the Top view.
  static double px(double x) { return 500.0 + 100.0 * x; }
  static double py(double y) { return 400.0 - 100.0 * y; }
  bool click(double x, double y) { return session.ClickInView(kViewTop, px(x), py(y)); }
  int line(double x1, double y1, double x2, double y2) {
    NewElement e;
    e.type = ElementType::Line;
    e.p = {x1, y1, 0, x2, y2, 0};
    return store().Make(e);
  }
  int arc(double cx, double cy, double r, double start = 0, double end = 360) {
    NewElement e;
    e.type = ElementType::Arc;
    e.p = {cx, cy, 0, r, start, end};
    return store().Make(e);
  }
  int point(double x, double y) {
    NewElement e;
    e.type = ElementType::Point;
    e.p = {x, y, 0, 0, 0, 0};
    return store().Make(e);
  }
  // The warnings and plain messages shown, in order.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages())
      if (m.kind == HeadlessUi::Message::Warning || m.kind == HeadlessUi::Message::Info)
        out.push_back(m.text);
    return out;
  }
  // Live elements in slot order.
  std::vector<CadElement> live() {
    std::vector<CadElement> out;
    store().ForEach([&](int, const CadElement& e) {
      if (e.live()) out.push_back(e);
    });
    return out;
  }
};

inline void ExpectValues(const CadElement& e, std::vector<double> values, double tol = 1e-6) {
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(e.p[i], values[i], tol) << "value " << i + 1;
}

}  // namespace varnek
