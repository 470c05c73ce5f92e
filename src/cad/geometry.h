#pragma once

// Plane geometry for the CAD, CAM and compensation code: measures, nearest points,
// intersections, tangents, offsets and fitted circles over plain value types.
//
// Conventions:
// - The kernel works in the XY plane; Z rides along where stated (midpoints average it, polar
//   points copy the centre's Z, intersection points have Z 0).
// - Angles are degrees, counter-clockwise from +X; angle results lie in 0 <= a < 360.
// - A line is the infinite line through its two points unless stated otherwise.
// - Every operation with two solutions returns the one nearer to a reference point given by the
//   caller (normally the user's pick); on a tie the second solution wins.
// - Failures are result codes (GeoCode) with fixed messages; nothing throws. An operation that
//   returns a GeoResult never hands out a value that is not a finite number: input that is not
//   a number, infinite or beyond +-1e12 gives its failure code.

#include <cstdint>

namespace varnek {

class GeoReporter;

struct Point2 {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct Line2 {
  Point2 start;
  Point2 end;
};

struct Circle2 {
  Point2 centre;
  double radius = 0;
};

// Arc running counter-clockwise from `start` to `end` (degrees); 0 to 360 is a full circle.
struct Arc2 {
  Point2 centre;
  double radius = 0;
  double start = 0;
  double end = 360;
  Circle2 circle() const { return {centre, radius}; }
};

struct PointPair {
  Point2 first;
  Point2 second;
};

// Result codes of the geometry operations. 909 is the failure of a tangent from a point inside
// the circle, which has no code of its own among 902 to 908.
enum class GeoCode : int {
  Ok = 0,
  ParallelLines = 902,
  UndefinedLine = 903,
  ArcDoesNotIntersect = 904,
  RadiusDoesNotIntersect = 905,
  ConcentricCircles = 906,
  CantAllocateMemory = 907,
  PointsOnSameLine = 908,
  PointInsideCircle = 909,
};

template <class T>
struct GeoResult {
  GeoCode code = GeoCode::Ok;
  T value{};
  bool ok() const { return code == GeoCode::Ok; }
};

// Degrees per radian (57.29577951...), as every conversion of the kernel uses it.
inline constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// Default of the machine setting MaxArcError, the slack of fitted arcs and circle intersections.
inline constexpr double kDefaultMaxArcError = 0.0001;

// ---- Basic measures ------------------------------------------------------------------------

// 0 <= a < 360 (a value that is not a finite number gives 0).
double NormalizeAngle(double degrees);
// Plane distance; 0 when |dX| or |dY| exceeds 200000 (a guard against garbage coordinates).
double Distance(const Point2& p, const Point2& q);
// Space distance over X, Y and Z.
double Distance3(const Point2& p, const Point2& q);
// Direction from p to q in degrees, 0 <= a < 360; 0 when the points coincide.
double Angle(const Point2& p, const Point2& q);
// centre + radius * (cos, sin) of the angle; Z from the centre.
Point2 Polar(const Point2& centre, double radius, double degrees);
// Average of X, Y and Z.
Point2 Midpoint(const Point2& p, const Point2& q);
// Sweep from start to end: counter-clockwise end - start (through 0 when start > end), clockwise
// the complement; equal angles give 360.
double Sweep(double start, double end, bool clockwise);
// |2 pi radius| * counter-clockwise sweep / 360.
double ArcLength(double start, double end, double radius);
// Start point (first) and end point (second) of the arc.
PointPair ArcEnds(const Arc2& arc);
// The point halfway along the counter-clockwise sweep; Z of the centre.
Point2 ArcMidpoint(const Arc2& arc);
// a when it lies nearer to the reference than b, else b (a tie gives b).
Point2 Nearer(const Point2& reference, const Point2& a, const Point2& b);

// ---- Nearest points ------------------------------------------------------------------------

// Foot of the perpendicular from p to the infinite line (Z interpolated along the line).
// A line whose two points coincide gives its start point.
Point2 Foot(const Line2& line, const Point2& p);

// Unit direction and normal form a*X + b*Y + c = 0, with (a, b) = (dY, -dX) / length.
struct LineForm {
  double dx = 1, dy = 0;  // unit direction from start to end
  double a = 0, b = -1, c = 0;
};
// 903 when the line's two points coincide.
GeoResult<LineForm> LineDirection(const Line2& line);

// ---- Intersections -------------------------------------------------------------------------

// Intersection of two infinite lines (Z 0). Parallel lines give 902, a line without length 903.
// Nearly parallel lines meet far away.
GeoResult<Point2> IntersectLines(const Line2& l1, const Line2& l2);

// Line and circle by the normal form. A horizontal line (|a| < 1e-7) that passes farther than
// maxArcError outside the circle gives 904. Any other line always gives two points: the discriminant is
// taken by its size (an exact 0 becomes 1e-8), so a caller that must know whether such a line
// misses the circle tests the distance from the centre first. The first point lies from the
// foot in the line's direction (for a horizontal line: the one at the greater X).
GeoResult<PointPair> IntersectLineCircle(const Line2& line, const Circle2& circle, double maxArcError);

// Two circles: 905 when the centres lie farther apart than r1 + r2 + maxArcError or when one
// circle lies inside the other by more than maxArcError; 906 when the centres coincide.
// Otherwise the radical line of the circles is cut with circle 1 (IntersectLineCircle).
GeoResult<PointPair> IntersectCircles(const Circle2& c1, const Circle2& c2, double maxArcError);

// Line and circle from the distance b of the centre to the line: b - r > 1e-4 gives 905;
// |b - r| < 1e-5 gives the foot twice; otherwise the foot moved by sqrt|r^2 - b^2| along the
// line (first) and against it (second).
GeoResult<PointPair> IntersectLineCircleByDistance(const Line2& line, const Circle2& circle);

// The one point of the circle nearest to the reference among its cuts with the line and with
// the line reflected through the centre. Never fails for usable input (a line that misses the
// circle still gives points on the circle).
GeoResult<Point2> IntersectLineCircleNearest(const Line2& line, const Circle2& circle,
                                             const Point2& reference);

// ---- Tangents and constructions ------------------------------------------------------------

// Line from p to the point where it touches the circle, the touch point nearer to the reference.
// A point inside the circle gives 909; a point on the circle gives the line from p to p.
GeoResult<Line2> TangentLineFromPoint(const Circle2& circle, const Point2& p, const Point2& reference,
                                      double maxArcError);

// Both end points moved by the distance towards the side point (perpendicular to the line).
// A side point on the line moves the line towards +X.
Line2 OffsetLine(const Line2& line, const Point2& side, double distance);

// Same centre; radius r + d when the side point lies farther from the centre than r, else r - d.
Circle2 OffsetCircle(const Circle2& circle, const Point2& side, double distance);

// Circle through three points; 908 when they lie on one line (the directions p1->p2 and p1->p3
// differ by less than 0.001 radian, either way round). When two of the points coincide the
// circle has the two distinct points as its diameter.
GeoResult<Circle2> CircleThrough3Points(const Point2& p1, const Point2& p2, const Point2& p3);

// Centre of the circle of radius r through p1 and p2, the one nearer to the reference. Points
// farther apart than 2r + slack show the warning "Points Too Far Apart to Fit Arc" through the
// reporter (when one is given; Cancel sets the abort flag) and give 905. Coincident points 906.
// Construction passes slack 0; CAM passes MaxArcError.
GeoResult<Point2> ArcThrough2Points(const Point2& p1, const Point2& p2, double radius,
                                    const Point2& reference, double slack, GeoReporter* reporter);

// Centre of the circle of radius r touching two lines on the sides of their side points: both
// lines offset by r towards their side points and intersected. 902 for parallel lines.
GeoResult<Point2> CircleTangentTo2Lines(const Line2& l1, const Point2& side1, const Line2& l2,
                                        const Point2& side2, double radius);

// Centre of the circle of radius r touching a line and a circle on the side of the side point:
// the line and the circle offset by r, cut nearest to the side point.
GeoResult<Point2> CircleTangentToLineAndArc(const Line2& line, const Circle2& arc, const Point2& side,
                                            double radius);

// Centre of the circle of radius r through T touching the line, on the side of S along the line.
// When 2r is less than the distance d of T from the line, the message "Radius is Too Small\r\n
// Min Size is " followed by d/2 is shown through the reporter (when given) and 904 returned.
GeoResult<Point2> CircleThroughPointTangentToLine(const Line2& line, const Point2& t, const Point2& s,
                                                  double radius, GeoReporter* reporter);

// Centre of the circle of radius r through T touching the circle: the circle offset by r
// outwards when T lies outside it, inwards otherwise (when T lies on it within 0.00001, S
// decides), cut with the circle of radius r about T, the cut nearer to S.
GeoResult<Point2> CircleThroughPointTangentToArc(const Circle2& arc, const Point2& t, const Point2& s,
                                                 double radius, double maxArcError);

// Circle touching three lines. When two of them are parallel (angles equal within 0.00001
// degree, either direction) the radius is half their distance and the centre lies on their mid
// line, on the side of the third line where the two parallel segments lie; more than one parallel
// pair gives 902. Otherwise the inscribed circle of the triangle the lines form.
GeoResult<Circle2> CircleTangentTo3Lines(const Line2& l1, const Line2& l2, const Line2& l3);

}  // namespace varnek
