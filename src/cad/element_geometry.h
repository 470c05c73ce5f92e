#pragma once

// Geometry kernel operations on stored elements: an element's six values read as a line, an
// arc or a point, nearest points and element intersections.

#include "cad/element.h"
#include "cad/geometry.h"

namespace varnek {

class GeoReporter;

// LINE, LEADER and WITNESS are lines; ARC and CIRCLE are arcs.
constexpr bool IsLineLike(ElementType t) {
  return t == ElementType::Line || t == ElementType::Leader || t == ElementType::Witness;
}
constexpr bool IsArcLike(ElementType t) {
  return t == ElementType::Arc || t == ElementType::Circle;
}

// LINE: (X1, Y1, Z1)-(X2, Y2, Z2); WITNESS: (X1, Y1)-(X2, Y2); LEADER: from its start to its end.
Line2 LineOf(const CadElement& e);
// ARC as stored; CIRCLE as the arc from 0 to 360.
Arc2 ArcOf(const CadElement& e);
// POINT and ARROW: their point (the tip); TEXT: its corner; others: P1, P2, P3.
Point2 PointOf(const CadElement& e);

// The element's point nearest to p: lines the foot of the perpendicular, arcs the point of the
// circle in the direction of p, POINT, TEXT and ARROW their own point.
Point2 NearestPointOnElement(const CadElement& e, const Point2& p);
// The end of a line or arc nearer to p (a tie gives the end point); other kinds their point.
Point2 NearerEnd(const CadElement& e, const Point2& p);

// Intersection of two lines or arcs (each taken whole: infinite lines, full circles), the
// solution nearer to the reference. Other kinds give 903.
GeoResult<Point2> IntersectElements(const CadElement& e1, const CadElement& e2, const Point2& reference,
                                    double maxArcError);

// The intersection form of trims, intersection picks and angle analysis: two line elements;
// parallel lines show the message box "Parallel Lines" at once (when a reporter is given) and
// give 902, which the caller does not report again. Other kinds give 903.
GeoResult<Point2> IntersectLineElements(const CadElement& e1, const CadElement& e2, GeoReporter* reporter);

}  // namespace varnek
