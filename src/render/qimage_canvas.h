#pragma once

#include <QImage>

#include "base/canvas.h"
#include "view/raster.h"

namespace varnek {

// The plot area's picture: a Canvas over a QImage. Lines and fills go through the same
// rasteriser as the command line's pixel canvas (so both show the same pixels, and XOR chains
// leave no holes); text and pictures read from files are painted with QPainter. Writes GIF
// (giflib), PNG and BMP pictures.
class QImageCanvas : public Canvas {
public:
  explicit QImageCanvas(int width = 640, int height = 480, std::uint32_t colour = 0);

  // A new size; the picture is cleared to `colour` (the caller redraws).
  void Resize(int width, int height, std::uint32_t colour = 0);
  const QImage& image() const { return m_image; }
  // Grows with every drawing call, so a widget knows when to show the picture again.
  unsigned long long changes() const { return m_changes; }

  void SetPen(std::uint32_t colour, PenStyle style, int width, bool xorMode) override;
  void Line(int x1, int y1, int x2, int y2) override;
  std::uint32_t Pixel(int x, int y) const override;
  int Width() const override { return m_image.width(); }
  int Height() const override { return m_image.height(); }

  void Fill(std::uint32_t colour) override;
  void FillPolygon(const PixelPoint* points, int count, std::uint32_t colour) override;
  void FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) override;
  void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) override;
  void Text(int x, int y, int height, std::string_view text, std::uint32_t colour) override;
  void SetClip(int left, int top, int right, int bottom) override;
  void ResetClip() override;

  bool WritePicture(const std::string& path, PictureFormat format) const override;
  bool ReadPicture(const std::string& path) override;

private:
  // The raster target over the image's current pixels (the image may have been copied since).
  RasterTarget& target();

  QImage m_image;
  RasterTarget m_target;
  RasterPen m_pen;
  std::uint32_t m_penColour = 0;
  unsigned long long m_changes = 0;
};

}  // namespace varnek
