#include "output/output_plot.h"

#include "engine/context.h"
#include "engine/flow_support.h"
#include "engine/plot_driver.h"

namespace varnek {

void PlotSelectionOrProgram(Context& ctx) {
  const int slot = WalkedSlot(ctx);
  const int first = ctx.editors.SelectionFirstLine(slot), last = ctx.editors.SelectionLastLine(slot);
  const bool selection = ctx.editors.HasSelection(slot) && last > first;
  // The reset puts the caret on line 1, which drops the selection: it is made again.
  ResetPlot(ctx);
  if (selection) ctx.editors.SelectLines(slot, first, last);
  RunPlot(ctx, selection ? PlotMode::Selected : PlotMode::All);
}

}  // namespace varnek
