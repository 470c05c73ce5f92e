// varnek-cli check: "Check Synta&x" over a whole program, every warning printed with its line.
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
#include "format/machine_file.h"
#include "nc/syntax_check.h"

#ifndef VARNEK_SOURCE_DIR
#define VARNEK_SOURCE_DIR ""
#endif

namespace varnek::cli {

namespace {

namespace fs = std::filesystem;

struct CheckOptions {
  std::string program;
  std::string machine = "mill";
  std::vector<std::pair<std::string, std::string>> sets;
};

int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli check: %s\n", what);
  std::fputs("usage: varnek-cli check PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]...\n", stderr);
  return 2;
}

int parseOptions(const std::vector<std::string>& args, CheckOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--machine") {
      if (i + 1 >= args.size()) return usageError("--machine needs a value");
      o.machine = args[++i];
    } else if (a == "--set") {
      if (i + 1 >= args.size()) return usageError("--set needs KEY=VALUE");
      const std::string& v = args[++i];
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return usageError("--set needs KEY=VALUE");
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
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

// Prints every warning with the number of the line being checked; answers OK.
class CheckUi : public HeadlessUi {
public:
  CheckUi() : HeadlessUi(WarningAnswer::Ok) {}
  WarningAnswer AskWarning(std::string_view text) override {
    ++m_warnings;
    std::printf("line %d: %s\n", m_line, OneLineMessage(text).c_str());
    return WarningAnswer::Ok;
  }
  void Inform(std::string_view text) override {
    std::fprintf(stderr, "message: %s\n", OneLineMessage(text).c_str());
  }
  void SetLine(int line) { m_line = line; }
  int warningCount() const { return m_warnings; }

private:
  int m_line = 0;
  int m_warnings = 0;
};

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  CheckOptions o;
  if (int status = parseOptions(args, o)) return status;

  std::string machinePath = o.machine;
  if (o.machine == "mill" || o.machine == "lathe" || o.machine == "edm") {
    machinePath = shippedMachine(o.machine);
    if (machinePath.empty()) {
      std::fprintf(stderr, "varnek-cli check: the shipped machine file %s.ini was not found\n", o.machine.c_str());
      return 1;
    }
  }
  IniFile ini;
  if (!ini.Load(machinePath)) {
    std::fprintf(stderr, "varnek-cli check: cannot read machine file %s\n", machinePath.c_str());
    return 1;
  }
  bool syntaxGiven = false;
  for (const auto& [key, value] : o.sets) {
    ini.WriteString(kMachineSection, key, value);
    if (EqualsNoCase(key, "UseSyntax")) syntaxGiven = true;
  }
  std::string bytes;
  if (!readFile(o.program, bytes)) {
    std::fprintf(stderr, "varnek-cli check: cannot read %s\n", o.program.c_str());
    return 1;
  }

  CheckUi ui;
  Context ctx(ui);
  ctx.userDataDir = userDataFolder();
  ReadMachineKeys(ctx.format, ini, ctx.userDataDir);
  ctx.lexer.RebuildDirectives();
  // The check runs with "Check Syntax" on and, unless the command line chose them, every warning.
  ctx.format.use[kOptCheckSyntax] = true;
  if (!syntaxGiven) ctx.format.useSyntax.fill(true);

  MemoryTextBuffer program(bytes);
  ctx.editors.SetSlot(1, &program);
  program.SetCaret(1, 0);
  CheckSyntaxCommand(ctx, 1, [&ui](int line) { ui.SetLine(line); });
  std::fflush(stdout);
  return ui.warningCount() > 0 ? 1 : 0;
}

}  // namespace varnek::cli
