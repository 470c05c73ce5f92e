/*
 * Keeps every plotted segment as a packed 64-byte record in fixed-size chunks cut from slabs, and
 * updates the bounding box of each chunk and of the whole path on each Add. Add packs the kind,
 * channel, plane, style and flash flag into one 32-bit word with the colour; Get unpacks it and
 * works out arc end points from the stored angles. ToolPathRecorder passes each drawn piece to
 * Add. When a new slab is due, it first chooses whether that slab asks for huge pages, from how
 * many lines the run still has.
 */
#include "engine/tool_path.h"

#include <algorithm>
#include <new>

#include "base/huge_pages.h"
#include "engine/arc_math.h"
#include "engine/context.h"

namespace varnek {

namespace {

// Layout of Packed::bits: bits 0–23 colour, 24 arc, 25 channel 2, 26–27 plane, 28–29 style, 30
// flash.
constexpr std::uint32_t kColourMask = 0xFFFFFF;
constexpr int kArcBit = 24;
constexpr int kChannelBit = 25;
constexpr int kPlaneShift = 26;   // 2 bits
constexpr int kStyleShift = 28;   // 2 bits: 1 feed, 2 rapid
constexpr int kFlashBit = 30;

// 8 chunks × 4095 segments × 64 bytes is 2,096,640 bytes per slab.
static_assert(ToolPath::kChunksPerSlab * ToolPath::kChunk * 64 <= kHugePage, "a slab fits a huge page");

}  // namespace

void ToolPath::SlabFree::operator()(Packed* slab) const {
  FreeHugePageMemory(slab);
}

void ToolPath::Add(const PathSegment& s) {
  Packed p{};
  std::uint32_t bits = s.colour & kColourMask;
  if (s.kind == SegmentKind::Arc) bits |= 1u << kArcBit;
  // Only channel 2 sets a bit; any other channel comes back from Get as 1.
  if (s.channel == 2) bits |= 1u << kChannelBit;
  bits |= static_cast<std::uint32_t>(s.plane & 3) << kPlaneShift;
  int style = s.style;
  // A flashing move is the feed or rapid style times kFlashFactor; it is stored as the flash bit
  // plus the plain style, and Get multiplies it back.
  if (style == kStyleFeed * kFlashFactor || style == kStyleRapid * kFlashFactor) {
    bits |= 1u << kFlashBit;
    style /= kFlashFactor;
  }
  // Any other style is stored, and returned, as feed.
  if (style != kStyleFeed && style != kStyleRapid) style = kStyleFeed;
  bits |= static_cast<std::uint32_t>(style) << kStyleShift;
  p.bits = bits;
  p.line = s.line;
  p.feed = s.feed;
  if (s.kind == SegmentKind::Arc) {
    p.c[0] = s.centre.h;
    p.c[1] = s.centre.v;
    p.c[2] = s.centre.d;
    p.c[3] = s.radius;
    p.c[4] = s.angle1;
    p.c[5] = s.angle2;
  } else {
    p.c[0] = s.start.h;
    p.c[1] = s.start.v;
    p.c[2] = s.start.d;
    p.c[3] = s.end.h;
    p.c[4] = s.end.v;
    p.c[5] = s.end.d;
  }
  Point3 low, high;
  if (s.kind == SegmentKind::Arc) {
    // An arc can reach past both its end points, so its box comes from SegmentBounds, not from its
    // ends.
    SegmentBounds(s, low, high);
  } else {
    low = {std::min(s.start.h, s.end.h), std::min(s.start.v, s.end.v), std::min(s.start.d, s.end.d)};
    high = {std::max(s.start.h, s.end.h), std::max(s.start.v, s.end.v), std::max(s.start.d, s.end.d)};
  }
  // The first segment sets the whole-path extents, so the zero point that Clear leaves is never
  // merged in.
  if (m_size == 0) {
    m_low = low;
    m_high = high;
  } else {
    m_low = {std::min(m_low.h, low.h), std::min(m_low.v, low.v), std::min(m_low.d, low.d)};
    m_high = {std::max(m_high.h, high.h), std::max(m_high.v, high.v), std::max(m_high.d, high.d)};
  }
  const std::size_t chunk = m_size / kChunk;
  // A new chunk starts every kChunk segments and a new slab every 8 chunks. For example, m_size
  // 4095 starts chunk 1 at offset 4095 of slab 0, and m_size 32760 starts chunk 8 in a new slab.
  // Only slabs after the first ask for huge pages.
  if (m_size % kChunk == 0) {
    if (chunk % kChunksPerSlab == 0) {
      const bool huge = m_hugeSlabs && !m_slabs.empty();
      void* memory = AllocateHugePageMemory(kChunksPerSlab * kChunk * sizeof(Packed), huge);
      if (memory == nullptr) throw std::bad_alloc();
      m_slabs.emplace_back(static_cast<Packed*>(memory));
    }
    m_chunks.push_back(m_slabs.back().get() + (chunk % kChunksPerSlab) * kChunk);
    m_chunkBoxes.resize(chunk + 1);
    m_chunkBoxes[chunk] = {low, high};
  } else {
    Box& box = m_chunkBoxes[chunk];
    box.low = {std::min(box.low.h, low.h), std::min(box.low.v, low.v), std::min(box.low.d, low.d)};
    box.high = {std::max(box.high.h, high.h), std::max(box.high.v, high.v), std::max(box.high.d, high.d)};
  }
  m_chunks[chunk][m_size % kChunk] = p;
  ++m_size;
}

void ToolPath::AddMark(const PointMark& mark) { m_marks.push_back(mark); }

void ToolPath::Clear() {
  m_chunks.clear();
  m_slabs.clear();
  m_chunkBoxes.clear();
  m_size = 0;
  // After Clear the next path again starts in ordinary memory and its later slabs ask for huge
  // pages.
  m_hugeSlabs = true;
  m_marks.clear();
  m_low = m_high = Point3{};
}

PathSegment ToolPath::Get(std::size_t n) const {
  PathSegment s;
  // Past the end, a default PathSegment is returned.
  if (n >= m_size) return s;
  const Packed& p = m_chunks[n / kChunk][n % kChunk];
  s.colour = p.bits & kColourMask;
  s.kind = (p.bits >> kArcBit) & 1u ? SegmentKind::Arc : SegmentKind::Line;
  s.channel = (p.bits >> kChannelBit) & 1u ? 2 : 1;
  s.plane = static_cast<int>((p.bits >> kPlaneShift) & 3u);
  s.style = static_cast<int>((p.bits >> kStyleShift) & 3u);
  if ((p.bits >> kFlashBit) & 1u) s.style *= kFlashFactor;
  s.line = p.line;
  s.feed = p.feed;
  if (s.kind == SegmentKind::Arc) {
    s.centre = {p.c[0], p.c[1], p.c[2]};
    s.radius = p.c[3];
    s.angle1 = p.c[4];
    s.angle2 = p.c[5];
    // Arc end points are not stored; they are recomputed from the angles.
    s.start = ArcPoint(s, s.angle1);
    s.end = ArcPoint(s, s.angle2);
  } else {
    s.start = {p.c[0], p.c[1], p.c[2]};
    s.end = {p.c[3], p.c[4], p.c[5]};
  }
  return s;
}

bool ToolPath::ChunkExtents(std::size_t chunk, Point3& low, Point3& high) const {
  if (chunk >= m_chunks.size()) return false;
  low = m_chunkBoxes[chunk].low;
  high = m_chunkBoxes[chunk].high;
  return true;
}

bool ToolPath::Extents(Point3& low, Point3& high) const {
  if (m_size == 0) return false;
  low = m_low;
  high = m_high;
  return true;
}

void ToolPathRecorder::PathDrawn(Context& ctx, int, const PathSegment& piece) {
  if (m_path.AtSlabStart()) {
    // Lines still to run: about as many segments still to come (loops and calls make more, and
    // their slabs then fill page by page). Outside a run nothing is known: huge pages as before.
    const PlotState& plot = ctx.plot;
    // Worked out in long long so the difference of the two line numbers cannot overflow; with
    // 40000 lines left (≥ 32760) the new slab asks for huge pages.
    const long long remaining = static_cast<long long>(plot.endLine) - plot.plotLine;
    m_path.SetHugeSlabs(!plot.running || remaining >= static_cast<long long>(ToolPath::kSlabSegments));
  }
  m_path.Add(piece);
}

}  // namespace varnek
