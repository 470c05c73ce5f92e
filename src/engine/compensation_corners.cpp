// Radius compensation: the corner of the offset path between two programmed elements.
#include <cmath>

#include "engine/compensation.h"

namespace varnek {

namespace {

// Two cuts of circles closer than this are one touching point (the kernel spreads a touching
// point by up to 1e-4 to either side).
constexpr double kTouchingCircles = 2.5e-4;

double sideSign(int side) {
  return side == 42 ? -1.0 : 1.0;
}

Circle2 offsetCircle(const CompElement& arc, double radius) {
  return {arc.centre, radius};
}

// The perpendicular offset of the current element's end, marked as a failed intersection.
Corner failed(const CompElement& current, int side, double d) {
  Corner c;
  c.point = OffsetEnd(current, side, d);
  c.offsetRadius = current.kind == kCompArc ? OffsetRadius(current, side, d) : 0.0;
  c.error = true;
  return c;
}

// A point on the offset circle of an arc, along the radius through p.
Point2 onOffsetCircle(const CompElement& arc, double radius, const Point2& p) {
  return Polar(arc.centre, radius, Angle(arc.centre, p));
}

// The current arc cannot be offset: its programmed end is kept.
Corner arcTooSmall(const CompElement& current, double radius) {
  Corner c;
  c.point = current.end;
  c.offsetRadius = radius;
  c.arcTooSmall = true;
  return c;
}

bool strictlyBetween(double a, double low, double high) {
  return a > low && a < high;
}

bool nearAngle(double a, double target, double tolerance) {
  const double diff = std::fabs(NormalizeAngle(a - target + 180.0) - 180.0);
  return diff <= tolerance;
}

}  // namespace

Point2 OffsetPoint(const Point2& p, double angle, int side, double d) {
  return Polar(p, d, angle + 90.0 * sideSign(side));
}

double OffsetRadius(const CompElement& arc, int side, double d) {
  const bool clockwise = arc.direction == 2;
  // Left of a clockwise arc is outside it.
  const bool grows = (side == 42) ? !clockwise : clockwise;
  return grows ? arc.radius + d : arc.radius - d;
}

namespace {

// The direction of travel at a point of an element: a line's own direction, an arc's tangent.
double directionAt(const CompElement& e, const Point2& at) {
  if (e.kind == kCompArc) {
    const double radial = Angle(e.centre, at);
    return NormalizeAngle(e.direction == 2 ? radial - 90.0 : radial + 90.0);
  }
  return Angle(e.start, e.end);
}

}  // namespace

double StartDirection(const CompElement& e) {
  return directionAt(e, e.start);
}

double EndDirection(const CompElement& e) {
  return directionAt(e, e.end);
}

Point2 OffsetEnd(const CompElement& e, int side, double d) {
  if (e.kind == kCompArc) {
    const double radius = OffsetRadius(e, side, d);
    if (radius < kSmallestOffsetRadius) return e.end;
    return onOffsetCircle(e, radius, e.end);
  }
  return OffsetPoint(e.end, Angle(e.start, e.end), side, d);
}

Corner CornerLineLine(const CompElement& current, const CompElement& next, int side, double d,
                      const CornerFlags& flags) {
  Corner c;
  const double a1 = Angle(current.start, current.end);
  c.point = OffsetPoint(current.end, a1, side, d);
  if (flags.start || flags.end || flags.cancel) return c;
  const double a2 = Angle(next.start, next.end);
  const Line2 first{OffsetPoint(current.start, a1, side, d), c.point};
  const Line2 second{OffsetPoint(next.start, a2, side, d), OffsetPoint(next.end, a2, side, d)};
  const GeoResult<Point2> cut = IntersectLines(first, second);
  if (cut.ok()) {
    c.point = cut.value;
  } else if (cut.code != GeoCode::ParallelLines) {
    c.error = true;
  }
  return c;
}

Corner CornerLineArc(const CompElement& current, const CompElement& next, int side, double d,
                     const CornerFlags& flags) {
  Corner c;
  const double a1 = Angle(current.start, current.end);
  const Point2 offsetEnd = OffsetPoint(current.end, a1, side, d);
  c.point = offsetEnd;
  if (flags.cancel) return c;
  const double radius = OffsetRadius(next, side, d);
  // An arc too small for the tool is reported when it is cut; here the line ends square.
  if (radius < kSmallestOffsetRadius) return c;
  if (flags.end && !flags.start) {
    // The move ends the run: the tool stops where the offset arc would begin, on the radius
    // line through the programmed corner.
    c.point = onOffsetCircle(next, radius, current.end);
    return c;
  }
  const Line2 line{OffsetPoint(current.start, a1, side, d), offsetEnd};
  const GeoResult<PointPair> cut = IntersectLineCircleByDistance(line, offsetCircle(next, radius));
  if (!cut.ok()) {
    c.error = true;
    return c;
  }
  c.point = Nearer(offsetEnd, cut.value.first, cut.value.second);
  return c;
}

namespace {

// The start of a corner after an arc: the arc's offset radius and the point on its offset circle
// at its end, which is the whole corner at a start, a cancel or the end of the range (and when the
// arc is too small for the offset). False when `c` is already the corner.
bool beginArcCorner(const CompElement& current, int side, double d, const CornerFlags& flags, Corner& c) {
  const double radius = OffsetRadius(current, side, d);
  if (radius < kSmallestOffsetRadius) {
    c = arcTooSmall(current, radius);
    return false;
  }
  c = Corner{};
  c.offsetRadius = radius;
  c.point = onOffsetCircle(current, radius, current.end);
  return !(flags.start || flags.cancel || flags.end);
}

}  // namespace

Corner CornerArcLine(const CompElement& current, const CompElement& next, int side, double d,
                     const CornerFlags& flags) {
  Corner c;
  if (!beginArcCorner(current, side, d, flags, c)) return c;
  const double radius = c.offsetRadius;
  // The next line moved by d to the side of its own direction.
  const double q = Angle(next.start, next.end);
  const Line2 line{OffsetPoint(next.start, q, side, d), OffsetPoint(next.end, q, side, d)};
  const GeoResult<PointPair> cut = IntersectLineCircleByDistance(line, offsetCircle(current, radius));
  if (!cut.ok()) return failed(current, side, d);
  c.point = Nearer(line.start, cut.value.first, cut.value.second);
  return c;
}

Corner CornerArcArc(const CompElement& current, const CompElement& next, int side, double d,
                    const CornerFlags& flags) {
  Corner c;
  if (!beginArcCorner(current, side, d, flags, c)) return c;
  const double radius = c.offsetRadius;
  const double nextRadius = OffsetRadius(next, side, d);
  if (nextRadius < kSmallestOffsetRadius) return c;
  const GeoResult<PointPair> cut =
      IntersectCircles(offsetCircle(current, radius), offsetCircle(next, nextRadius), kDefaultMaxArcError);
  if (!cut.ok()) {
    // The same circle continued: its offset runs on through the corner.
    if (cut.code == GeoCode::ConcentricCircles && std::fabs(radius - nextRadius) < kSmallestOffsetRadius)
      return c;
    return failed(current, side, d);
  }
  // Circles that only touch give two points a hair apart about the touching point.
  const Point2& a = cut.value.first;
  const Point2& b = cut.value.second;
  c.point = Distance(a, b) <= kTouchingCircles ? Midpoint(a, b) : Nearer(current.end, a, b);
  return c;
}

Corner CompensateCorner(const CompElement& current, const CompElement& next, int side, double d,
                        const CornerFlags& flags) {
  const bool arc = current.kind == kCompArc;
  switch (next.kind) {
    case kCompLine:
      return arc ? CornerArcLine(current, next, side, d, flags)
                 : CornerLineLine(current, next, side, d, flags);
    case kCompArc:
      return arc ? CornerArcArc(current, next, side, d, flags) : CornerLineArc(current, next, side, d, flags);
    default:
      break;
  }
  // No further move: the perpendicular offset of the end.
  CornerFlags ending = flags;
  ending.end = true;
  return arc ? CornerArcArc(current, current, side, d, ending)
             : CornerLineLine(current, current, side, d, ending);
}

Point2 ToolNoseShift(const ToolRecord& tool, const CompElement& current, const CompElement& next,
                     const Point2& firstOffset, const Point2& corner) {
  if (!(tool.width > 0.0) || !std::isfinite(tool.width) || !std::isfinite(tool.radius) ||
      !std::isfinite(tool.angle)) {
    return {};
  }
  const double r = tool.radius;
  const double w = tool.width;
  const int tip = tool.tipType;
  const bool lineNow = current.kind == kCompLine;
  const double lineDirection = lineNow ? Angle(current.start, current.end)
                                       : (next.kind == kCompLine ? Angle(next.start, next.end) : 0.0);
  bool shift = false;
  bool lineToArc = false;
  if (lineNow && next.kind == kCompLine) {
    shift = strictlyBetween(Angle(firstOffset, corner), 90.0, 270.0);
  } else if (lineNow && next.kind == kCompArc) {
    lineToArc = true;
    if (next.direction == 2)
      shift = strictlyBetween(lineDirection, 180.001, 360.0);
    else
      shift = (tip == 2 || tip == 3) && strictlyBetween(lineDirection, 0.001, 180.0);
  } else if (!lineNow && next.kind == kCompLine) {
    shift = (tip == 0 || tip == 1 || tip == 4) && strictlyBetween(Angle(current.end, corner), 180.0, 280.0);
  }
  if (!shift) return {};
  const double length = w - 2.0 * r;
  const double radians = tool.angle / kDegreesPerRadian;
  Point2 out{std::cos(radians) * length, std::sin(radians) * length, 0.0};
  if ((tip == 1 || tip == 4) && nearAngle(lineDirection, 180.0, 0.001)) out.x = 2.0 * r - w;
  if (lineToArc && (tip == 2 || tip == 3) && nearAngle(lineDirection, 0.0, 0.001)) out.x = w - r;
  return out;
}

}  // namespace varnek
