#pragma once

#include <array>

#include "engine/path_segment.h"
#include "format/machine_format.h"

namespace varnek {

inline bool IsLathe(const MachineFormat& format) { return format.systemType == SystemType::Lathe; }
// Lathe X words are diameters (Mill and EDM always count as radius).
inline bool DiameterMode(const MachineFormat& format) { return IsLathe(format) && format.xAxisDiameter; }

// Machine X, Y, Z (lathe X as a radius) to the engine frame and back.
inline Point3 ToFrame(const MachineFormat& format, double x, double y, double z) {
  return IsLathe(format) ? Point3{z, x, y} : Point3{x, y, z};
}
inline Point3 ToFrame(const MachineFormat& format, const std::array<double, 3>& xyz) {
  return ToFrame(format, xyz[0], xyz[1], xyz[2]);
}
inline std::array<double, 3> FromFrame(const MachineFormat& format, const Point3& p) {
  return IsLathe(format) ? std::array<double, 3>{p.v, p.d, p.h} : std::array<double, 3>{p.h, p.v, p.d};
}
// The X, Y, Z that the program would write for a frame point: lathe X doubled in diameter mode.
inline std::array<double, 3> ProgramXYZ(const MachineFormat& format, const Point3& p) {
  std::array<double, 3> xyz = FromFrame(format, p);
  if (DiameterMode(format)) xyz[0] *= 2.0;
  return xyz;
}

}  // namespace varnek
