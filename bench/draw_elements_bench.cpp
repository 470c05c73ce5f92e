// Redraw of a full drawing (4998 elements of every kind) into a 1280 x 960 pixel canvas: a mill
// drawing, the same on a lathe with the mirrored copy, and with the filled solid layer.
// Reports the time per redraw and the heap allocations per redraw (expected: none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "alloc_counter.h"
#include "base/headless_ui.h"
#include "cad/element_store.h"
#include "engine/context.h"
#include "view/pixel_canvas.h"
#include "view/plot_view.h"

namespace {

using namespace varnek;

enum class DrawingKind { Mill, LatheMirrored, SolidLayer };

// The view is held by pointer so that it can be made only after the store is full and the format
// is set.
struct Setup {
  HeadlessUi ui;
  Context ctx{ui};
  PixelCanvas canvas{1280, 960};
  std::unique_ptr<PlotView> view;

  explicit Setup(DrawingKind kind) {
    ctx.format.systemType = kind == DrawingKind::LatheMirrored ? SystemType::Lathe : SystemType::Mill;
    ctx.format.mirrorLatheCad = kind == DrawingKind::LatheMirrored;
    ElementStore& store = ctx.elements;
    // The elements lie on a grid of 97 columns: i = 200 is column 6, row 2, so x = -9.0 + 6 * 0.18
    // = -7.92 and y = -7.0 + 2 * 0.27 = -6.46.
    for (int i = 0; i < kLastElementSlot - 1; ++i) {
      NewElement e;
      const double x = -9.0 + (i % 97) * 0.18, y = -7.0 + (i / 97) * 0.27;
      // Colour indexes run from 1 to 14 in turn, so index 0 of the palette is never used.
      e.colour = kPalette[static_cast<std::size_t>(1 + i % 14)];
      e.style = 1;
      // Of every eight elements, three are lines and one each is an arc, a point, a text, an arrow
      // and a leader.
      switch (i % 8) {
        case 0:
        case 1:
        case 2:
          e.type = ElementType::Line;
          e.p = {x, y, 0, x + 0.15, y + 0.2, 0};
          break;
        case 3:
          e.type = ElementType::Arc;
          e.p = {x, y, 0, 0.08, 30, 300};
          break;
        case 4:
          e.type = ElementType::Point;
          e.p = {x, y, 0};
          // Only the solid-layer drawing puts its points on layer 254; the other two drawings
          // leave the layer as NewElement sets it.
          if (kind == DrawingKind::SolidLayer) e.layer = 254;
          break;
        case 5:
          e.type = ElementType::Text;
          e.text = "HOLE";
          e.style = 10;
          e.p = {x, y};
          break;
        case 6:
          e.type = ElementType::Arrow;
          e.p = {x, y, 0, static_cast<double>((i * 37) % 360)};
          break;
        default:
          e.type = ElementType::Leader;
          e.p = {x, y, x + 0.1, y + 0.1, 45};
          break;
      }
      store.Make(e);
    }
    if (kind == DrawingKind::SolidLayer) store.layers().SetDrawSolidLayer(true);
    view = std::make_unique<PlotView>(ctx, &canvas);
    view->Redraw();  // the solid layer's buffer grows here once
  }
};

void BM_RedrawDrawing(benchmark::State& state, DrawingKind kind) {
  Setup s(kind);
  // The count is taken after Setup, whose first Redraw is not timed, so one-time growth is kept
  // out of allocs_per_call.
  const std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    s.view->Redraw();
    // Reading one pixel through DoNotOptimize keeps the redraw's output in use.
    benchmark::DoNotOptimize(s.canvas.Pixel(640, 480));
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
  state.counters["elements"] = s.ctx.elements.count();
}

BENCHMARK_CAPTURE(BM_RedrawDrawing, mill, DrawingKind::Mill)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawDrawing, lathe_mirrored, DrawingKind::LatheMirrored)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawDrawing, solid_layer, DrawingKind::SolidLayer)->Unit(benchmark::kMillisecond);

}  // namespace
