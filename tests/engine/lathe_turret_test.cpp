// Twin-turret lathes: the programs of slots 1 and 2 plotted line by line on channels 1 and 2,
// each channel with its own state, its own cycles and its own contour.
#include <string>
#include <vector>

#include "base/memory_text_buffer.h"
#include "engine/plot_driver.h"
#include "engine_test_support.h"

namespace varnek {
namespace {

struct TurretTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer turretA;
  MemoryTextBuffer turretB;
  void SetUp() override {
    ctx.format.systemType = SystemType::Lathe;
    ctx.format.twinTurrets = true;
    ctx.format.rapidCutoff = ctx.format.feedCutoff = 0.0;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.use[kOptSubprograms] = true;
    ctx.editors.SetSlot(1, &turretA);
    ctx.editors.SetSlot(2, &turretB);
  }
  void Run(std::string_view a, std::string_view b) {
    turretA.LoadText(a);
    turretB.LoadText(b);
    ResetPlot(ctx);
    ctx.flags.abort = false;
    ctx.engine.toolPath.Clear();
    RunPlot(ctx, PlotMode::All);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < ctx.engine.toolPath.size(); ++i) out.push_back(SegmentLine(ctx.engine.toolPath.Get(i)));
    return out;
  }
};

TEST_F(TurretTest, BothProgramsRunLineByLineOnTheirChannels) {
  Run("G0 X40. Z5.\nG1 Z-10. F.2\nG0 X50.\n",
      "G0 X20. Z0\n\nG92 X10. Z-8. F1.\n");
  const std::vector<std::string> expected = {
      "L 1 1 2 ffff00 .0 .0 .0 .0 5.0 20.0 .0",
      "L 1 2 2 ffff00 .0 .0 .0 .0 .0 10.0 .0",
      "L 2 1 1 00ffff .2 5.0 20.0 .0 -10.0 20.0 .0",
      "L 3 1 2 ffff00 .0 -10.0 20.0 .0 -10.0 25.0 .0",
      // Turret B's thread cycle from its own start (Z0, radius 10).
      "L 3 2 2 ffff00 .0 .0 10.0 .0 .0 5.0 .0",
      "L 3 2 1 00ffff 1.0 .0 5.0 .0 -8.0 5.0 .0",
      "L 3 2 2 ffff00 .0 -8.0 5.0 .0 -8.0 10.0 .0",
      "L 3 2 2 ffff00 .0 -8.0 10.0 .0 .0 10.0 .0",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_DOUBLE_EQ(ctx.engine.Machine(1).x, 25.0);
  EXPECT_DOUBLE_EQ(ctx.engine.Machine(2).x, 10.0);
  EXPECT_DOUBLE_EQ(ctx.engine.Machine(2).f, 1.0);
  EXPECT_DOUBLE_EQ(ctx.engine.Machine(1).f, 0.2);
}

TEST_F(TurretTest, TurretBContourComesFromItsOwnProgram) {
  Run("G0 X40. Z5.\nG0 X42.\nG0 X44.\nG0 X46.\n",
      "G0 X20. Z0\nG74 P10 Q20\nN10 G1 X10. F.1\nN20 Z-3.\n");
  // Line 2 of turret B runs its lines 3 and 4, which then run again as the plot walks on.
  std::vector<std::string> channel2;
  for (size_t i = 0; i < ctx.engine.toolPath.size(); ++i) {
    const PathSegment seg = ctx.engine.toolPath.Get(i);
    if (seg.channel == 2) channel2.push_back(SegmentLine(seg));
  }
  const std::vector<std::string> expected = {
      "L 1 2 2 ffff00 .0 .0 .0 .0 .0 10.0 .0",
      "L 3 2 1 00ffff .1 .0 10.0 .0 .0 5.0 .0",
      "L 4 2 1 00ffff .1 .0 5.0 .0 -3.0 5.0 .0",
  };
  EXPECT_EQ(channel2, expected);
  EXPECT_EQ(ctx.engine.toolPath.size(), 4u + 3u);
}

}  // namespace
}  // namespace varnek
