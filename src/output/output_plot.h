#pragma once

namespace varnek {

class Context;

// The plot of an output command: the plot is reset, then the selected lines of the walked editor
// are plotted when the selection spans more than one line, otherwise the whole program.
void PlotSelectionOrProgram(Context& ctx);

}  // namespace varnek
