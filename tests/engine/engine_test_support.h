#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "engine/context.h"
#include "engine/interpret.h"
#include "engine/machine_state.h"
#include "engine/segment_text.h"

namespace varnek {

// A context with a mill or lathe format whose feed cut-offs are off (feed moves draw in the
// feed colour), reset as a plot from the top would be.
struct EngineSetup {
  HeadlessUi ui;
  Context ctx{ui};

  explicit EngineSetup(SystemType type = SystemType::Mill) {
    ctx.format.systemType = type;
    ctx.format.rapidCutoff = 0.0;
    ctx.format.feedCutoff = 0.0;
    ctx.format.home = {0.0, 0.0, 0.0};
    Reset();
  }
  void Reset() {
    ResetMachineState(ctx, 1);
    ResetMachineState(ctx, 2);
    ctx.engine.toolPath.Clear();
    ctx.flags.abort = false;
  }
  // Runs blocks on channel 1; each block's plot line is its 1-based index in the list.
  void Run(std::initializer_list<const char*> blocks) {
    for (const char* b : blocks) {
      ++line;
      ctx.plot.plotLine = line;
      InterpretBlock(ctx, 1, b);
    }
  }
  MachineState& m() { return ctx.engine.Machine(1); }
  SharedPlotState& shared() { return ctx.engine.shared; }
  DisplaySettings& display() { return ctx.display; }
  size_t count() const { return ctx.engine.toolPath.size(); }
  PathSegment seg(size_t n) const { return ctx.engine.toolPath.Get(n); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < count(); ++i) out.push_back(SegmentLine(seg(i)));
    return out;
  }
  int line = 0;
};

inline void ExpectPoint(const Point3& p, double h, double v, double d, const char* what = "") {
  EXPECT_NEAR(p.h, h, 1e-9) << what;
  EXPECT_NEAR(p.v, v, 1e-9) << what;
  EXPECT_NEAR(p.d, d, 1e-9) << what;
}

}  // namespace varnek
