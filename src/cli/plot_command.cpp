// varnek-cli plot: a whole program through the engine, with the segments or a summary printed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "base/memory_text_buffer.h"
#include "base/text.h"
#include "cli/cli_tool_hooks.h"
#include "cli/commands.h"
#include "cli/program_options.h"
#include "engine/context.h"
#include "engine/cycle_time.h"
#include "engine/plot_driver.h"
#include "engine/segment_text.h"
#include "files/paths.h"
#include "files/twin_turret.h"
#include "ncedit/letter_case.h"
#include "script/pre_processor.h"
#include "script/script_engine.h"
#include "view/plot_export.h"

namespace varnek::cli {

namespace {

struct PlotOptions {
  bool segments = false;
  WarningAnswer onWarning = WarningAnswer::Ok;
  int view = 1;
  long long maxBlocks = 10000000;
  std::string png;  // picture of the plot
  int width = 800;
  int height = 600;
  bool time = false;       // print the total cycle time
  bool tools = false;      // print the tool of each turret after the run
  std::string turretB;     // the second turret's program (slot 2)
  std::string scriptHost;  // the external script host of a ".vbs" pre-processor
};

// The machine file's pre-processor, set up as the desktop program sets it up: a script runs in a
// script engine of its own (slot 3 holds its text), an outside program through its process.
struct PlotPreProcessor {
  MemoryTextBuffer script;
  ScriptPort port;
  PreProcessorObjects objects;
  std::unique_ptr<ScriptEngine> engine;
  std::unique_ptr<PreProcessor> pre;

  // False when the machine file names a pre-processor that could not be loaded.
  bool SetUp(Context& ctx, const std::string& scriptHost) {
    if (ctx.format.customScript.empty()) return true;
    ctx.editors.SetSlot(ScriptEngine::kScriptSlot, &script);
    engine = std::make_unique<ScriptEngine>(ctx, port);
    engine->SetScriptFolder(ctx.format.scriptPathName);
    objects.scriptHost = scriptHost;
    pre = std::make_unique<PreProcessor>(*engine, objects);
    if (!pre->Setup(ctx.format.customScript, ctx.format.customType)) return false;
    ctx.plot.SetPreProcessor(pre.get());
    return true;
  }
};

int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli plot: %s\n", what);
  std::fputs(
      "usage: varnek-cli plot PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]...\n"
      "                       [--segments] [--on-warning ok|cancel] [--view top|front|right|user]\n"
      "                       [--max-blocks N] [--png FILE [--size WxH]] [--time]\n"
      "                       [--turret-b FILE] [--tools] [--script-host PROGRAM]\n",
      stderr);
  return 2;
}

// Takes the options of the plot command that the shared parser does not know.
int plotOption(const std::vector<std::string>& args, size_t& i, PlotOptions& o) {
  const std::string& a = args[i];
  std::string v;
  if (a == "--segments") {
    o.segments = true;
  } else if (a == "--time") {
    o.time = true;
  } else if (a == "--tools") {
    o.tools = true;
  } else if (a == "--on-warning") {
    if (!NextValue(args, i, v) || (v != "ok" && v != "cancel"))
      return usageError("--on-warning takes ok or cancel");
    o.onWarning = v == "ok" ? WarningAnswer::Ok : WarningAnswer::Cancel;
  } else if (a == "--max-blocks") {
    char* end = nullptr;
    if (!NextValue(args, i, v) || v.empty() || (o.maxBlocks = std::strtoll(v.c_str(), &end, 10)) <= 0 ||
        *end != '\0')
      return usageError("--max-blocks takes a positive number");
  } else if (a == "--turret-b") {
    if (!NextValue(args, i, o.turretB) || o.turretB.empty())
      return usageError("--turret-b needs a file name");
  } else if (a == "--script-host") {
    if (!NextValue(args, i, o.scriptHost) || o.scriptHost.empty())
      return usageError("--script-host needs a program");
  } else if (a == "--png") {
    if (!NextValue(args, i, o.png) || o.png.empty()) return usageError("--png needs a file name");
  } else if (a == "--size") {
    if (!NextValue(args, i, v) || !ParsePictureSize(v, o.width, o.height))
      return usageError("--size takes WxH");
  } else if (a == "--view") {
    if (!NextValue(args, i, v) || ViewByName(v) == 0)
      return usageError("--view takes top, front, right or user");
    o.view = ViewByName(v);
  } else {
    return -1;
  }
  return 0;
}

// The tool of each turret that holds one: "tool", the turret, the file name (or "-"), the name in
// double quotes, then radius, width, angle, orientation and centre X, Z.
void printTools(const Context& ctx) {
  for (int turret = 1; turret <= 2; ++turret) {
    const ToolNose& t = ctx.drawing.tools.Turret(turret);
    if (t.file.empty() && !t.millCutter) continue;
    const std::string file = t.file.empty() ? "-" : std::string(FileNamePart(t.file));
    std::printf("tool %d %s \"%s\" panel \"%s\" radius %s width %s angle %s orientation %d centre %s %s\n",
                turret, file.c_str(), t.name.c_str(), ToolPanelText(t).c_str(), FormatPlain(t.radius).c_str(),
                FormatPlain(t.width).c_str(), FormatPlain(t.angle).c_str(), t.orientation,
                FormatPlain(t.centreX).c_str(), FormatPlain(t.centreZ).c_str());
  }
}

}  // namespace

int RunPlot(const std::vector<std::string>& args) {
  ProgramOptions po;
  PlotOptions o;
  if (int status = ParseProgramArgs(args, po, usageError, [&o](const std::vector<std::string>& a, size_t& i) {
        return plotOption(a, i, o);
      }))
    return status;
  IniFile ini;
  std::string bytes;
  if (int status = LoadMachineAndProgram("plot", po, ini, bytes)) return status;

  HeadlessUi ui(o.onWarning);
  ui.SetEcho(true);
  Context ctx(ui);
  ApplyMachine(ctx, ini);
  ctx.display.view = o.view;
  // "TL " and "TM " load and define the turrets' tools.
  CliToolHooks hooks(ui, o.tools);
  ctx.plot.SetHooks(&hooks);
  if (!o.turretB.empty() && !ctx.format.twinTurrets)
    return usageError("--turret-b needs a machine with TwinTurrets=1");

  // "Reset NC", then "Plot Run " from line 1 through the plot driver, bounded in blocks.
  MemoryTextBuffer program;
  MemoryTextBuffer programB;
  ctx.editors.SetSlot(1, &program);
  if (ctx.format.twinTurrets && (!o.turretB.empty() || ctx.format.IsOkuma())) {
    // The two turret programs are loaded and lined up as the editors do it.
    ctx.editors.SetSlot(2, &programB);
    const TurretParts parts{ctx.editors, ctx.lexer, ctx.format, ui, ctx.flags, &ctx.plot.plotLine};
    if (!LoadTurretPrograms(parts, po.program, o.turretB, NcFileOptionsFrom(ctx.format))) return 1;
    ctx.flags.abort = false;
  } else {
    program.AdoptText(std::move(bytes));  // the file's bytes become the buffer's text, uncopied
  }
  PlotPreProcessor pre;
  if (!pre.SetUp(ctx, o.scriptHost)) return 1;
  ctx.plot.maxBlocks = o.maxBlocks;
  varnek::ResetPlot(ctx);
  ctx.engine.toolPath.Clear();
  std::optional<ScopedCycleTime> timing;
  if (o.time) timing.emplace(ctx);  // its listener also adds the minutes of "TTM "
  varnek::RunPlot(ctx, PlotMode::All);
  // A run that drew nothing says why, when the program shows a reason.
  if (const std::string why = NoMoveMessage(ctx, 1, 0); !why.empty()) ui.Inform(why);

  const ToolPath& path = ctx.engine.toolPath;
  if (o.segments) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
      out += SegmentLine(path.Get(i));
      out += '\n';
      if (out.size() > 1 << 16) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
      }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
  } else if (o.png.empty() && !o.time && !o.tools) {
    std::printf("%s\n", PathSummary(path).c_str());
  }
  if (timing) std::printf("time %.6f\n", timing->times().total);
  if (o.tools) printTools(ctx);
  if (!o.png.empty() && !WritePlotPicture(ctx, o.png, o.width, o.height, o.view)) {
    std::fprintf(stderr, "varnek-cli plot: cannot write %s\n", o.png.c_str());
    return 1;
  }
  // A plot the pre-processor stopped is incomplete: what it drew is printed, the status says so.
  return pre.pre && pre.pre->failed() ? 1 : 0;
}

}  // namespace varnek::cli
