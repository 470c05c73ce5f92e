/*
 * Converts between 32-bit pixel arrays (red in the low byte, top row first) and the bytes of PNG
 * and BMP files. The encoders build a whole file in a std::string, where an empty string means
 * failure. The decoders fill an RgbImage and give false on any header, size or data they do not
 * take. PNG rows are filtered, deflated with zlib and wrapped in length-type-data-CRC chunks by
 * pngChunk. Reading joins every IDAT chunk, inflates them once and undoes each row's filter
 * against the row above. The put/get helpers give the byte order each format needs: big-endian for
 * PNG and little-endian for BMP.
 */
#include "view/picture_codec.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace varnek {

namespace {

// The fixed eight bytes that open a PNG file; EncodePng writes them first and DecodePng compares
// the first eight input bytes against them.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Pictures larger than this on a side are refused when read (a damaged header).
constexpr std::uint32_t kMaxSide = 1u << 15;

// Appends v as four bytes, most significant first, which is how PNG stores lengths, sizes and
// CRCs; put32le and put16le below give BMP's least-significant-first order.
void put32be(std::string& out, std::uint32_t v) {
  out += static_cast<char>((v >> 24) & 0xFF);
  out += static_cast<char>((v >> 16) & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

void put32le(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>((v >> 16) & 0xFF);
  out += static_cast<char>((v >> 24) & 0xFF);
}

void put16le(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// Reads four bytes at `at` as a big-endian number, so the caller must have checked that at + 4
// bytes exist. Each byte goes through unsigned char first, so that where char is signed a byte of
// 0x80 or more does not spread sign bits into the upper bits.
std::uint32_t get32be(std::string_view b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t get32le(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

std::uint32_t get16le(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}

// Appends one PNG chunk: the big-endian length of the data, the four-character type, the data,
// then a CRC-32 over type and data but not the length. typeAt records where the type starts, so
// the CRC is taken over the bytes just appended; crc32(0, Z_NULL, 0) gives zlib's starting value.
void pngChunk(std::string& out, const char type[4], std::string_view data) {
  put32be(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()));
  put32be(out, static_cast<std::uint32_t>(crc));
}

// The Paeth predictor of PNG filter 4: of left (a), above (b) and upper-left (c), it returns the
// one nearest to a + b - c, with ties going to a and then b. Example: a=10, b=20, c=15 gives p=15,
// pa=5, pb=5 and pc=0, so c is returned.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// Writes width x height pixels as an 8-bit RGB PNG, and the top byte of each pixel is ignored.
// Each row is Sub-filtered into raw, the whole buffer is deflated at level 6, and the signature
// plus the IHDR, IDAT and IEND chunks are put together. A non-positive size, null pixels or a zlib
// error gives an empty string.
std::string EncodePng(const std::uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return {};
  // Each row: filter "Sub" (the difference to the pixel on the left), which makes the long runs
  // of one colour in a plot compress to almost nothing.
  const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 3;
  // raw holds height rows of rowBytes each: one filter byte, then three bytes per pixel. Example:
  // width 100 gives rowBytes 301.
  std::string raw(rowBytes * static_cast<std::size_t>(height), '\0');
  for (int y = 0; y < height; ++y) {
    unsigned char* row =
        reinterpret_cast<unsigned char*>(raw.data()) + rowBytes * static_cast<std::size_t>(y);
    // Filter type 1 (Sub) on every row; the decoder adds back the byte one pixel to the left.
    row[0] = 1;
    // left starts at 0 on each row, so the first pixel of a row is stored unchanged.
    std::uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
      // Each channel is stored as its difference to the same channel of the pixel to the left,
      // modulo 256 through the cast. Example: left red 200 and this red 10 give -190, stored as
      // 66; the decoder's 200 + 66 = 266 wraps back to 10.
      row[1 + x * 3] = static_cast<unsigned char>((c & 0xFF) - (left & 0xFF));
      row[2 + x * 3] = static_cast<unsigned char>(((c >> 8) & 0xFF) - ((left >> 8) & 0xFF));
      row[3 + x * 3] = static_cast<unsigned char>(((c >> 16) & 0xFF) - ((left >> 16) & 0xFF));
      left = c;
    }
  }
  // compressBound gives the largest deflated size, so one compress2 call is enough; packedSize
  // comes back as the real length and the string is cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::string out(reinterpret_cast<const char*>(kPngSignature), 8);
  // IHDR's 13 data bytes: width and height big-endian, then depth, colour type, compression,
  // filter method and interlace.
  std::string header;
  put32be(header, static_cast<std::uint32_t>(width));
  put32be(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(8);  // bits per sample
  header += static_cast<char>(2);  // RGB
  header += '\0';                  // deflate
  header += '\0';                  // adaptive filtering
  header += '\0';                  // no interlace
  pngChunk(out, "IHDR", header);
  pngChunk(out, "IDAT", packed);
  // IEND carries no data and closes the file.
  pngChunk(out, "IEND", {});
  return out;
}

// Walks the chunks after the signature until IEND or until the bytes run out, keeping the last
// IHDR's size and colour type and joining the IDAT data in order. Other chunk types are stepped
// over. Only 8-bit, non-interlaced grey (0), RGB (2) or RGBA (6) is accepted. Alpha is dropped and
// grey is copied into all three channels. image is first written after the data has inflated to
// exactly the expected size.
bool DecodePng(std::string_view b, RgbImage& image) {
  if (b.size() < 8 || std::memcmp(b.data(), kPngSignature, 8) != 0) return false;
  std::size_t at = 8;
  std::uint32_t width = 0, height = 0;
  int colourType = -1;
  std::string packed;
  bool ended = false;
  // Each chunk takes 12 bytes besides its data (length, type, CRC); the CRC is stepped over.
  while (!ended && at + 12 <= b.size()) {
    const std::uint32_t length = get32be(b, at);
    // Written as a subtraction that the loop condition keeps non-negative, so a huge length cannot
    // wrap the sum the way at + 12 + length could.
    if (length > b.size() - at - 12) return false;
    const std::string_view type = b.substr(at + 4, 4);
    const std::string_view data = b.substr(at + 8, length);
    if (type == "IHDR") {
      if (length < 13) return false;
      width = get32be(data, 0);
      height = get32be(data, 4);
      const int depth = static_cast<unsigned char>(data[8]);
      colourType = static_cast<unsigned char>(data[9]);
      const int interlace = static_cast<unsigned char>(data[12]);
      if (depth != 8 || interlace != 0 || (colourType != 0 && colourType != 2 && colourType != 6))
        return false;
      // A zero side, or one above kMaxSide, ends the read here, before any buffer is sized from
      // it.
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    } else if (type == "IDAT") {
      packed.append(data);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  // Without an IHDR chunk colourType stays -1 and the read fails.
  if (colourType < 0) return false;
  // Bytes per pixel, which is also the distance back to the "left" byte when filters are undone: 1
  // for grey, 3 for RGB, 4 for RGBA.
  const std::size_t channels = colourType == 0 ? 1 : colourType == 2 ? 3 : 4;
  const std::size_t rowBytes = 1 + width * channels;
  std::string raw(rowBytes * height, '\0');
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // uncompress must fill raw exactly: data that inflates shorter, or that does not fit, gives
  // false.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                 reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;

  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  // previous holds the unfiltered row above; it starts as zeros, so on the top row the Up, Average
  // and Paeth filters see 0 above.
  std::string previous(rowBytes - 1, '\0');
  for (std::uint32_t y = 0; y < height; ++y) {
    unsigned char* row = reinterpret_cast<unsigned char*>(raw.data()) + rowBytes * y;
    const int filter = row[0];
    unsigned char* cur = row + 1;
    const unsigned char* up = reinterpret_cast<const unsigned char*>(previous.data());
    for (std::size_t i = 0; i < rowBytes - 1; ++i) {
      // a is the byte one pixel to the left in the current row, which is already unfiltered up to
      // i; c is the byte one pixel to the left in the row above. Both are 0 within the first
      // pixel.
      const int a = i >= channels ? cur[i - channels] : 0;
      const int c = i >= channels ? up[i - channels] : 0;
      const int u = up[i];
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = a;
          break;
        case 2:
          add = u;
          break;
        case 3:
          // Average takes the floor of (left + above) / 2; both values are non-negative, so
          // integer division rounds down.
          add = (a + u) / 2;
          break;
        case 4:
          add = paeth(a, u, c);
          break;
        default:
          // A filter byte above 4 fails the whole read, and by this point image has already been
          // resized.
          return false;
      }
      // Modulo 256 through the cast, which undoes the encoder's wrapped difference.
      cur[i] = static_cast<unsigned char>(cur[i] + add);
    }
    // Copied only after unfiltering, because the next row's filters need the restored bytes and
    // not the stored ones.
    std::memcpy(previous.data(), cur, rowBytes - 1);
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = cur + x * channels;
      // For grey the one byte fills red, green and blue; for RGBA the fourth byte is not read.
      const std::uint32_t r = p[0], g = channels == 1 ? p[0] : p[1], bl = channels == 1 ? p[0] : p[2];
      image.pixels[static_cast<std::size_t>(y) * width + x] = r | (g << 8) | (bl << 16);
    }
  }
  return true;
}

// Writes an uncompressed 24-bit BMP: a 14-byte file header and a 40-byte info header (54 bytes
// together), then the rows from bottom to top in blue, green, red order, each padded with zeros to
// a multiple of four bytes.
std::string EncodeBmp(const std::uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return {};
  // Rows round up to four bytes. Example: width 5 gives 15 bytes, and (15 + 3) & ~3 = 16, so one
  // padding byte.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t dataSize = rowBytes * static_cast<std::uint32_t>(height);
  std::string out;
  out.reserve(54 + dataSize);
  out += "BM";
  // File size, a zero reserved word, and offset 54, where the pixel data starts.
  put32le(out, 54 + dataSize);
  put32le(out, 0);
  put32le(out, 54);
  // The info header: its own size 40, width, a positive height (rows bottom-up), one plane, 24
  // bits per pixel, compression 0 and the data size.
  put32le(out, 40);
  put32le(out, static_cast<std::uint32_t>(width));
  put32le(out, static_cast<std::uint32_t>(height));
  put16le(out, 1);
  put16le(out, 24);
  put32le(out, 0);
  put32le(out, dataSize);
  put32le(out, 2835);  // 72 dots per inch
  put32le(out, 2835);
  // Palette colour counts, both zero for a 24-bit picture.
  put32le(out, 0);
  put32le(out, 0);
  // A positive height in the header means the bottom row comes first, so y counts down.
  for (int y = height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
      out += static_cast<char>((c >> 16) & 0xFF);
      out += static_cast<char>((c >> 8) & 0xFF);
      out += static_cast<char>(c & 0xFF);
    }
    // Pads this row from its written length up to rowBytes.
    out.append(rowBytes - (out.size() - start), '\0');
  }
  return out;
}

// Reads the header fields at fixed offsets. It accepts 24-bit uncompressed data and 32-bit data
// with compression 0 or 3. In both cases bytes are read as blue, green, red, and any fourth byte
// or masks are ignored.
bool DecodeBmp(std::string_view b, RgbImage& image) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t offset = get32le(b, 10);
  const std::int32_t width = static_cast<std::int32_t>(get32le(b, 18));
  std::int32_t height = static_cast<std::int32_t>(get32le(b, 22));
  const std::uint32_t bits = get16le(b, 28);
  const std::uint32_t compression = get32le(b, 30);
  if ((bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32))) return false;
  // A negative height marks top-down rows; its magnitude is the real height.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > kMaxSide ||
      static_cast<std::uint32_t>(height) > kMaxSide)
    return false;
  const std::size_t bytesPerPixel = bits / 8;
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
  // Checked before image is touched: the data from offset must hold every padded row.
  if (offset > b.size() || b.size() - offset < rowBytes * static_cast<std::size_t>(height)) return false;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  for (std::int32_t row = 0; row < height; ++row) {
    // row counts rows in file order, and y places each one into the image's top-first order.
    const std::int32_t y = topDown ? row : height - 1 - row;
    const std::size_t at = offset + rowBytes * static_cast<std::size_t>(row);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t p = at + static_cast<std::size_t>(x) * bytesPerPixel;
      const std::uint32_t blue = static_cast<unsigned char>(b[p]);
      const std::uint32_t green = static_cast<unsigned char>(b[p + 1]);
      const std::uint32_t red = static_cast<unsigned char>(b[p + 2]);
      image.pixels[static_cast<std::size_t>(y) * width + x] = red | (green << 8) | (blue << 16);
    }
  }
  return true;
}

}  // namespace varnek
