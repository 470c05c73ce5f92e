// APT output of the large real program against a plain plot of it: the command plots the same
// program with the writer listening and every statement going to a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "large_program.h"
#include "output/apt_command.h"

namespace {

using namespace varnek;

// Both benchmarks plot from this one setup; members are built in declaration order, so ui exists
// before ctx takes it, and text must outlive every plot because slot 1 holds only its address.
struct LargeSetup {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text{bench::LargeProgram()};
  LargeSetup() {
    ctx.format.systemType = SystemType::Mill;
    ctx.format.use[kOptSubprograms] = true;
    ctx.editors.SetSlot(1, &text);
  }
};

void BM_LargePlainPlot(benchmark::State& state) {
  // An empty text means no program file was found, so the benchmark reports an error and returns
  // before any setup is built.
  if (bench::LargeProgram().empty()) return state.SkipWithError("large program not found");
  LargeSetup s;
  for (auto _ : state) {
    ResetPlot(s.ctx);
    s.ctx.engine.toolPath.Clear();
    RunPlot(s.ctx, PlotMode::All);
    benchmark::DoNotOptimize(s.ctx.engine.toolPath.size());
  }
}
BENCHMARK(BM_LargePlainPlot)->Unit(benchmark::kMillisecond);

void BM_LargeAptOutput(benchmark::State& state) {
  if (bench::LargeProgram().empty()) return state.SkipWithError("large program not found");
  LargeSetup s;
  // The process id in the file name keeps two benchmark processes from writing to the same file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("varnek_bench_" + std::to_string(::getpid()) + ".apt"))
          .string();
  for (auto _ : state) {
    s.ctx.engine.toolPath.Clear();
    if (!RunAptOutput(s.ctx, path)) return state.SkipWithError("APT file not written");
  }
  // The error_code forms keep a missing file from throwing, and the bytes counter is the file size
  // after the last iteration.
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_LargeAptOutput)->Unit(benchmark::kMillisecond);

}  // namespace
