#pragma once

#include <array>

namespace varnek {

// Arc or circle values as an element holds them: centre X, Y, Z, radius, start and end angle.
using ArcValues = std::array<double, 6>;

// Brings a circle drawn in `view` into the views the plot shows and returns the view it takes:
//   1   unchanged, view 1            2   (Y, Z) := (-Z, Y), view 2
//   3   X := -X, (Y, Z) := (Z, Y), view 2
//   4   X and Z negated, view 1      6   (X, Y, Z) := (-Z, -X, Y), view 3
//   44  X := -X, view 1              any other view: unchanged, view kept.
int ConvertCircleByView(int view, ArcValues& a);

// Converts an arc drawn in the mirror view whose number is `mirrorView`:
//   1 (and any view not listed)  the end goes one turn on when it lies before the start (an end
//                                of exactly 0 becomes 360)
//   2   (Y, Z) := (-Z, Y)          3   unchanged
//   4   X and Z negated, the angles mirrored (start := 180 - end, end := 180 - start)
//   6   (X, Y, Z) := (-Z, -X, Y), the angles mirrored
//   44  X negated, the angles mirrored (the end points mirrored in X about the centre)
void ConvertMirrorArc(int mirrorView, ArcValues& a);

// The mirrored angles of an arc turned over about the Y axis: start := norm(180 - end),
// end := norm(180 - start).
void MirrorArcAngles(ArcValues& a);

}  // namespace varnek
