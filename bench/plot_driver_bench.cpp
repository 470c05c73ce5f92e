// The plot driver on programs that are mostly program flow: a WHILE loop with an assignment and
// a move per pass, subprogram calls with a repeat count, and a straight list of moves. Reports
// the time per executed line.
#include <benchmark/benchmark.h>

#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"

namespace {

using namespace varnek;

void runProgram(benchmark::State& state, const std::string& program, long long linesPerRun) {
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.systemType = SystemType::Mill;
  ctx.format.use[kOptSubprograms] = true;
  MemoryTextBuffer text(program);
  ctx.editors.SetSlot(1, &text);
  for (auto _ : state) {
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
    RunPlot(ctx, PlotMode::All);
    benchmark::DoNotOptimize(ctx.engine.toolPath.size());
  }
  state.SetItemsProcessed(state.iterations() * linesPerRun);
}

// 1000 passes of WHILE, move, assignment, END: 4 lines a pass.
void BM_WhileLoop(benchmark::State& state) {
  runProgram(state, "#1=0\nWHILE [#1 LT 1000] DO1\nG91 G1 X.001 F10.\n#1=#1+1\nEND1\nM30\n", 4000);
}
BENCHMARK(BM_WhileLoop);

// 1000 calls of a two-line subprogram through a repeat count: 3 lines a call.
void BM_RepeatedCalls(benchmark::State& state) {
  runProgram(state, "G90\nM98 P100 L1000\nM30\nO100\nG91 G1 X.001 F10.\nM99\n", 3000);
}
BENCHMARK(BM_RepeatedCalls);

// 1000 plain moves.
void BM_PlainMoves(benchmark::State& state) {
  std::string program = "G90 G1 F10.\n";
  for (int i = 0; i < 1000; ++i) program += "X" + std::to_string(i % 7) + ". Y" + std::to_string(i % 5) + ".\n";
  runProgram(state, program + "M30\n", 1000);
}
BENCHMARK(BM_PlainMoves);

}  // namespace
