/*
 * Tests the plane geometry routines on Point2, Line2, Circle2 and Arc2 values: angles in degrees,
 * distances, arc sweeps, intersections, tangents, offsets and fitted circles, plus the GeoReporter
 * that turns result codes into texts and UI messages. Routines that can fail return a GeoResult
 * whose code is checked first; its value is read only when ok() holds. Several routines take a
 * tolerance, 0.0001 here, that lets near misses count as touching, and the cases place inputs just
 * inside and just outside it. A HeadlessUi and RunFlags pair records warnings and the abort and
 * suppression flags, so the reporter's side effects can be read back.
 */
#include "cad/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "base/headless_ui.h"
#include "base/run_flags.h"
#include "cad/geo_report.h"

namespace varnek {
namespace {

// Non-finite values fed to the garbage guards.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builders keep Z at 0 unless it is given; a line is its start and end points, a circle its centre
// and radius.
Line2 L(double x1, double y1, double x2, double y2) {
  return {{x1, y1, 0}, {x2, y2, 0}};
}
Point2 P(double x, double y, double z = 0) {
  return {x, y, z};
}
Circle2 C(double x, double y, double r) {
  return {{x, y, 0}, r};
}

// Compares X and Y only; Z is checked separately where it matters.
void ExpectNear(const Point2& got, const Point2& want, double tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

// True only when all three coordinates are finite, used to show that degenerate inputs yield no
// NaN or infinity.
bool Finite(const Point2& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// ---- Basic measures ------------------------------------------------------------------------

TEST(GeometryMeasures, AngleOfDirections) {
  // Angle gives the direction of q seen from p in degrees, counterclockwise from +X, within [0,
  // 360).
  struct Case {
    Point2 p, q;
    double want;
  } cases[] = {
      {P(0, 0), P(0, 5), 90}, {P(0, 0), P(-3, 0), 180}, {P(0, 0), P(0, -2), 270}, {P(0, 0), P(4, 0), 0},
      {P(1, 1), P(2, 2), 45}, {P(0, 0), P(1, -1), 315}, {P(2, 3), P(2, 3), 0},    {P(5, 5), P(-5, -5), 225},
  };
  for (const Case& c : cases) {
    const double a = Angle(c.p, c.q);
    EXPECT_NEAR(a, c.want, 1e-6) << c.q.x << "," << c.q.y;
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 360.0);
  }
  // Equal points and a NaN coordinate must give exactly 0, not just near it.
  EXPECT_EQ(Angle(P(2, 3), P(2, 3)), 0.0);
  EXPECT_EQ(Angle(P(0, 0), P(kNaN, 1)), 0.0);
}

TEST(GeometryMeasures, NormalizeAngleStaysInRange) {
  // NormalizeAngle folds into [0, 360): -90 becomes 270 and 720.5 becomes 0.5; a tiny negative
  // such as -1e-20 gives 0 rather than 360, and NaN or infinity give 0.
  struct Case {
    double in, want;
  } cases[] = {{360, 0}, {-90, 270},  {720.5, 0.5}, {-720, 0}, {359.5, 359.5},
               {0, 0},   {-1e-20, 0}, {kNaN, 0},    {kInf, 0}, {-kInf, 0}};
  for (const Case& c : cases) EXPECT_NEAR(NormalizeAngle(c.in), c.want, 1e-9) << c.in;
  // Huge magnitudes, where one degree is far below the spacing of doubles, must still land within
  // [0, 360).
  for (double big : {1e300, -1e300, 1e17, -3.5e15}) {
    const double a = NormalizeAngle(big);
    EXPECT_TRUE(a >= 0.0 && a < 360.0) << big;
  }
}

TEST(GeometryMeasures, DistancesAndTheGarbageGuard) {
  // Distance gives 0 once the points are more than 200000 apart, with 200000 itself allowed, and
  // also for NaN.
  EXPECT_DOUBLE_EQ(Distance(P(0, 0), P(3, 4)), 5.0);
  EXPECT_EQ(Distance(P(0, 0), P(300000, 0)), 0.0);
  EXPECT_EQ(Distance(P(0, 0), P(0, -200001)), 0.0);
  EXPECT_DOUBLE_EQ(Distance(P(0, 0), P(200000, 0)), 200000.0);
  EXPECT_EQ(Distance(P(0, 0), P(kNaN, 0)), 0.0);
  EXPECT_DOUBLE_EQ(Distance3(P(0, 0, 0), P(1, 2, 2)), 3.0);
  EXPECT_DOUBLE_EQ(Distance3(P(0, 0, 0), P(300000, 0, 0)), 300000.0);  // no guard in space
  EXPECT_EQ(Distance3(P(-1e308, 0, 0), P(1e308, 0, 0)), 0.0);          // overflow gives no infinity
}

TEST(GeometryMeasures, SweepAndArcLength) {
  // Sweep is the angle covered from start to end: counterclockwise 350 to 10 is 20, clockwise 10
  // to 50 is 360 - 40 = 320, and equal angles give a full 360 either way.
  struct Case {
    double start, end;
    bool clockwise;
    double want;
  } cases[] = {{10, 50, false, 40},  {350, 10, false, 20}, {30, 30, false, 360}, {10, 50, true, 320},
               {350, 10, true, 340}, {30, 30, true, 360},  {0, 360, false, 360}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Sweep(c.start, c.end, c.clockwise), c.want)
        << c.start << " " << c.end << " " << c.clockwise;
  // ArcLength is the sweep in radians times the radius's size: 90 degrees at radius 2 is π, and a
  // negative radius gives the same.
  EXPECT_NEAR(ArcLength(0, 90, 2), std::numbers::pi, 1e-12);
  EXPECT_NEAR(ArcLength(0, 90, -2), std::numbers::pi, 1e-12);
  // Equal angles give the full circle, 2π at radius 1.
  EXPECT_NEAR(ArcLength(45, 45, 1), 2 * std::numbers::pi, 1e-12);
}

TEST(GeometryMeasures, PolarMidpointArcPointsAndNearer) {
  // Polar steps 2 units at 90 degrees from (1, 2), reaching (1, 4), and keeps the start's Z.
  const Point2 p = Polar(P(1, 2, 7), 2, 90);
  ExpectNear(p, P(1, 4), 1e-12, "polar");
  EXPECT_EQ(p.z, 7);
  // Midpoint averages Z as well as X and Y.
  const Point2 m = Midpoint(P(0, 0, 2), P(4, 6, 4));
  EXPECT_EQ(m.x, 2);
  EXPECT_EQ(m.y, 3);
  EXPECT_EQ(m.z, 3);

  // Arc2 is centre, radius, start and end angle; this quarter of radius 2 about (1, 1) runs from
  // (3, 1) to (1, 3).
  const Arc2 quarter{P(1, 1, 5), 2, 0, 90};
  const PointPair ends = ArcEnds(quarter);
  ExpectNear(ends.first, P(3, 1), 1e-12, "start");
  ExpectNear(ends.second, P(1, 3), 1e-12, "end");
  // The midpoint lies at 45 degrees and radius 2, so 1 + √2 on both axes, and it keeps the
  // centre's Z.
  const Point2 mid = ArcMidpoint(quarter);
  ExpectNear(mid, P(1 + std::sqrt(2.0), 1 + std::sqrt(2.0)), 1e-12, "mid");
  EXPECT_EQ(mid.z, 5);
  // From 270 to 90 the arc passes 0, so its midpoint is at angle 0, (1, 0), not at 180.
  ExpectNear(ArcMidpoint({P(0, 0), 1, 270, 90}), P(1, 0), 1e-12, "mid through 0");

  const Point2 a = P(1, 0), b = P(-1, 0);
  // Nearer returns whichever of a and b is closer to the first point.
  EXPECT_EQ(Nearer(P(0.5, 0), a, b).x, 1);
  EXPECT_EQ(Nearer(P(-0.5, 0), a, b).x, -1);
  EXPECT_EQ(Nearer(P(0, 3), a, b).x, -1);  // a tie gives the second
}

TEST(GeometryMeasures, FootAndLineDirection) {
  // Foot drops a perpendicular onto the infinite line through the two points; (2, 0) onto y = x
  // lands at (1, 1).
  struct Case {
    Line2 line;
    Point2 p, want;
  } cases[] = {
      {L(0, 0, 10, 0), P(3, 4), P(3, 0)},
      {L(5, -1, 5, 1), P(0, 7), P(5, 7)},
      {L(0, 0, 1, 1), P(2, 0), P(1, 1)},
      {L(0, 0, 10, 0), P(-4, -2), P(-4, 0)},  // beyond the end: the infinite line
      {L(2, 2, 2, 2), P(9, 9), P(2, 2)},      // no length: the line's point
  };
  for (const Case& c : cases) ExpectNear(Foot(c.line, c.p), c.want, 1e-12, "foot");

  // LineDirection gives the unit direction (3, 4)/5 = (0.6, 0.8) and coefficients with a·x + b·y +
  // c = 0 at both end points.
  const GeoResult<LineForm> f = LineDirection(L(1, 1, 4, 5));
  ASSERT_TRUE(f.ok());
  EXPECT_NEAR(f.value.dx, 0.6, 1e-12);
  EXPECT_NEAR(f.value.dy, 0.8, 1e-12);
  EXPECT_NEAR(f.value.a * 1 + f.value.b * 1 + f.value.c, 0.0, 1e-12);
  EXPECT_NEAR(f.value.a * 4 + f.value.b * 5 + f.value.c, 0.0, 1e-12);
  // A zero-length line has no direction and is reported as UndefinedLine.
  EXPECT_EQ(LineDirection(L(3, 3, 3, 3)).code, GeoCode::UndefinedLine);
}

// ---- Intersections -------------------------------------------------------------------------

TEST(GeometryIntersect, Lines) {
  // Parallel is reported for lines in either direction, of different lengths, or identical; a
  // zero-length first line gives UndefinedLine.
  struct Case {
    Line2 a, b;
    GeoCode code;
    Point2 want;
  } cases[] = {
      {L(0, 0, 10, 0), L(5, -1, 5, 1), GeoCode::Ok, P(5, 0)},
      {L(5, 3, 5, 13), L(0, 1000, 1, 1000), GeoCode::Ok, P(5, 1000)},
      {L(0, 0, 1, 1), L(0, 2, 2, 0), GeoCode::Ok, P(1, 1)},
      {L(0, 0, 1, 0), L(0, 1, 5, 1), GeoCode::ParallelLines, {}},
      {L(0, 0, 1, 0), L(7, 1, 2, 1), GeoCode::ParallelLines, {}},  // opposite directions
      {L(0, 0, 0, 1), L(5, 0, 5, 2), GeoCode::ParallelLines, {}},  // verticals of other lengths
      {L(0, 0, 3, 1), L(1, 1, 4, 2), GeoCode::ParallelLines, {}},
      {L(0, 0, 1, 0), L(0, 0, 1, 0), GeoCode::ParallelLines, {}},  // the same line
      {L(1, 1, 1, 1), L(0, 0, 5, 5), GeoCode::UndefinedLine, {}},
  };
  for (const Case& c : cases) {
    const GeoResult<Point2> r = IntersectLines(c.a, c.b);
    EXPECT_EQ(r.code, c.code) << c.a.start.x << "," << c.a.start.y << " / " << c.b.start.x;
    if (c.code == GeoCode::Ok) {
      ExpectNear(r.value, c.want, 1e-5, "intersection");
      // The intersection carries Z 0 in every case.
      EXPECT_EQ(r.value.z, 0.0);
    }
  }
  // Nearly parallel lines still meet, far away.
  const GeoResult<Point2> far = IntersectLines(L(0, 0, 1, 0), L(0, 1, 1, 1 - 1e-9));
  ASSERT_TRUE(far.ok());
  // A slope difference of 1e-9 still counts as a crossing, with X beyond 1e8.
  EXPECT_GT(std::fabs(far.value.x), 1e8);
}

TEST(GeometryIntersect, LineAndCircle) {
  // mae is the MaxArcError tolerance named in the cases below.
  const double mae = 0.0001;
  // first and second give the order the pair must come in; the near-miss case uses a looser tol
  // because its points are only placed near the circle, 0.01 either side of the top.
  struct Case {
    Line2 line;
    Circle2 circle;
    GeoCode code;
    Point2 first, second;
    double tol;
  } cases[] = {
      // Horizontal lines: a miss by less than MaxArcError still meets near the top.
      {L(-5, 1.00005, 5, 1.00005), C(0, 0, 1), GeoCode::Ok, P(0.01, 1.00005), P(-0.01, 1.00005), 2e-7},
      {L(-5, 1.01, 5, 1.01), C(0, 0, 1), GeoCode::ArcDoesNotIntersect, {}, {}, 0},
      {L(-5, 0, 5, 0), C(0, 0, 2), GeoCode::Ok, P(2, 0), P(-2, 0), 1e-12},
      {L(5, 3, -5, 3), C(1, 3, 1), GeoCode::Ok, P(2, 3), P(0, 3), 1e-12},  // greater X first
      // Other lines: the first point lies from the foot along the line's direction.
      {L(0.5, -5, 0.5, 5), C(0, 0, 1), GeoCode::Ok, P(0.5, std::sqrt(0.75)), P(0.5, -std::sqrt(0.75)), 1e-12},
      {L(-3, -3, 3, 3), C(0, 0, std::sqrt(2.0)), GeoCode::Ok, P(1, 1), P(-1, -1), 1e-12},
      {L(0, 0, 0, 0), C(0, 0, 1), GeoCode::UndefinedLine, {}, {}, 0},
  };
  for (const Case& c : cases) {
    const GeoResult<PointPair> r = IntersectLineCircle(c.line, c.circle, mae);
    EXPECT_EQ(r.code, c.code) << c.line.start.x << "," << c.line.start.y;
    if (c.code != GeoCode::Ok) continue;
    ExpectNear(r.value.first, c.first, c.tol, "first");
    ExpectNear(r.value.second, c.second, c.tol, "second");
  }
  // A sloped line that misses still yields two points, on the line, about the foot.
  const GeoResult<PointPair> miss = IntersectLineCircle(L(3, -5, 3, 5), C(0, 0, 1), mae);
  ASSERT_TRUE(miss.ok());
  EXPECT_NEAR(miss.value.first.x, 3, 1e-9);
  EXPECT_NEAR(miss.value.first.y, std::sqrt(8.0), 1e-9);
  EXPECT_NEAR(miss.value.second.y, -std::sqrt(8.0), 1e-9);
}

TEST(GeometryIntersect, Circles) {
  const double mae = 0.0001;
  // The pair may come in either order, so each case is checked both ways. Circles 2.00005 apart
  // with radius 1 miss by less than mae and meet near the gap, within 0.01; 2.001 apart they do
  // not meet. Equal centres give ConcentricCircles whatever the radii, and a circle inside another
  // does not meet it.
  struct Case {
    Circle2 a, b;
    GeoCode code;
    Point2 near1, near2;  // the two points, in any order
    double tol;
  } cases[] = {
      {C(0, 0, 5), C(8, 0, 5), GeoCode::Ok, P(4, 3), P(4, -3), 1e-9},
      {C(0, 0, 5), C(0, 8, 5), GeoCode::Ok, P(3, 4), P(-3, 4), 1e-9},
      {C(0, 0, 1), C(2.00005, 0, 1), GeoCode::Ok, P(1, 0), P(1, 0), 0.01},
      {C(0, 0, 1), C(0, 2.00005, 1), GeoCode::Ok, P(0, 1), P(0, 1), 0.01},
      {C(0, 0, 1), C(2.001, 0, 1), GeoCode::RadiusDoesNotIntersect, {}, {}, 0},
      {C(3, 3, 1), C(3, 3, 2), GeoCode::ConcentricCircles, {}, {}, 0},
      {C(3, 3, 1), C(3, 3, 1), GeoCode::ConcentricCircles, {}, {}, 0},
      {C(0, 0, 5), C(1, 0, 1), GeoCode::RadiusDoesNotIntersect, {}, {}, 0},  // one inside the other
  };
  for (const Case& c : cases) {
    const GeoResult<PointPair> r = IntersectCircles(c.a, c.b, mae);
    EXPECT_EQ(r.code, c.code) << c.b.centre.x << "," << c.b.centre.y << " r" << c.b.radius;
    if (c.code != GeoCode::Ok) continue;
    const Point2 f = r.value.first, s = r.value.second;
    const bool straight = Distance(f, c.near1) <= c.tol && Distance(s, c.near2) <= c.tol;
    const bool swapped = Distance(f, c.near2) <= c.tol && Distance(s, c.near1) <= c.tol;
    EXPECT_TRUE(straight || swapped) << f.x << "," << f.y << " " << s.x << "," << s.y;
  }
}

// Found by the fuzzer: centres one millionth apart in X put the radical line within the
// "horizontal" slope; the points must still lie on both circles.
TEST(GeometryIntersect, CirclesWithANearlyHorizontalRadicalLine) {
  const Circle2 a{P(6.999999, 6.999999), 7.249999}, b{P(7, -7.750001), 8.000001};
  const GeoResult<PointPair> r = IntersectCircles(a, b, 0.0001);
  ASSERT_TRUE(r.ok());
  // Each returned point is checked against both circles.
  for (const Point2& q : {r.value.first, r.value.second}) {
    EXPECT_NEAR(Distance(q, a.centre), a.radius, 1e-9);
    EXPECT_NEAR(Distance(q, b.centre), b.radius, 1e-9);
  }
  // A horizontal line far from the origin is cut where it really is, not where it crosses X = 0.
  const GeoResult<PointPair> far = IntersectLineCircle(L(40000, 3, 40010, 3 + 5e-7), C(40005, 3, 1), 0.0001);
  ASSERT_TRUE(far.ok());
  EXPECT_NEAR(Distance(far.value.first, P(40005, 3)), 1.0, 1e-9);
  // As in the earlier horizontal cases, greater X comes first.
  EXPECT_GT(far.value.first.x, far.value.second.x);
}

TEST(GeometryIntersect, LineAndCircleByDistance) {
  // For a horizontal line at height distance over the unit circle: 1.000005 returns the foot
  // twice; 1.00005 misses but still gives points at ±√|1 − d²| ≈ ±0.01 along the line; 1.001 is
  // refused; 0.6 cuts at ±0.8.
  struct Case {
    double distance;
    GeoCode code;
    bool footTwice;
  } cases[] = {
      {1.000005, GeoCode::Ok, true},
      {1.00005, GeoCode::Ok, false},
      {1.001, GeoCode::RadiusDoesNotIntersect, false},
      {0.6, GeoCode::Ok, false},
  };
  for (const Case& c : cases) {
    const GeoResult<PointPair> r =
        IntersectLineCircleByDistance(L(-5, c.distance, 5, c.distance), C(0, 0, 1));
    EXPECT_EQ(r.code, c.code) << c.distance;
    if (!r.ok()) continue;
    const Point2 foot = P(0, c.distance);
    if (c.footTwice) {
      // The foot case compares exactly: no root is added to X.
      EXPECT_EQ(r.value.first.x, foot.x);
      EXPECT_EQ(r.value.second.x, foot.x);
      EXPECT_EQ(r.value.first.y, foot.y);
    } else {
      const double h = std::sqrt(std::fabs(1 - c.distance * c.distance));
      ExpectNear(r.value.first, P(h, c.distance), 1e-12, "along the line");
      ExpectNear(r.value.second, P(-h, c.distance), 1e-12, "against it");
    }
  }
  // "Along the line" follows the line's own direction.
  const GeoResult<PointPair> back = IntersectLineCircleByDistance(L(5, 0, -5, 0), C(0, 0, 2));
  ASSERT_TRUE(back.ok());
  // The line is drawn towards −X, so the first point is at −2.
  EXPECT_NEAR(back.value.first.x, -2, 1e-12);
  EXPECT_EQ(IntersectLineCircleByDistance(L(1, 1, 1, 1), C(0, 0, 2)).code, GeoCode::UndefinedLine);
}

TEST(GeometryIntersect, LineAndCircleNearestAReference) {
  // The line y = 0.5 cuts the unit circle at ±√0.75.
  const double y = 0.5, x = std::sqrt(0.75);
  struct Case {
    Point2 reference, want;
  } cases[] = {
      {P(2, 0.6), P(x, y)},
      {P(-2, 0.6), P(-x, y)},  // the two cuts with the line
      {P(2, -0.6), P(x, -y)},
      {P(-2, -0.6), P(-x, -y)},  // and with the reflected line
  };
  for (const Case& c : cases) {
    const GeoResult<Point2> r = IntersectLineCircleNearest(L(-5, y, 5, y), C(0, 0, 1), c.reference);
    ASSERT_TRUE(r.ok());
    ExpectNear(r.value, c.want, 1e-9, "nearest cut");
  }
  // A line that misses still gives a point of the circle; a touching line the touch point.
  const GeoResult<Point2> miss = IntersectLineCircleNearest(L(-5, 3, 5, 3), C(0, 0, 1), P(0, 3));
  ASSERT_TRUE(miss.ok());
  // The missing line's answer still lies on the circle, radius 1 from the centre.
  EXPECT_NEAR(std::hypot(miss.value.x, miss.value.y), 1.0, 1e-12);
  const GeoResult<Point2> touch = IntersectLineCircleNearest(L(-5, 1, 5, 1), C(0, 0, 1), P(0.3, 2));
  ASSERT_TRUE(touch.ok());
  ExpectNear(touch.value, P(0, 1), 1e-9, "touch");
}

// ---- Tangents, offsets and fits ------------------------------------------------------------

TEST(GeometryConstruct, TangentLineFromAPoint) {
  const Circle2 unit = C(0, 0, 1);
  // Tangent from (2, 0) to the unit circle: the touch points are at x = r²/d = 1/2 and y = ±√(1 −
  // 1/4) = ±√3/2, and the third argument picks the one on its side.
  const GeoResult<Line2> up = TangentLineFromPoint(unit, P(2, 0), P(0, 5), 0.0001);
  ASSERT_TRUE(up.ok());
  // The returned line starts exactly at the given point and ends at the touch point.
  ExpectNear(up.value.start, P(2, 0), 0, "from the point");
  ExpectNear(up.value.end, P(0.5, std::sqrt(3.0) / 2), 1e-9, "upper touch point");
  const GeoResult<Line2> down = TangentLineFromPoint(unit, P(2, 0), P(0, -5), 0.0001);
  ASSERT_TRUE(down.ok());
  ExpectNear(down.value.end, P(0.5, -std::sqrt(3.0) / 2), 1e-9, "lower touch point");
  // The radius to the touch point is square to the tangent.
  const Point2 t = down.value.end;
  // The dot product of the radius t and the tangent direction t − (2, 0) is zero.
  EXPECT_NEAR(t.x * (t.x - 2) + t.y * t.y, 0.0, 1e-9);

  // A point 0.5 from the centre lies inside the unit circle.
  EXPECT_EQ(TangentLineFromPoint(unit, P(0.5, 0), P(0, 5), 0.0001).code, GeoCode::PointInsideCircle);
  // A point on the circle gives a zero-length line at that point.
  const GeoResult<Line2> on = TangentLineFromPoint(unit, P(0, 1), P(3, 3), 0.0001);
  ASSERT_TRUE(on.ok());
  ExpectNear(on.value.start, P(0, 1), 0, "degenerate start");
  ExpectNear(on.value.end, P(0, 1), 0, "degenerate end");
}

TEST(GeometryConstruct, Offsets) {
  // OffsetLine moves the line by d towards the side point. A side point on the line moves it
  // towards +X, even along a horizontal line's own direction. The diagonal case moves by √2 square
  // to the line, i.e. (−1, 1).
  struct Case {
    Line2 line;
    Point2 side;
    double d;
    Line2 want;
  } cases[] = {
      {L(0, 0, 10, 0), P(3, 5), 2, L(0, 2, 10, 2)},
      {L(0, 0, 10, 0), P(3, -5), 2, L(0, -2, 10, -2)},
      {L(0, 0, 0, 10), P(-1, 3), 0.5, L(-0.5, 0, -0.5, 10)},
      {L(0, 0, 0, 10), P(0, 3), 1, L(1, 0, 1, 10)},  // side point on the line: towards +X
      {L(0, 0, 10, 0), P(4, 0), 1, L(1, 0, 11, 0)},
      {L(0, 0, 4, 4), P(0, 4), std::sqrt(2.0), L(-1, 1, 3, 5)},
  };
  for (const Case& c : cases) {
    const Line2 r = OffsetLine(c.line, c.side, c.d);
    ExpectNear(r.start, c.want.start, 1e-12, "offset start");
    ExpectNear(r.end, c.want.end, 1e-12, "offset end");
  }
  // OffsetCircle makes the radius 2 + 0.5 when the side point is outside and 2 − 0.5 otherwise.
  EXPECT_EQ(OffsetCircle(C(0, 0, 2), P(3, 0), 0.5).radius, 2.5);
  EXPECT_EQ(OffsetCircle(C(0, 0, 2), P(1, 0), 0.5).radius, 1.5);
  EXPECT_EQ(OffsetCircle(C(0, 0, 2), P(2, 0), 0.5).radius, 1.5);  // on the circle counts as inside
}

TEST(GeometryConstruct, CircleThroughThreePoints) {
  // A rise of 0.001 over a span of 10 is still treated as collinear, as are three equal points.
  struct Case {
    Point2 a, b, c;
    GeoCode code;
    Point2 centre;
    double radius;
  } cases[] = {
      {P(1, 0), P(0, 1), P(-1, 0), GeoCode::Ok, P(0, 0), 1},
      {P(4, 3), P(-3, 4), P(0, -5), GeoCode::Ok, P(0, 0), 5},
      {P(0, 0), P(1, 1), P(2, 2), GeoCode::PointsOnSameLine, {}, 0},
      {P(1, 1), P(0, 0), P(2, 2), GeoCode::PointsOnSameLine, {}, 0},  // first point in the middle
      {P(0, 0), P(10, 0), P(5, 0.001), GeoCode::PointsOnSameLine, {}, 0},
      {P(0, 0), P(0, 0), P(4, 0), GeoCode::Ok, P(2, 0), 2},  // two coincide: a diameter
      {P(0, 0), P(4, 0), P(4, 0), GeoCode::Ok, P(2, 0), 2},
      {P(3, 3), P(3, 3), P(3, 3), GeoCode::PointsOnSameLine, {}, 0},
  };
  for (const Case& c : cases) {
    const GeoResult<Circle2> r = CircleThrough3Points(c.a, c.b, c.c);
    EXPECT_EQ(r.code, c.code) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    if (!r.ok()) continue;
    ExpectNear(r.value.centre, c.centre, 1e-9, "centre");
    EXPECT_NEAR(r.value.radius, c.radius, 1e-9);
  }
}

TEST(GeometryConstruct, ArcThroughTwoPointsWithRadius) {
  // slack lets a radius just short of half the chord still fit; the reference picks the side for
  // the centre. With chord 2, radius 2 gives a centre at (1, ±√(4 − 1)) = (1, ±√3), and radius 1
  // puts it on the midpoint.
  HeadlessUi ui;
  RunFlags flags;
  GeoReporter reporter(ui, flags);
  struct Case {
    double radius, slack;
    Point2 reference;
    GeoCode code;
    Point2 centre;
  } cases[] = {
      {2, 0, P(1, 5), GeoCode::Ok, P(1, std::sqrt(3.0))},
      {2, 0, P(1, -5), GeoCode::Ok, P(1, -std::sqrt(3.0))},
      {1, 0, P(1, 5), GeoCode::Ok, P(1, 0)},
      {0.99999, 0.0001, P(1, 5), GeoCode::Ok, P(1, 0)},  // CAM's slack fits it
      {0.99999, 0, P(1, 5), GeoCode::RadiusDoesNotIntersect, {}},
      {0.5, 0, P(1, 5), GeoCode::RadiusDoesNotIntersect, {}},
  };
  for (const Case& c : cases) {
    ui.ClearMessages();
    const GeoResult<Point2> r =
        ArcThrough2Points(P(0, 0), P(2, 0), c.radius, c.reference, c.slack, &reporter);
    EXPECT_EQ(r.code, c.code) << c.radius;
    // Success shows no warning; failure shows exactly one, with a fixed text.
    if (r.ok()) {
      ExpectNear(r.value, c.centre, 0.01, "centre");
      EXPECT_TRUE(ui.warnings().empty());
    } else {
      ASSERT_EQ(ui.warnings().size(), 1u);
      EXPECT_EQ(ui.warnings()[0], "Points Too Far Apart to Fit Arc");
    }
  }
  // Cancel in that warning stops the running batch.
  ui.SetPolicy(WarningAnswer::Cancel);
  // Points 5 apart cannot take radius 1, and under the Cancel policy the warning's answer sets
  // flags.abort.
  ArcThrough2Points(P(0, 0), P(5, 0), 1, P(0, 0), 0, &reporter);
  EXPECT_TRUE(flags.abort);
  // Equal end points give ConcentricCircles, and a null reporter is accepted.
  EXPECT_EQ(ArcThrough2Points(P(1, 1), P(1, 1), 1, P(0, 0), 0, nullptr).code, GeoCode::ConcentricCircles);
}

TEST(GeometryConstruct, CirclesTangentToLinesAndArcs) {
  // Fillet between the axes.
  GeoResult<Point2> r = CircleTangentTo2Lines(L(0, 0, 10, 0), P(1, 1), L(0, 0, 0, 10), P(1, 1), 1);
  ASSERT_TRUE(r.ok());
  ExpectNear(r.value, P(1, 1), 1e-12, "fillet");
  r = CircleTangentTo2Lines(L(0, 0, 10, 0), P(-1, -1), L(0, 0, 0, 10), P(-1, -1), 2);
  ASSERT_TRUE(r.ok());
  ExpectNear(r.value, P(-2, -2), 1e-12, "other quadrant");
  // Two parallel lines have no fillet.
  EXPECT_EQ(CircleTangentTo2Lines(L(0, 0, 10, 0), P(1, 1), L(0, 5, 10, 5), P(1, 1), 1).code,
            GeoCode::ParallelLines);

  // Line y = 0 and the circle of radius 1 about (0, 2.5), radius 1, on the right.
  r = CircleTangentToLineAndArc(L(-5, 0, 5, 0), C(0, 2.5, 1), P(2, 0.5), 1);
  ASSERT_TRUE(r.ok());
  ExpectNear(r.value, P(std::sqrt(4 - 2.25), 1), 1e-9, "line and arc");
  EXPECT_NEAR(Distance(r.value, P(0, 2.5)), 2.0, 1e-9);  // touches the circle from outside
}

TEST(GeometryConstruct, CircleThroughAPointTangentToALine) {
  HeadlessUi ui;
  RunFlags flags;
  GeoReporter reporter(ui, flags);
  const Line2 xAxis = L(-10, 0, 10, 0);

  // A circle of radius 0.4 cannot pass through (0, 1) and touch y = 0, because its diameter must
  // reach the point's distance of 1; the info names the minimum .5.
  GeoResult<Point2> r = CircleThroughPointTangentToLine(xAxis, P(0, 1), P(5, 1), 0.4, &reporter);
  EXPECT_EQ(r.code, GeoCode::ArcDoesNotIntersect);
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Radius is Too Small\r\nMin Size is .5");

  // The centre sits at height r on T's side: with r 2 and T at (0, 1), x² + (2 − 1)² = 4 gives x =
  // ±√3, the sign following S.
  struct Case {
    Point2 t, s;
    double radius;
    Point2 centre;
  } cases[] = {
      {P(0, 1), P(5, 1), 2, P(std::sqrt(3.0), 2)},
      {P(0, 1), P(-5, 1), 2, P(-std::sqrt(3.0), 2)},
      {P(0, -1), P(5, 0), 2, P(std::sqrt(3.0), -2)},
      {P(0, 1), P(5, 1), 0.5, P(0, 0.5)},  // 2r equals the distance: right above the foot
      {P(3, 0), P(4, 2), 1.5, P(3, 1.5)},  // T on the line: straight towards S
      {P(3, 0), P(4, -2), 1.5, P(3, -1.5)},
  };
  for (const Case& c : cases) {
    ui.ClearMessages();
    r = CircleThroughPointTangentToLine(xAxis, c.t, c.s, c.radius, &reporter);
    ASSERT_TRUE(r.ok()) << c.t.x << "," << c.t.y;
    ExpectNear(r.value, c.centre, 1e-9, "centre");
    EXPECT_NEAR(std::fabs(r.value.y), c.radius, 1e-9);    // touches the line
    EXPECT_NEAR(Distance(r.value, c.t), c.radius, 1e-9);  // passes through T
    EXPECT_TRUE(ui.infos().empty());
  }
}

TEST(GeometryConstruct, CircleThroughAPointTangentToAnArc) {
  // With T outside at 3 the circle touches from outside at distance 3; with T inside at 1 it
  // touches from inside at 1.5.
  struct Case {
    Point2 t, s;
    double radius;
    double centreDistance;  // from the arc's centre: 2 + r outside, 2 - r inside
  } cases[] = {
      {P(3, 0), P(3, 2), 1, 3},
      {P(1, 0), P(1, 1), 0.5, 1.5},
      {P(2, 0), P(5, 1), 0.5, 2.5},  // T on the circle: S outside decides outwards
      {P(2, 0), P(0, 1), 0.5, 1.5},  // S inside: inwards
  };
  for (const Case& c : cases) {
    const GeoResult<Point2> r = CircleThroughPointTangentToArc(C(0, 0, 2), c.t, c.s, c.radius, 0.0001);
    ASSERT_TRUE(r.ok()) << c.t.x;
    EXPECT_NEAR(Distance(r.value, P(0, 0)), c.centreDistance, 1e-4) << c.t.x;
    EXPECT_NEAR(Distance(r.value, c.t), c.radius, 1e-4) << c.t.x;
    EXPECT_GE(r.value.y, 0.0) << "the cut nearer to S";
  }
  // A point 9 from a radius-2 circle cannot be reached by a radius-1 circle that also touches it.
  EXPECT_EQ(CircleThroughPointTangentToArc(C(0, 0, 2), P(9, 0), P(9, 1), 1, 0.0001).code,
            GeoCode::RadiusDoesNotIntersect);
}

TEST(GeometryConstruct, CircleTangentToThreeLines) {
  // Incircle of the right triangle with legs 2 on the axes: r = (2 + 2 − 2√2)/2 = 2 − √2.
  const double r = 2 - std::sqrt(2.0);
  GeoResult<Circle2> c = CircleTangentTo3Lines(L(0, 0, 0, 5), L(0, 0, 5, 0), L(0, 2, 2, 0));
  ASSERT_TRUE(c.ok());
  ExpectNear(c.value.centre, P(r, r), 1e-9, "incircle");
  EXPECT_NEAR(c.value.radius, r, 1e-9);

  // Two parallels (drawn in opposite directions) and a closing line: a slot end.
  c = CircleTangentTo3Lines(L(0, 0, 5, 0), L(5, 2, 0, 2), L(0, -1, 0, 3));
  ASSERT_TRUE(c.ok());
  ExpectNear(c.value.centre, P(1, 1), 1e-9, "slot end");
  EXPECT_NEAR(c.value.radius, 1, 1e-9);
  c = CircleTangentTo3Lines(L(0, 0, 0, 3), L(-5, 0, 0, 0), L(-5, 2, 0, 2));
  ASSERT_TRUE(c.ok());
  ExpectNear(c.value.centre, P(-1, 1), 1e-9, "slot end on the left");

  // Three parallels have no common tangent circle.
  EXPECT_EQ(CircleTangentTo3Lines(L(0, 0, 5, 0), L(0, 2, 5, 2), L(0, 5, 5, 5)).code, GeoCode::ParallelLines);
  // A zero-length middle line is reported as UndefinedLine.
  EXPECT_EQ(CircleTangentTo3Lines(L(0, 0, 5, 0), L(1, 1, 1, 1), L(0, 5, 5, 0)).code, GeoCode::UndefinedLine);
}

// ---- Result codes and the reporter ---------------------------------------------------------

TEST(GeometryReport, ResultTexts) {
  // Codes 902 to 908 map to geometry texts and a few others to fixed file texts; 0 and 103 give an
  // empty text, and any other code becomes I/O Error with its number.
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {902, "PARALLEL LINES"},
      {903, "UNDEFINED LINE"},
      {904, "ARC DOES NOT INTERSECT"},
      {905, "RADIUS DOES NOT INTERSECT"},
      {906, "CONCENTRIC CIRCLES"},
      {907, "CAN'T ALLOCATE MEMORY"},
      {908, "3 POINTS ON SAME LINE"},
      {2, "FILE NOT FOUND"},
      {32, "Sharing Violation"},
      {6, "Library Requires Seperate Data Segments"},
      {162, "HARDWARE FAILURE"},
      {0, ""},
      {103, ""},
      {42, "I/O Error 42"},
      {999, "I/O Error 999"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultText(c.code), c.text) << c.code;
}

TEST(GeometryReport, WarningsMessagesAndSuppression) {
  // The UI first answers every warning with Cancel.
  HeadlessUi ui(WarningAnswer::Cancel);
  RunFlags flags;
  GeoReporter reporter(ui, flags);

  // A geometry code shows a warning, and the Cancel answer sets flags.abort.
  EXPECT_EQ(reporter.Report(GeoCode::ParallelLines), WarningAnswer::Cancel);
  ASSERT_EQ(ui.warnings().size(), 1u);
  EXPECT_EQ(ui.warnings()[0], "PARALLEL LINES");
  EXPECT_TRUE(flags.abort);

  flags.abort = false;
  ui.SetPolicy(WarningAnswer::Ok);
  // Report also takes a plain int code.
  EXPECT_EQ(reporter.Report(908), WarningAnswer::Ok);
  EXPECT_FALSE(flags.abort);
  // A file code shows an info box and returns NotAsked.
  EXPECT_EQ(reporter.Report(2), WarningAnswer::NotAsked);  // a plain message box
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "FILE NOT FOUND");
  const size_t shown = ui.messages().size();
  // Codes whose text is empty show nothing.
  reporter.Report(0);
  reporter.Report(103);
  EXPECT_EQ(ui.messages().size(), shown);

  // With warningsSuppressed set, neither Report nor Message shows anything.
  flags.warningsSuppressed = true;
  reporter.Report(904);
  reporter.Report(2);
  reporter.Message("Parallel Lines");
  EXPECT_EQ(ui.messages().size(), shown);
}

// ---- Degenerate input ----------------------------------------------------------------------

// Every operation that can fail refuses garbage with a code and never hands out a non-number.
TEST(GeometryDegenerate, GarbageInputGivesCodesNotNumbersThatAreNot) {
  // Each bad value is used both as a coordinate and as a radius; the finite −1e13 is refused like
  // the non-finite ones.
  const double bad[] = {kNaN, kInf, -kInf, 1e300, -1e13};
  for (double v : bad) {
    const Point2 p = P(v, 1);
    const Line2 l{p, P(3, 4)};
    const Circle2 c{p, 1};
    const Circle2 huge = C(0, 0, v);
    const Point2 ok = P(1, 2);
    EXPECT_FALSE(IntersectLines(l, L(0, 0, 1, 5)).ok()) << v;
    EXPECT_FALSE(IntersectLineCircle(l, C(0, 0, 1), 0.0001).ok()) << v;
    EXPECT_FALSE(IntersectLineCircle(L(0, 0, 1, 1), huge, 0.0001).ok()) << v;
    EXPECT_FALSE(IntersectCircles(c, C(0, 0, 1), 0.0001).ok()) << v;
    EXPECT_FALSE(IntersectLineCircleByDistance(l, C(0, 0, 1)).ok()) << v;
    EXPECT_FALSE(IntersectLineCircleNearest(l, C(0, 0, 1), ok).ok()) << v;
    EXPECT_FALSE(TangentLineFromPoint(huge, ok, ok, 0.0001).ok()) << v;
    EXPECT_FALSE(CircleThrough3Points(p, ok, P(5, -1)).ok()) << v;
    EXPECT_FALSE(ArcThrough2Points(p, ok, 3, ok, 0, nullptr).ok()) << v;
    EXPECT_FALSE(CircleTangentTo2Lines(l, ok, L(0, 0, 1, 5), ok, 1).ok()) << v;
    EXPECT_FALSE(CircleTangentToLineAndArc(L(0, 0, 1, 5), huge, ok, 1).ok()) << v;
    EXPECT_FALSE(CircleThroughPointTangentToLine(L(0, 0, 1, 5), p, ok, 1, nullptr).ok()) << v;
    EXPECT_FALSE(CircleThroughPointTangentToArc(C(0, 0, 1), p, ok, 1, 0.0001).ok()) << v;
    EXPECT_FALSE(CircleTangentTo3Lines(l, L(0, 0, 1, 5), L(0, 3, 7, 0)).ok()) << v;
  }
  // Zero sizes: a point-sized circle, a zero radius, all inputs in one point.
  const GeoResult<PointPair> dot = IntersectLineCircle(L(-1, 0, 1, 0), C(0, 0, 0), 0.0001);
  ASSERT_TRUE(dot.ok());
  EXPECT_TRUE(Finite(dot.value.first) && Finite(dot.value.second));
  // Two zero circles share a centre, so they are reported as concentric.
  EXPECT_EQ(IntersectCircles(C(0, 0, 0), C(0, 0, 0), 0.0001).code, GeoCode::ConcentricCircles);
  // All inputs at one point with radius 0 still succeed with a finite centre.
  const GeoResult<Point2> zero = CircleThroughPointTangentToLine(L(0, 0, 1, 0), P(0, 0), P(0, 0), 0, nullptr);
  ASSERT_TRUE(zero.ok());
  EXPECT_TRUE(Finite(zero.value));
  const GeoResult<Point2> nearest = IntersectLineCircleNearest(L(0, 0, 0, 0), C(0, 0, 0), P(0, 0));
  ASSERT_TRUE(nearest.ok());
  EXPECT_TRUE(Finite(nearest.value));
}

}  // namespace
}  // namespace varnek
