// The plot's pre-processor: a script that rewrites each line and plots it, an outside program
// that gives back each line rewritten, and the ways they fail (missing, dead, silent, Escape).
#include "script/pre_processor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "engine/segment_text.h"
#include "script/script_engine.h"

namespace varnek {
namespace {

using testing_files::TestFolder;

// A program in a foreign dialect: lower case, with "LIN" for a feed move.
constexpr const char* kForeign = "g0 x0. y0.\nlin x10. y5. f100.\ng0 x20.\nlin x30. y-5.\nm30\n";
// What the pre-processors below make of it.
constexpr const char* kRewritten = "G0 X0. Y0.\nG01 X10. Y5. F100.\nG0 X20.\nG01 X30. Y-5.\nM30\n";
constexpr const char* kRewriteScript =
    "(each line upper-cased, LIN as G01)\nUPPER,&\n&REPLACE,LIN,G01\nPLOT,&\n";
constexpr const char* kFilter =
    "import sys\n"
    "for line in sys.stdin:\n"
    "    print(line.rstrip('\\n').upper().replace('LIN', 'G01'), flush=True)\n";

class PreProcessorTest : public ::testing::Test {
protected:
  PreProcessorTest() : ctx(ui), engine(ctx, port), pre(engine, objects) {
    ctx.editors.SetSlot(1, &program);
    ctx.editors.SetSlot(ScriptEngine::kScriptSlot, &script);
    engine.SetScriptFolder(folder.path());
    objects.scriptHost = "python3";
    objects.timeoutMs = 120000;  // a busy machine may hold a line up; only the silent case waits less
    ctx.plot.SetPreProcessor(&pre);
  }

  // The segments of a whole run of `text`, one line each.
  std::string plot(const std::string& text) {
    program.LoadText(text);
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
    RunPlot(ctx, PlotMode::All);
    std::string out;
    for (size_t i = 0; i < ctx.engine.toolPath.size(); ++i)
      out += SegmentLine(ctx.engine.toolPath.Get(i)) + "\n";
    return out;
  }
  // The same program plotted without any pre-processor.
  std::string plotPlain(const std::string& text) {
    ctx.plot.SetPreProcessor(nullptr);
    std::string out = plot(text);
    ctx.plot.SetPreProcessor(&pre);
    return out;
  }

  std::string lastInfo() const {
    const std::vector<std::string> infos = ui.infos();
    return infos.empty() ? std::string() : infos.back();
  }

  TestFolder folder;
  HeadlessUi ui;
  Context ctx;
  ScriptPort port;
  MemoryTextBuffer program, script;
  ScriptEngine engine;
  PreProcessorObjects objects;
  PreProcessor pre;
};

TEST_F(PreProcessorTest, ScriptPlotsWhatItMakesOfEachLine) {
  TestFolder::Write(folder / "rewrite.scr", kRewriteScript);
  ASSERT_TRUE(pre.Setup("rewrite.scr", kPreProcessorScript));  // found in the script folder
  EXPECT_TRUE(pre.loaded());
  EXPECT_EQ(pre.kind(), LinePreProcessor::Kind::Script);
  const std::string want = plotPlain(kRewritten);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(plot(kForeign), want);
  EXPECT_NE(plotPlain(kForeign), want);  // the rewriting is what made the difference
  EXPECT_FALSE(pre.failed());
}

TEST_F(PreProcessorTest, ChangedScriptIsHandedAgainAtResetAndAnotherScriptIsReplaced) {
  const std::string path = folder / "rewrite.scr";
  TestFolder::Write(path, "PLOT,G0 X1.\n");
  ASSERT_TRUE(pre.Setup(path, kPreProcessorScript));
  EXPECT_EQ(plot("a\n"), plotPlain("G0 X1.\n"));
  // The file changes (its time moved on explicitly: two writes can share a clock tick).
  const auto before = std::filesystem::last_write_time(path);
  TestFolder::Write(path, "PLOT,G0 X2.\n");
  std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
  EXPECT_EQ(plot("a\n"), plotPlain("G0 X2.\n"));
  // The user loads another script into the script window: the pre-processor's comes back.
  TestFolder::Write(folder / "other.scr", "PLOT,G0 X9.\n");
  ASSERT_TRUE(engine.LoadScript(folder / "other.scr"));
  EXPECT_EQ(plot("a\n"), plotPlain("G0 X2.\n"));
}

TEST_F(PreProcessorTest, MissingScriptIsNotLoadedAndStopsThePlot) {
  EXPECT_FALSE(pre.Setup("missing.scr", kPreProcessorScript));
  EXPECT_FALSE(pre.loaded());
  EXPECT_EQ(lastInfo(), std::string(kPreProcessorNotLoaded) + "missing.scr (" + std::string(kCantFindScript) +
                            folder.path() + "missing.scr)");
  // Lines are never plotted untranslated behind the user's back.
  EXPECT_EQ(plot(kForeign), "");
  EXPECT_TRUE(pre.failed());
}

TEST_F(PreProcessorTest, EmptyNameSwitchesItOff) {
  TestFolder::Write(folder / "rewrite.scr", kRewriteScript);
  ASSERT_TRUE(pre.Setup("rewrite.scr", kPreProcessorScript));
  ASSERT_TRUE(pre.Setup("  ", kPreProcessorScript));
  EXPECT_FALSE(pre.loaded());
  EXPECT_EQ(pre.kind(), LinePreProcessor::Kind::None);
  EXPECT_EQ(plot(kRewritten), plotPlain(kRewritten));
}

TEST_F(PreProcessorTest, HostProgramRewritesEachLine) {
  TestFolder::Write(folder / "filter.vbs", kFilter);
  // A ".vbs" name is run by the external script host, whatever the type says.
  ASSERT_TRUE(pre.Setup("filter.vbs", kPreProcessorScript));
  EXPECT_EQ(pre.type(), kPreProcessorHostScript);
  EXPECT_TRUE(pre.objectConnected());
  const std::string want = plotPlain(kRewritten);
  EXPECT_EQ(plot(kForeign), want);
  EXPECT_EQ(plot(kForeign), want);  // the same object serves the next run
}

TEST_F(PreProcessorTest, NoHostOrObjectMeansNotLoaded) {
  TestFolder::Write(folder / "filter.vbs", kFilter);
  objects.scriptHost.clear();
  EXPECT_FALSE(pre.Setup("filter.vbs", kPreProcessorScript));
  EXPECT_NE(lastInfo().find(kNoScriptHost), std::string::npos);
  EXPECT_FALSE(pre.Setup("org.example.Translator", kPreProcessorObject));
  EXPECT_EQ(plot(kForeign), "");
  objects.scriptHost = "/no/such/host/program";
  EXPECT_FALSE(pre.Setup("filter.vbs", kPreProcessorScript));
  EXPECT_EQ(lastInfo().rfind(std::string(kPreProcessorNotLoaded) + "filter.vbs (", 0), 0u);
}

// A program that dies or falls silent stops the plot with a message; it never hangs it, and the
// runs after it stop at once instead of waiting again. The dead one answers its first line and
// ends at the second (it is given all the time it wants); the silent one answers its first line
// and never the second, so how short its wait is does not matter.
TEST_F(PreProcessorTest, DeadOrSilentProgramStopsThePlot) {
  struct Case {
    const char* script;
    int timeoutMs;
    const char* answered;  // the lines plotted before the stop
    std::string_view message;
  };
  const Case cases[] = {
      {"import sys\nprint(sys.stdin.readline().rstrip('\\n'), flush=True)\n", 120000, "G0 X1.\n",
       kPreProcessorEnded},
      {"import sys, time\nprint(sys.stdin.readline().rstrip('\\n'), flush=True)\nsys.stdin.readline()\n"
       "time.sleep(600)\n",
       300, "G0 X1.\n", kPreProcessorSilent},
  };
  for (const Case& c : cases) {
    objects.timeoutMs = c.timeoutMs;
    TestFolder::Write(folder / "broken.vbs", c.script);
    ASSERT_TRUE(pre.Setup("broken.vbs", kPreProcessorScript)) << c.message;
    const std::string got = plot("G0 X1.\nG0 X2.\nG0 X3.\n");
    EXPECT_EQ(got, plotPlain(c.answered)) << c.message;
    EXPECT_EQ(lastInfo(), c.message);
    EXPECT_TRUE(pre.failed());
    EXPECT_FALSE(pre.loaded());
    EXPECT_EQ(plot("G0 X1.\n"), "") << c.message;
    EXPECT_EQ(lastInfo().rfind(kPreProcessorNotLoaded, 0), 0u);
  }
}

TEST_F(PreProcessorTest, EscapeStopsAnObjectPlotAfterTheCurrentLine) {
  TestFolder::Write(folder / "filter.vbs", kFilter);
  ASSERT_TRUE(pre.Setup("filter.vbs", kPreProcessorScript));
  program.LoadText(kForeign);
  ResetPlot(ctx);
  ctx.engine.toolPath.Clear();
  ui.PressEscapeAfter(1);  // the check before the second line's step
  RunPlot(ctx, PlotMode::All);
  EXPECT_LT(ctx.engine.toolPath.size(), 3u);
  EXPECT_TRUE(ctx.flags.abort);
  EXPECT_FALSE(pre.failed());
}

}  // namespace
}  // namespace varnek
