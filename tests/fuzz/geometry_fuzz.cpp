// Feeds numbers from the input to the geometry kernel and the element store. The first byte picks
// how numbers are read: raw doubles (any bit pattern: NaN, infinities, huge values) or small
// grid values (so that coincident points, tangent circles and parallel lines come up often).
// Checked: no crash or hang, a successful result never holds a value that is not a finite
// number, angles stay in 0 <= a < 360, and the store's extents never turn into non-numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/headless_ui.h"
#include "base/run_flags.h"
#include "cad/element_geometry.h"
#include "cad/element_store.h"
#include "cad/geo_report.h"
#include "cad/geometry.h"

namespace {

using namespace varnek;

// Turns fuzz bytes into numbers. Grid mode uses one byte per number and raw mode eight. Past the
// end, next8 yields 0, so reading never fails: raw mode then gives 0.0 and grid mode gives -8.0.
class Reader {
public:
  // The constructor consumes byte 0, whose low bit picks grid mode. The caller's first next8
  // therefore reads byte 1.
  Reader(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) { m_grid = next8() & 1; }
  bool more() const { return m_pos < m_size; }
  std::uint8_t next8() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  double number() {
    if (m_grid) {
      // Quarter steps from -8 to +7.75, with a rare exact tiny offset.
      const std::uint8_t b = next8();
      // Example: b = 0x45 gives (5 - 32) / 4 = -6.75, then 0x40 adds 1e-6 to give -6.749999. With
      // 0x80 also set (0xC5) the sign flips to 6.749999.
      double v = (static_cast<int>(b & 0x3F) - 32) / 4.0;
      if (b & 0x40) v += 1e-6;
      if (b & 0x80) v = -v;
      return v;
    }
    double v = 0;
    std::uint8_t bytes[8] = {};
    for (std::uint8_t& b : bytes) b = next8();
    // Copies the eight bytes in host byte order, so every bit pattern, including NaN, infinities
    // and subnormals, can appear.
    std::memcpy(&v, bytes, sizeof v);
    return v;
  }
  Point2 point() { return {number(), number(), number()}; }
  Line2 line() { return {point(), point()}; }
  // The radius is an unchecked number, so zero, negative and non-finite radii all reach the
  // kernel.
  Circle2 circle() { return {point(), number()}; }

private:
  const std::uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
  bool m_grid = false;
};

// Traps rather than returning, so the fuzzer records the failing requirement as a crash.
void require(bool ok) {
  if (!ok) __builtin_trap();
}
bool finite(double v) {
  return std::isfinite(v);
}
bool finite(const Point2& p) {
  return finite(p.x) && finite(p.y) && finite(p.z);
}
bool finite(const Line2& l) {
  return finite(l.start) && finite(l.end);
}
bool finite(const Circle2& c) {
  return finite(c.centre) && finite(c.radius);
}
bool finite(const PointPair& p) {
  return finite(p.first) && finite(p.second);
}
bool finite(const LineForm& f) {
  return finite(f.dx) && finite(f.dy) && finite(f.a) && finite(f.b) && finite(f.c);
}

// A successful result must hold only finite numbers. Every result code, success or not, must be 0
// or lie in 902..909.
template <class T>
void check(const GeoResult<T>& r) {
  if (r.ok()) require(finite(r.value));
  const int code = static_cast<int>(r.code);
  require(code == 0 || (code >= 902 && code <= 909));
}

bool angleInRange(double a) {
  return a >= 0.0 && a < 360.0;
}
// Values small enough that a fixed tolerance can judge the result.
bool moderate(double v) {
  return std::fabs(v) <= 1000.0;
}
bool moderate(const Circle2& c) {
  return moderate(c.centre.x) && moderate(c.centre.y) && moderate(c.radius);
}
bool moderate(const Point2& p) {
  return moderate(p.x) && moderate(p.y);
}

void runKernel(Reader& in, GeoReporter& reporter) {
  const double mae = kDefaultMaxArcError;
  // 22 selectors: 0..20 are listed cases and 21 falls to default. Each case reads as many numbers
  // as its calls need.
  switch (in.next8() % 22) {
    case 0: {
      const double a = in.number();
      // Required for every input, NaN and infinity included, because angleInRange is false for
      // NaN.
      require(angleInRange(NormalizeAngle(a)));
      const Point2 p = in.point(), q = in.point();
      require(angleInRange(Angle(p, q)));
      const double d = Distance(p, q);
      require(finite(d) && d >= 0.0);
      require(finite(Distance3(p, q)));
      break;
    }
    case 1: {
      const double s = in.number(), e = in.number();
      const double ccw = Sweep(s, e, false), cw = Sweep(s, e, true);
      require(finite(ccw) && finite(cw));
      require(finite(ArcLength(s, e, in.number())));
      break;
    }
    case 2: {
      const Arc2 arc{in.point(), in.number(), in.number(), in.number()};
      const PointPair ends = ArcEnds(arc);
      const Point2 mid = ArcMidpoint(arc);
      // Ends and midpoint are required to be finite only for a finite centre and a radius below
      // 1e12. Other arcs are run only for crashes.
      if (std::fabs(arc.radius) < 1e12 && finite(arc.centre)) require(finite(ends) && finite(mid));
      break;
    }
    case 3:
      // Arguments of one call are evaluated in an unspecified order, so which bytes land in which
      // line is fixed only for a given build.
      check(IntersectLines(in.line(), in.line()));
      break;
    case 4: {
      const Line2 l = in.line();
      check(LineDirection(l));
      const Point2 p = in.point();
      const Point2 f = Foot(l, p);
      // For moderate input the foot is a number.
      if (finite(l) && finite(p) && std::fabs(l.start.x) < 1e6 && std::fabs(l.start.y) < 1e6 &&
          std::fabs(l.end.x) < 1e6 && std::fabs(l.end.y) < 1e6 && std::fabs(p.x) < 1e6 &&
          std::fabs(p.y) < 1e6)
        require(finite(f.x) && finite(f.y));
      break;
    }
    case 5:
      check(IntersectLineCircle(in.line(), in.circle(), mae));
      break;
    case 6:
      check(IntersectCircles(in.circle(), in.circle(), mae));
      break;
    case 7:
      check(IntersectLineCircleByDistance(in.line(), in.circle()));
      break;
    case 8:
      check(IntersectLineCircleNearest(in.line(), in.circle(), in.point()));
      break;
    case 9:
      check(TangentLineFromPoint(in.circle(), in.point(), in.point(), mae));
      break;
    case 10: {
      const Line2 l = in.line();
      const Point2 side = in.point();
      const double d = in.number();
      const Line2 o = OffsetLine(l, side, d);
      // Finiteness of the offset line is required only when every input is finite and below 1e6 in
      // size.
      if (finite(l) && finite(side) && finite(d) && std::fabs(d) < 1e6 && std::fabs(side.x) < 1e6 &&
          std::fabs(side.y) < 1e6 && std::fabs(l.start.x) < 1e6 && std::fabs(l.start.y) < 1e6 &&
          std::fabs(l.end.x) < 1e6 && std::fabs(l.end.y) < 1e6)
        require(finite(o));
      // The offset circle is computed only to reach its code; its value is not checked.
      const Circle2 c = OffsetCircle(in.circle(), side, d);
      (void)c;
      break;
    }
    case 11:
      check(CircleThrough3Points(in.point(), in.point(), in.point()));
      break;
    case 12:
      // Calls given &reporter pass their warnings through the GeoReporter to the headless ui.
      check(ArcThrough2Points(in.point(), in.point(), in.number(), in.point(), in.number(), &reporter));
      break;
    case 13:
      check(CircleTangentTo2Lines(in.line(), in.point(), in.line(), in.point(), in.number()));
      break;
    case 14:
      check(CircleTangentToLineAndArc(in.line(), in.circle(), in.point(), in.number()));
      break;
    case 15:
      check(CircleThroughPointTangentToLine(in.line(), in.point(), in.point(), in.number(), &reporter));
      break;
    case 16:
      check(CircleThroughPointTangentToArc(in.circle(), in.point(), in.point(), in.number(), mae));
      break;
    case 17:
      check(CircleTangentTo3Lines(in.line(), in.line(), in.line()));
      break;
    case 18: {
      CadElement a, b;
      // Kinds 0..9 by modulo. Every entry of p is filled, whatever the kind uses.
      a.type = static_cast<ElementType>(in.next8() % 10);
      b.type = static_cast<ElementType>(in.next8() % 10);
      for (double& v : a.p) v = in.number();
      for (double& v : b.p) v = in.number();
      const Point2 ref = in.point();
      check(IntersectElements(a, b, ref, mae));
      check(IntersectLineElements(a, b, &reporter));
      (void)NearestPointOnElement(a, ref);
      (void)NearerEnd(b, ref);
      break;
    }
    case 19: {
      // A result found by a construction satisfies its defining distances for moderate input.
      const Circle2 c{{in.number(), in.number(), 0}, std::fabs(in.number()) + 0.5};
      const Point2 p = in.point();
      const GeoResult<Line2> t = TangentLineFromPoint(c, p, in.point(), mae);
      check(t);
      // Checked only when p lies more than 0.01 outside the circle. The tangent end must then be
      // on the circle within 1e-3*(1+r); for example, r = 2 allows 0.003.
      if (t.ok() && moderate(c) && moderate(p) && Distance(p, c.centre) > c.radius + 0.01) {
        const double r = std::hypot(t.value.end.x - c.centre.x, t.value.end.y - c.centre.y);
        require(std::fabs(r - c.radius) < 1e-3 * (1 + c.radius));
      }
      break;
    }
    case 20: {
      const Circle2 a{{in.number(), in.number(), 0}, std::fabs(in.number()) + 0.25};
      const Circle2 b{{in.number(), in.number(), 0}, std::fabs(in.number()) + 0.25};
      const GeoResult<PointPair> r = IntersectCircles(a, b, mae);
      check(r);
      const double d = std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y);
      // Circles that truly cross give points on both circles.
      if (r.ok() && moderate(a) && moderate(b) && d < a.radius + b.radius - 0.01 &&
          d > std::fabs(a.radius - b.radius) + 0.01) {
        // Example: centres (0,0) and (1.5,0), both radii 1, give d = 1.5, which is inside (0.01,
        // 1.99). Both points, (0.75, ±0.661), must then be within 1e-6 of each circle.
        for (const Point2& q : {r.value.first, r.value.second}) {
          require(std::fabs(std::hypot(q.x - a.centre.x, q.y - a.centre.y) - a.radius) < 1e-6);
          require(std::fabs(std::hypot(q.x - b.centre.x, q.y - b.centre.y) - b.radius) < 1e-6);
        }
      }
      break;
    }
    default: {
      const GeoResult<Point2> r = IntersectLines(in.line(), in.line());
      check(r);
      // The reporter also receives code 0, the success code.
      reporter.Report(static_cast<int>(r.code));
      break;
    }
  }
}

// Makes up to 64 elements. After each one it applies one random edit, then checks the extents.
void runStore(Reader& in, ElementStore& store) {
  store.Clear();
  for (int n = 0; n < 64 && in.more(); ++n) {
    NewElement e;
    const std::uint8_t kind = in.next8();
    e.type = static_cast<ElementType>(kind % 10);
    e.style = (kind >> 4) * 2;  // 0, 2, ... 30: takes in 2, 10 and 20
    // The byte minus 1 gives -1..254, so layers -1 and 0 reach Make as well.
    e.layer = static_cast<int>(in.next8()) - 1;
    e.view = in.next8() % 5;
    for (double& v : e.p) v = in.number();
    store.Make(e);
    switch (in.next8() % 6) {
      case 0:
        // The index runs from 0 to count() inclusive, so both ends of the range reach Delete.
        store.Delete(in.next8() % (store.count() + 1));
        break;
      case 1:
        store.UndeleteLast();
        break;
      case 2:
        store.RecomputeExtents();
        break;
      case 3:
        store.DeleteDuplicates();
        break;
      case 4:
        // Any byte serves as the layer number, so values outside the usual layer range are passed
        // too.
        store.layers().SetVisible(in.next8(), in.next8() & 1);
        break;
      default:
        break;
    }
    const DrawingExtents& b = store.extents();
    require(!std::isnan(b.minX) && !std::isnan(b.maxX) && !std::isnan(b.minY) && !std::isnan(b.maxY) &&
            !std::isnan(b.maxZ));
    // Extents must stay within plus or minus kCoordinateLimit on both axes.
    require(b.minX >= -kCoordinateLimit && b.maxX <= kCoordinateLimit);
    require(b.minY >= -kCoordinateLimit && b.maxY <= kCoordinateLimit);
  }
  // Undeletes everything at the end of the input.
  store.UndeleteAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // One store for the whole run: it is cleared at the start of every store input.
  static HeadlessUi ui;
  // Static, so one store serves the whole run. Only store inputs use it, and runStore clears it
  // first.
  static std::unique_ptr<ElementStore> store = std::make_unique<ElementStore>(ui);
  RunFlags flags;
  // Clears old messages so the static ui does not build up messages across runs.
  ui.ClearMessages();
  GeoReporter reporter(ui, flags);
  Reader in(data, size);
  // Byte 1 sends one value in eight (0, 8, 16, ...) to the store test. The kernel loop stops
  // because each runKernel call consumes at least its selector byte.
  if (in.next8() % 8 == 0) {
    runStore(in, *store);
  } else {
    while (in.more()) runKernel(in, reporter);
  }
  return 0;
}
