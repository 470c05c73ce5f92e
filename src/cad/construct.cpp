// Tangents, offsets and fitted circles.

#include <cmath>
#include <numbers>

#include "base/text.h"
#include "cad/geo_report.h"
#include "cad/geometry.h"
#include "cad/geometry_checks.h"

namespace varnek {

using geo::checked;
using geo::fail;
using geo::planeDistance;
using geo::usable;

// Gives a line from p to the touch point on the circle nearer reference. The tangent length is
// sqrt(d^2 - r^2): for a circle of radius 3 at the origin and p at (5,0), s is 16, the tangent
// length is 4, and the touch points are (1.8, 2.4) and (1.8, -2.4).
GeoResult<Line2> TangentLineFromPoint(const Circle2& circle, const Point2& p, const Point2& reference,
                                      double maxArcError) {
  if (!usable(circle) || !usable(p) || !usable(reference)) return fail<Line2>(GeoCode::PointInsideCircle);
  const double d = planeDistance(p, circle.centre);
  const double s = d * d - circle.radius * circle.radius;
  if (s < 0.0) return fail<Line2>(GeoCode::PointInsideCircle);
  // Only an exact zero lands here: p lies on the circle and the line has zero length. A tiny
  // positive s still goes through the intersection.
  if (s == 0.0) return {GeoCode::Ok, Line2{p, p}};
  // The touch points are where the circle about p with radius sqrt(s) meets the circle.
  const GeoResult<PointPair> cuts = IntersectCircles({p, std::sqrt(s)}, circle, maxArcError);
  // The intersection's own failure code is passed on unchanged.
  if (!cuts.ok()) return fail<Line2>(cuts.code);
  return checked(Line2{p, Nearer(reference, cuts.value.first, cuts.value.second)},
                 GeoCode::PointInsideCircle);
}

// Moves both ends by distance along the unit vector from Foot(line, side) to side. A positive
// distance goes towards side and a negative one goes away from it.
Line2 OffsetLine(const Line2& line, const Point2& side, double distance) {
  const Point2 foot = Foot(line, side);
  double vx = side.x - foot.x, vy = side.y - foot.y;
  const double length = std::hypot(vx, vy);
  // The negated test also catches a NaN length.
  if (!(length > 1e-9)) {
    vx = 1.0;  // a side point on the line moves it towards +X
    vy = 0.0;
  } else {
    vx /= length;
    vy /= length;
  }
  Line2 out = line;
  out.start.x += distance * vx;
  out.start.y += distance * vy;
  out.end.x += distance * vx;
  out.end.y += distance * vy;
  return out;
}

// A side point on the circle or inside it shrinks the radius, and one outside grows it.
Circle2 OffsetCircle(const Circle2& circle, const Point2& side, double distance) {
  const bool outside = planeDistance(side, circle.centre) > circle.radius;
  return {circle.centre, outside ? circle.radius + distance : circle.radius - distance};
}

// Coincident points make the circle the one on the other two points' diameter. When all three
// coincide, the call fails.
GeoResult<Circle2> CircleThrough3Points(const Point2& p1, const Point2& p2, const Point2& p3) {
  if (!usable(p1) || !usable(p2) || !usable(p3)) return fail<Circle2>(GeoCode::PointsOnSameLine);
  auto same = [](const Point2& a, const Point2& b) { return a.x == b.x && a.y == b.y; };
  auto onDiameter = [](const Point2& a, const Point2& b) {
    return checked(Circle2{Midpoint(a, b), planeDistance(a, b) / 2.0}, GeoCode::PointsOnSameLine);
  };
  const bool s12 = same(p1, p2), s13 = same(p1, p3), s23 = same(p2, p3);
  // s12 together with s23 implies s13, so this covers every case of three equal points.
  if (s12 && s13) return fail<Circle2>(GeoCode::PointsOnSameLine);
  if (s12) return onDiameter(p1, p3);
  if (s13 || s23) return onDiameter(p1, p2);

  // Collinear when the directions p1->p2 and p1->p3 agree (or are opposite) within 0.001 radian.
  const double bx = p2.x - p1.x, by = p2.y - p1.y, cx = p3.x - p1.x, cy = p3.y - p1.y;
  // A folded difference near 0 or near pi means the directions are the same or opposite. For
  // example, directions 0 and 180 degrees give pi.
  double diff = std::fabs(std::atan2(by, bx) - std::atan2(cy, cx));
  diff = std::fmod(diff, std::numbers::pi);
  if (diff < 0.001 || diff > std::numbers::pi - 0.001) return fail<Circle2>(GeoCode::PointsOnSameLine);

  // The circumcentre relative to p1. For p1 (0,0), p2 (2,0) and p3 (0,2): det is 8, ux = uy = 1,
  // the centre is (1,1) and the radius is sqrt(2). Z is taken from p1.
  const double det = 2.0 * (bx * cy - by * cx);
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / det, uy = (bx * c2 - cx * b2) / det;
  return checked(Circle2{{p1.x + ux, p1.y + uy, p1.z}, std::hypot(ux, uy)}, GeoCode::PointsOnSameLine);
}

// The centres of radius-r arcs through both points are where circles of that radius about each
// point meet. For p1 (0,0), p2 (6,0) and r = 5 these are (3,4) and (3,-4), and the one nearer
// reference is returned. slack also serves as IntersectCircles' tolerance.
GeoResult<Point2> ArcThrough2Points(const Point2& p1, const Point2& p2, double radius,
                                    const Point2& reference, double slack, GeoReporter* reporter) {
  if (!usable(p1) || !usable(p2) || !usable(radius) || !usable(reference) || !std::isfinite(slack))
    return fail<Point2>(GeoCode::RadiusDoesNotIntersect);
  // The warning is given only when a reporter is passed.
  if (planeDistance(p1, p2) > 2.0 * radius + slack) {
    if (reporter) reporter->Warning(kPointsTooFarApartMessage);
    return fail<Point2>(GeoCode::RadiusDoesNotIntersect);
  }
  const GeoResult<PointPair> centres = IntersectCircles({p1, radius}, {p2, radius}, slack);
  if (!centres.ok()) return fail<Point2>(centres.code);
  return checked(Nearer(reference, centres.value.first, centres.value.second),
                 GeoCode::RadiusDoesNotIntersect);
}

// The centre lies on both lines after each is offset by the radius towards its own side point.
// Codes from IntersectLines pass through.
GeoResult<Point2> CircleTangentTo2Lines(const Line2& l1, const Point2& side1, const Line2& l2,
                                        const Point2& side2, double radius) {
  if (!usable(side1) || !usable(side2) || !usable(radius)) return fail<Point2>(GeoCode::UndefinedLine);
  return IntersectLines(OffsetLine(l1, side1, radius), OffsetLine(l2, side2, radius));
}

GeoResult<Point2> CircleTangentToLineAndArc(const Line2& line, const Circle2& arc, const Point2& side,
                                            double radius) {
  if (!usable(line) || !usable(side) || !usable(radius)) return fail<Point2>(GeoCode::ArcDoesNotIntersect);
  // Of the two crossings of the offset line and the offset circle, the one nearer side is
  // returned.
  return IntersectLineCircleNearest(OffsetLine(line, side, radius), OffsetCircle(arc, side, radius), side);
}

// Finds the centre of a radius-r circle through t that touches the line. Such a circle exists only
// when 2r >= d. With t 3 units from the line, the message offers 1.5 as the smallest radius.
GeoResult<Point2> CircleThroughPointTangentToLine(const Line2& line, const Point2& t, const Point2& s,
                                                  double radius, GeoReporter* reporter) {
  const GeoResult<LineForm> form = LineDirection(line);
  if (!form.ok()) return fail<Point2>(form.code);
  if (!usable(t) || !usable(s) || !usable(radius)) return fail<Point2>(GeoCode::ArcDoesNotIntersect);
  const double ux = form.value.dx, uy = form.value.dy;
  const Point2 foot = Foot(line, t);
  const double d = planeDistance(foot, t);
  if (2.0 * radius < d) {
    if (reporter) reporter->Message(std::string(kRadiusTooSmallMessage) + FormatPlain(d / 2.0));
    return fail<Point2>(GeoCode::ArcDoesNotIntersect);
  }
  // Along the line the centre lies on the side of S.
  const double sideSign = (s.x - t.x) * ux + (s.y - t.y) * uy < 0.0 ? -1.0 : 1.0;
  // T within 1e-5 of the line.
  if (d < 1e-5) {
    // T on the line: the centre is T moved by r along the normal towards S.
    const double nx = -uy, ny = ux;  // left normal
    const double sign = (s.x - t.x) * nx + (s.y - t.y) * ny < 0.0 ? -1.0 : 1.0;
    return checked(Point2{t.x + sign * radius * nx, t.y + sign * radius * ny, t.z},
                   GeoCode::ArcDoesNotIntersect);
  }
  // On the line offset by r towards T, sqrt(r^2 - (r - d)^2) from the perpendicular through T.
  const double nx = (t.x - foot.x) / d, ny = (t.y - foot.y) / d;
  const double along = std::sqrt(std::fabs(radius * radius - (radius - d) * (radius - d)));
  return checked(
      Point2{foot.x + radius * nx + sideSign * along * ux, foot.y + radius * ny + sideSign * along * uy, t.z},
      GeoCode::ArcDoesNotIntersect);
}

GeoResult<Point2> CircleThroughPointTangentToArc(const Circle2& arc, const Point2& t, const Point2& s,
                                                 double radius, double maxArcError) {
  if (!usable(arc) || !usable(t) || !usable(s) || !usable(radius))
    return fail<Point2>(GeoCode::RadiusDoesNotIntersect);
  const double dt = planeDistance(t, arc.centre);
  // Normally the circle goes outward when T is outside the arc. When T is within 0.00001 of the
  // arc, the side of S decides instead.
  const bool outward =
      std::fabs(dt - arc.radius) <= 0.00001 ? planeDistance(s, arc.centre) > arc.radius : dt > arc.radius;
  const Circle2 offset{arc.centre, outward ? arc.radius + radius : arc.radius - radius};
  const GeoResult<PointPair> cuts = IntersectCircles(offset, {t, radius}, maxArcError);
  if (!cuts.ok()) return fail<Point2>(cuts.code);
  return checked(Nearer(s, cuts.value.first, cuts.value.second), GeoCode::RadiusDoesNotIntersect);
}

namespace {

// Direction of a line folded into 0 <= a < 180.
double lineDirection180(const Line2& l) {
  // An angle of 270 folds to 90.
  const double a = Angle(l.start, l.end);
  return a >= 180.0 ? a - 180.0 : a;
}

bool sameDirection(const Line2& a, const Line2& b) {
  const double diff = std::fabs(lineDirection180(a) - lineDirection180(b));
  // The second test catches directions just either side of the fold, such as 0.000001 and
  // 179.999999.
  return diff < 0.00001 || 180.0 - diff < 0.00001;
}

double distanceToLine(const Line2& line, const Point2& p) {
  return planeDistance(Foot(line, p), p);
}

// One parallel pair (a, b) and a third line c.
GeoResult<Circle2> circleBetweenParallels(const Line2& a, const Line2& b, const Line2& c) {
  // The radius is half the gap, measured at b's start point. With a on y = 0, b on y = 4 and c on
  // x = 0: r is 2, the mid line is y = 2, the crossing is (0,2), and the candidates are (2,2) and
  // (-2,2).
  const double r = distanceToLine(a, b.start) / 2.0;
  const Line2 mid = OffsetLine(a, b.start, r);
  const GeoResult<Point2> x = IntersectLines(mid, c);
  if (!x.ok()) return fail<Circle2>(x.code);
  // Along the mid line the centre lies r / sin(phi) from the crossing with the third line.
  const GeoResult<LineForm> um = LineDirection(mid);
  const GeoResult<LineForm> uc = LineDirection(c);
  if (!um.ok() || !uc.ok()) return fail<Circle2>(GeoCode::UndefinedLine);
  // The cross product of the two directions that LineDirection gives.
  const double sinPhi = std::fabs(um.value.dx * uc.value.dy - um.value.dy * uc.value.dx);
  const double step = r / sinPhi;
  const Point2 c1{x.value.x + step * um.value.dx, x.value.y + step * um.value.dy, 0.0};
  const Point2 c2{x.value.x - step * um.value.dx, x.value.y - step * um.value.dy, 0.0};
  // The candidate nearer the midpoint between the midpoints of a and b is chosen. The centre's Z
  // is 0.
  const Point2 towards = Midpoint(Midpoint(a.start, a.end), Midpoint(b.start, b.end));
  return checked(Circle2{Nearer(towards, c1, c2), r}, GeoCode::ParallelLines);
}

}  // namespace

GeoResult<Circle2> CircleTangentTo3Lines(const Line2& l1, const Line2& l2, const Line2& l3) {
  for (const Line2* l : {&l1, &l2, &l3}) {
    const GeoResult<LineForm> f = LineDirection(*l);
    if (!f.ok()) return fail<Circle2>(f.code);
  }
  const bool p12 = sameDirection(l1, l2), p13 = sameDirection(l1, l3), p23 = sameDirection(l2, l3);
  const int pairs = int(p12) + int(p13) + int(p23);
  // Two or more parallel pairs leave no triangle and no strip.
  if (pairs > 1) return fail<Circle2>(GeoCode::ParallelLines);
  if (p12) return circleBetweenParallels(l1, l2, l3);
  if (p13) return circleBetweenParallels(l1, l3, l2);
  if (p23) return circleBetweenParallels(l2, l3, l1);

  // The corners of the triangle; the centre is where its angle bisectors meet.
  const GeoResult<Point2> a = IntersectLines(l1, l2);
  const GeoResult<Point2> b = IntersectLines(l2, l3);
  const GeoResult<Point2> c = IntersectLines(l1, l3);
  if (!a.ok()) return fail<Circle2>(a.code);
  if (!b.ok()) return fail<Circle2>(b.code);
  if (!c.ok()) return fail<Circle2>(c.code);
  // The incentre is the corners weighted by their opposite sides. For corners (0,0), (4,0) and
  // (0,3) the sides are 5, 3 and 4, which gives the centre (1,1) and radius 1.
  const double la = planeDistance(b.value, c.value);  // side opposite a
  const double lb = planeDistance(a.value, c.value);
  const double lc = planeDistance(a.value, b.value);
  const double sum = la + lb + lc;
  // Lines through one common point, or a NaN sum, give a zero-radius circle at the first crossing.
  if (!(sum > 0.0)) return checked(Circle2{a.value, 0.0}, GeoCode::ParallelLines);  // one common point
  const Point2 centre{(la * a.value.x + lb * b.value.x + lc * c.value.x) / sum,
                      (la * a.value.y + lb * b.value.y + lc * c.value.y) / sum, 0.0};
  return checked(Circle2{centre, distanceToLine(l1, centre)}, GeoCode::ParallelLines);
}

}  // namespace varnek
