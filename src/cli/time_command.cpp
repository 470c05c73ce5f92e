// varnek-cli time: the Time command without its dialog; the program with its time reports is
// written to a file or to standard output.
#include <cstdio>
#include <fstream>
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
#include "engine/time_report.h"

namespace varnek::cli {

namespace {

struct TimeOptions {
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

// Takes the options of the time command that the shared parser does not know.
int timeOption(const std::vector<std::string>& args, size_t& i, TimeOptions& o) {
  const std::string& a = args[i];
  std::string v;
  if (a == "--report") {
    if (!NextValue(args, i, v) || v.empty()) return usageError("--report takes m06, t or a string");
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
    if (!NextValue(args, i, o.output) || o.output.empty()) return usageError("-o needs a file name");
  } else {
    return -1;
  }
  return 0;
}

}  // namespace

int RunTime(const std::vector<std::string>& args) {
  ProgramOptions po;
  TimeOptions o;
  if (int status = ParseProgramArgs(args, po, usageError, [&o](const std::vector<std::string>& a, size_t& i) {
        return timeOption(a, i, o);
      }))
    return status;
  IniFile ini;
  std::string bytes;
  if (int status = LoadMachineAndProgram("time", po, ini, bytes)) return status;

  HeadlessUi ui(WarningAnswer::Ok);
  ui.SetEcho(true);
  Context ctx(ui);
  ApplyMachine(ctx, ini);
  CliToolHooks tools(ui, false);  // "TL " and "TM " as the plot has them
  ctx.plot.SetHooks(&tools);
  MemoryTextBuffer program;
  program.AdoptText(std::move(bytes));  // the file's bytes become the buffer's text, uncopied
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
