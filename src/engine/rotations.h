#pragma once

#include <string_view>

#include "engine/path_segment.h"

namespace varnek {

class Context;
struct ModalPlotState;

// Turns (h, v) about (ch, cv) by `angle` degrees counter-clockwise; nothing for angle 0.
void RotatePoint(double& h, double& v, double ch, double cv, double angle);

// The three axis rotations applied to a point of a move: about Z in the h-v plane, then about Y
// in the h-d plane, then about X in the v-d plane.
void ApplyAxisRotations(const ModalPlotState& shared, Point3& start, Point3& end);
// The same for an arc centre.
void ApplyCentreRotations(const ModalPlotState& shared, Point3& centre);
// True when a rotation about an axis lying in the arc plane (kPlaneXY, kPlaneXZ, kPlaneYZ) is set,
// so that the rotations turn an arc of that plane out of it.
bool RotationsLeavePlane(const ModalPlotState& shared, int plane);

// Sets the rotation about axis 'X', 'Y' or 'Z': the angle as the program gives it (the reverse
// rule of the machine format is applied here) and the centre in the two other coordinates.
// Tells an active CAD link the change of angle.
void SetAxisRotation(Context& ctx, char axis, double angle, double centre1, double centre2);
// The rotation directive: comment start + "TR" + axis + " " + angle "," centre1 "," centre2,
// with variables replaced first.
void RotateAboutAxis(Context& ctx, char axis, std::string_view directive);
// G69: every rotation angle and centre back to 0.
void ResetAxisRotations(ModalPlotState& shared);

}  // namespace varnek
