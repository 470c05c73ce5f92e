/*
 * Drives a straight plot of a program text with no program flow. WalkProgram resets both channels
 * and the tool path, then classifies each line with the lexer and hands ordinary blocks to
 * InterpretBlock on channel 1. runDirective acts on the few comment directives it handles. The
 * abort flag ends the loop, whether it was set by Escape, by the TRS directive or by the
 * interpreter.
 */
#include "engine/simple_walk.h"

#include <string>

#include "base/text_buffer.h"
#include "context/context.h"
#include "engine/interpret.h"
#include "engine/rotations.h"

namespace varnek {

namespace {

// Escape is looked at once every this many lines.
constexpr int kEscapeInterval = 4096;

// Only TRS and the three axis rotations act; every other directive falls to the default and is
// passed over. The whole line is handed on as the directive text.
void runDirective(Context& ctx, Directive directive, const std::string& line) {
  switch (directive) {
    case Directive::TRS:
      ctx.flags.abort = true;
      break;
    case Directive::TRX:
      RotateAboutAxis(ctx, 'X', line);
      break;
    case Directive::TRY:
      RotateAboutAxis(ctx, 'Y', line);
      break;
    case Directive::TRZ:
      RotateAboutAxis(ctx, 'Z', line);
      break;
    default:
      break;
  }
}

}  // namespace

int WalkProgram(Context& ctx, const TextBuffer& program) {
  ResetMachineState(ctx, 1);
  ResetMachineState(ctx, 2);
  ctx.engine.toolPath.Clear();
  ctx.flags.abort = false;
  const bool directives = ctx.format.Use(kOptCodes);
  std::string line;
  std::string substituted;
  const int count = program.LineCount();
  int run = 0;
  for (int n = 1; n <= count && !ctx.flags.abort; ++n) {
    if (n % kEscapeInterval == 0 && ctx.ui.CheckEscape()) {
      ctx.flags.abort = true;
      break;
    }
    ctx.plot.plotLine = n;
    line.assign(program.GetLine(n));
    const BlockClass kind = ctx.lexer.ClassifyBlock(line, directives);
    switch (kind.kind) {
      case BlockKind::Normal:
      case BlockKind::BlockWithComment:
        InterpretBlock(ctx, 1, line);
        break;
      case BlockKind::BlockDelete:
        if (!ctx.format.Use(kOptBlockSkip)) InterpretBlock(ctx, 1, line);
        break;
      case BlockKind::VariableBlock:
        substituted = ctx.lexer.SubstituteVariables(line);
        InterpretBlock(ctx, 1, substituted);
        break;
      case BlockKind::Directive:
        runDirective(ctx, kind.directive, line);
        break;
      default:
        // Empty, ignored and comment lines; program flow belongs to the plot driver.
        break;
    }
    ++run;
    // Repeats belong to the plot driver: a repeat count is not left pending here.
    ctx.engine.shared.repeatCount = 0;
    const MachineState& m = ctx.engine.Machine(1);
    if (ctx.format.Use(kOptSubprograms) && (m.m[2] || m.m[30])) break;
  }
  return run;
}

}  // namespace varnek
