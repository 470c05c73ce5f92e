// The block interpreter per block on the blocks of a 3D surfacing program, the plot driver over a
// whole surfacing program (time per line), and loading and reading a large program text.
// Reports the heap allocations per block (expected: 1/4096, the kept path's chunks).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "alloc_counter.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/interpret.h"
#include "engine/plot_driver.h"

namespace {

using namespace varnek;

// A surfacing program of `rows` zig-zag rows of `perRow` points (the shape of
// bench/gen_surfacing.sh): a header, one G1 X Y Z F block, then X Z blocks and a Y Z step over
// at each row's end.
std::string surfacing(int rows, int perRow) {
  std::string p = "O1000 (SURFACE FINISH)\nN10 G21 G17 G40 G49 G80 G90 G94\nN20 T1 M06 (BALL 6MM)\n"
                  "N30 G54\nN40 S12000 M03\nN50 G0 X0. Y0.\nN60 G43 Z15. H1\n";
  char line[96];
  int n = 60;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < perRow; ++col) {
      const double x = (row % 2 == 0 ? col : perRow - 1 - col) * (150.0 / (perRow - 1));
      const double y = row * 0.1;
      const double z = -3.0 + 1.6 * std::sin(x / 11.0) * std::cos(y / 17.0);
      n += 10;
      if (row == 0 && col == 0) {
        std::snprintf(line, sizeof line, "N%d G1 X%.3f Y%.3f Z%.3f F1500.\n", n, x, y, z);
      } else if (col == 0) {
        std::snprintf(line, sizeof line, "N%d Y%.3f Z%.3f\n", n, y, z);
      } else {
        std::snprintf(line, sizeof line, "N%d X%.3f Z%.3f\n", n, x, z);
      }
      p += line;
    }
  }
  return p + "G0 Z15.\nM05\nM30\n";
}

constexpr std::string_view kBlocks[] = {
    "N120 X1.234 Z-6.213",
    "N130 X1.384 Z-6.177",
    "N140 Y0.100 Z-4.626",
    "N150 G1 X149.850 Y0.1 Z-4.633 F1500.",
    " X3.2040 Z-0.1539",
    "G1 X3.2100 Z-0.1530",
};

// One block through ReadBlock and the motion routine into the kept path.
void BM_InterpretBlock(benchmark::State& state) {
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.systemType = SystemType::Mill;
  ResetPlot(ctx);
  const std::string_view block = kBlocks[state.range(0)];
  // Incremental, so that every block moves and keeps a segment.
  InterpretBlock(ctx, 1, "G91 G1 F1000.");
  std::size_t before = bench::AllocationCount();
  std::size_t i = 0;
  for (auto _ : state) {
    InterpretBlock(ctx, 1, block);
    // Keeps the path from growing without bound; its next chunk is then one allocation per 4096
    // blocks.
    if (++i % 4096 == 0) {
      state.PauseTiming();
      ctx.engine.toolPath.Clear();
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_block"] = bench::AllocationsPerIteration(state, before);
  state.SetLabel(std::string(block));
}
BENCHMARK(BM_InterpretBlock)->DenseRange(0, static_cast<int>(std::size(kBlocks)) - 1);

// The whole plot run of a 20,000-line surfacing program; items are lines.
void BM_PlotSurfacing(benchmark::State& state) {
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.systemType = SystemType::Mill;
  ctx.format.use[kOptSubprograms] = true;
  const std::string program = surfacing(20, 1000);
  MemoryTextBuffer text(program);
  ctx.editors.SetSlot(1, &text);
  for (auto _ : state) {
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
    RunPlot(ctx, PlotMode::All);
    benchmark::DoNotOptimize(ctx.engine.toolPath.size());
  }
  state.SetItemsProcessed(state.iterations() * text.LineCount());
}
BENCHMARK(BM_PlotSurfacing)->Unit(benchmark::kMillisecond);

// Loading a 200,000-line program into a buffer, and reading every line of it in order.
void BM_LoadProgram(benchmark::State& state) {
  const std::string program = surfacing(200, 1000);
  MemoryTextBuffer text;
  for (auto _ : state) {
    std::string bytes = program;
    text.AdoptText(std::move(bytes));
    benchmark::DoNotOptimize(text.LineCount());
  }
  state.SetItemsProcessed(state.iterations() * text.LineCount());
}
BENCHMARK(BM_LoadProgram)->Unit(benchmark::kMillisecond);

void BM_ReadLinesInOrder(benchmark::State& state) {
  MemoryTextBuffer text(surfacing(200, 1000));
  const int count = text.LineCount();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int n = 1; n <= count; ++n) total += text.GetLine(n).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadLinesInOrder)->Unit(benchmark::kMillisecond);

}  // namespace
