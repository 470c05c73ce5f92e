// Runs a small program through the plot driver: Reset NC, then a few runs in the different modes,
// bounded in blocks. The first bytes choose the machine format (code format, machine type, twin
// turrets, options such as Step Subs, Block Skip, stops, breakpoints, the syntax check with every
// warning) and how warnings are answered; the rest is the program text (for twin turrets the
// same text is turret B's program). Program files are looked for in a folder that does not exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"

namespace {

using namespace varnek;

constexpr size_t kHeader = 6;
constexpr long long kMaxBlocks = 3000;

void check(bool condition) {
  if (!condition) std::abort();
}

void checkState(const Context& ctx) {
  check(ctx.calls.depth >= 0 && ctx.calls.depth <= CallStack::kMaxDepth);
  check(ctx.variables.level() >= 0 && ctx.variables.level() < VariableStore::kLevels);
  check(!ctx.plot.running);
  check(ctx.plot.fileDepth == 0);
  check(ctx.engine.strategies.flow == nullptr);
  check(ctx.plot.channel == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  HeadlessUi ui((data[0] & 1) ? WarningAnswer::Cancel : WarningAnswer::Ok);
  Context ctx(ui);
  MachineFormat& f = ctx.format;
  static constexpr CodeFormat kFormats[4] = {CodeFormat::Fanuc, CodeFormat::Fanuc, CodeFormat::Okuma,
                                             CodeFormat::Other};
  f.codeFormat = kFormats[(data[0] >> 1) & 3];
  f.systemType = (data[0] & 8) ? SystemType::Lathe : SystemType::Mill;
  f.twinTurrets = (data[0] & 16) != 0;
  f.home = {0.0, 0.0, 0.0};
  f.ncPathName = "/nonexistent-varnek-fuzz/";
  f.use[kOptSubprograms] = (data[1] & 1) == 0;  // mostly on
  f.use[kOptStepSubs] = (data[1] & 2) != 0;
  f.use[kOptBlockSkip] = (data[1] & 4) != 0;
  f.use[kOptM00] = (data[1] & 8) != 0;
  f.use[kOptM01] = (data[1] & 16) != 0;
  f.use[kOptBreakpoints] = (data[1] & 32) != 0;
  f.use[kOptCheckSyntax] = (data[1] & 64) != 0;
  f.use[kOptCodes] = (data[1] & 128) == 0;
  for (int i = 0; i < kSyntaxWarningCount; ++i) f.useSyntax[i] = ((data[2] >> (i % 8)) & 1) != 0;
  f.gCodes = "0,1,2,3,65,66,67,";
  f.mCodes = "0,1,3,5,30,98,99,";
  f.macroCalls[0] = MacroCall{"G", 100.0 + (data[3] & 3), 9000 + (data[3] >> 2 & 7)};
  ctx.lexer.RebuildDirectives();

  const std::string_view program(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  MemoryTextBuffer one(program);
  MemoryTextBuffer two(program);
  ctx.editors.SetSlot(1, &one);
  ctx.editors.SetSlot(2, &two);
  ctx.plot.maxBlocks = kMaxBlocks;
  if (one.LineCount() > 2) ctx.editors.ToggleBreakpoint(1, 1 + data[4] % one.LineCount());

  ResetPlot(ctx);
  RunPlot(ctx, PlotMode::All);
  checkState(ctx);
  // A few more runs from wherever the first one stopped.
  for (int run = 0; run < 4; ++run) {
    const int mode = (data[5] >> (2 * run)) & 3;
    if (mode == 1 && one.LineCount() > 1) one.Select(1, 0, one.LineCount(), 0);
    RunPlot(ctx, static_cast<PlotMode>(mode + 1));
    checkState(ctx);
  }
  ResetPlot(ctx);
  checkState(ctx);
  check(ctx.calls.depth == 0 && ctx.plot.plotLine == 1);
  return 0;
}
