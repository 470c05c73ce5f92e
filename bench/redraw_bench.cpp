// Redraw of the plot area from a kept tool path of one million segments into a 1280 x 960 pixel
// canvas: the whole path in view, zoomed far in (most segments off the window), segments
// shorter than a pixel, a path with arcs, and the same path in a rotated view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "base/headless_ui.h"
#include "engine/context.h"
#include "view/pixel_canvas.h"
#include "view/plot_view.h"

namespace {

using namespace varnek;

constexpr std::size_t kSegments = 1000000;

enum class PathKind { Walk, Tiny, Arcs };

// A pocket-like path: rows of short feed moves back and forth (each 0.02 to 0.05 units) across a
// 20 x 15 area, with a rapid every 1000 moves; `Tiny` shrinks the whole path to 0.02 units
// across, `Arcs` makes every fifth move an arc.
struct Setup {
  HeadlessUi ui;
  Context ctx{ui};
  PixelCanvas canvas{1280, 960};
  std::unique_ptr<PlotView> view;

  explicit Setup(PathKind kind) {
    ctx.format.systemType = SystemType::Mill;
    ctx.format.views = {-70.0, 0.0, -20.0};
    const double scale = kind == PathKind::Tiny ? 0.001 : 1.0;
    ToolPath& path = ctx.engine.toolPath;
    double h = -10.0, v = -7.5, d = 0.0;
    int row = 0;
    for (std::size_t i = 0; i < kSegments; ++i) {
      PathSegment s;
      s.colour = (i % 1000 == 0) ? kRapidColour : kFeedColour;
      s.style = (i % 1000 == 0) ? kStyleRapid : kStyleFeed;
      const double step = 0.02 + 0.03 * ((i * 7919) % 100) / 100.0;
      double nh = h + ((row % 2) ? -step : step);
      double nv = v;
      if (nh > 10.0 || nh < -10.0) {
        nh = h;
        nv = v + 0.25;
        if (nv > 7.5) nv = -7.5;
        ++row;
      }
      d = -0.5 * std::sin(i * 0.001);
      s.start = {h * scale, v * scale, d};
      s.end = {nh * scale, nv * scale, d};
      if (kind == PathKind::Arcs && i % 5 == 0 && nv == v) {
        s.kind = SegmentKind::Arc;
        s.centre = {(h + nh) / 2.0, v, d};
        s.radius = std::fabs(nh - h) / 2.0;
        s.angle1 = nh > h ? 0.0 : 180.0;
        s.angle2 = s.angle1 + 180.0;
      }
      path.Add(s);
      h = nh;
      v = nv;
    }
    view = std::make_unique<PlotView>(ctx, &canvas);
  }
};

void report(benchmark::State& state) {
  state.counters["segments_per_s"] =
      benchmark::Counter(static_cast<double>(kSegments) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RedrawZoomAll(benchmark::State& state) {
  Setup s(PathKind::Walk);
  s.view->ZoomAll();
  for (auto _ : state) {
    s.view->Redraw();
    benchmark::DoNotOptimize(s.canvas.pixels().data());
  }
  report(state);
}
BENCHMARK(BM_RedrawZoomAll)->Unit(benchmark::kMillisecond);

void BM_RedrawZoomedIn(benchmark::State& state) {
  Setup s(PathKind::Walk);
  s.view->ZoomAll();
  for (int i = 0; i < 8; ++i) s.view->Zoom(kZoomDouble);
  for (auto _ : state) {
    s.view->Redraw();
    benchmark::DoNotOptimize(s.canvas.pixels().data());
  }
  report(state);
}
BENCHMARK(BM_RedrawZoomedIn)->Unit(benchmark::kMillisecond);

void BM_RedrawSubPixel(benchmark::State& state) {
  Setup s(PathKind::Tiny);
  s.view->views().state(kViewTop).plotHeight = 1.0;  // the path is 0.02 across: a few pixels
  s.view->views().Recompute(kViewTop);
  for (auto _ : state) {
    s.view->Redraw();
    benchmark::DoNotOptimize(s.canvas.pixels().data());
  }
  report(state);
}
BENCHMARK(BM_RedrawSubPixel)->Unit(benchmark::kMillisecond);

void BM_RedrawWithArcs(benchmark::State& state) {
  Setup s(PathKind::Arcs);
  s.view->ZoomAll();
  for (auto _ : state) {
    s.view->Redraw();
    benchmark::DoNotOptimize(s.canvas.pixels().data());
  }
  report(state);
}
BENCHMARK(BM_RedrawWithArcs)->Unit(benchmark::kMillisecond);

void BM_RedrawUserView(benchmark::State& state) {
  Setup s(PathKind::Walk);
  s.view->SetView(kViewUser);
  s.view->ZoomAll();
  for (auto _ : state) {
    s.view->Redraw();
    benchmark::DoNotOptimize(s.canvas.pixels().data());
  }
  report(state);
}
BENCHMARK(BM_RedrawUserView)->Unit(benchmark::kMillisecond);

// Zoom and pan as the user does them: each is a full redraw.
void BM_PanStep(benchmark::State& state) {
  Setup s(PathKind::Walk);
  s.view->ZoomAll();
  int i = 0;
  for (auto _ : state) {
    const int dx = (i++ % 2) ? 5 : -5;
    s.view->Pan(600, 400, 600 + dx, 400);
    benchmark::DoNotOptimize(s.canvas.pixels().data());
  }
  report(state);
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Moves as the plot hands them over: each drawn, then the tool outline moved to its end (the
// outline shown, as without animation) or not (option "Tools" off).
void BM_PlotMoves(benchmark::State& state) {
  Setup s(PathKind::Walk);
  s.ctx.format.use[kOptTools] = state.range(0) != 0;
  s.view->ZoomAll();
  const ToolPath& path = s.ctx.engine.toolPath;
  constexpr std::size_t kMoves = 100000;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kMoves; ++i) {
      const PathSegment seg = path.Get(i);
      s.view->AddSegment(seg);
      s.view->ShowTool(1, seg);
    }
    benchmark::DoNotOptimize(s.canvas.pixels().data());
  }
  state.counters["moves_per_s"] =
      benchmark::Counter(static_cast<double>(kMoves) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlotMoves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
