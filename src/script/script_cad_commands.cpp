// Script commands that reach the plot and the drawing: TIME, REFORMAT, the MAKE and DRAW
// commands, the drawing colour, the spreadsheet cells and the messages of the external script
// host. What needs no window runs here, so the command line runs it too; the temporary graphics
// of DRAW go to the script port.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "cad/element_store.h"
#include "engine/context.h"
#include "engine/time_report.h"
#include "format/machine_file.h"
#include "format/machine_format.h"
#include "ncedit/reformat.h"
#include "script/script_commands.h"
#include "script/script_engine.h"

namespace varnek {

Rgb ScriptEngine::DrawColour() const {
  return m_drawColour >= 0 ? kPalette[static_cast<size_t>(m_drawColour)] : m_ctx.elements.currentColour();
}

void ScriptEngine::SetDrawColour(int paletteIndex) {
  if (paletteIndex >= 0 && paletteIndex < static_cast<int>(kPalette.size())) m_drawColour = paletteIndex;
}

namespace {

constexpr std::string_view kHostPrefix = "CNC Quill-v:";
constexpr std::string_view kHostFinished = "We're finished.";

// The first `count` comma fields as numbers.
std::array<double, 6> numbers(ScriptEngine& e, int count) {
  std::array<double, 6> p{};
  for (int k = 1; k <= count && k <= 6; ++k) p[static_cast<size_t>(k - 1)] = e.NumberOf(e.Field(k));
  return p;
}

int fieldCountOf(std::string_view keyword) {
  if (keyword.find("POINT") != std::string_view::npos) return 3;
  return 6;
}

// The comma fields of a text (the text before the first comma is field 0).
std::vector<std::string_view> commaFields(std::string_view text) {
  std::vector<std::string_view> out;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(',', from);
    out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

}  // namespace

void RunScriptTime(ScriptEngine& e) {
  Context& ctx = e.ctx();
  constexpr int kNc = ScriptEngine::kNcSlot;
  // The whole program is timed; the caret and the selection are put back afterwards.
  const int caret = ctx.editors.CurrentLine(kNc);
  const bool selection = ctx.editors.HasSelection(kNc);
  const int first = ctx.editors.SelectionFirstLine(kNc), last = ctx.editors.SelectionLastLine(kNc);
  ctx.editors.GoToLine(kNc, caret);
  TimeReportOptions options;
  options.totalAtEnd = false;  // the total goes into the variable, the program stays as it is
  const double total = RunTimeCommand(ctx, options);
  if (selection)
    ctx.editors.SelectLines(kNc, first, last);
  else
    ctx.editors.GoToLine(kNc, caret);
  ctx.flags.abort = false;
  e.SetVar(e.IntArg(1), total);
}

// The machine file of entry `n` of the machine list into `path` (empty for 0, the current
// machine); false, with a message, when the list has no such entry.
static bool reformatMachine(ScriptEngine& e, int n, std::string& path) {
  path.clear();
  const MachineList* list = e.machines();
  if (n == 0 || (list != nullptr && n == list->current)) return true;
  if (list != nullptr) path = list->Path(n);
  if (path.empty())
    e.ctx().ui.SetPrompt("REFORMAT: no machine " + std::to_string(n) + " in the machine list");
  return !path.empty();
}

void RunScriptReformat(ScriptEngine& e) {
  Context& ctx = e.ctx();
  std::string sourceFile, machineFile;
  if (!reformatMachine(e, e.IntArg(1), sourceFile) || !reformatMachine(e, e.IntArg(2), machineFile)) return;
  ReformatTarget target;
  LoadReformatTarget(machineFile, ctx.format, target);
  target.changeArcWords = e.IntArg(3) == 1;
  if (sourceFile.empty()) {
    if (!Reformat(ctx, ScriptEngine::kNcSlot, target)) e.Abort();
    return;
  }
  // Another source machine: the program is read with that machine's formats and conventions for
  // this run only; the destination's formats (copy 2) stay as loaded above.
  IniFile ini;
  if (!ini.Load(sourceFile)) {
    ctx.ui.SetPrompt("REFORMAT: can't read " + sourceFile);
    return;
  }
  MachineFormat source = ctx.format;
  ReadMachineKeys(source, ini, "");
  MachineFormat current = std::exchange(ctx.format, std::move(source));
  const bool done = Reformat(ctx, ScriptEngine::kNcSlot, target);
  ctx.format = std::move(current);
  if (!done) e.Abort();
}

void RunScriptMake(ScriptEngine& e, std::string_view keyword) {
  ElementStore& store = e.ctx().elements;
  NewElement n;
  n.type = keyword == "MAKEARC"     ? ElementType::Arc
           : keyword == "MAKEPOINT" ? ElementType::Point
                                    : ElementType::Line;
  n.colour = e.DrawColour();
  n.view = n.type == ElementType::Arc ? 1 : store.currentView();
  n.layer = store.currentLayer();
  n.p = numbers(e, fieldCountOf(keyword));
  const int slot = store.Make(n);
  if (slot == 0) return;
  store.SetCadPresent(true);
  // The window draws the new element; without one the drawing holds it all the same.
  ScriptCall call{std::string(keyword), {std::to_string(slot)}, e.statement().text};
  e.port().Call(call);
}

void RunScriptDraw(ScriptEngine& e, std::string_view keyword) {
  const int count = fieldCountOf(keyword);
  const std::array<double, 6> p = numbers(e, count);
  ScriptCall call{std::string(keyword), {}, e.statement().text};
  for (int k = 0; k < count; ++k) call.args.push_back(FormatGeneral(p[static_cast<size_t>(k)]));
  call.args.push_back(std::to_string(e.DrawColour()));
  if (!e.port().Call(call)) e.ctx().ui.SetPrompt(std::string(keyword) + " is not available here");
}

void RunScriptCell(ScriptEngine& e, std::string_view keyword) {
  // Without a spreadsheet connection (EXCELSTART) these do nothing.
  ScriptCall call{std::string(keyword), {e.Field(1), e.Field(2), e.Field(3)}, e.statement().text};
  e.port().Call(call);
}

bool IsHostMessage(std::string_view text) {
  return text.rfind(kHostPrefix, 0) == 0 || text == kHostFinished;
}

void ShowHostMessage(ScriptEngine& e, std::string_view text) {
  Context& ctx = e.ctx();
  if (text == kHostFinished) return;
  const bool errorPosition = text.rfind(kHostPrefix, 0) == 0 &&
                             text.find("Message to Varnek:") != std::string_view::npos &&
                             text.find("ErrorMessage:") != std::string_view::npos;
  const std::vector<std::string_view> f = commaFields(text);
  if (!errorPosition || f.size() < 5) {
    ctx.ui.Inform(text);
    return;
  }
  // The offset counts the characters of the host's script as saved (each line ends in CR LF):
  // the line at which the running total reaches it is the line of the error.
  const double offset = e.NumberOf(f[1]);
  const int count = ctx.editors.LineCount(ScriptEngine::kScriptSlot);
  double total = 0.0;
  int line = count;
  for (int n = 1; n <= count; ++n) {
    total += static_cast<double>(ctx.editors.GetLine(ScriptEngine::kScriptSlot, n).size() + 2);
    if (total >= offset) {
      line = n;
      break;
    }
  }
  if (line >= 1) ctx.editors.SelectLines(ScriptEngine::kScriptSlot, line, line);
}

}  // namespace varnek
