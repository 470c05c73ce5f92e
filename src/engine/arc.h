#pragma once

#include "engine/path_segment.h"

namespace varnek {

class Context;
struct MachineState;

// Centre and radius of the channel's arc move, before axis rotations.
struct ArcGeometry {
  int plane = kPlaneXY;
  Point3 centre;
  double radius = 0.0;
};

// The arc plane of a channel: G18 and G19 on a mill, else the h-v plane.
int ArcPlane(const Context& ctx, const MachineState& m);

// Centre and radius from the block's I, J, K and the machine format's arc type. `start` and
// `end` are the move's ends in the engine frame with the block's shifts applied.
ArcGeometry ArcCentre(const Context& ctx, const MachineState& m, const Point3& start, const Point3& end);

// Completes an arc segment from its (rotated, compensated) ends and centre: the zero-radius check,
// the two angles, the direction and "LatheMinus". `seg` holds start and end on entry; plane,
// centre, radius and angles are filled. The colour, style and feed are the caller's.
void DrawArc(Context& ctx, int channel, const ArcGeometry& arc, PathSegment& seg);

// An R word (or the Okuma lathe L word) while G2 or G3 is active: finds the centre of radius |r|
// through the move's two ends and stores it as I, J, K.
void ArcFromRadius(Context& ctx, int channel, double r);

}  // namespace varnek
