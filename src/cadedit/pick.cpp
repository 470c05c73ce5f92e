// Element picks through the pane's projection and the snap of a point on an element.

#include "cadedit/pick.h"

#include <algorithm>
#include <cmath>

#include "cad/element_geometry.h"
#include "cad/element_store.h"
#include "view/view_set.h"

namespace varnek {

namespace {

// A point in the two model coordinates a pane shows.
struct Flat {
  double x = 0, y = 0;
};

// Which two model coordinates a flat pane shows: 0 top (X, Y), 1 front (X, Z), 2 right (Y, Z).
int paneAxes(const ViewSet& views, int view) {
  // The top pane, and any pane not drawn rotated, reads X and Y; a rotated front pane reads X, Z
  // and any other rotated pane Y, Z.
  if (view == kViewTop || !views.Rotated(view)) return 0;
  return view == kViewFront ? 1 : 2;
}

Flat onPane(int axes, double x, double y, double z) {
  switch (axes) {
    case 1:
      return {x, z};
    case 2:
      return {y, z};
    default:
      return {x, y};
  }
}

double dist(Flat a, Flat b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Segment test of lines: the cursor no farther from the midpoint than the ends are, and its
// distance from the line times the scale below the tolerance.
bool nearSegment(Flat c, Flat a, Flat b, double scale, double tolerance) {
  // The cursor must lie within the circle drawn on the segment as its diameter: with ends (0,0)
  // and (4,0) the midpoint is (2,0) and half is 2, so a cursor at (5,0) fails although it lies on
  // the line.
  const Flat mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const double half = dist(a, mid);
  if (dist(c, mid) > half) return false;
  const double length = dist(a, b);
  double off;
  // A zero-length segment falls back to the distance from its single point.
  if (length < 1e-12) {
    off = dist(c, a);
  } else {
    // Cross product over length gives the perpendicular distance from the infinite line in model
    // units; the scale then turns it into pixels to compare with the tolerance.
    off = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / length;
  }
  return off * scale < tolerance;
}

// True when the angle lies within the arc's counter-clockwise sweep.
bool withinSweep(double angle, double start, double end) {
  // A zero sweep or a full 360 counts as a whole circle, so any angle is within it.
  if (std::fabs(end - start) < 1e-5 || std::fabs(std::fabs(end - start) - 360.0) < 1e-5) return true;
  // Both offsets are taken from the start, so a sweep across 0 still works: start 350 and end 20
  // give a sweep of 30, and a cursor at 5 gives an offset of 15, inside it.
  const double into = NormalizeAngle(angle - start);
  // The 1e-9 slack lets the end angle itself count as inside.
  return into <= NormalizeAngle(end - start) + 1e-9;
}

// Liang-Barsky: does the pixel segment a-b enter the square of half size t about c?
bool segmentInSquare(double ax, double ay, double bx, double by, double cx, double cy, double t) {
  // t0 and t1 bound the part of a-b, as fractions from a to b, that is still inside the square.
  double t0 = 0, t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - (cx - t), (cx + t) - ax, ay - (cy - t), (cy + t) - ay};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge is either wholly outside it (q negative) or never limited by
    // it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // A negative p crosses this edge going in, which raises the entry fraction; a positive p
    // crosses it going out, which lowers the exit fraction.
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    // An entry later than the exit means the segment misses the square.
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

std::string_view PickModeHint(PickMode mode) {
  switch (mode) {
    case PickMode::KeyIn:
      return "Keyboard Input Position";
    case PickMode::Centre:
      return "Pick Center";
    case PickMode::End:
      return "Pick End Point";
    case PickMode::Intersection:
      return "Pick Intersection";
    case PickMode::Mid:
      return "Pick Mid Point";
    case PickMode::Cursor:
      return "Pick at Cursor Location";
    case PickMode::Points:
      return "Pick Only Existing Points";
    case PickMode::Closest:
      return "Pick Closest Point on Element";
    case PickMode::Window:
      return "Pick Inside Window";
  }
  // Reached only for a value outside the enum, which gives an empty hint.
  return {};
}

std::string_view PickModePrompt(PickMode mode) {
  switch (mode) {
    case PickMode::Centre:
      return "Pick Arc";
    case PickMode::End:
      return "Pick Endpoint";
    case PickMode::Intersection:
      return "Pick First Entity";
    case PickMode::Mid:
      return "Pick Line or Arc";
    default:
      return {};
  }
}

bool KindAccepts(PickKind kind, ElementType type) {
  switch (kind) {
    case PickKind::Any:
      return type != ElementType::None;
    case PickKind::Arc:
      return IsArcLike(type);
    case PickKind::LineOrArc:
      return type == ElementType::Line || IsArcLike(type);
    default:
      // The remaining kinds match by number, so PickKind::Point (4) accepts only the element type
      // whose value is 4.
      return static_cast<int>(type) == static_cast<int>(kind);
  }
}

int PanePlane(const ViewSet& views, int view) {
  return view == kViewUser ? 1 : paneAxes(views, view) + 1;
}

int UsablePickTolerance(int setting) {
  return setting < 4 || setting > 15 ? 6 : setting;
}

Picker::Picker(const ElementStore& store, const ViewSet& views, int tolerance)
    : m_store(store), m_views(views), m_tolerance(UsablePickTolerance(tolerance)) {}

Point2 Picker::ToDrawing(int view, double x, double y) const {
  // The window coordinates are rounded to whole pixels before unprojection.
  const Point3 p = m_views.UnprojectPoint(view, std::llround(x), std::llround(y));
  return {p.h, p.v, p.d};
}

int Picker::PickElement(int view, double x, double y, PickKind kind, bool pointsMode, int lastSlot) const {
  // The limit is capped at the store's count: 100 with 40 elements searches 40, while 0 or a
  // negative value searches every slot.
  const int last = lastSlot > 0 ? std::min(lastSlot, m_store.count()) : m_store.count();
  // Only a rotated isometric pane uses the projected outline test; an unrotated one is picked as a
  // flat top pane. Points mode is not passed on.
  if (view == kViewUser && m_views.Rotated(view)) return pickUser(view, x, y, kind, last);
  return pickFlat(view, x, y, kind, pointsMode, last);
}

int Picker::pickFlat(int view, double x, double y, PickKind kind, bool pointsMode, int last) const {
  const int axes = paneAxes(m_views, view);
  const Point2 cursor3 = ToDrawing(view, x, y);
  // The cursor is reduced to the pane's two coordinates, the same as each element below, so that
  // all distances are measured in one plane.
  const Flat c = onPane(axes, cursor3.x, cursor3.y, cursor3.z);
  const Point2 cursor{c.x, c.y, 0};
  // scaleH turns model distances into pixels to compare them with the pixel tolerance.
  const double s = std::fabs(m_views.state(view).scaleH);
  const double t = m_tolerance;
  // Because of this start value, a top-view hit 100 or more drawing units from the cursor is never
  // chosen.
  double best = 100.0;
  int found = 0;
  for (int slot = 1; slot <= last; ++slot) {
    const CadElement* e = m_store.Get(slot);
    if (e == nullptr || !m_store.IsShown(*e)) continue;
    // In points mode only POINT elements pass, whatever kind was asked for.
    if (pointsMode ? e->type != ElementType::Point : !KindAccepts(kind, e->type)) continue;
    const auto& q = e->p;
    bool hit = false;
    switch (e->type) {
      case ElementType::Line:
        hit = nearSegment(c, onPane(axes, q[0], q[1], q[2]), onPane(axes, q[3], q[4], q[5]), s, t);
        break;
      case ElementType::Witness:
        // Witness and leader elements use only their first two coordinates, as if drawn in the top
        // plane, whatever the pane.
        hit = nearSegment(c, {q[0], q[1]}, {q[3], q[4]}, s, t);
        break;
      case ElementType::Leader:
        hit = nearSegment(c, {q[0], q[1]}, {q[2], q[3]}, s, t);
        break;
      case ElementType::Arc:
      case ElementType::Circle: {
        // An arc or circle is tested only in the pane whose plane number (axes + 1) equals the
        // element's view, so an arc with view 2 is tested only in the rotated front pane.
        if (e->view != axes + 1) break;
        const Flat centre{q[0], q[1]};
        // Ring test: the cursor's radial offset from the circle, in pixels, must be below the
        // tolerance. With radius 10, a cursor 10.5 from the centre at scale 10 is 5 pixels off, a
        // hit at tolerance 6.
        if (std::fabs(dist(c, centre) - q[3]) * s >= t) break;
        const double start = e->type == ElementType::Arc ? q[4] : 0.0;
        const double end = e->type == ElementType::Arc ? q[5] : 360.0;
        // A circle uses the full 0 to 360 sweep, which withinSweep accepts for any angle.
        hit = withinSweep(NormalizeAngle(Angle({q[0], q[1], 0}, cursor)), start, end);
        break;
      }
      case ElementType::Point:
      case ElementType::Arrow:
        // Points get the tolerance itself in points mode and twice it otherwise, so tolerance 6
        // allows 12 pixels.
        hit = dist(c, onPane(axes, q[0], q[1], q[2])) * s < (pointsMode ? t : 2 * t);
        break;
      case ElementType::Text:
        hit = dist(c, {q[0], q[1]}) * s < 2 * t;
        break;
      case ElementType::None:
        break;
    }
    if (!hit) continue;
    // In these panes, found is overwritten on each hit, so the highest matching slot wins.
    if (axes != 0) {
      found = slot;  // the other flat panes: the last hit in slot order
      continue;
    }
    // The top view: the nearest hit wins, the first of equally near ones.
    const double d = Distance(cursor, NearestPointOnElement(*e, cursor));
    if (d < best) {
      best = d;
      found = slot;
    }
  }
  return found;
}

// The isometric pane: the first element (in slot order) whose drawn outline enters the square
// of +-tolerance pixels about the cursor.
int Picker::pickUser(int view, double x, double y, PickKind kind, int last) const {
  const Projector pr = m_views.ProjectorFor(view, 1);
  const double t = m_tolerance;
  auto pixel = [&](double px, double py, double pz, double& sx, double& sy) {
    pr.Pixel({px, py, pz}, sx, sy);
  };
  auto segment = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
    double ax, ay, bx, by;
    pixel(x1, y1, z1, ax, ay);
    pixel(x2, y2, z2, bx, by);
    // The square is centred on the raw window pixel (x, y) and reaches t pixels each way.
    return segmentInSquare(ax, ay, bx, by, x, y, t);
  };
  for (int slot = 1; slot <= last; ++slot) {
    const CadElement* e = m_store.Get(slot);
    if (e == nullptr || !m_store.IsShown(*e) || !KindAccepts(kind, e->type)) continue;
    const auto& q = e->p;
    bool hit = false;
    switch (e->type) {
      case ElementType::Line:
        hit = segment(q[0], q[1], q[2], q[3], q[4], q[5]);
        break;
      case ElementType::Witness:
        // Witness and leader elements are projected at height 0.
        hit = segment(q[0], q[1], 0, q[3], q[4], 0);
        break;
      case ElementType::Leader:
        hit = segment(q[0], q[1], 0, q[2], q[3], 0);
        break;
      case ElementType::Arc:
      case ElementType::Circle: {
        const Arc2 arc = ArcOf(*e);
        const double sweep = Sweep(arc.start, arc.end, false);
        constexpr int kChords = 72;
        Point2 a = Polar(arc.centre, arc.radius, arc.start);
        // The arc is drawn as 72 chords of equal angle, and the loop stops at the first chord that
        // enters the square.
        for (int i = 1; i <= kChords && !hit; ++i) {
          const Point2 b = Polar(arc.centre, arc.radius, arc.start + sweep * i / kChords);
          // Every chord lies at the element's own height q[2].
          hit = segment(a.x, a.y, q[2], b.x, b.y, q[2]);
          a = b;
        }
        break;
      }
      case ElementType::Point:
      case ElementType::Arrow:
      case ElementType::Text: {
        double sx, sy;
        // Text is projected at height 0, points and arrows at their own Z, and each is tested
        // against the same square as the segments.
        pixel(q[0], q[1], e->type == ElementType::Text ? 0.0 : q[2], sx, sy);
        hit = std::fabs(sx - x) <= t && std::fabs(sy - y) <= t;
        break;
      }
      case ElementType::None:
        break;
    }
    // The first hit in slot order wins here, unlike in the flat panes.
    if (hit) return slot;
  }
  return 0;
}

std::optional<Point2> Picker::SnapOnElement(const CadElement& e, PickMode mode, const Point2& cursor) const {
  // The nearer of two points; exactly halfway gives the first (the start).
  auto nearer = [&](const Point2& a, const Point2& b) {
    return Distance(cursor, a) <= Distance(cursor, b) ? a : b;
  };
  if (IsLineLike(e.type)) {
    const Line2 line = LineOf(e);
    switch (mode) {
      // Cursor, KeyIn and Window snap to the nearer end, the same as End.
      case PickMode::End:
      case PickMode::Cursor:
      case PickMode::KeyIn:
      case PickMode::Window:
        return nearer(line.start, line.end);
      case PickMode::Mid:
        return Midpoint(line.start, line.end);
      case PickMode::Closest:
        return NearestPointOnElement(e, cursor);
      // Centre, Intersection and Points give nothing on a line.
      default:
        return std::nullopt;
    }
  }
  if (IsArcLike(e.type)) {
    const Arc2 arc = ArcOf(e);
    switch (mode) {
      case PickMode::Centre:
        return arc.centre;
      case PickMode::Mid:
        return ArcMidpoint(arc);
      case PickMode::Closest:
        return NearestPointOnElement(e, cursor);
      case PickMode::End:
      case PickMode::Cursor:
      case PickMode::KeyIn:
      case PickMode::Window: {
        const PointPair ends = ArcEnds(arc);
        return nearer(ends.first, ends.second);
      }
      // Intersection and Points give nothing on an arc.
      default:
        return std::nullopt;
    }
  }
  // A point element gives its own point in every mode; any other element type gives nothing.
  if (e.type == ElementType::Point) return PointOf(e);
  return std::nullopt;
}

}  // namespace varnek
