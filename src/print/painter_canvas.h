#pragma once

#include <QPainter>

#include "base/canvas.h"

namespace varnek {

// The Canvas port over a QPainter on a printer page. Pixels cannot be read back (they read as 0);
// lines are at least `minPenWidth` pixels wide, and every pen is black when `mono` is set.
class PainterCanvas : public Canvas {
public:
  PainterCanvas(QPainter& painter, int width, int height, double minPenWidth, bool mono);

  void SetPen(std::uint32_t colour, PenStyle style, int width, bool xorMode) override;
  void Line(int x1, int y1, int x2, int y2) override;
  std::uint32_t Pixel(int, int) const override { return 0; }
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  void FillPolygon(const PixelPoint* points, int count, std::uint32_t colour) override;
  void FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) override;
  void FillRect(int left, int top, int right, int bottom, std::uint32_t colour) override;
  void Text(int x, int y, int height, std::string_view text, std::uint32_t colour) override;
  void SetClip(int left, int top, int right, int bottom) override;
  void ResetClip() override;

private:
  QColor colour(std::uint32_t c) const;

  QPainter& m_painter;
  int m_width;
  int m_height;
  double m_minPenWidth;
  bool m_mono;
};

}  // namespace varnek
