/*
 * Lets drawing code that targets the Canvas interface print through a QPainter. SetPen sets the
 * pen that Line uses. The fill and text methods save and restore the painter, so that pen persists
 * across them. Colours arrive packed with red in the low byte and become black when mono is set.
 */
#include "print/painter_canvas.h"

#include <QPolygon>
#include <algorithm>

namespace varnek {

PainterCanvas::PainterCanvas(QPainter& painter, int width, int height, double minPenWidth, bool mono)
    : m_painter(painter), m_width(width), m_height(height), m_minPenWidth(minPenWidth), m_mono(mono) {}

QColor PainterCanvas::colour(std::uint32_t c) const {
  // Drawing colours hold red in the low byte.
  return m_mono ? QColor(Qt::black) : QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void PainterCanvas::SetPen(std::uint32_t c, PenStyle style, int width, bool /*xorMode*/) {
  // Paper has no XOR: every line is drawn in its colour.
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine, Qt::DashDotLine,
                                             Qt::DashDotDotLine};
  // Example: a width of 1 with a minimum of 3 draws 3 pixels wide.
  QPen pen(colour(c), std::max<double>(width, m_minPenWidth));
  // The PenStyle value indexes the table, so it must lie in 0..4.
  pen.setStyle(kStyles[static_cast<int>(style)]);
  // Flat caps stop each line exactly at its end points.
  pen.setCapStyle(Qt::FlatCap);
  m_painter.setPen(pen);
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) {
  m_painter.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::FillPolygon(const PixelPoint* points, int count, std::uint32_t c) {
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  m_painter.save();
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(colour(c));
  // With odd-even filling, a region the outline crosses twice, as in a self-crossing polygon, is
  // left unfilled.
  m_painter.drawPolygon(polygon, Qt::OddEvenFill);
  m_painter.restore();
}

void PainterCanvas::FillEllipse(int left, int top, int right, int bottom, std::uint32_t c) {
  m_painter.save();
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(colour(c));
  // A QRect built from two points includes both, so the ellipse spans right - left + 1 pixels.
  m_painter.drawEllipse(QRect(QPoint(left, top), QPoint(right, bottom)));
  m_painter.restore();
}

void PainterCanvas::FillRect(int left, int top, int right, int bottom, std::uint32_t c) {
  // Right and bottom are exclusive here. Example: (0, 0, 10, 10) fills 10 by 10 pixels.
  m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), colour(c));
}

void PainterCanvas::Text(int x, int y, int height, std::string_view text, std::uint32_t c) {
  // A zero or negative height, or empty text, draws nothing.
  if (height <= 0 || text.empty()) return;
  m_painter.save();
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(height);
  m_painter.setFont(font);
  m_painter.setPen(colour(c));
  m_painter.drawText(x, y, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  m_painter.restore();
}

void PainterCanvas::SetClip(int left, int top, int right, int bottom) {
  // Right and bottom are exclusive, so the clip is right - left wide.
  m_painter.setClipRect(left, top, right - left, bottom - top);
}

void PainterCanvas::ResetClip() {
  m_painter.setClipping(false);
}

}  // namespace varnek
