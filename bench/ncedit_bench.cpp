// NC text transformations on a large real program (../shared/corpus/large/lcnc_stellabee1.ngc,
// 169,220 lines, or the file named by VARNEK_BENCH_PROGRAM): Renumber, Scale, Shift and Remove
// Spaces over the whole program, and Compare Files of it against a copy with 1,000 scattered
// edits. Each iteration loads the program afresh (not timed) and runs one operation as the menu
// does, undo recording included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "large_program.h"
#include "ncedit/address_ops.h"
#include "ncedit/compare.h"
#include "ncedit/renumber.h"
#include "ncedit/tidy.h"

namespace {

using namespace varnek;

const std::string& program() {
  return bench::LargeProgram();
}

template <typename Op>
void runOperation(benchmark::State& state, Op op) {
  if (program().empty()) {
    state.SkipWithError("program not found: set VARNEK_BENCH_PROGRAM");
    return;
  }
  HeadlessUi ui;
  Context ctx(ui);
  ctx.format.letters1['N' - 'A'] = {'N', 5, 0, false, false, false};
  MemoryTextBuffer buffer;
  ctx.editors.SetSlot(1, &buffer);
  int lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    buffer.LoadText(program());
    lines = buffer.LineCount();
    state.ResumeTiming();
    op(ctx);
    benchmark::DoNotOptimize(buffer.GetLine(1));
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_Renumber(benchmark::State& state) {
  runOperation(state, [](Context& ctx) { Renumber(ctx, 1, {10, 10}); });
}
BENCHMARK(BM_Renumber)->Unit(benchmark::kMillisecond);

void BM_ScaleX(benchmark::State& state) {
  runOperation(state, [](Context& ctx) { Scale(ctx, 1, 'X', 25.4); });
}
BENCHMARK(BM_ScaleX)->Unit(benchmark::kMillisecond);

void BM_ShiftX(benchmark::State& state) {
  runOperation(state, [](Context& ctx) { Shift(ctx, 1, 'X', 1.5); });
}
BENCHMARK(BM_ShiftX)->Unit(benchmark::kMillisecond);

void BM_RemoveSpaces(benchmark::State& state) {
  runOperation(state, [](Context& ctx) { RemoveSpaces(ctx, 1); });
}
BENCHMARK(BM_RemoveSpaces)->Unit(benchmark::kMillisecond);

// The program's lines and a copy with 1,000 edits spread over it: changed, deleted and added lines.
struct ComparePair {
  std::vector<std::string> a, b;
};

const ComparePair& comparePair() {
  static const ComparePair pair = [] {
    ComparePair p;
    p.a = SplitLines(program(), false);
    const size_t step = std::max<size_t>(1, p.a.size() / 1000);
    for (size_t i = 0; i < p.a.size(); ++i) {
      if (i % step != step / 2 || i / step >= 1000) {
        p.b.push_back(p.a[i]);
        continue;
      }
      switch ((i / step) % 3) {
        case 0:
          p.b.push_back(p.a[i] + " M8");
          break;  // changed
        case 1:
          break;  // deleted
        default:
          p.b.push_back("(ADDED)");
          p.b.push_back(p.a[i]);
          break;  // added
      }
    }
    return p;
  }();
  return pair;
}

// The command-line comparison: hashes, difference and records.
void BM_CompareLines(benchmark::State& state) {
  const ComparePair& p = comparePair();
  if (p.a.empty()) {
    state.SkipWithError("program not found: set VARNEK_BENCH_PROGRAM");
    return;
  }
  const std::vector<std::string_view> a(p.a.begin(), p.a.end()), b(p.b.begin(), p.b.end());
  int changes = 0;
  for (auto _ : state) changes = CompareLines(a, b).Changes();
  state.counters["changes"] = changes;
}
BENCHMARK(BM_CompareLines)->Unit(benchmark::kMillisecond);

// Compare Files on two editors: blank lines removed, compared, editors lined up.
void BM_CompareFiles(benchmark::State& state) {
  const ComparePair& p = comparePair();
  if (p.a.empty()) {
    state.SkipWithError("program not found: set VARNEK_BENCH_PROGRAM");
    return;
  }
  std::string second;
  for (const std::string& line : p.b) second += line + "\n";
  HeadlessUi ui;
  Context ctx(ui);
  MemoryTextBuffer one, two;
  ctx.editors.SetSlot(1, &one);
  ctx.editors.SetSlot(2, &two);
  CompareResult result;
  std::vector<std::pair<int, LineMark>> marks;
  for (auto _ : state) {
    state.PauseTiming();
    one.LoadText(program());
    two.LoadText(second);
    state.ResumeTiming();
    CompareFiles(ctx, result, marks);
  }
  state.counters["changes"] = result.Changes();
}
BENCHMARK(BM_CompareFiles)->Unit(benchmark::kMillisecond);

}  // namespace
