/*
 * Tests numbered screen views kept by PlotView. SaveScreenView writes a picture named after the
 * number into the picture folder, and a vnpic.ini section holding the plot height, origin and
 * centre. LoadScreenView paints that picture back, restores the Top view's state and sets
 * skipNextRepaint, so the next Repaint keeps the picture. Other tests cover the Save Bitmap file
 * naming and format choice, and SavePicture writing the format of its extension.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../files/test_folder.h"
#include "base/ini_file.h"
#include "files/text_file.h"
#include "view/picture_codec.h"
#include "view/picture_files.h"
#include "view_test_support.h"

namespace varnek {
namespace {

namespace fs = std::filesystem;

// The desktop canvas writes GIF through an image library; this test canvas stands in for it by
// writing every kind as BMP.
class AnyPictureCanvas : public PixelCanvas {
public:
  using PixelCanvas::PixelCanvas;
  // The format argument is ignored, so ".gif" names still get a picture that PixelCanvas can read
  // back.
  bool WritePicture(const std::string& path, PictureFormat) const override {
    return PixelCanvas::WritePicture(path, PictureFormat::Bmp);
  }
};

// Declaration order matters: ctx uses ui, and view takes both ctx and canvas.
struct ScreenViewSetup {
  HeadlessUi ui;
  Context ctx{ui};
  AnyPictureCanvas canvas{200, 100};
  PlotView view{ctx, &canvas};
  testing_files::TestFolder temp;
  fs::path folder{temp.path()};

  ScreenViewSetup() {
    ctx.format.systemType = SystemType::Mill;
    // Screen views are written into the temporary folder.
    ctx.format.picturePathName = temp.path();
  }
};

TEST(ScreenViews, SaveWritesTheKeysAndThePictureBesideThem) {
  ScreenViewSetup s;
  ViewState& v = s.view.views().state(kViewTop);
  v.plotHeight = 2.5;
  v.centreH = 0.5;
  v.centreV = -1.25;
  // The changed state takes effect only after Recompute, which derives the scale and origin from
  // it.
  s.view.views().Recompute(kViewTop);
  s.view.DrawLine(1, kViewTop, kFeedColour, 1, {-1, 0, 0}, {1, 0, 0});
  // View number 3 gives the picture 3.gif and the ini section "3".
  ASSERT_TRUE(s.view.SaveScreenView(3));
  const std::string picture = (s.folder / "3.gif").string();
  EXPECT_EQ(s.ui.prompt(), "Saved " + picture);
  EXPECT_TRUE(fs::exists(picture));
  IniFile ini;
  ASSERT_TRUE(ini.Load((s.folder / "vnpic.ini").string()));
  EXPECT_EQ(ini.ReadString("3", "PlotHeight", ""), "2.5");
  // The scale is 100 / (2 × 2.5) = 20 pixels per unit. The origin is 100 − 0.5 × 20 = 90 across,
  // and 50 − (−1.25 × −20) = 25 down.
  EXPECT_EQ(ini.ReadString("3", "XPlotOrigin", ""), std::to_string(100 - 10));
  EXPECT_EQ(ini.ReadString("3", "YPlotOrigin", ""), std::to_string(50 - 25));
  // Numbers are written with no leading zero before the point.
  EXPECT_EQ(ini.ReadString("3", "ScreenCenterX", ""), ".5");
  EXPECT_EQ(ini.ReadString("3", "ScreenCenterY", ""), "-1.25");
}

TEST(ScreenViews, LoadPaintsThePictureAndRestoresTheView) {
  ScreenViewSetup s;
  ViewState& v = s.view.views().state(kViewTop);
  v.plotHeight = 2.5;
  v.centreH = 0.5;
  s.view.views().Recompute(kViewTop);
  s.view.DrawLine(1, kViewTop, kFeedColour, 1, {-1, 0, 0}, {1, 0, 0});
  // The pixels are kept before saving so the loaded picture can be compared with them.
  const std::vector<std::uint32_t> saved = s.canvas.pixels();
  ASSERT_TRUE(s.view.SaveScreenView(7));

  v.plotHeight = 10;
  v.centreH = 3;
  s.view.views().Recompute(kViewTop);
  // The view is changed and redrawn, so the canvas must differ before loading.
  s.view.Redraw();
  ASSERT_NE(s.canvas.pixels(), saved);
  ASSERT_TRUE(s.view.LoadScreenView(7));
  EXPECT_EQ(s.canvas.pixels(), saved);
  EXPECT_DOUBLE_EQ(v.plotHeight, 2.5);
  EXPECT_DOUBLE_EQ(v.centreH, 0.5);
  EXPECT_DOUBLE_EQ(v.scaleH, 20.0);
  // The scale and origin are derived again from the restored height and centre: 100 − 0.5 × 20 =
  // 90.
  EXPECT_EQ(v.originH, 90);
  EXPECT_TRUE(s.view.skipNextRepaint());
  EXPECT_EQ(s.ui.prompt(), "Loaded " + (s.folder / "7.gif").string());
  // The repaint that follows keeps the picture and clears the flag.
  s.view.Repaint();
  EXPECT_EQ(s.canvas.pixels(), saved);
  EXPECT_FALSE(s.view.skipNextRepaint());
}

TEST(ScreenViews, MissingPictureChangesNothing) {
  ScreenViewSetup s;
  IniFile ini;
  ini.WriteString("4", "PlotHeight", "1");
  ASSERT_TRUE(ini.Save((s.folder / "vnpic.ini").string()));
  // The ini section exists but 4.gif does not, so loading fails.
  EXPECT_FALSE(s.view.LoadScreenView(4));
  EXPECT_EQ(s.ui.prompt(), "Can't Load " + (s.folder / "4.gif").string());
  // The view state stays at its default plot height of 10, even though the section holds 1.
  EXPECT_DOUBLE_EQ(s.view.views().state(kViewTop).plotHeight, 10.0);
  EXPECT_FALSE(s.view.skipNextRepaint());
}

TEST(ScreenViews, MissingKeysTakeTheirDefaults) {
  ScreenViewSetup s;
  // A picture with no ini section: the height returns to its default of 10, and both origins read
  // as 0.
  ASSERT_TRUE(s.canvas.WritePicture((s.folder / "9.gif").string(), PictureFormat::Gif));
  s.view.views().state(kViewTop).plotHeight = 3.0;
  ASSERT_TRUE(s.view.LoadScreenView(9));
  const ViewState& v = s.view.views().state(kViewTop);
  EXPECT_DOUBLE_EQ(v.plotHeight, 10.0);
  EXPECT_EQ(v.originH, 0);
  EXPECT_EQ(v.originV, 0);
}

TEST(PictureFiles, SaveBitmapNamesAndKinds) {
  struct Case {
    const char* typed;
    int filter;
    const char* name;
    PictureFormat format;
  };
  // Filter 1 adds .GIF, 3 adds .PNG, and 2 and 4 add .bmp. A name the user typed with an extension
  // keeps it, and a dot in a folder name does not count. PictureFormatOf ignores case and treats
  // an unknown extension such as .jpg as BMP.
  for (const Case& c :
       {Case{"plot", 1, "plot.GIF", PictureFormat::Gif}, Case{"plot", 3, "plot.PNG", PictureFormat::Png},
        Case{"plot", 2, "plot.bmp", PictureFormat::Bmp}, Case{"plot", 4, "plot.bmp", PictureFormat::Bmp},
        Case{"a/b.c/plot", 1, "a/b.c/plot.GIF", PictureFormat::Gif},
        Case{"plot.png", 1, "plot.png", PictureFormat::Png},
        Case{"plot.Gif", 3, "plot.Gif", PictureFormat::Gif},
        Case{"plot.jpg", 3, "plot.jpg", PictureFormat::Bmp}}) {
    const std::string name = PictureFileName(c.typed, c.filter);
    EXPECT_EQ(name, c.name) << c.typed << " " << c.filter;
    EXPECT_EQ(PictureFormatOf(name), c.format) << name;
  }
  EXPECT_EQ(
      kSaveBitmapFilter,
      "Bitmap Files (*.GIF)|*.GIF|BMP files (*.BMP)|*.BMP| PNG files (*.PNG)|*.PNG| ALL files (*.*)|*.*");
  // The default filter, 3, is the PNG entry of the list, counting from 1.
  EXPECT_EQ(kSaveBitmapDefaultFilter, 3);
}

TEST(PictureFiles, SavePictureWritesTheKindOfTheExtension) {
  ScreenViewSetup s;
  // A plain PixelCanvas, so the PNG is a real PNG whose pixels can be compared with the canvas.
  PixelCanvas plain(40, 30);
  PlotView view(s.ctx, &plain);
  view.DrawLine(1, kViewTop, kFeedColour, 1, {-1, 0, 0}, {1, 0, 0});
  const std::string png = (s.folder / "p.PNG").string();
  ASSERT_TRUE(view.SavePicture(png));
  std::string bytes, error;
  ASSERT_TRUE(ReadFileBytes(png, bytes, error));
  RgbImage image;
  ASSERT_TRUE(DecodePng(bytes, image));
  EXPECT_EQ(image.pixels, plain.pixels());
  // Saving a picture also marks the next repaint to be skipped.
  EXPECT_TRUE(view.skipNextRepaint());
  // ".dib" is not a known extension, so the picture is written as BMP.
  const std::string bmp = (s.folder / "p.dib").string();
  ASSERT_TRUE(view.SavePicture(bmp));
  ASSERT_TRUE(ReadFileBytes(bmp, bytes, error));
  EXPECT_TRUE(DecodeBmp(bytes, image));
  EXPECT_FALSE(view.SavePicture((s.folder / "no_such_folder" / "p.png").string()));
}

}  // namespace
}  // namespace varnek
