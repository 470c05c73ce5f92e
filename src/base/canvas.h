#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnek {

// View indices: the current view, and the window of the four-window layout that shows it.
inline constexpr int kViewTop = 1;
inline constexpr int kViewFront = 2;
inline constexpr int kViewRight = 3;
inline constexpr int kViewUser = 4;
inline constexpr int kViewCount = 4;

// One pixel position on a canvas.
struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The picture file kinds the plot can be saved as.
enum class PictureFormat { Gif, Png, Bmp };

// Where the plot is drawn: the plot area's picture, a printer page or a test buffer.
// Colours are RGB with red in the low byte.
//
// Lines leave out their last pixel, so a chain of lines drawn in XOR mode touches every joint
// once. Only the five calls before Fill have to be provided; the rest do nothing unless a
// canvas offers them.
class Canvas {
public:
  enum class PenStyle { Solid, Dot, Dash, DashDot, DashDotDot };

  virtual ~Canvas() = default;

  // The pen of the following lines: colour, style, width in pixels, and XOR (the pixels are
  // combined with the colour, so drawing the same line twice restores them) or copy mode.
  virtual void SetPen(std::uint32_t colour, PenStyle style, int width, bool xorMode) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // The colour of one pixel; pixels outside the canvas read as 0.
  virtual std::uint32_t Pixel(int x, int y) const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The whole canvas in one colour.
  virtual void Fill(std::uint32_t /*colour*/) {}
  // A filled polygon (even-odd rule) and a filled ellipse inside the box from (left, top) to
  // (right, bottom), both in copy mode.
  virtual void FillPolygon(const PixelPoint* /*points*/, int /*count*/, std::uint32_t /*colour*/) {}
  virtual void FillEllipse(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                           std::uint32_t /*colour*/) {}
  virtual void FillRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, std::uint32_t /*colour*/) {}
  // Text with its baseline's start at (x, y), `height` pixels high.
  virtual void Text(int /*x*/, int /*y*/, int /*height*/, std::string_view /*text*/,
                    std::uint32_t /*colour*/) {}
  // Drawing is limited to the rectangle from (left, top) up to but not including (right,
  // bottom); ResetClip lifts the limit.
  virtual void SetClip(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
  virtual void ResetClip() {}

  // The canvas as a picture file, and a picture file painted over the canvas from its top
  // left corner. False when the kind is not offered or the file cannot be written or read.
  virtual bool WritePicture(const std::string& /*path*/, PictureFormat /*format*/) const { return false; }
  virtual bool ReadPicture(const std::string& /*path*/) { return false; }
};

// The pen style of a segment style code: 0, 1 and 10 solid, 2 and 20 dotted, 3 dash-dot,
// 4 dash-dot-dot; any other code solid.
constexpr Canvas::PenStyle PenStyleForCode(int code) {
  switch (code) {
    case 2:
    case 20:
      return Canvas::PenStyle::Dot;
    case 3:
      return Canvas::PenStyle::DashDot;
    case 4:
      return Canvas::PenStyle::DashDotDot;
    default:
      return Canvas::PenStyle::Solid;
  }
}

}  // namespace varnek
