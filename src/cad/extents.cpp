/*
 * Grows a drawing's bounding box by one element at a time. Lines and points add their points; arcs
 * add their ends plus every axis extreme their sweep passes through. A circle, or an arc sweeping
 * over 180, adds the whole circle. After each element the box is clipped to the coordinate limit;
 * kinds other than these four leave it untouched.
 */
#include "cad/extents.h"

#include <cmath>

#include "cad/geometry.h"

namespace varnek {
namespace {

void addX(DrawingExtents& b, double x) {
  if (x < b.minX) b.minX = x;
  if (x > b.maxX) b.maxX = x;
}
void addY(DrawingExtents& b, double y) {
  if (y < b.minY) b.minY = y;
  if (y > b.maxY) b.maxY = y;
}
void addPoint(DrawingExtents& b, double x, double y, double z) {
  addX(b, x);
  addY(b, y);
  // Z only raises a maximum; no minimum Z is kept.
  if (z > b.maxZ) b.maxZ = z;
}

void addArc(DrawingExtents& b, const CadElement& e) {
  // The radius is taken as an absolute value. A non-finite radius adds nothing, not even Z.
  const double cx = e.p[0], cy = e.p[1], cz = e.p[2], r = std::fabs(e.p[3]);
  const double start = e.p[4], end = e.p[5];
  if (!std::isfinite(r)) return;
  if (cz > b.maxZ) b.maxZ = cz;
  // The negated test sends a NaN sweep to the full-circle case as well.
  if (!(end - start <= 180.0)) {  // a sweep over 180 (or no number) takes the whole circle
    addX(b, cx - r);
    addX(b, cx + r);
    addY(b, cy - r);
    addY(b, cy + r);
    return;
  }
  const Arc2 arc{{cx, cy, cz}, r, start, end};
  const PointPair ends = ArcEnds(arc);
  addX(b, ends.first.x);
  addY(b, ends.first.y);
  addX(b, ends.second.x);
  addY(b, ends.second.y);
  // The arc reaches the circle's extreme at every axis direction inside its sweep.
  const double sweep = Sweep(start, end, false);
  const double from = NormalizeAngle(start);
  // For start 0 and end 90, axes 0 and 90 fall inside the sweep and add the right (cx + r, cy) and
  // top (cx, cy + r) points; 180 and 270 fall outside.
  for (int k = 0; k < 4; ++k) {
    const double axis = 90.0 * k;
    if (NormalizeAngle(axis - from) <= sweep) {
      const double dx[4] = {r, 0, -r, 0};
      const double dy[4] = {0, r, 0, -r};
      addX(b, cx + dx[k]);
      addY(b, cy + dy[k]);
    }
  }
}

void clip(DrawingExtents& b) {
  // No minimum Z is clipped because none is tracked.
  if (b.minX < -kCoordinateLimit) b.minX = -kCoordinateLimit;
  if (b.minY < -kCoordinateLimit) b.minY = -kCoordinateLimit;
  if (b.maxX > kCoordinateLimit) b.maxX = kCoordinateLimit;
  if (b.maxY > kCoordinateLimit) b.maxY = kCoordinateLimit;
  if (b.maxZ > kCoordinateLimit) b.maxZ = kCoordinateLimit;
}

}  // namespace

void WidenExtents(DrawingExtents& box, const CadElement& e, bool skipView4Arcs) {
  switch (e.type) {
    case ElementType::Line:
      addPoint(box, e.p[0], e.p[1], e.p[2]);
      addPoint(box, e.p[3], e.p[4], e.p[5]);
      break;
    case ElementType::Arc:
      // Such arcs return before the clip, so the box is left exactly as it was.
      if (skipView4Arcs && e.view == 4) return;
      addArc(box, e);
      break;
    case ElementType::Circle: {  // only in a writer's table, but taken as a full circle
      // A copy is widened, so the caller's element keeps its stored values.
      CadElement full = e;
      full.p[4] = 0;
      full.p[5] = 360;
      addArc(box, full);
      break;
    }
    case ElementType::Point:
      addPoint(box, e.p[0], e.p[1], e.p[2]);
      break;
    default:
      // Returns without clipping, so the box is unchanged for these kinds.
      return;
  }
  clip(box);
}

}  // namespace varnek
