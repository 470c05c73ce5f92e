// varnek-cli plot: a whole program through the engine, with the segments or a summary printed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "base/memory_text_buffer.h"
#include "base/text.h"
#include "cli/commands.h"
#include "context/context.h"
#include "engine/cycle_time.h"
#include "engine/segment_text.h"
#include "format/machine_file.h"
#include "nc/plot_driver.h"
#include "view/plot_export.h"

#ifndef VARNEK_SOURCE_DIR
#define VARNEK_SOURCE_DIR ""
#endif

namespace varnek::cli {

namespace {

namespace fs = std::filesystem;

struct PlotOptions {
  std::string program;
  std::string machine = "mill";
  std::vector<std::pair<std::string, std::string>> sets;
  bool segments = false;
  WarningAnswer onWarning = WarningAnswer::Ok;
  int view = 1;
  long long maxBlocks = 10000000;
  std::string png;  // picture of the plot
  int width = 800;
  int height = 600;
  bool time = false;  // print the total cycle time
};

int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli plot: %s\n", what);
  std::fputs(
      "usage: varnek-cli plot PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]...\n"
      "                       [--segments] [--on-warning ok|cancel] [--view top|front|right|user]\n"
      "                       [--max-blocks N] [--png FILE [--size WxH]] [--time]\n",
      stderr);
  return 2;
}

int viewNumber(const std::string& name) {
  if (name == "top") return 1;
  if (name == "front") return 2;
  if (name == "right") return 3;
  if (name == "user") return 4;
  return 0;
}

// Parses the arguments; 0 when they are fine, else the exit status of a usage error.
int parseOptions(const std::vector<std::string>& args, PlotOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--machine") {
      if (!value(o.machine)) return usageError("--machine needs a value");
    } else if (a == "--set") {
      if (!value(v)) return usageError("--set needs KEY=VALUE");
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return usageError("--set needs KEY=VALUE");
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--segments") {
      o.segments = true;
    } else if (a == "--time") {
      o.time = true;
    } else if (a == "--on-warning") {
      if (!value(v) || (v != "ok" && v != "cancel")) return usageError("--on-warning takes ok or cancel");
      o.onWarning = v == "ok" ? WarningAnswer::Ok : WarningAnswer::Cancel;
    } else if (a == "--max-blocks") {
      char* end = nullptr;
      if (!value(v) || v.empty() || (o.maxBlocks = std::strtoll(v.c_str(), &end, 10)) <= 0 || *end != '\0')
        return usageError("--max-blocks takes a positive number");
    } else if (a == "--png") {
      if (!value(o.png) || o.png.empty()) return usageError("--png needs a file name");
    } else if (a == "--size") {
      char* end = nullptr;
      if (!value(v)) return usageError("--size takes WxH");
      const long w = std::strtol(v.c_str(), &end, 10);
      const long h = (*end == 'x' || *end == 'X') ? std::strtol(end + 1, &end, 10) : 0;
      if (w < 1 || h < 1 || w > 16384 || h > 16384 || *end != '\0') return usageError("--size takes WxH");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--view") {
      if (!value(v) || viewNumber(v) == 0) return usageError("--view takes top, front, right or user");
      o.view = viewNumber(v);
    } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
      return usageError(("unknown option " + a).c_str());
    } else if (o.program.empty()) {
      o.program = a;
    } else {
      return usageError("only one PROGRAM");
    }
  }
  if (o.program.empty()) return usageError("PROGRAM missing");
  return 0;
}

// The folders that hold the shipped machine files: share/varnek/machines beside the
// executable's folder, then the source tree's data/machines.
std::vector<fs::path> machineFolders() {
  std::vector<fs::path> folders;
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (!ec) folders.push_back(exe.parent_path().parent_path() / "share" / "varnek" / "machines");
  const std::string source = VARNEK_SOURCE_DIR;
  if (!source.empty()) folders.push_back(fs::path(source) / "data" / "machines");
  return folders;
}

// A shipped machine by name (mill, lathe, edm; any case), or empty when none is found.
std::string shippedMachine(const std::string& name) {
  for (const fs::path& folder : machineFolders()) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
      const std::string file = e.path().filename().string();
      if (EqualsNoCase(file, name + ".ini")) return e.path().string();
    }
  }
  return {};
}

bool readFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Read in one piece when the size is known (a plain file), else stream it.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size < (std::uintmax_t{1} << 40)) {
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
  }
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(all).str();
  return true;
}

std::string userDataFolder() {
  const char* data = std::getenv("VARNEK_DATA");
  if (data != nullptr && *data != '\0') {
    std::string folder = data;
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/share/varnek/";
}

}  // namespace

int RunPlot(const std::vector<std::string>& args) {
  PlotOptions o;
  if (int status = parseOptions(args, o)) return status;

  std::string machinePath = o.machine;
  if (o.machine == "mill" || o.machine == "lathe" || o.machine == "edm") {
    machinePath = shippedMachine(o.machine);
    if (machinePath.empty()) {
      std::fprintf(stderr, "varnek-cli plot: the shipped machine file %s.ini was not found\n", o.machine.c_str());
      return 1;
    }
  }
  IniFile ini;
  if (!ini.Load(machinePath)) {
    std::fprintf(stderr, "varnek-cli plot: cannot read machine file %s\n", machinePath.c_str());
    return 1;
  }
  for (const auto& [key, value] : o.sets) ini.WriteString(kMachineSection, key, value);

  std::string bytes;
  if (!readFile(o.program, bytes)) {
    std::fprintf(stderr, "varnek-cli plot: cannot read %s\n", o.program.c_str());
    return 1;
  }

  HeadlessUi ui(o.onWarning);
  ui.SetEcho(true);
  Context ctx(ui);
  ctx.userDataDir = userDataFolder();
  ReadMachineKeys(ctx.format, ini, ctx.userDataDir);
  ctx.lexer.RebuildDirectives();
  ctx.engine.shared.view = o.view;

  // "Reset NC", then "Plot Run " from line 1 through the plot driver, bounded in blocks.
  MemoryTextBuffer program(bytes);
  ctx.editors.SetSlot(1, &program);
  ctx.plot.maxBlocks = o.maxBlocks;
  varnek::ResetPlot(ctx);
  ctx.engine.toolPath.Clear();
  std::optional<ScopedCycleTime> timing;
  if (o.time) timing.emplace(ctx);
  varnek::RunPlot(ctx, PlotMode::All);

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
  } else if (o.png.empty() && !o.time) {
    std::printf("%s\n", PathSummary(path).c_str());
  }
  if (timing) std::printf("time %.6f\n", timing->times().total);
  if (!o.png.empty() && !WritePlotPicture(ctx, o.png, o.width, o.height, o.view)) {
    std::fprintf(stderr, "varnek-cli plot: cannot write %s\n", o.png.c_str());
    return 1;
  }
  return 0;
}

}  // namespace varnek::cli
