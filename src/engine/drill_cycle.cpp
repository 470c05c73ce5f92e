/*
 * Draws canned drilling cycles as straight tool moves through MoveTool. DrawDrillCycle places a
 * plane's two coordinates and depth on machine axes with axesOf and framePoint, then draws four
 * moves at the hole. RunG200Cycle pecks at the current X, Y from the shared G200 parameters, with
 * the first four flags of m.g changed only while it runs, and clears the pending flag when done.
 */
#include "engine/drill_cycle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/context.h"
#include "engine/frame.h"
#include "engine/motion.h"
#include "engine/offsets.h"

namespace varnek {

namespace {

// Axis indices (0 X, 1 Y, 2 Z) of a plane's two coordinates and its depth.
struct PlaneAxes {
  int h, v, depth;
};

// 18 puts the depth on Y, 19 on X; any other value is treated as depth along Z.
PlaneAxes axesOf(int plane) {
  switch (plane) {
    case 18: return {0, 2, 1};
    case 19: return {1, 2, 0};
    default: return {0, 1, 2};
  }
}

// With plane 18, h 10, v -5 and depth 2, the point is X10 Y2 Z-5 before ToFrame converts it.
Point3 framePoint(const Context& ctx, const PlaneAxes& axes, double h, double v, double depth) {
  std::array<double, 3> xyz{};
  xyz[static_cast<size_t>(axes.h)] = h;
  xyz[static_cast<size_t>(axes.v)] = v;
  xyz[static_cast<size_t>(axes.depth)] = depth;
  return ToFrame(ctx.format, xyz);
}

// Pecks beyond this many are not drawn one by one: a nonsense peck depth must not stall the plot.
constexpr double kMaxPecks = 10000.0;

}  // namespace

void DrawDrillCycle(Context& ctx, int channel, int plane, int returnCode, double rLevel, double depth,
                    double targetH, double targetV, double startLevel, double startH, double startV) {
  MachineState& m = ctx.engine.Machine(channel);
  const PlaneAxes axes = axesOf(plane);
  double level = returnCode == 98 ? startLevel : rLevel;
  // Only the G17 return level follows the offsets and the G92 shift.
  if (plane != 18 && plane != 19) level += CycleReturnShift(ctx);

  const Point3 from = framePoint(ctx, axes, startH, startV, level);
  const Point3 above = framePoint(ctx, axes, targetH, targetV, level);
  const Point3 atR = framePoint(ctx, axes, targetH, targetV, rLevel);
  const Point3 bottom = framePoint(ctx, axes, targetH, targetV, depth);
  // The moves are a rapid across at the return level, a rapid down to R, a feed at m.f to the
  // bottom, and a rapid out; MoveTool takes the end before the start.
  MoveTool(ctx, channel, 0.0, above, from);
  MoveTool(ctx, channel, 0.0, atR, above);
  MoveTool(ctx, channel, m.f, bottom, atR);
  MoveTool(ctx, channel, 0.0, above, bottom);

  // Only the plane coordinates of the previous position change; the depth axis keeps its value.
  double* prev[3] = {&m.prevX, &m.prevY, &m.prevZ};
  *prev[axes.h] = targetH;
  *prev[axes.v] = targetV;
}

void RunG200Cycle(Context& ctx, int channel) {
  MachineState& m = ctx.engine.Machine(channel);
  G200Cycle& g = ctx.engine.shared.g200;
  const bool saved[4] = {m.g[0], m.g[1], m.g[2], m.g[3]};
  m.g.Clear(0);
  m.g.Set(1);
  m.g.Clear(2);
  m.g.Clear(3);

  auto at = [&](double z) { return ToFrame(ctx.format, m.x, m.y, z); };
  MoveTool(ctx, channel, 0.0, at(g.safety), at(m.z));
  double n;
  if (g.peck > 0.0) {
    // With surface 0, depth -10 and peck 3, round(3.33) gives 3 pecks, to -3, -6 and -9. Because 9
    // < 10, one more feed then goes to -10.
    n = std::round((g.surface - g.depth) / g.peck);
  } else {
    ctx.ui.Inform("Bad Number in Q202");
    n = 1.0;
  }
  if (std::isnan(n)) n = 1.0;
  // A depth above the surface gives a negative count, clamped to 0, and then no feed moves at all.
  n = std::clamp(n, 0.0, kMaxPecks);
  const int pecks = static_cast<int>(n);
  for (int k = 1; k <= pecks && !ctx.flags.abort; ++k) {
    const double bottom = g.surface - k * g.peck;
    MoveTool(ctx, channel, g.feed, at(bottom), at(g.safety));
    MoveTool(ctx, channel, 0.0, at(g.secondSafety), at(bottom));
  }
  if (pecks * g.peck < g.surface - g.depth) {
    MoveTool(ctx, channel, g.feed, at(g.depth), at(g.safety));
    MoveTool(ctx, channel, 0.0, at(g.secondSafety), at(g.depth));
  }
  // The cycle leaves the tool at the second safety level, in both the current and previous Z.
  m.prevZ = m.z = g.secondSafety;
  m.g.Assign(0, saved[0]);
  m.g.Assign(1, saved[1]);
  m.g.Assign(2, saved[2]);
  m.g.Assign(3, saved[3]);
  g.pending = false;
}

}  // namespace varnek
