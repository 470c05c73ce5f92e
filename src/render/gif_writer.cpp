/*
 * Encodes 32-bit pixels as a GIF held in memory. An exact palette is tried first; when the picture
 * has more than 256 distinct colours, giflib's quantiser builds the palette and the indices
 * instead. The palette is padded to a power of two. giflib then writes the screen descriptor, one
 * image and each row through appendBytes, which appends to the string handed over as user data.
 */
#include "render/gif_writer.h"

#include <gif_lib.h>

#include <unordered_map>
#include <vector>

namespace varnek {

namespace {

int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
  // UserData is the std::string passed to EGifOpen; returning the full length tells giflib that
  // every byte was taken.
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  return length;
}

// The palette of a picture with at most 256 colours, and each pixel's index; false when there
// are more colours.
bool exactPalette(const std::uint32_t* pixels, std::size_t count, std::vector<GifColorType>& palette,
                  std::vector<GifPixelType>& indices) {
  std::unordered_map<std::uint32_t, GifPixelType> index;
  indices.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The top byte is ignored, so pixels that differ only there share one entry.
    const std::uint32_t c = pixels[i] & 0xFFFFFF;
    auto it = index.find(c);
    if (it == index.end()) {
      // A 257th distinct colour stops the scan, leaving palette and indices partly filled;
      // EncodeGif then overwrites both.
      if (palette.size() == 256) return false;
      it = index.emplace(c, static_cast<GifPixelType>(palette.size())).first;
      // GifColorType holds red, green and blue in that order, and red is the low byte.
      palette.push_back({static_cast<GifByteType>(c & 0xFF), static_cast<GifByteType>((c >> 8) & 0xFF),
                         static_cast<GifByteType>((c >> 16) & 0xFF)});
    }
    indices[i] = it->second;
  }
  return true;
}

}  // namespace

bool EncodeGif(const std::uint32_t* pixels, int width, int height, std::string& out) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<GifColorType> palette;
  std::vector<GifPixelType> indices;
  if (!exactPalette(pixels, count, palette, indices)) {
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (std::size_t i = 0; i < count; ++i) {
      red[i] = static_cast<GifByteType>(pixels[i] & 0xFF);
      green[i] = static_cast<GifByteType>((pixels[i] >> 8) & 0xFF);
      blue[i] = static_cast<GifByteType>((pixels[i] >> 16) & 0xFF);
    }
    // In: the largest palette wanted; out: the number of colours the quantiser used.
    int size = 256;
    palette.assign(256, GifColorType{0, 0, 0});
    if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &size, red.data(),
                          green.data(), blue.data(), indices.data(), palette.data()) == GIF_ERROR)
      return false;
    palette.resize(static_cast<std::size_t>(size));
  }
  // The colour table must hold a power of two entries.
  int bits = 1;
  while ((1u << bits) < palette.size()) ++bits;
  palette.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});

  // out is cleared first so that only this picture's bytes are appended; after a failure it may
  // hold part of a file.
  out.clear();
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendBytes, &error);
  if (gif == nullptr) return false;
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
  // Short-circuiting skips the later calls once one fails; the image has no interlace and no local
  // colour map.
  bool ok = map != nullptr && EGifPutScreenDesc(gif, width, height, bits, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < height; ++y)
    ok = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * width, width) != GIF_ERROR;
  if (map != nullptr) GifFreeMapObject(map);
  // The file is closed even after a failed write, so the handle is released; a failed close also
  // makes the result false.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  return ok;
}

}  // namespace varnek
