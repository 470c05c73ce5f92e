// varnek-cli script: runs a script over a program as the Script window's Run does, without a
// window; the program as the script left it goes to a file or to standard output.
#include <cstdio>
#include <deque>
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
#include "script/script_engine.h"

namespace varnek::cli {

namespace {

// The statement cap used unless --max-statements is given; a run that reaches it ends with exit
// status 1.
constexpr long long kDefaultMaxStatements = 10'000'000;

// Filled by scriptOption. caret is a 1-based line number, selectFirst 0 means no selection, and
// AnswerPort takes the answers in order.
struct ScriptOptions {
  std::string output;
  int caret = 1;
  int selectFirst = 0, selectLast = 0;
  std::deque<std::string> answers;
  WarningAnswer onWarning = WarningAnswer::Ok;
  bool vars = false;
  long long maxStatements = kDefaultMaxStatements;
};

// Returns 2, the status for bad arguments; option handlers return this value so the shared parser
// passes it on.
int usageError(const char* what) {
  std::fprintf(stderr, "varnek-cli script: %s\n", what);
  std::fputs(
      "usage: varnek-cli script SCRIPT PROGRAM [--machine FILE|mill|lathe|edm] [--set KEY=VALUE]...\n"
      "                         [--caret N] [--select A-B] [--answer TEXT]... [--on-warning ok|cancel]\n"
      "                         [--vars] [--max-statements N] [-o OUT]\n",
      stderr);
  return 2;
}

// Accepts decimal digits only, with no sign or spaces. The 18-digit limit keeps out * 10 from
// overflowing a long long. "120" gives 120; "", "-3" and "1e3" fail.
bool parseCount(const std::string& text, long long& out) {
  if (text.empty() || text.size() > 18) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Returns 0 when the option was consumed, -1 when it is not a script option so the shared parser
// deals with it, and 2 after printing usage. The 2000000000 limits keep the values within int for
// the casts.
int scriptOption(const std::vector<std::string>& args, size_t& i, ScriptOptions& o) {
  const std::string& a = args[i];
  std::string v;
  long long n = 0;
  if (a == "--caret") {
    if (!NextValue(args, i, v) || !parseCount(v, n) || n < 1 || n > 2000000000)
      return usageError("--caret takes a line number");
    o.caret = static_cast<int>(n);
  } else if (a == "--select") {
    long long first = 0, last = 0;
    // "3-7" gives first 3 and last 7. "7-3" fails because last < first, and "-5" fails on its
    // empty first part. A missing value leaves dash at npos.
    const size_t dash = NextValue(args, i, v) ? v.find('-') : std::string::npos;
    if (dash == std::string::npos || !parseCount(v.substr(0, dash), first) ||
        !parseCount(v.substr(dash + 1), last) || first < 1 || last < first || last > 2000000000)
      return usageError("--select takes A-B");
    o.selectFirst = static_cast<int>(first);
    o.selectLast = static_cast<int>(last);
  } else if (a == "--answer") {
    if (!NextValue(args, i, v)) return usageError("--answer needs a text");
    o.answers.push_back(v);
  } else if (a == "--on-warning") {
    if (!NextValue(args, i, v) || (v != "ok" && v != "cancel"))
      return usageError("--on-warning takes ok or cancel");
    o.onWarning = v == "ok" ? WarningAnswer::Ok : WarningAnswer::Cancel;
  } else if (a == "--vars") {
    o.vars = true;
  } else if (a == "--max-statements") {
    // Parses straight into the option; a bad value aborts with status 2 anyway.
    if (!NextValue(args, i, v) || !parseCount(v, o.maxStatements) || o.maxStatements < 1)
      return usageError("--max-statements takes a number above 0");
  } else if (a == "-o") {
    // An empty name is refused because an empty output means standard output.
    if (!NextValue(args, i, o.output) || o.output.empty()) return usageError("-o needs a file name");
  } else {
    return -1;
  }
  return 0;
}

// The INPUT dialog answered by the --answer texts in order; none left is Cancel.
class AnswerPort : public ScriptPort {
public:
  // Keeps a reference, so the deque must outlive the port, and each answer used is removed from
  // it.
  explicit AnswerPort(std::deque<std::string>& answers) : m_answers(answers) {}
  // Ignores the prompt and hands out the front answer.
  bool InputValue(std::string_view, std::string& answer) override {
    if (m_answers.empty()) return false;
    answer = std::move(m_answers.front());
    m_answers.pop_front();
    return true;
  }

private:
  std::deque<std::string>& m_answers;
};

// Keeps everything up to and including the last '/': "scripts/a.txt" gives "scripts/" and "a.txt"
// gives "./". Backslashes are not treated as separators.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Writes to stderr so that standard output holds only the program text. Registers 0 through
// kRegisters inclusive are checked, and empty ones are skipped.
void printVars(const ScriptEngine& engine) {
  for (int n : engine.UsedVariables())
    std::fprintf(stderr, "var: #%d=%s\n", n, FormatGeneral(engine.GetVar(n)).c_str());
  for (int k = 0; k <= ScriptEngine::kRegisters; ++k)
    if (!engine.Register(k).empty())
      std::fprintf(stderr, "var: &[%d]=%s\n", k, OneLineMessage(engine.Register(k)).c_str());
}

}  // namespace

int RunScript(const std::vector<std::string>& argsIn) {
  // The script path must come first and must not look like an option; everything after it goes to
  // the shared parser.
  if (argsIn.empty() || argsIn[0].empty() || argsIn[0][0] == '-') return usageError("SCRIPT missing");
  const std::string scriptPath = argsIn[0];
  const std::vector<std::string> args(argsIn.begin() + 1, argsIn.end());
  ProgramOptions po;
  ScriptOptions o;
  if (int status = ParseProgramArgs(args, po, usageError, [&o](const std::vector<std::string>& a, size_t& i) {
        return scriptOption(a, i, o);
      }))
    return status;
  IniFile ini;
  std::string bytes;
  if (int status = LoadMachineAndProgram("script", po, ini, bytes)) return status;
  std::string scriptBytes;
  if (!ReadProgramFile(scriptPath, scriptBytes)) {
    std::fprintf(stderr, "varnek-cli script: cannot read %s\n", scriptPath.c_str());
    return 1;
  }

  HeadlessUi ui(o.onWarning);
  ui.SetEcho(true);
  Context ctx(ui);
  ApplyMachine(ctx, ini);
  CliToolHooks tools(ui, false);  // "TL " and "TM " as the plot has them
  ctx.plot.SetHooks(&tools);
  MemoryTextBuffer program, script;
  program.AdoptText(std::move(bytes));
  // The engine reaches the program through slot 1 and the script through kScriptSlot.
  ctx.editors.SetSlot(1, &program);
  ctx.editors.SetSlot(ScriptEngine::kScriptSlot, &script);
  program.SetCaret(std::min(o.caret, std::max(1, program.LineCount())), 0);
  if (o.selectFirst > 0 && program.LineCount() > 0) {
    const int last = std::min(o.selectLast, program.LineCount());
    const int first = std::min(o.selectFirst, last);
    program.Select(first, 0, last, static_cast<int>(program.GetLine(last).size()));
  }

  AnswerPort port(o.answers);
  ScriptEngine engine(ctx, port);
  engine.SetScriptFolder(folderOf(scriptPath));
  // The folder, text and file name are set before Reset, and Run comes last.
  script.LoadText(scriptBytes);
  engine.SetScriptFile(scriptPath);
  engine.Reset();
  const long long done = engine.Run(o.maxStatements);
  int status = 0;
  if (engine.stoppedAtLimit()) {
    std::fprintf(stderr, "Stopped after %lld statements\n", done);
    status = 1;
  }
  // Printed even when the run stopped at the limit.
  if (o.vars) printVars(engine);

  std::string text = program.Text();
  // One newline follows non-empty text; an empty program writes nothing.
  if (!text.empty()) text += '\n';
  if (o.output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return status;
  }
  std::ofstream out(o.output, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Catches a failed open as well as a failed write, and returns 1 even if the run itself
  // succeeded.
  if (!out) {
    std::fprintf(stderr, "varnek-cli script: cannot write %s\n", o.output.c_str());
    return 1;
  }
  return status;
}

}  // namespace varnek::cli
