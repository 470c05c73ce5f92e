// The kept tool path: segments come back as they went in, and each chunk's extents hold exactly
// the segments of that chunk.
#include "engine/tool_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/memory_text_buffer.h"
#include "engine/arc_math.h"
#include "engine/plot_driver.h"
#include "engine_test_support.h"

namespace varnek {
namespace {

// Segment i of a path that wanders, with an arc every seventh segment and a jump far away every
// 5000th (so one chunk's extents differ much from its neighbours').
PathSegment segmentFor(std::size_t i) {
  PathSegment s;
  const double a = static_cast<double>(i);
  const double far = i % 5000 == 4999 ? 500.0 : 0.0;
  s.colour = static_cast<std::uint32_t>(i % 16);
  s.style = i % 3 == 0 ? kStyleRapid : kStyleFeed;
  s.line = static_cast<int>(i + 1);
  s.channel = i % 11 == 0 ? 2 : 1;
  if (i % 7 == 3) {
    s.kind = SegmentKind::Arc;
    s.plane = kPlaneXY;
    s.centre = {std::sin(a * 0.01) * 40.0 + far, std::cos(a * 0.013) * 30.0, -a * 0.001};
    s.radius = 0.5 + (i % 5) * 0.25;
    s.angle1 = static_cast<double>(i % 360);
    s.angle2 = s.angle1 + 90.0;
    s.start = ArcPoint(s, s.angle1);
    s.end = ArcPoint(s, s.angle2);
  } else {
    s.start = {std::sin(a * 0.01) * 40.0, std::cos(a * 0.013) * 30.0, -a * 0.001};
    s.end = {s.start.h + 0.3 + far, s.start.v - 0.2, s.start.d - 0.05};
  }
  return s;
}

void widen(Point3& low, Point3& high, const Point3& l, const Point3& h) {
  low = {std::min(low.h, l.h), std::min(low.v, l.v), std::min(low.d, l.d)};
  high = {std::max(high.h, h.h), std::max(high.v, h.v), std::max(high.d, h.d)};
}

TEST(ToolPath, EachChunkKeepsTheExtentsOfItsOwnSegments) {
  ToolPath path;
  constexpr std::size_t kCount = 3 * ToolPath::kChunk + 123;
  for (std::size_t i = 0; i < kCount; ++i) path.Add(segmentFor(i));
  ASSERT_EQ(path.size(), kCount);
  ASSERT_EQ(path.chunkCount(), 4u);

  Point3 allLow, allHigh;
  ASSERT_TRUE(path.Extents(allLow, allHigh));
  Point3 unionLow = allHigh, unionHigh = allLow;
  for (std::size_t chunk = 0; chunk < path.chunkCount(); ++chunk) {
    Point3 expectedLow, expectedHigh;
    const std::size_t first = chunk * ToolPath::kChunk;
    const std::size_t last = std::min(kCount, first + ToolPath::kChunk);
    for (std::size_t i = first; i < last; ++i) {
      Point3 l, h;
      SegmentBounds(segmentFor(i), l, h);
      if (i == first) {
        expectedLow = l;
        expectedHigh = h;
      } else {
        widen(expectedLow, expectedHigh, l, h);
      }
    }
    Point3 low, high;
    ASSERT_TRUE(path.ChunkExtents(chunk, low, high)) << chunk;
    EXPECT_NEAR(low.h, expectedLow.h, 1e-12) << chunk;
    EXPECT_NEAR(low.v, expectedLow.v, 1e-12) << chunk;
    EXPECT_NEAR(low.d, expectedLow.d, 1e-12) << chunk;
    EXPECT_NEAR(high.h, expectedHigh.h, 1e-12) << chunk;
    EXPECT_NEAR(high.v, expectedHigh.v, 1e-12) << chunk;
    EXPECT_NEAR(high.d, expectedHigh.d, 1e-12) << chunk;
    // Every segment of the chunk, as it comes back, lies in the chunk's box.
    for (std::size_t i = first; i < last; ++i) {
      const PathSegment s = path.Get(i);
      for (const Point3& p : {s.start, s.end}) {
        EXPECT_TRUE(p.h >= low.h - 1e-9 && p.h <= high.h + 1e-9 && p.v >= low.v - 1e-9 && p.v <= high.v + 1e-9 &&
                    p.d >= low.d - 1e-9 && p.d <= high.d + 1e-9)
            << "segment " << i;
      }
    }
    widen(unionLow, unionHigh, low, high);
  }
  // The chunks together make the extents of the whole path.
  EXPECT_EQ(unionLow.h, allLow.h);
  EXPECT_EQ(unionLow.v, allLow.v);
  EXPECT_EQ(unionHigh.h, allHigh.h);
  EXPECT_EQ(unionHigh.v, allHigh.v);
  Point3 low, high;
  EXPECT_FALSE(path.ChunkExtents(path.chunkCount(), low, high));
}

TEST(ToolPath, ClearForgetsTheChunks) {
  ToolPath path;
  for (std::size_t i = 0; i < ToolPath::kChunk + 1; ++i) path.Add(segmentFor(i));
  path.Clear();
  Point3 low, high;
  EXPECT_EQ(path.chunkCount(), 0u);
  EXPECT_FALSE(path.ChunkExtents(0, low, high));
  // A new path after a clear starts its first chunk from its own first segment.
  PathSegment s;
  s.start = {1000.0, 1000.0, 0.0};
  s.end = {1001.0, 1002.0, 3.0};
  path.Add(s);
  ASSERT_TRUE(path.ChunkExtents(0, low, high));
  EXPECT_EQ(low.h, 1000.0);
  EXPECT_EQ(low.v, 1000.0);
  EXPECT_EQ(high.v, 1002.0);
  EXPECT_EQ(high.d, 3.0);
}

TEST(ToolPath, SegmentsComeBackAsTheyWentIn) {
  ToolPath path;
  for (std::size_t i = 0; i < 2000; ++i) path.Add(segmentFor(i));
  for (std::size_t i = 0; i < 2000; i += 37) {
    const PathSegment in = segmentFor(i), out = path.Get(i);
    EXPECT_EQ(out.kind, in.kind) << i;
    EXPECT_EQ(out.colour, in.colour) << i;
    EXPECT_EQ(out.style, in.style) << i;
    EXPECT_EQ(out.channel, in.channel) << i;
    EXPECT_EQ(out.line, in.line) << i;
    EXPECT_NEAR(out.end.h, in.end.h, 1e-9) << i;
    EXPECT_NEAR(out.end.v, in.end.v, 1e-9) << i;
  }
}

// A run asks for huge pages for a new slab while its remaining lines would fill it, so the last,
// partly filled slab is not resident as a whole; outside a run (nothing known) it asks as before.
TEST(ToolPathRecorder, OnlySlabsTheRestOfTheRunFillsAskForHugePages) {
  // Notes, when a slab receives its first segment, whether it asked for huge pages.
  struct SlabStarts : EngineListener {
    explicit SlabStarts(const ToolPath& p) : path(p) {}
    void PathDrawn(Context&, int, const PathSegment&) override {
      if (path.size() % ToolPath::kSlabSegments == 1) huge.push_back(path.hugeSlabs());
    }
    const ToolPath& path;
    std::vector<bool> huge;
  };
  EngineSetup s;
  SlabStarts starts(s.ctx.engine.toolPath);
  const ListenerHandle listening = s.ctx.engine.events.Listen(starts);
  // One move a line: two full slabs and 100 segments of a third.
  const std::size_t lines = 2 * ToolPath::kSlabSegments + 100;
  std::string text = "G1 X1. F1.\n";
  for (std::size_t i = 1; i < lines; ++i) text += i % 2 ? "X2.\n" : "X1.\n";
  MemoryTextBuffer program(text);
  s.ctx.editors.SetSlot(1, &program);
  ResetPlot(s.ctx);
  RunPlot(s.ctx, PlotMode::All);
  s.ctx.editors.SetSlot(1, nullptr);
  EXPECT_EQ(s.ctx.engine.toolPath.size(), lines);
  EXPECT_EQ(starts.huge, (std::vector<bool>{true, true, false}));

  // Pieces drawn outside a run fill the third slab and start a fourth, which asks again.
  starts.huge.clear();
  for (std::size_t i = 0; i < ToolPath::kSlabSegments - 100 + 1; ++i)
    s.ctx.engine.events.Send(&EngineListener::PathDrawn, s.ctx, 1, segmentFor(i));
  EXPECT_EQ(starts.huge, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace varnek
