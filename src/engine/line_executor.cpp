#include "engine/line_executor.h"

#include <string>

#include "base/text.h"
#include "engine/context.h"
#include "engine/directives.h"
#include "engine/flow.h"
#include "engine/flow_support.h"
#include "engine/interpret.h"
#include "engine/level_pool.h"
#include "engine/subprograms.h"

namespace varnek {

namespace {

constexpr size_t npos = std::string_view::npos;
// Lines between two looks at the event queue inside long runs.
constexpr long long kEventInterval = 1024;

void interpret(Context& ctx, int channel, std::string_view block) {
  InterpretBlock(ctx, channel, block);
}

// A block with a real G10 word: "G10" not followed by another digit, so that G100 and the like
// (codes of the macro call table) stay ordinary blocks.
bool hasG10(std::string_view line) {
  for (size_t p = line.find("G10"); p != npos; p = line.find("G10", p + 1)) {
    if (p + 3 >= line.size() || line[p + 3] < '0' || line[p + 3] > '9') return true;
  }
  return false;
}

void stripCommentIn(Context& ctx, std::string& line) {
  if (line.find(ctx.format.commentChar) != std::string::npos) line = ctx.lexer.StripComment(line);
}

// Runs one line on `channel`. In turret mode a GOTO that jumps is reported (true) instead of
// running its target, which the pair dispatch does for both turrets.
bool executeLine(Context& ctx, int channel, std::string_view text, bool turret) {
  if (!CountBlock(ctx)) return false;
  // The line's own copy (classifying it may rewrite it), reused from line to line.
  LevelLease<std::string> lease;
  std::string& line = lease.get();
  line.assign(text);
  const CodeFormat codeFormat = ctx.format.codeFormat;
  for (;;) {
    const BlockClass c = ctx.lexer.ClassifyBlock(line, ctx.format.Use(kOptCodes));
    switch (c.kind) {
      case BlockKind::Empty:
      case BlockKind::Skip:
        return false;
      case BlockKind::Normal:
      case BlockKind::BlockWithComment:
        stripCommentIn(ctx, line);
        interpret(ctx, channel, line);
        return false;
      case BlockKind::CommentOnly:
        if (!turret) ctx.plot.lastCommentLine = line;
        return false;
      case BlockKind::BlockDelete:
        if (ctx.format.Use(kOptBlockSkip)) return false;
        stripCommentIn(ctx, line);
        if (!turret && codeFormat == CodeFormat::Fanuc && hasG10(line))
          RunG10(ctx, line);
        else
          interpret(ctx, channel, line);
        return false;
      case BlockKind::Goto: {
        const int before = ctx.plot.plotLine;
        const int target = RunGoto(ctx, line);
        if (target == before) return false;
        ctx.plot.plotLine = target;
        if (turret) return true;
        // The target line runs at once, in the same step.
        if (!CountBlock(ctx)) return false;
        line.assign(ctx.editors.GetLine(WalkedSlot(ctx), target));
        continue;
      }
      case BlockKind::Assignment: {
        std::string block;
        const CodeFormat lineFormat = turret ? CodeFormat::Fanuc : codeFormat;
        if (RunAssignmentForFormat(ctx, line, lineFormat, block)) interpret(ctx, channel, block);
        return false;
      }
      case BlockKind::VariableBlock:
        // G10 with variables is still data setting (which substitutes them itself).
        if (codeFormat == CodeFormat::Fanuc && hasG10(line))
          RunG10(ctx, line);
        else
          interpret(ctx, channel, ctx.lexer.SubstituteVariables(line));
        return false;
      case BlockKind::IfThen:
        RunIfThen(ctx, line);
        return false;
      case BlockKind::While:
        RunWhile(ctx, line);
        return false;
      case BlockKind::End:
        RunEnd(ctx, line);
        return false;
      case BlockKind::DataSetting:
        if (hasG10(line))
          RunG10(ctx, line);
        else
          interpret(ctx, channel, line);
        return false;
      case BlockKind::Directive:
        RunDirective(ctx, c.directive, line, channel, turret);
        return false;
    }
    return false;
  }
}

}  // namespace

bool CountBlock(Context& ctx) {
  PlotState& plot = ctx.plot;
  ++plot.blocksRun;
  if (plot.maxBlocks > 0 && plot.blocksRun > plot.maxBlocks) {
    if (!plot.blockLimitReached) {
      plot.blockLimitReached = true;
      ctx.ui.Inform("Stopped after " + std::to_string(plot.maxBlocks) + " blocks");
    }
    ctx.flags.abort = true;
    return false;
  }
  if (plot.blocksRun % kEventInterval == 0) {
    ctx.ui.ProcessEvents();
    if (ctx.ui.CheckEscape()) ctx.flags.abort = true;
  }
  return !ctx.flags.abort;
}

void RunLine(Context& ctx, std::string_view line) {
  ScopedProgramFlow flow(ctx);
  executeLine(ctx, ctx.plot.channel, line, false);
}

void RunSplitLine(Context& ctx, std::string_view line) {
  const char start = ctx.format.commentChar;
  const char end = ctx.format.endCommentChar;
  const char separator = ctx.format.multiCommentChar;
  if (separator == '\0' || line.find(start) == npos || line.find(separator) == npos) {
    RunLine(ctx, line);
    return;
  }
  // Each piece runs as its own line; a stop asked by a piece comes after the last one, while an
  // abort (Escape, Cancel) still ends the line at once.
  PlotState& plot = ctx.plot;
  const bool outer = plot.deferStops;
  plot.deferStops = true;
  std::string piece;
  size_t from = 0;
  for (;;) {
    const size_t cut = line.find(separator, from);
    piece.assign(line.substr(from, cut == npos ? npos : cut - from));
    if (piece.find(start) == std::string::npos) piece.insert(piece.begin(), start);
    if (end != '\0' && piece.find(end) == std::string::npos) piece += end;
    RunLine(ctx, piece);
    if (cut == npos || ctx.flags.abort) break;
    from = cut + 1;
  }
  plot.deferStops = outer;
  if (!outer && plot.stopDeferred) {
    plot.stopDeferred = false;
    ctx.flags.abort = true;
  }
}

void RunTurretPair(Context& ctx, std::string_view lineA, std::string_view lineB) {
  ScopedProgramFlow flow(ctx);
  std::string a(lineA), b(lineB);
  for (;;) {
    bool jumped = false;
    ctx.plot.channel = 1;
    if (!a.empty()) jumped = executeLine(ctx, 1, a, true);
    if (!jumped && !ctx.flags.abort && !b.empty()) {
      ctx.plot.channel = 2;
      jumped = executeLine(ctx, 2, b, true);
    }
    ctx.plot.channel = 1;
    if (!jumped || ctx.flags.abort) break;
    a.assign(ctx.editors.GetLine(1, ctx.plot.plotLine));
    b.assign(ctx.editors.GetLine(2, ctx.plot.plotLine));
  }
}

}  // namespace varnek
