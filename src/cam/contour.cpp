// The Contour command: chaining, offsetting and joining, and the blocks.
#include "cam/contour.h"

#include <algorithm>
#include <cmath>

#include "cad/element_geometry.h"
#include "cad/element_store.h"
#include "cad/geo_report.h"
#include "cam/cam_geometry.h"
#include "cam/nc_words.h"

namespace varnek {

namespace {

// One element as the contour runs over it: from `a` to `b`; an arc counter-clockwise or not.
struct Piece {
  int slot = 0;
  bool arc = false;
  Point2 a, b;
  Point2 centre;
  double radius = 0.0;
  bool ccw = true;
};

bool chainable(const CadElement& e) {
  if (!e.live()) return false;
  if (e.type == ElementType::Line) return true;
  if (e.type != ElementType::Arc) return false;
  const Arc2 arc = ArcOf(e);
  return std::fabs(Sweep(arc.start, arc.end, false) - 360.0) > 1e-9;  // a full circle has no ends
}

Point2 startOf(const CadElement& e) {
  return e.type == ElementType::Line ? LineOf(e).start : ArcEnds(ArcOf(e)).first;
}
Point2 endOf(const CadElement& e) {
  return e.type == ElementType::Line ? LineOf(e).end : ArcEnds(ArcOf(e)).second;
}

Piece pieceOf(int slot, const CadElement& e, bool reversed) {
  Piece p;
  p.slot = slot;
  p.arc = e.type == ElementType::Arc;
  p.a = reversed ? endOf(e) : startOf(e);
  p.b = reversed ? startOf(e) : endOf(e);
  if (p.arc) {
    const Arc2 arc = ArcOf(e);
    p.centre = arc.centre;
    p.radius = arc.radius;
    p.ccw = !reversed;
  }
  return p;
}

// The next element touching the end of the current one, in slot order.
int nextSlot(const ElementStore& store, const Point2& at, int current, int previous, bool& reversed) {
  int found = 0;
  store.ForEach([&](int slot, const CadElement& e) {
    if (found != 0 || slot == current || slot == previous || !chainable(e)) return;
    if (Distance(startOf(e), at) <= kContourTouch) {
      found = slot;
      reversed = false;
    } else if (Distance(endOf(e), at) <= kContourTouch) {
      found = slot;
      reversed = true;
    }
  });
  return found;
}

// The piece moved to the side of the travel by d (Left positive, Right negative).
Piece offsetPiece(const Piece& p, double d) {
  Piece o = p;
  if (d == 0.0) return o;
  if (p.arc) {
    // Left of a counter-clockwise arc is towards its centre.
    // An arc smaller than the tool on its inside shrinks to its centre.
    o.radius = std::max(0.0, p.ccw ? p.radius - d : p.radius + d);
    o.a = Polar(p.centre, o.radius, Angle(p.centre, p.a));
    o.b = Polar(p.centre, o.radius, Angle(p.centre, p.b));
    o.a.z = p.a.z;
    o.b.z = p.b.z;
  } else {
    const double normal = Angle(p.a, p.b) + 90.0;
    o.a = Polar(p.a, d, normal);
    o.b = Polar(p.b, d, normal);
    o.a.z = p.a.z;
    o.b.z = p.b.z;
  }
  return o;
}

CadElement elementOf(const Piece& p) {
  OffsetShape s;
  s.arc = p.arc;
  if (p.arc) {
    s.circle = {p.centre, p.radius, 0.0, 360.0};
  } else {
    s.line = {p.a, p.b};
  }
  return ShapeElement(s);
}

// Where two consecutive offset pieces meet; false when they do not (reported), with `cancel` set
// when the report was cancelled.
bool join(const Piece& first, const Piece& second, double maxArcError, GeoReporter* reporter, Point2& at,
          bool& cancel) {
  if (Distance(first.b, second.a) <= 1e-6) {
    at = first.b;
    return true;
  }
  const auto cut =
      IntersectElements(elementOf(first), elementOf(second), Midpoint(first.b, second.a), maxArcError);
  if (cut.ok()) {
    at = cut.value;
    at.z = first.b.z;
    return true;
  }
  if (reporter != nullptr && reporter->Report(cut.code) == WarningAnswer::Cancel) cancel = true;
  return false;
}

std::vector<Piece> chain(const ElementStore& store, const ContourRequest& r, ContourResult& result,
                         const std::function<bool()>& escape, const std::function<void(int)>& traversed) {
  std::vector<Piece> pieces;
  const CadElement* first = store.Get(r.firstSlot);
  if (first == nullptr || !chainable(*first)) return pieces;
  const bool reversed = Distance(r.pick, endOf(*first)) < Distance(r.pick, startOf(*first));
  pieces.push_back(pieceOf(r.firstSlot, *first, reversed));
  if (traversed) traversed(r.firstSlot);
  int previous = 0;
  while (pieces.back().slot != r.endSlot) {
    if (static_cast<int>(pieces.size()) >= kContourMaxElements || (escape && escape())) {
      result.stopped = true;
      break;
    }
    bool back = false;
    const int current = pieces.back().slot;
    const int next = nextSlot(store, pieces.back().b, current, previous, back);
    if (next == 0) break;
    if (next == r.firstSlot) {
      result.closed = true;
      break;
    }
    previous = current;
    pieces.push_back(pieceOf(next, *store.Get(next), back));
    if (traversed) traversed(next);
  }
  return pieces;
}

std::string blockOf(const Piece& p, const Point2& from, const Point2& to, const CamWords& words) {
  if (!p.arc) return words.Linear(to);
  CamMove m;
  m.arc = true;
  m.start = from;
  m.end = to;
  m.centre = p.centre;
  m.radius = p.radius;
  m.ccw = p.ccw;
  return words.Arc(m);
}

}  // namespace

ContourResult BuildContour(const ElementStore& store, const ContourRequest& r, const CamWords& words,
                           double maxArcError, GeoReporter* reporter, const std::function<bool()>& escape,
                           const std::function<void(int slot)>& traversed) {
  ContourResult result;
  std::vector<Piece> pieces = chain(store, r, result, escape, traversed);
  if (pieces.empty()) return result;
  for (const Piece& p : pieces) result.traversed.push_back(p.slot);
  const double d = r.side == ContourSide::On ? 0.0 : (r.side == ContourSide::Left ? r.distance : -r.distance);
  for (Piece& p : pieces) p = offsetPiece(p, d);

  // Each piece runs from `starts[i]` to `ends[i]`: the joins with its neighbours.
  const size_t n = pieces.size();
  std::vector<Point2> starts(n), ends(n);
  for (size_t i = 0; i < n; ++i) {
    starts[i] = pieces[i].a;
    ends[i] = pieces[i].b;
  }
  std::vector<bool> bridged(n, false);  // a straight move fills the gap before piece i
  bool cancel = false;
  const size_t joins = result.closed && d != 0.0 ? n : n - 1;
  for (size_t i = 0; i < joins && !cancel; ++i) {
    const size_t next = (i + 1) % n;
    Point2 at;
    if (join(pieces[i], pieces[next], maxArcError, reporter, at, cancel)) {
      ends[i] = starts[next] = at;
    } else {
      bridged[next] = true;
    }
  }
  if (cancel) result.stopped = true;

  const bool depth = r.useZDepth && !words.lathe();
  auto withDepth = [&](std::string block, const Point2& p, double& lastZ, bool force) {
    if (depth && (force || p.z != lastZ)) block += words.Word('Z', p.z);
    lastZ = p.z;
    return block;
  };
  double lastZ = 0.0;
  result.blocks.push_back(withDepth(words.Rapid(starts[0]), starts[0], lastZ, true));
  Point2 at = starts[0];
  for (size_t i = 0; i < n; ++i) {
    if (cancel && i > 0 && bridged[i]) break;
    if (bridged[i] && i > 0) {
      result.blocks.push_back(withDepth(words.Linear(starts[i]), starts[i], lastZ, false));
      at = starts[i];
    }
    result.blocks.push_back(withDepth(blockOf(pieces[i], at, ends[i], words), ends[i], lastZ, false));
    at = ends[i];
  }
  result.end = at;
  return result;
}

}  // namespace varnek
