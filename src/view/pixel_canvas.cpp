/*
 * Implements Canvas over an in-memory vector of 32-bit pixels, with colours masked to 24 bits as
 * they are stored. Resize rebuilds the buffer and points m_target, the raster target shared with
 * the Raster* functions, at it. Lines, polygons, ellipses and rectangles therefore paint into
 * m_pixels through the current clip and pen. Pictures are written through the PNG and BMP encoders
 * and read back through the decoders.
 */
#include "view/pixel_canvas.h"

#include <algorithm>

#include "files/text_file.h"
#include "view/picture_codec.h"

namespace varnek {

namespace {

// Keeps the low 24 bits; colours pass through it before they are stored, which keeps the top byte
// of those pixels zero.
constexpr std::uint32_t kRgbMask = 0xFFFFFF;

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, std::uint32_t colour) {
  Resize(width, height, colour);
}

void PixelCanvas::Resize(int width, int height, std::uint32_t colour) {
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), colour & kRgbMask);
  // m_target holds a raw pointer into m_pixels, so it has to be set again after any assign that
  // can reallocate, which is why it is refreshed on every resize.
  m_target.bits = m_pixels.data();
  m_target.width = m_target.stride = m_width;
  m_target.height = m_height;
  // The clip goes back to the whole new area, so a clip set before the resize does not carry over.
  m_target.ResetClip();
}

void PixelCanvas::SetPen(std::uint32_t colour, PenStyle style, int width, bool xorMode) {
  m_pen.value = colour & kRgbMask;
  m_pen.style = style;
  m_pen.width = width;
  m_pen.xorMode = xorMode;
}

void PixelCanvas::Line(int x1, int y1, int x2, int y2) {
  RasterLine(m_target, m_pen, x1, y1, x2, y2);
}

// A point outside the canvas reads as 0 instead of failing.
std::uint32_t PixelCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                  static_cast<std::size_t>(x)];
}

void PixelCanvas::SetPixel(int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] =
      colour & kRgbMask;
}

void PixelCanvas::Fill(std::uint32_t colour) {
  std::fill(m_pixels.begin(), m_pixels.end(), colour & kRgbMask);
}

void PixelCanvas::FillPolygon(const PixelPoint* points, int count, std::uint32_t colour) {
  RasterFillPolygon(m_target, points, count, colour & kRgbMask);
}

void PixelCanvas::FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) {
  RasterFillEllipse(m_target, left, top, right, bottom, colour & kRgbMask);
}

void PixelCanvas::FillRect(int left, int top, int right, int bottom, std::uint32_t colour) {
  RasterFillRect(m_target, left, top, right, bottom, colour & kRgbMask);
}

void PixelCanvas::SetClip(int left, int top, int right, int bottom) {
  m_target.SetClip(left, top, right, bottom);
}

void PixelCanvas::ResetClip() {
  m_target.ResetClip();
}

// GIF gives false without writing anything. An encoder's empty result, as for a 0 x 0 canvas, also
// gives false, and the write's error text is dropped.
bool PixelCanvas::WritePicture(const std::string& path, PictureFormat format) const {
  std::string bytes;
  switch (format) {
    case PictureFormat::Png:
      bytes = EncodePng(m_pixels.data(), m_width, m_height);
      break;
    case PictureFormat::Bmp:
      bytes = EncodeBmp(m_pixels.data(), m_width, m_height);
      break;
    case PictureFormat::Gif:
      return false;
  }
  std::string error;
  return !bytes.empty() && WriteFileAtomic(path, bytes, error);
}

bool PixelCanvas::ReadPicture(const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) return false;
  RgbImage image;
  // PNG is tried first; bytes that are not a PNG go on to the BMP reader, which makes its own
  // header checks.
  if (!DecodePng(bytes, image) && !DecodeBmp(bytes, image)) return false;
  // Only the overlap of picture and canvas is copied: a larger picture is cut at the right and
  // bottom, and a smaller one leaves the rest of the canvas as it was.
  const int w = std::min(image.width, m_width), h = std::min(image.height, m_height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(x, y, image.At(x, y));
  return true;
}

}  // namespace varnek
