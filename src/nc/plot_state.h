#pragma once

#include <string>

#include "nc/line_pre_processor.h"
#include "nc/plot_hooks.h"

namespace varnek {

// Run modes of the plot driver.
enum class PlotMode : int { Step = 1, Selected = 2, All = 3, Auto = 4 };

// The plot driver's process-wide state. The abort flag and the warning suppression live in
// RunFlags, the call stack in CallStack, the variables in VariableStore, the pending repeat count
// in the engine's shared state.
struct PlotState {
  PlotState() = default;
  PlotState(const PlotState&) = delete;
  PlotState& operator=(const PlotState&) = delete;

  int plotLine = 1;   // next program line to run (1-based)
  int endLine = 0;    // last line of the current run
  int startLine = 1;  // first line of the current run
  int lineCount = 0;  // lines of the program when the run started
  bool running = false;
  int channel = 1;  // turret whose block is being run
  PlotMode mode = PlotMode::All;
  std::string lastBlockText;     // text of the last plotted line (plot status window)
  std::string lastCommentLine;   // last comment-only line met
  bool animation = false;        // animated drawing ("TIB " / "TIE ")
  int animationSpeed = 50;       // "TSP ": 1..100
  bool directionArrows = false;  // "TAR "
  bool statusShown = false;      // the plot status window is shown
  bool plotContour = false;      // the contour output (slot 4) is being plotted
  bool madeCall = false;         // the last line made a subprogram or macro call
  int fileDepth = 0;             // program files running inside each other
  // While the pieces of a split directive line run, a stop asked by one of them ("TRS ", "TL ",
  // "TM ") waits here until the last piece has run.
  bool deferStops = false;
  bool stopDeferred = false;

  // Bound of a headless run: after this many lines the run stops (0: no bound).
  long long maxBlocks = 0;
  long long blocksRun = 0;
  bool blockLimitReached = false;

  // The program around the driver (view, tools, output files); never null.
  PlotHooks* hooks = &noHooks;
  void SetHooks(PlotHooks* h) { hooks = h ? h : &noHooks; }
  // The pre-processor every plotted line goes through; never null.
  LinePreProcessor* preProcessor = &noPreProcessor;
  void SetPreProcessor(LinePreProcessor* p) { preProcessor = p ? p : &noPreProcessor; }
  // The Time command's report writer while it runs (see RunTimeCommand).
  LineTimeReport* timeReport = nullptr;

private:
  PlotHooks noHooks;
  LinePreProcessor noPreProcessor;
};

}  // namespace varnek
