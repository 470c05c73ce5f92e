/*
 * A test fixture for drawing reads and writes. DrawingBench owns a headless UI, run flags, an
 * element store bound to that UI, the drawing state, and a DrawingIo that refers to all of them,
 * so each reader and writer under test gets a full context. Its Make helpers add elements with pen
 * 1, and Live lists the live ones for comparison.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "cadfiles/drawing_io.h"

namespace varnek::testing_drawings {

// A fresh element store with everything a drawing read or write needs.
struct DrawingBench {
  HeadlessUi ui;
  RunFlags flags;
  // Built from ui, and io below refers to all four earlier members, so the declaration order must
  // stay as it is.
  ElementStore store{ui};
  DrawingState state;
  DrawingIo io{store, ui, flags, state};

  // The live elements in slot order.
  std::vector<CadElement> Live() const {
    std::vector<CadElement> out;
    store.ForEach([&](int, const CadElement& e) {
      if (e.live()) out.push_back(e);
    });
    return out;
  }
  int MakeLine(double x1, double y1, double x2, double y2, int layer = 1,
               Rgb colour = kDefaultElementColour) {
    NewElement e;
    e.type = ElementType::Line;
    e.p = {x1, y1, 0, x2, y2, 0};
    e.layer = layer;
    e.colour = colour;
    e.style = 1;
    return store.Make(e);
  }
  int MakeArc(double cx, double cy, double r, double start, double end, int layer = 1,
              Rgb colour = kDefaultElementColour) {
    NewElement e;
    e.type = ElementType::Arc;
    e.p = {cx, cy, 0, r, start, end};
    e.layer = layer;
    e.colour = colour;
    e.style = 1;
    return store.Make(e);
  }
  int MakePoint(double x, double y, double z, int layer = 1, Rgb colour = kDefaultElementColour) {
    NewElement e;
    e.type = ElementType::Point;
    e.p = {x, y, z, 0, 0, 0};
    e.layer = layer;
    e.colour = colour;
    e.style = 1;
    return store.Make(e);
  }
};

// Geometry equal to the given precision, with kind, layer and colour.
inline void ExpectSameElement(const CadElement& a, const CadElement& b, double precision) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.layer, b.layer);
  EXPECT_EQ(a.colour, b.colour);
  // Only the meaningful values are compared: X, Y, Z for a point, the position for a text, all six
  // for other kinds.
  const int values = a.type == ElementType::Point ? 3 : a.type == ElementType::Text ? 2 : 6;
  for (int i = 0; i < values; ++i)
    EXPECT_NEAR(a.p[static_cast<size_t>(i)], b.p[static_cast<size_t>(i)], precision) << "P" << i + 1;
  if (a.type == ElementType::Text) {
    EXPECT_EQ(a.text(), b.text());
  }
}

}  // namespace varnek::testing_drawings
