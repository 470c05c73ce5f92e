/*
 * Angle and bounding-box helpers for path segments, all working in degrees. Direction gives the
 * angle from one point to another in [0, 360), and CounterClockwiseSweep turns a start and end
 * angle into a sweep. CosDegrees and SinDegrees give exact values at quarter turns. ArcPoint uses
 * them to place a point on an arc in the arc's plane. SegmentBounds combines ArcPoint and the
 * sweep to box a line or an arc that runs counter-clockwise from angle1 to angle2.
 */
#include "engine/arc_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnek {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Widens the box on each axis separately, so low and high must already hold a point of the
// segment.
void include(Point3& low, Point3& high, const Point3& p) {
  low.h = std::min(low.h, p.h);
  low.v = std::min(low.v, p.v);
  low.d = std::min(low.d, p.d);
  high.h = std::max(high.h, p.h);
  high.v = std::max(high.v, p.v);
  high.d = std::max(high.d, p.d);
}

}  // namespace

double Direction(double h1, double v1, double h2, double v2) {
  double dh = h2 - h1;
  double dv = v2 - v1;
  if (dh == 0.0 && dv == 0.0) return 0.0;
  if (dh == 0.0) dh = 1e-7;
  if (dv == 0.0) dv = 1e-7;
  double a = std::atan2(dv, dh) / kDegree;
  // atan2 gives (-180, 180]; adding 360 to negatives maps this to [0, 360), and the second check
  // catches a tiny negative angle that rounds to exactly 360.
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

double CounterClockwiseSweep(double a1, double a2) {
  // Wraps through zero: a1 = 350, a2 = 10 gives 360 - 340 = 20.
  if (a2 > a1) return a2 - a1;
  if (a1 > a2) return 360.0 - (a1 - a2);
  return 360.0;
}

double CosDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  // Tests the reduced angle so that 90 gives exactly 0 rather than about 6e-17; other angles use
  // the unreduced value.
  if (r == 0.0) return 1.0;
  if (r == 90.0 || r == 270.0) return 0.0;
  if (r == 180.0) return -1.0;
  return std::cos(degrees * kDegree);
}

double SinDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  if (r == 0.0 || r == 180.0) return 0.0;
  if (r == 90.0) return 1.0;
  if (r == 270.0) return -1.0;
  return std::sin(degrees * kDegree);
}

Point3 ArcPoint(const PathSegment& arc, double angle) {
  const double c = arc.radius * CosDegrees(angle);
  const double s = arc.radius * SinDegrees(angle);
  Point3 p = arc.centre;
  switch (arc.plane) {
    case kPlaneXZ:
      p.h += c;
      p.d += s;
      break;
    case kPlaneYZ:
      p.v += c;
      p.d += s;
      break;
    default:
      p.h += c;
      p.v += s;
      break;
  }
  return p;
}

void SegmentBounds(const PathSegment& segment, Point3& low, Point3& high) {
  if (segment.kind == SegmentKind::Line) {
    low = high = segment.start;
    include(low, high, segment.end);
    return;
  }
  const double sweep = CounterClockwiseSweep(segment.angle1, segment.angle2);
  low = high = ArcPoint(segment, segment.angle1);
  include(low, high, ArcPoint(segment, segment.angle1 + sweep));
  // Quadrant points strictly inside the sweep.
  double first = std::ceil(segment.angle1 / 90.0) * 90.0;
  if (first == segment.angle1) first += 90.0;
  // A sweep of at most 360 holds no more than four such points, so five passes are always enough.
  for (int i = 0; i < 5; ++i) {
    const double a = first + 90.0 * i;
    if (!(a < segment.angle1 + sweep)) break;
    include(low, high, ArcPoint(segment, a));
  }
}

}  // namespace varnek
