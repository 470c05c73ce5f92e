#include "engine/arc.h"

#include <cmath>
#include <string>

#include "engine/arc_math.h"
#include "engine/context.h"
#include "engine/engine_warning.h"
#include "engine/frame.h"

namespace varnek {

namespace {

// The two in-plane coordinates of a frame point.
void planeCoords(int plane, const Point3& p, double& a, double& b) {
  switch (plane) {
    case kPlaneXZ:
      a = p.h;
      b = p.d;
      break;
    case kPlaneYZ:
      a = p.v;
      b = p.d;
      break;
    default:
      a = p.h;
      b = p.v;
      break;
  }
}

double planeDirection(int plane, const Point3& from, const Point3& to) {
  double a1, b1, a2, b2;
  planeCoords(plane, from, a1, b1);
  planeCoords(plane, to, a2, b2);
  return Direction(a1, b1, a2, b2);
}

double planeDistance(int plane, const Point3& p, const Point3& q) {
  double a1, b1, a2, b2;
  planeCoords(plane, p, a1, b1);
  planeCoords(plane, q, a2, b2);
  return std::hypot(a2 - a1, b2 - b1);
}

}  // namespace

int ArcPlane(const Context& ctx, const MachineState& m) {
  if (IsLathe(ctx.format)) return kPlaneXY;
  if (m.g[18]) return kPlaneXZ;
  if (m.g[19]) return kPlaneYZ;
  return kPlaneXY;
}

ArcGeometry ArcCentre(const Context& ctx, const MachineState& m, const Point3& start, const Point3& end) {
  ArcGeometry arc;
  arc.plane = ArcPlane(ctx, m);
  const bool absolute = ctx.format.arcType == 2;
  const bool offsets = ctx.format.Use(kOptOffsets);
  const std::array<double, 3>& tof = ctx.engine.shared.programOffsetIJK;
  const double ti = offsets ? tof[0] : 0.0;
  const double tj = offsets ? tof[1] : 0.0;
  const double tk = offsets ? tof[2] : 0.0;

  if (IsLathe(ctx.format)) {
    // h = Z takes K, v = X takes I.
    if (absolute) {
      arc.centre = {m.k + tk, m.i + ti, start.d};
      arc.radius = planeDistance(kPlaneXY, arc.centre, end);
    } else {
      arc.centre = {start.h + m.k, start.v + m.i, start.d};
      arc.radius = std::hypot(m.i, m.k);
    }
    return arc;
  }
  switch (arc.plane) {
    case kPlaneXZ:
      if (absolute) {
        arc.centre = {m.i + ti, start.v, m.k + tk};
        arc.radius = planeDistance(arc.plane, arc.centre, start);
        arc.anglesExchanged = true;
      } else {
        arc.centre = {start.h + m.i, start.v, start.d + m.k};
        arc.radius = std::hypot(m.i, m.k);
      }
      if (arc.radius == 0.0) arc.radius = std::hypot(m.i, m.k);
      break;
    case kPlaneYZ:
      if (absolute) {
        arc.centre = {start.h, m.j + tj, m.k + tk};
        arc.radius = planeDistance(arc.plane, arc.centre, start);
        arc.anglesExchanged = true;
      } else {
        arc.centre = {start.h, start.v + m.j, start.d + m.k};
        arc.radius = std::hypot(m.j, m.k);
      }
      if (arc.radius == 0.0) arc.radius = std::hypot(m.j, m.k);
      break;
    default:
      if (absolute) {
        arc.centre = {m.i + ti, m.j + tj, start.d};
        arc.radius = planeDistance(arc.plane, arc.centre, end);
      } else {
        arc.centre = {start.h + m.i, start.v + m.j, start.d + m.k};
        arc.radius = std::hypot(m.i, m.j);
      }
      break;
  }
  return arc;
}

void DrawArc(Context& ctx, int channel, const ArcGeometry& arc, PathSegment& seg) {
  MachineState& m = ctx.engine.Machine(channel);
  const bool clockwise = m.g[2];

  if (arc.radius == 0.0 && ctx.format.SyntaxActive(kWarnBadArc)) {
    std::string text = "Arc Error\r\n";
    text += clockwise ? "G2" : "G3";
    text += " Arc Active.\r\nRadius = 0";
    if (EngineWarning(ctx, text)) {
      m.g.Clear(2);
      m.g.Clear(3);
      m.g.Set(0);
    }
  }

  seg.kind = SegmentKind::Arc;
  seg.plane = arc.plane;
  seg.radius = arc.radius;
  seg.centre = arc.centre;
  bool counterClockwise = !clockwise;
  if (ctx.format.latheMinus) {
    // The X axis points the other way: v mirrored, so the turning sense flips in planes holding v.
    seg.centre.v = -seg.centre.v;
    seg.start.v = -seg.start.v;
    seg.end.v = -seg.end.v;
    if (arc.plane != kPlaneXZ) counterClockwise = !counterClockwise;
  }
  // G18 turns as seen from +Y, where X and Z appear the other way round than in the h-d plane,
  // so its arcs run the other way in h-d (the R-word centre rule below makes the same turn).
  if (arc.plane == kPlaneXZ) counterClockwise = !counterClockwise;
  if (arc.anglesExchanged) counterClockwise = !counterClockwise;

  const double a1 = planeDirection(arc.plane, seg.centre, seg.start);
  double a2 = planeDirection(arc.plane, seg.centre, seg.end);
  if (counterClockwise) {
    if (a1 == a2) a2 += 360.0;
    seg.angle1 = a1;
    seg.angle2 = a2;
  } else {
    seg.angle1 = a2;
    seg.angle2 = a1;
  }
}

void ArcFromRadius(Context& ctx, int channel, double r) {
  MachineState& m = ctx.engine.Machine(channel);
  const double radius = std::fabs(r);
  m.arcRadius = radius;
  const bool lathe = IsLathe(ctx.format);
  const int plane = ArcPlane(ctx, m);

  // Start and end in the arc's plane, in machine coordinates.
  double s1, s2, e1, e2;
  if (lathe) {
    s1 = m.prevZ, s2 = m.prevX, e1 = m.z, e2 = m.x;
  } else if (plane == kPlaneXZ) {
    s1 = m.prevX, s2 = m.prevZ, e1 = m.x, e2 = m.z;
  } else if (plane == kPlaneYZ) {
    s1 = m.prevY, s2 = m.prevZ, e1 = m.y, e2 = m.z;
  } else {
    s1 = m.prevX, s2 = m.prevY, e1 = m.x, e2 = m.y;
  }
  const double chord = std::hypot(e1 - s1, e2 - s2);
  if (!(chord <= 2.0 * radius + ctx.format.maxArcError)) return;

  // The two centres lie on the chord's perpendicular bisector, at h from its midpoint.
  const double mid1 = (s1 + e1) / 2.0;
  const double mid2 = (s2 + e2) / 2.0;
  double u1 = 1.0, u2 = 0.0;  // unit chord direction (along +h for coincident points)
  if (chord > 0.0) {
    u1 = (e1 - s1) / chord;
    u2 = (e2 - s2) / chord;
  }
  const double half = chord / 2.0;
  const double h = radius > half ? std::sqrt(radius * radius - half * half) : 0.0;
  // Left normal of the chord.
  const double n1 = -u2, n2 = u1;
  const double c1a = mid1 + h * n1, c2a = mid2 + h * n2;
  const double c1b = mid1 - h * n1, c2b = mid2 - h * n2;

  // Probe point: one unit from the midpoint, right of the chord for G2, left for G3 (turned
  // half a turn more in G18).
  double side = m.g[2] ? -1.0 : 1.0;
  if (!lathe && plane == kPlaneXZ) side = -side;
  const double p1 = mid1 + side * n1;
  const double p2 = mid2 + side * n2;
  const double da = std::hypot(c1a - p1, c2a - p2);
  const double db = std::hypot(c1b - p1, c2b - p2);
  const bool takeFirst = r > 0 ? da <= db : da > db;
  const double c1 = takeFirst ? c1a : c1b;
  const double c2 = takeFirst ? c2a : c2b;

  // Stored relative to the start, or as the absolute centre for arc type 2.
  const bool absolute = ctx.format.arcType == 2;
  const double o1 = absolute ? c1 : c1 - s1;
  const double o2 = absolute ? c2 : c2 - s2;
  if (lathe) {
    m.k = o1;
    m.i = o2;
  } else if (plane == kPlaneXZ) {
    m.i = o1;
    m.k = o2;
  } else if (plane == kPlaneYZ) {
    m.j = o1;
    m.k = o2;
  } else {
    m.i = o1;
    m.j = o2;
  }
}

}  // namespace varnek
