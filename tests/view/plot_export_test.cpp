/*
 * Checks WritePlotPicture, which draws the current plot into a PNG file of a given size in a
 * chosen view. ExportSetup makes a headless context with zero cutoffs and the home position at the
 * origin. It runs a program from a memory buffer placed in editor slot 1, and Picture writes the
 * file, reads it back and decodes it. The tests count pixels in the feed and rapid colours and
 * probe chosen positions.
 */
#include "view/plot_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../files/test_folder.h"
#include "base/memory_text_buffer.h"
#include "engine/plot_driver.h"
#include "files/text_file.h"
#include "view/picture_codec.h"
#include "view_test_support.h"

namespace varnek {
namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared: ctx takes a reference to ui, and file is a
// path inside temp.
struct ExportSetup {
  HeadlessUi ui;
  Context ctx{ui};
  testing_files::TestFolder temp;
  fs::path file = temp / "plot.png";

  explicit ExportSetup(SystemType type = SystemType::Mill) {
    ctx.format.systemType = type;
    ctx.format.rapidCutoff = 0.0;
    ctx.format.feedCutoff = 0.0;
    ctx.format.home = {0.0, 0.0, 0.0};
  }
  // The program buffer lives only for this call, so the slot is cleared before the buffer is
  // destroyed.
  void Plot(const char* program) {
    MemoryTextBuffer text(program);
    ctx.editors.SetSlot(1, &text);
    ResetPlot(ctx);
    RunPlot(ctx, PlotMode::All);
    ctx.editors.SetSlot(1, nullptr);
  }
  // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in functions
  // returning void. A failed step returns an empty image instead of stopping the test.
  RgbImage Picture(int w, int h, int view) {
    RgbImage image;
    EXPECT_TRUE(WritePlotPicture(ctx, file.string(), w, h, view));
    std::string bytes, error;
    EXPECT_TRUE(ReadFileBytes(file.string(), bytes, error));
    EXPECT_TRUE(DecodePng(bytes, image));
    return image;
  }
};

TEST(PlotExport, SquareInTheFeedColourFillsTheWindow) {
  ExportSetup s;
  // A feed-rate square from (0, 0) to (10, 10).
  s.Plot("G1 X10. F10.\nY10.\nX0.\nY0.\n");
  const RgbImage image = s.Picture(800, 600, kViewTop);
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 600);
  // 10 units in 540 pixels: 54 per unit; the square from (130, 570) to (670, 30).
  for (int i = 0; i <= 540; i += 27) {
    EXPECT_EQ(image.At(130 + i, 570), kFeedColour) << i;
    EXPECT_EQ(image.At(130 + i, 30), kFeedColour) << i;
    EXPECT_EQ(image.At(130, 30 + i), kFeedColour) << i;
    EXPECT_EQ(image.At(670, 30 + i), kFeedColour) << i;
  }
  EXPECT_EQ(image.At(400, 300), 0u);
  EXPECT_EQ(image.At(129, 300), 0u);
  EXPECT_EQ(image.At(671, 300), 0u);
  int feed = 0;
  for (std::uint32_t p : image.pixels) feed += p == kFeedColour;
  // The four sides share their corners, so the count is exactly 4 × 540 and no other pixel is in
  // the feed colour.
  EXPECT_EQ(feed, 4 * 540);
}

TEST(PlotExport, FrontViewShowsTheDepth) {
  ExportSetup s;
  // A rapid move above the start, a plunge from Z1 to Z-1, then a cut of 4 along X.
  s.Plot("G0 X0. Y0. Z1.\nG1 Z-1. F10.\nX4.\n");
  const RgbImage top = s.Picture(200, 200, kViewTop);
  const RgbImage front = s.Picture(200, 200, kViewFront);
  int topFeed = 0, frontFeed = 0, frontRapid = 0;
  for (std::uint32_t p : top.pixels) topFeed += p == kFeedColour;
  for (std::uint32_t p : front.pixels) {
    frontFeed += p == kFeedColour;
    frontRapid += p == kRapidColour;
  }
  // Seen from above the plunge is a point; from the front it is a vertical line.
  EXPECT_EQ(topFeed, 180);
  EXPECT_GT(frontFeed, topFeed + 50);
  EXPECT_EQ(s.ctx.engine.display->view, kViewTop);  // the plot's own view is left as it was
}

TEST(PlotExport, SingleLineAndLatheViews) {
  ExportSetup s(SystemType::Lathe);
  // A single lathe cut of 5 along Z.
  s.Plot("G1 Z-5. F.2\n");
  // A lathe has no Front view: the Top view is drawn. The line lies along h, made square.
  const RgbImage image = s.Picture(300, 200, kViewFront);
  int feed = 0;
  for (std::uint32_t p : image.pixels) feed += p == kFeedColour;
  // The line spans 90 % of the shorter 200-pixel side, and it passes through the centre of the
  // picture.
  EXPECT_EQ(feed, 180);
  EXPECT_EQ(image.At(150, 100), kFeedColour);
}

TEST(PlotExport, UnwritableFileFails) {
  ExportSetup s;
  s.Plot("G1 X1. F1.\n");
  // The file cannot be created because its folder does not exist.
  EXPECT_FALSE(WritePlotPicture(s.ctx, "/nonexistent-folder/x.png", 100, 100, kViewTop));
  // A zero width is refused.
  EXPECT_FALSE(WritePlotPicture(s.ctx, s.file.string(), 0, 100, kViewTop));
}

}  // namespace
}  // namespace varnek
