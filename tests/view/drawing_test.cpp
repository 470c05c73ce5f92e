#include <gtest/gtest.h>

#include <cmath>

#include "base/memory_text_buffer.h"
#include "cad/layers.h"
#include "engine/time_report.h"
#include "view/view_hooks.h"
#include "view_test_support.h"

namespace varnek {
namespace {

TEST(Drawing, FeedSquareInTheFeedColourWhereItShouldBe) {
  ViewSetup s;
  s.Run({"G1 X1. F10.", "Y1.", "X0.", "Y0."});
  // (0,0) (1,0) (1,1) (0,1) at 30 px per unit about (400, 300).
  for (int i = 0; i <= 30; ++i) {
    EXPECT_EQ(s.canvas.Pixel(400 + i, 300), kFeedColour) << i;
    EXPECT_EQ(s.canvas.Pixel(400 + i, 270), kFeedColour) << i;
    EXPECT_EQ(s.canvas.Pixel(400, 300 - i), kFeedColour) << i;
    EXPECT_EQ(s.canvas.Pixel(430, 300 - i), kFeedColour) << i;
  }
  EXPECT_EQ(s.Count(kFeedColour), 120);
  EXPECT_EQ(s.canvas.Pixel(415, 285), kBlack);
}

TEST(Drawing, RedrawFromTheKeptPathGivesTheSamePicture) {
  ViewSetup s;
  s.Run({"G0 X-3. Y2.", "G1 X1. F10.", "G2 X3. Y0. I0. J-2.", "G1 Y-4.", "G3 X-3. Y-4. R3."});
  const std::vector<std::uint32_t> drawn = s.canvas.pixels();
  s.view.Redraw();
  EXPECT_EQ(s.canvas.pixels(), drawn);
  EXPECT_GT(s.Count(kRapidColour), 0);
  EXPECT_GT(s.Count(kFeedColour), 300);
}

TEST(Drawing, RapidsAreDotted) {
  ViewSetup s;
  s.Run({"G0 X10."});
  const int lit = s.Count(kRapidColour);
  EXPECT_EQ(lit, 100);  // 300 pixels, one in three
  EXPECT_EQ(s.canvas.Pixel(400, 300), kRapidColour);
  EXPECT_EQ(s.canvas.Pixel(401, 300), kBlack);
}

TEST(Drawing, ChordCountRule) {
  struct Case {
    double radius, sweep, scale;
    int chords;
  };
  for (const Case& c : {Case{1, 90, 30, 10}, Case{100, 90, 30, 360}, Case{5, 360, 30, 94},
                        Case{10, 360, 30, 188}, Case{1e9, 360, 30, 360}, Case{0, 360, 30, 10}}) {
    EXPECT_EQ(ArcChordCount(c.radius, c.sweep, c.scale), c.chords) << c.radius << " " << c.sweep;
  }
  // Drawn: a full circle of radius 5 at 30 px per unit takes 94 chords.
  ViewSetup s;
  s.view.DrawArcSegment(1, kViewTop, kFeedColour, kPlaneXY, 1, 0, 0, 5.0, {0, 0, 0});
  EXPECT_EQ(s.canvas.calls.size(), 94u);
  s.canvas.calls.clear();
  s.view.DrawArcSegment(1, kViewTop, kFeedColour, kPlaneXY, 1, 0, 90, 1.0, {0, 0, 0});
  EXPECT_EQ(s.canvas.calls.size(), 10u);
  EXPECT_EQ(s.At(1, 0), kFeedColour);
}

TEST(Drawing, ArcPlanesShowInTheirViews) {
  ViewSetup s;
  s.view.SetView(kViewFront);
  // A G18 half circle in the h-d plane shows as a half circle in the Front view.
  s.view.DrawArcSegment(1, kViewFront, kFeedColour, kPlaneXZ, 1, 0, 180, 2.0, {0, 0, 0});
  EXPECT_EQ(s.canvas.Pixel(400, 240), kFeedColour);  // d = 2 at the top
  EXPECT_EQ(s.canvas.Pixel(460, 300), kFeedColour);
  EXPECT_EQ(s.canvas.Pixel(430, 300), kBlack);
  s.view.Redraw();
  s.view.DrawArcSegment(1, kViewFront, kFeedColour, kPlaneXY, 1, 0, 180, 2.0, {0, 0, 0});
  // The same arc in the h-v plane is seen edge on: a line along h.
  EXPECT_EQ(s.canvas.Pixel(400, 240), kBlack);
  EXPECT_EQ(s.canvas.Pixel(430, 300), kFeedColour);
}

TEST(Drawing, ClipDrawCutsFarEndsAtTheWindowEdge) {
  struct Case {
    bool clipDraw;
    int maxClip;
    Point3 start, end;
    int calls;
    int x1;  // first x handed to the canvas
  };
  const Case cases[] = {
      {true, 0, {-100, 1, 0}, {1, 1, 0}, 1, 0},         // cut at the left edge
      {true, 5000, {-100, 1, 0}, {1, 1, 0}, 1, -2600},  // within MaxClip: drawn as it is
      {false, 0, {-100, 1, 0}, {1, 1, 0}, 1, -2600},
      {false, 0, {-1000, 1, 0}, {1, 1, 0}, 1, 0},     // beyond any sensible size: cut anyway
      {true, 0, {-100, 1, 0}, {-50, 1, 0}, 0, 0},     // both ends left of the window
      {false, 0, {-100, 50, 0}, {100, 50, 0}, 0, 0},  // both above
  };
  for (const Case& c : cases) {
    ViewSetup s;
    s.ctx.format.clipDraw = c.clipDraw;
    s.ctx.format.maxClip = c.maxClip;
    s.view.DrawLine(1, kViewTop, kFeedColour, 1, c.start, c.end);
    ASSERT_EQ(static_cast<int>(s.canvas.calls.size()), c.calls) << c.clipDraw << " " << c.start.h;
    if (c.calls == 0) continue;
    EXPECT_EQ(s.canvas.calls[0].x1, c.x1);
    EXPECT_EQ(s.canvas.Pixel(10, 270), kFeedColour);
    EXPECT_EQ(s.canvas.Pixel(0, 270), kFeedColour);
  }
}

TEST(Drawing, SegmentsShorterThanAPixelAndOffWindowCostNoCanvasCalls) {
  ViewSetup s;
  // 20000 steps of 0.0005 units (10 units, 300 pixels) and a far-away stretch.
  for (int i = 0; i < 20000; ++i) {
    PathSegment seg;
    seg.colour = kFeedColour;
    seg.start = {i * 0.0005, 0, 0};
    seg.end = {(i + 1) * 0.0005, 0, 0};
    s.ctx.engine.toolPath.Add(seg);
    seg.start = {500 + i * 0.01, 500, 0};
    seg.end = {500 + (i + 1) * 0.01, 500, 0};
    s.ctx.engine.toolPath.Add(seg);
  }
  s.view.Redraw();
  EXPECT_LE(s.canvas.calls.size(), 301u);
  EXPECT_EQ(s.Count(kFeedColour), 300);
}

TEST(Drawing, FlashedSegmentBecomesTheScratchElement) {
  ViewSetup s;
  s.ctx.format.use[kOptFlashPathElement] = true;
  s.Run({"G1 X2. F10.", "Y3."});
  const CadElement* e = s.store.Get(kScratchSlot);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->type, ElementType::Line);
  EXPECT_EQ(e->layer, kScratchLayer);
  EXPECT_EQ(e->state, ElementState::Scratch);
  EXPECT_EQ(e->style, 1);
  EXPECT_DOUBLE_EQ(e->p[1], 0.0);  // the second segment replaced the first
  EXPECT_DOUBLE_EQ(e->p[4], 3.0);
  EXPECT_FALSE(s.store.modified());
  // Drawn with the plain pen and kept in the path as a flashed segment.
  EXPECT_EQ(s.At(2, 1.5), kFeedColour);
  s.view.FlashPathElement(false);
  EXPECT_EQ(s.At(2, 1.5), kBlack);
  s.view.FlashPathElement(true);
  EXPECT_EQ(s.At(2, 1.5), kFeedColour);
}

TEST(Drawing, DirectionArrowsAtTheEndOfFeedMoves) {
  for (bool arrows : {false, true}) {
    ViewSetup s;
    s.ctx.plot.directionArrows = arrows;
    s.Run({"G1 X5. F10.", "G0 X5. Y-5."});
    // Tip at (550, 300); the barbs lie 13 pixels back at 20 degrees: about (538, 296) and (538, 304).
    EXPECT_EQ(s.canvas.Pixel(540, 303) == kFeedColour, arrows);
    EXPECT_EQ(s.canvas.Pixel(540, 297) == kFeedColour, arrows);
    EXPECT_EQ(s.canvas.Pixel(545, 300), kFeedColour);
    // No arrow on the rapid.
    EXPECT_NE(s.canvas.Pixel(547, 440), kRapidColour);
  }
}

TEST(Drawing, CycleEndsGetPointMarks) {
  ViewSetup s;
  s.view.AddPointMark({{2, 1, 0}, kFeedColour, 1, 1});
  EXPECT_EQ(s.At(2, 1), kFeedColour);
  EXPECT_EQ(s.canvas.Pixel(460 - 2, 270), kFeedColour);
  EXPECT_EQ(s.canvas.Pixel(460, 270 + 2), kFeedColour);
  EXPECT_EQ(s.Count(kFeedColour), 9);
}

TEST(Drawing, ZoomAllFitsThePathAndTheDrawing) {
  ViewSetup s;
  s.Run({"G1 X10. Y5. F10."});
  s.view.ZoomAll();
  const ViewState& v = s.view.views().state(kViewTop);
  // 10 units across in 90% of the 600-pixel side: 54 px per unit, centred on (5, 2.5).
  EXPECT_NEAR(v.scaleH, 54.0, 1e-9);
  EXPECT_NEAR(v.centreH, 5.0, 1e-12);
  EXPECT_NEAR(v.centreV, 2.5, 1e-12);
  EXPECT_EQ(s.At(0, 0), kFeedColour);
  // A drawing element beyond the path widens the box.
  NewElement e;
  e.p = {-10, 0, 0, -10, 5, 0};
  ASSERT_GT(s.store.Make(e), 0);
  s.view.ZoomAll();
  EXPECT_NEAR(v.centreH, 0.0, 1e-12);
  EXPECT_NEAR(v.scaleH, 27.0, 1e-9);
  EXPECT_EQ(s.At(-10, 2.5), kDefaultElementColour);
}

TEST(Drawing, ElementsOnHiddenLayersAndDeletedOnesAreNotDrawn) {
  ViewSetup s;
  NewElement e;
  e.colour = kPalette[kPaletteRed];
  e.p = {-2, -2, 0, 2, -2, 0};
  const int shown = s.store.Make(e);
  e.p = {-2, 2, 0, 2, 2, 0};
  e.layer = 7;
  s.store.Make(e);
  e.p = {-2, 3, 0, 2, 3, 0};
  e.layer = 1;
  const int deleted = s.store.Make(e);
  s.store.Delete(deleted);
  s.store.layers().SetVisible(7, false);
  s.view.Redraw();
  EXPECT_EQ(s.At(0, -2), kPalette[kPaletteRed]);
  EXPECT_EQ(s.At(0, 2), kBlack);
  EXPECT_EQ(s.At(0, 3), kBlack);
  // A picked element is drawn yellow.
  s.store.SetState(shown, ElementState::Picked);
  s.view.Redraw();
  EXPECT_EQ(s.At(0, -2), kPalette[kPaletteYellow]);
}

TEST(Drawing, SolidLayerIsFilledWithThePartColourWhenSolidIsOn) {
  ViewSetup s;
  s.store.layers().ApplySolidLayerSetting(254);
  NewElement p;
  p.type = ElementType::Point;
  p.layer = 254;
  for (auto [x, y] : {std::pair{1.0, 1.0}, std::pair{3.0, 1.0}, std::pair{3.0, 3.0}, std::pair{1.0, 3.0}}) {
    p.p = {x, y, 0, 0, 0, 0};
    ASSERT_GT(s.store.Make(p), 0);
  }
  s.view.Redraw();
  EXPECT_EQ(s.At(2, 2), kBlack);
  s.view.ToggleSolid();
  EXPECT_TRUE(s.ctx.engine.display->solidDisplay);
  EXPECT_EQ(s.view.partColour(), kPalette[kPaletteSilver]);
  EXPECT_EQ(s.At(2, 2), kPalette[kPaletteSilver]);
  EXPECT_EQ(s.At(0.9, 2), kBlack);
  s.view.ToggleSolid();
  EXPECT_EQ(s.At(2, 2), kBlack);
}

// A screen with fewer colours: every channel keeps its top five bits.
class FewColoursCanvas : public PixelCanvas {
public:
  using PixelCanvas::PixelCanvas;
  std::uint32_t Pixel(int x, int y) const override { return PixelCanvas::Pixel(x, y) & 0xF8F8F8; }
};

// The Time command switches the shown view's solid display off before its run, so its rapids
// are drawn again.
TEST(Drawing, TimeCommandSwitchesSolidDisplayOff) {
  ViewSetup s;
  ViewPlotHooks hooks(s.view);
  s.ctx.plot.SetHooks(&hooks);
  MemoryTextBuffer program("G0 X5.\nG1 X6. F10.\n");
  s.ctx.editors.SetSlot(1, &program);
  s.view.ToggleSolid();
  ASSERT_TRUE(s.ctx.engine.display->SolidTop());
  RunTimeCommand(s.ctx, TimeReportOptions{});
  EXPECT_FALSE(s.view.solid());
  EXPECT_FALSE(s.ctx.engine.display->solidDisplay);
  ASSERT_EQ(s.ctx.engine.toolPath.size(), 2u);
  EXPECT_EQ(s.ctx.engine.toolPath.Get(0).style, kStyleRapid);
  s.ctx.editors.SetSlot(1, nullptr);
  s.ctx.plot.SetHooks(nullptr);
}

TEST(Drawing, PartColourIsWhatTheScreenShows) {
  HeadlessUi ui;
  Context ctx(ui);
  FewColoursCanvas canvas(100, 100);
  PlotView view(ctx, &canvas);
  view.ToggleSolid();
  EXPECT_EQ(view.partColour(), kPalette[kPaletteSilver] & 0xF8F8F8);
  // The crash check finds the part where this screen shows silver.
  canvas.FillRect(10, 10, 12, 12, kPalette[kPaletteSilver]);
  EXPECT_TRUE(view.PartAt(10, 10));
  EXPECT_FALSE(view.PartAt(50, 50));
}

TEST(Drawing, FourWindowsDrawEachViewInItsQuarter) {
  ViewSetup s;
  s.view.SetFourWindows(true);
  s.Run({"G1 X2. Z3. F10."});
  // Top (window 1, 15 px per unit about (200, 150)): the line along h.
  EXPECT_EQ(s.canvas.Pixel(215, 150), kFeedColour);
  // Front (window 2, offset (400, 0)): h across, d upwards.
  EXPECT_EQ(s.canvas.Pixel(400 + 215, 150 - 22), kFeedColour);
  // Right (window 3, offset (0, 300)): v across (0), d upwards: a vertical line at x = 200.
  EXPECT_EQ(s.canvas.Pixel(200, 300 + 150 - 20), kFeedColour);
  // Nothing spills into another quarter.
  for (int y = 0; y < 600; ++y) {
    EXPECT_NE(s.canvas.Pixel(399, y), kFeedColour);
    EXPECT_NE(s.canvas.Pixel(400, y), kFeedColour) << y;
  }
}

TEST(Drawing, AxisCrossAndItsPrompt) {
  ViewSetup s;
  s.view.ToggleAxisCross();
  EXPECT_TRUE(s.view.axisCross());
  EXPECT_EQ(s.canvas.Pixel(100, 300), kPalette[kPaletteRed]);
  EXPECT_EQ(s.canvas.Pixel(400, 50), kPalette[kPaletteRed]);
  EXPECT_EQ(s.ui.prompt(), "Window(1) Width= 26.67");
  s.view.Redraw();
  EXPECT_EQ(s.canvas.Pixel(100, 300), kPalette[kPaletteRed]);
  s.view.ToggleAxisCross();
  EXPECT_EQ(s.canvas.Pixel(100, 300), kBlack);
}

TEST(Drawing, WheelZoomPromptsTheWindowWidth) {
  ViewSetup s;
  s.view.ZoomAtPoint(400, 300, true);
  EXPECT_EQ(s.ui.prompt(), "Window Width= 24.00");
  s.view.ZoomAtPoint(400, 300, false);
  EXPECT_EQ(s.ui.prompt(), "Window Width= 26.40");
}

TEST(Drawing, LatheViewCommandsFallBackToTop) {
  ViewSetup s(SystemType::Lathe);
  EXPECT_FALSE(s.view.SetView(kViewFront));
  EXPECT_EQ(s.view.views().current(), kViewTop);
  EXPECT_EQ(s.ctx.engine.display->view, kViewTop);
  s.ctx.format.codeFormat = CodeFormat::Okuma;
  EXPECT_TRUE(s.view.SetView(kViewUser));
  EXPECT_EQ(s.ctx.engine.display->view, kViewUser);
}

TEST(Drawing, DepthHints) {
  ViewSetup s;
  EXPECT_EQ(s.view.DepthHint(kViewTop), "Top View");
  s.view.SetDrawDepth(kViewFront, -1.5);
  EXPECT_EQ(s.view.DepthHint(kViewFront), "Front D-1.5");
  s.view.SetDrawDepth(kViewRight, 0.25);
  EXPECT_EQ(s.view.DepthHint(kViewRight), "Right D.25");
  s.view.SetDrawDepth(kViewRight, 0.0);
  EXPECT_EQ(s.view.DepthHint(kViewRight), "Right View");
}

}  // namespace
}  // namespace varnek
