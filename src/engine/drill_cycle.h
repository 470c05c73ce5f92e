#pragma once

namespace varnek {

class Context;

// The four moves of one canned drilling cycle at a hole. `plane` is 17, 18 or 19: the depth runs
// along Z, Y or X and (h, v) are the two other machine axes in order (X Y, X Z, Y Z).
// `returnCode` 98 returns to the start level, anything else to the R level. Afterwards the
// previous position in the plane is the hole.
void DrawDrillCycle(Context& ctx, int channel, int plane, int returnCode, double rLevel, double depth,
                    double targetH, double targetV, double startLevel, double startH, double startV);

// The pending G200 cycle call (Heidenhain format) at the current X, Y.
void RunG200Cycle(Context& ctx, int channel);

}  // namespace varnek
