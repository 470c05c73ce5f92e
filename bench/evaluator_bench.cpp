// Evaluate on the texts it sees while plotting: plain address values, bracket arithmetic
// already turned into parentheses, and function calls. Reports the time per call and the
// heap allocations per call (expected: none).
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <string_view>

#include "alloc_counter.h"
#include "base/evaluator.h"
#include "base/plain_number.h"

namespace {

constexpr std::string_view kTexts[] = {
    "1.5",          "-12.3456",  "100",           "(1+2)*3",
    "(12.5-0.4)/2", "SIN(30)*2", "SQRT(3^2+4^2)", "-(25.4*ROUND(12.3456/25.4))",
};

void BM_Evaluate(benchmark::State& state) {
  std::string_view text = kTexts[state.range(0)];
  state.SetLabel(std::string(text));
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.data());
    varnek::EvalResult r = varnek::Evaluate(text);
    benchmark::DoNotOptimize(r);
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_Evaluate)->DenseRange(0, static_cast<int>(std::size(kTexts)) - 1);

void BM_EvaluateCompact(benchmark::State& state) {
  std::string_view text = " 12.5 - 0.4 * 3 ";
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.data());
    varnek::EvalResult r = varnek::EvaluateCompact(text);
    benchmark::DoNotOptimize(r);
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_EvaluateCompact);

// The quick reading of plain numbers that the lexer tries before the evaluator.
constexpr std::string_view kPlainTexts[] = {"1.5", "-12.3456", "100", "149.850 "};

void BM_ReadPlainNumber(benchmark::State& state) {
  std::string_view text = kPlainTexts[state.range(0)];
  state.SetLabel(std::string(text));
  std::size_t before = varnek::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.data());
    double value = 0.0;
    bool ok = varnek::ReadPlainNumber(text, value);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(value);
  }
  state.counters["allocs_per_call"] = varnek::bench::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_ReadPlainNumber)->DenseRange(0, static_cast<int>(std::size(kPlainTexts)) - 1);

}  // namespace
