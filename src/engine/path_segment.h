#pragma once

#include <cstdint>

#include "engine/plot_colours.h"

namespace varnek {

// A point in the engine's frame: h horizontal, v vertical, d depth
// (mill and EDM: X, Y, Z; lathe: Z, X as a radius, Y).
struct Point3 {
  double h = 0.0;
  double v = 0.0;
  double d = 0.0;
  bool operator==(const Point3&) const = default;
};

enum class SegmentKind : std::uint8_t { Line, Arc };

// Segment styles: feed and rapid; both are multiplied by 10 while the path element flashes.
inline constexpr int kStyleFeed = 1;
inline constexpr int kStyleRapid = 2;
inline constexpr int kFlashFactor = 10;

// Arc planes as segments carry them.
inline constexpr int kPlaneXY = 1;  // G17
inline constexpr int kPlaneYZ = 2;  // G19
inline constexpr int kPlaneXZ = 3;  // G18

// One straight or circular move as it is drawn, timed and passed on.
struct PathSegment {
  SegmentKind kind = SegmentKind::Line;
  int channel = 1;
  int style = kStyleFeed;
  PlotRgb colour = 0;
  int line = 0;       // plot line (1-based) when the segment was made
  double feed = 0.0;  // 0 for a rapid
  Point3 start;
  Point3 end;
  // Arcs only: the arc runs counter-clockwise from angle1 to angle2 (degrees from the plane's
  // first axis towards its second: G17 h to v, G18 h to d, G19 v to d); equal angles make a full
  // circle. An arc is drawn at the depth of its centre. The motion routine fills start and end
  // with the move's own ends; the kept tool path gives back the drawn ends at angle1 and angle2.
  // Lines: the segment from start to end.
  int plane = kPlaneXY;
  Point3 centre;
  double radius = 0.0;
  double angle1 = 0.0;
  double angle2 = 0.0;
};

// A cycle point mark: the end of each move of a canned cycle.
struct PointMark {
  Point3 at;
  PlotRgb colour = 0;
  int channel = 1;
  int line = 0;
};

}  // namespace varnek
