#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine_events.h"
#include "engine/path_segment.h"

namespace varnek {

// The kept tool path: every segment of the plot in a compact, unbounded list (64 bytes a
// segment), used for redraw, zoom all, picking and analysis, plus the point marks of cycles.
// Keeps the extents of everything added.
class ToolPath {
public:
  void Add(const PathSegment& segment);
  void AddMark(const PointMark& mark);
  void Clear();

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  // Segment n (0-based), unpacked; arcs get their drawn end points back.
  PathSegment Get(std::size_t n) const;
  const std::vector<PointMark>& marks() const { return m_marks; }

  // Extents of the segments (not the marks); false when there are none.
  bool Extents(Point3& low, Point3& high) const;

  // Segments are kept in chunks of kChunk (segment n in chunk n / kChunk), and each chunk keeps
  // the extents of its own segments, so that a redraw can pass over a chunk that lies off the
  // window as a whole.
  // 4095 rather than 4096: a full chunk plus the allocator's own header then still fits in 64
  // pages, so the kept path costs 64 bytes per segment and not one page more per chunk.
  static constexpr std::size_t kChunk = 4095;
  // Chunks live in slabs of one huge page each (8 chunks). The first slab is ordinary memory, so a
  // short path costs only the pages it fills; the later ones ask for huge pages, which makes
  // filling them several times cheaper than page by page, unless SetHugeSlabs turned that off: a
  // huge page is resident as a whole however little of it is filled.
  static constexpr std::size_t kChunksPerSlab = 8;
  static constexpr std::size_t kSlabSegments = kChunksPerSlab * kChunk;
  // True when the next Add starts a new slab.
  bool AtSlabStart() const { return m_size % kSlabSegments == 0; }
  // Whether the slabs started from now on (after the first) ask for huge pages; on by default.
  void SetHugeSlabs(bool on) { m_hugeSlabs = on; }
  bool hugeSlabs() const { return m_hugeSlabs; }
  std::size_t chunkCount() const { return m_chunks.size(); }
  // Extents of the segments of a chunk; false when there is no such chunk.
  bool ChunkExtents(std::size_t chunk, Point3& low, Point3& high) const;

private:
  // One segment. A line keeps its two ends in `c`; an arc keeps centre h, v, d, radius and its two
  // angles. `bits` holds the colour in its low 24 bits, then the kind, the channel, the plane and
  // the style.
  struct Packed {
    double c[6];
    double feed;
    std::int32_t line;
    std::uint32_t bits;
  };
  static_assert(sizeof(Packed) == 64, "a kept segment takes 64 bytes");
  struct SlabFree {
    void operator()(Packed* slab) const;
  };

  struct Box {
    Point3 low;
    Point3 high;
  };
  // Segments in chunks of a fixed size, so a growing path never moves what it holds; chunk n
  // starts at m_chunks[n] inside slab n / kChunksPerSlab.
  std::vector<std::unique_ptr<Packed, SlabFree>> m_slabs;
  std::vector<Packed*> m_chunks;
  std::vector<Box> m_chunkBoxes;  // extents of each chunk's segments
  std::size_t m_size = 0;
  bool m_hugeSlabs = true;
  std::vector<PointMark> m_marks;
  Point3 m_low;
  Point3 m_high;
};

// Keeps every piece and mark the engine draws in a tool path. A new slab of the path asks for a
// huge page only while the run has at least a slab's worth of lines still to go, so the last,
// partly filled slab of a plot is not resident as a whole.
class ToolPathRecorder : public EngineListener {
public:
  explicit ToolPathRecorder(ToolPath& path) : m_path(path) {}
  void PathDrawn(Context& ctx, int, const PathSegment& piece) override;
  void MarkDrawn(Context&, int, const PointMark& mark) override { m_path.AddMark(mark); }

private:
  ToolPath& m_path;
};

}  // namespace varnek
