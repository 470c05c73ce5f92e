/*
 * Tests the tool library. It parses and rewrites the text catalogue of categories and tools, and
 * reads tool drawings (CDL text with a tool-nose header) into outlines and silhouettes. It pulls
 * tool names out of TL comments and program lines, builds milling cutter shapes from TM comments,
 * and loads tools into turrets while a plot runs. Catalogue and drawing tests work on strings or
 * on files in a TestFolder, and the shipped files under data/tools are read as well. ToolBench
 * wires a headless UI, a lathe Context, a memory program in editor slot 1 and the tool hooks, so a
 * test runs program text and checks the turret and engine tool tables.
 */
#include "cadfiles/tool_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "cadfiles/cdl_file.h"
#include "cadfiles/line_source.h"
#include "cadfiles/tool_catalogue.h"
#include "cadfiles/tool_drawing.h"
#include "cadfiles/tool_hooks.h"
#include "drawing_test_support.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "files/paths.h"
#include "files/text_file.h"

namespace varnek {
namespace {

using testing_drawings::DrawingBench;
using testing_files::TestFolder;

// The trailing slash lets file names be appended directly.
const std::string kShippedTools = std::string(VARNEK_SOURCE_DIR) + "/data/tools/";

// ---- Catalogue ---------------------------------------------------------------------------------

TEST(ToolCatalogue, ReadsCategoriesAndTools) {
  // Lines starting with a blank are tools ("description,orientation,file") under the last
  // category; other lines are categories ("name,picture"). CRLF and LF both end lines, and empty
  // lines are skipped.
  const ToolCatalogue c = ParseToolCatalogue(
      "Turning,13\r\n Finishing,2,T80R04\r\nThreading\n  Turning tool 35,3,T35R04\n\n"
      "An over-long category name of forty chars,15\r\n");
  ASSERT_EQ(c.categories.size(), 3u);
  EXPECT_EQ(c.categories[0].name, "Turning");
  EXPECT_EQ(c.categories[0].picture, 13);
  ASSERT_EQ(c.categories[0].tools.size(), 1u);
  // A category without a comma has picture 0; a tool line with two blanks belongs to it.
  EXPECT_EQ(c.categories[1].picture, 0);
  ASSERT_EQ(c.categories[1].tools.size(), 1u);
  const CatalogueTool& t = c.categories[1].tools[0];
  EXPECT_EQ(t.description, "Turning tool 35");
  EXPECT_EQ(t.orientation, 3);
  EXPECT_EQ(t.file, "T35R04");
  // A long category name is cut to kMaxCategoryName characters.
  EXPECT_EQ(c.categories[2].name, "An over-long category name of");
  EXPECT_EQ(c.categories[2].name.size(), kMaxCategoryName);
}

TEST(ToolCatalogue, MaintainedCatalogueIsRewrittenAndReadBack) {
  TestFolder folder;
  HeadlessUi ui;
  ToolCatalogue c = ParseToolCatalogue("Turning,13\r\n Rough,3,T80R08\r\n");
  EXPECT_FALSE(c.changed);
  // AddTool takes the category index, so 1 is the newly added "Grooving".
  ASSERT_TRUE(c.AddCategory("Grooving", 14));
  ASSERT_TRUE(c.AddTool(1, {"Groove 3", 8, "GRV3"}));
  ASSERT_TRUE(c.UpdateTool(0, 0, {"Rough 80", 2, "T80R08"}));
  EXPECT_FALSE(c.RemoveTool(0, 5));  // no such tool: nothing happens
  EXPECT_TRUE(c.changed);
  const std::string path = folder / "tools.txt";
  ASSERT_TRUE(WriteToolCatalogue(path, c, ui));
  // A successful write clears changed.
  EXPECT_FALSE(c.changed);
  ToolCatalogue back;
  ASSERT_TRUE(ReadToolCatalogue(path, back));
  // Written lines end in CRLF, and each tool line starts with one blank.
  EXPECT_EQ(ToolCatalogueText(back),
            "Turning,13\r\n Rough 80,2,T80R08\r\nGrooving,14\r\n Groove 3,8,GRV3\r\n");
  ASSERT_TRUE(back.RemoveCategory(0));
  EXPECT_EQ(ToolCatalogueText(back), "Grooving,14\r\n Groove 3,8,GRV3\r\n");
  // A missing catalogue is an empty tree; a folder that cannot take the file says so.
  EXPECT_FALSE(ReadToolCatalogue(folder / "none.txt", back));
  EXPECT_TRUE(back.categories.empty());
  // Writing into a folder that does not exist fails and prompts "File Error; " with the path.
  EXPECT_FALSE(WriteToolCatalogue(folder / "no/such/tools.txt", c, ui));
  EXPECT_EQ(ui.prompt(), "File Error; " + folder / "no/such/tools.txt");
}

TEST(ToolCatalogue, ShippedCatalogueNamesShippedDrawings) {
  ToolCatalogue c;
  // Every catalogued tool must name a drawing that reads, has at least one segment, a nose name,
  // and the same orientation as its catalogue entry.
  ASSERT_TRUE(ReadToolCatalogue(kShippedTools + "tools.txt", c));
  ASSERT_FALSE(c.categories.empty());
  int tools = 0;
  for (const CatalogueCategory& category : c.categories) {
    for (const CatalogueTool& t : category.tools) {
      ++tools;
      ToolDrawing drawing;
      const std::string path = ToolDrawingPath(t.file, kShippedTools);
      ASSERT_TRUE(ReadToolDrawing(path, 254, drawing)) << path;
      EXPECT_GT(drawing.segments, 0) << path;
      EXPECT_FALSE(drawing.nose.name.empty()) << path;
      EXPECT_EQ(drawing.nose.orientation, t.orientation) << path;
    }
  }
  EXPECT_GE(tools, 3);
}

TEST(ToolCatalogue, InsertToEditorUsesAnEmptyCaretLineElseANewLine) {
  MemoryTextBuffer buffer;
  buffer.InsertLine(1, "G0 X1.");
  buffer.InsertLine(2, "");
  // Blanks around the name are trimmed, and "TL " is wrapped in the given comment delimiters.
  const std::string comment = ToolChangeComment(" T35R04 ", '(', ')');
  EXPECT_EQ(comment, "(TL T35R04)");
  EXPECT_EQ(InsertToolComment(buffer, 2, comment), 2);
  EXPECT_EQ(buffer.LineCount(), 2);
  EXPECT_EQ(InsertToolComment(buffer, 1, comment), 2);
  EXPECT_EQ(buffer.LineCount(), 3);
  EXPECT_EQ(buffer.GetLine(1), "G0 X1.");
  EXPECT_EQ(buffer.GetLine(2), "(TL T35R04)");
}

TEST(ToolCatalogue, SeedingCopiesTheShippedToolsOnce) {
  TestFolder folder;
  const std::string tools = folder / "tools";
  // Seeding copies the shipped drawings and returns true when the folder has no catalogue.
  ASSERT_TRUE(SeedToolFolder(tools, kShippedTools, "tools.txt"));
  EXPECT_TRUE(FileExists(tools + "/T35R04.CDL"));
  TestFolder::Write(tools + "/tools.txt", "Mine,0\r\n");
  // With a catalogue already present, seeding returns false.
  EXPECT_FALSE(SeedToolFolder(tools, kShippedTools, "tools.txt"));
  ToolCatalogue c;
  ASSERT_TRUE(ReadToolCatalogue(tools + "/tools.txt", c));
  EXPECT_EQ(c.categories.size(), 1u);  // the user's own catalogue stays
}

// ---- Tool drawings -----------------------------------------------------------------------------

TEST(ToolDrawing, HeaderRoundTripsThroughCdl) {
  DrawingBench written;
  written.MakeLine(0, 0, 3, 1, 1);
  ToolNose& t = written.state.tools.Current();
  t.centreX = .25;
  t.centreZ = -1.5;
  t.radius = .4;
  t.width = 3;
  t.angle = 35;
  t.orientation = 7;
  t.name = "A NAME OF FORTY-TWO CHARACTERS, CUT TO 40";
  // Passing true to CdlText writes the tool-nose header along with the one line, which is why
  // segments is 1 below.
  const std::string text = CdlText(written.io, true);

  TextLineSource lines(text);
  const ToolDrawing drawing = ParseToolDrawing(lines, 254);
  EXPECT_EQ(drawing.nose.centreX, .25);
  EXPECT_EQ(drawing.nose.centreZ, -1.5);
  EXPECT_EQ(drawing.nose.radius, .4);
  EXPECT_EQ(drawing.nose.width, 3);
  EXPECT_EQ(drawing.nose.angle, 35);
  EXPECT_EQ(drawing.nose.orientation, 7);
  // The name comes back cut to kMaxToolName characters.
  EXPECT_EQ(drawing.nose.name, t.name.substr(0, kMaxToolName));
  EXPECT_EQ(drawing.segments, 1);

  // The drawing reader with the tool flag reads the same header into the current turret.
  DrawingBench read;
  read.state.tools.current = 2;
  TextLineSource again(text);
  DrawingReadOptions options;
  options.tool = true;
  // With options.tool set, the header goes into the current turret, 2, and turret 1 keeps width 0.
  ReadCdl(read.io, again, options);
  EXPECT_EQ(read.state.tools.Turret(2).name, drawing.nose.name);
  EXPECT_EQ(read.state.tools.Turret(2).width, 3);
  EXPECT_EQ(read.state.tools.Turret(1).width, 0);
}

TEST(ToolDrawing, KeepsTheFirst75SegmentsAndTheSilhouette) {
  std::string text =
      "POINT  0,0,0,12,254\r\nPOINT  1,1,0,12,254\r\nPOINT  2,0,0,12,254\r\n"
      "ARC    5,5,0,2,0,360,1,12,254,1,1\r\n"  // a round insert, no segment
      "CIRCLE 0,0,0,3,1,12,254,1,,1\r\n";      // a round insert and a segment
  // Eighty lines are more than the outline keeps. Line i lands at outline index 4 + i after three
  // points and one circle, so y 70 sits at index 74 and later lines are dropped.
  for (int i = 0; i < 80; ++i) text += "LINE   0," + std::to_string(i) + ",0,1,1,0,15,1,1,1\r\n";
  TextLineSource lines(text);
  const ToolDrawing d = ParseToolDrawing(lines, 254);
  EXPECT_EQ(d.segments, kMaxToolSegments);
  ASSERT_EQ(d.shape.outline.size(), static_cast<size_t>(kMaxToolSegments + 1));
  EXPECT_EQ(d.shape.outline.back().kind, kToolOutlineEnd);
  EXPECT_EQ(d.shape.outline[0].kind, kToolOutlinePoint);
  EXPECT_EQ(d.shape.outline[3].kind, kToolOutlineCircle);
  EXPECT_EQ(d.shape.outline[4].p[1], 0.0);  // the first LINE
  EXPECT_EQ(d.shape.outline[74].p[1], 70.0);
  // The three POINT records make the polygon. ARC and CIRCLE each add a silhouette circle, the
  // ARC's first with radius 2.
  EXPECT_EQ(d.shape.silhouette.polygon.size(), 3u);
  ASSERT_EQ(d.shape.silhouette.circles.size(), 2u);
  EXPECT_EQ(d.shape.silhouette.circles[0].radius, 2.0);
}

TEST(ToolDrawing, NamesOfComments) {
  struct Case {
    const char* comment;
    const char* name;
  } cases[] = {
      {"(TL T35R04)", "T35R04"},
      {"(TL T35R04 : finishing 35)", "T35R04"},
      {"(TL tools\\T1)", "tools/T1"},
      {"(TL C:\\tools\\T1)", "C:/tools/T1"},
      {"(TL 0)", "0"},
  };
  // The name is the text after "TL ". A " :" comment is dropped, backslashes become slashes, and
  // "0" is kept as a name.
  for (const Case& c : cases) EXPECT_EQ(ToolNameOfComment(c.comment, '(', ')'), c.name) << c.comment;
}

TEST(ToolDrawing, NamesOfSequenceLines) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"N10 (TL T35R04)", "T35R04"},
      {"N10 (TL tools/T1: rough 80) T0101", "tools/T1"},
      {"(TL T35R04   )", "T35R04"},
      {"N20 (TM .5,.1,2)", ""},
      {"N30 T0101", ""},
  };
  // A TL comment is found anywhere on the line and trailing blanks are trimmed. Lines with only a
  // TM comment or a T word give an empty name.
  for (const Case& c : cases) EXPECT_EQ(SequenceToolName(c.line, '(', ')'), c.name) << c.line;
}

// ---- Milling cutters ---------------------------------------------------------------------------

TEST(MillCutter, ShapesOfTheThreeKinds) {
  // Fields are diameter, corner radius, height. Blanks around them and a ": text" tail are
  // ignored.
  const MillCutter corner = ParseMillCutter("(TM .5, .1 ,2 : finish)", ')');
  EXPECT_EQ(corner.diameter, .5);
  EXPECT_EQ(corner.cornerRadius, .1);
  EXPECT_EQ(corner.height, 2);
  const ToolShape c = MillCutterShape(corner);
  ASSERT_EQ(c.outline.size(), 7u);  // six places and the end
  int circles = 0, quarters = 0;
  for (const ToolOutlineRecord& r : c.outline) {
    if (r.kind == kToolOutlineCircle) ++circles;
    if (r.kind == kToolOutlineArc) {
      ++quarters;
      EXPECT_NEAR(r.p[3], .1, 1e-12);
      // Each quarter arc has radius .1 and is centred .5 / 2 - .1 = .15 from the axis.
      EXPECT_NEAR(std::hypot(r.p[0], r.p[1]), .15, 1e-12);
      EXPECT_EQ(r.p[5] - r.p[4], 90.0);
    }
  }
  EXPECT_EQ(circles, 2);
  EXPECT_EQ(quarters, 4);
  EXPECT_EQ(c.outline[3].p[2], -.1);  // the circle where the corner radius ends

  // A corner radius of half the diameter makes a ball end with half arcs from 180 to 360.
  const ToolShape ball = MillCutterShape(ParseMillCutter("(TM .5,.25,2)", ')'));
  ASSERT_EQ(ball.outline.size(), 4u);
  EXPECT_EQ(ball.outline[1].view, -2);
  EXPECT_EQ(ball.outline[2].view, -3);
  EXPECT_EQ(ball.outline[1].p[4], 180.0);
  EXPECT_EQ(ball.outline[1].p[5], 360.0);

  EXPECT_EQ(MillCutterShape(ParseMillCutter("(TM .5,0,2)", ')')).outline.size(), 2u);
  // Here a diameter of .001 is read as 1.
  EXPECT_EQ(ParseMillCutter("(TM .001,0,1)", ')').diameter, 1.0);
}

// ---- Loading for a turret ----------------------------------------------------------------------

struct ToolBench {
  // ui is declared before ctx because ctx is built from it.
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer program;
  ToolLibraryHooks<PlotHooks> hooks;
  ToolBench() {
    ctx.format.systemType = SystemType::Lathe;
    ctx.format.toolPathName = kShippedTools;
    ctx.editors.SetSlot(1, &program);
    ctx.plot.SetHooks(&hooks);
  }
  void Run(const std::string& text) {
    // ResetPlot follows each new program so every run starts from a fresh plot.
    program.AdoptText(std::string(text));
    ResetPlot(ctx);
    RunPlot(ctx, PlotMode::All);
  }
};

TEST(ToolLoading, TlLoadsTheDrawingIntoTheTurretAndCompensation) {
  ToolBench b;
  int changed = 0;
  b.hooks.changed = [&changed](int) { ++changed; };
  // The lower-case name still loads T35R04.CDL from the shipped folder.
  b.Run("(TL t35r04)\n");
  const ToolNose& t = b.ctx.drawing.tools.Turret(1);
  EXPECT_EQ(t.name, "35 DEG DIAMOND R.4");
  EXPECT_EQ(FileNamePart(t.file), "T35R04.CDL");
  EXPECT_EQ(t.radius, .4);
  // Turret 1 fills engine tool slot 0; turret numbers are one above slot indices.
  EXPECT_EQ(b.ctx.engine.shared.tools[0].radius, .4);
  EXPECT_EQ(b.ctx.engine.shared.tools[0].tipType, 3);
  EXPECT_EQ(ToolPanelText(t), "35 DEG DIAMOND R.4");
  EXPECT_EQ(StatusRecord(t).fileName, t.file);
  // The changed hook fires once for the one TL line.
  EXPECT_EQ(changed, 1);
}

TEST(ToolLoading, MissingFileKeepsThePreviousToolWithAMessage) {
  ToolBench b;
  b.Run("(TL GRV3)\n(TL NOSUCH)\n");
  EXPECT_EQ(b.ui.prompt(), "Cannot open " + kShippedTools + "NOSUCH.CDL");
  // GRV3's width 3 stays in both the turret and the engine slot after NOSUCH fails.
  EXPECT_EQ(b.ctx.drawing.tools.Turret(1).width, 3.0);
  EXPECT_EQ(b.ctx.engine.shared.tools[0].width, 3.0);
}

TEST(ToolLoading, BrokenFileGivesTheDefaultShape) {
  TestFolder folder;
  TestFolder::Write(folder / "EMPTY.CDL", "garbage\r\nTOOLNOSE_RADIUS=.8\r\n");
  ToolBench b;
  b.ctx.format.toolPathName = folder.path();
  ToolShape shape = MillCutterShape({1.0, 0.0, 1.0});
  // "empty" resolves to EMPTY.CDL. With no outline in the file, the passed shape is replaced by
  // the default one.
  ASSERT_TRUE(LoadToolForTurret(b.ctx, 2, "empty", &shape));
  EXPECT_EQ(b.ui.prompt(), "No tool outline in " + folder / "EMPTY.CDL");
  EXPECT_EQ(shape.outline.size(), DefaultToolShape(b.ctx.format).outline.size());
  // The header's TOOLNOSE_RADIUS is still taken, into engine slot 1 for turret 2.
  EXPECT_EQ(b.ctx.engine.shared.tools[1].radius, .8);
  // "0" is no tool.
  ASSERT_TRUE(LoadToolForTurret(b.ctx, 2, "0", &shape));
  EXPECT_EQ(b.ctx.engine.shared.tools[1].radius, 0.0);
  EXPECT_TRUE(b.ctx.drawing.tools.Turret(2).file.empty());
}

TEST(ToolLoading, TmDefinesAMillingCutter) {
  ToolBench b;
  b.ctx.format.systemType = SystemType::Mill;
  b.Run("(TM .5,.1,2)\n");
  const ToolNose& t = b.ctx.drawing.tools.Turret(1);
  EXPECT_TRUE(t.millCutter);
  // The radius is half of the .5 diameter.
  EXPECT_EQ(t.radius, .25);
  EXPECT_EQ(b.ctx.engine.shared.tools[0].radius, .25);
  EXPECT_EQ(ToolPanelText(t), ".5x.1");
  // A diameter of 0 clears the cutter and the engine radius.
  b.Run("(TM 0,.1,2)\n");
  EXPECT_FALSE(b.ctx.drawing.tools.Turret(1).millCutter);
  EXPECT_EQ(b.ctx.engine.shared.tools[0].radius, 0.0);
}

TEST(ToolLoading, GoHomeForNewToolStartsTheNextMoveAtTheReferencePosition) {
  struct Case {
    bool option;
    const char* program;
    double startRadius;  // where the move after the tool line starts (lathe X as a radius)
  };
  // Home X 5 (the engine's radius); the tool line comes after a move to X2. (radius 1) Z1.
  for (const Case& c : {Case{false, "G0 X2. Z1.\n(TL t35r04)\nG1 Z-1. F.1\n", 1.0},
                        Case{true, "G0 X2. Z1.\n(TL t35r04)\nG1 Z-1. F.1\n", 5.0},
                        // A tool that cannot be loaded leaves the tool where it is.
                        Case{true, "G0 X2. Z1.\n(TL NOSUCH)\nG1 Z-1. F.1\n", 1.0}}) {
    ToolBench b;
    b.ctx.format.home = {5.0, 0.0, 3.0};
    b.ctx.format.use[kOptGoHomeForNewTool] = c.option;
    b.Run(c.program);
    const ToolPath& path = b.ctx.engine.toolPath;
    ASSERT_GE(path.size(), 2u);
    const PathSegment last = path.Get(path.size() - 1);
    // With the option on, the move after a loaded tool starts at home X 5 instead of radius 1 (X2.
    // as a diameter).
    EXPECT_DOUBLE_EQ(last.start.v, c.startRadius) << c.program << c.option;
    EXPECT_DOUBLE_EQ(last.start.h, 1.0);  // Z keeps its value
    EXPECT_DOUBLE_EQ(last.end.h, -1.0);
  }
}

}  // namespace
}  // namespace varnek
