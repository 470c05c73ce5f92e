// Arcs: centres from I, J, K or R in every plane, both arc types, angles and direction, checks.
#include "engine_test_support.h"

#include "engine/arc.h"
#include "engine/arc_math.h"

namespace varnek {
namespace {

struct ArcCase {
  const char* name;
  SystemType type;
  int arcType;
  std::initializer_list<const char*> blocks;  // the last block makes the arc
  int plane;
  Point3 centre;
  double radius;
  double angle1, angle2;
};

// Angles come from the kernel's direction rule (a zero component counts as 1e-7), so they are
// compared to within 1e-4 degrees.
void checkArc(const ArcCase& c) {
  EngineSetup s(c.type);
  s.ctx.format.arcType = c.arcType;
  s.Run(c.blocks);
  ASSERT_GE(s.count(), 1u) << c.name;
  const PathSegment a = s.seg(s.count() - 1);
  ASSERT_EQ(a.kind, SegmentKind::Arc) << c.name;
  EXPECT_EQ(a.plane, c.plane) << c.name;
  EXPECT_NEAR(a.centre.h, c.centre.h, 1e-9) << c.name;
  EXPECT_NEAR(a.centre.v, c.centre.v, 1e-9) << c.name;
  EXPECT_NEAR(a.centre.d, c.centre.d, 1e-9) << c.name;
  EXPECT_NEAR(a.radius, c.radius, 1e-9) << c.name;
  EXPECT_NEAR(a.angle1, c.angle1, 1e-4) << c.name;
  EXPECT_NEAR(a.angle2, c.angle2, 1e-4) << c.name;
}

const double kRoot3 = std::sqrt(3.0);

TEST(DrawArc, CentresAnglesAndDirections) {
  const ArcCase cases[] = {
      // Full circles: G3 adds 360 to the second angle, G2 keeps both equal (a full sweep too).
      {"G3 full circle", SystemType::Mill, 1, {"G3 X0 Y0 I1. J0"}, kPlaneXY, {1, 0, 0}, 1, 180, 540},
      {"G2 full circle", SystemType::Mill, 1, {"G2 X0 Y0 I1. J0"}, kPlaneXY, {1, 0, 0}, 1, 180, 180},
      // A quarter: G3 counter-clockwise from start to end, G2 from end to start.
      {"G3 quarter", SystemType::Mill, 1, {"G3 X1. Y1. I0 J1."}, kPlaneXY, {0, 1, 0}, 1, 270, 0},
      {"G2 quarter", SystemType::Mill, 1, {"G2 X1. Y1. I1. J0"}, kPlaneXY, {1, 0, 0}, 1, 90, 180},
      // Absolute centre: (5, 5) whatever the start; the radius is measured to the end.
      {"type 2", SystemType::Mill, 2, {"G3 X10. Y0 I5. J5."}, kPlaneXY, {5, 5, 0}, std::sqrt(50.0), 225, 315},
      // The arc is drawn at the depth of its centre: start depth plus K.
      {"helix", SystemType::Mill, 1, {"G3 X0 Y0 Z-1. I1. J0 K.5"}, kPlaneXY, {1, 0, 0.5}, 1, 180, 540},
      // R arcs: R > 0 the short way, R < 0 the long way; G2 centre below the chord, G3 above.
      {"G2 R1", SystemType::Mill, 1, {"G2 X2. Y0 R1."}, kPlaneXY, {1, 0, 0}, 1, 0, 180},
      {"G2 R-1", SystemType::Mill, 1, {"G2 X2. Y0 R-1."}, kPlaneXY, {1, 0, 0}, 1, 0, 180},
      {"G2 R2", SystemType::Mill, 1, {"G2 X2. Y0 R2."}, kPlaneXY, {1, -kRoot3, 0}, 2, 60, 120},
      {"G2 R-2", SystemType::Mill, 1, {"G2 X2. Y0 R-2."}, kPlaneXY, {1, kRoot3, 0}, 2, 300, 240},
      {"G3 R2", SystemType::Mill, 1, {"G3 X2. Y0 R2."}, kPlaneXY, {1, kRoot3, 0}, 2, 240, 300},
      {"G3 R-2", SystemType::Mill, 1, {"G3 X2. Y0 R-2."}, kPlaneXY, {1, -kRoot3, 0}, 2, 120, 60},
      {"R type 2", SystemType::Mill, 2, {"G1 X3. Y3. F1.", "G2 X5. Y3. R2."}, kPlaneXY, {4, 3 - kRoot3, 0}, 2, 60,
       120},
      // G18: the h-d plane turned as seen from +Y, so G2 runs counter-clockwise in h-d.
      {"G18 G2", SystemType::Mill, 1, {"G18 G2 X2. Z0 I1. K0"}, kPlaneXZ, {1, 0, 0}, 1, 180, 0},
      {"G18 G3", SystemType::Mill, 1, {"G18 G3 X2. Z0 I1. K0"}, kPlaneXZ, {1, 0, 0}, 1, 0, 180},
      {"G18 R2", SystemType::Mill, 1, {"G18 G2 X2. Z0 R2."}, kPlaneXZ, {1, 0, kRoot3}, 2, 240, 300},
      {"G18 R-2", SystemType::Mill, 1, {"G18 G2 X2. Z0 R-2."}, kPlaneXZ, {1, 0, -kRoot3}, 2, 120, 60},
      // The absolute centre style turns the same way as the incremental one.
      {"G18 type 2", SystemType::Mill, 2, {"G18 G2 X2. Z0 I1. K0"}, kPlaneXZ, {1, 0, 0}, 1, 180, 0},
      // G19: the v-d plane with J and K.
      {"G19 G3", SystemType::Mill, 1, {"G19 G3 Y2. Z0 J1. K0"}, kPlaneYZ, {0, 1, 0}, 1, 180, 0},
      {"G19 R2", SystemType::Mill, 1, {"G19 G3 Y2. Z0 R2."}, kPlaneYZ, {0, 1, kRoot3}, 2, 240, 300},
      {"G19 type 2", SystemType::Mill, 2, {"G19 G3 Y2. Z0 J1. K0"}, kPlaneYZ, {0, 1, 0}, 1, 180, 0},
      // Lathe: h = Z takes K, v = X (a radius) takes I.
      {"lathe G3", SystemType::Lathe, 1, {"G0 X20. Z0", "G3 X20. Z-20. I0 K-10."}, kPlaneXY, {-10, 10, 0}, 10, 0,
       180},
      {"lathe G2", SystemType::Lathe, 1, {"G0 X20. Z0", "G2 X20. Z-20. I0 K-10."}, kPlaneXY, {-10, 10, 0}, 10, 180,
       0},
      {"lathe type 2", SystemType::Lathe, 2, {"G0 X20. Z0", "G3 X20. Z-20. I10. K-10."}, kPlaneXY, {-10, 10, 0},
       10, 0, 180},
      {"lathe R", SystemType::Lathe, 1, {"G0 X20. Z0", "G2 X20. Z-20. R10."}, kPlaneXY, {-10, 10, 0}, 10, 180, 0},
  };
  for (const ArcCase& c : cases) checkArc(c);
}

TEST(DrawArc, LatheMinusMirrorsAndTurnsTheOtherWay) {
  EngineSetup s(SystemType::Lathe);
  s.ctx.format.latheMinus = true;
  s.Run({"G0 X20. Z0", "G3 X20. Z-20. I0 K-10."});
  ASSERT_EQ(s.count(), 2u);
  EXPECT_NEAR(s.seg(0).end.v, -10.0, 1e-12);  // lines are mirrored too
  const PathSegment a = s.seg(1);
  ExpectPoint(a.centre, -10, -10, 0);
  EXPECT_NEAR(a.angle1, 180.0, 1e-4);
  EXPECT_NEAR(a.angle2, 0.0, 1e-4);
  // The machine state keeps the program's side.
  EXPECT_DOUBLE_EQ(s.m().x, 10.0);
}

TEST(DrawArc, ArcTypeTwoCentreFollowsTheProgramOffsets) {
  EngineSetup s;
  s.ctx.format.arcType = 2;
  s.ctx.format.use[kOptOffsets] = true;
  s.shared().programOffsetIJK = {1.0, 2.0, 0.0};
  s.Run({"G3 X10. Y0 I5. J5."});
  ExpectPoint(s.seg(0).centre, 6, 7, 0);
}

TEST(DrawArc, ZeroRadiusIsReportedWhenTheCheckIsOn) {
  struct Case {
    const char* block;
    const char* text;
  };
  const Case cases[] = {
      {"G2 X1. Y0", "Arc Error\r\nG2 Arc Active.\r\nRadius = 0"},
      {"G3 X2. Y0 R.5", "Arc Error\r\nG3 Arc Active.\r\nRadius = 0"},  // R too small: no centre
  };
  for (const Case& c : cases) {
    for (WarningAnswer answer : {WarningAnswer::Ok, WarningAnswer::Cancel}) {
      EngineSetup s;
      s.ui.SetPolicy(answer);
      s.ctx.format.use[kOptCheckSyntax] = true;
      s.ctx.format.useSyntax[kWarnBadArc] = true;
      s.Run({c.block});
      ASSERT_EQ(s.ui.warnings().size(), 1u) << c.block;
      EXPECT_EQ(s.ui.warnings()[0], c.text);
      ASSERT_EQ(s.count(), 1u);
      EXPECT_EQ(s.seg(0).radius, 0.0);
      const bool cancelled = answer == WarningAnswer::Cancel;
      EXPECT_EQ(s.ctx.flags.abort, cancelled);
      EXPECT_EQ(s.m().g[0], cancelled);
      EXPECT_EQ(s.m().g[2] || s.m().g[3], !cancelled);
    }
  }
  EngineSetup quiet;
  quiet.Run({"G2 X1. Y0"});
  EXPECT_TRUE(quiet.ui.warnings().empty());
  ASSERT_EQ(quiet.count(), 1u);
  EXPECT_EQ(quiet.seg(0).kind, SegmentKind::Arc);
}

TEST(DrawArc, ZeroRadiusInG18TakesTheOtherWords) {
  EngineSetup s;
  s.ctx.format.arcType = 2;
  // The absolute centre sits on the start: the radius comes from I and K instead.
  s.Run({"G18 G2 X0 Z0 I0 K0"});
  s.Run({"G1 X3. F1.", "G2 X0 Z0 I3. K0"});
  const PathSegment a = s.seg(s.count() - 1);
  EXPECT_NEAR(a.radius, 3.0, 1e-12);
}

TEST(ArcFromRadius, ChordLongerThanTheDiameterLeavesTheCentreWords) {
  EngineSetup s;
  s.ctx.format.maxArcError = 0.0001;
  s.Run({"G2 X2.0002 Y0 I.3 R1."});  // beyond the slack: I stays as given
  EXPECT_DOUBLE_EQ(s.m().i, 0.3);
  s.Run({"G0 X0 Y0", "G2 X2.00005 Y0 R1."});  // within the slack: one centre, on the chord
  EXPECT_NEAR(s.m().i, 1.000025, 1e-9);
  EXPECT_NEAR(s.m().j, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(s.m().arcRadius, 1.0);
}

TEST(ArcMath, DirectionAndSweep) {
  EXPECT_EQ(Direction(0, 0, 0, 0), 0.0);
  EXPECT_NEAR(Direction(0, 0, 1, 0), 0.0, 1e-5);
  EXPECT_NEAR(Direction(0, 0, 0, 1), 90.0, 1e-5);
  EXPECT_NEAR(Direction(0, 0, -1, 0), 180.0, 1e-5);
  EXPECT_NEAR(Direction(0, 0, 0, -1), 270.0, 1e-5);
  EXPECT_NEAR(Direction(1, 1, 2, 2), 45.0, 1e-12);
  EXPECT_DOUBLE_EQ(CounterClockwiseSweep(10, 100), 90.0);
  EXPECT_DOUBLE_EQ(CounterClockwiseSweep(100, 10), 270.0);
  EXPECT_DOUBLE_EQ(CounterClockwiseSweep(45, 45), 360.0);
  EXPECT_DOUBLE_EQ(CounterClockwiseSweep(45, 405), 360.0);
}

}  // namespace
}  // namespace varnek
