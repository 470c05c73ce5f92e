// varnek-cli time: the Time command without its dialog; the program with its time reports is
// written to a file or to standard output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "engine/time_report.h"
#include "format/machine_file.h"

#ifndef VARNEK_SOURCE_DIR
#define VARNEK_SOURCE_DIR ""
#endif

namespace varnek::cli {

namespace {

namespace fs = std::filesystem;

struct TimeOptions {
  std::string program;
  std::string machine = "mill";
  std::vector<std::pair<std::string, std::string>> sets;
  std::string output;
  TimeReportOptions report;
};

int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli time: %s\n", what);
  std::fputs(
      "usage: varnek-cli time PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]...\n"
      "                       [--report m06|t|STRING] [--every-line] [--no-total] [-o OUT]\n",
      stderr);
  return 2;
}

int parseOptions(const std::vector<std::string>& args, TimeOptions& o) {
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
    } else if (a == "--report") {
      if (!value(v) || v.empty()) return usageError("--report takes m06, t or a string");
      if (v == "m06")
        o.report.after = TimeReportOptions::After::M06;
      else if (v == "t")
        o.report.after = TimeReportOptions::After::T;
      else {
        o.report.after = TimeReportOptions::After::Text;
        o.report.text = v;
      }
    } else if (a == "--every-line") {
      o.report.everyLine = true;
    } else if (a == "--no-total") {
      o.report.totalAtEnd = false;
    } else if (a == "-o") {
      if (!value(o.output) || o.output.empty()) return usageError("-o needs a file name");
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

// A shipped machine file by name (mill, lathe, edm): share/varnek/machines beside the
// executable's folder, then the source tree's data/machines. Empty when none is found.
std::string shippedMachine(const std::string& name) {
  std::vector<fs::path> folders;
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (!ec) folders.push_back(exe.parent_path().parent_path() / "share" / "varnek" / "machines");
  const std::string source = VARNEK_SOURCE_DIR;
  if (!source.empty()) folders.push_back(fs::path(source) / "data" / "machines");
  for (const fs::path& folder : folders) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
      if (EqualsNoCase(e.path().filename().string(), name + ".ini")) return e.path().string();
    }
  }
  return {};
}

bool readFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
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

int RunTime(const std::vector<std::string>& args) {
  TimeOptions o;
  if (int status = parseOptions(args, o)) return status;

  std::string machinePath = o.machine;
  if (o.machine == "mill" || o.machine == "lathe" || o.machine == "edm") {
    machinePath = shippedMachine(o.machine);
    if (machinePath.empty()) {
      std::fprintf(stderr, "varnek-cli time: the shipped machine file %s.ini was not found\n",
                   o.machine.c_str());
      return 1;
    }
  }
  IniFile ini;
  if (!ini.Load(machinePath)) {
    std::fprintf(stderr, "varnek-cli time: cannot read machine file %s\n", machinePath.c_str());
    return 1;
  }
  for (const auto& [key, value] : o.sets) ini.WriteString(kMachineSection, key, value);
  std::string bytes;
  if (!readFile(o.program, bytes)) {
    std::fprintf(stderr, "varnek-cli time: cannot read %s\n", o.program.c_str());
    return 1;
  }

  HeadlessUi ui(WarningAnswer::Ok);
  ui.SetEcho(true);
  Context ctx(ui);
  ctx.userDataDir = userDataFolder();
  ReadMachineKeys(ctx.format, ini, ctx.userDataDir);
  ctx.lexer.RebuildDirectives();
  MemoryTextBuffer program(bytes);
  ctx.editors.SetSlot(1, &program);
  RunTimeCommand(ctx, o.report);

  std::string text = program.Text();
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (o.output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  std::ofstream out(o.output, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::fprintf(stderr, "varnek-cli time: cannot write %s\n", o.output.c_str());
    return 1;
  }
  return 0;
}

}  // namespace varnek::cli
