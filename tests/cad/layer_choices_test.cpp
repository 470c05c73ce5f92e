// The Layers dialog's logic: reading and applying layer visibility, the current layer and
// "Draw Solid Layer"; element counts per layer; the Layer field's text.
#include "cad/layer_choices.h"

#include <gtest/gtest.h>

#include "base/headless_ui.h"
#include "cad/element_store.h"

namespace varnek {
namespace {

// Tests the Layers dialog's logic against a fresh ElementStore on a headless UI. ReadLayerChoices
// takes a snapshot of the store's layer state, each test edits that copy, and ApplyLayerChoices
// writes it back. The return value of ApplyLayerChoices tells whether the picture needs a redraw.
// LineOn builds a line on the given layer from (x1,0,0) to (x2,1,0), so a test can set the x
// extents layer by layer.
NewElement LineOn(int layer, double x1, double x2) {
  NewElement e;
  e.type = ElementType::Line;
  e.layer = layer;
  e.p = {x1, 0, 0, x2, 1, 0};
  return e;
}

TEST(LayerChoices, ReadShowsTheStartUpState) {
  HeadlessUi ui;
  ElementStore store(ui);
  const LayerChoices c = ReadLayerChoices(store);
  // Every layer from kFirstLayer to kLastLayer starts visible except 254, which is the default
  // solid layer checked below.
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer)
    EXPECT_EQ(c.visible[static_cast<size_t>(layer)], layer != 254) << layer;
  EXPECT_EQ(c.currentLayer, 1);
  EXPECT_FALSE(c.drawSolidLayer);
  EXPECT_EQ(c.solidLayer, 254);
}

TEST(LayerChoices, ApplyHidesShowsAndRecomputesTheExtents) {
  HeadlessUi ui;
  ElementStore store(ui);
  // A result above zero counts as made; together the two lines span x from -10 to 20 across layers
  // 1 and 7.
  ASSERT_GT(store.Make(LineOn(1, 0, 2)), 0);
  ASSERT_GT(store.Make(LineOn(7, -10, 20)), 0);
  EXPECT_DOUBLE_EQ(store.extents().minX, -10);

  LayerChoices c = ReadLayerChoices(store);
  EXPECT_FALSE(ApplyLayerChoices(store, c));  // nothing changed: no redraw
  c.visible[7] = false;
  EXPECT_TRUE(ApplyLayerChoices(store, c));
  EXPECT_FALSE(store.layers().IsVisible(7));
  EXPECT_TRUE(store.layers().IsVisible(1));
  // A hidden element no longer counts in the extents.
  EXPECT_DOUBLE_EQ(store.extents().minX, 0);
  // Only the layer-1 line remains, so maxX drops from 20 to 2.
  EXPECT_DOUBLE_EQ(store.extents().maxX, 2);
  c.visible[7] = true;
  EXPECT_TRUE(ApplyLayerChoices(store, c));
  EXPECT_DOUBLE_EQ(store.extents().maxX, 20);
  // Showing layer 7 again and reading back gives the same choices, so Read and Apply round-trip.
  EXPECT_EQ(ReadLayerChoices(store), c);
}

TEST(LayerChoices, CurrentLayerOnlyWithinOneTo254) {
  struct Case {
    int asked;
    int kept;
  };
  // Each pair is the layer asked and the layer kept: values outside 1..254, such as 0, 255 and -3,
  // leave the earlier current layer 5 in place.
  const Case cases[] = {{12, 12}, {254, 254}, {1, 1}, {0, 5}, {255, 5}, {-3, 5}};
  for (const Case& k : cases) {
    HeadlessUi ui;
    ElementStore store(ui);
    // Starting from 5 rather than the start-up layer 1 tells a refused value apart from a reset.
    store.SetCurrentLayer(5);
    LayerChoices c = ReadLayerChoices(store);
    c.currentLayer = k.asked;
    EXPECT_FALSE(ApplyLayerChoices(store, c)) << k.asked;  // the current layer changes no picture
    EXPECT_EQ(store.currentLayer(), k.kept) << k.asked;
  }
}

TEST(LayerChoices, DrawSolidLayerShowsTheSolidLayerWithIt) {
  HeadlessUi ui;
  ElementStore store(ui);
  // Moving the solid layer to 30 leaves layer 30 hidden, as the read below expects.
  store.layers().ApplySolidLayerSetting(30);
  LayerChoices c = ReadLayerChoices(store);
  EXPECT_EQ(c.solidLayer, 30);
  EXPECT_FALSE(c.visible[30]);
  c.drawSolidLayer = true;
  // Turning Draw Solid Layer on counts as a picture change and shows layer 30 as well.
  EXPECT_TRUE(ApplyLayerChoices(store, c));
  EXPECT_TRUE(store.layers().drawSolidLayer());
  EXPECT_TRUE(store.layers().IsVisible(30));
  // Re-reading gives a copy with layer 30 visible; turning the option off must still hide that
  // layer.
  c = ReadLayerChoices(store);
  c.drawSolidLayer = false;
  EXPECT_TRUE(ApplyLayerChoices(store, c));
  EXPECT_FALSE(store.layers().IsVisible(30));
}

TEST(LayerChoices, AllOnAndAllOffLeaveTheSolidLayerToItsBox) {
  for (bool drawSolid : {false, true}) {
    // A bare LayerChoices with no store: SetAllVisible sets every layer except the solid one,
    // whose visibility follows the Draw Solid Layer box either way.
    LayerChoices c;
    c.solidLayer = 254;
    c.drawSolidLayer = drawSolid;
    SetAllVisible(c, true);
    EXPECT_TRUE(c.visible[1]);
    EXPECT_TRUE(c.visible[253]);
    EXPECT_EQ(c.visible[254], drawSolid);
    SetAllVisible(c, false);
    EXPECT_FALSE(c.visible[1]);
    EXPECT_FALSE(c.visible[253]);
    EXPECT_EQ(c.visible[254], drawSolid);
  }
}

TEST(LayerChoices, ElementsPerLayerCountsLiveOnes) {
  HeadlessUi ui;
  ElementStore store(ui);
  store.Make(LineOn(3, 0, 1));
  store.Make(LineOn(3, 0, 2));
  const int gone = store.Make(LineOn(3, 0, 3));
  store.Make(LineOn(9, 0, 1));
  store.Make(LineOn(0, 0, 1));  // layer 0 is stored as 252
  // Deleting the third layer-3 line leaves two live ones, and only live elements are counted.
  store.Delete(gone);
  const auto counts = ElementsPerLayer(store);
  EXPECT_EQ(counts[3], 2);
  EXPECT_EQ(counts[9], 1);
  EXPECT_EQ(counts[252], 1);
  // A layer with no elements counts zero.
  EXPECT_EQ(counts[1], 0);
}

TEST(LayerChoices, FieldText) {
  EXPECT_EQ(LayerFieldText(1), "Lay 1");
  EXPECT_EQ(LayerFieldText(254), "Lay 254");
}

}  // namespace
}  // namespace varnek
