// varnek-cli check: "Check Synta&x" over a whole program, every warning printed with its line.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "base/memory_text_buffer.h"
#include "base/text.h"
#include "cli/commands.h"
#include "cli/program_options.h"
#include "engine/context.h"
#include "engine/syntax_check.h"

namespace varnek::cli {

namespace {

int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli check: %s\n", what);
  std::fputs("usage: varnek-cli check PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]...\n", stderr);
  return 2;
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
  ProgramOptions o;
  if (int status = ParseProgramArgs(args, o, usageError, [](const std::vector<std::string>&, size_t&) { return -1; }))
    return status;
  IniFile ini;
  std::string bytes;
  if (int status = LoadMachineAndProgram("check", o, ini, bytes)) return status;
  bool syntaxGiven = false;
  for (const auto& [key, value] : o.sets)
    if (EqualsNoCase(key, "UseSyntax")) syntaxGiven = true;

  CheckUi ui;
  Context ctx(ui);
  ApplyMachine(ctx, ini);
  // The check runs with "Check Syntax" on and, unless the command line chose them, every warning.
  ctx.format.use[kOptCheckSyntax] = true;
  if (!syntaxGiven) ctx.format.useSyntax.fill(true);

  MemoryTextBuffer program;
  program.AdoptText(std::move(bytes));  // the file's bytes become the buffer's text, uncopied
  ctx.editors.SetSlot(1, &program);
  program.SetCaret(1, 0);
  CheckSyntaxCommand(ctx, 1, [&ui](int line) { ui.SetLine(line); });
  std::fflush(stdout);
  return ui.warningCount() > 0 ? 1 : 0;
}

}  // namespace varnek::cli
