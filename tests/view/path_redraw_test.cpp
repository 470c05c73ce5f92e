// Redraw of a long kept path: passing over the chunks that lie off the window changes no pixel.
// The reference picture draws every segment of the path one by one, as the plot itself did.
#include <gtest/gtest.h>

#include <cmath>

#include "view_test_support.h"

namespace varnek {
namespace {

// A path of `count` segments that sweeps in loops across 60 x 40 units, with an arc every fifth
// segment and a rapid every 97th, so that most chunks lie off a zoomed-in window and some lie
// partly in it.
void addPath(ToolPath& path, std::size_t count) {
  Point3 at{-30.0, -20.0, 0.0};
  for (std::size_t i = 0; i < count; ++i) {
    const double a = static_cast<double>(i) * 0.002;
    const Point3 next{30.0 * std::sin(a * 1.3), 20.0 * std::sin(a * 0.7 + 1.0), -0.001 * static_cast<double>(i % 50)};
    PathSegment s;
    s.colour = i % 97 == 0 ? kRapidColour : kFeedColour;
    s.style = i % 97 == 0 ? kStyleRapid : kStyleFeed;
    s.line = static_cast<int>(i + 1);
    if (i % 5 == 2) {
      s.kind = SegmentKind::Arc;
      s.centre = {(at.h + next.h) / 2.0, (at.v + next.v) / 2.0, at.d};
      s.radius = std::hypot(next.h - at.h, next.v - at.v) / 2.0 + 0.01;
      s.angle1 = static_cast<double>(i % 360);
      s.angle2 = s.angle1 + 120.0;
    } else {
      s.start = at;
      s.end = next;
    }
    path.Add(s);
    at = next;
  }
}

TEST(PathRedraw, ChunksOffTheWindowAreLeftOutWithoutChangingAPixel) {
  ViewSetup s;
  addPath(s.ctx.engine.toolPath, 6 * ToolPath::kChunk + 500);
  const ToolPath& path = s.ctx.engine.toolPath;
  struct Zoom {
    int view;
    double plotHeight;
    Point3 centre;
  };
  // The whole path, windows on a part of it and far in on it, and the user view turned.
  const Zoom zooms[] = {{kViewTop, 25.0, {0.0, 0.0, 0.0}},
                        {kViewTop, 3.0, path.Get(9000).end},
                        {kViewTop, 0.2, path.Get(17000).end},
                        {kViewUser, 15.0, {0.0, 0.0, 0.0}}};
  for (const Zoom& z : zooms) {
    s.view.SetView(z.view);
    ViewState& state = s.view.views().state(z.view);
    state.plotHeight = z.plotHeight;
    state.centreH = z.centre.h;
    state.centreV = z.centre.v;
    s.view.views().Recompute(z.view);
    s.view.Redraw();
    const std::vector<std::uint32_t> redrawn = s.canvas.pixels();

    s.canvas.Fill(s.view.background());
    for (std::size_t i = 0; i < path.size(); ++i) s.view.AddSegment(path.Get(i));
    EXPECT_EQ(s.canvas.pixels(), redrawn) << "view " << z.view << " plot height " << z.plotHeight;
    EXPECT_GT(s.Count(kFeedColour), 0) << "view " << z.view << " plot height " << z.plotHeight;
  }
}

}  // namespace
}  // namespace varnek
