/*
 * Tests SolidCutListener, which on each interpreted move subtracts the tool's swept shape from the
 * stock. With the link running it sends automation calls; for a lathe with Scheme on it sends
 * Scheme command texts instead. The fixture records both: a client that answers 1.0 and an
 * interpreter that answers "#t". The listener is registered on the engine events in SetUp with
 * "Subtract Solids" on. Start picks the machine, starts the link and gives tool 1 a circle of
 * radius .25 as its silhouette. Run positions the tool with an unrecorded block and then records
 * only the blocks that follow.
 */
#include "output/solid_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/automation_client.h"
#include "base/headless_ui.h"
#include "call_texts.h"
#include "engine/cad_link.h"
#include "engine/context.h"
#include "engine/interpret.h"

namespace varnek {
namespace {

// Answers "#t", the Scheme true value, to every command and keeps each text in order.
class RecordingScheme : public SchemeInterpreter {
public:
  std::string Send(std::string_view command) override {
    texts.emplace_back(command);
    return "#t";
  }
  std::vector<std::string> texts;
};

struct SolidCutTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  RecordingAutomationClient link{1.0};
  RecordingScheme scheme;
  SolidCutListener cuts{&scheme};
  ListenerHandle handle;

  void SetUp() override {
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.use[kOptSubtractSolids] = true;
    handle = ctx.engine.events.Listen(cuts);
  }
  void Start(SystemType type) {
    ctx.format.systemType = type;
    // Only a lathe reads X as a diameter. So on a lathe, G0 X2. puts the tool at radius 1.
    ctx.format.xAxisDiameter = type == SystemType::Lathe;
    ResetMachineState(ctx, 1);
    ASSERT_EQ(StartCadLink(ctx, link), 1.0);
    ToolSilhouette nose;
    nose.circles.push_back({0.0, 0.0, 0.25});
    cuts.SetSilhouette(1, nose);
  }
  // Runs the first block unrecorded, then the others.
  void Run(const char* first, std::initializer_list<const char*> blocks) {
    InterpretBlock(ctx, 1, first);
    // Clearing both records after the positioning block leaves only the calls made by the blocks
    // under test.
    link.Clear();
    scheme.texts.clear();
    for (const char* b : blocks) InterpretBlock(ctx, 1, b);
  }
};

TEST_F(SolidCutTest, MillMovesExtrudeAndRevolveTheToolThroughTheLink) {
  Start(SystemType::Mill);
  // The arc starts at (2, 1) with I0 J1, so its centre is (2, 2) and its radius is 1. It runs from
  // 270 degrees to 0, ending at (3, 2).
  Run("G0 X1. Y1. Z-.5", {"G1 X2. F10.", "G3 X3. Y2. I0. J1."});
  EXPECT_EQ(CallTexts(link), (std::vector<std::string>{"ToolExtrudeLine 1 1 -0.5 2 1 -0.5",
                                                       "ToolRevolveArc 2 2 -0.5 1 270 0"}));
  // With "Display Tool in AutoCad" the tool is moved first.
  ctx.format.use[kOptDisplayToolInCad] = true;
  // "movetool" carries the end point of the move, 2 1 -0.5, and it comes before the extrusion.
  Run("G0 X1. Y1. Z-.5", {"G1 X2. F10."});
  EXPECT_EQ(CallTexts(link),
            (std::vector<std::string>{"movetool 2 1 -0.5", "ToolExtrudeLine 1 1 -0.5 2 1 -0.5"}));
  EXPECT_TRUE(scheme.texts.empty());
}

TEST_F(SolidCutTest, NothingIsSentWithoutSubtractSolidsOrWithoutTheLink) {
  Start(SystemType::Mill);
  ctx.format.use[kOptSubtractSolids] = false;
  Run("G0 X1. Y1.", {"G1 X2. F10."});
  EXPECT_TRUE(link.calls().empty());
  ctx.format.use[kOptSubtractSolids] = true;
  StopCadLink(ctx);
  // With the link stopped, no calls reach the client even though "Subtract Solids" is on again.
  Run("G0 X1. Y1.", {"G1 X2. F10."});
  EXPECT_TRUE(link.calls().empty());
}

TEST_F(SolidCutTest, LatheCutThroughTheLinkSendsTheSweptQuadAndTheInsert) {
  Start(SystemType::Lathe);
  // The cut from Z0 to Z-1 at radius 1 is widened by the .25 silhouette circle into the band from
  // radius .75 to 1.25. The quad corners run (0, 1.25), (-1, 1.25), (-1, .75), (0, .75).
  Run("G0 X2. Z0.", {"G1 Z-1. F.1"});
  EXPECT_EQ(CallTexts(link), (std::vector<std::string>{"LatheLine 0 1 [ 0 1.25 -1 1.25 -1 0.75 0 0.75 ]",
                                                       "LatheInsert 0 1 -1 1"}));
  EXPECT_TRUE(scheme.texts.empty());
}

TEST_F(SolidCutTest, LatheCutsGoToTheSchemeInterpreterWhenSchemeIsOn) {
  Start(SystemType::Lathe);
  ctx.format.scheme = true;
  // In Scheme, the same quad becomes four linear edges, swept 360 degrees about the axis and
  // subtracted. The tool and insert are then moved by the Z travel of -1.
  Run("G0 X2. Z0.", {"G1 Z-1. F.1"});
  const std::vector<std::string> line = {
      "(define cutline1 (edge:linear (position 0 1.25 0) (position -1 1.25 0)))",
      "(define cutline2 (edge:linear (position -1 1.25 0) (position -1 0.75 0)))",
      "(define cutline3 (edge:linear (position -1 0.75 0) (position 0 0.75 0)))",
      "(define cutline4 (edge:linear (position 0 0.75 0) (position 0 1.25 0)))",
      "(define cutpoly (wire-body (list cutline1 cutline2 cutline3 cutline4)))",
      "(define cutsweep (sweep:law cutpoly (position 0 0 0) (gvector 1 0 0)(sweep:options \"sweep_angle\" "
      "360)))",
      "(solid:subtract stock cutsweep)",
      "(entity:move tool -1 0 0)",
      "(entity:move insert_poly -1 0 0)",
      "(define temp_insert_poly (entity:copy insert_poly))",
      "(define cutsweep (sweep:law temp_insert_poly (position 0 0 0) (gvector 1 0 0)(sweep:options "
      "\"sweep_angle\" "
      "360)))",
      "(solid:subtract stock cutsweep)",
  };
  EXPECT_EQ(scheme.texts, line);
  EXPECT_TRUE(link.calls().empty());
  // An arc about (Z-1.5, X radius 1.5), radius .5: the band .25 either side of it.
  Run("G0 X3. Z-1.", {"G2 X2. Z-1.5 I0. K-.5"});
  ASSERT_EQ(scheme.texts.size(), 7u);
  EXPECT_EQ(scheme.texts[2], "(define cutarc1 (edge:circular (position -1.5 1.5 0) 0.25 270 0))");
  EXPECT_EQ(scheme.texts[3], "(define cutarc2 (edge:circular (position -1.5 1.5 0) 0.75 270 0))");
  EXPECT_EQ(scheme.texts[6], "(bool:subtract stock cutsolid)");
}

}  // namespace
}  // namespace varnek
