/*
 * Implements the Canvas on an RGB32 QImage, converting the 0x00BBGGRR drawing colours to pixel
 * values at each call. Lines and fills go through the raster functions on the RasterTarget that
 * target() returns, which re-reads the image's bits pointer and stride every time. Text and loaded
 * pictures are painted with QPainter, and text uses the same clip as the raster target. Drawing
 * calls raise m_changes. WritePicture hands PNG and BMP to Qt, and converts pixels back to drawing
 * colours for the GIF encoder before writing the file atomically.
 */
#include "render/qimage_canvas.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <vector>

#include "files/text_file.h"
#include "render/gif_writer.h"

namespace varnek {

namespace {

// A drawing colour (red in the low byte) as an RGB32 pixel value (0xFFRRGGBB), and back.
std::uint32_t toPixel(std::uint32_t c) {
  // For example, the drawing colour 0x00332211 (red 0x11) becomes the pixel 0xFF112233.
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
std::uint32_t fromPixel(std::uint32_t p) {
  // Drops the alpha byte, which undoes toPixel for opaque pixels.
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

QColor qColour(std::uint32_t c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

QImageCanvas::QImageCanvas(int width, int height, std::uint32_t colour) {
  Resize(width, height, colour);
}

void QImageCanvas::Resize(int width, int height, std::uint32_t colour) {
  // Sizes below 1 are raised to 1; the new image has new pixel memory, which target() picks up on
  // the next drawing call.
  m_image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  m_image.fill(toPixel(colour));
  ++m_changes;
  m_target.width = m_image.width();
  m_target.height = m_image.height();
  // The clip goes back to the whole of the new size.
  m_target.ResetClip();
}

RasterTarget& QImageCanvas::target() {
  // Counted as a change here because every caller draws through the returned target; the non-const
  // bits() may detach a shared image, so the pointer is fetched again on each call.
  ++m_changes;
  m_target.bits = reinterpret_cast<std::uint32_t*>(m_image.bits());
  // The stride is counted in 32-bit pixels, not bytes.
  m_target.stride = static_cast<int>(m_image.bytesPerLine() / 4);
  return m_target;
}

void QImageCanvas::SetPen(std::uint32_t colour, PenStyle style, int width, bool xorMode) {
  m_penColour = colour;
  // XOR leaves the alpha byte alone; copy writes an opaque pixel.
  m_pen.value = xorMode ? (toPixel(colour) & 0xFFFFFF) : toPixel(colour);
  m_pen.style = style;
  m_pen.width = width;
  m_pen.xorMode = xorMode;
}

void QImageCanvas::Line(int x1, int y1, int x2, int y2) {
  RasterLine(target(), m_pen, x1, y1, x2, y2);
}

std::uint32_t QImageCanvas::Pixel(int x, int y) const {
  // Points outside the image read as 0.
  if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height()) return 0;
  const auto* row = reinterpret_cast<const std::uint32_t*>(m_image.constScanLine(y));
  return fromPixel(row[x]);
}

void QImageCanvas::Fill(std::uint32_t colour) {
  ++m_changes;
  m_image.fill(toPixel(colour));
}

void QImageCanvas::FillPolygon(const PixelPoint* points, int count, std::uint32_t colour) {
  RasterFillPolygon(target(), points, count, toPixel(colour));
}

void QImageCanvas::FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) {
  RasterFillEllipse(target(), left, top, right, bottom, toPixel(colour));
}

void QImageCanvas::FillRect(int left, int top, int right, int bottom, std::uint32_t colour) {
  RasterFillRect(target(), left, top, right, bottom, toPixel(colour));
}

void QImageCanvas::Text(int x, int y, int height, std::string_view text, std::uint32_t colour) {
  // Empty text or a non-positive height draws nothing and does not count as a change.
  if (height <= 0 || text.empty()) return;
  ++m_changes;
  QPainter painter(&m_image);
  // The width and height are right minus left and bottom minus top, so the right and bottom clip
  // edges lie outside the drawn area.
  painter.setClipRect(m_target.clipLeft, m_target.clipTop, m_target.clipRight - m_target.clipLeft,
                      m_target.clipBottom - m_target.clipTop);
  QFont font = painter.font();
  font.setPixelSize(height);
  painter.setFont(font);
  painter.setPen(qColour(colour));
  // QPainter::drawText with integer coordinates takes y as the baseline.
  painter.drawText(x, y, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void QImageCanvas::SetClip(int left, int top, int right, int bottom) {
  m_target.SetClip(left, top, right, bottom);
}

void QImageCanvas::ResetClip() {
  m_target.ResetClip();
}

bool QImageCanvas::WritePicture(const std::string& path, PictureFormat format) const {
  const QString name = QString::fromLocal8Bit(path.c_str());
  if (format == PictureFormat::Png) return m_image.save(name, "PNG");
  if (format == PictureFormat::Bmp) return m_image.save(name, "BMP");
  // Any format other than PNG or BMP is written as GIF.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_image.width()) * m_image.height());
  for (int y = 0; y < m_image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(m_image.constScanLine(y));
    for (int x = 0; x < m_image.width(); ++x)
      pixels[static_cast<std::size_t>(y) * m_image.width() + x] = fromPixel(row[x]);
  }
  std::string bytes, error;
  // The error text from WriteFileAtomic is dropped; the caller sees only false.
  return EncodeGif(pixels.data(), m_image.width(), m_image.height(), bytes) &&
         WriteFileAtomic(path, bytes, error);
}

bool QImageCanvas::ReadPicture(const std::string& path) {
  QImage picture;
  if (!picture.load(QString::fromLocal8Bit(path.c_str()))) return false;
  ++m_changes;
  QPainter painter(&m_image);
  // The picture is pasted unscaled at the top left with no clip: a larger picture is cropped, and
  // a smaller one leaves the rest of the canvas as it was.
  painter.drawImage(0, 0, picture);
  return true;
}

}  // namespace varnek
