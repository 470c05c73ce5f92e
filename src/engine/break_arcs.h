#pragma once

namespace varnek {

class Context;
class TextBuffer;

// "Break Arcs": checks every arc of lines first..last (the radius against both ends) and writes
// each good arc that crosses quadrant points (0, 90, 180, 270 degrees about its centre) as one
// block per piece. The lines are read by the block interpreter from a reset machine state; the
// engine's state is the same afterwards. A cancelled warning or Escape stops the operation
// between lines; lines already rewritten stay so.
void BreakArcs(Context& ctx, TextBuffer& editor, int first, int last);

// The same over the editor's selection: from its first to its last line, or from the caret line
// (or a selection within one line) to the end of the program.
void BreakArcs(Context& ctx, TextBuffer& editor);

// Piece count of an arc by the classes of its start and end directions (0: 0 degrees, 1..4 the
// open quadrants, 5, 6, 7: 90, 180, 270 degrees) and its direction (2 or 3).
int BreakArcPieceCount(int direction, int startClass, int endClass);
// Class of a direction in degrees; within 0.001 of a whole degree it counts as that degree.
int BreakArcClass(double degrees);

}  // namespace varnek
