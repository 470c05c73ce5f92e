#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace varnek::bench {

// Number of calls of the global operator new (every form) since the benchmark program
// started. alloc_counter.cpp replaces operator new and delete for the whole benchmark
// program; a benchmark reads the count before and after its loop:
//
//   std::size_t before = AllocationCount();
//   for (auto _ : state) ...;
//   state.counters["allocs_per_call"] = AllocationsPerIteration(state, before);
std::size_t AllocationCount();

// Allocations per iteration of a finished benchmark loop, counted from `before`.
inline double AllocationsPerIteration(const benchmark::State& state, std::size_t before) {
  std::size_t iterations = static_cast<std::size_t>(state.iterations());
  if (iterations == 0) return 0.0;
  return static_cast<double>(AllocationCount() - before) / static_cast<double>(iterations);
}

}  // namespace varnek::bench
