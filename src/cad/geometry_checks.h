#pragma once

// Input checks shared by the geometry operations (not part of the kernel's interface).

#include <cmath>

#include "cad/geometry.h"

namespace varnek::geo {

// Coordinates and lengths beyond this size are garbage: operations refuse them so that no
// intermediate square or quotient can overflow.
inline constexpr double kHugeValue = 1e12;

inline bool usable(double v) {
  return std::isfinite(v) && std::fabs(v) <= kHugeValue;
}
inline bool usable(const Point2& p) {
  return usable(p.x) && usable(p.y) && usable(p.z);
}
inline bool usable(const Line2& l) {
  return usable(l.start) && usable(l.end);
}
inline bool usable(const Circle2& c) {
  return usable(c.centre) && usable(c.radius);
}

inline bool finite(const Point2& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline bool finite(const PointPair& p) {
  return finite(p.first) && finite(p.second);
}
inline bool finite(const Line2& l) {
  return finite(l.start) && finite(l.end);
}
inline bool finite(const Circle2& c) {
  return finite(c.centre) && std::isfinite(c.radius);
}

// Plane distance without the garbage guard of Distance.
inline double planeDistance(const Point2& p, const Point2& q) {
  return std::hypot(q.x - p.x, q.y - p.y);
}

template <class T>
GeoResult<T> fail(GeoCode code) {
  return GeoResult<T>{code, T{}};
}

// Hands out the value, or the failure code when the arithmetic still ran out of numbers.
template <class T>
GeoResult<T> checked(const T& value, GeoCode failure) {
  if (!finite(value)) return fail<T>(failure);
  return GeoResult<T>{GeoCode::Ok, value};
}

}  // namespace varnek::geo
