// The drawing through the view: every kind of element in its colour at its pixels, colour by
// state, the panes of annotations, hidden layers, the filled solid layer, the mirrored lathe
// copy, redraw limits and Escape during a long redraw.
#include <gtest/gtest.h>

#include <string>

#include "view_test_support.h"

namespace varnek {
namespace {

constexpr std::uint32_t kRed = kPalette[kPaletteRed];
constexpr std::uint32_t kCyan = kPalette[11];
constexpr std::uint32_t kSilver = kPalette[kPaletteSilver];

// A canvas that also keeps the texts it is given.
class TextCanvas : public RecordingCanvas {
public:
  using RecordingCanvas::RecordingCanvas;
  struct TextCall {
    int x, y, height;
    std::string text;
    std::uint32_t colour;
  };
  void Text(int x, int y, int height, std::string_view text, std::uint32_t colour) override {
    texts.push_back({x, y, height, std::string(text), colour});
  }
  std::vector<TextCall> texts;
};

NewElement Make(ElementType type, std::array<double, 6> p, std::uint32_t colour = kCyan, int layer = 1) {
  NewElement e;
  e.type = type;
  e.p = p;
  e.colour = colour;
  e.layer = layer;
  e.style = 1;
  return e;
}

// Pixel of a model point in the Top view, offset by (dx, dy) pixels.
std::uint32_t PixelNear(const ViewSetup& s, double h, double v, int dx, int dy) {
  const ScreenPoint p = s.view.views().ProjectPoint(kViewTop, {h, v, 0});
  return s.canvas.Pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
}

TEST(DrawElements, EachKindIsDrawnInItsColourAtItsPixels) {
  // At 30 pixels per unit with the origin in the middle of 800 x 600.
  struct Case {
    const char* what;
    NewElement element;
    double h, v;  // a model point that must show the colour
    int dx, dy;   // pixel offset from it
    double offH, offV;
    int offDx, offDy;  // a pixel that must stay background
  };
  const Case cases[] = {
      {"line", Make(ElementType::Line, {-2, -1, 0, 2, -1, 0}), 0, -1, 0, 0, 0, -1.5, 0, 0},
      {"arc start", Make(ElementType::Arc, {0, 0, 0, 3, 0, 90}), 3, 0, 0, 0, -3, 0, 0, 0},
      // 14 chords: the point at 45 degrees is a corner of the chain.
      {"arc middle", Make(ElementType::Arc, {0, 0, 0, 3, 0, 90}), 2.1213203435596424, 2.1213203435596424, 0,
       0, 0, -3, 0, 0},
      {"full-circle arc", Make(ElementType::Arc, {0, 0, 0, 2, 0, 360}), 2, 0, 0, 0, 0, 0, 0, 0},
      {"circle", Make(ElementType::Circle, {1, 1, 0, 2, 0, 0}), 3, 1, 0, 0, 1, 1, 0, 0},
      {"point", Make(ElementType::Point, {2, 2, 0}), 2, 2, -2, 0, 2, 2, -5, 0},
      // Tip at the origin, the element it sits on runs towards +X: the head lies on +X.
      {"arrow", Make(ElementType::Arrow, {0, 0, 0, 0}), 0, 0, 4, 0, 0, 0, -4, 0},
      {"arrow up", Make(ElementType::Arrow, {0, 0, 0, 90}), 0, 0, 0, -4, 0, 0, 0, 4},
      // Leader from (5, 0) to the end at the origin; the head at the end lies back along it.
      {"leader head", Make(ElementType::Leader, {0, 0, 5, 0, 0}), 0, 0, 6, 1, 0, 0, -4, 0},
      {"leader line", Make(ElementType::Leader, {0, 0, 5, 0, 0}), 3, 0, 0, 0, 3, 1, 0, 0},
      {"witness", Make(ElementType::Witness, {-3, 2, 0, 3, 2}), 0, 2, 0, 0, 0, 2.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewSetup s;
    ASSERT_GT(s.store.Make(c.element), 0);
    s.view.Redraw();
    EXPECT_EQ(PixelNear(s, c.h, c.v, c.dx, c.dy), kCyan);
    EXPECT_EQ(PixelNear(s, c.offH, c.offV, c.offDx, c.offDy), kBlack);
  }
}

TEST(DrawElements, TextAtItsCornerWithItsHeight) {
  CountingUi ui;
  Context ctx{ui};
  ctx.format.systemType = SystemType::Mill;
  TextCanvas canvas(800, 600);
  PlotView view(ctx, &canvas);
  NewElement t = Make(ElementType::Text, {1, 1, 0, 0, 0, 0}, kRed);
  t.text = "HOLE 1";
  t.style = 50;  // 0.5 units high
  ASSERT_GT(ctx.elements.Make(t), 0);
  view.Redraw();
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "HOLE 1");
  EXPECT_EQ(canvas.texts[0].x, 430);
  EXPECT_EQ(canvas.texts[0].y, 270);
  EXPECT_EQ(canvas.texts[0].height, 15);
  EXPECT_EQ(canvas.texts[0].colour, kRed);
  // In the Front pane the text's two values are X and Z: a text of pane 2 shows there only.
  canvas.texts.clear();
  ctx.elements.Get(1)->view = 2;
  view.Redraw();
  EXPECT_TRUE(canvas.texts.empty());
  view.SetView(kViewFront);
  ASSERT_EQ(canvas.texts.size(), 1u);
  const ScreenPoint corner = view.views().ProjectPoint(kViewFront, {1, 0, 1});
  EXPECT_EQ(canvas.texts[0].x, corner.x);
  EXPECT_EQ(canvas.texts[0].y, corner.y);
}

TEST(DrawElements, TheViewDrawsTheContextsDrawingUnlessGivenAnother) {
  HeadlessUi ui;
  Context ctx{ui};
  PixelCanvas canvas(200, 200);
  PlotView own(ctx, &canvas);
  EXPECT_EQ(own.store(), &ctx.elements);
  ElementStore other{ui};
  PlotView given(ctx, &canvas, &other);
  EXPECT_EQ(given.store(), &other);
  ASSERT_GT(ctx.elements.Make(Make(ElementType::Line, {-1, 0, 0, 1, 0, 0})), 0);
  own.Redraw();
  EXPECT_EQ(canvas.Pixel(100, 100), kCyan);
  given.Redraw();
  EXPECT_EQ(canvas.Pixel(100, 100), kBlack);
}

TEST(DrawElements, ColourByState) {
  struct Case {
    ElementState state;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {ElementState::Normal, kCyan},
      {ElementState::Picked, kPalette[kPaletteYellow]},
      {ElementState::Group, kRed},
      {ElementState::Erasing, kBlack},
      {ElementState::Result, kPalette[kPaletteMagenta]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    ViewSetup s;
    s.canvas.Fill(kWhiteRgb);
    const int slot = s.store.Make(Make(ElementType::Line, {-2, 1, 0, 2, 1, 0}));
    ASSERT_TRUE(s.store.SetState(slot, c.state));
    s.view.DrawElements(RedrawLimit::All);
    EXPECT_EQ(s.At(0, 1), c.colour);
  }
}

TEST(DrawElements, AnnotationsOnlyInTheirOwnPane) {
  ViewSetup s;
  NewElement w = Make(ElementType::Witness, {-3, 2, 0, 3, 2});
  w.view = 2;
  ASSERT_GT(s.store.Make(w), 0);
  // A line shows in every pane; the witness line of pane 2 not in the Top view.
  ASSERT_GT(s.store.Make(Make(ElementType::Line, {-3, 0, 0, 3, 0}, kRed)), 0);
  s.view.Redraw();
  EXPECT_EQ(s.At(0, 2), kBlack);
  EXPECT_EQ(s.At(0, 0), kRed);
  // In the Front pane its values are X and Z.
  s.view.SetView(kViewFront);
  const ScreenPoint p = s.view.views().ProjectPoint(kViewFront, {0, 0, 2});
  EXPECT_EQ(s.canvas.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), kCyan);
}

TEST(DrawElements, HiddenLayersAreNotDrawnAndShowAgain) {
  ViewSetup s;
  ASSERT_GT(s.store.Make(Make(ElementType::Line, {-2, 1, 0, 2, 1, 0}, kCyan, 5)), 0);
  ASSERT_GT(s.store.Make(Make(ElementType::Point, {1, -1, 0}, kCyan, 5)), 0);
  ASSERT_GT(s.store.Make(Make(ElementType::Line, {-2, -2, 0, 2, -2, 0}, kRed, 6)), 0);
  s.store.layers().SetVisible(5, false);
  s.view.Redraw();
  EXPECT_EQ(s.At(0, 1), kBlack);
  EXPECT_EQ(s.At(1, -1), kBlack);
  EXPECT_EQ(s.At(0, -2), kRed);
  s.store.layers().SetVisible(5, true);
  s.view.Redraw();
  EXPECT_EQ(s.At(0, 1), kCyan);
  EXPECT_EQ(s.At(1, -1), kCyan);
  // Layer 255 is never drawn by a redraw, even when nothing hides it.
  s.store.Get(1)->layer = 255;
  s.view.Redraw();
  EXPECT_EQ(s.At(0, 1), kBlack);
}

TEST(DrawElements, ElementsAreDrawnUnderTheToolPathOnEveryRedraw) {
  ViewSetup s;
  ASSERT_GT(s.store.Make(Make(ElementType::Line, {0, 0, 0, 4, 0, 0}, kRed)), 0);
  ASSERT_GT(s.store.Make(Make(ElementType::Line, {0, -2, 0, 4, -2, 0}, kRed)), 0);
  s.Run({"G1 X4. Y0 F10."});
  const std::uint32_t feed = s.ctx.engine.shared.feedColour;
  ASSERT_NE(feed, kRed);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step == 0) s.view.Redraw();
    if (step == 1) s.view.Pan(400, 300, 370, 300);  // one unit to the right
    if (step == 2) s.view.Zoom(kZoomHalf);
    EXPECT_EQ(s.At(2, 0), feed);
    EXPECT_EQ(s.At(2, -2), kRed);
  }
}

TEST(DrawElements, RedrawLimits) {
  ViewSetup s;
  const int grouped = s.store.Make(Make(ElementType::Line, {-2, 1, 0, 2, 1, 0}));
  const int result = s.store.Make(Make(ElementType::Line, {-2, 2, 0, 2, 2, 0}));
  ASSERT_GT(s.store.Make(Make(ElementType::Line, {-2, 3, 0, 2, 3, 0})), 0);
  // Points far outside the window fill the slots up to 199.
  while (s.store.count() < 199) ASSERT_GT(s.store.Make(Make(ElementType::Point, {900, 900, 0})), 0);
  ASSERT_EQ(s.store.Make(Make(ElementType::Line, {-2, 4, 0, 2, 4, 0})), 200);
  s.store.SetState(grouped, ElementState::Group);
  s.store.SetState(result, ElementState::Result);
  struct Case {
    RedrawLimit limit;
    std::array<bool, 4> shown;  // the lines at v = 1, 2, 3, 4
  };
  const Case cases[] = {
      {RedrawLimit::All, {true, true, true, true}},
      {RedrawLimit::VisibleLayers, {true, true, true, true}},
      {RedrawLimit::Group, {true, false, false, false}},
      {RedrawLimit::ResultSet, {false, true, false, false}},
      {RedrawLimit::First199Slots, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.limit));
    s.canvas.Fill(kBlack);
    EXPECT_TRUE(s.view.DrawElements(c.limit));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.At(0, i + 1) != kBlack, c.shown[static_cast<size_t>(i)]) << i;
  }
}

TEST(DrawElements, SolidLayerIsFilledWhenDrawSolidLayerIsTicked) {
  ViewSetup s;
  for (auto [x, y] : {std::pair{1.0, 1.0}, std::pair{3.0, 1.0}, std::pair{3.0, 3.0}, std::pair{1.0, 3.0}})
    ASSERT_GT(s.store.Make(Make(ElementType::Point, {x, y, 0}, kRed, 254)), 0);
  ASSERT_GT(s.store.Make(Make(ElementType::Arc, {-3, -3, 0, 1, 0, 360}, kRed, 254)), 0);
  // A part arc of the solid layer is no disc.
  ASSERT_GT(s.store.Make(Make(ElementType::Arc, {3, -3, 0, 1, 0, 180}, kRed, 254)), 0);
  s.view.Redraw();
  EXPECT_EQ(s.At(2, 2), kBlack);
  EXPECT_EQ(s.At(-3, -3), kBlack);
  s.store.layers().SetDrawSolidLayer(true);
  s.view.Redraw();
  EXPECT_EQ(s.At(2, 2), kSilver);
  EXPECT_EQ(s.At(-3, -3), kSilver);
  EXPECT_EQ(s.At(-3, -3.5), kSilver);
  EXPECT_EQ(s.At(3, -3.5), kBlack);
  EXPECT_EQ(s.At(0.5, 2), kBlack);
  // The layer is visible with it: its corner points are drawn over the fill.
  EXPECT_EQ(s.At(1, 1), kRed);
  // The solid layer follows the machine's setting.
  s.store.layers().ApplySolidLayerSetting(40);
  s.view.Redraw();
  EXPECT_EQ(s.At(2, 2), kBlack);
}

TEST(DrawElements, MirroredLatheCopy) {
  struct Case {
    SystemType type;
    bool mirror;
    bool copy;
  };
  const Case cases[] = {
      {SystemType::Lathe, true, true},
      {SystemType::Lathe, false, false},
      {SystemType::Mill, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.mirror);
    ViewSetup s(c.type);
    s.ctx.format.mirrorLatheCad = c.mirror;
    ASSERT_GT(s.store.Make(Make(ElementType::Line, {1, 1, 0, 3, 1, 0})), 0);
    ASSERT_GT(s.store.Make(Make(ElementType::Point, {-2, 2, 0})), 0);
    // A quarter arc from 0 to 90 degrees; its copy runs from 270 to 360.
    ASSERT_GT(s.store.Make(Make(ElementType::Arc, {-5, 0, 0, 2, 0, 90})), 0);
    ASSERT_GT(s.store.Make(Make(ElementType::Witness, {1, 3, 0, 3, 3})), 0);
    s.view.Redraw();
    const std::uint32_t expected = c.copy ? kCyan : kBlack;
    EXPECT_EQ(s.At(2, 1), kCyan);
    EXPECT_EQ(s.At(2, -1), expected);
    EXPECT_EQ(s.At(-2, -2), expected);
    // 10 chords: the points at 45 and at 315 degrees are corners of the chains.
    const double d = 1.4142135623730951;
    EXPECT_EQ(s.At(-5 + d, d), kCyan);
    EXPECT_EQ(s.At(-5 + d, -d), expected);
    // Annotations have no copy.
    EXPECT_EQ(s.At(2, 3), kCyan);
    EXPECT_EQ(s.At(2, -3), kBlack);
  }
}

TEST(DrawElements, MirroredLatheCopyOfTheSolidLayer) {
  ViewSetup s(SystemType::Lathe);
  s.ctx.format.mirrorLatheCad = true;
  for (auto [x, y] : {std::pair{1.0, 1.0}, std::pair{3.0, 1.0}, std::pair{3.0, 3.0}, std::pair{1.0, 3.0}})
    ASSERT_GT(s.store.Make(Make(ElementType::Point, {x, y, 0}, kRed, 254)), 0);
  s.store.layers().SetDrawSolidLayer(true);
  s.view.Redraw();
  EXPECT_EQ(s.At(2, 2), kSilver);
  EXPECT_EQ(s.At(2, -2), kSilver);
  EXPECT_EQ(s.At(2, 0), kBlack);
}

TEST(DrawElements, EscapeStopsALongRedraw) {
  ViewSetup s;
  constexpr int kLines = 4000;
  for (int i = 0; i < kLines; ++i)
    ASSERT_GT(s.store.Make(Make(ElementType::Line, {-4, -4 + i * 0.002, 0, 4, -4 + i * 0.002, 0})), 0);
  s.Run({"G1 X0 Y4.5 F10."});
  s.canvas.calls.clear();
  s.view.Redraw();
  const size_t all = s.canvas.calls.size();
  EXPECT_GE(all, static_cast<size_t>(kLines));
  // Escape at the third look: the redraw stops after 3 x 256 elements, the tool path is not drawn.
  s.canvas.calls.clear();
  s.ui.PressEscapeAfter(2);
  s.view.Redraw();
  EXPECT_EQ(s.canvas.calls.size(), static_cast<size_t>(3 * PlotView::kElementsPerEscapeCheck - 1));
  EXPECT_NE(s.At(0, 4.4), s.ctx.engine.shared.feedColour);
  // The next redraw is whole again.
  s.canvas.calls.clear();
  s.view.Redraw();
  EXPECT_EQ(s.canvas.calls.size(), all);
  // DrawElements reports the stop.
  s.ui.PressEscapeAfter(0);
  EXPECT_FALSE(s.view.DrawElements(RedrawLimit::VisibleLayers));
}

TEST(DrawElements, TheFlashedSegmentIsLeftToTheToolPath) {
  ViewSetup s(SystemType::Lathe);
  s.ctx.format.mirrorLatheCad = true;
  s.ctx.format.use[kOptFlashPathElement] = true;
  s.Run({"G1 X4. Z2. F10."});
  ASSERT_NE(s.store.Get(kScratchSlot), nullptr);
  s.view.Redraw();
  // The kept path is drawn once, with no mirrored copy of the scratch element.
  const std::uint32_t feed = s.ctx.engine.shared.feedColour;
  int below = 0;
  for (int y = 301; y < 600; ++y)
    for (int x = 0; x < 800; ++x) below += s.canvas.Pixel(x, y) == feed;
  EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace varnek
