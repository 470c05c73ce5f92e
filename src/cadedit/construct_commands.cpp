// The construction commands of the CAD menu: points, lines, circles, text and arrowheads.

#include <cmath>

#include "cad/element_geometry.h"
#include "cad/geo_report.h"
#include "cadedit/cad_session.h"
#include "engine/context.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

using In = std::vector<CommandInput>;

// Shown when a circle's radius is not positive: by circle() for zero or negative input, and by
// arcCentreTangent when the derived radius is under 1e-9.
constexpr std::string_view kRadiusZero = "Error: Radius = 0";
// Shown by arcOffset when the offset circle's radius falls below 0.001.
constexpr std::string_view kRadiusTooSmall = "New Radius Too Small";

// Each handler reads its inputs by the index of their step, so in[i] holds whatever the i-th step
// of its command asked for: .point for a point step, .slot and .point (the pick) for an element
// step, .value for a value step.
CommandStep point(std::string_view prompt) {
  return MakeStep(StepKind::Point, prompt);
}
CommandStep element(std::string_view prompt, PickKind kind) {
  return MakeStep(StepKind::Element, prompt, kind);
}
// A value step picks nothing, so the pick kind is fixed at Any; only the ask decides how the value
// is prompted.
CommandStep value(std::string_view prompt, ValueAsk ask) {
  return MakeStep(StepKind::Value, prompt, PickKind::Any, ask);
}

// The element stored in the slot that an element step picked.
const CadElement& el(CadSession& s, const CommandInput& in) {
  return *s.store().Get(in.slot);
}

// Reports a kernel failure; true when the result is usable.
template <class T>
bool ok(CadSession& s, const GeoResult<T>& r) {
  // Each failure code goes through the session's reporter once, so callers that see false need not
  // report again.
  if (!r.ok()) s.reporter().Report(r.code);
  return r.ok();
}

// Polar takes (origin, length, degrees); this wrapper reads as "from, in this direction, this
// far".
Point2 along(const Point2& from, double degrees, double length) {
  return Polar(from, length, degrees);
}

// MakeLine returns the new slot, and 0 when no line was made.
bool madeLine(CadSession& s, const Point2& a, const Point2& b) {
  return s.MakeLine(a, b) != 0;
}

// ---- Points --------------------------------------------------------------------------------

bool pointXY(CadSession& s, const In& in) {
  const Point2& p = in[0].point;
  // A point element keeps its position in the first three parameters; the other three stay zero.
  return s.MakeElement(ElementType::Point, {p.x, p.y, p.z, 0, 0, 0}) != 0;
}

bool pointOnArc(CadSession& s, const In& in) {
  // The point sits on the arc's full circle at the entered angle from the centre; the angle is not
  // checked against the arc's start and end.
  const Arc2 arc = ArcOf(el(s, in[0]));
  const Point2 p = Polar(arc.centre, arc.radius, in[1].value);
  return s.MakeElement(ElementType::Point, {p.x, p.y, p.z, 0, 0, 0}) != 0;
}

// ---- Lines ---------------------------------------------------------------------------------

bool line2Points(CadSession& s, const In& in) {
  return madeLine(s, in[0].point, in[1].point);
}

bool lineAtAngle(CadSession& s, const In& in) {
  // The line starts at the picked point and runs ConstructionLength along the entered angle.
  return madeLine(s, in[0].point, along(in[0].point, in[1].value, s.ConstructionLength()));
}

bool linePointTangent(CadSession& s, const In& in) {
  const Arc2 arc = ArcOf(el(s, in[1]));
  // The pick on the arc goes to the kernel as a reference beside the point the line starts from;
  // maxArcError is passed as the tolerance.
  const auto t = TangentLineFromPoint(arc.circle(), in[0].point, in[1].point, s.context().format.maxArcError);
  return ok(s, t) && madeLine(s, t.value.start, t.value.end);
}

bool linePerpendicular(CadSession& s, const In& in) {
  const CadElement& e = el(s, in[0]);
  const Point2 p = in[1].point;
  double direction;
  // For an arc or circle the perpendicular is the radius through the point, so the line heads from
  // the point toward the centre.
  if (IsArcLike(e.type)) {
    direction = Angle(p, ArcOf(e).centre);  // along the radius through the point
  } else {
    const Line2 l = LineOf(e);
    const Point2 foot = Foot(l, p);
    // The line heads from the point toward its foot on the line, e.g. line (0,0)-(10,0) and point
    // (3,4) give foot (3,0), heading straight down; a point on the line (distance ≤ 1e-9) has no
    // such direction, so the line's own direction plus 90 is used instead.
    direction = Distance(p, foot) > 1e-9 ? Angle(p, foot) : NormalizeAngle(Angle(l.start, l.end) + 90.0);
  }
  return madeLine(s, p, along(p, direction, s.ConstructionLength()));
}

bool lineParallelPoint(CadSession& s, const In& in) {
  const Line2 l = LineOf(el(s, in[0]));
  // The new line starts at the picked point and takes the picked line's start-to-end direction.
  return madeLine(s, in[1].point, along(in[1].point, Angle(l.start, l.end), s.ConstructionLength()));
}

bool lineParallelOffset(CadSession& s, const In& in) {
  // An offset of zero would only copy the line, so nothing is made.
  if (in[1].value == 0.0) return false;
  // The pick on the line (in[0].point) tells OffsetLine which side to offset toward.
  const Line2 l = OffsetLine(LineOf(el(s, in[0])), in[0].point, in[1].value);
  return madeLine(s, l.start, l.end);
}

// The outer tangent of two circles on the side of the pick made on the larger one.
bool lineTangent2Arcs(CadSession& s, const In& in) {
  // Ties go to the second circle: with equal radii firstLarger is false, so the second circle
  // counts as large and the second pick is the reference.
  const Circle2 c1 = ArcOf(el(s, in[0])).circle(), c2 = ArcOf(el(s, in[1])).circle();
  const bool firstLarger = c1.radius > c2.radius;
  const Circle2& large = firstLarger ? c1 : c2;
  const Circle2& small = firstLarger ? c2 : c1;
  const Point2 reference = firstLarger ? in[0].point : in[1].point;
  double g;
  // The difference test also keeps the helper circle below from having a radius near zero.
  if (large.radius - small.radius < 1e-9) {
    // Equal radii: perpendicular to the line of centres, on the side of the reference.
    const double across = Angle(large.centre, small.centre);
    const Point2 left = Polar(large.centre, 1.0, across + 90.0),
                 right = Polar(large.centre, 1.0, across - 90.0);
    // g is across+90 or across-90, whichever unit point about the large centre lies nearer the
    // reference pick.
    g = Angle(large.centre, Nearer(reference, left, right));
  } else {
    // The outer tangent shifted inward by the small radius passes through the small centre and
    // touches a circle of radius (large - small) about the large centre, e.g. radii 5 and 2 give a
    // helper circle of radius 3.
    const auto t = TangentLineFromPoint({large.centre, large.radius - small.radius}, small.centre, reference,
                                        s.context().format.maxArcError);
    if (!ok(s, t)) return false;
    // The end of the returned tangent is taken as the touch point on the helper circle, so g is
    // the common normal direction of the outer tangent.
    g = Angle(large.centre, t.value.end);
  }
  // Both touch points lie at the same angle g from their centres because an outer tangent's radii
  // to its touch points are parallel.
  return madeLine(s, Polar(large.centre, large.radius, g), Polar(small.centre, small.radius, g));
}

bool lineTangentAngle(CadSession& s, const In& in) {
  const Arc2 arc = ArcOf(el(s, in[0]));
  const double a = in[1].value;
  // A tangent with direction a touches where the radius is perpendicular to it, at a+90 or a-90;
  // the candidate nearer the pick is chosen. For example centre (0,0), radius 2 and a = 0 give
  // (0,2) and (0,-2).
  const Point2 t =
      Nearer(in[0].point, Polar(arc.centre, arc.radius, a + 90.0), Polar(arc.centre, arc.radius, a - 90.0));
  return madeLine(s, t, along(t, a, s.ConstructionLength()));
}

bool lineHorizontal(CadSession& s, const In& in) {
  const Point2 a = in[0].point;
  // Only the second pick's x is used; y and z come from the first point, so the line is horizontal
  // whatever the second pick's height.
  return madeLine(s, a, {in[1].point.x, a.y, a.z});
}

bool lineVertical(CadSession& s, const In& in) {
  const Point2 a = in[0].point;
  // Only the second pick's y is used; x and z come from the first point.
  return madeLine(s, a, {a.x, in[1].point.y, a.z});
}

// ---- Circles -------------------------------------------------------------------------------

bool circle(CadSession& s, const Point2& centre, double radius) {
  // Written as !(radius > 0) so that NaN is rejected along with zero and negative radii.
  if (!(radius > 0.0)) {
    s.Inform(kRadiusZero);
    return false;
  }
  return s.MakeCircle(centre, radius) != 0;
}

bool arcCentreRadius(CadSession& s, const In& in) {
  // A negative entered radius is taken as its magnitude; zero still reaches circle() and is
  // reported there.
  return circle(s, in[0].point, std::fabs(in[1].value));
}

bool arcCentreTangent(CadSession& s, const In& in) {
  const CadElement& e = el(s, in[1]);
  const Point2 c = in[0].point;
  double r;
  if (IsArcLike(e.type)) {
    const Circle2 other = ArcOf(e).circle();
    // Only one of the two tangent circles is made: |d - R|. For example a centre at (10,0) and a
    // circle of radius 4 about the origin give r = 6, touching from outside; a centre inside the
    // circle gives the inner one.
    r = std::fabs(Distance(c, other.centre) - other.radius);
  } else {
    // For a line the radius is the distance from the centre to its foot on the line.
    r = Distance(c, Foot(LineOf(e), c));
  }
  // A centre on the element gives a zero radius.
  if (r < 1e-9) {
    s.Inform(kRadiusZero);
    return false;
  }
  return s.MakeCircle(c, r) != 0;
}

bool arcTangentThroughPoint(CadSession& s, const In& in) {
  const CadElement& e = el(s, in[1]);
  // Steps are value, element, point, so in[0] is the radius, in[1] the element and its pick, in[2]
  // the point the circle must pass through.
  const double r = std::fabs(in[0].value);
  GeoResult<Point2> c;
  if (IsArcLike(e.type)) {
    c = CircleThroughPointTangentToArc(ArcOf(e).circle(), in[2].point, in[1].point, r,
                                       s.context().format.maxArcError);
  } else {
    // The line kernel gets the reporter and shows ArcDoesNotIntersect itself; returning here stops
    // ok() from reporting it a second time.
    c = CircleThroughPointTangentToLine(LineOf(e), in[2].point, in[1].point, r, &s.reporter());
    if (c.code == GeoCode::ArcDoesNotIntersect) return false;  // the kernel showed its message
  }
  if (!ok(s, c)) return false;
  // Outside ramp mode a full circle is made.
  if (!s.rampMode()) return s.MakeCircle(c.value, r) != 0;
  // Ramp mode: two quarter arcs, one either side of the touch point, for a tool to ramp on to
  // the element and off it again. `a` is the direction from the centre to the touch point.
  double a;
  if (IsArcLike(e.type)) {
    // The touch point lies on the line of centres, on the side that meets the element's circle.
    const Circle2 other = ArcOf(e).circle();
    const double toward = Angle(c.value, other.centre);
    auto off = [&](double angle) {
      return std::fabs(Distance(Polar(c.value, r, angle), other.centre) - other.radius);
    };
    // The touch point is whichever end of the diameter along the line of centres lies closer to
    // the element's circle. For example centre (10,0), r = 6, and a circle of radius 4 about the
    // origin: toward = 180 gives (4,0), off 0; the far end (16,0) gives off 12, so toward is kept.
    a = off(toward) <= off(toward + 180.0) ? toward : NormalizeAngle(toward + 180.0);
  } else {
    // On a line the touch point is the centre's foot, so a points from the centre toward it.
    a = Angle(c.value, Foot(LineOf(e), c.value));
  }
  const Point2 centre = c.value;
  // The arc parameters are centre, radius, start angle and end angle; the two quarters meet at a,
  // e.g. a = 90 gives 0 to 90 and 90 to 180.
  const bool first = s.MakeElement(ElementType::Arc, {centre.x, centre.y, centre.z, r,
                                                      NormalizeAngle(a - 90.0), NormalizeAngle(a)}) != 0;
  const bool second = s.MakeElement(ElementType::Arc, {centre.x, centre.y, centre.z, r, NormalizeAngle(a),
                                                       NormalizeAngle(a + 90.0)}) != 0;
  // Both arcs are attempted; if either fails the result is false even though the other may already
  // be in the store.
  return first && second;
}

// Circles > Ramp On/Off: switches the mode, then works as ARC: TANGENT THROUGH POINT.
bool switchRamp(CadSession& s) {
  // The mode is session state and stays switched for later ARC: TANGENT THROUGH POINT commands;
  // true is returned in either state.
  s.SetRampMode(!s.rampMode());
  return true;
}

bool arcCentreThroughPoint(CadSession& s, const In& in) {
  // The radius is the distance to the through point, so two coincident picks are rejected by
  // circle() as zero.
  return circle(s, in[0].point, Distance(in[0].point, in[1].point));
}

bool arcOffset(CadSession& s, const In& in) {
  const double d = in[1].value;
  // A zero offset is ignored without a message.
  if (d == 0.0) return false;
  // The pick on the arc chooses the side; an inward offset larger than the radius ends below the
  // 0.001 limit and is refused.
  const Circle2 c = OffsetCircle(ArcOf(el(s, in[0])).circle(), in[0].point, d);
  if (c.radius < 0.001) {
    s.Inform(kRadiusTooSmall);
    return false;
  }
  return s.MakeCircle(c.centre, c.radius) != 0;
}

bool arc3Points(CadSession& s, const In& in) {
  const auto c = CircleThrough3Points(in[0].point, in[1].point, in[2].point);
  // A failure code from the kernel is reported and nothing is made.
  return ok(s, c) && s.MakeCircle(c.value.centre, c.value.radius) != 0;
}

bool arcTangent2Elements(CadSession& s, const In& in) {
  const CadElement& a = el(s, in[0]);
  const CadElement& b = el(s, in[1]);
  const double r = std::fabs(in[2].value);
  GeoResult<Point2> c;
  // Three cases: two lines, one line and one arc-like element in either order, or two arc-like
  // elements.
  if (!IsArcLike(a.type) && !IsArcLike(b.type)) {
    c = CircleTangentTo2Lines(LineOf(a), in[0].point, LineOf(b), in[1].point, r);
  } else if (IsArcLike(a.type) != IsArcLike(b.type)) {
    const bool aIsArc = IsArcLike(a.type);
    const CadElement& line = aIsArc ? b : a;
    const CadElement& arc = aIsArc ? a : b;
    // Whichever order they were picked, the line goes first and the arc second, and the midpoint
    // of the two picks is the one side reference.
    c = CircleTangentToLineAndArc(LineOf(line), ArcOf(arc).circle(), Midpoint(in[0].point, in[1].point), r);
  } else {
    const Circle2 o1 = OffsetCircle(ArcOf(a).circle(), in[0].point, r);
    const Circle2 o2 = OffsetCircle(ArcOf(b).circle(), in[1].point, r);
    // The centre lies at distance r from both elements, so it is where the two circles, offset by
    // r toward their picks, cross; of the two crossings the one nearer the picks' midpoint wins.
    const auto cuts = IntersectCircles(o1, o2, s.context().format.maxArcError);
    if (!ok(s, cuts)) return false;
    c.value = Nearer(Midpoint(in[0].point, in[1].point), cuts.value.first, cuts.value.second);
  }
  // circle() still rejects r = 0 here.
  return ok(s, c) && circle(s, c.value, r);
}

bool arcThrough2Points(CadSession& s, const In& in) {
  const double r = std::fabs(in[2].value);
  // The fourth step's pick is passed to the kernel with the reporter; the kernel handles
  // RadiusDoesNotIntersect itself.
  const auto c = ArcThrough2Points(in[0].point, in[1].point, r, in[3].point, 0.0, &s.reporter());
  if (c.code == GeoCode::RadiusDoesNotIntersect) return false;  // the kernel asked already
  return ok(s, c) && circle(s, c.value, r);
}

// Circle through two points touching a line.
bool arcTan2PointsElement(CadSession& s, const In& in) {
  const CadElement& e = el(s, in[2]);
  // Only lines are handled; any other element ends the command without a message.
  if (e.type != ElementType::Line) return false;
  const Point2 p1 = in[0].point, p2 = in[1].point;
  const Line2 line = LineOf(e);
  const double chord = Angle(p1, p2), direction = Angle(line.start, line.end);
  // The chord and line directions are compared modulo 180, so chords within 1e-4 degrees of
  // parallel, in either direction, take the first branch.
  const double diff = std::fmod(std::fabs(chord - direction), 180.0);
  Point2 touch;
  if (diff < 1e-4 || diff > 180.0 - 1e-4) {
    // With a parallel chord the circle is symmetric about the chord's perpendicular bisector, so
    // it touches the line at the foot of the chord's midpoint.
    touch = Foot(line, Midpoint(p1, p2));
  } else {
    const auto r = IntersectLines({p1, p2}, line);
    if (!ok(s, r)) return false;
    // For the point X where the chord's line meets the line, a tangent from X has length squared
    // XP1·XP2, so the touch point is that far from X along the line. For example XP1 = 1 and XP2 =
    // 4 give d = 2.
    const double d = std::sqrt(Distance(r.value, p1) * Distance(r.value, p2));
    const auto cuts = IntersectLineCircle(line, {r.value, d}, s.context().format.maxArcError);
    if (!ok(s, cuts)) return false;
    // The circle of radius d about X meets the line on both sides of X; the crossing nearer the
    // first point is chosen.
    touch = Nearer(p1, cuts.value.first, cuts.value.second);
  }
  const auto c = CircleThrough3Points(p1, p2, touch);
  return ok(s, c) && s.MakeCircle(c.value.centre, c.value.radius) != 0;
}

bool arcBetween2Points(CadSession& s, const In& in) {
  // The two points are ends of a diameter; coincident points give radius 0, which circle()
  // rejects.
  return circle(s, Midpoint(in[0].point, in[1].point), Distance(in[0].point, in[1].point) / 2.0);
}

bool arcTangent3Lines(CadSession& s, const In& in) {
  // The kernel alone decides which circle touching all three lines is returned.
  const auto c = CircleTangentTo3Lines(LineOf(el(s, in[0])), LineOf(el(s, in[1])), LineOf(el(s, in[2])));
  return ok(s, c) && s.MakeCircle(c.value.centre, c.value.radius) != 0;
}

// ---- Text and arrowheads -------------------------------------------------------------------

// Line height of the plot view's font in drawing units.
constexpr double kTextLinePixels = 16.0;

bool drawText(CadSession& s, const In& in) {
  const Point2 at = in[1].point;
  // scaleH is taken as screen units per drawing unit, so each text line steps down 16/scale
  // drawing units, e.g. scale 4 gives 4. A zero scale stacks every line at the same height.
  const double scale = std::fabs(s.view().views().state(s.pane()).scaleH);
  const double step = scale > 0 ? kTextLinePixels / scale : 0.0;
  int made = 0;
  double y = at.y;
  for (const std::string& line : s.textLines()) {
    // Each text line becomes its own Text element at the pick's x and the current y, with z fixed
    // at 0.
    std::array<double, 6> p{at.x, y, 0, 0, 0, 0};
    if (s.MakeElement(ElementType::Text, p, line) != 0) ++made;
    y -= step;
  }
  // True if at least one line was made; an empty text list makes nothing and returns false.
  return made > 0;
}

bool arrowhead(CadSession& s, const In& in) {
  const CadElement& e = el(s, in[0]);
  // The tip is the pick snapped onto the element under the current pick mode; no snap means no
  // arrow.
  const auto tip = s.picker().SnapOnElement(e, s.pickMode(), in[0].point);
  if (!tip) return false;
  double angle = 0.0;
  if (IsLineLike(e.type)) {
    const Line2 l = LineOf(e);
    // The arrow points from the end it sits on along the line; a tip not within 1e-9 of either end
    // keeps angle 0.
    if (Distance(*tip, l.start) < 1e-9)
      angle = Angle(l.start, l.end);
    else if (Distance(*tip, l.end) < 1e-9)
      angle = Angle(l.end, l.start);
  } else if (IsArcLike(e.type)) {
    const Arc2 arc = ArcOf(e);
    const double a = NormalizeAngle(Angle(arc.centre, *tip));
    // fromStart is taken as the angular gap between the tip and the arc's start angle, folded to
    // stay under 180 so that a crossing of 0/360 counts as near.
    const double fromStart = std::fabs(NormalizeAngle(a - arc.start + 180.0) - 180.0);
    // At the start (within 0.01 degrees) the arrow takes the tangent a+90; anywhere else it takes
    // the tangent a-90.
    angle = NormalizeAngle(fromStart < 0.01 ? a + 90.0 : a - 90.0);
  }
  // Elements that are neither line-like nor arc-like get an arrow with angle 0.
  return s.MakeElement(ElementType::Arrow, {tip->x, tip->y, tip->z, angle, 0, 0}) != 0;
}

}  // namespace

const std::vector<CommandDef>& ConstructionCommands() {
  // The table is built once, on the first call, and the same vector is returned afterwards; the
  // order of each command's steps is the order of its handler's inputs.
  static const std::vector<CommandDef> commands = [] {
    const PickKind arc = PickKind::Arc, line = PickKind::Line, lineOrArc = PickKind::LineOrArc;
    std::vector<CommandDef> c;
    c.push_back(MakeCommand("POINT X,Y", "POINT X,Y", {point("Pick Point")}, pointXY));
    c.push_back(MakeCommand("POINT: ON ARC", "POINT: ON ARC",
                            {element("Pick Arc", arc), value("Enter Angle", kAskAngle)}, pointOnArc));
    c.push_back(MakeCommand("LINE: 2 POINTS", "LINE: 2 POINTS",
                            {point("Pick First Point"), point("Pick Second Point")}, line2Points));
    c.push_back(MakeCommand("LINE: POINT AT ANGLE", "LINE: POINT AT ANGLE",
                            {point("Pick Start Point"), value("Enter Angle", kAskAngle)}, lineAtAngle));
    c.push_back(MakeCommand("LINE: POINT, TANGENT", "LINE: POINT, TANGENT",
                            {point("Pick Point"), element("Pick Arc", arc)}, linePointTangent));
    c.push_back(MakeCommand("LINE: PERPENDICULAR", "LINE: PERPENDICULAR",
                            {element("Pick Line or Arc", lineOrArc), point("Pick Point")},
                            linePerpendicular));
    c.push_back(MakeCommand("LINE: PARALLEL THROUGH POINT", "LINE: PARALLEL THROUGH POINT",
                            {element("Pick Line", line), point("Pick Point")}, lineParallelPoint));
    CommandDef offset = MakeCommand(
        "LINE: PARALLEL AND OFFSET", "LINE: PARALLEL AND OFFSET",
        {element("Pick Line on Side to Offset", line), value("Enter Offset Distance", kAskOffset)},
        lineParallelOffset);
    offset.elementsOnly = true;
    c.push_back(offset);
    CommandDef tangent2 =
        MakeCommand("LINE: TANGENT 2 ARCS", "LINE: TANGENT 2 ARCS",
                    {element("Pick First Arc", arc), element("Pick Second Arc", arc)}, lineTangent2Arcs);
    tangent2.elementsOnly = true;
    c.push_back(tangent2);
    CommandDef tanAngle =
        MakeCommand("LINE: TANGENT, ANGLE", "LINE: TANGENT, ANGLE",
                    {element("Pick Arc", arc), value("Enter Angle", kAskAngle)}, lineTangentAngle);
    tanAngle.elementsOnly = true;
    c.push_back(tanAngle);
    c.push_back(MakeCommand("LINE: HORIZONTAL", "LINE: HORIZONTAL",
                            {point("Pick First Point"), point("Pick Second Point")}, lineHorizontal));
    c.push_back(MakeCommand("LINE: VERTICAL", "LINE: VERTICAL",
                            {point("Pick First Point"), point("Pick Second Point")}, lineVertical));
    c.push_back(MakeCommand("ARC: CENTER AND RADIUS", "ARC: CENTER AND RADIUS",
                            {point("Pick Center Point"), value("Enter Radius", kAskRadius)},
                            arcCentreRadius));
    c.push_back(MakeCommand("ARC: CENTER, TANGENT", "ARC: CENTER, TANGENT",
                            {point("Pick Center Point"), element("Pick Tangent Element", lineOrArc)},
                            arcCentreTangent));
    CommandDef through = MakeCommand(
        "ARC: TANGENT THROUGH POINT", "ARC: TANGENT THROUGH POINT",
        {value("Enter Radius", kAskRadius), element("Pick Element", lineOrArc), point("Pick Point")},
        arcTangentThroughPoint, 1);
    // The steps begin with the radius value, the only value this command asks for.
    through.valueZeroEnds = true;
    c.push_back(through);
    // The copy keeps the steps, handler and valueZeroEnds of ARC: TANGENT THROUGH POINT; only the
    // key, the name and the onStart switch differ.
    CommandDef ramp = through;
    ramp.key = "ARC: RAMP ON/OFF";
    ramp.name = "ARC: RAMP ON/OFF";
    ramp.onStart = switchRamp;
    c.push_back(ramp);
    c.push_back(MakeCommand("ARC: CENTER THROUGH POINT", "ARC: CENTER THROUGH POINT",
                            {point("Pick Center Point"), point("Pick Through Point")},
                            arcCentreThroughPoint));
    CommandDef arcOff = MakeCommand(
        "ARC: OFFSET DISTANCE", "ARC: OFFSET DISTANCE",
        {element("Pick Arc on Side to Offset", arc), value("Enter Offset Distance", kAskOffset)}, arcOffset);
    arcOff.elementsOnly = true;
    c.push_back(arcOff);
    c.push_back(MakeCommand(
        "ARC: 3 POINTS", "ARC: 3 POINTS",
        {point("Pick First Point"), point("Pick Second Point"), point("Pick Third Point")}, arc3Points));
    c.push_back(
        MakeCommand("ARC: TANGENT 2 ELEMENTS", "ARC: TANGENT 2 ELEMENTS",
                    {element("Pick Element and Side", lineOrArc),
                     element("Pick Second Element and Side", lineOrArc), value("Enter Radius", kAskRadius)},
                    arcTangent2Elements));
    c.push_back(MakeCommand("ARC: THROUGH 2 POINTS", "ARC: THROUGH 2 POINTS",
                            {point("Pick First Point"), point("Pick Secont Point"),
                             value("Enter Radius", kAskRadius), point("Pick Arc")},
                            arcThrough2Points));
    c.push_back(
        MakeCommand("ARC: TAN 2 POINTS, ELEMENT", "ARC: TAN 2 POINTS, ELEMENT",
                    {point("Pick First Point"), point("Pick Secont Point"), element("Pick Element", line)},
                    arcTan2PointsElement));
    c.push_back(MakeCommand("ARC: BETWEEN 2 POINTS", "ARC: BETWEEN 2 POINTS",
                            {point("Pick First Point"), point("Pick Second Point")}, arcBetween2Points));
    c.push_back(MakeCommand("ARC: TANGENT 3 LINES", "ARC: TANGENT 3 LINES",
                            {element("Pick First Line", line), element("Pick Second Line", line),
                             element("Pick Third Line", line)},
                            arcTangent3Lines));
    c.push_back(MakeCommand("DRAW TEXT", "DRAW TEXT",
                            {MakeStep(StepKind::Text, "Enter Text"), point("Pick Point")}, drawText));
    // Any element may be picked; only line-like and arc-like ones get a direction.
    c.push_back(MakeCommand("ARROWHEAD", "ARROWHEAD", {element("Pick End Point", PickKind::Any)}, arrowhead));
    return c;
  }();
  return commands;
}

}  // namespace varnek
