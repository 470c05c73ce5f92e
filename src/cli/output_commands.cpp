// varnek-cli apt and macro-out: the APT Output and Macro Out commands on a whole program; the
// file they write goes to -o OUT or to standard output.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "cli/cli_tool_hooks.h"
#include "cli/commands.h"
#include "cli/program_options.h"
#include "engine/context.h"
#include "files/text_file.h"
#include "output/apt_command.h"
#include "output/line_file.h"
#include "output/macro_out.h"

namespace varnek::cli {

namespace {

// What differs between the output commands: the name, the usage text, an option of their own
// (0 taken, -1 unknown) and the run into an opened file.
struct OutputCommand {
  // Names the command in LoadMachineAndProgram's messages, as "varnek-cli apt: ...".
  const char* name;
  int (*usage)(const char*);
  // May be empty, as for apt; then every dash option other than -o is unknown.
  std::function<int(const std::vector<std::string>&, size_t&)> option;
  std::function<bool(Context&, LineFile&)> run;
  // Builds the message for an output file that cannot be opened, from its path and LineFile's
  // error.
  std::string (*errorText)(const std::string& path, const std::string& reason);
};

int runOutputCommand(const std::vector<std::string>& args, OutputCommand& command) {
  ProgramOptions po;
  std::string output;
  // "-o" is taken here for every output command before the command's own option is asked.
  auto option = [&](const std::vector<std::string>& a, size_t& i) {
    if (a[i] != "-o") return command.option ? command.option(a, i) : -1;
    // "-o" as the last argument, or with an empty value, is a usage error (status 2).
    if (!NextValue(a, i, output) || output.empty()) return command.usage("-o needs a file name");
    return 0;
  };
  if (int status = ParseProgramArgs(args, po, command.usage, option)) return status;
  IniFile ini;
  std::string bytes;
  if (int status = LoadMachineAndProgram(command.name, po, ini, bytes)) return status;

  HeadlessUi ui(WarningAnswer::Ok);
  ui.SetEcho(true);
  Context ctx(ui);
  ApplyMachine(ctx, ini);
  // With show false, the tool commands' prompts are not printed.
  CliToolHooks tools(ui, false);  // "TL " and "TM " as the plot has them
  ctx.plot.SetHooks(&tools);
  MemoryTextBuffer program;
  program.AdoptText(std::move(bytes));
  ctx.editors.SetSlot(1, &program);

  // The machine file's save style chooses the line break for both standard output and a named
  // file.
  const std::string_view lineBreak = LineBreakText(LineBreakStyleFrom(ctx.format.fileSaveStyle));
  LineFile file;
  if (output.empty()) {
    file.Attach(stdout, lineBreak);
  } else if (!file.Open(output, lineBreak)) {
    ui.Inform(command.errorText(output, file.error()));
    return 1;
  }
  // A run that reports failure is exit 1; its messages come from the run itself.
  return command.run(ctx, file) ? 0 : 1;
}

int aptUsage(const char* what) {
  std::fprintf(stderr, "varnek-cli apt: %s\n", what);
  std::fputs("usage: varnek-cli apt PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]... [-o OUT]\n",
             stderr);
  return 2;
}

int macroOutUsage(const char* what) {
  std::fprintf(stderr, "varnek-cli macro-out: %s\n", what);
  std::fputs(
      "usage: varnek-cli macro-out PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]... "
      "[--incremental]\n"
      "                            [-o OUT]\n",
      stderr);
  return 2;
}

}  // namespace

int RunApt(const std::vector<std::string>& args) {
  OutputCommand command{"apt", aptUsage, nullptr,
                        [](Context& ctx, LineFile& file) { return RunAptOutput(ctx, file); },
                        AptFileErrorText};
  return runOutputCommand(args, command);
}

int RunMacroOutCommand(const std::vector<std::string>& args) {
  // Both lambdas share type by reference: the option sets it during parsing, the run reads it
  // afterwards, and it lives until runOutputCommand returns.
  MacroOutType type = MacroOutType::Absolute;
  OutputCommand command{"macro-out", macroOutUsage,
                        [&type](const std::vector<std::string>& a, size_t& i) {
                          if (a[i] != "--incremental") return -1;
                          type = MacroOutType::Incremental;
                          return 0;
                        },
                        [&type](Context& ctx, LineFile& file) { return RunMacroOut(ctx, file, type); },
                        MacroOutFileErrorText};
  return runOutputCommand(args, command);
}

}  // namespace varnek::cli
