#pragma once

#include "engine/path_segment.h"

namespace varnek {

class Context;

// The motion routine: one move of a channel from `start` to `end` (engine frame). A feed of 0
// makes the move a rapid. Applies the display axis switch, the axis rotations and compensation,
// classifies the move, draws it (an arc while G2 or G3 is active), keeps it in the tool path and
// hands it to the consumers.
void MoveTool(Context& ctx, int channel, double feed, Point3 end, Point3 start);

}  // namespace varnek
