#pragma once

#include "engine/path_segment.h"

namespace varnek {

// Direction from (h1, v1) to (h2, v2) in degrees, 0 <= a < 360; 0 for coincident points.
// A zero component is replaced by 1e-7 before the arctangent, as the geometry kernel does, so
// axis-parallel directions come out as 0, 90, 180 or 270 within rounding.
double Direction(double h1, double v1, double h2, double v2);

// Counter-clockwise sweep from angle a1 to a2 in degrees; equal angles give a full 360.
double CounterClockwiseSweep(double a1, double a2);

// Cosine and sine of an angle in degrees, exact at the multiples of 90.
double CosDegrees(double degrees);
double SinDegrees(double degrees);

// The point of an arc segment at an angle, in the arc's plane (depth of the centre for G17).
Point3 ArcPoint(const PathSegment& arc, double angle);

// Smallest box holding a segment: both ends of a line; the ends of an arc and every quadrant
// point its sweep passes.
void SegmentBounds(const PathSegment& segment, Point3& low, Point3& high);

}  // namespace varnek
