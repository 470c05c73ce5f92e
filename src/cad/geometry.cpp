/*
 * Implements the kernel's basic measures: angle normalisation, distances, directions, polar
 * points, arc sweeps and lengths, perpendicular feet and the normal form of a line. Several
 * functions answer non-finite or degenerate input with a neutral value (0, 360 or the line's start
 * point) instead of a code; only LineDirection reports a GeoCode. Angle, Polar, ArcEnds and
 * ArcMidpoint pass their angles through NormalizeAngle. ArcLength and ArcMidpoint build on the
 * counter-clockwise Sweep.
 */
#include "cad/geometry.h"

#include <cmath>
#include <numbers>

#include "cad/geometry_checks.h"

namespace varnek {

using geo::planeDistance;

double NormalizeAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  double a = degrees;
  // fmod keeps the sign of its first argument: 725 gives 5, and -30 gives -30, which the next line
  // turns into 330. Values already in range skip fmod and pass unchanged.
  if (a >= 360.0 || a < 0.0) a = std::fmod(a, 360.0);
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a = 0.0;  // -1e-20 + 360 rounds to 360
  return a;
}

double Distance(const Point2& p, const Point2& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  // The negated test also catches a NaN difference, which fails every comparison.
  if (!(std::fabs(dx) <= 200000.0 && std::fabs(dy) <= 200000.0)) return 0.0;
  return std::hypot(dx, dy);
}

// No 200000 guard here; a result that overflows to infinity, or any NaN, gives 0.
double Distance3(const Point2& p, const Point2& q) {
  const double d = std::hypot(q.x - p.x, q.y - p.y, q.z - p.z);
  return std::isfinite(d) ? d : 0.0;
}

double Angle(const Point2& p, const Point2& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return 0.0;
  if (dx == 0.0 && dy == 0.0) return 0.0;
  // atan2 needs no stand-in for a zero difference: axis-parallel directions come out as exactly
  // 0, 90, 180 or 270.
  return NormalizeAngle(std::atan2(dy, dx) * kDegreesPerRadian);
}

Point2 Polar(const Point2& centre, double radius, double degrees) {
  // Normalising first makes -90 and 270 give the same point.
  const double a = NormalizeAngle(degrees) / kDegreesPerRadian;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z};
}

Point2 Midpoint(const Point2& p, const Point2& q) {
  // Each coordinate is halved before the sum, so two values near the double limit do not overflow.
  return {p.x / 2 + q.x / 2, p.y / 2 + q.y / 2, p.z / 2 + q.z / 2};
}

double Sweep(double start, double end, bool clockwise) {
  if (!std::isfinite(start) || !std::isfinite(end)) return 360.0;
  double ccw;
  // Example: start 350, end 10 takes the second branch, 360 - 340 = 20 counter-clockwise, 340
  // clockwise. Equal angles return 360 in either direction.
  if (end > start) {
    ccw = end - start;
  } else if (start > end) {
    ccw = 360.0 - (start - end);
  } else {
    return 360.0;
  }
  return clockwise ? 360.0 - ccw : ccw;
}

double ArcLength(double start, double end, double radius) {
  // fabs keeps the length positive for a negative radius. Example: radius 10 from 0 to 90 gives
  // 62.83 * 90 / 360 = 15.71.
  const double length = std::fabs(2.0 * std::numbers::pi * radius) * Sweep(start, end, false) / 360.0;
  return std::isfinite(length) ? length : 0.0;
}

PointPair ArcEnds(const Arc2& arc) {
  return {Polar(arc.centre, arc.radius, arc.start), Polar(arc.centre, arc.radius, arc.end)};
}

Point2 ArcMidpoint(const Arc2& arc) {
  // start + half sweep can pass 360; Polar normalises it. Example: 350 to 10 sweeps 20, giving
  // 360, which is the point at 0 degrees.
  return Polar(arc.centre, arc.radius, arc.start + Sweep(arc.start, arc.end, false) / 2.0);
}

Point2 Nearer(const Point2& reference, const Point2& a, const Point2& b) {
  return planeDistance(a, reference) < planeDistance(b, reference) ? a : b;
}

Point2 Foot(const Line2& line, const Point2& p) {
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  const double lengthSq = dx * dx + dy * dy;
  // The negated test treats NaN like zero length, so a degenerate line returns its start.
  if (!(lengthSq > 0.0) || !std::isfinite(lengthSq)) return line.start;
  // t is 0 at the start and 1 at the end and is not clamped, so the foot can lie beyond either
  // end.
  const double t = ((p.x - line.start.x) * dx + (p.y - line.start.y) * dy) / lengthSq;
  return {line.start.x + t * dx, line.start.y + t * dy, line.start.z + t * (line.end.z - line.start.z)};
}

GeoResult<LineForm> LineDirection(const Line2& line) {
  if (!geo::usable(line)) return geo::fail<LineForm>(GeoCode::UndefinedLine);
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  const double length = std::hypot(dx, dy);
  // Checked after usable(), so hypot cannot overflow here; zero means coincident points.
  if (length == 0.0) return geo::fail<LineForm>(GeoCode::UndefinedLine);
  LineForm f;
  f.dx = dx / length;
  f.dy = dy / length;
  // The normal is the direction turned 90 degrees clockwise. c makes the start point satisfy a*X +
  // b*Y + c = 0. Example: (0,0) to (0,2) gives a 1, b 0, c 0, i.e. X = 0.
  f.a = f.dy;
  f.b = -f.dx;
  f.c = -(f.a * line.start.x + f.b * line.start.y);
  return {GeoCode::Ok, f};
}

}  // namespace varnek
