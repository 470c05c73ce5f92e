#pragma once

#include "engine/path_segment.h"

namespace varnek {

class Context;

// Looks along a rapid for the part that solid display paints: samples every 0.05 units, each at
// its pixel and at four neighbours two pixels away, asking the view (Engine::pixels) whether the
// pixel shows the part. On a hit the abort flag is set, the tool is drawn there and "Rapid move
// hits part" is shown; returns true. Without a view, or a model point it cannot place on a
// pixel, nothing is found.
bool CrashCheck(Context& ctx, int channel, const Point3& start, const Point3& end);

}  // namespace varnek
