/*
 * Tests the macro output of plotted programs. RunMacroOut writes one plot to a named file in
 * absolute or incremental form. MacroOutSwitch keeps writing every plot to macout.nc in a folder
 * until it is toggled again. Both report open, close and failure through the UI infos, and a
 * failure text comes from MacroOutFileErrorText. Each test plots from editor slot 1 on a mill
 * homed at the origin.
 */
#include "output/macro_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "files/text_file.h"

namespace varnek {
namespace {

using testing_files::TestFolder;

struct MacroOutTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text;
  TestFolder folder;

  void SetUp() override {
    ctx.format.systemType = SystemType::Mill;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.fileSaveStyle = 3;
    ctx.editors.SetSlot(1, &text);
  }
  // Each call resets the plot before running it, so every plot starts again from home. That is why
  // the second plot in the switch test starts at X0.
  void Plot(std::string_view program) {
    text.LoadText(program);
    ResetPlot(ctx);
    RunPlot(ctx, PlotMode::All);
  }
  std::string Read(const std::string& path) {
    std::string bytes, error;
    EXPECT_TRUE(ReadFileBytes(path, bytes, error)) << error;
    return bytes;
  }
};

// A lathe writes X (doubled in diameter mode, mirrored back under "LatheMinus") and Z, the arc
// centre as I radial and K axial.
TEST_F(MacroOutTest, LatheBlocksInDiameterAndRadiusMode) {
  struct Case {
    bool diameter, minus;
    const char* want;
  };
  // With diameter mode off, the program itself gives radii, so X1. is written as X1.0. With it on,
  // the doubled X2.0 stands for the same radius 1. The third case shows LatheMinus leaves the
  // written numbers as in the first.
  const Case cases[] = {
      {true, false, "G00X2.0Z.1\nG01X2.0Z-1.0F.01\nG02X3.0Z-1.5I.5K.0F.01\n"},
      {false, false, "G00X1.0Z.1\nG01X1.0Z-1.0F.01\nG02X1.5Z-1.5I.5K.0F.01\n"},
      {true, true, "G00X2.0Z.1\nG01X2.0Z-1.0F.01\nG02X3.0Z-1.5I.5K.0F.01\n"},
  };
  ctx.format.systemType = SystemType::Lathe;
  for (const Case& c : cases) {
    ctx.format.xAxisDiameter = c.diameter;
    ctx.format.latheMinus = c.minus;
    // Every case writes to the same path, so each read sees only the file written by that case.
    const std::string path = folder / "m.nc";
    const char* program = c.diameter ? "G0 X2. Z.1\nG1 Z-1. F.01\nG2 X3. Z-1.5 I.5 K0.\n"
                                     : "G0 X1. Z.1\nG1 Z-1. F.01\nG2 X1.5 Z-1.5 I.5 K0.\n";
    text.LoadText(program);
    ASSERT_TRUE(RunMacroOut(ctx, path, MacroOutType::Absolute));
    EXPECT_EQ(Read(path), c.want) << c.diameter << c.minus;
  }
}

// With incremental output, the move from home to (1, 1) writes X1.0 Y1.0, and the move from (1, 1)
// to (3, 1) writes X2.0 Y.0. The second plot starts from home again, so its X2. is written as
// X2.0. The plot of X5. after the switch goes off adds no line.
TEST_F(MacroOutTest, TheSwitchWritesEveryPlotUntilItIsChosenAgain) {
  MacroOutSwitch macout;
  EXPECT_TRUE(macout.Toggle(ctx, folder.path(), MacroOutType::Incremental));
  EXPECT_TRUE(macout.on());
  Plot("G0 X1. Y1.\nG1 X3. F10.\n");
  Plot("G0 X2.\n");
  EXPECT_FALSE(macout.Toggle(ctx, folder.path(), MacroOutType::Incremental));
  EXPECT_FALSE(macout.on());
  Plot("G0 X5.\n");  // no longer written
  EXPECT_EQ(ui.infos(), (std::vector<std::string>{"Saving Output to MACOUT.NC", "Closing MACOUT.NC"}));
  EXPECT_EQ(Read(folder / "macout.nc"), "G00X1.0Y1.0Z.0\nG01X2.0Y.0Z.0F10.0\nG00X2.0Y.0Z.0\n");
}

TEST_F(MacroOutTest, AMissingFolderLeavesTheSwitchOffWithTheReason) {
  MacroOutSwitch macout;
  const std::string missing = folder / "missing";
  // The file name macout.nc is joined to the folder that does not exist. The error text names that
  // full path.
  EXPECT_FALSE(macout.Toggle(ctx, missing, MacroOutType::Absolute));
  EXPECT_FALSE(macout.on());
  EXPECT_EQ(ui.infos(), std::vector<std::string>{
                            MacroOutFileErrorText(missing + "/macout.nc", "No such file or directory")});
}

// A full device stops the plot that fills it and the switch goes off, saying why when chosen.
TEST_F(MacroOutTest, AFullDeviceStopsThePlot) {
  std::string program;
  // 4000 blocks keep the plot running long enough for a failed write to stop it. A tool path
  // shorter than 4000 shows that it stopped early.
  for (int i = 1; i <= 4000; ++i) program += "G1 X" + std::to_string(i) + ". Y1. F10.\n";
  text.LoadText(program);
  EXPECT_FALSE(RunMacroOut(ctx, "/dev/full", MacroOutType::Absolute));
  EXPECT_LT(ctx.engine.toolPath.size(), 4000u);
  EXPECT_EQ(ui.infos(),
            std::vector<std::string>{MacroOutFileErrorText("/dev/full", "No space left on device")});
}

}  // namespace
}  // namespace varnek
