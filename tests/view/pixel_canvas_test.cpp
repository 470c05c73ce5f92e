/*
 * Draws on the software PixelCanvas and reads the result back pixel by pixel. The tests cover line
 * end points, XOR drawing, pen patterns and pen codes, lines far outside the canvas, the clip
 * rectangle, filled polygons and ellipses, wide pens and reads outside the canvas. litPixels turns
 * a canvas into the set of pixels that differ from a background, so each test can compare exact
 * pixel sets or counts.
 */
#include "view/pixel_canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace varnek {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kCyan = 0xFFFF00;  // red in the low byte: 0, 255, 255

std::set<std::pair<int, int>> litPixels(const PixelCanvas& c, std::uint32_t background = 0) {
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != background) lit.insert({x, y});
  return lit;
}

TEST(PixelCanvas, LinesLeaveOutTheirLastPixel) {
  PixelCanvas c(20, 20);
  c.SetPen(kWhite, Canvas::PenStyle::Solid, 1, false);
  c.Line(2, 5, 7, 5);
  // The end point (7, 5) is left out, so a 5-pixel run lights 5 pixels.
  EXPECT_EQ(litPixels(c), (std::set<std::pair<int, int>>{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}));
  c.Fill(0);
  c.Line(3, 3, 3, 3);  // no length: nothing
  EXPECT_TRUE(litPixels(c).empty());
  c.Line(0, 0, 4, 2);  // a diagonal: one pixel per column
  // There are 4 steps along x, and y is i × 2 / 4 rounded half up: i = 1 gives 0.5, which rounds
  // to 1; i = 2 gives 1; i = 3 gives 1.5, which rounds to 2.
  EXPECT_EQ(litPixels(c), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
}

TEST(PixelCanvas, XorDrawnTwiceLeavesTheBackground) {
  // The backgrounds are black, white and a colour that is neither, so XOR is checked on every kind
  // of channel value.
  for (std::uint32_t background : {0x000000u, 0xFFFFFFu, 0xC0DCC0u}) {
    PixelCanvas c(50, 40, background);
    c.SetPen(kWhite, Canvas::PenStyle::Solid, 1, true);
    // A closed outline: every joint is touched once, so no pixel is left behind.
    const PixelPoint square[4] = {{5, 5}, {30, 5}, {30, 30}, {5, 30}};
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < 4; ++i)
        c.Line(square[i].x, square[i].y, square[(i + 1) % 4].x, square[(i + 1) % 4].y);
      if (pass == 0) {
        // Each side is 25 pixels long with its end left out, so the four sides light 4 × 25 = 100
        // pixels, and each corner is counted once.
        EXPECT_EQ(litPixels(c, background).size(), 100u) << background;
        // XOR with white flips every bit of the three colour bytes.
        EXPECT_EQ(c.Pixel(5, 5), background ^ kWhite);
      }
    }
    // The second pass flips the same pixels back, so nothing differs from the background.
    EXPECT_TRUE(litPixels(c, background).empty()) << background;
  }
}

TEST(PixelCanvas, DottedAndDashedPensLeaveGaps) {
  struct Case {
    Canvas::PenStyle style;
    int lit;  // of a 36-pixel line
  };
  // Expected lit counts on a 36-pixel line: Dot lights one pixel in three (12), DashDot 20 and
  // DashDotDot 18.
  for (const Case& k : {Case{Canvas::PenStyle::Solid, 36}, Case{Canvas::PenStyle::Dot, 12},
                        Case{Canvas::PenStyle::DashDot, 20}, Case{Canvas::PenStyle::DashDotDot, 18}}) {
    PixelCanvas c(40, 3);
    c.SetPen(kCyan, k.style, 1, false);
    c.Line(0, 1, 36, 1);
    EXPECT_EQ(static_cast<int>(litPixels(c).size()), k.lit);
  }
  // Pen codes 1 to 4 select the four styles, and 10 and 20 map the same as 1 and 2. Code 0 falls
  // back to Solid.
  EXPECT_EQ(PenStyleForCode(1), Canvas::PenStyle::Solid);
  EXPECT_EQ(PenStyleForCode(10), Canvas::PenStyle::Solid);
  EXPECT_EQ(PenStyleForCode(2), Canvas::PenStyle::Dot);
  EXPECT_EQ(PenStyleForCode(20), Canvas::PenStyle::Dot);
  EXPECT_EQ(PenStyleForCode(3), Canvas::PenStyle::DashDot);
  EXPECT_EQ(PenStyleForCode(4), Canvas::PenStyle::DashDotDot);
  EXPECT_EQ(PenStyleForCode(0), Canvas::PenStyle::Solid);
}

TEST(PixelCanvas, FarAwayLinesAreCutBeforeAnyPixelIsTouched) {
  PixelCanvas c(100, 100);
  c.SetPen(kWhite, Canvas::PenStyle::Solid, 1, false);
  // From far left to far right through row 50: exactly the 100 pixels of the row.
  c.Line(-2000000000, 50, 2000000000, 50);
  EXPECT_EQ(litPixels(c).size(), 100u);
  // The same pixels as the uncut line would give where it crosses the canvas.
  PixelCanvas cut(100, 100), whole(300, 300);
  cut.SetPen(kWhite, Canvas::PenStyle::Solid, 1, false);
  whole.SetPen(kWhite, Canvas::PenStyle::Solid, 1, false);
  // Both lines have the same slope and steps. The second starts at the corner of a larger canvas,
  // offset by (150, 37), so the pixel choices must agree wherever the first crosses its canvas.
  cut.Line(-150, -37, 250, 161);
  whole.Line(0, 0, 400, 198);  // the same line moved by (150, 37)
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) EXPECT_EQ(cut.Pixel(x, y), whole.Pixel(x + 150, y + 37)) << x << "," << y;
}

TEST(PixelCanvas, ClipRectangleLimitsEveryShape) {
  PixelCanvas c(40, 40);
  // The clip is left, top, right, bottom with the right and bottom edges left out, so it spans
  // columns and rows 10 to 19.
  c.SetClip(10, 10, 20, 20);
  c.SetPen(kWhite, Canvas::PenStyle::Solid, 1, false);
  c.Line(0, 15, 40, 15);
  c.FillEllipse(0, 0, 40, 40, kWhite);
  const PixelPoint triangle[3] = {{0, 0}, {39, 0}, {0, 39}};
  c.FillPolygon(triangle, 3, kWhite);
  // The last fill covers the whole clip, so exactly its 10 × 10 pixels are lit.
  c.FillRect(0, 0, 40, 40, kWhite);
  for (const auto& [x, y] : litPixels(c)) {
    EXPECT_GE(x, 10);
    EXPECT_LT(x, 20);
    EXPECT_GE(y, 10);
    EXPECT_LT(y, 20);
  }
  EXPECT_EQ(litPixels(c).size(), 100u);
  // After ResetClip, drawing reaches the canvas edge again.
  c.ResetClip();
  c.Line(0, 0, 5, 0);
  EXPECT_EQ(c.Pixel(0, 0), kWhite);
}

TEST(PixelCanvas, FilledShapesCoverTheirInsideAndOutline) {
  PixelCanvas c(60, 60);
  const PixelPoint square[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  c.FillPolygon(square, 4, kCyan);
  // Unlike a line, a filled polygon includes its far edge: columns and rows 10 to 30 inclusive
  // make 21 × 21.
  EXPECT_EQ(litPixels(c).size(), 21u * 21u);
  EXPECT_EQ(c.Pixel(10, 10), kCyan);
  EXPECT_EQ(c.Pixel(30, 30), kCyan);
  EXPECT_EQ(c.Pixel(31, 30), 0u);
  c.Fill(0);
  c.FillEllipse(20, 20, 41, 41, kCyan);  // radius 10.5 about (30.5, 30.5)
  EXPECT_EQ(c.Pixel(30, 30), kCyan);
  EXPECT_EQ(c.Pixel(20, 30), kCyan);
  EXPECT_EQ(c.Pixel(20, 20), 0u);
  const auto lit = litPixels(c).size();
  // The lit area must be within 20 pixels of π × 10.5².
  EXPECT_NEAR(static_cast<double>(lit), 3.14159 * 10.5 * 10.5, 20.0);
}

TEST(PixelCanvas, WidePensPaintSquares) {
  PixelCanvas c(20, 20);
  // A pen width of 2 paints a 2 × 2 square at each pixel of the line.
  c.SetPen(kWhite, Canvas::PenStyle::Solid, 2, false);
  c.Line(5, 5, 10, 5);
  // Pixels 5..9 of the row, each a 2 x 2 square: columns 5..10, rows 5 and 6.
  EXPECT_EQ(litPixels(c).size(), 12u);
  EXPECT_EQ(c.Pixel(5, 6), kWhite);
  EXPECT_EQ(c.Pixel(10, 6), kWhite);
  // Column 11 lies past the last square.
  EXPECT_EQ(c.Pixel(11, 5), 0u);
}

TEST(PixelCanvas, PixelsOutsideReadAsZero) {
  PixelCanvas c(4, 4, 0x123456);
  EXPECT_EQ(c.Pixel(0, 0), 0x123456u);
  // Reads at a negative or past-the-end column or row give 0 rather than the fill colour.
  EXPECT_EQ(c.Pixel(-1, 0), 0u);
  EXPECT_EQ(c.Pixel(4, 0), 0u);
  EXPECT_EQ(c.Pixel(0, 4), 0u);
}

}  // namespace
}  // namespace varnek
