#include "engine/plot_driver.h"

#include <string>

#include "engine/context.h"
#include "engine/flow_support.h"
#include "engine/line_executor.h"
#include "engine/subprograms.h"
#include "engine/syntax_check.h"

namespace varnek {

namespace {

// The editor in which the result of a run is shown: slot 1, or the current NC editor with two
// independent editors.
int shownSlot(const Context& ctx) {
  return TwoIndependentEditors(ctx) ? ctx.editors.currentNcEditor() : 1;
}

// Program end is M30 or M2 on channel 1, or, with twin turrets, on channel 2.
bool programEnded(Context& ctx) {
  const MachineState& a = ctx.engine.Machine(1);
  if (a.m[30] || a.m[2]) return true;
  if (!ctx.format.twinTurrets) return false;
  const MachineState& b = ctx.engine.Machine(2);
  return b.m[30] || b.m[2];
}

// M00 with option "M00", or M01 with option "M01", on a channel of the run: the code is cleared.
bool stopCode(Context& ctx) {
  bool stop = false;
  const int channels = ctx.format.twinTurrets ? 2 : 1;
  for (int ch = 1; ch <= channels; ++ch) {
    MachineState& m = ctx.engine.Machine(ch);
    // Each stopping code is cleared, so the next run does not stop on it again.
    if (m.m[0] && ctx.format.Use(kOptM00)) {
      m.m.Clear(0);
      stop = true;
    }
    if (m.m[1] && ctx.format.Use(kOptM01)) {
      m.m.Clear(1);
      stop = true;
    }
  }
  return stop;
}

void setRange(Context& ctx, PlotMode mode, int slot) {
  PlotState& plot = ctx.plot;
  // Step and Auto run one line (start equals end at the current line). Selected runs the editor
  // selection, and All runs from the current line to the last line.
  switch (mode) {
    case PlotMode::Step:
    case PlotMode::Auto:
      plot.startLine = ctx.editors.CurrentLine(slot);
      plot.endLine = plot.startLine;
      plot.lastBlockText.clear();
      break;
    case PlotMode::Selected:
      plot.startLine = ctx.editors.SelectionFirstLine(slot);
      plot.endLine = ctx.editors.SelectionLastLine(slot);
      break;
    case PlotMode::All:
      plot.startLine = ctx.editors.CurrentLine(slot);
      plot.endLine = ctx.editors.LineCount(slot);
      break;
  }
  plot.plotLine = plot.startLine;
  plot.lineCount = ctx.editors.LineCount(slot);
}

// Runs the line (or the turret pair) at the plot line.
void runPlotLine(Context& ctx, int slot, std::string& lineA, std::string& lineB) {
  PlotState& plot = ctx.plot;
  const bool twin = ctx.format.twinTurrets;
  LinePreProcessor& pre = *plot.preProcessor;
  const LinePreProcessor::Kind preKind = pre.kind();
  lineA.assign(ctx.editors.GetLine(slot, plot.plotLine));
  // The object pre-processor rewrites the line, and Escape is checked before it runs.
  if (preKind == LinePreProcessor::Kind::Object) {
    if (ctx.ui.CheckEscape()) ctx.flags.abort = true;
    lineA = pre.Step(ctx, lineA);
  }
  if (twin)
    lineB.assign(ctx.editors.GetLine(2, plot.plotLine));
  else
    lineB.clear();
  // When both lines are empty, nothing runs and lastBlockText keeps the previous block.
  if (lineA.empty() && lineB.empty()) return;
  plot.lastBlockText = lineA;
  if (twin) {
    RunTurretPair(ctx, lineA, lineB);
    if (plot.animation || ctx.engine.display->solidDisplay) plot.hooks->AnimatePair(ctx);
  } else if (preKind == LinePreProcessor::Kind::Script) {
    pre.RunLine(ctx, lineA);
  } else {
    RunSplitLine(ctx, lineA);
  }
}

// Marks the result of a run in the editor.
void showResult(Context& ctx, PlotMode mode) {
  PlotState& plot = ctx.plot;
  Editors& editors = ctx.editors;
  const int slot = shownSlot(ctx);
  switch (mode) {
    case PlotMode::Step:
    case PlotMode::Auto: {
      const int v = editors.VisibleLineCount(slot);
      const int t = editors.TopVisibleLine(slot);
      const int c = editors.CurrentLine(slot);
      // r is the number of lines from the current line to the bottom of the view. For example, v
      // 30, t 100 and c 125 give r 5, which is below 7, so the editor scrolls by 100 - 5 + 7 =
      // 102.
      const int r = v + t - c;
      if (r < 7 && v > 13) {
        editors.ScrollByHalfPage(slot, t - r + 7);
        // The second editor follows the first editor's top line.
        if (ctx.format.twinTurrets) editors.ScrollByHalfPage(2, editors.TopVisibleLine(1));
      }
      editors.ShowPlotLine(slot, plot.plotLine);
      if (ctx.format.twinTurrets) editors.ShowPlotLine(2, plot.plotLine);
      break;
    }
    case PlotMode::Selected:
      editors.SelectLines(slot, plot.startLine, plot.endLine);
      break;
    case PlotMode::All:
      editors.ShowPlotLine(slot, plot.plotLine);
      break;
  }
}

// One run of the driver in a mode (Auto repeats it).
void runOnce(Context& ctx, PlotMode mode) {
  PlotState& plot = ctx.plot;
  CallStack& calls = ctx.calls;
  RunFlags& flags = ctx.flags;
  const int slot = WalkedSlot(ctx);
  const bool stepSubs = ctx.format.Use(kOptStepSubs);
  const bool stepping = mode == PlotMode::Step || mode == PlotMode::Auto;
  const bool timeRun = flags.timeRunInProgress;
  // While the time calculation is on (the Time command, the plot status window, a timed plot)
  // the run does not stop at M00, M01 or breakpoints.
  const bool timing = timeRun || ctx.engine.shared.timeCalculation;
  int& repeat = ctx.engine.shared.repeatCount;
  plot.mode = mode;
  setRange(ctx, mode, slot);

  std::string lineA, lineB;
  // The loop goes past endLine while a call is open, so a subprogram always runs to its return.
  while (!flags.abort && (plot.plotLine <= plot.endLine || calls.depth > 0)) {
    ctx.ui.ProcessEvents();
    if (repeat < 0) repeat = 0;
    plot.madeCall = false;
    runPlotLine(ctx, slot, lineA, lineB);

    // The end of the program resets the plot.
    if (programEnded(ctx)) {
      // With the Subprograms option, program end finishes the run. A time run only aborts.
      // Otherwise the variables and the plot are reset, and the function returns without marking a
      // result.
      if (ctx.format.Use(kOptSubprograms)) {
        if (timeRun) {
          flags.abort = true;
          break;
        }
        // The status window shows the end of the run before the reset starts the times again.
        if (plot.statusShown) ctx.engine.events.Send(&EngineListener::RunStopped, ctx);
        // Common variables last until the program ends.
        ctx.variables.ResetAll();
        ResetPlot(ctx);
        return;
      }
      if (mode == PlotMode::Step && calls.depth > 0) ctx.editors.GoToLine(slot, plot.plotLine);
    }
    if (ctx.ui.CheckEscape()) flags.abort = true;
    if (flags.abort) break;

    // A pending repeat count drops once per line outside a call, and the line advances only when
    // it reaches 0 or below or a call is active. For example, a count of 1 drops to 0 and the line
    // advances.
    if (calls.depth == 0) --repeat;
    // The same line runs again while a repeat count is pending outside a call.
    const MachineState& m = ctx.engine.Machine(1);
    const bool callActive = m.m[98] || m.g[65] || calls.depth > 0;
    if (callActive || repeat <= 0) ++plot.plotLine;
    if (timeRun && plot.timeReport != nullptr) plot.timeReport->AfterLine(ctx, plot.plotLine, plot.endLine);

    // Running past the last line inside a call means there was no M99. The call stack is cleared
    // and the run aborts without marking a result.
    if (calls.depth > 0 && plot.plotLine > ctx.editors.LineCount(slot)) {
      InformFlow(ctx, "Missing M99 for Return");
      ClearCallStack(ctx, plot.channel);
      ctx.editors.GoToLine(slot, ctx.editors.LineCount(slot));
      flags.abort = true;
      return;
    }
    if (!timing && stopCode(ctx)) {
      flags.abort = true;
      // The abort advance at the end of the loop would move the line once more, so the line is
      // stepped back here. The next run then starts after the stop line.
      --plot.plotLine;
    }
    if (!flags.abort && mode != PlotMode::Step && !timing && plot.plotLine > 1 &&
        ctx.format.Use(kOptBreakpoints) && ctx.editors.IsBreakpointLine(slot, plot.plotLine)) {
      flags.abort = true;
      --plot.plotLine;
      ctx.ui.SetPrompt("Breakpoint");
    }
    if (flags.abort) break;

    // With stepping into subprograms, each line of a call is shown, and Step and Auto stop after
    // it.
    if (stepSubs && calls.depth > 0) {
      ctx.editors.ShowPlotLine(slot, plot.plotLine);
      if (stepping) break;
    }
    if (calls.depth > 0) {
      if (stepSubs && stepping && plot.madeCall) break;
      continue;  // a call runs whole, whatever the end line says
    }
    if (repeat > 0) continue;
    if (stepSubs && mode == PlotMode::Step) break;
  }

  // Escape and the abort checks break out before the advance, so this moves past the line that
  // just ran.
  if (flags.abort) ++plot.plotLine;
  showResult(ctx, mode);
  if (plot.statusShown) ctx.engine.events.Send(&EngineListener::RunStopped, ctx);
  // Passing the last line sets abort, which ends Auto's loop in RunPlot.
  if (plot.plotLine > ctx.editors.LineCount(slot)) flags.abort = true;
}

}  // namespace

void RunPlot(Context& ctx, PlotMode mode) {
  PlotState& plot = ctx.plot;
  // A run already in progress is not started again.
  if (plot.running) return;
  InstallSyntaxCheck(ctx);
  ScopedProgramFlow flow(ctx);
  plot.running = true;
  ctx.flags.abort = false;
  plot.blocksRun = 0;
  plot.blockLimitReached = false;
  switch (mode) {
    case PlotMode::Selected:
      ctx.ui.SetPrompt("Run Selected Text");
      break;
    case PlotMode::All:
      ctx.ui.SetPrompt("Run All");
      break;
    case PlotMode::Auto:
      ctx.ui.SetPrompt("Plot Auto");
      break;
    case PlotMode::Step:
      break;
  }
  // Auto runs one line at a time and repaints the editors after each, until an abort or the end of
  // the program.
  if (mode == PlotMode::Auto) {
    for (;;) {
      ctx.ui.ProcessEvents();
      runOnce(ctx, PlotMode::Auto);
      plot.hooks->RepaintEditors(ctx);
      if (ctx.flags.abort || plot.plotLine > ctx.editors.LineCount(WalkedSlot(ctx))) break;
    }
  } else {
    runOnce(ctx, mode);
  }
  plot.running = false;
}

void ResetPlot(Context& ctx) {
  ResetMachineState(ctx, 1);
  ResetMachineState(ctx, 2);
  ctx.plot.plotLine = 1;
  ClearCallStack(ctx, 1);
  ClearCallStack(ctx, 2);
  ctx.flags.warningsSuppressed = false;
  ctx.ui.ClearPrompt();
  // Setting abort stops any run loop that is still going.
  ctx.flags.abort = true;
  ctx.plot.running = false;

  Editors& editors = ctx.editors;
  editors.GoToLine(1, 1);
  editors.RemovePlotMarks(1);
  if (editors.TwoEditorsInUse()) {
    editors.GoToLine(2, 1);
    editors.RemovePlotMarks(2);
  } else {
    editors.SetCurrentNcEditor(1);
  }
  long long chars = 0;
  const int lines = editors.LineCount(1);
  // Each line counts two extra characters for its CR LF; for example, three lines of 10 characters
  // give 36.
  for (int n = 1; n <= lines; ++n) chars += editors.LineLength(1, n) + 2;  // each line with its CR LF
  ctx.ui.SetPrompt(std::to_string(chars) + " Chars, " + std::to_string(lines) + " Lines");
  ctx.plot.preProcessor->Reload(ctx);
  ctx.engine.events.Send(&EngineListener::PlotReset, ctx);
}

void PlotStop(Context& ctx) {
  ctx.flags.abort = true;
  ctx.plot.running = false;
}

void PlotCommand(Context& ctx, int kind) {
  // 14 is Step, 15 All, 16 Selected, 18 Auto and 19 reset. Kinds 6..13 go to the pick hook, and
  // 20..24 and 26 go to the insert hook. Any other kind does nothing.
  switch (kind) {
    case 14:
      RunPlot(ctx, PlotMode::Step);
      return;
    case 15:
      RunPlot(ctx, PlotMode::All);
      return;
    case 16:
      RunPlot(ctx, PlotMode::Selected);
      return;
    case 18:
      RunPlot(ctx, PlotMode::Auto);
      return;
    case 19:
      ResetPlot(ctx);
      return;
    default:
      break;
  }
  if (kind >= 6 && kind <= 13)
    ctx.plot.hooks->PickCommand(ctx, kind);
  else if ((kind >= 20 && kind <= 24) || kind == 26)
    ctx.plot.hooks->InsertCommand(ctx, kind);
}

}  // namespace varnek
