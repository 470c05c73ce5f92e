#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "files/text_file.h"
#include "output/apt_command.h"
#include "output/apt_writer.h"
#include "output/line_file.h"

namespace varnek {
namespace {

using testing_files::TestFolder;

// Keeps the lines it is given; refuses every line after the first `capacity`.
class RecordingSink : public LineSink {
public:
  explicit RecordingSink(size_t capacity = SIZE_MAX) : m_capacity(capacity) {}
  bool Write(std::string_view line) override {
    if (lines.size() >= m_capacity) return false;
    lines.emplace_back(line);
    return true;
  }
  std::vector<std::string> lines;

private:
  size_t m_capacity;
};

// A mill (or another machine) with the program in NC editor 1 and the "Rotary" option off.
struct AptTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer text;

  void SetUp() override {
    ctx.format.systemType = SystemType::Mill;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.fileSaveStyle = 3;
    ctx.editors.SetSlot(1, &text);
  }
  // Plots the program from the top with a writer on `sink`, as the command does.
  void Plot(std::string_view program, RecordingSink& sink) {
    text.LoadText(program);
    AptWriter writer(sink);
    ListenerHandle handle = ctx.engine.events.Listen(writer);
    ctx.engine.shared.aptOutput = true;
    ResetPlot(ctx);
    RunPlot(ctx, PlotMode::All);
    ctx.engine.shared.aptOutput = false;
  }
};

TEST_F(AptTest, EveryEventWritesItsStatementOnAMill) {
  RecordingSink sink;
  Plot("T3 M8\nG0 X1. Y2. Z3. S800\nG1 X.5 F10.\nG2 X1.5 Y2. I.5 J0.\nG81 Z-1. R.2 F4.\nG80\nM30\n", sink);
  const std::vector<std::string> want = {
      "COOLNT/FLOOD",
      "LOADTL/3,LENGTH,0.0,OSETNO,3",
      "SPINDL/RPM,800",
      "RAPID",
      "GOTO/1.0,2.0,3.0,.0,.0,1.0",
      "FEDRAT/IPM,10.0",
      "GOTO/.5,2.0,3.0,.0,.0,1.0",
      "CIRCLE/1.0,2.0,3.0,.0,.0,-1.0,.5",
      "GOTO/1.5,2.0,3.0",
      "FEDRAT/IPM,4.0",
      "CYCLE/DRILL,FEDTO,-1.0,IPM,4.0,RAPTO,.2,RTRCTO,3.0",
  };
  ASSERT_GE(sink.lines.size(), want.size() + 2);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(sink.lines[i], want[i]) << i;
  EXPECT_EQ(sink.lines[sink.lines.size() - 2], "CYCLE/OFF");
  EXPECT_EQ(sink.lines.back(), "END");
}

// Lathe and EDM programs write only coolant, end, cycles and tool loads.
TEST_F(AptTest, LatheAndEdmWriteOnlyTheStatementsOfEveryMachine) {
  for (SystemType type : {SystemType::Lathe, SystemType::Edm}) {
    ctx.format.systemType = type;
    RecordingSink sink;
    Plot("T2 M8\nG0 X1. Z1. S500 F.2\nG1 Z-1.\nG3 X2. Z-1.5 R.5\nM30\n", sink);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"COOLNT/FLOOD", "LOADTL/2,LENGTH,0.0,OSETNO,2", "END"}))
        << static_cast<int>(type);
  }
}

TEST_F(AptTest, NothingIsWrittenWhileAptOutputIsOffAndM2WritesNoEnd) {
  RecordingSink sink;
  AptWriter writer(sink);
  ListenerHandle handle = ctx.engine.events.Listen(writer);
  text.LoadText("T1 M8\nG0 X1. F5.\nM30\n");
  ResetPlot(ctx);
  RunPlot(ctx, PlotMode::All);
  EXPECT_TRUE(sink.lines.empty());
  handle.Reset();
  Plot("G0 X1.\nM2\n", sink);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"RAPID", "GOTO/1.0,.0,.0,.0,.0,1.0"}));
}

// A file that stops taking lines stops the plot: output off, abort set, no more lines tried.
TEST_F(AptTest, AFailingFileStopsThePlotAndSwitchesOutputOff) {
  RecordingSink sink(3);
  std::string program;
  for (int i = 1; i <= 50; ++i) program += "G1 X" + std::to_string(i) + ". F10.\n";
  text.LoadText(program);
  AptWriter writer(sink);
  ListenerHandle handle = ctx.engine.events.Listen(writer);
  ctx.engine.shared.aptOutput = true;
  ResetPlot(ctx);
  RunPlot(ctx, PlotMode::All);
  EXPECT_TRUE(writer.failed());
  EXPECT_FALSE(ctx.engine.shared.aptOutput);
  EXPECT_EQ(sink.lines.size(), 3u);
  // The plot stopped within the second block, long before the last one.
  EXPECT_LT(ctx.engine.toolPath.size(), 5u);
}

TEST_F(AptTest, TheCommandWritesHeaderProgramAndFiniAndSaysSo) {
  TestFolder folder;
  const std::string path = folder / "part.apt";
  text.LoadText("G0 X1. Y2. Z3.\n");
  ASSERT_TRUE(RunAptOutput(ctx, path));
  std::string bytes, error;
  ASSERT_TRUE(ReadFileBytes(path, bytes, error));
  EXPECT_EQ(bytes,
            "PARTNO/0\nMCS/1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0,0.0,0.0\nSEQNO/OFF\nSELECT/0\nMULTAX/OFF\n"
            "RAPID\nGOTO/1.0,2.0,3.0,.0,.0,1.0\nFINI\n");
  EXPECT_EQ(ui.infos(), std::vector<std::string>{"Closed APT Output File"});
  EXPECT_FALSE(ctx.engine.shared.aptOutput);
}

// A selection of more than one line is plotted alone; a one-line selection means the whole program.
TEST_F(AptTest, TheCommandPlotsASelectionOfSeveralLinesOnly) {
  TestFolder folder;
  const std::string path = folder / "part.apt";
  struct Case {
    int first, last;
    std::vector<std::string> gotos;
  };
  const Case cases[] = {
      {2, 3, {"GOTO/2.0,.0,.0,.0,.0,1.0", "GOTO/3.0,.0,.0,.0,.0,1.0"}},
      {2,
       2,
       {"GOTO/1.0,.0,.0,.0,.0,1.0", "GOTO/2.0,.0,.0,.0,.0,1.0", "GOTO/3.0,.0,.0,.0,.0,1.0",
        "GOTO/4.0,.0,.0,.0,.0,1.0"}},
  };
  for (const Case& c : cases) {
    text.LoadText("G0 X1.\nX2.\nX3.\nX4.\n");
    ctx.editors.SelectLines(1, c.first, c.last);
    ASSERT_TRUE(RunAptOutput(ctx, path));
    std::string bytes, error;
    ASSERT_TRUE(ReadFileBytes(path, bytes, error));
    std::vector<std::string> gotos;
    for (const std::string& line : SplitLines(bytes, false))
      if (line.starts_with("GOTO/")) gotos.push_back(line);
    EXPECT_EQ(gotos, c.gotos) << c.first << "-" << c.last;
  }
}

// The file cannot be created: nothing is plotted, the old file stays, the reason is told.
TEST_F(AptTest, AFileThatCannotBeCreatedStopsTheCommandBeforeThePlot) {
  TestFolder folder;
  const std::string path = folder / "missing/part.apt";
  text.LoadText("G0 X1.\n");
  EXPECT_FALSE(RunAptOutput(ctx, path));
  EXPECT_EQ(ctx.engine.toolPath.size(), 0u);
  EXPECT_FALSE(ctx.engine.shared.aptOutput);
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], AptFileErrorText(path, "No such file or directory"));
}

// A write failure while the plot runs (a full device) keeps APT output off and says why.
TEST_F(AptTest, AFullDeviceStopsThePlotWithItsReason) {
  std::string program;
  for (int i = 1; i <= 4000; ++i) program += "G1 X" + std::to_string(i) + ". Y1. F10.\n";
  text.LoadText(program);
  EXPECT_FALSE(RunAptOutput(ctx, "/dev/full"));
  EXPECT_FALSE(ctx.engine.shared.aptOutput);
  EXPECT_LT(ctx.engine.toolPath.size(), 4000u);
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], AptFileErrorText("/dev/full", "No space left on device"));
}

TEST(LineFileTest, AFailedWriteKeepsTheOldFile) {
  TestFolder folder;
  const std::string path = folder / "out.txt";
  TestFolder::Write(path, "old\n");
  {
    LineFile file;
    ASSERT_TRUE(file.Open(path, "\n"));
    EXPECT_TRUE(file.Write("new"));
    file.Discard();
  }
  std::string bytes, error;
  ASSERT_TRUE(ReadFileBytes(path, bytes, error));
  EXPECT_EQ(bytes, "old\n");
  LineFile file;
  ASSERT_TRUE(file.Open(path, "\r\n"));
  EXPECT_TRUE(file.Write("new"));
  ASSERT_TRUE(file.Commit());
  ASSERT_TRUE(ReadFileBytes(path, bytes, error));
  EXPECT_EQ(bytes, "new\r\n");
  // Nothing is left beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
}  // namespace varnek
