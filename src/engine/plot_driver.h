#pragma once

#include "nc/plot_state.h"

namespace varnek {

class Context;

// One plot run in a mode: Step (the current line), Selected (the selected lines), All (the
// current line to the end) or Auto (repeated steps until the end or an abort). A request while a
// run is in progress is ignored.
void RunPlot(Context& ctx, PlotMode mode);

// "Reset NC": machine state and engine reset, plot line 1, call stack, macro level and local
// variables cleared, abort flag set (a running plot stops), caret of the NC editors to line 1,
// plot-line marks removed, and the size of slot 1 in the prompt.
void ResetPlot(Context& ctx);

// "Plot Stop": the abort flag is set and the run is no longer in progress.
void PlotStop(Context& ctx);

// The dispatcher of the plot buttons, the position-insert buttons and the CAD pick buttons.
void PlotCommand(Context& ctx, int kind);

}  // namespace varnek
