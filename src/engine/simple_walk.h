#pragma once

namespace varnek {

class Context;
class TextBuffer;

// Plots a whole program from its first line without program flow: "Reset NC" of the engine
// (both channels, the kept tool path emptied), then every line in order through the lexer's
// block classification and the block interpreter on channel 1. Jumps, subprograms, assignments
// and most comment directives are the plot driver's and are passed over here; the axis
// rotation directives and "TRS " act. Stops at the abort flag (Escape is looked at every few
// thousand lines) and, with "Subprograms" on, after an M2 or M30 block. Returns the number of
// lines run.
int WalkProgram(Context& ctx, const TextBuffer& program);

}  // namespace varnek
