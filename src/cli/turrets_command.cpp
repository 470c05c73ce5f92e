// varnek-cli turrets: the two programs of a twin-turret lathe loaded and lined up as the editors
// do it, printed row by row, and optionally joined back into one file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "base/memory_text_buffer.h"
#include "cli/commands.h"
#include "cli/program_options.h"
#include "engine/context.h"
#include "files/twin_turret.h"

namespace varnek::cli {

namespace {

// Options the shared parser does not take; join empty means no joined file is written.
struct TurretOptions {
  std::string turretB;
  std::string join;   // the joined file, written as "&Save NC" writes it
  bool sync = false;  // "Sync Turrets" once more after loading
  WarningAnswer onWarning = WarningAnswer::Ok;
};

int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli turrets: %s\n", what);
  std::fputs(
      "usage: varnek-cli turrets PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]...\n"
      "                          [--turret-b FILE] [--sync] [--join OUT] [--on-warning ok|cancel]\n",
      stderr);
  return 2;
}

// Same return convention as the other commands: 0 when consumed, -1 when not a turret option, 2
// after usage.
int turretOption(const std::vector<std::string>& args, size_t& i, TurretOptions& o) {
  const std::string& a = args[i];
  std::string v;
  if (a == "--turret-b") {
    if (!NextValue(args, i, o.turretB) || o.turretB.empty())
      return usageError("--turret-b needs a file name");
  } else if (a == "--join") {
    if (!NextValue(args, i, o.join) || o.join.empty()) return usageError("--join needs a file name");
  } else if (a == "--sync") {
    o.sync = true;
  } else if (a == "--on-warning") {
    if (!NextValue(args, i, v) || (v != "ok" && v != "cancel"))
      return usageError("--on-warning takes ok or cancel");
    o.onWarning = v == "ok" ? WarningAnswer::Ok : WarningAnswer::Cancel;
  } else {
    return -1;
  }
  return 0;
}

}  // namespace

// Loads only the machine file here; both programs are read by LoadTurretPrograms into the two
// buffers. Exit status is 2 on bad arguments or a machine without twin turrets, and 1 when loading
// or joining fails.
int RunTurrets(const std::vector<std::string>& args) {
  ProgramOptions po;
  TurretOptions o;
  if (int status = ParseProgramArgs(args, po, usageError, [&o](const std::vector<std::string>& a, size_t& i) {
        return turretOption(a, i, o);
      }))
    return status;
  IniFile ini;
  if (int status = LoadMachineFile("turrets", po, ini)) return status;
  HeadlessUi ui(o.onWarning);
  ui.SetEcho(true);
  Context ctx(ui);
  ApplyMachine(ctx, ini);
  // Checked after ApplyMachine, since the format comes from the machine file.
  if (!ctx.format.twinTurrets) return usageError("needs a machine with TwinTurrets=1");
  MemoryTextBuffer a, b;
  ctx.editors.SetSlot(1, &a);
  ctx.editors.SetSlot(2, &b);
  // Holds references into ctx and ui, so these must outlive every call that uses it.
  const TurretParts parts{ctx.editors, ctx.lexer, ctx.format, ui, ctx.flags, &ctx.plot.plotLine};
  const NcFileOptions options = NcFileOptionsFrom(ctx.format);
  if (!LoadTurretPrograms(parts, po.program, o.turretB, options)) return 1;
  if (o.sync) SyncTurrets(parts);
  std::string out;
  // One row per line up to the longer program's count: with A at 3 lines and B at 5, rows 1 to 5
  // are printed as "n A-line | B-line".
  for (int n = 1; n <= std::max(a.LineCount(), b.LineCount()); ++n) {
    out += std::to_string(n) + " ";
    out += a.GetLine(n);
    out += " | ";
    out += b.GetLine(n);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // The listing is printed before the join, so it appears even when the join fails.
  if (!o.join.empty() && !JoinTurretFile(parts, o.join, options)) return 1;
  return 0;
}

}  // namespace varnek::cli
