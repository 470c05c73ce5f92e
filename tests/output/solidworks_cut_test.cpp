#include "output/solidworks_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "call_texts.h"
#include "engine/context.h"
#include "engine/interpret.h"

namespace varnek {
namespace {

// A mill with a 0.5 cutter whose partner has a document open (it answers every call with 1).
struct SolidWorksTest : ::testing::Test {
  HeadlessUi ui;
  Context ctx{ui};
  RecordingAutomationClient partner{1.0};
  SolidWorksListener listener{&partner};
  ListenerHandle handle;

  void SetUp() override {
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.systemType = SystemType::Mill;
    ctx.engine.shared.tools[0].radius = 0.25;
    ResetMachineState(ctx, 1);
    handle = ctx.engine.events.Listen(listener);
  }
  // Runs the first block unrecorded, then the others.
  std::vector<std::string> Run(const char* first, std::initializer_list<const char*> blocks) {
    InterpretBlock(ctx, 1, first);
    partner.Clear();
    for (const char* b : blocks) InterpretBlock(ctx, 1, b);
    return CallTexts(partner, CallNumber);
  }
};

const std::vector<std::string> kCutStart = {"ActiveDoc", "SetAddToDB 1",
                                            "SelectByID \"PlaneZero\" \"PLANE\" 0 0 0"};
const std::vector<std::string> kCutEnd = {"GetActiveSketch", "DeleteSelection 0", "InsertSketch"};

std::vector<std::string> cut(std::vector<std::string> sketch, const char* featurecut) {
  std::vector<std::string> out = kCutStart;
  out.insert(out.end(), sketch.begin(), sketch.end());
  out.push_back(featurecut);
  out.insert(out.end(), kCutEnd.begin(), kCutEnd.end());
  return out;
}

TEST_F(SolidWorksTest, StraightMoveCutsTheToolsBandInMetres) {
  ctx.format.use[kOptCutPartInSolidModeller] = true;
  // From (1, 1) to (2, 1) at Z-.5: the band .25 either side, closed by half circles; .5 deep.
  EXPECT_EQ(Run("G0 X1. Y1. Z-.5", {"G1 X2. F10."}),
            cut({"createlinevb 0.0254 0.03175 0 0.0508 0.03175 0",
                 "CreateArcVB 0.0508 0.0254 0 0.0508 0.01905 0 0.0508 0.03175 0 1",
                 "createlinevb 0.0508 0.01905 0 0.0254 0.01905 0",
                 "CreateArcVB 0.0254 0.0254 0 0.0254 0.03175 0 0.0254 0.01905 0 1"},
                "featurecut 1 0 0 0 0 0.0127 0 0 0 0 0 0 0"));
  // A plunge has no length across: one circle of the tool.
  EXPECT_EQ(Run("G0 X1. Y1. Z0.", {"G1 Z-1. F10."}),
            cut({"CreateCircleVB 0.0254 0.0254 0 0.00635"}, "featurecut 1 0 0 0 0 0.0254 0 0 0 0 0 0 0"));
  // The program offset of "TOF " counts in the depth.
  ctx.engine.shared.programOffset[2] = 0.25;
  EXPECT_EQ(Run("G0 X1. Y1. Z-.5", {"G1 X1. Y1.0001 F10."}).at(3),
            "CreateCircleVB 0.0254 0.0254025 0 0.00635");
  EXPECT_EQ(partner.calls().at(4).member, "featurecut");
  EXPECT_DOUBLE_EQ(partner.calls().at(4).args.at(5).number, 0.25 * SolidWorksListener::kMetres);
}

TEST_F(SolidWorksTest, ArcMoveCutsTheArcBand) {
  ctx.format.use[kOptCutPartInSolidModeller] = true;
  // A quarter about (2, 2) of radius 1 from (2, 1) to (3, 2): outer radius 1.25, inner .75.
  EXPECT_EQ(Run("G0 X2. Y1. Z-.5", {"G3 X3. Y2. I0. J1. F10."}),
            cut({"CreateArcVB 0.0508 0.0508 0 0.0508 0.01905 0 0.08255 0.0508 0 1",
                 "CreateArcVB 0.0762 0.0508 0 0.08255 0.0508 0 0.06985 0.0508 0 1",
                 "CreateArcVB 0.0508 0.0508 0 0.06985 0.0508 0 0.0508 0.03175 0 -1",
                 "CreateArcVB 0.0508 0.0254 0 0.0508 0.03175 0 0.0508 0.01905 0 1"},
                "featurecut 1 0 0 0 0 0.0127 0 0 0 0 0 0 0"));
}

TEST_F(SolidWorksTest, NothingIsCutAboveZeroWithoutADocumentOrOnALathe) {
  ctx.format.use[kOptCutPartInSolidModeller] = true;
  EXPECT_EQ(Run("G0 X1. Y1. Z0.", {"G1 X2. F10."}), std::vector<std::string>{"ActiveDoc"});
  RecordingAutomationClient noDocument{0.0};
  listener.SetPartner(&noDocument);
  Run("G0 X1. Y1. Z-1.", {"G1 X2. F10."});
  EXPECT_EQ(CallTexts(noDocument, CallNumber), (std::vector<std::string>{"ActiveDoc", "ActiveDoc"}));
  listener.SetPartner(&partner);
  ctx.format.systemType = SystemType::Lathe;
  ResetMachineState(ctx, 1);
  EXPECT_TRUE(Run("G0 X1. Z1.", {"G1 Z-1. F.1"}).empty());
}

TEST_F(SolidWorksTest, MoveAssemblySetsTheNamedAxesAndRebuilds) {
  ctx.format.use[kOptMoveAssembly] = true;
  ctx.format.sldwrksAxis = {"base", "", "head", "table", "", ""};
  EXPECT_EQ(Run("G0 X0. Y0. Z0.", {"G1 X1.5 Y2. Z.5 F10."}),
            (std::vector<std::string>{"ActiveDoc", "SetSystemValue \"D1@Xaxis@base.Part\" 1.5",
                                      "SetSystemValue \"D1@Zaxis@head.Part\" 0.5", "EditRebuild"}));
  // Once per block, also when a rotary move came first. With "Rotary": A in radians, into [0, 360) and kept
  // off both ends of the turn; sent again only when it changed or is 0.
  ctx.format.use[kOptRotary] = true;
  struct Case {
    const char* block;
    const char* sent;  // the A parameter's value, or nullptr when A is not sent
  };
  const Case cases[] = {{"G1 X2. A90.", "1.5708"},    {"G1 X3.", nullptr},
                        {"G1 X2. A-90.", "4.71239"},  {"G1 X3. A0.", "1.7453e-05"},
                        {"G1 X2. A0.", "1.7453e-05"}, {"G1 X3. A359.9", "6.26591"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    const std::vector<std::string> calls = Run("G1 F10.", {c.block});
    std::vector<std::string> want = {"ActiveDoc", calls.at(1), calls.at(2), "EditRebuild"};
    if (c.sent != nullptr) want.push_back(std::string("SetSystemValue \"D1@Aaxis@table.Part\" ") + c.sent);
    want.push_back("EditRebuild");
    EXPECT_EQ(calls, want);
  }
}

}  // namespace
}  // namespace varnek
