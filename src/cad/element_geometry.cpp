/*
 * Reads stored elements as kernel geometry and intersects them. LineOf, ArcOf and PointOf map an
 * element's six values onto a Line2, Arc2 or Point2. The nearest-point, nearer-end and
 * intersection helpers use those readers, choosing one by IsLineLike or IsArcLike. Any other kind
 * falls back to its single point or to code UndefinedLine.
 */
#include "cad/element_geometry.h"

#include "cad/geo_report.h"

namespace varnek {

Line2 LineOf(const CadElement& e) {
  const auto& p = e.p;
  switch (e.type) {
    case ElementType::Leader:
      // A LEADER keeps its start in P3, P4, so the line runs from (P3, P4) to (P1, P2), with Z 0.
      return {{p[2], p[3], 0.0}, {p[0], p[1], 0.0}};
    case ElementType::Witness:
      // A WITNESS takes no Z: P3 and P6 are not read, and both ends get Z 0.
      return {{p[0], p[1], 0.0}, {p[3], p[4], 0.0}};
    default:
      return {{p[0], p[1], p[2]}, {p[3], p[4], p[5]}};
  }
}

Arc2 ArcOf(const CadElement& e) {
  const auto& p = e.p;
  // A CIRCLE has no stored angles, so its arc is fixed at 0 to 360 around the same centre and
  // radius.
  if (e.type == ElementType::Circle) return {{p[0], p[1], p[2]}, p[3], 0.0, 360.0};
  return {{p[0], p[1], p[2]}, p[3], p[4], p[5]};
}

Point2 PointOf(const CadElement& e) {
  // TEXT's third value is not a coordinate, so its Z is always 0.
  if (e.type == ElementType::Text) return {e.p[0], e.p[1], 0.0};
  return {e.p[0], e.p[1], e.p[2]};
}

Point2 NearestPointOnElement(const CadElement& e, const Point2& p) {
  if (IsLineLike(e.type)) return Foot(LineOf(e), p);
  if (IsArcLike(e.type)) {
    const Arc2 arc = ArcOf(e);
    // Projects p radially onto the whole circle, at the angle from the centre to p; the arc's
    // angular limits are not applied.
    return Polar(arc.centre, arc.radius, Angle(arc.centre, p));
  }
  return PointOf(e);
}

Point2 NearerEnd(const CadElement& e, const Point2& p) {
  if (IsLineLike(e.type)) {
    const Line2 line = LineOf(e);
    return Nearer(p, line.start, line.end);
  }
  if (IsArcLike(e.type)) {
    const PointPair ends = ArcEnds(ArcOf(e));
    return Nearer(p, ends.first, ends.second);
  }
  return PointOf(e);
}

GeoResult<Point2> IntersectElements(const CadElement& e1, const CadElement& e2, const Point2& reference,
                                    double maxArcError) {
  const bool line1 = IsLineLike(e1.type), line2 = IsLineLike(e2.type);
  const bool arc1 = IsArcLike(e1.type), arc2 = IsArcLike(e2.type);
  GeoResult<PointPair> cuts;
  // Two lines have at most one solution, so the reference is not used here.
  if (line1 && line2) return IntersectLines(LineOf(e1), LineOf(e2));
  if (line1 && arc2) {
    // Arcs are taken as full circles, so a cut outside the arc's sweep can still be returned.
    cuts = IntersectLineCircle(LineOf(e1), ArcOf(e2).circle(), maxArcError);
  } else if (arc1 && line2) {
    cuts = IntersectLineCircle(LineOf(e2), ArcOf(e1).circle(), maxArcError);
  } else if (arc1 && arc2) {
    cuts = IntersectCircles(ArcOf(e1).circle(), ArcOf(e2).circle(), maxArcError);
  } else {
    return {GeoCode::UndefinedLine, {}};
  }
  if (!cuts.ok()) return {cuts.code, {}};
  // Of the two circle solutions, the one nearer the reference wins.
  return {GeoCode::Ok, Nearer(reference, cuts.value.first, cuts.value.second)};
}

GeoResult<Point2> IntersectLineElements(const CadElement& e1, const CadElement& e2, GeoReporter* reporter) {
  if (!IsLineLike(e1.type) || !IsLineLike(e2.type)) return {GeoCode::UndefinedLine, {}};
  GeoResult<Point2> r = IntersectLines(LineOf(e1), LineOf(e2));
  // Only ParallelLines is reported here; any other failure code goes back to the caller
  // unreported.
  if (r.code == GeoCode::ParallelLines && reporter) reporter->Message(kParallelLinesMessage);
  return r;
}

}  // namespace varnek
