#include "engine/subprograms.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/text.h"
#include "engine/context.h"
#include "engine/flow.h"
#include "engine/flow_support.h"
#include "engine/line_executor.h"
#include "files/paths.h"

namespace varnek {

namespace {

constexpr size_t npos = std::string_view::npos;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != npos;
}

// The program number lines found with FindNext (an "O" or ":" inside a comment is passed over).
int searchProgramLine(Context& ctx, int slot, std::string_view key, double number) {
  TextBuffer* buffer = ctx.editors.Slot(slot);
  if (!buffer) return 0;
  buffer->SetCaret(1, 0);
  for (int line = ctx.editors.FindNext(slot, key); line > 0; line = ctx.editors.FindNext(slot, key)) {
    const std::string text = ctx.lexer.RemoveFirstComment(ctx.editors.GetLine(slot, line));
    if (!contains(text, key) || contains(text, "GOTO")) continue;
    if (ctx.format.IsOkuma() && contains(text, "CALL")) continue;
    if (ctx.lexer.AddressValue(key, text, kModeCoordinate) == number) return line;
  }
  return 0;
}

// Splits a file's text at every line break (CR LF, CR or LF).
std::vector<std::string> fileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text, start, i - start);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text, start);
  return lines;
}

// The target of a GOTO: the integer in the five characters after "GOTO", a leading "N" dropped.
int gotoTarget(std::string_view line) {
  size_t at = line.find("GOTO");
  if (at == npos) return 0;
  std::string_view t = line.substr(at + 4, 5);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  if (!t.empty() && t.front() == 'N') t.remove_prefix(1);
  return LeadingInt(t, 0);
}

// A macro call needs a set of local variables of its own: when every level is taken the stack is
// cleared and the call refused, as a call past the deepest level is.
bool macroLevelFree(Context& ctx, int channel) {
  if (ctx.variables.level() + 1 < VariableStore::kLevels) return true;
  ClearCallStack(ctx, channel);
  InformFlow(ctx, "Too many Subprogram Levels");
  return false;
}

// Starts a call of program `number` from the current plot line. Type 98 (M98) or 65 (G65, G66,
// the macro call table). True when the program was found (in the text or as a file).
bool startCall(Context& ctx, int channel, double number, int type, bool modal, std::string_view block) {
  const int line = FindProgram(ctx, number, block);
  if (line == kProgramNotFound) return false;
  ctx.plot.madeCall = true;
  if (line == 0) return true;  // a program file ran at once
  CallStack& calls = ctx.calls;
  if (calls.depth >= CallStack::kMaxDepth) {
    ClearCallStack(ctx, channel);
    InformFlow(ctx, "Too many Subprogram Levels");
    return true;
  }
  if (type != 98 && !macroLevelFree(ctx, channel)) return true;
  const int d = calls.depth + 1;
  calls.startLine[d] = line;
  calls.programNumber[d] = static_cast<int>(number);
  if (type == 98) {
    calls.callType[d] = 98;
  } else {
    calls.callType[d] = 65;
    ctx.variables.SetLevel(ctx.variables.level() + 1);
    AssignArguments(ctx, ctx.variables.level(), block);
    if (modal) {
      calls.modalCallActive = true;
      calls.modalCallStart = line;
      calls.inModalCall = true;
      calls.modalCallDepth = calls.depth + 1;
    }
  }
  calls.returnLine[d] = ctx.plot.plotLine;
  calls.depth = d;
  ctx.plot.plotLine = line;
  return true;
}

// Marks the line after the new plot line when the editor follows the plot line by line.
void showReturn(Context& ctx) {
  const bool stepping = ctx.plot.mode == PlotMode::Step || ctx.plot.mode == PlotMode::Auto;
  if (ctx.format.Use(kOptStepSubs) || stepping)
    ctx.editors.ShowPlotLine(WalkedSlot(ctx), ctx.plot.plotLine + 1);
}

void returnFromCall(Context& ctx, MachineState& m, std::string_view block) {
  CallStack& calls = ctx.calls;
  // Only the M99 of the G66 body itself ends it, not that of a program the body calls.
  if (calls.depth <= calls.modalCallDepth) calls.inModalCall = false;
  if (!ctx.format.Use(kOptSubprograms)) return;
  const bool fanuc = ctx.format.IsFanuc();
  const double p = Lexer::HasAddress('P', block) ? m.p : 0.0;
  if (calls.depth == 0 && fanuc && p == 0.0) {
    InformFlow(ctx, "No Place to Return From Subprogram");
    ctx.flags.abort = true;
    return;
  }
  if (calls.depth > 0 && calls.callType[calls.depth] == 65) ctx.variables.SetLevel(ctx.variables.level() - 1);
  if (ctx.format.Use(kOptClearLevelTime)) calls.levelTime[calls.depth] = 0.0;

  if (calls.depth > 0 && fanuc && p > 0.0) {
    // Back to the line N P of the calling level instead of the line after the call.
    const int left = calls.depth;
    calls.depth--;
    calls.startLine[left] = 1;
    const int target = FindJumpTarget(ctx, static_cast<int>(p));
    ctx.plot.plotLine = target > 0 ? target - 1 : calls.returnLine[left];
    showReturn(ctx);
    return;
  }
  if (calls.depth > 0) {
    ctx.plot.plotLine = calls.returnLine[calls.depth];
  } else if (p > 0.0) {
    const int target = FindJumpTarget(ctx, static_cast<int>(p));
    if (target > 0) ctx.plot.plotLine = target - 1;
  } else {
    ctx.plot.plotLine = 0;  // the program runs again from line 1
    ctx.ui.SetPrompt("M99 Without Return");
  }
  const int left = calls.depth;
  calls.depth = std::max(0, calls.depth - 1);
  if (left > 0) calls.startLine[left] = 1;
  showReturn(ctx);
}

}  // namespace

std::string ProgramFilePath(const Context& ctx, std::string_view name) {
  return CompletePath(SlashPath(name), ctx.format.ncExtension, ctx.format.ncPathName);
}

int FindProgram(Context& ctx, double number, std::string_view callingBlock) {
  const int slot = WalkedSlot(ctx);
  if (int line = searchProgramLine(ctx, slot, "O", number)) return line;
  if (int line = searchProgramLine(ctx, slot, ":", number)) return line;

  // The program file in the NC folder runs at once.
  const std::string path = ProgramFilePath(ctx, FormatInteger(number));
  if (std::ifstream(path, std::ios::binary)) {
    const bool macro = contains(callingBlock, "G65");
    if (macro && !macroLevelFree(ctx, ctx.plot.channel)) return 0;
    const int level = ctx.variables.level();
    if (macro) {
      ctx.variables.SetLevel(level + 1);
      AssignArguments(ctx, ctx.variables.level(), ctx.lexer.SubstituteVariables(callingBlock));
    }
    // A repeat count pending for the call runs the file that many times.
    int& repeat = ctx.engine.shared.repeatCount;
    const int runs = std::max(1, repeat);
    repeat = 0;
    bool found = false;
    for (int run = 0; run < runs && !ctx.flags.abort; ++run) found = RunProgramFile(ctx, path);
    if (macro) ctx.variables.SetLevel(level);
    if (TextBuffer* buffer = ctx.editors.Slot(slot))
      buffer->SetCaret(std::min(ctx.plot.plotLine + 1, std::max(1, buffer->LineCount())), 0);
    if (found) return 0;
  }
  if (ctx.format.SyntaxActive(kWarnNoSubprogram))
    AskFlowWarning(ctx, "subprogram " + FormatInteger(number) + " not found");
  return kProgramNotFound;
}

bool RunProgramFile(Context& ctx, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  if (ctx.plot.fileDepth >= kMaxProgramFiles) return false;
  ScopedProgramFlow flow(ctx);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> lines = fileLines(text);
  std::string txtDirective(1, ctx.format.commentChar);
  txtDirective += "TXT ";

  ++ctx.plot.fileDepth;
  bool found = false;
  size_t i = 0;
  while (i < lines.size() && !ctx.flags.abort) {
    const std::string& line = lines[i];
    if (contains(line, "GOTO")) {
      if (!CountBlock(ctx)) break;  // a jump back could loop for ever
      const int target = gotoTarget(line);
      if (contains(line, "IF") && (!contains(line, "[") || !Compare(ctx, line))) {
        ++i;
        continue;
      }
      size_t j = 0;
      for (; j < lines.size(); ++j) {
        const std::string& candidate = lines[j];
        if (!contains(candidate, "N") || candidate.find(ctx.format.commentChar) != std::string::npos)
          continue;
        if (ctx.lexer.AddressValue('N', candidate, kModePlain) == static_cast<double>(target)) break;
      }
      if (j == lines.size()) {
        InformFlow(ctx, "Block " + FormatInteger(target) + " Not Found in Subprogram");
        ctx.flags.abort = true;
        break;
      }
      i = j;  // the target line takes the place of the GOTO line
      continue;
    }
    if (contains(line, "M99") || contains(line, "M30")) {
      found = true;
      break;
    }
    if (!contains(line, txtDirective) && !contains(line, "G65") && !contains(line, "M98"))
      RunSplitLine(ctx, line);
    ++i;
  }
  --ctx.plot.fileDepth;
  return found;
}

void AssignArguments(Context& ctx, int level, std::string_view block) {
  struct Argument {
    char letter;
    int variable;
    int mode;
  };
  static constexpr Argument kArguments[] = {
      {'A', 1, 1},  {'B', 2, 1},  {'C', 3, 1},  {'I', 4, 1},  {'J', 5, 1},  {'K', 6, 1},  {'D', 7, 0},
      {'E', 8, 1},  {'F', 9, 1},  {'H', 11, 1}, {'M', 13, 0}, {'Q', 17, 1}, {'R', 18, 1}, {'S', 19, 0},
      {'T', 20, 0}, {'U', 21, 1}, {'V', 22, 1}, {'W', 23, 1}, {'X', 24, 1}, {'Y', 25, 1}, {'Z', 26, 1},
  };
  for (char c : block) {
    for (const Argument& a : kArguments) {
      if (a.letter != c) continue;
      ctx.variables.SetLocal(level, a.variable, ctx.lexer.AddressValue(c, block, a.mode));
      break;
    }
  }
}

void ClearCallStack(Context& ctx, int channel) {
  ctx.calls.Clear();
  ctx.variables.ResetLocals();
  ctx.engine.shared.repeatCount = 0;
  MachineState& m = ctx.engine.Machine(channel);
  m.m.ClearAll();
  m.g.Clear(66);
}

void CallAndReturn(Context& ctx, int channel, std::string_view block) {
  MachineState& m = ctx.engine.Machine(channel);
  const bool fanuc = ctx.format.IsFanuc();
  const bool modal = fanuc && contains(block, "G66");
  const bool callBlock = m.m[98] || m.g[65] || modal;
  bool called = false;
  if (ctx.format.Use(kOptSubprograms) && callBlock) {
    // A Fanuc P above 9999 carries the repeat count in its upper digits.
    int& repeat = ctx.engine.shared.repeatCount;
    if (fanuc && m.l > 0.0 && repeat <= 0 && !Lexer::HasAddress('L', block)) repeat = static_cast<int>(m.l);
    if (m.p > 0.0) {
      // The call is made after the block's move (MakePendingCall).
      called = true;
      CallStack::PendingCall& pending = ctx.calls.pending;
      pending.active = true;
      pending.channel = channel;
      pending.number = m.p;
      pending.type = m.m[98] ? 98 : 65;
      pending.modal = modal;
      pending.block.assign(block);
      // An M99 block ends before its move: the call is made now.
      if (m.m[99]) MakePendingCall(ctx, channel);
    }
  }
  if (!called && m.m[99]) returnFromCall(ctx, m, block);
}

void MakePendingCall(Context& ctx, int channel) {
  CallStack::PendingCall& pending = ctx.calls.pending;
  if (!pending.active || pending.channel != channel) return;
  pending.active = false;
  const std::string block = std::move(pending.block);
  startCall(ctx, channel, pending.number, pending.type, pending.modal, block);
}

bool MacroTableCall(Context& ctx, int channel, std::string_view block) {
  if (ctx.format.twinTurrets || !ctx.format.Use(kOptSubprograms)) return false;
  if (!contains(block, "G")) return false;
  const std::string text = ctx.lexer.StripComment(block);
  std::string_view rest = text;
  int program = 0;
  for (size_t at = rest.find('G'); at != npos; at = rest.find('G')) {
    const double g = ctx.lexer.AddressValue('G', rest, kModePlain);
    rest.remove_prefix(at + 1);
    if (g < 100.0) continue;
    for (const MacroCall& row : ctx.format.macroCalls)
      if (row.search == "G" && row.value == g && row.program > 0) program = row.program;
  }
  if (program == 0) return false;
  return startCall(ctx, channel, program, 65, false, text);
}

void RunModalCall(Context& ctx, int channel) {
  CallStack& calls = ctx.calls;
  if (calls.modalCallActive && !ctx.engine.Machine(channel).g[66]) calls.modalCallActive = false;  // G67
  if (!calls.modalCallActive || calls.inModalCall || !ctx.format.IsFanuc()) return;
  calls.inModalCall = true;
  // The body runs at this depth; a program it calls runs deeper, up to and including its own M99.
  const int base = calls.depth;
  calls.modalCallDepth = base;
  const int savedLine = ctx.plot.plotLine;
  const int savedLevel = ctx.variables.level();
  const int slot = WalkedSlot(ctx);
  for (int n = calls.modalCallStart; n >= 1 && n <= ctx.editors.LineCount(slot) && !ctx.flags.abort; ++n) {
    const std::string line(ctx.editors.GetLine(slot, n));
    const bool inBody = calls.depth <= base;
    if (inBody && contains(line, "M99")) break;
    if (inBody) ctx.variables.SetLevel(1);
    ctx.plot.plotLine = n;
    if (ctx.format.Use(kOptStepSubs)) ctx.editors.ShowPlotLine(slot, n);
    RunSplitLine(ctx, line);
    n = ctx.plot.plotLine;  // a jump inside the body goes on from its target
  }
  ctx.plot.plotLine = savedLine;
  ctx.variables.SetLevel(savedLevel);
  calls.inModalCall = false;
  if (calls.depth > base && !ctx.flags.abort) {
    // A program the body called ran past the end of the text without its M99.
    InformFlow(ctx, "Missing M99 for Return");
    ClearCallStack(ctx, channel);
    ctx.flags.abort = true;
  }
}

bool SubprogramFlow::MacroCallForG(Context& ctx, int channel, std::string_view block) {
  return MacroTableCall(ctx, channel, block);
}

void SubprogramFlow::CallAndReturn(Context& ctx, int channel, std::string_view block) {
  varnek::CallAndReturn(ctx, channel, block);
}

void SubprogramFlow::BeforeBlockEnd(Context& ctx, int channel) {
  MakePendingCall(ctx, channel);
}

void SubprogramFlow::AfterBlockEnd(Context& ctx, int channel) {
  RunModalCall(ctx, channel);
}

ScopedProgramFlow::ScopedProgramFlow(Context& ctx) : m_ctx(ctx) {
  if (ctx.engine.strategies.flow != nullptr) return;
  ctx.engine.strategies.flow = &ctx.flow;
  m_installed = true;
}

ScopedProgramFlow::~ScopedProgramFlow() {
  if (m_installed) m_ctx.engine.strategies.flow = nullptr;
}

}  // namespace varnek
