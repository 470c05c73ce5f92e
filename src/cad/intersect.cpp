#include <cmath>

#include "cad/geometry.h"
#include "cad/geometry_checks.h"

namespace varnek {

using geo::checked;
using geo::fail;
using geo::planeDistance;
using geo::usable;

GeoResult<Point2> IntersectLines(const Line2& l1, const Line2& l2) {
  if (!usable(l1) || !usable(l2)) return fail<Point2>(GeoCode::UndefinedLine);
  const double d1x = l1.end.x - l1.start.x, d1y = l1.end.y - l1.start.y;
  const double d2x = l2.end.x - l2.start.x, d2y = l2.end.y - l2.start.y;
  const double len1 = std::hypot(d1x, d1y), len2 = std::hypot(d2x, d2y);
  if (len1 == 0.0 || len2 == 0.0) return fail<Point2>(GeoCode::UndefinedLine);
  const double cross = d1x * d2y - d1y * d2x;
  // Lines whose directions differ by no more than rounding are parallel; any real difference,
  // however small, gives an intersection (far away for nearly parallel lines).
  if (std::fabs(cross) <= 1e-12 * len1 * len2) return fail<Point2>(GeoCode::ParallelLines);
  const double t = ((l2.start.x - l1.start.x) * d2y - (l2.start.y - l1.start.y) * d2x) / cross;
  return checked(Point2{l1.start.x + t * d1x, l1.start.y + t * d1y, 0.0}, GeoCode::ParallelLines);
}

GeoResult<PointPair> IntersectLineCircle(const Line2& line, const Circle2& circle, double maxArcError) {
  const GeoResult<LineForm> form = LineDirection(line);
  if (!form.ok()) return fail<PointPair>(form.code);
  if (!usable(circle) || !std::isfinite(maxArcError)) return fail<PointPair>(GeoCode::ArcDoesNotIntersect);
  const LineForm& f = form.value;
  const double xc = circle.centre.x, yc = circle.centre.y, r = circle.radius;
  // Signed distance of the centre from the line and the foot of the perpendicular.
  const double s = f.a * (xc - line.start.x) + f.b * (yc - line.start.y);
  const double fx = xc - s * f.a, fy = yc - s * f.b;
  const double disc = r * r - s * s;
  double h, dx = f.dx, dy = f.dy;
  if (std::fabs(f.a) < 1e-7) {
    // Horizontal line: X = Xc +- sqrt|r^2 - (Y - Yc)^2|, the greater X first. The slack is a
    // distance: a line passing outside the circle by no more than maxArcError still meets it.
    if (std::fabs(s) - std::fabs(r) > maxArcError) return fail<PointPair>(GeoCode::ArcDoesNotIntersect);
    h = std::sqrt(std::fabs(disc));
    if (dx < 0) {
      dx = -dx;
      dy = -dy;
    }
  } else {
    // Other lines: the discriminant is used by its size, so a line that misses the circle still
    // gives two points; an exact 0 becomes 1e-8.
    h = std::sqrt(std::fabs(disc == 0.0 ? 1e-8 : disc));
  }
  PointPair out;
  out.first = {fx + h * dx, fy + h * dy, 0.0};
  out.second = {fx - h * dx, fy - h * dy, 0.0};
  return checked(out, GeoCode::ArcDoesNotIntersect);
}

GeoResult<PointPair> IntersectCircles(const Circle2& c1, const Circle2& c2, double maxArcError) {
  if (!usable(c1) || !usable(c2) || !std::isfinite(maxArcError))
    return fail<PointPair>(GeoCode::RadiusDoesNotIntersect);
  const double dx = c2.centre.x - c1.centre.x, dy = c2.centre.y - c1.centre.y;
  const double d = std::hypot(dx, dy);
  if (d > std::fabs(c1.radius) + std::fabs(c2.radius) + maxArcError)
    return fail<PointPair>(GeoCode::RadiusDoesNotIntersect);
  if (d < 1e-9) return fail<PointPair>(GeoCode::ConcentricCircles);
  if (d < std::fabs(std::fabs(c1.radius) - std::fabs(c2.radius)) - maxArcError)
    return fail<PointPair>(GeoCode::RadiusDoesNotIntersect);  // one inside the other
  // The radical line: perpendicular to the line of centres, a from the first centre.
  const double ux = dx / d, uy = dy / d;
  const double a = (d * d + c1.radius * c1.radius - c2.radius * c2.radius) / (2.0 * d);
  const Point2 p{c1.centre.x + a * ux, c1.centre.y + a * uy, 0.0};
  const Line2 radical{p, {p.x - uy, p.y + ux, 0.0}};
  return IntersectLineCircle(radical, c1, maxArcError);
}

GeoResult<PointPair> IntersectLineCircleByDistance(const Line2& line, const Circle2& circle) {
  const GeoResult<LineForm> form = LineDirection(line);
  if (!form.ok()) return fail<PointPair>(form.code);
  if (!usable(circle)) return fail<PointPair>(GeoCode::RadiusDoesNotIntersect);
  const Point2 foot = Foot(line, circle.centre);
  const double b = planeDistance(foot, circle.centre);
  const double r = circle.radius;
  if (b - r > 1e-4) return fail<PointPair>(GeoCode::RadiusDoesNotIntersect);
  const Point2 f{foot.x, foot.y, 0.0};
  if (std::fabs(b - r) < 1e-5) return checked(PointPair{f, f}, GeoCode::RadiusDoesNotIntersect);
  const double h = std::sqrt(std::fabs(r * r - b * b));
  const LineForm& d = form.value;
  return checked(PointPair{{f.x + h * d.dx, f.y + h * d.dy, 0.0}, {f.x - h * d.dx, f.y - h * d.dy, 0.0}},
                 GeoCode::RadiusDoesNotIntersect);
}

GeoResult<Point2> IntersectLineCircleNearest(const Line2& line, const Circle2& circle,
                                             const Point2& reference) {
  if (!usable(line) || !usable(circle) || !usable(reference))
    return fail<Point2>(GeoCode::ArcDoesNotIntersect);
  const double r = circle.radius;
  const double b = planeDistance(Foot(line, circle.centre), circle.centre);
  const double h = std::fabs(std::fabs(r) - b) < 1e-5 ? 0.0 : std::sqrt(std::fabs(r * r - b * b));
  const double alpha = h == 0.0 ? 90.0 : std::atan(b / h) * kDegreesPerRadian;
  double theta = Angle(line.start, line.end);
  if (theta > 180.0) theta -= 180.0;
  // The two cuts with the line and the two with the line reflected through the centre.
  const Point2& c = circle.centre;
  const Point2 pair1 = Nearer(reference, Polar(c, r, theta - alpha), Polar(c, r, theta + alpha));
  const Point2 pair2 =
      Nearer(reference, Polar(c, r, theta + 180.0 + alpha), Polar(c, r, theta + 180.0 - alpha));
  return checked(Nearer(reference, pair1, pair2), GeoCode::ArcDoesNotIntersect);
}

}  // namespace varnek
