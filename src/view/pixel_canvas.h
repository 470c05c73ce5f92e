#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "view/raster.h"

namespace varnek {

// A canvas over a plain block of pixels (RGB, red in the low byte): the drawing surface of
// tests and of the command line's pictures. Writes PNG and BMP pictures and reads them back.
class PixelCanvas : public Canvas {
public:
  PixelCanvas(int width, int height, std::uint32_t colour = 0);
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  // A new size; every pixel takes `colour`.
  void Resize(int width, int height, std::uint32_t colour = 0);

  void SetPen(std::uint32_t colour, PenStyle style, int width, bool xorMode) override;
  void Line(int x1, int y1, int x2, int y2) override;
  std::uint32_t Pixel(int x, int y) const override;
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }

  void Fill(std::uint32_t colour) override;
  void FillPolygon(const PixelPoint* points, int count, std::uint32_t colour) override;
  void FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) override;
  void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) override;
  void SetClip(int left, int top, int right, int bottom) override;
  void ResetClip() override;

  bool WritePicture(const std::string& path, PictureFormat format) const override;
  bool ReadPicture(const std::string& path) override;

  void SetPixel(int x, int y, std::uint32_t colour);
  const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

private:
  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint32_t> m_pixels;
  RasterTarget m_target;
  RasterPen m_pen;
};

}  // namespace varnek
