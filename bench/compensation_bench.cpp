// Plotting a contour of lines and arcs with cutter compensation on (each move looks one block
// ahead) and the same program with "Cutter Comp" off, where no move pays for compensation.
// Reports the time per plotted line.
#include <benchmark/benchmark.h>

#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"

namespace {

using namespace varnek;

// 250 passes round a rounded square: 4 lines and 4 quarter arcs a pass.
std::string contour() {
  std::string program = "(TOR R.25)\nG0 X-1. Y0\nG41 G1 X0 Y0 F10.\n";
  for (int i = 0; i < 250; ++i) {
    program += "X4.\nG3 X5. Y1. R1.\nG1 Y4.\nG3 X4. Y5. R1.\nG1 X1.\nG3 X0 Y4. R1.\nG1 Y1.\nG3 X1. Y0 R1.\n";
  }
  return program + "G40 G0 X-1.\nM30\n";
}

void plotContour(benchmark::State& state, bool compensation) {
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.systemType = SystemType::Mill;
  ctx.format.use[kOptSubprograms] = true;
  ctx.format.use[kOptCutterComp] = compensation;
  MemoryTextBuffer text(contour());
  ctx.editors.SetSlot(1, &text);
  for (auto _ : state) {
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
    RunPlot(ctx, PlotMode::All);
    benchmark::DoNotOptimize(ctx.engine.toolPath.size());
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}

void BM_ContourWithCompensation(benchmark::State& state) {
  plotContour(state, true);
}
BENCHMARK(BM_ContourWithCompensation);

void BM_ContourWithoutCompensation(benchmark::State& state) {
  plotContour(state, false);
}
BENCHMARK(BM_ContourWithoutCompensation);

}  // namespace
