#pragma once

#include <array>
#include <vector>

#include "engine/path_segment.h"

namespace varnek {

struct MachineFormat;

// Kinds of the records of a tool outline; kToolOutlineEnd ends the list.
inline constexpr int kToolOutlineLine = 1;
inline constexpr int kToolOutlineArc = 2;
inline constexpr int kToolOutlineCircle = 3;
inline constexpr int kToolOutlinePoint = 4;
inline constexpr int kToolOutlineEnd = 30;
// At most this many outline records are drawn.
inline constexpr int kMaxToolOutline = 74;

// One record of a tool outline, relative to the tool's control point (h, v, d):
//   line    h1 v1 d1 h2 v2 d2
//   arc     centre h v d, radius, start angle, end angle (counter-clockwise)
//   circle  centre h v d, radius
//   point   h v d
//
// `view` says in which plane an arc or circle lies: 1 the h-v plane (seen along the tool axis),
// -2 the h-d plane and -3 the v-d plane (the profile arcs of a milling cutter).
struct ToolOutlineRecord {
  int kind = kToolOutlineEnd;
  std::array<double, 6> p{};
  int layer = 1;
  int view = 1;
};

// The filled part of a tool: one closed polygon (the insert's corners) and a list of circles,
// relative to the control point.
struct ToolSilhouette {
  struct Corner {
    double h = 0.0;
    double v = 0.0;
  };
  struct Disc {
    double h = 0.0;
    double v = 0.0;
    double radius = 0.0;
  };
  std::vector<Corner> polygon;
  std::vector<Disc> circles;
  bool empty() const { return polygon.empty() && circles.empty(); }
};

// The shape a channel's tool is drawn with during the plot: the outline (records on the solid
// layer belong to the silhouette and are not drawn) and the silhouette that solid display
// stamps. The tool library fills it from a tool drawing.
struct ToolShape {
  std::vector<ToolOutlineRecord> outline;
  ToolSilhouette silhouette;
  double ballRadius = 0.0;  // ball mill radius for "Plot Ball Mill to" "Tip"
};

// The shape of a tool before any tool drawing is loaded: a cutter circle on a mill or an EDM
// machine (diameter 0.5 inch or 12 mm), a diamond insert with an 80-degree point on a lathe
// (0.5 inch or 12 mm across its long corner), its nose at the control point and pointing
// towards -h, the way a turning tool points to the chuck.
ToolShape DefaultToolShape(const MachineFormat& format);

}  // namespace varnek
