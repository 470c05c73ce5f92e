// Key-in numbers to drawing points and back.

#include "cadedit/lathe_points.h"

#include "engine/frame.h"

namespace varnek {

Point2 KeyInPoint(const MachineFormat& format, double x, double y, double z) {
  if (!IsLathe(format)) return {x, y, z};
  // Diameter 50 becomes radius 25, then -25 under LatheMinus; the keyed y is dropped, and the
  // depth passed to ToFrame is 0.
  double radius = DiameterMode(format) ? x / 2.0 : x;
  if (format.latheMinus) radius = -radius;
  const Point3 f = ToFrame(format, radius, 0.0, z);
  return {f.h, f.v, f.d};
}

std::array<double, 3> MachineNumbers(const MachineFormat& format, const Point2& p) {
  Point3 f{p.x, p.y, p.z};
  // Undo the LatheMinus negation of the radius before ProgramXYZ maps the frame back.
  if (IsLathe(format) && format.latheMinus) f.v = -f.v;
  return ProgramXYZ(format, f);
}

}  // namespace varnek
