#pragma once

// Drawing points and the numbers the user types or reads. The drawing holds a lathe in the
// engine frame (X of the point is the axial Z, Y the radius, Z the depth Y) while the user
// types and reads lathe X as a diameter (unless X is programmed as a radius) with the sign the
// machine's X axis has ("LatheMinus"). Mills and EDM machines take the numbers as they are.

#include <array>

#include "cad/geometry.h"

namespace varnek {

struct MachineFormat;

// The drawing point of the numbers of the Key In dialog: X, Y, Z; on a lathe X (a diameter unless
// radius programming, negated with LatheMinus) and Z, Y being 0. Also serves vectors (a shift).
Point2 KeyInPoint(const MachineFormat& format, double x, double y, double z);

// The machine X, Y, Z of a drawing point: the inverse of KeyInPoint (lathe Y is the depth).
std::array<double, 3> MachineNumbers(const MachineFormat& format, const Point2& p);

}  // namespace varnek
