/*
 * Checks that PNG and BMP encoding followed by decoding gives back the same width, height and
 * pixels, and that PNG output has the expected structure. It also checks that empty, truncated or
 * mismatched input is refused, and that PixelCanvas can write and read both formats through the
 * file system. A synthetic pattern gives neighbouring pixels different values, so a dropped,
 * shifted or swapped pixel shows up as a mismatch.
 */
#include "view/picture_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../files/test_folder.h"
#include "view/pixel_canvas.h"

namespace varnek {
namespace {

// Builds w × h pixels row by row: the low byte is x × 37, the middle byte y × 11 and the third
// byte x ^ y, each cut to 8 bits, and the top byte stays 0. For x = 7 and y = 3 this gives 259 &
// 0xFF = 3, then 33, then 4, so the pixel is 0x042103.
std::vector<std::uint32_t> pattern(int w, int h) {
  // The size is multiplied as std::size_t, so a large w × h is not worked out in int.
  std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint32_t>((x * 37) & 0xFF) |
                                               (static_cast<std::uint32_t>((y * 11) & 0xFF) << 8) |
                                               (static_cast<std::uint32_t>((x ^ y) & 0xFF) << 16);
  return p;
}

TEST(PictureCodec, PngAndBmpKeepEveryPixel) {
  // A single pixel, an odd width and a larger picture are each sent through both codecs.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 40}}) {
    const auto pixels = pattern(w, h);
    RgbImage png, bmp;
    ASSERT_TRUE(DecodePng(EncodePng(pixels.data(), w, h), png));
    ASSERT_TRUE(DecodeBmp(EncodeBmp(pixels.data(), w, h), bmp));
    for (const RgbImage* image : {&png, &bmp}) {
      ASSERT_EQ(image->width, w);
      ASSERT_EQ(image->height, h);
      EXPECT_EQ(image->pixels, pixels);
    }
  }
}

TEST(PictureCodec, PngIsAValidFileWithCompressedRows) {
  // An 800 × 600 all-zero picture, used for the structure checks and the size limit.
  const std::vector<std::uint32_t> flat(800 * 600, 0);
  const std::string png = EncodePng(flat.data(), 800, 600);
  // The file must be longer than the 8-byte PNG signature plus the 25-byte IHDR chunk (4 length, 4
  // type, 13 data, 4 CRC).
  ASSERT_GT(png.size(), 8u + 25u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The first chunk type comes after the 8-byte signature and its own 4-byte length, so it starts
  // at offset 12.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // IEND carries no data, so its type is followed only by its 4-byte CRC and starts 8 bytes from
  // the end.
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  EXPECT_LT(png.size(), 10000u);  // a plain picture deflates to almost nothing
}

TEST(PictureCodec, DamagedPicturesAreRefused) {
  const auto pixels = pattern(5, 5);
  std::string png = EncodePng(pixels.data(), 5, 5);
  std::string bmp = EncodeBmp(pixels.data(), 5, 5);
  RgbImage image;
  EXPECT_FALSE(DecodePng("", image));
  EXPECT_FALSE(DecodePng(png.substr(0, png.size() / 2), image));
  // The first 60 bytes of the BMP, which stop short of the whole pixel data.
  EXPECT_FALSE(DecodeBmp(bmp.substr(0, 60), image));
  EXPECT_FALSE(DecodeBmp(png, image));
  EXPECT_FALSE(DecodePng(bmp, image));
  png[40] ^= 0x55;  // inside the deflated rows
  // Either outcome passes as long as the damaged file does not decode to the original pixels: a
  // refusal, or a decode that gives different pixels.
  EXPECT_FALSE(DecodePng(png, image) && image.pixels == pixels);
}

TEST(PictureCodec, PixelCanvasWritesAndReadsItsPictures) {
  testing_files::TestFolder temp;
  const std::filesystem::path dir{temp.path()};
  // A black canvas with one line drawn across row 10, so that the written file holds more than one
  // colour.
  PixelCanvas c(30, 20, 0x000000);
  c.SetPen(0x00FFFF, Canvas::PenStyle::Solid, 1, false);
  c.Line(0, 10, 30, 10);
  for (PictureFormat format : {PictureFormat::Png, PictureFormat::Bmp}) {
    const std::string path = (dir / (format == PictureFormat::Png ? "p.png" : "p.bmp")).string();
    ASSERT_TRUE(c.WritePicture(path, format));
    // The read-back canvas starts white, so a read that changed nothing would fail the comparison.
    PixelCanvas back(30, 20, 0xFFFFFF);
    ASSERT_TRUE(back.ReadPicture(path));
    EXPECT_EQ(back.pixels(), c.pixels());
  }
  // The plain PixelCanvas refuses to write GIF.
  EXPECT_FALSE(c.WritePicture((dir / "p.gif").string(), PictureFormat::Gif));
  PixelCanvas other(5, 5);
  // Reading a file that does not exist fails.
  EXPECT_FALSE(other.ReadPicture((dir / "missing.png").string()));
}

}  // namespace
}  // namespace varnek
