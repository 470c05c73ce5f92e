// Pictures read back by the plot view (saved screen views, pictures painted over the plot) and
// the drawing of arbitrary pixel coordinates. The first byte picks the part:
//   0: the bytes as a PNG picture, 1: as a BMP picture (a decoded picture must have as many
//      pixels as its width times its height, and encode and decode again to the same pixels);
//   2: lines, polygons and ellipses with coordinates from the input (any int) into a small
//      canvas with a clip rectangle, and the same lines in XOR drawn twice must leave the
//      canvas as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "view/picture_codec.h"
#include "view/pixel_canvas.h"

namespace {

using namespace varnek;

void check(bool condition) {
  if (!condition) std::abort();
}

class Reader {
public:
  Reader(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool more() const { return m_pos + 4 <= m_size; }
  int next() {
    std::int32_t v = 0;
    if (m_pos + 4 <= m_size) std::memcpy(&v, m_data + m_pos, 4);
    m_pos += 4;
    // Small values most of the time, any value sometimes.
    return (v & 0x40000000) ? v : (v % 90) - 20;
  }

private:
  const std::uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

void decode(std::string_view bytes, bool png) {
  RgbImage image;
  const bool ok = png ? DecodePng(bytes, image) : DecodeBmp(bytes, image);
  if (!ok) return;
  check(image.width > 0 && image.height > 0);
  check(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  RgbImage again;
  check(DecodePng(EncodePng(image.pixels.data(), image.width, image.height), again));
  check(again.pixels == image.pixels);
}

void draw(const std::uint8_t* data, size_t size) {
  Reader r(data, size);
  PixelCanvas canvas(48, 32, 0x102030);
  canvas.SetClip(r.next(), r.next(), r.next(), r.next());
  std::vector<int> lines;
  while (r.more() && lines.size() < 400) lines.push_back(r.next());
  lines.resize(lines.size() / 4 * 4);
  const std::vector<std::uint32_t> before = canvas.pixels();
  for (int pass = 0; pass < 2; ++pass) {
    canvas.SetPen(0xFFFFFF, static_cast<Canvas::PenStyle>(size % 5), 1, true);
    for (size_t i = 0; i < lines.size(); i += 4)
      canvas.Line(lines[i], lines[i + 1], lines[i + 2], lines[i + 3]);
  }
  check(canvas.pixels() == before);
  std::vector<PixelPoint> points;
  for (size_t i = 0; i + 1 < lines.size() && points.size() < 40; i += 2)
    points.push_back({lines[i], lines[i + 1]});
  canvas.FillPolygon(points.data(), static_cast<int>(points.size()), 0xC0C0C0);
  for (size_t i = 0; i + 3 < lines.size() && i < 40; i += 4)
    canvas.FillEllipse(lines[i], lines[i + 1], lines[i + 2], lines[i + 3], 0x00FF00);
  canvas.SetPen(0x0000FF, Canvas::PenStyle::Dot, 3, false);
  for (size_t i = 0; i < lines.size(); i += 4)
    canvas.Line(lines[i], lines[i + 1], lines[i + 2], lines[i + 3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      decode(bytes, true);
      break;
    case 1:
      decode(bytes, false);
      break;
    default:
      draw(data + 1, size - 1);
      break;
  }
  return 0;
}
