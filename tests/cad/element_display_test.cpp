/*
 * Tests how CAD elements are coloured and chosen for drawing, plus the geometry read from them. It
 * covers palette lookups, colour by state, pane and redraw filtering, text height, mirrored lathe
 * copies and the solid shapes of one layer. It also covers nearest points, nearer ends and
 * intersections. Most cases build elements with Element, whose six parameters in p mean different
 * things per element type; the shapes test builds them through an ElementStore instead.
 */
#include "cad/element_display.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/headless_ui.h"
#include "base/run_flags.h"
#include "cad/element_geometry.h"
#include "cad/element_store.h"
#include "cad/geo_report.h"
#include "cad/palette.h"

namespace varnek {
namespace {

// Only type, p, layer 1 and view 1 are set, and every other field keeps its CadElement default.
CadElement Element(ElementType type, std::array<double, 6> p) {
  CadElement e;
  e.type = type;
  e.p = p;
  e.layer = 1;
  e.view = 1;
  return e;
}

// Indices 0 to 15 pick kPalette entries, swapped for silver where they would match the background:
// black on black, or white on white. Any other value is taken as an RGB value, so 16 stays 16.
// ColourToIndex reverses palette colours; with true, a colour outside the palette gives 10, and
// otherwise its own RGB value.
TEST(Palette, IndexToColourAndBack) {
  const Rgb black = kPalette[0], white = kPalette[15], silver = kPalette[14];
  struct Case {
    std::int64_t index;
    Rgb background, want;
  } cases[] = {
      {1, black, MakeRgb(0, 128, 0)},
      {5, black, MakeRgb(166, 202, 240)},
      {14, black, silver},
      {0, white, black},
      {0, black, silver},  // black on a black background would vanish
      {15, black, white},
      {15, white, silver},
      {16, black, 16},  // any other number is an RGB value itself
      {MakeRgb(10, 20, 30), black, MakeRgb(10, 20, 30)},
  };
  for (const Case& c : cases) EXPECT_EQ(IndexToColour(c.index, c.background), c.want) << c.index;

  for (int i = 0; i < 16; ++i) EXPECT_EQ(ColourToIndex(kPalette[i], false), i);
  EXPECT_EQ(ColourToIndex(MakeRgb(1, 2, 3), true), 10);
  EXPECT_EQ(ColourToIndex(MakeRgb(1, 2, 3), false), static_cast<std::int64_t>(MakeRgb(1, 2, 3)));
  EXPECT_EQ(MakeRgb(255, 0, 0), 0xFFu);  // red in the low byte
  EXPECT_EQ(MakeRgb(0, 0, 255), 0xFF0000u);
  EXPECT_EQ(kDefaultElementColour, MakeRgb(0, 255, 0));
}

// With false, the state picks the colour. Normal and Scratch keep the element's own colour, and
// Erasing uses the background. With true, every state keeps the element's own colour.
TEST(ElementDisplay, ColourByState) {
  const Rgb own = MakeRgb(1, 2, 3), background = MakeRgb(192, 220, 192);
  struct Case {
    ElementState state;
    Rgb want;
  } cases[] = {
      {ElementState::Normal, own},
      {ElementState::Picked, MakeRgb(255, 255, 0)},
      {ElementState::Group, MakeRgb(255, 0, 0)},
      {ElementState::Erasing, background},
      {ElementState::Result, MakeRgb(255, 0, 255)},
      {ElementState::Scratch, own},
      {ElementState::Probe, 99},
  };
  for (const Case& c : cases) {
    CadElement e = Element(ElementType::Line, {});
    e.colour = own;
    e.state = c.state;
    EXPECT_EQ(DrawingColour(e, background, false), c.want) << int(c.state);
    EXPECT_EQ(DrawingColour(e, background, true), own) << int(c.state);  // metafile: own colour
  }
}

// Lines are drawn in all four panes, text only in the pane of its view, and deleted elements
// nowhere. Redraw limits filter by visible layer, group or result state, or slot number up to 199;
// with the default layer table, layer 254 is not in VisibleLayers.
TEST(ElementDisplay, PanesAndRedrawLimits) {
  LayerTable layers;
  CadElement line = Element(ElementType::Line, {});
  line.view = 2;
  CadElement text = Element(ElementType::Text, {});
  text.view = 2;
  for (int pane = 1; pane <= 4; ++pane) {
    EXPECT_TRUE(DrawnInPane(line, pane));
    EXPECT_EQ(DrawnInPane(text, pane), pane == 2);
  }
  line.deleted = true;
  EXPECT_FALSE(DrawnInPane(line, 2));
  EXPECT_FALSE(InRedraw(RedrawLimit::All, 1, line, layers));
  line.deleted = false;

  struct Case {
    RedrawLimit limit;
    int slot, layer;
    ElementState state;
    bool want;
  } cases[] = {
      {RedrawLimit::All, 1, 254, ElementState::Normal, true},
      {RedrawLimit::VisibleLayers, 1, 254, ElementState::Normal, false},
      {RedrawLimit::VisibleLayers, 1, 3, ElementState::Normal, true},
      {RedrawLimit::VisibleLayers, 1, 255, ElementState::Normal, false},
      {RedrawLimit::Group, 1, 3, ElementState::Group, true},
      {RedrawLimit::Group, 1, 3, ElementState::Result, false},
      {RedrawLimit::ResultSet, 1, 3, ElementState::Result, true},
      {RedrawLimit::First199Slots, 199, 3, ElementState::Normal, true},
      {RedrawLimit::First199Slots, 200, 3, ElementState::Normal, false},
  };
  for (const Case& c : cases) {
    // Layers are stored in a byte, so 255 is the highest layer.
    line.layer = static_cast<std::uint8_t>(c.layer);
    line.state = c.state;
    EXPECT_EQ(InRedraw(c.limit, c.slot, line, layers), c.want) << int(c.limit) << " layer " << c.layer;
  }
  // Layer 255 is never drawn by the normal redraw, even when made visible.
  layers.SetVisible(255, true);
  line.layer = 255;
  EXPECT_FALSE(InRedraw(RedrawLimit::VisibleLayers, 1, line, layers));
}

// The style holds the height in hundredths: 25 gives 0.25, and 0 gives 0.
TEST(ElementDisplay, TextHeightFromHundredths) {
  CadElement text = Element(ElementType::Text, {});
  text.style = 25;
  EXPECT_DOUBLE_EQ(TextHeight(text), 0.25);
  text.style = 0;
  EXPECT_EQ(TextHeight(text), 0.0);
}

// For lines and points, the y values are negated. For arcs, the centre y is negated and the angles
// are reflected and swapped: 30..100 becomes 360-100..360-30, that is 260..330. Text has no
// mirrored copy, so the call returns false.
TEST(ElementDisplay, MirroredLatheCopy) {
  CadElement m;
  ASSERT_TRUE(MirroredLatheCopy(Element(ElementType::Line, {1, 2, 3, 4, 5, 6}), m));
  EXPECT_EQ(m.p, (std::array<double, 6>{1, -2, 3, 4, -5, 6}));
  ASSERT_TRUE(MirroredLatheCopy(Element(ElementType::Arc, {1, 2, 3, 4, 30, 100}), m));
  EXPECT_EQ(m.p, (std::array<double, 6>{1, -2, 3, 4, 260, 330}));
  ASSERT_TRUE(MirroredLatheCopy(Element(ElementType::Point, {1, 2, 3, 0, 0, 0}), m));
  EXPECT_EQ(m.p[1], -2);
  EXPECT_FALSE(MirroredLatheCopy(Element(ElementType::Text, {1, 2, 0, 0, 0, 0}), m));
}

// The shapes take points on layer 254 in creation order as the polygon, skipping deleted points
// and other layers, which leaves (0,0), (1,0), (1,1). Only the full-circle arc becomes a disc.
TEST(ElementDisplay, SolidLayerShapes) {
  HeadlessUi ui;
  ElementStore store(ui);
  auto make = [&](ElementType type, std::array<double, 6> p, int layer) {
    NewElement e;
    e.type = type;
    e.p = p;
    e.layer = layer;
    return store.Make(e);
  };
  make(ElementType::Point, {0, 0, 0}, 254);
  make(ElementType::Point, {1, 0, 0}, 254);
  make(ElementType::Point, {9, 9, 0}, 1);  // another layer
  const int gone = make(ElementType::Point, {5, 5, 0}, 254);
  make(ElementType::Point, {1, 1, 0}, 254);
  make(ElementType::Arc, {3, 3, 0, 0.5, 0, 360}, 254);
  make(ElementType::Arc, {3, 3, 0, 0.5, 0, 180}, 254);  // not a full circle
  store.Delete(gone);
  const SolidLayerShapes shapes = SolidLayerGeometry(store, 254);
  ASSERT_EQ(shapes.polygon.size(), 3u);
  EXPECT_EQ(shapes.polygon[1].x, 1);
  EXPECT_EQ(shapes.polygon[2].y, 1);
  ASSERT_EQ(shapes.discs.size(), 1u);
  EXPECT_EQ(shapes.discs[0].radius, 0.5);
}

// A leader reads as a line starting at (p[2],p[3]) and a witness as one ending at (p[3],p[4]),
// while a circle reads as an arc ending at 360.
TEST(ElementGeometry, ElementsReadAsLinesArcsAndPoints) {
  const CadElement leader = Element(ElementType::Leader, {1, 2, 3, 4, 45, 0});
  const Line2 l = LineOf(leader);
  EXPECT_EQ(l.start.x, 3);
  EXPECT_EQ(l.end.y, 2);
  const Line2 w = LineOf(Element(ElementType::Witness, {1, 2, 0, 4, 5, 0}));
  EXPECT_EQ(w.end.x, 4);
  EXPECT_EQ(w.end.y, 5);
  const Arc2 circle = ArcOf(Element(ElementType::Circle, {1, 1, 0, 2, 0, 0}));
  EXPECT_EQ(circle.end, 360);

  struct Case {
    CadElement e;
    Point2 p, nearest, end;
  } cases[] = {
      {Element(ElementType::Line, {0, 0, 0, 10, 0, 0}), {3, 4}, {3, 0}, {0, 0}},
      {Element(ElementType::Line, {0, 0, 0, 10, 0, 0}), {5, 4}, {5, 0}, {10, 0}},  // a tie gives the end
      {Element(ElementType::Arc, {0, 0, 0, 2, 0, 90}), {0, 5}, {0, 2}, {0, 2}},
      {Element(ElementType::Arc, {0, 0, 0, 2, 0, 90}), {5, 0.1}, {2, 0.04}, {2, 0}},
      {Element(ElementType::Point, {7, 8, 9, 0, 0, 0}), {0, 0}, {7, 8}, {7, 8}},
      {Element(ElementType::Text, {7, 8, 0, 0, 0, 0}), {0, 0}, {7, 8}, {7, 8}},
  };
  for (const Case& c : cases) {
    const Point2 n = NearestPointOnElement(c.e, c.p);
    EXPECT_NEAR(n.x, c.nearest.x, 0.01) << int(c.e.type);
    EXPECT_NEAR(n.y, c.nearest.y, 0.01) << int(c.e.type);
    const Point2 end = NearerEnd(c.e, c.p);
    EXPECT_NEAR(end.x, c.end.x, 1e-9) << int(c.e.type);
    EXPECT_NEAR(end.y, c.end.y, 1e-9) << int(c.e.type);
  }
}

// When there are two crossings, the one nearer the reference point is returned: the x axis meets
// the circle at (±2,0), and (-5,1) picks -2. The two circles cross at x=1, y=±√3, and the second
// arc's 90..180 span does not rule out the lower point. Parallel lines and text give error codes.
TEST(ElementGeometry, ElementIntersections) {
  const CadElement xAxis = Element(ElementType::Line, {-10, 0, 0, 10, 0, 0});
  const CadElement yLine = Element(ElementType::Line, {3, -10, 0, 3, 10, 0});
  const CadElement parallel = Element(ElementType::Line, {-10, 1, 0, 10, 1, 0});
  const CadElement circle = Element(ElementType::Arc, {0, 0, 0, 2, 0, 360});
  const CadElement other = Element(ElementType::Arc, {2, 0, 0, 2, 90, 180});
  const CadElement text = Element(ElementType::Text, {0, 0, 0, 0, 0, 0});

  struct Case {
    const CadElement *a, *b;
    Point2 reference;
    GeoCode code;
    Point2 want;
  } cases[] = {
      {&xAxis, &yLine, {0, 0}, GeoCode::Ok, {3, 0}},
      {&xAxis, &parallel, {0, 0}, GeoCode::ParallelLines, {}},
      {&xAxis, &circle, {-5, 1}, GeoCode::Ok, {-2, 0}},
      {&circle, &xAxis, {5, 1}, GeoCode::Ok, {2, 0}},
      {&circle, &other, {1, 5}, GeoCode::Ok, {1, std::sqrt(3.0)}},
      {&circle, &other, {1, -5}, GeoCode::Ok, {1, -std::sqrt(3.0)}},
      {&circle, &text, {0, 0}, GeoCode::UndefinedLine, {}},
  };
  for (const Case& c : cases) {
    // 0.0001 is the tolerance the intersection uses.
    const GeoResult<Point2> r = IntersectElements(*c.a, *c.b, c.reference, 0.0001);
    EXPECT_EQ(r.code, c.code);
    if (!r.ok()) continue;
    EXPECT_NEAR(r.value.x, c.want.x, 1e-9);
    EXPECT_NEAR(r.value.y, c.want.y, 1e-9);
  }

  // Through a reporter, the parallel-line failure is shown once as an information message, not a
  // warning. A non-line element gives UndefinedLine.
  HeadlessUi ui;
  RunFlags flags;
  GeoReporter reporter(ui, flags);
  EXPECT_EQ(IntersectLineElements(xAxis, parallel, &reporter).code, GeoCode::ParallelLines);
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Parallel Lines");
  EXPECT_TRUE(ui.warnings().empty());
  EXPECT_TRUE(IntersectLineElements(xAxis, yLine, &reporter).ok());
  EXPECT_EQ(IntersectLineElements(xAxis, circle, &reporter).code, GeoCode::UndefinedLine);
}

}  // namespace
}  // namespace varnek
