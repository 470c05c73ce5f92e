#pragma once

#include <cstdint>

#include "base/canvas.h"

namespace varnek {

// A block of 32-bit pixels that lines and shapes are drawn into, with the rectangle drawing is
// limited to (right and bottom exclusive). Both canvases draw through these functions, so the
// desktop program and the command line put the same pixels in the same places.
struct RasterTarget {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next
  int clipLeft = 0;
  int clipTop = 0;
  int clipRight = 0;
  int clipBottom = 0;

  // The whole block as the clip rectangle.
  void ResetClip() {
    clipLeft = clipTop = 0;
    clipRight = width;
    clipBottom = height;
  }
  // The clip rectangle, kept inside the block.
  void SetClip(int left, int top, int right, int bottom);
};

// How a line is drawn: the value written (or combined by XOR), the dash pattern and the width.
struct RasterPen {
  std::uint32_t value = 0;
  Canvas::PenStyle style = Canvas::PenStyle::Solid;
  int width = 1;
  bool xorMode = false;
};

// A line from (x1, y1) towards (x2, y2), its last pixel left out. Any coordinates are safe: the
// line is cut to the clip rectangle before a pixel is touched. The dash pattern starts at the
// first pixel.
// The part [t0, t1] of the line from (x1, y1) by (dx, dy) inside the box (Liang-Barsky); false
// when none of it is inside.
bool ClipRange(double x1, double y1, double dx, double dy, double left, double top, double right,
               double bottom, double& t0, double& t1);

void RasterLine(RasterTarget& target, const RasterPen& pen, int x1, int y1, int x2, int y2);
// A polygon filled by the even-odd rule, its outline pixels included.
void RasterFillPolygon(RasterTarget& target, const PixelPoint* points, int count, std::uint32_t value);
// The ellipse inside the box from (left, top) to (right, bottom), right and bottom exclusive.
void RasterFillEllipse(RasterTarget& target, int left, int top, int right, int bottom, std::uint32_t value);
// The rectangle from (left, top) to (right, bottom), right and bottom exclusive.
void RasterFillRect(RasterTarget& target, int left, int top, int right, int bottom, std::uint32_t value);

}  // namespace varnek
