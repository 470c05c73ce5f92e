#pragma once

#include "engine/path_segment.h"
#include "view/view_set.h"

namespace varnek {

// Whether a box of model space (the extents of a chunk of the kept tool path) lies wholly outside
// a window of the given pixel size under the projector: its eight corners, projected, all fall
// left of, above, right of or below the window. The projection is linear, so everything in the
// box projects inside the corners' bounds; a pixel of margin covers the rounding to pixels.
bool BoxOffWindow(const Projector& p, const Point3& low, const Point3& high, double width, double height);

}  // namespace varnek
