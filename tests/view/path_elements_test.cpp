// The tool path as elements of the drawing ("Temporary Toolpath" off), the scratch layer's
// visibility over the kept path, View > Reset and Plot Window > New.

#include <gtest/gtest.h>

#include <string>

#include "view_test_support.h"

namespace varnek {
namespace {

int elementsOf(const ElementStore& store, ElementType type, int layer) {
  int n = 0;
  store.ForEach([&](int, const CadElement& e) { n += e.live() && e.type == type && e.layer == layer; });
  return n;
}

// A short red line of the drawing below the origin.
int drawingLine(ElementStore& store) {
  NewElement e;
  e.colour = kPalette[kPaletteRed];
  e.p = {-1.0, -1.0, 0.0, 1.0, -1.0, 0.0};
  return store.Make(e);
}

double windowWidth(const ViewSetup& s) {
  return s.view.views().WindowWidthUnits(kViewTop);
}

TEST(PathElements, KeptMovesAreStoredOnTheScratchLayerWithTheirLines) {
  struct Case {
    bool keepOption;    // plotting option 34 on: "Temporary Toolpath" off
    bool keepProperty;  // the automation's keep-path property
    int lines;          // LINE elements expected
  };
  for (const Case c : {Case{true, false, 2}, Case{false, false, 0}, Case{false, true, 2}}) {
    ViewSetup s;
    s.ctx.format.use[kOptKeepToolPath] = c.keepOption;
    s.ctx.engine.shared.keepToolPath = c.keepProperty;
    s.Run("G1 X1. F10.");
    s.Run("G3 X0 Y1. I-1. J0");
    s.Run("G1 Y2.");
    EXPECT_EQ(elementsOf(s.store, ElementType::Line, kScratchLayer), c.lines)
        << c.keepOption << c.keepProperty;
    EXPECT_EQ(elementsOf(s.store, ElementType::Arc, kScratchLayer), c.lines / 2)
        << c.keepOption << c.keepProperty;
    EXPECT_EQ(s.ctx.engine.toolPath.size(), 3u);  // the kept path has every move either way
    EXPECT_FALSE(s.store.modified());             // the scratch layer never marks the drawing changed
    if (c.lines == 0) continue;
    const CadElement* first = s.store.Get(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sourceLine, 1);
    EXPECT_EQ(first->colour, kFeedColour);
    EXPECT_EQ(first->state, ElementState::Scratch);
    EXPECT_DOUBLE_EQ(first->p[3], 1.0);
    const CadElement* arc = s.store.Get(2);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->sourceLine, 2);
    EXPECT_DOUBLE_EQ(arc->p[3], 1.0);  // radius
  }
}

TEST(PathElements, AFullTableIsReportedOnceAndThePlotGoesOn) {
  ViewSetup s;
  s.Run("G1 F10.");
  constexpr int kMoves = kLastElementSlot + 200;
  for (int i = 1; i <= kMoves; ++i) s.Run("X" + std::to_string(i % 2) + ". Y" + std::to_string(i) + ".");
  EXPECT_TRUE(s.store.storeFull());
  EXPECT_EQ(s.ui.storeFullMessages, 1);
  EXPECT_EQ(elementsOf(s.store, ElementType::Line, kScratchLayer), kLastElementSlot);
  EXPECT_EQ(s.ctx.engine.toolPath.size(), static_cast<std::size_t>(kMoves));
  // View > Reset empties the scratch layer: the table takes moves again.
  s.view.ResetView();
  EXPECT_FALSE(s.store.storeFull());
  s.Run("X5.");
  EXPECT_EQ(elementsOf(s.store, ElementType::Line, kScratchLayer), 1);
}

TEST(PathElements, TheKeptPathFollowsTheScratchLayer) {
  ViewSetup s;
  s.ctx.format.use[kOptKeepToolPath] = false;  // the kept path alone
  NewElement drawn;                            // a small drawing beside the path
  drawn.p = {-1.0, -1.0, 0.0, 1.0, -1.0, 0.0};
  ASSERT_GT(s.store.Make(drawn), 0);
  s.Run("G1 X20. Y10. F10.");
  s.view.ZoomAll();
  const double framed = windowWidth(s);
  EXPECT_GT(s.Count(kFeedColour), 0);
  s.store.layers().SetVisible(kScratchLayer, false);
  s.view.Redraw();
  EXPECT_EQ(s.Count(kFeedColour), 0);
  // Hidden, the path neither draws while plotting nor counts in Zoom All.
  s.Run("X40.");
  EXPECT_EQ(s.Count(kFeedColour), 0);
  s.view.ZoomAll();
  EXPECT_LT(windowWidth(s), framed);
  s.store.layers().SetVisible(kScratchLayer, true);
  s.view.ZoomAll();
  EXPECT_GT(windowWidth(s), framed);
  EXPECT_GT(s.Count(kFeedColour), 0);
}

TEST(PathElements, ResetTakesThePathAwayAndNewTheDrawingToo) {
  ViewSetup s;
  const int slot = drawingLine(s.store);
  ASSERT_GT(slot, 0);
  s.Run("G1 X50. Y30. F10.");
  s.view.ZoomAll();
  const double withPath = windowWidth(s);

  s.view.ResetView();
  EXPECT_TRUE(s.ctx.engine.toolPath.empty());
  EXPECT_EQ(elementsOf(s.store, ElementType::Line, kScratchLayer), 0);
  EXPECT_EQ(s.Count(kFeedColour), 0);
  ASSERT_NE(s.store.Get(slot), nullptr);  // the drawing stays, and is drawn
  EXPECT_GT(s.Count(kPalette[kPaletteRed]), 0);
  // Zoom All frames the drawing alone now.
  s.view.ZoomAll();
  EXPECT_LT(windowWidth(s), withPath / 5.0);

  s.Run("X60.");
  s.view.NewDrawing();
  EXPECT_TRUE(s.ctx.engine.toolPath.empty());
  EXPECT_EQ(s.store.Get(slot), nullptr);
  for (std::uint32_t p : s.canvas.pixels()) ASSERT_EQ(p, s.view.background());
}

}  // namespace
}  // namespace varnek
