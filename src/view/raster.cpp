/*
 * Draws lines, rectangles, polygons and ellipses into a block of 32-bit pixels, writing only
 * pixels inside the target's clip rectangle. RasterLine walks the longer axis and keeps the
 * rounded minor coordinate exact with a quotient and remainder. When a line may leave the clip
 * rectangle, ClipRange first cuts the walk to it, and the dash pattern is indexed by step number.
 * RasterFillRect writes the clipped spans that the polygon and ellipse fills produce row by row,
 * and the polygon fill also draws its outline with RasterLine. The fills sample pixel centres, so
 * a pixel is filled when its centre lies inside the shape.
 */
#include "view/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace varnek {

namespace {

// Dash patterns, one entry a pixel: 1 drawn, 0 left alone.
struct Pattern {
  // Pixel on/off flags, read only up to `period`; the pattern starts over after `period` steps.
  std::array<std::uint8_t, 12> on;
  int period;
};
constexpr Pattern kSolid{{1}, 1};
constexpr Pattern kDot{{1, 0, 0}, 3};
constexpr Pattern kDash{{1, 1, 1, 1, 1, 0, 0}, 7};
constexpr Pattern kDashDot{{1, 1, 1, 1, 0, 0, 1, 0, 0}, 9};
constexpr Pattern kDashDotDot{{1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0}, 12};

// Styles without a pattern of their own, Solid among them, draw solid.
const Pattern& patternOf(Canvas::PenStyle style) {
  switch (style) {
    case Canvas::PenStyle::Dot:
      return kDot;
    case Canvas::PenStyle::Dash:
      return kDash;
    case Canvas::PenStyle::DashDot:
      return kDashDot;
    case Canvas::PenStyle::DashDotDot:
      return kDashDotDot;
    default:
      return kSolid;
  }
}

inline bool inClip(const RasterTarget& t, std::int64_t x, std::int64_t y) {
  return x >= t.clipLeft && x < t.clipRight && y >= t.clipTop && y < t.clipBottom;
}

// There is no bounds check here: callers pass only pixels inside the clip rectangle, which SetClip
// keeps within the block. In XOR mode the bits set in `value` are flipped; otherwise the pixel is
// replaced.
inline void put(RasterTarget& t, int x, int y, std::uint32_t value, bool xorMode) {
  std::uint32_t& p =
      t.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.stride) + static_cast<std::size_t>(x)];
  p = xorMode ? (p ^ value) : value;
}

// Floor division for a positive divisor.
inline std::int64_t floorDiv(__int128 a, std::int64_t b, std::int64_t& remainder) {
  // C++ division truncates towards zero, so a negative remainder is raised by b and the quotient
  // lowered by one. For example, -7 / 4 gives -1 remainder -3, which is corrected to -2 remainder
  // 1. The remainder always ends in [0, b).
  __int128 q = a / b;
  __int128 r = a % b;
  if (r < 0) {
    r += b;
    --q;
  }
  remainder = static_cast<std::int64_t>(r);
  return static_cast<std::int64_t>(q);
}

}  // namespace

// The part [t0, t1] of the line from (x1, y1) by (dx, dy) inside the box; false when none.
bool ClipRange(double x1, double y1, double dx, double dy, double left, double top, double right,
               double bottom, double& t0, double& t1) {
  // Each edge k limits t by p[k] * t <= q[k]. A p[k] of zero means the line runs parallel to that
  // edge and lies wholly outside when q[k] < 0. A negative p[k] can raise t0 and a positive one
  // lower t1; points on an edge count as inside.
  t0 = 0.0;
  t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  return t0 <= t1;
}

void RasterTarget::SetClip(int left, int top, int right, int bottom) {
  // Right and bottom are clamped to at least left and top, so a rectangle given backwards becomes
  // empty rather than inverted. With an empty clip, RasterLine returns at once and the fills write
  // nothing.
  clipLeft = std::clamp(left, 0, width);
  clipTop = std::clamp(top, 0, height);
  clipRight = std::clamp(right, clipLeft, width);
  clipBottom = std::clamp(bottom, clipTop, height);
}

void RasterLine(RasterTarget& t, const RasterPen& pen, int x1, int y1, int x2, int y2) {
  if (t.bits == nullptr || t.clipLeft >= t.clipRight || t.clipTop >= t.clipBottom) return;
  const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
  const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
  // Steps 0 to steps-1 are drawn, so the end pixel is left out and a zero-length line draws
  // nothing.
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0) return;
  // XOR pens are always one pixel wide. A wider pen stamps a square from `before` to `after`
  // around each pixel: width 4 gives before 1 and after 2, covering x-1 to x+2.
  const int width = pen.xorMode ? 1 : std::max(1, pen.width);
  const int before = (width - 1) / 2;
  const int after = width / 2;

  // A one-pixel line with both ends in the clip rectangle (most segments of a plot) has every
  // pixel in it: no clipping, and the start values of the walk below are known.
  const bool inside = width == 1 && inClip(t, x1, y1) && inClip(t, x2, y2);
  std::int64_t i0 = 0, i1 = steps - 1;
  if (!inside) {
    // Only the steps whose pixel can lie in the clip rectangle are walked.
    double t0, t1;
    // The box is widened by the pen's reach plus one pixel, so steps whose square still overlaps
    // the clip edge are kept. The extra step at each end of [i0, i1] covers the rounding of t0 and
    // t1 into step numbers; the per-pixel clip tests below still decide what is written.
    if (!ClipRange(x1, y1, static_cast<double>(dx), static_cast<double>(dy), t.clipLeft - after - 1.0,
                   t.clipTop - after - 1.0, t.clipRight + before + 1.0, t.clipBottom + before + 1.0, t0, t1))
      return;
    const double s = static_cast<double>(steps);
    i0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(t0 * s)) - 1);
    i1 = std::min<std::int64_t>(steps - 1, static_cast<std::int64_t>(std::ceil(t1 * s)) + 1);
    if (i0 > i1) return;
  }

  // Along the longer axis one pixel a step; the other coordinate is round(i * d / steps), kept
  // as a quotient and remainder so that each step costs additions only.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  // The minor value is floor((2 i d + steps) / den), which rounds halves up, and rem holds that
  // numerator modulo den. Since |d| <= steps, adding 2d moves rem by at most den, so one carry a
  // step is enough. For d = 2 and steps = 5, rem runs 5, 9, 13 to 3, then 7, giving minors 0, 0,
  // 1, 1.
  const std::int64_t den = 2 * steps;
  std::int64_t rem = steps;  // step 0: round(0) = 0, remainder `steps`
  // Starting partway along the line needs the quotient directly. For far-off coordinates 2 * i0 *
  // d can exceed 64 bits, hence the 128-bit product.
  std::int64_t minor = i0 == 0 ? 0 : floorDiv(static_cast<__int128>(2) * i0 * minorDelta + steps, den, rem);
  std::int64_t major = i0 * majorStep;
  const std::int64_t baseMajor = xMajor ? x1 : y1;
  const std::int64_t baseMinor = xMajor ? y1 : x1;
  const Pattern& pattern = patternOf(pen.style);
  const std::int64_t twoDelta = 2 * minorDelta;
  // The phase comes from i0, so a clipped line shows the same dashes as the whole line from (x1,
  // y1).
  int phase = static_cast<int>(i0 % pattern.period);

  for (std::int64_t i = i0; i <= i1; ++i) {
    if (pattern.on[static_cast<std::size_t>(phase)]) {
      const std::int64_t a = baseMajor + major;
      const std::int64_t b = baseMinor + minor;
      const std::int64_t x = xMajor ? a : b;
      const std::int64_t y = xMajor ? b : a;
      if (inside) {
        // With both ends inside the convex clip rectangle, every pixel between them is inside too,
        // so no test is needed.
        put(t, static_cast<int>(x), static_cast<int>(y), pen.value, pen.xorMode);
      } else if (width == 1) {
        if (inClip(t, x, y)) put(t, static_cast<int>(x), static_cast<int>(y), pen.value, pen.xorMode);
      } else {
        // Squares use plain writes; xorMode never reaches this path because XOR forces width 1.
        for (std::int64_t yy = y - before; yy <= y + after; ++yy)
          for (std::int64_t xx = x - before; xx <= x + after; ++xx)
            if (inClip(t, xx, yy)) put(t, static_cast<int>(xx), static_cast<int>(yy), pen.value, false);
      }
    }
    if (++phase == pattern.period) phase = 0;
    major += majorStep;
    rem += twoDelta;
    if (rem >= den) {
      rem -= den;
      ++minor;
    } else if (rem < 0) {
      rem += den;
      --minor;
    }
  }
}

void RasterFillRect(RasterTarget& t, int left, int top, int right, int bottom, std::uint32_t value) {
  if (t.bits == nullptr) return;
  // A rectangle with right <= left or bottom <= top after clipping writes nothing; the max keeps
  // each fill range from running backwards.
  const int x0 = std::max(left, t.clipLeft), x1 = std::min(right, t.clipRight);
  const int y0 = std::max(top, t.clipTop), y1 = std::min(bottom, t.clipBottom);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = t.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.stride);
    std::fill(row + x0, row + std::max(x0, x1), value);
  }
}

namespace {

// The end of a span that holds at least the pixel at `from`; `from` + 1 cannot pass the int range.
int spanEnd(int from, int to) {
  // For example, from 5 and to 5 give 6, which is one pixel. When from is INT_MAX, it is returned
  // unchanged and the span is empty.
  return to > from ? to : (from < std::numeric_limits<int>::max() ? from + 1 : from);
}

}  // namespace

void RasterFillPolygon(RasterTarget& t, const PixelPoint* points, int count, std::uint32_t value) {
  if (t.bits == nullptr || points == nullptr || count <= 0) return;
  double top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<double>(top, points[i].y);
    bottom = std::max<double>(bottom, points[i].y);
  }
  // Rows are clamped to ±1e9 before the int cast so that far-off vertices keep the cast in range,
  // then limited to the clip rows; y1 is inclusive.
  const int y0 = std::max(t.clipTop, static_cast<int>(std::max(top, -1e9)));
  const int y1 = std::min(t.clipBottom - 1, static_cast<int>(std::min(bottom, 1e9)));
  double crossings[64];
  for (int y = y0; y <= y1; ++y) {
    // Pixel centres of the row inside the polygon, by the even-odd rule.
    const double yc = y + 0.5;
    int n = 0;
    // At most 64 crossings are gathered a row; edges past that are not counted for that row.
    for (int i = 0; i < count && n < 64; ++i) {
      const PixelPoint& a = points[i];
      const PixelPoint& b = points[(i + 1) % count];
      // Vertices are pixel coordinates, so their centres sit at +0.5, and the crossing x is in
      // that same centre frame.
      const double ay = a.y + 0.5, by = b.y + 0.5;
      // An edge counts only when one end is above the row centre and the other at or below it.
      // Horizontal edges therefore never count, and a vertex on the row is counted once where the
      // outline passes through and zero or two times at a peak, which keeps the crossings paired.
      if ((ay <= yc) == (by <= yc)) continue;
      crossings[n++] = a.x + 0.5 + (yc - ay) * (static_cast<double>(b.x) - a.x) / (by - ay);
    }
    std::sort(crossings, crossings + n);
    for (int k = 0; k + 1 < n; k += 2) {
      const double xa = std::max<double>(crossings[k], t.clipLeft - 1.0);
      const double xb = std::min<double>(crossings[k + 1], t.clipRight + 1.0);
      // Pixel px is filled when its centre px + 0.5 lies in [xa, xb): crossings 2.5 and 6.5 give
      // pixels 2 to 5. Clamping to one pixel beyond the clip keeps the casts in int range.
      const int from = static_cast<int>(std::ceil(xa - 0.5));
      const int to = static_cast<int>(std::ceil(xb - 0.5));
      RasterFillRect(t, from, y, to, y + 1, value);
    }
  }
  // The outline belongs to the shape, so thin shapes still show.
  RasterPen pen;
  pen.value = value;
  for (int i = 0; i < count; ++i) {
    const PixelPoint& a = points[i];
    const PixelPoint& b = points[(i + 1) % count];
    // Each edge leaves out its end pixel, which is the first pixel of the next edge, so the closed
    // outline has no gaps. With a single point, the only edge has zero length and draws nothing.
    RasterLine(t, pen, a.x, a.y, b.x, b.y);
  }
  // A lone point therefore gets its pixel filled here.
  if (count == 1)
    RasterFillRect(t, points[0].x, points[0].y, spanEnd(points[0].x, points[0].x), spanEnd(points[0].y, points[0].y),
                   value);
}

void RasterFillEllipse(RasterTarget& t, int left, int top, int right, int bottom, std::uint32_t value) {
  if (t.bits == nullptr) return;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // Widths in 64 bits: the corners may be any int.
  if (static_cast<std::int64_t>(right) - left <= 2 || static_cast<std::int64_t>(bottom) - top <= 2) {
    RasterFillRect(t, left, top, spanEnd(left, right), spanEnd(top, bottom), value);
    return;
  }
  const double cx = (static_cast<double>(left) + right) / 2.0;
  const double cy = (static_cast<double>(top) + bottom) / 2.0;
  const double rx = (static_cast<double>(right) - left) / 2.0;
  const double ry = (static_cast<double>(bottom) - top) / 2.0;
  // Rows run from top up to but not including bottom, within the clip rows.
  const int y0 = std::max(top, t.clipTop), y1 = std::min(bottom, t.clipBottom);
  for (int y = y0; y < y1; ++y) {
    // A row is kept when its centre y + 0.5 lies within ry of cy, and the pixels filled are those
    // whose centres lie within `half` of cx. For a box 0 to 4 wide on the centre row, cx = 2 and
    // half = 2, so from = ceil(-0.5) = 0 and to = floor(3.5) + 1 = 4, filling pixels 0 to 3.
    const double e = (y + 0.5 - cy) / ry;
    if (e * e > 1.0) continue;
    const double half = rx * std::sqrt(1.0 - e * e);
    const int from = static_cast<int>(std::ceil(cx - half - 0.5));
    const int to = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
    RasterFillRect(t, from, y, to, y + 1, value);
  }
}

}  // namespace varnek
