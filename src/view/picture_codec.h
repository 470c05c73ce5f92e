#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnek {

// A picture held as rows of RGB pixels, red in the low byte, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
  }
};

// PNG: 8-bit RGB, rows deflated with zlib. Reading takes 8-bit grey, RGB and RGBA pictures
// without interlace (the kinds pictures of the plot are written in); false for anything else.
std::string EncodePng(const std::uint32_t* pixels, int width, int height);
bool DecodePng(std::string_view bytes, RgbImage& image);

// BMP: uncompressed 24-bit, bottom row first; reading also takes 32-bit pictures.
std::string EncodeBmp(const std::uint32_t* pixels, int width, int height);
bool DecodeBmp(std::string_view bytes, RgbImage& image);

}  // namespace varnek
