// Fills with corners anywhere in the int range: widths and spans are worked out without
// overflowing, and what is drawn on the canvas is what the shape covers.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "view/pixel_canvas.h"

namespace varnek {
namespace {

constexpr std::uint32_t kFill = 0x00FF00;

// Per row: the first and one past the last filled column, or {-1, -1} when the row is empty.
struct Span {
  int from, to;
  bool operator==(const Span&) const = default;
};

Span rowSpan(const PixelCanvas& c, int y) {
  Span s{-1, -1};
  for (int x = 0; x < c.Width(); ++x) {
    if (c.Pixel(x, y) != kFill) continue;
    if (s.from < 0) s.from = x;
    s.to = x + 1;
  }
  return s;
}

int filledCount(const PixelCanvas& c) {
  int n = 0;
  for (std::uint32_t p : c.pixels()) n += p == kFill ? 1 : 0;
  return n;
}

TEST(RasterExtremes, EllipsesWithCornersAnywhereInTheIntRange) {
  constexpr int kW = 48, kH = 32;
  const Span all{0, kW}, none{-1, -1};
  struct Case {
    const char* name;
    int left, top, right, bottom;
    int firstRow, lastRow;  // rows holding `span`; every other row is empty
    Span span;
  };
  const Case cases[] = {
      // Centre near the canvas, radius 2^31: covers the whole canvas.
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, kH - 1, all},
      // A flat ellipse (one row high) given right to left, wider than the int range.
      {"flat, corners swapped", 2000000000, 5, -2000000000, 6, 5, 5, all},
      // Found by fuzzing: the height overflowed an int. Ten columns wide, centre x 5, and every
      // canvas row lies in the upper part of a very tall ellipse: columns 1 to 8.
      {"tall, height past the int range", 0, -537660675, 10, 1671198946, 0, kH - 1, Span{1, 9}},
      // Degenerate at the far corner: the one-pixel span must not step past INT_MAX.
      {"point at INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX, -1, -1, none},
      {"narrow at the far right", INT_MAX - 1, 0, INT_MAX, kH, -1, -1, none},
      {"narrow at the far left", INT_MIN, 0, INT_MIN + 2, kH, -1, -1, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelCanvas canvas(kW, kH);
    canvas.FillEllipse(c.left, c.top, c.right, c.bottom, kFill);
    for (int y = 0; y < kH; ++y) {
      SCOPED_TRACE("row " + std::to_string(y));
      const Span expected = (y >= c.firstRow && y <= c.lastRow) ? c.span : none;
      EXPECT_EQ(rowSpan(canvas, y), expected);
    }
  }
}

TEST(RasterExtremes, OnePointPolygonFillsItsPixelOnly) {
  struct Case {
    PixelPoint point;
    int filled;
  };
  const Case cases[] = {{{3, 4}, 1}, {{INT_MAX, INT_MAX}, 0}, {{INT_MIN, INT_MIN}, 0}, {{INT_MAX, 4}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    PixelCanvas canvas(10, 10);
    canvas.FillPolygon(&c.point, 1, kFill);
    EXPECT_EQ(filledCount(canvas), c.filled);
    if (c.filled == 1) {
      EXPECT_EQ(canvas.Pixel(c.point.x, c.point.y), kFill);
    }
  }
}

}  // namespace
}  // namespace varnek
