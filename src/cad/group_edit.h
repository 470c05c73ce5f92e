#pragma once

// The transforms of the group (state 2 members): move, copy, rotate, mirror, scale, and moving
// the drawing's origin. What a transform makes goes into the result set (state 5), which is
// emptied first, so that the result can be grouped, recoloured or deleted next. Every change
// sets the drawing-modified flag. Each returns how many elements it made or moved.

#include <vector>

#include "cad/element_store.h"
#include "cad/geometry.h"

namespace varnek {

struct RotateParams {
  Point2 centre;
  double degrees = 0;  // the angle between one copy and the next
  int times = 1;       // number of copies
  bool leaveOriginal = true;
  int plane = 1;  // the pane's plane: 1 top (X, Y), 2 front (X, Z), 3 right (Y, Z)
};

// Every group member moved by the vector.
int MoveGroup(ElementStore& store, double dx, double dy, double dz);
// One copy of every group member moved by the vector.
int CopyGroup(ElementStore& store, double dx, double dy, double dz);
// For k = 1 .. times a copy of every member turned by k x degrees (over 360 less 360) about the
// centre; without leaveOriginal the members are deleted. A zero angle does nothing.
int RotateGroup(ElementStore& store, const RotateParams& params);
// The same for the given elements (ROTATE ELEMENT turns the one picked element).
int RotateElements(ElementStore& store, const std::vector<int>& slots, const RotateParams& params);
// The mirror image of every member about the X or the Y axis; without `copy` the members are
// deleted.
int MirrorGroup(ElementStore& store, bool aboutXAxis, bool copy);
// A copy of every member scaled by the factor; the members are deleted. A factor of 0 does
// nothing.
int ScaleGroup(ElementStore& store, double factor);
// Every element moved by minus the point, which becomes the origin; the extents are recomputed.
int MoveOrigin(ElementStore& store, const Point2& origin);

}  // namespace varnek
