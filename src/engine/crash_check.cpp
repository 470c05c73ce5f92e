#include "engine/crash_check.h"

#include <cmath>

#include "engine/context.h"

namespace varnek {

namespace {

// A longer rapid is sampled only this far: beyond the screen nothing can be hit anyway.
constexpr double kMaxSteps = 200000.0;

// The part at the pixel or at one of its four neighbours two pixels away.
bool partNear(const ModelPixels& view, int x, int y) {
  return view.PartAt(x, y) || view.PartAt(x + 2, y) || view.PartAt(x - 2, y) || view.PartAt(x, y + 2) ||
         view.PartAt(x, y - 2);
}

}  // namespace

bool CrashCheck(Context& ctx, int channel, const Point3& start, const Point3& end) {
  Engine& engine = ctx.engine;
  if (engine.pixels == nullptr) return false;
  const ModelPixels& view = *engine.pixels;
  const double dh = end.h - start.h;
  const double dv = end.v - start.v;
  double steps = std::round(std::hypot(dh, dv) / 0.025);
  if (!(steps <= kMaxSteps)) steps = kMaxSteps;
  const int count = static_cast<int>(steps);
  const Point3& offset = engine.shared.toolOffset[channel == 2 ? 1 : 0];
  for (int i = 2; i <= count; i += 2) {
    const double t = static_cast<double>(i) / count;
    const Point3 at{start.h + t * dh + offset.h, start.v + t * dv + offset.v, start.d + offset.d};
    int x = 0, y = 0;
    if (!view.ModelToPixel(at, x, y)) return false;
    if (partNear(view, x, y)) {
      ctx.flags.abort = true;
      engine.events.Send(&EngineListener::ToolAt, ctx, channel, at);
      ctx.ui.Inform("Rapid move hits part");
      return true;
    }
  }
  return false;
}

}  // namespace varnek
