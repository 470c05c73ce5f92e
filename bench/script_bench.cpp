// The script language on a large real program (../shared/corpus/large/lcnc_stellabee1.ngc,
// 169,220 lines, or the file named by VARNEK_BENCH_PROGRAM): a 10-statement WHILE loop over every
// line that reads the line number, looks for an X word, reads its value and keeps running sums.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "large_program.h"
#include "script/script_engine.h"

namespace {

using namespace varnek;

const std::string& largeProgram() {
  return bench::LargeProgram();
}

constexpr const char* kLoop =
    "WHILE,0,0\n"
    "#1=LINENO\n"
    "IFFIND,'X',4\n"
    "JUMP,5\n"
    ":4\n"
    "SAVEVAR,X,2\n"
    "#3=#3+#2\n"
    "#4=#4+1\n"
    ":5\n"
    "WEND\n";

void BM_ScriptWhileLoop(benchmark::State& state) {
  if (largeProgram().empty()) {
    state.SkipWithError("program not found: set VARNEK_BENCH_PROGRAM");
    return;
  }
  HeadlessUi ui;
  Context ctx(ui);
  MemoryTextBuffer program, script(kLoop);
  ctx.editors.SetSlot(1, &program);
  ctx.editors.SetSlot(ScriptEngine::kScriptSlot, &script);
  ScriptPort port;
  ScriptEngine engine(ctx, port);
  long long statements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    program.LoadText(largeProgram());
    engine.Reset();
    engine.SetVar(3, 0);
    engine.SetVar(4, 0);
    state.ResumeTiming();
    statements = engine.Run();
  }
  state.counters["lines"] = program.LineCount();
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["x_words"] = engine.GetVar(4);
}
BENCHMARK(BM_ScriptWhileLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
