// Trims, breaks and transforms of single elements.

#include "cad/element_edit.h"

#include <cmath>
#include <utility>

#include "cad/element_geometry.h"
#include "cad/geo_report.h"

namespace varnek {

namespace {

double angleOf(const CadElement& arc, const Point2& p) {
  return NormalizeAngle(Angle({arc.p[0], arc.p[1], 0}, p));
}

Point2 startOf(const CadElement& line) {
  return {line.p[0], line.p[1], line.p[2]};
}
Point2 endOf(const CadElement& line) {
  return {line.p[3], line.p[4], line.p[5]};
}

// The end of an arc nearer to q takes q's angle (a tie gives the end point).
void moveNearerArcEnd(CadElement& arc, const Point2& q) {
  const PointPair ends = ArcEnds(ArcOf(arc));
  const double a = angleOf(arc, q);
  if (Distance(q, ends.first) < Distance(q, ends.second))
    arc.p[4] = a;
  else
    arc.p[5] = a;
}

// Arc T against line U (I1, I2 along U's direction).
bool trimArcByLine(CadElement& t, const Point2& p, const CadElement& u, const Point2& q) {
  const GeoResult<PointPair> cuts = IntersectLineCircleByDistance(LineOf(u), ArcOf(t).circle());
  if (!cuts.ok()) return false;
  const double aq = angleOf(t, q);
  if (aq < t.p[4] || aq > t.p[5]) {
    moveNearerArcEnd(t, Nearer(q, cuts.value.first, cuts.value.second));
    return true;
  }
  const double c = angleOf(t, Nearer(p, cuts.value.first, cuts.value.second));
  const double a = angleOf(t, p);
  const double start = t.p[4], end = t.p[5];
  if (start <= a && a <= c) t.p[5] = c;
  if (c <= a && a <= end) t.p[4] = c;
  return true;
}

// Arc T against arc U: the cut is chosen by three nearness tests (see the table in the notes of
// the trim command: P's nearer end, P's nearer cut, Q's nearer cut).
bool trimArcByArc(CadElement& t, const Point2& p, const CadElement& u, const Point2& q) {
  GeoResult<PointPair> cuts = IntersectCircles(ArcOf(t).circle(), ArcOf(u).circle(), kDefaultMaxArcError);
  if (!cuts.ok()) return false;
  Point2 i1 = cuts.value.first, i2 = cuts.value.second;
  // I1 is the cut with the greater Y, or the greater X when the centres share their X.
  const bool sameX = t.p[0] == u.p[0];
  if (sameX ? i2.x > i1.x : i2.y > i1.y) std::swap(i1, i2);
  const PointPair ends = ArcEnds(ArcOf(t));
  const bool pNearStart = Distance(p, ends.first) < Distance(p, ends.second);
  const bool pNearI1 = Distance(p, i1) < Distance(p, i2);
  const bool qNearI1 = Distance(q, i1) < Distance(q, i2);
  bool chooseI1;
  if (pNearStart)
    chooseI1 = pNearI1 || qNearI1;
  else
    chooseI1 = pNearI1 == qNearI1;
  const Point2 cut = chooseI1 ? i1 : i2;
  const double c = angleOf(t, cut);
  double s = t.p[4];
  if (s > c) s -= 360.0;
  const double a = angleOf(t, p);
  if (s <= a && a <= c)
    t.p[5] = c;
  else
    t.p[4] = c;
  return true;
}

}  // namespace

void TrimLineAt(CadElement& line, const Point2& p, const Point2& x) {
  const Point2 start = startOf(line), end = endOf(line);
  // N: the end nearer to the cut (a tie gives the end point); R: the other end.
  const bool startNearer = Distance(x, start) < Distance(x, end);
  Point2 n = startNearer ? start : end;
  Point2 r = startNearer ? end : start;
  const double length = Distance(start, end);
  const double xr = Distance(x, r);
  if (std::fabs(length + Distance(x, n) - xr) < 0.001) {
    n = x;  // the cut lies beyond N: the line is extended
  } else if (std::fabs(Distance(p, r) + Distance(p, x) - xr) < 0.001) {
    n = x;  // P lies between the cut and R
  } else {
    r = x;
  }
  // Stored from N to R; the Z values stay where they were.
  line.p[0] = n.x;
  line.p[1] = n.y;
  line.p[3] = r.x;
  line.p[4] = r.y;
}

bool TrimToElement(CadElement& t, const Point2& p, const CadElement& u, const Point2& q,
                   GeoReporter* reporter) {
  if (t.type == ElementType::Line) {
    if (u.type == ElementType::Line) {
      const GeoResult<Point2> x = IntersectLineElements(t, u, reporter);
      if (!x.ok()) return false;
      TrimLineAt(t, p, x.value);
      return true;
    }
    if (!IsArcLike(u.type)) return false;
    const GeoResult<PointPair> cuts = IntersectLineCircleByDistance(LineOf(t), ArcOf(u).circle());
    if (!cuts.ok()) return false;
    TrimLineAt(t, p, Nearer(q, cuts.value.first, cuts.value.second));
    return true;
  }
  if (t.type != ElementType::Arc) return false;
  if (u.type == ElementType::Line) return trimArcByLine(t, p, u, q);
  if (IsArcLike(u.type)) return trimArcByArc(t, p, u, q);
  return false;
}

bool TrimToPoint(CadElement& t, const Point2& q) {
  if (t.type == ElementType::Line) {
    const Point2 x = Foot(LineOf(t), q);
    TrimLineAt(t, NearestPointOnElement(t, q), x);
    return true;
  }
  if (t.type != ElementType::Arc) return false;
  moveNearerArcEnd(t, q);
  return true;
}

std::optional<CadElement> BreakElement(CadElement& e, const Point2& at) {
  if (e.type == ElementType::Line) {
    const Point2 x = Foot(LineOf(e), at);
    const Point2 start = startOf(e), end = endOf(e);
    const double length = Distance(start, end);
    // Only a cut strictly inside the line splits it.
    if (!(Distance(start, x) > 1e-9 && Distance(end, x) > 1e-9 &&
          Distance(start, x) + Distance(x, end) <= length + 1e-9))
      return std::nullopt;
    CadElement rest = e;
    const double f = Distance(start, x) / length;
    const double z = e.p[2] + f * (e.p[5] - e.p[2]);
    e.p[3] = x.x;
    e.p[4] = x.y;
    e.p[5] = z;
    rest.p[0] = x.x;
    rest.p[1] = x.y;
    rest.p[2] = z;
    return rest;
  }
  if (e.type != ElementType::Arc) return std::nullopt;
  const double a = angleOf(e, at);
  const double start = e.p[4], end = e.p[5];
  const double sweep = Sweep(start, end, false);
  const double into = Sweep(start, a, false);
  if (!(into > 1e-9 && into < sweep - 1e-9)) return std::nullopt;
  CadElement rest = e;
  e.p[5] = a;
  rest.p[4] = a;
  rest.p[5] = end;
  return rest;
}

void MoveElement(CadElement& e, double dx, double dy, double dz) {
  auto& q = e.p;
  switch (e.type) {
    case ElementType::Line:
      q[0] += dx, q[1] += dy, q[2] += dz, q[3] += dx, q[4] += dy, q[5] += dz;
      break;
    case ElementType::Witness:
      q[0] += dx, q[1] += dy, q[3] += dx, q[4] += dy;
      break;
    case ElementType::Arc:
    case ElementType::Circle:
    case ElementType::Point:
    case ElementType::Arrow:
      q[0] += dx, q[1] += dy, q[2] += dz;
      break;
    case ElementType::Leader:
      q[0] += dx, q[1] += dy, q[2] += dx, q[3] += dy;
      break;
    case ElementType::Text:
      // The corner is in the pane's own two coordinates.
      if (e.view == 2) {
        q[0] += dx, q[1] += dz;
      } else if (e.view == 3) {
        q[0] += dy, q[1] += dz;
      } else {
        q[0] += dx, q[1] += dy;
      }
      break;
    case ElementType::None:
      break;
  }
}

namespace {

void turn(double& x, double& y, const Point2& centre, double c, double s) {
  const double rx = x - centre.x, ry = y - centre.y;
  x = centre.x + rx * c - ry * s;
  y = centre.y + rx * s + ry * c;
}

}  // namespace

void RotateElement(CadElement& e, const Point2& centre, double degrees, int plane) {
  const double r = degrees / kDegreesPerRadian;
  const double c = std::cos(r), s = std::sin(r);
  auto& q = e.p;
  // The model coordinates the plane turns: X, Y (top), X, Z (front) or Y, Z (right).
  const std::size_t i = plane == 3 ? 1 : 0, j = plane == 2 || plane == 3 ? 2 : 1;
  const Point2 about = plane == 2   ? Point2{centre.x, centre.z, 0}
                       : plane == 3 ? Point2{centre.y, centre.z, 0}
                                    : Point2{centre.x, centre.y, 0};
  auto turnAngle = [&](double& a) { a = NormalizeAngle(a + degrees); };
  // Arcs and annotations keep their two coordinates in the plane of their view: in that plane
  // they turn as a whole, angles included.
  const bool ownPlane = plane == 1 || e.view == plane;
  switch (e.type) {
    case ElementType::Line:
      turn(q[i], q[j], about, c, s);
      turn(q[3 + i], q[3 + j], about, c, s);
      break;
    case ElementType::Point:
      turn(q[i], q[j], about, c, s);
      break;
    case ElementType::Arrow:
      turn(q[i], q[j], about, c, s);
      if (ownPlane) turnAngle(q[3]);
      break;
    case ElementType::Arc:
    case ElementType::Circle:
      if (!ownPlane) {
        // A circle of another plane keeps its shape; only its centre goes round.
        turn(q[i], q[j], about, c, s);
        break;
      }
      turn(q[0], q[1], about, c, s);
      if (e.type == ElementType::Arc && !(q[4] == 0.0 && q[5] == 360.0)) {
        turnAngle(q[4]);
        turnAngle(q[5]);
      }
      break;
    case ElementType::Witness:
      if (!ownPlane) break;
      turn(q[0], q[1], about, c, s);
      turn(q[3], q[4], about, c, s);
      break;
    case ElementType::Leader:
      if (!ownPlane) break;
      turn(q[0], q[1], about, c, s);
      turn(q[2], q[3], about, c, s);
      turnAngle(q[4]);
      break;
    case ElementType::Text:
      if (ownPlane) turn(q[0], q[1], about, c, s);
      break;
    case ElementType::None:
      break;
  }
}

void MirrorElement(CadElement& e, bool aboutXAxis) {
  auto& q = e.p;
  // Index of the coordinate negated in each point: Y (1) about the X axis, X (0) about Y.
  const int k = aboutXAxis ? 1 : 0;
  auto mirrorAngle = [&](double a) { return NormalizeAngle(aboutXAxis ? 360.0 - a : 180.0 - a); };
  switch (e.type) {
    case ElementType::Line:
    case ElementType::Witness:
      q[k] = -q[k];
      q[3 + k] = -q[3 + k];
      break;
    case ElementType::Arc: {
      q[k] = -q[k];
      const bool full = q[4] == 0.0 && q[5] == 360.0;
      if (!full) {
        const double start = mirrorAngle(q[5]), end = mirrorAngle(q[4]);
        q[4] = start;
        q[5] = end;
      }
      break;
    }
    case ElementType::Arrow:
      q[k] = -q[k];
      q[3] = mirrorAngle(q[3]);
      break;
    case ElementType::Leader:
      q[k] = -q[k];
      q[2 + k] = -q[2 + k];
      q[4] = mirrorAngle(q[4]);
      break;
    case ElementType::Circle:
    case ElementType::Point:
    case ElementType::Text:
      q[k] = -q[k];
      break;
    case ElementType::None:
      break;
  }
}

void ScaleElement(CadElement& e, double factor) {
  auto& q = e.p;
  switch (e.type) {
    case ElementType::Line:
    case ElementType::Witness:
      q[0] *= factor, q[1] *= factor, q[3] *= factor, q[4] *= factor;
      break;
    case ElementType::Arc:
    case ElementType::Circle:
      q[0] *= factor, q[1] *= factor, q[3] *= factor;
      break;
    case ElementType::Leader:
      q[0] *= factor, q[1] *= factor, q[2] *= factor, q[3] *= factor;
      break;
    case ElementType::Point:
    case ElementType::Arrow:
    case ElementType::Text:
      q[0] *= factor, q[1] *= factor;
      break;
    case ElementType::None:
      break;
  }
}

}  // namespace varnek
