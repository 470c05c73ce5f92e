// The plot's pre-processor: the first 10,000 lines of the large real program plotted through a
// script pre-processor that upper-cases each line and plots it (goal: under 2 s), beside the same
// lines plotted plainly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "large_program.h"
#include "script/pre_processor.h"
#include "script/script_engine.h"

namespace {

using namespace varnek;

// Both benchmarks plot the same first 10,000 lines of the large program, so the pre-processed and
// plain timings can be compared.
constexpr int kLines = 10000;

// Each pass finds the next line break and steps past it, so the result ends with the count-th
// line's break. For "a\nb\nc" and count 2, at goes 0 → 2 → 4 and the result is "a\nb\n". With
// fewer lines than count, find returns npos and the whole text is returned. A count of 0 gives an
// empty string.
std::string firstLines(const std::string& text, int count) {
  size_t at = 0;
  for (int n = 0; n < count && at != std::string::npos; ++n) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return text.substr(0, at == std::string::npos ? text.size() : at);
}

// Only RunPlot is timed. Before each run the program is reloaded and the plot and tool path are
// cleared, so every iteration plots the same text from the start. The script file's name carries
// the process id, so benchmark processes running at once each write their own file.
void plotThrough(benchmark::State& state, bool preProcessed) {
  const std::string& large = bench::LargeProgram();
  if (large.empty()) {
    state.SkipWithError("program not found: set VARNEK_BENCH_PROGRAM");
    return;
  }
  const std::string text = firstLines(large, kLines);
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("varnek_bench_pre_" + std::to_string(::getpid()) + ".scr");
  // The temporary stream is closed at the end of this statement, so the script is flushed to disk
  // before Setup is given its path.
  std::ofstream(script) << "UPPER,&\nPLOT,&\n";
  HeadlessUi ui;
  Context ctx(ui);
  MemoryTextBuffer program, scriptText;
  ctx.editors.SetSlot(1, &program);
  ctx.editors.SetSlot(ScriptEngine::kScriptSlot, &scriptText);
  ScriptPort port;
  ScriptEngine engine(ctx, port);
  PreProcessorObjects objects;
  PreProcessor pre(engine, objects);
  // Without this, no pre-processor is set and the plot reads editor 1 plainly.
  if (preProcessed) {
    pre.Setup(script.string(), kPreProcessorScript);
    ctx.plot.SetPreProcessor(&pre);
  }
  size_t segments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    program.LoadText(text);
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
    state.ResumeTiming();
    RunPlot(ctx, PlotMode::All);
    segments = ctx.engine.toolPath.size();
  }
  // The file is only written and removed on runs that were not skipped. The counters report the
  // last iteration.
  std::filesystem::remove(script);
  state.counters["lines"] = program.LineCount();
  state.counters["segments"] = static_cast<double>(segments);
}

void BM_PreProcessorScript10k(benchmark::State& state) {
  plotThrough(state, true);
}
void BM_PlainPlot10k(benchmark::State& state) {
  plotThrough(state, false);
}
BENCHMARK(BM_PreProcessorScript10k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainPlot10k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
