#pragma once

#include <cstdint>

namespace varnek {

// Where the plot is drawn: the plot area's picture, a printer page or a test buffer.
// Colours are RGB with red in the low byte.
class Canvas {
public:
  enum class PenStyle { Solid, Dot, Dash };

  virtual ~Canvas() = default;

  virtual void SetPen(std::uint32_t colour, PenStyle style, int width, bool xorMode) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // The colour of one pixel; pixels outside the canvas read as 0.
  virtual std::uint32_t Pixel(int x, int y) const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

}  // namespace varnek
