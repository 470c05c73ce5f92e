// An element pick in a full drawing (4998 elements of every kind) in the Top view and in the
// User view, and one click of a construction command (pick, make, draw).
#include <benchmark/benchmark.h>

#include <memory>

#include "base/headless_ui.h"
#include "cad/element_store.h"
#include "cadedit/cad_session.h"
#include "cadedit/pick.h"
#include "engine/context.h"
#include "view/pixel_canvas.h"
#include "view/plot_view.h"

namespace {

using namespace varnek;

struct Setup {
  HeadlessUi ui;
  Context ctx{ui};
  PixelCanvas canvas{1280, 960};
  PlotView view{ctx, &canvas};

  Setup() {
    for (int i = 0; i < kLastElementSlot - 1; ++i) {
      NewElement e;
      const double x = -9.0 + (i % 97) * 0.18, y = -7.0 + (i / 97) * 0.27;
      switch (i % 4) {
        case 0:
        case 1:
          e.type = ElementType::Line;
          e.p = {x, y, 0, x + 0.15, y + 0.2, 0};
          break;
        case 2:
          e.type = ElementType::Arc;
          e.p = {x, y, 0, 0.08, 30, 300};
          break;
        default:
          e.type = ElementType::Point;
          e.p = {x, y, 0};
          break;
      }
      ctx.elements.Make(e);
    }
    view.ZoomAll();
  }
};

void pickIn(benchmark::State& state, int view) {
  Setup s;
  if (view != kViewTop) s.view.SetView(view);
  const Picker picker(s.ctx.elements, s.view.views(), 6);
  // A click on the middle of the last line of the table (element 4997: column 49 of row 51), so
  // the whole table is searched.
  const ScreenPoint at =
      s.view.views().ProjectPoint(view, {-9.0 + 49 * 0.18 + 0.075, -7.0 + 51 * 0.27 + 0.1, 0});
  int found = 0;
  for (auto _ : state) {
    found = picker.PickElement(view, static_cast<double>(at.x), static_cast<double>(at.y), PickKind::Any);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}

void BM_ElementPickTopView(benchmark::State& state) {
  pickIn(state, kViewTop);
}
void BM_ElementPickUserView(benchmark::State& state) {
  pickIn(state, kViewUser);
}

// One click of POINT X,Y: point pick, make, draw.
void BM_ConstructPointClick(benchmark::State& state) {
  Setup s;
  s.ctx.elements.Free(kLastElementSlot - 1);
  CadSession session(s.ctx, s.view);
  session.Start("POINT X,Y");
  for (auto _ : state) {
    session.ClickInView(kViewTop, 640, 480);
    state.PauseTiming();
    s.ctx.elements.Free(kLastElementSlot - 1);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_ElementPickTopView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ElementPickUserView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConstructPointClick)->Unit(benchmark::kMicrosecond);

}  // namespace
