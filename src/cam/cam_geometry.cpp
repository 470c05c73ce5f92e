// The geometry of the tool-path commands.
#include "cam/cam_geometry.h"

#include <cmath>

#include "cad/element_geometry.h"

namespace varnek {

namespace {

// Distance under which the tool counts as standing on an arc end in ToolArcMove.
constexpr double kSameEnd = 0.00001;

// Returns the point d outside or d inside the circle on the radius through `at`, whichever is
// nearer the pick, keeping the Z of `at`. For example, centre (0,0), r 2, at (2,0) and d 0.5 give
// (2.5,0) or (1.5,0).
Point2 touchCircle(const Point2& centre, double r, const Point2& at, const Point2& pick, double d) {
  const double a = Angle(centre, at);
  Point2 outer = Polar(centre, r + d, a), inner = Polar(centre, r - d, a);
  outer.z = inner.z = at.z;
  return Distance(pick, inner) < Distance(pick, outer) ? inner : outer;
}

}  // namespace

// A straight move sweeps 0. For an arc, the sweep is the angle from start to end about the centre,
// with !ccw passed as Sweep's direction flag.
double CamMove::sweep() const {
  if (!arc) return 0.0;
  return Sweep(Angle(centre, start), Angle(centre, end), !ccw);
}

// An arc-like element is offset by changing only its radius, so its centre and angles stay; a line
// goes through OffsetLine. Both offsets go towards the side point.
OffsetShape OffsetToSide(const CadElement& e, const Point2& side, double d) {
  OffsetShape s;
  if (IsArcLike(e.type)) {
    s.arc = true;
    s.circle = ArcOf(e);
    s.circle.radius = OffsetCircle(s.circle.circle(), side, d).radius;
  } else {
    s.line = OffsetLine(LineOf(e), side, d);
  }
  return s;
}

// Turns an offset shape back into a view-1 element so that IntersectElements can cut it like any
// drawn element.
CadElement ShapeElement(const OffsetShape& shape) {
  CadElement e;
  if (shape.arc) {
    const Arc2& a = shape.circle;
    e.type = ElementType::Arc;
    e.p = {a.centre.x, a.centre.y, a.centre.z, a.radius, a.start, a.end};
  } else {
    const Line2& l = shape.line;
    e.type = ElementType::Line;
    e.p = {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z};
  }
  e.view = 1;
  return e;
}

Point2 ToolTouching(const CadElement& e, const Point2& at, const Point2& pick, double d) {
  if (e.type == ElementType::Point) return PointOf(e);
  if (IsArcLike(e.type)) {
    const Arc2 arc = ArcOf(e);
    return touchCircle(arc.centre, arc.radius, at, pick, d);
  }
  const Line2 l = LineOf(e);
  const double a = Angle(l.start, l.end);
  // For a line, the two candidates stand d away from `at`, at right angles to the line's
  // direction, one on each side.
  Point2 first = Polar(at, d, a + 90.0), second = Polar(at, d, a + 270.0);
  first.z = second.z = at.z;
  return Distance(pick, second) < Distance(pick, first) ? second : first;
}

Point2 TangentTarget(const CadElement& e, const Point2& pick, double d) {
  return ToolTouching(e, NearerEnd(e, pick), pick, d);
}

GeoResult<Point2> IntersectionTarget(const CadElement& e1, const Point2& pick1, const CadElement& e2,
                                     const Point2& pick2, double d, double maxArcError) {
  // Both elements are offset by d towards their picks, and the crossing of the two offsets is the
  // tool centre; pick2 is passed on as the pick.
  const CadElement s1 = ShapeElement(OffsetToSide(e1, pick1, d));
  const CadElement s2 = ShapeElement(OffsetToSide(e2, pick2, d));
  return IntersectElements(s1, s2, pick2, maxArcError);
}

Point2 TangentPointTarget(const CadElement& e, const Point2& pick, const Point2& point, double d) {
  if (e.type == ElementType::Point) return PointOf(e);
  const OffsetShape s = OffsetToSide(e, pick, d);
  // On an offset arc the target is the point in the direction of the given point; on an offset
  // line it is the perpendicular foot.
  if (s.arc) return Polar(s.circle.centre, s.circle.radius, Angle(s.circle.centre, point));
  return Foot(s.line, point);
}

CamMove ToolArcMove(const CadElement& arc, const Point2& pick, double d, const Point2& current) {
  const OffsetShape s = OffsetToSide(arc, pick, d);
  const PointPair ends = ArcEnds(s.circle);
  CamMove m;
  m.arc = true;
  m.centre = s.circle.centre;
  m.radius = s.circle.radius;
  // The move runs backwards, from the second end to the first and clockwise, only when the tool
  // stands on the second end and not also on the first. Otherwise it starts at the first end and
  // runs counter-clockwise.
  const bool fromEnd = Distance(current, ends.second) <= kSameEnd && Distance(current, ends.first) > kSameEnd;
  m.ccw = !fromEnd;
  m.start = fromEnd ? ends.second : ends.first;
  m.end = fromEnd ? ends.first : ends.second;
  return m;
}

GeoResult<CamMove> ArcIntersectMove(const CadElement& e1, const Point2& pick1, const CadElement& arc,
                                    const Point2& pick2, double d, const Point2& current,
                                    double maxArcError) {
  const OffsetShape s2 = OffsetToSide(arc, pick2, d);
  const auto cut =
      IntersectElements(ShapeElement(OffsetToSide(e1, pick1, d)), ShapeElement(s2), pick2, maxArcError);
  GeoResult<CamMove> r;
  r.code = cut.code;
  if (!cut.ok()) return r;
  CamMove& m = r.value;
  m.arc = true;
  m.centre = s2.circle.centre;
  m.radius = s2.circle.radius;
  m.start = current;
  m.end = cut.value;
  // The end takes the current Z so the arc stays at the tool's height.
  m.end.z = current.z;
  // Counter-clockwise when the tool stands at the offset arc's start, else clockwise.
  m.ccw = Distance(current, ArcEnds(s2.circle).first) <= 0.0001;
  return r;
}

GeoResult<CornerMoves> AroundCorner(const CadElement& start, const Point2& pick1, const CadElement& end,
                                    const Point2& pick2, double cornerRadius, double d) {
  GeoResult<CornerMoves> r;
  if (!IsLineLike(start.type) || !IsLineLike(end.type)) {
    r.code = GeoCode::UndefinedLine;
    return r;
  }
  const Line2 l1 = LineOf(start), l2 = LineOf(end);
  // The fillet lies in the angle of the two picked parts: towards the end line's pick from the
  // start line and towards the start line's pick from the end line.
  const double radius = cornerRadius + d;
  const auto centre = CircleTangentTo2Lines(l1, pick2, l2, pick1, radius);
  r.code = centre.code;
  if (!centre.ok()) return r;
  CornerMoves& c = r.value;
  c.filletCentre = centre.value;
  c.tangent1 = Foot(l1, c.filletCentre);
  c.tangent2 = Foot(l2, c.filletCentre);
  // The lead point and the arc end are the tangent points moved d along the normal, on the side
  // nearer the fillet centre.
  c.lead = ToolTouching(start, c.tangent1, c.filletCentre, d);
  c.arc.arc = true;
  c.arc.centre = c.filletCentre;
  c.arc.radius = std::fabs(radius - d);
  c.arc.start = c.lead;
  c.arc.end = ToolTouching(end, c.tangent2, c.filletCentre, d);
  // The fillet is the short way round the centre.
  c.arc.ccw = Sweep(Angle(c.filletCentre, c.arc.start), Angle(c.filletCentre, c.arc.end), false) <= 180.0;
  return r;
}

Point2 GroovingShift(const CamTool& tool, GroovingRule rule, bool shift, double cornerDirection) {
  // A tool whose width is not positive, NaN included, gets no shift.
  if (!(tool.width > 0.0)) return {};
  // The shift runs along the tool angle with a length of the width minus both corner radii. For
  // example, width 0.25 and radius 0.02 give 0.21.
  const double k = tool.width - 2.0 * tool.radius;
  const double a = tool.angle / kDegreesPerRadian;
  const Point2 plus{k * std::cos(a), k * std::sin(a), 0.0};
  const Point2 minus{-plus.x, -plus.y, 0.0};
  const int o = tool.orientation;
  switch (rule) {
    case GroovingRule::Tangent:
      return shift ? minus : Point2{};
    case GroovingRule::Intersection: {
      const double dir = NormalizeAngle(cornerDirection);
      if (o == 0 || o == 1) return shift ? minus : Point2{};
      if (o == 2) return dir <= 90.0 ? plus : Point2{};
      if (o == 3) return dir >= 270.0 ? plus : Point2{};
      if (o == 4) return dir > 90.0 && dir < 270.0 ? minus : Point2{};
      return {};
    }
    case GroovingRule::TangentPoint:
      if (!shift) return {};
      if (o == 0 || o == 1 || o == 4) return minus;
      if (o == 2 || o == 3) return plus;
      return {};
    case GroovingRule::None:
      break;
  }
  return {};
}

Point2 ProgrammedPoint(const Point2& centre, const CamTool& tool, bool lathe) {
  if (!lathe) return centre;
  // On the lathe the centre's X is reduced by the tool's centreZ and its Y by centreX.
  return {centre.x - tool.centreZ, centre.y - tool.centreX, centre.z};
}

}  // namespace varnek
