/*
 * Exercises ElementStore, the slot table of drawing elements, through its public calls, with a
 * HeadlessUi that records commands, messages and infos so each test can check what the store
 * reported. Small builders turn coordinates into NewElement records whose six-value p array holds
 * each type's parameters. Make validates and stores a record; the tests then read it back with Get
 * and check counts, flags, the modified mark and the drawing extents. Several tests depend on call
 * order: the store-full flag persists until Clear or DeleteScratchLayer, deletion numbers grow
 * with each Delete and steer UndeleteLast, and layer visibility set after making elements changes
 * what grouping, deletion and extent recomputation see.
 */
#include "cad/element_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/headless_ui.h"

namespace varnek {
namespace {

// Quiet NaN, used to check that Make treats a non-number coordinate the same way as an
// out-of-range one.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A line's p holds start X, Y, Z then end X, Y, Z, so the Z values sit at indices 2 and 5 and
// default to zero.
NewElement Line(double x1, double y1, double x2, double y2, double z1 = 0, double z2 = 0) {
  NewElement e;
  e.type = ElementType::Line;
  e.p = {x1, y1, z1, x2, y2, z2};
  return e;
}

// Arc parameters are centre X and Y, Z fixed at 0 in index 2, then radius, start angle and end
// angle in indices 3 to 5, the positions the arc tests read back.
NewElement Arc(double cx, double cy, double r, double start, double end) {
  NewElement e;
  e.type = ElementType::Arc;
  e.p = {cx, cy, 0, r, start, end};
  return e;
}

// A point uses only the first three values; the remaining three are zeroed.
NewElement Pt(double x, double y, double z = 0) {
  NewElement e;
  e.type = ElementType::Point;
  e.p = {x, y, z, 0, 0, 0};
  return e;
}

// The store is built around ui, and members initialise in declaration order, so ui must stay
// declared first for the store's messages to land where the tests read them.
class ElementStoreTest : public ::testing::Test {
protected:
  HeadlessUi ui;
  ElementStore store{ui};
};

TEST_F(ElementStoreTest, TheFourThousandNineHundredNinetyNinthElementIsTheLast) {
  // Slots are handed out in order from 1, so each returned slot must equal the loop counter; X
  // cycles through 0..99 to stay inside the coordinate limits.
  for (int i = 1; i <= kLastElementSlot; ++i) ASSERT_EQ(store.Make(Pt(i % 100, 0)), i);
  EXPECT_EQ(store.count(), kLastElementSlot);
  EXPECT_FALSE(store.storeFull());
  // Filling the last usable slot does not yet count as full: no command is sent until a Make
  // fails.
  EXPECT_TRUE(ui.command().empty());

  // The next free slot is one past the last usable one, which is why the following Make fails with
  // 0.
  EXPECT_EQ(store.NextFreeSlot(), kElementSlots);
  EXPECT_EQ(store.Make(Pt(1, 1)), 0);
  EXPECT_TRUE(store.storeFull());
  EXPECT_EQ(ui.command(), "Maximum number of elements");

  // Room made by freeing a slot is not used while the store-full flag stands ...
  store.Free(10);
  EXPECT_EQ(store.Make(Pt(1, 1)), 0);
  // Free leaves the slot empty, so Get returns null rather than a deleted record.
  EXPECT_EQ(store.Get(10), nullptr);
  // ... until Clear.
  store.Clear();
  // Clear resets both the full flag and the count, so numbering starts again at slot 1.
  EXPECT_FALSE(store.storeFull());
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(store.Make(Pt(1, 1)), 1);
}

TEST_F(ElementStoreTest, DeletingTheScratchLayerClearsTheStoreFullFlag) {
  NewElement scratch = Pt(0, 0);
  scratch.layer = kScratchLayer;
  // i % 2 puts every odd slot on the scratch layer: 1..4999 holds 2500 odd numbers, which is the
  // count DeleteScratchLayer must return.
  for (int i = 1; i <= kLastElementSlot; ++i) ASSERT_GT(store.Make(i % 2 ? scratch : Pt(1, 1)), 0);
  EXPECT_EQ(store.Make(Pt(2, 2)), 0);
  EXPECT_TRUE(store.storeFull());
  // Unlike Free, DeleteScratchLayer clears the full flag as well as removing the records.
  EXPECT_EQ(store.DeleteScratchLayer(), 2500);
  EXPECT_FALSE(store.storeFull());
  // Slot 1 held a scratch element (i = 1 is odd), so it is now empty.
  EXPECT_EQ(store.Get(1), nullptr);
  EXPECT_EQ(store.Make(Pt(2, 2)), 1);  // the first freed slot is reused
}

TEST_F(ElementStoreTest, ArcWithEqualAnglesBecomesAFullCircle) {
  // Angles that differ by a tiny amount are rewritten to a full circle 0..360: a gap of 0.00005 in
  // either direction collapses, while 0.0002 is kept as given. A stated 0..360 and an ordinary
  // 45..90 pass through unchanged.
  struct Case {
    double start, end, wantStart, wantEnd;
  } cases[] = {
      {10, 10.00005, 0, 360},     {10, 10, 0, 360}, {270, 269.99995, 0, 360},
      {10, 10.0002, 10, 10.0002}, {0, 360, 0, 360}, {45, 90, 45, 90},
  };
  for (const Case& c : cases) {
    const int slot = store.Make(Arc(0, 0, 1, c.start, c.end));
    ASSERT_GT(slot, 0);
    // p[4] and p[5] are the stored start and end angles, compared exactly, so the rewrite must
    // yield exactly 0 and 360.
    EXPECT_EQ(store.Get(slot)->p[4], c.wantStart) << c.start << " " << c.end;
    EXPECT_EQ(store.Get(slot)->p[5], c.wantEnd) << c.start << " " << c.end;
  }
}

TEST_F(ElementStoreTest, RangeChecksBeforeMake) {
  // Only X1, Y1, X2 and, for arcs, the radius decide rejection, inclusive at ±50000; Z values out
  // of range or NaN are kept as 0 instead of refusing the element.
  struct Case {
    NewElement e;
    bool made;
    int zIndex;  // value index expected to be reset to 0, or -1
  } cases[] = {
      {Line(60000, 0, 1, 1), false, -1},
      {Line(0, -60000, 1, 1), false, -1},
      {Line(0, 0, 60000, 1), false, -1},   // X2 is checked
      {Line(0, 0, 1, 60000), true, -1},    // Y2 is not
      {Line(0, 0, 1, 1, 60000), true, 2},  // Z1 out of range becomes 0
      {Line(0, 0, 1, 1, kNaN), true, 2},
      {Line(kNaN, 0, 1, 1), false, -1},
      {Line(50000, -50000, -50000, 1), true, -1},  // the limits themselves are usable
      {Arc(0, 0, 60000, 0, 90), false, -1},        // the radius is checked
      {Arc(0, 0, 1, 1e9, -1e9), true, -1},         // the angles are not
      {Pt(0, 60000), false, -1},
      {Pt(1, 1, -70000), true, 2},
  };
  for (const Case& c : cases) {
    const int slot = store.Make(c.e);
    EXPECT_EQ(slot > 0, c.made) << c.e.p[0] << " " << c.e.p[1] << " " << c.e.p[3];
    if (slot > 0 && c.zIndex >= 0) {
      // Index 2 is Z1 for a line and Z for a point; a bad value there reads back as exactly 0.0.
      EXPECT_EQ(store.Get(slot)->p[c.zIndex], 0.0);
    }
  }
  // Kinds that are not checked are made whatever their values.
  NewElement text;
  text.type = ElementType::Text;
  text.p = {1e9, -1e9, 0, 0, 0, 0};
  text.text = "FAR";
  EXPECT_GT(store.Make(text), 0);
  NewElement arrow;
  arrow.type = ElementType::Arrow;
  arrow.p = {70000, 0, 0, 45, 0, 0};
  EXPECT_GT(store.Make(arrow), 0);
  // Silently: no message for coordinates out of range.
  EXPECT_TRUE(ui.messages().empty());
  // The refused elements above must not be mistaken for a full store.
  EXPECT_FALSE(store.storeFull());
  // No operation makes type 8.
  NewElement eight = Pt(0, 0);
  // A cast value beyond the named types reaches Make directly and is refused with 0.
  eight.type = static_cast<ElementType>(8);
  EXPECT_EQ(store.Make(eight), 0);
}

TEST_F(ElementStoreTest, TextLayerAndStyleRules) {
  NewElement text;
  text.type = ElementType::Text;
  // Thirty characters are given; the store keeps only the first 24.
  text.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  text.p = {1, 2, 3, 4, 5, 6};
  const int t = store.Make(text);
  ASSERT_GT(t, 0);
  EXPECT_EQ(store.Get(t)->text(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(store.Get(t)->p[2], 0.0);  // the text takes the place of P3..P6
  NewElement line = Line(0, 0, 1, 1);
  line.text = "ignored";
  // Text attached to a non-text element is dropped, so the stored record reads back empty.
  EXPECT_EQ(store.Get(store.Make(line))->text(), "");

  // Layers outside 1..254, here 0, 255, 300 and -1, are stored as 252; 1, 253 and 254 are kept.
  struct LayerCase {
    int given, stored;
  } layers[] = {{0, 252}, {255, 252}, {300, 252}, {-1, 252}, {1, 1}, {254, 254}, {253, 253}};
  for (const LayerCase& c : layers) {
    NewElement e = Pt(0, 0);
    e.layer = c.given;
    EXPECT_EQ(store.Get(store.Make(e))->layer, c.stored) << c.given;
  }

  // For path elements a style above 2 is folded (10 becomes 1, 20 becomes 2), and the folded cases
  // leave modified false. Style 20 does not widen the extents, while a scratch-layer line does
  // widen them but does not mark the drawing modified.
  struct StyleCase {
    int given, stored;
    int layer;
    bool modifies, widens;
  } styles[] = {
      {0, 0, 1, true, true},    {1, 1, 1, true, true},  {10, 1, 1, false, true},
      {20, 2, 1, false, false}, {2, 2, 1, true, false}, {0, 0, kScratchLayer, false, true},
  };
  for (const StyleCase& c : styles) {
    store.SetModified(false);
    // Each case restarts with modified cleared and the empty Reset(100) box, so maxY reaches 700
    // only if this one line was counted.
    store.SetExtents(DrawingExtents::Reset(100));
    NewElement e = Line(500, 500, 600, 700);
    e.style = c.given;
    e.layer = c.layer;
    const int slot = store.Make(e);
    EXPECT_EQ(store.Get(slot)->style, c.stored) << c.given;
    EXPECT_EQ(store.modified(), c.modifies) << c.given << " layer " << c.layer;
    EXPECT_EQ(store.extents().maxY == 700, c.widens) << c.given;
  }
  // A text's style is its height in hundredths: .02, .10 and .20 are heights, not path styles.
  for (int height : {2, 10, 20}) {
    store.SetModified(false);
    store.SetExtents(DrawingExtents::Reset(100));
    NewElement note;
    note.type = ElementType::Text;
    note.p[0] = 500;
    note.p[1] = 700;
    note.text = "NOTE";
    note.style = height;
    note.layer = 1;
    const int slot = store.Make(note);
    // Each of these text heights is kept as given, with no folding, and marks the drawing
    // modified.
    EXPECT_EQ(store.Get(slot)->style, height);
    EXPECT_TRUE(store.modified()) << height;
  }
}

TEST_F(ElementStoreTest, RecordFieldsSourceLineAndPresentFlag) {
  // cadPresent is false on a new store and turns true once an element is made.
  EXPECT_FALSE(store.cadPresent());
  // The source line set before Make is copied into the record's sourceLine.
  store.SetSourceLine(42);
  NewElement e = Line(1, 2, 3, 4);
  e.colour = MakeRgb(1, 2, 3);
  e.view = 3;
  e.state = ElementState::Scratch;
  const int slot = store.Make(e);
  const CadElement* r = store.Get(slot);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->type, ElementType::Line);
  EXPECT_EQ(r->colour, MakeRgb(1, 2, 3));
  EXPECT_EQ(r->view, 3);
  EXPECT_EQ(r->state, ElementState::Scratch);
  EXPECT_EQ(r->sourceLine, 42);
  EXPECT_FALSE(r->deleted);
  EXPECT_TRUE(store.cadPresent());
  // Slot 0, a slot past the table and a slot never made all read as null.
  EXPECT_EQ(store.Get(0), nullptr);
  EXPECT_EQ(store.Get(5001), nullptr);
  EXPECT_EQ(store.Get(slot + 1), nullptr);
}

TEST_F(ElementStoreTest, UndeleteLastBringsElementsBackInReverseOrder) {
  const int a = store.Make(Pt(1, 0)), b = store.Make(Pt(2, 0)), c = store.Make(Pt(3, 0));
  // Group state is set first to check that Delete resets the state to Normal.
  store.SetState(b, ElementState::Group);
  store.SetModified(false);
  // Deletion numbers count from 1 in the order of Delete: b gets 1, a 2 and c 3, and the store's
  // counter ends at 3.
  EXPECT_TRUE(store.Delete(b));
  EXPECT_TRUE(store.modified());
  EXPECT_TRUE(store.Delete(a));
  EXPECT_TRUE(store.Delete(c));
  EXPECT_FALSE(store.Delete(c));  // already deleted
  EXPECT_EQ(store.Get(b)->state, ElementState::Normal);
  EXPECT_EQ(store.Get(b)->deletionNumber, 1);
  EXPECT_EQ(store.Get(c)->deletionNumber, 3);
  EXPECT_EQ(store.deletionCounter(), 3);

  // UndeleteLast picks the highest deletion number each time, so the order is c (3), a (2), b (1);
  // it clears that number and returns 0 once nothing deleted is left.
  for (int want : {c, a, b}) {
    EXPECT_EQ(store.UndeleteLast(), want);
    EXPECT_FALSE(store.Get(want)->deleted);
    EXPECT_EQ(store.Get(want)->deletionNumber, 0);
  }
  EXPECT_EQ(store.UndeleteLast(), 0);
}

TEST_F(ElementStoreTest, UndeleteAllRunsFromTheTopAndKeepsDeletionNumbers) {
  // Makes slots 1..5 with X running 0..4.
  for (int i = 0; i < 5; ++i) store.Make(Pt(i, 0));
  store.Delete(2);
  store.Delete(4);
  store.Delete(1);
  // UndeleteAll walks the slots from the highest down, so it returns 4, 2, 1 whatever the deletion
  // order, and it leaves each deletion number in place.
  EXPECT_EQ(store.UndeleteAll(), (std::vector<int>{4, 2, 1}));
  for (int slot : {1, 2, 4}) {
    EXPECT_TRUE(store.Get(slot)->live());
    EXPECT_GT(store.Get(slot)->deletionNumber, 0);
  }
  // The kept numbers still order a later Undelete Last (which only clears them now).
  EXPECT_EQ(store.UndeleteLast(), 1);
  EXPECT_EQ(store.Get(1)->deletionNumber, 0);
}

TEST_F(ElementStoreTest, DeleteDuplicatesReportsEachKind) {
  // Lines match in either direction when Z agrees and each coordinate lies within a tolerance
  // between 0.0005 and 0.001. Arcs match only with the same start and end, so the reversed 90..0
  // arc stays. Points match on all three coordinates, and a point never matches a line end. The
  // later slot of a matching pair is the one deleted.
  struct Case {
    std::vector<NewElement> elements;
    DuplicateCounts want;
    std::vector<int> deleted;
  } cases[] = {
      {{Line(0, 0, 5, 5), Line(5, 5, 0, 0)}, {1, 0, 0}, {2}},
      {{Line(0, 0, 5, 5), Line(0.0004, 0, 5, 5.0005)}, {1, 0, 0}, {2}},
      {{Line(0, 0, 5, 5), Line(0.001, 0, 5, 5)}, {0, 0, 0}, {}},
      {{Line(0, 0, 5, 5, 1, 0), Line(5, 5, 0, 0, 1, 0)}, {0, 0, 0}, {}},  // Z differs when reversed
      {{Arc(1, 1, 2, 0, 90), Arc(1, 1, 2, 0, 90), Arc(1, 1, 2, 90, 0)}, {0, 1, 0}, {2}},
      {{Pt(1, 2, 3), Pt(1, 2, 3), Pt(1, 2, 3), Line(0, 0, 1, 1)}, {0, 0, 2}, {2, 3}},
      {{Pt(1, 2), Line(1, 2, 0, 0)}, {0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    // Clear between cases restarts slots at 1, so the expected slot lists refer to this case's
    // elements in order.
    store.Clear();
    ui.ClearMessages();
    for (const NewElement& e : c.elements) store.Make(e);
    EXPECT_EQ(store.DeleteDuplicates(), c.want);
    for (int slot = 1; slot <= store.count(); ++slot) {
      const bool shouldGo = std::find(c.deleted.begin(), c.deleted.end(), slot) != c.deleted.end();
      EXPECT_EQ(store.Get(slot)->deleted, shouldGo) << "slot " << slot;
    }
    // Exactly one info message is shown per run, even when nothing is deleted, and its text is
    // DuplicateReport of the counts.
    ASSERT_EQ(ui.infos().size(), 1u);
    EXPECT_EQ(ui.infos()[0], DuplicateReport(c.want));
  }
  // The report lists lines, arcs and points in the same order as DuplicateCounts.
  EXPECT_EQ(DuplicateReport({1, 0, 0}), "1 Lines, 0 arcs, 0 points deleted");
}

TEST_F(ElementStoreTest, DuplicatesOnHiddenLayersStay) {
  NewElement hidden = Line(0, 0, 5, 5);
  hidden.layer = 7;
  store.Make(Line(0, 0, 5, 5));
  store.Make(hidden);
  // Visibility is changed after making; DeleteDuplicates skips records on the hidden layer, so the
  // copy in slot 2 survives.
  store.layers().SetVisible(7, false);
  EXPECT_EQ(store.DeleteDuplicates(), (DuplicateCounts{0, 0, 0}));
  EXPECT_TRUE(store.Get(2)->live());
}

TEST_F(ElementStoreTest, ExtentsFollowElementsAndVisibleLayers) {
  // After Clear the box is empty: maximum -100, minimum +100.
  EXPECT_EQ(store.extents(), DrawingExtents::Reset(100));
  // The line runs from (-300, 200, Z 1) to (400, 500, Z 700).
  store.Make(Line(-300, 200, 400, 500, 1, 700));
  const DrawingExtents& b = store.extents();
  EXPECT_EQ(b.minX, -300);
  EXPECT_EQ(b.maxX, 400);
  EXPECT_EQ(b.minY, 100);  // still the reset minimum: 100 < 200
  EXPECT_EQ(b.maxY, 500);
  // maxZ takes the end Z of 700.
  EXPECT_EQ(b.maxZ, 700);

  // Arcs: a quarter adds its exact box; more than 180 degrees the whole circle.
  struct Case {
    // Want is minX, maxX, minY, maxY, maxZ. The 45..135 arc passes 90 degrees, so maxY is the full
    // 1010, while its X span and lower Y come from its ends at 1000 ± 10/√2. The 350..10 arc
    // crosses 0 degrees, so maxX is 1010 and the rest comes from its ends; 57.2957... is degrees
    // per radian.
    NewElement arc;
    DrawingExtents want;
  } cases[] = {
      {Arc(1000, 1000, 10, 0, 90), {1000, 1010, 1000, 1010, 0}},
      {Arc(1000, 1000, 10, 45, 135),
       {1000 - 10 / std::sqrt(2.0), 1000 + 10 / std::sqrt(2.0), 1000 + 10 / std::sqrt(2.0), 1010, 0}},
      {Arc(1000, 1000, 10, 350, 10),
       {1000 + 10 * std::cos(10 / 57.29577951308232), 1010, 1000 - 10 * std::sin(10 / 57.29577951308232),
        1000 + 10 * std::sin(10 / 57.29577951308232), 0}},
      {Arc(1000, 1000, 10, 0, 270), {990, 1010, 990, 1010, 0}},
      {Arc(1000, 1000, 10, 0, 360), {990, 1010, 990, 1010, 0}},
  };
  for (const Case& c : cases) {
    store.Clear();
    // An inverted box replaces Clear's Reset(100), so only the arc's own points set the result.
    store.SetExtents({1e9, -1e9, 1e9, -1e9, -1e9});
    store.Make(c.arc);
    EXPECT_NEAR(store.extents().minX, c.want.minX, 1e-9) << c.arc.p[4] << " " << c.arc.p[5];
    EXPECT_NEAR(store.extents().maxX, c.want.maxX, 1e-9) << c.arc.p[4] << " " << c.arc.p[5];
    EXPECT_NEAR(store.extents().minY, c.want.minY, 1e-9) << c.arc.p[4] << " " << c.arc.p[5];
    EXPECT_NEAR(store.extents().maxY, c.want.maxY, 1e-9) << c.arc.p[4] << " " << c.arc.p[5];
  }

  // Widening stops at the usable range.
  store.Clear();
  store.Make(Line(0, 0, 10, 90000));
  // A Y of 90000 passes Make, since Y2 is not checked, but it widens maxY only to 50000.
  EXPECT_EQ(store.extents().maxY, 50000);

  // An element on a hidden layer is not counted, when made or recomputed.
  store.Clear();
  NewElement hidden = Line(-2000, -2000, 3000, 3000);
  hidden.layer = 9;
  store.layers().SetVisible(9, false);
  store.Make(Line(0, 0, 10, 20));
  store.Make(hidden);
  // The hidden line was not counted when it was made.
  EXPECT_EQ(store.extents().maxX, 10);
  store.RecomputeExtents();
  // Recompute counts only live records on visible layers, giving exactly the visible line's box.
  EXPECT_EQ(store.extents(), (DrawingExtents{0, 10, 0, 20, 0}));
  store.layers().SetVisible(9, true);
  store.RecomputeExtents();
  EXPECT_EQ(store.extents().maxX, 3000);
  store.Delete(1);
  store.Delete(2);
  store.RecomputeExtents();
  // With no live element left, the recompute gives Reset(900), a wider empty box than the
  // Reset(100) left by Clear.
  EXPECT_EQ(store.extents(), DrawingExtents::Reset(900));
}

TEST_F(ElementStoreTest, View4ArcsLeftOutWhenTheTopViewIsDefined) {
  NewElement arc = Arc(5000, 0, 1, 0, 360);
  arc.view = 4;
  store.SetTopViewDefined(true);
  store.Make(arc);
  // With the top view defined, a view-4 arc adds nothing, so maxX stays at the reset -100.
  EXPECT_EQ(store.extents().maxX, -100);
  store.SetTopViewDefined(false);
  store.Make(arc);
  // Without the top view, the same full circle adds centre X 5000 plus radius 1.
  EXPECT_EQ(store.extents().maxX, 5001);
}

TEST_F(ElementStoreTest, GroupsAndResultSet) {
  const Rgb red = kPalette[kPaletteRed];
  NewElement a = Pt(0, 0), b = Pt(1, 0), c = Pt(2, 0), d = Pt(3, 0);
  b.colour = red;
  c.colour = red;
  c.layer = 5;
  d.state = ElementState::Result;
  for (const NewElement& e : {a, b, c, d}) store.Make(e);
  store.layers().SetVisible(5, false);

  store.SetCurrentColour(red);
  EXPECT_EQ(store.GroupByColour(), 1);  // c is on a hidden layer
  EXPECT_EQ(store.Get(2)->state, ElementState::Group);
  EXPECT_EQ(store.Get(3)->state, ElementState::Normal);
  // GroupResultSet moves records in the Result state into the group; only d qualifies.
  EXPECT_EQ(store.GroupResultSet(), 1);
  EXPECT_EQ(store.Get(4)->state, ElementState::Group);
  // Ungroup returns how many grouped records it released: b and d.
  EXPECT_EQ(store.Ungroup(), 2);
  // Three of four: c stays out because its layer is hidden.
  EXPECT_EQ(store.GroupAll(), 3);
  EXPECT_EQ(store.NewGroup(), 3);
  store.SetCurrentLayer(1);
  // Three records match layer 1, with c left out on hidden layer 5.
  EXPECT_EQ(store.GroupByLayer(), 3);
  EXPECT_TRUE(store.RemoveFromGroup(1));
  // A record already out of the group gives false.
  EXPECT_FALSE(store.RemoveFromGroup(1));
  EXPECT_TRUE(store.AddToGroup(3));
  store.Delete(2);
  EXPECT_FALSE(store.AddToGroup(2));  // deleted elements take no part
  EXPECT_EQ(store.DeleteGroup(), 2);  // 3 and 4
  EXPECT_TRUE(store.Get(3)->deleted);
}

TEST_F(ElementStoreTest, DeleteByFilter) {
  const Rgb blue = kPalette[9];
  NewElement e1 = Line(0, 0, 1, 1), e2 = Line(0, 0, 2, 2), e3 = Line(0, 0, 3, 3), e4 = Line(0, 0, 4, 4);
  e1.colour = blue;
  e2.colour = blue;
  e2.layer = 6;
  e3.layer = 6;
  e4.state = ElementState::Result;
  for (const NewElement& e : {e1, e2, e3, e4}) store.Make(e);

  store.SetCurrentColour(blue);
  store.layers().SetVisible(6, false);
  EXPECT_EQ(store.DeleteCurrentColour(), 1);  // e2 is hidden
  store.SetCurrentLayer(6);
  EXPECT_EQ(store.DeleteCurrentLayer(), 0);  // the current layer is hidden
  store.layers().SetVisible(6, true);
  // Once layer 6 is visible, e2 and e3 on it are deleted.
  EXPECT_EQ(store.DeleteCurrentLayer(), 2);
  // Only e4 is in the Result state.
  EXPECT_EQ(store.DeleteResultSet(), 1);
  // e1 was already deleted, so nothing live in the colour remains.
  EXPECT_EQ(store.DeleteCurrentColour(), 0);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(store.Get(slot)->deleted) << slot;
}

TEST_F(ElementStoreTest, ChangeColourAndLayer) {
  NewElement tool = Line(0, 0, 1, 1);
  tool.state = ElementState::Scratch;
  NewElement grouped = Pt(1, 1);
  grouped.state = ElementState::Group;
  NewElement result = Pt(2, 2);
  result.state = ElementState::Result;
  for (const NewElement& e : {Pt(0, 0), tool, grouped, result}) store.Make(e);
  const Rgb magenta = kPalette[kPaletteMagenta];

  store.SetModified(false);
  store.SetCurrentColour(magenta);
  // Changing the colour of one slot marks the drawing modified.
  EXPECT_TRUE(store.ChangeColour(1));
  EXPECT_TRUE(store.modified());
  EXPECT_EQ(store.Get(1)->colour, magenta);
  EXPECT_EQ(store.ChangeGroupColour(), 1);
  EXPECT_EQ(store.Get(3)->colour, magenta);
  EXPECT_EQ(store.ChangeResultColour(), 1);
  EXPECT_EQ(store.Get(4)->colour, magenta);
  // The Scratch-state tool record is changed by none of the group or result colour calls.
  EXPECT_NE(store.Get(2)->colour, magenta);

  store.SetCurrentLayer(8);
  // ChangeToolPathLayer moves records in the Scratch state, here slot 2.
  EXPECT_EQ(store.ChangeToolPathLayer(), 1);
  EXPECT_EQ(store.Get(2)->layer, 8);
  EXPECT_EQ(store.ChangeGroupLayer(), 1);
  EXPECT_EQ(store.ChangeResultLayer(), 1);
  EXPECT_TRUE(store.ChangeLayer(1));
  EXPECT_EQ(store.Get(1)->layer, 8);
  store.Delete(4);
  store.SetCurrentLayer(9);
  EXPECT_EQ(store.ChangeAllLayers(), 4);  // every record, deleted ones too
  EXPECT_EQ(store.Get(4)->layer, 9);
  // A deleted record cannot be changed singly, although ChangeAllLayers reached it.
  EXPECT_FALSE(store.ChangeLayer(4));
}

TEST_F(ElementStoreTest, ScratchSlotAndFree) {
  NewElement segment = Line(0, 0, 1, 0);
  segment.layer = kScratchLayer;
  segment.state = ElementState::Scratch;
  segment.style = 20;
  // The two-argument Make writes the named slot; for the scratch slot it leaves modified false.
  EXPECT_EQ(store.Make(kScratchSlot, segment), kScratchSlot);
  EXPECT_FALSE(store.modified());
  segment.p = {5, 5, 0, 6, 6, 0};
  EXPECT_EQ(store.Make(kScratchSlot, segment), kScratchSlot);  // overwritten in place
  EXPECT_EQ(store.Get(kScratchSlot)->p[0], 5);
  EXPECT_EQ(store.count(), 0);  // not part of the drawing's loops
  store.Free(kScratchSlot);
  EXPECT_EQ(store.Get(kScratchSlot), nullptr);
  // Naming slot 5000 directly is refused with 0 and raises the full flag.
  EXPECT_EQ(store.Make(5000, segment), 0);
  EXPECT_TRUE(store.storeFull());
}

TEST_F(ElementStoreTest, LayerTableStartUpAndSolidLayer) {
  LayerTable& layers = store.layers();
  // At start-up layers 1 and 253 are visible, while 254, 0 and 256 are not.
  EXPECT_TRUE(layers.IsVisible(1));
  EXPECT_TRUE(layers.IsVisible(253));
  EXPECT_FALSE(layers.IsVisible(254));
  EXPECT_FALSE(layers.IsVisible(0));
  EXPECT_FALSE(layers.IsVisible(256));
  struct Case {
    int setting, solid;
  } cases[] = {{254, 254}, {0, 254}, {256, 254}, {-3, 254}, {255, 255}, {1, 1}, {100, 100}};
  for (const Case& c : cases) EXPECT_EQ(SolidLayerFromSetting(c.setting), c.solid) << c.setting;

  layers.ApplySolidLayerSetting(100);
  EXPECT_EQ(layers.solidLayer(), 100);
  // The solid layer stays hidden until drawing it is turned on, and is hidden again when turned
  // off.
  EXPECT_FALSE(layers.IsVisible(100));
  layers.SetDrawSolidLayer(true);
  EXPECT_TRUE(layers.IsVisible(100));
  EXPECT_TRUE(layers.drawSolidLayer());
  layers.SetDrawSolidLayer(false);
  EXPECT_FALSE(layers.IsVisible(100));
}

}  // namespace
}  // namespace varnek
