#include <gtest/gtest.h>

#include "base/memory_text_buffer.h"
#include "engine/plot_driver.h"
#include "view_test_support.h"

namespace varnek {
namespace {

// A square part from (1, -1) to (3, 1) on the solid layer.
void addPart(ViewSetup& s) {
  s.store.layers().ApplySolidLayerSetting(254);
  NewElement p;
  p.type = ElementType::Point;
  p.layer = 254;
  for (auto [x, y] : {std::pair{1.0, -1.0}, std::pair{3.0, -1.0}, std::pair{3.0, 1.0}, std::pair{1.0, 1.0}}) {
    p.p = {x, y, 0, 0, 0, 0};
    s.store.Make(p);
  }
}

// Runs a program through the plot driver ("Reset NC", then "Plot Run ").
void plot(ViewSetup& s, const char* program) {
  MemoryTextBuffer text(program);
  s.ctx.editors.SetSlot(1, &text);
  ResetPlot(s.ctx);
  RunPlot(s.ctx, PlotMode::All);
  s.ctx.editors.SetSlot(1, nullptr);
}

TEST(CrashCheck, RapidIntoThePartStopsThePlot) {
  struct Case {
    bool solid;
    int view;
    bool option;
    const char* program;
    bool hit;
  };
  const Case cases[] = {
      {true, kViewTop, true, "G0 X5. Y0.\nG1 X6. F10.\n", true},     // straight through the part
      {true, kViewTop, true, "G0 X-5. Y0.\nG1 X-6. F10.\n", false},  // away from it
      {false, kViewTop, true, "G0 X5. Y0.\nG1 X6. F10.\n", false},
      {true, kViewTop, false, "G0 X5. Y0.\nG1 X6. F10.\n", false},
      {true, kViewFront, true, "G0 X5. Y0.\nG1 X6. F10.\n", false},
      {true, kViewTop, true, "G1 X5. Y0. F10.\nG1 X6.\n", false},  // a feed move cuts, it does not crash
  };
  for (const Case& c : cases) {
    ViewSetup s;
    addPart(s);
    s.ctx.format.use[kOptCrashCheck] = c.option;
    s.view.SetView(c.view);
    if (c.solid) s.view.ToggleSolid();
    plot(s, c.program);
    const auto infos = s.ui.infos();
    const bool hit = std::find(infos.begin(), infos.end(), "Rapid move hits part") != infos.end();
    EXPECT_EQ(hit, c.hit) << c.program << " solid " << c.solid << " view " << c.view;
    // The plot stopped after the block: the feed move of line 2 was not made.
    bool reachedLineTwo = false;
    for (size_t i = 0; i < s.ctx.engine.toolPath.size(); ++i)
      reachedLineTwo |= s.ctx.engine.toolPath.Get(i).line == 2;
    EXPECT_EQ(reachedLineTwo, !c.hit) << c.program;
  }
}

TEST(CrashCheck, CutMaterialNoLongerCounts) {
  ViewSetup s;
  addPart(s);
  s.ctx.format.use[kOptCrashCheck] = true;
  s.view.ToggleSolid();
  // The feed move cuts a channel through the part at y = 0; the rapid back along it is safe.
  plot(s, "G0 X0. Y0.\nG1 X5. F10.\nG0 X0.\nG0 Y.5\nG0 X5.\n");
  const auto infos = s.ui.infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0], "Rapid move hits part");
  // Stopped at the rapid along y = .5, where material is left.
  EXPECT_EQ(s.ctx.engine.toolPath.Get(s.ctx.engine.toolPath.size() - 1).line, 2);
}

}  // namespace
}  // namespace varnek
