// The line rasteriser against a plain reference (each pixel computed on its own), for lines inside,
// across and outside the clip rectangle, every pen pattern and XOR; and pixel rounding against
// llround.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "view/raster.h"
#include "view/view_set.h"

namespace varnek {
namespace {

// The target picture size, shared by Picture and the reference drawer.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A pixel buffer with a RasterTarget over it. pixels is declared first, so it exists before the
// constructor points target.bits at it. Every pixel starts at 0x10 so that untouched pixels differ
// from zero and XOR changes are visible.
struct Picture {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0x10u);
  RasterTarget target;
  Picture(int left, int top, int right, int bottom) {
    target.bits = pixels.data();
    target.width = kWidth;
    target.height = kHeight;
    target.stride = kWidth;
    target.SetClip(left, top, right, bottom);
  }
};

// Pixel i of the line (i = 0 .. steps - 1): one step along the longer axis, the other coordinate
// i * d / steps rounded half up; drawn when the pen's pattern is on at i and it lies in the clip.
void referenceLine(Picture& p, const RasterPen& pen, int x1, int y1, int x2, int y2) {
  // One on/off pattern per pen style, indexed by the style's value. Pixel i of the line looks up
  // position i modulo the pattern length, so each line starts its pattern afresh.
  static const std::vector<std::vector<int>> kPatterns = {
      {1}, {1, 0, 0}, {1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 0, 0, 1, 0, 0}, {1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0}};
  const std::vector<int>& on = kPatterns[static_cast<std::size_t>(pen.style)];
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  // The number of pixels is the longer of |dx| and |dy|. A line of zero length draws nothing.
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  // When |dx| equals |dy| the line counts as stepping along x.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const RasterTarget& t = p.target;
  for (std::int64_t i = 0; i < steps; ++i) {
    if (!on[static_cast<std::size_t>(i) % on.size()]) continue;
    const std::int64_t major = i * ((xMajor ? dx : dy) > 0 ? 1 : -1);
    // The rounded minor offset is floor((2 × i × d + steps) / (2 × steps)), which is i × d / steps
    // rounded half up.
    const std::int64_t num = 2 * i * (xMajor ? dy : dx) + steps;
    // C++ division truncates toward zero, so negative numerators are rounded down by hand. For
    // example, d = −3, steps = 4, i = 1 gives num = −2 and a minor offset of −((2 + 7) / 8) = −1,
    // which is −0.75 rounded.
    const std::int64_t minor = num >= 0 ? num / (2 * steps) : -((-num + 2 * steps - 1) / (2 * steps));
    const std::int64_t x = xMajor ? x1 + major : x1 + minor;
    const std::int64_t y = xMajor ? y1 + minor : y1 + major;
    // The clip's right and bottom edges are outside it.
    if (x < t.clipLeft || x >= t.clipRight || y < t.clipTop || y >= t.clipBottom) continue;
    std::uint32_t& px = p.pixels[static_cast<std::size_t>(y * kWidth + x)];
    px = pen.xorMode ? (px ^ pen.value) : pen.value;
  }
}

TEST(RasterLine, EveryLineMatchesThePlainReference) {
  struct Clip {
    int left, top, right, bottom;
  };
  // The whole picture, an inner rectangle, and a 2 × 2 clip that most lines miss or only graze.
  const Clip clips[] = {{0, 0, kWidth, kHeight}, {10, 8, 50, 40}, {31, 20, 33, 22}};
  const Canvas::PenStyle styles[] = {Canvas::PenStyle::Solid, Canvas::PenStyle::Dash, Canvas::PenStyle::Dot,
                                     Canvas::PenStyle::DashDot, Canvas::PenStyle::DashDotDot};
  // A fixed seed makes every run draw the same lines.
  std::mt19937 random(12345);
  // The range runs past every side of the 64 × 48 picture.
  std::uniform_int_distribution<int> coordinate(-30, 100);
  int compared = 0;
  for (const Clip& c : clips) {
    for (Canvas::PenStyle style : styles) {
      for (bool xorMode : {false, true}) {
        for (int n = 0; n < 300; ++n) {
          // A third of the lines well inside, the rest anywhere (across edges or outside).
          int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
          if (n % 3 == 0) {
            // Both ends are folded into the clip. std::max keeps the modulus from being zero for
            // an empty clip.
            x1 = c.left + std::abs(x1) % std::max(1, c.right - c.left);
            x2 = c.left + std::abs(x2) % std::max(1, c.right - c.left);
            y1 = c.top + std::abs(y1) % std::max(1, c.bottom - c.top);
            y2 = c.top + std::abs(y2) % std::max(1, c.bottom - c.top);
          }
          RasterPen pen;
          // The pen value changes with each line, so stale pixels from another value would be
          // seen.
          pen.value = 0x00A0B0C0u + static_cast<std::uint32_t>(n);
          pen.style = style;
          pen.xorMode = xorMode;
          Picture drawn(c.left, c.top, c.right, c.bottom), expected(c.left, c.top, c.right, c.bottom);
          RasterLine(drawn.target, pen, x1, y1, x2, y2);
          referenceLine(expected, pen, x1, y1, x2, y2);
          // The test stops at the first mismatch and prints the line, clip, style and mode.
          ASSERT_EQ(drawn.pixels, expected.pixels)
              << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << " clip " << c.left << "," << c.top << ","
              << c.right << "," << c.bottom << " style " << static_cast<int>(style) << " xor " << xorMode;
          ++compared;
        }
      }
    }
  }
  // 3 clips × 5 styles × 2 modes × 300 lines.
  EXPECT_EQ(compared, 3 * 5 * 2 * 300);
}

TEST(RasterLine, LinesFromCornerToCornerStayInside) {
  // The longest lines that lie wholly in the picture, in all eight directions.
  const int r = kWidth - 1, b = kHeight - 1;
  const int lines[][4] = {{0, 0, r, b}, {r, b, 0, 0}, {0, b, r, 0}, {r, 0, 0, b},
                          {0, 0, r, 0}, {r, 0, 0, 0}, {0, 0, 0, b}, {0, b, 0, 0}};
  for (const auto& l : lines) {
    RasterPen pen;
    pen.value = 0xFFFFFFu;
    Picture drawn(0, 0, kWidth, kHeight), expected(0, 0, kWidth, kHeight);
    RasterLine(drawn.target, pen, l[0], l[1], l[2], l[3]);
    referenceLine(expected, pen, l[0], l[1], l[2], l[3]);
    EXPECT_EQ(drawn.pixels, expected.pixels) << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
    // The end pixel is left out, so the start pixel is the corner that must be lit.
    EXPECT_EQ(drawn.pixels[static_cast<std::size_t>(l[1] * kWidth + l[0])], 0xFFFFFFu);
  }
}

TEST(RoundPixel, RoundsAsLlroundDoes) {
  // The values include halves, which llround rounds away from zero, the largest double below 0.5,
  // and values near 2^52 and 2^53, where doubles have no fraction bits left.
  const double values[] = {0.0,
                           0.5,
                           -0.5,
                           1.5,
                           -1.5,
                           2.5,
                           -2.5,
                           0.49999999999999994,
                           -0.49999999999999994,
                           1.4999999999999998,
                           -1.4999999999999998,
                           4503599627370495.5,
                           -4503599627370495.5,
                           4503599627370497.0,
                           9007199254740993.0,
                           1e18,
                           -1e18,
                           123456.49999,
                           -123456.50001,
                           std::nextafter(0.5, 1.0),
                           std::nextafter(-0.5, -1.0)};
  for (double v : values) EXPECT_EQ(RoundPixel(v), std::llround(v)) << v;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1e7, 1e7);
  for (int i = 0; i < 100000; ++i) {
    const double v = any(random);
    ASSERT_EQ(RoundPixel(v), std::llround(v)) << v;
    // floor(v) + 0.5 is always an exact half, the case where rounding rules differ.
    const double half = std::floor(v) + 0.5;  // exact halves
    ASSERT_EQ(RoundPixel(half), std::llround(half)) << half;
  }
  // llround's result is unspecified when the value is out of range or NaN, so RoundPixel is
  // compared with a fixed value instead: both cases give the most negative int64.
  EXPECT_EQ(RoundPixel(1e19), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(RoundPixel(std::nan("")), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace varnek
