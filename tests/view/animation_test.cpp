#include <gtest/gtest.h>

#include <cmath>

#include "view_test_support.h"

namespace varnek {
namespace {

// The view fixture with the tool shown and the animation settings of the examples: plot height
// 10, speed 50, PlotSpeedFactor 5 (a step of 0.04 units).
struct AnimationSetup : ViewSetup {
  explicit AnimationSetup(SystemType type = SystemType::Mill) : ViewSetup(type) {
    ctx.format.use[kOptTools] = true;
    ctx.format.plotSpeed = 50;
    ctx.format.plotSpeedFactor = 5.0;
  }
  int White() const { return Count(kWhiteRgb); }
  // Blocks run, each followed by a repaint that shows the tool where it is.
  void Run(std::initializer_list<const char*> blocks) {
    for (const char* b : blocks) {
      ViewSetup::Run({b});
      view.FlushTool();
    }
  }
};

TEST(Animation, StepLengthAndStepCounts) {
  AnimationSetup s;
  EXPECT_DOUBLE_EQ(s.view.AnimationStep(), 0.04);
  EXPECT_EQ(AnimationSteps(10.0, 0.04), 250);
  EXPECT_EQ(AnimationSteps(0.05, 0.04), 1);
  EXPECT_EQ(AnimationSteps(10.0, 0.0), 0);
  EXPECT_EQ(TwinAnimationSteps(10.0, 0.04), 250);
  EXPECT_EQ(TwinAnimationSteps(0.079, 0.04), 1);    // truncated, not rounded
  EXPECT_EQ(TwinAnimationSteps(1e6, 0.04), 32000);  // never more than 32000
  s.view.views().Zoom(kViewTop, kZoomHalf);
  EXPECT_DOUBLE_EQ(s.view.AnimationStep(), 0.08);
}

TEST(Animation, TenUnitFeedLineTakes250Steps) {
  AnimationSetup s;
  s.ctx.plot.animation = true;
  s.Run({"G0 X-5.", "F10."});
  s.ui.events = 0;
  s.Run({"G1 X5."});
  EXPECT_EQ(s.ui.events, 250);
  // The outline is left at the exact end point: the mill cutter, a 0.25-unit circle.
  EXPECT_GT(s.White(), 20);
  EXPECT_EQ(s.canvas.Pixel(550 + 8, 300), kWhiteRgb);  // 7.5 pixels right of (550, 300)
  EXPECT_EQ(s.ui.prompt(), "X5.0Y.0Z.0");
}

TEST(Animation, RapidsFeedZeroAndShortMovesAreNotAnimated) {
  for (const char* block : {"G0 X3.", "G1 X3.", "G1 X.05 F10."}) {
    AnimationSetup s;
    s.ctx.plot.animation = true;
    s.Run({block});
    EXPECT_EQ(s.ui.events, 0) << block;
    const Point3 end = s.ctx.engine.toolPath.Get(0).end;
    EXPECT_EQ(s.At(end.h, end.v + 0.25), kWhiteRgb) << block;
  }
}

TEST(Animation, EscapeStopsTheMoveAndSetsAbort) {
  AnimationSetup s;
  s.ctx.plot.animation = true;
  s.Run({"G0 X-5.", "F10."});
  s.ui.events = 0;
  s.ui.PressEscapeAfter(10);
  s.Run({"G1 X5."});
  EXPECT_TRUE(s.ctx.flags.abort);
  EXPECT_EQ(s.ui.events, 10);
  // The outline still ends at the end point, and only there.
  EXPECT_EQ(s.canvas.Pixel(558, 300), kWhiteRgb);
  EXPECT_EQ(s.canvas.Pixel(400 + 8, 300), kFeedColour);
}

TEST(Animation, ToolOutlineMovesWithoutLeavingTraces) {
  AnimationSetup s;
  s.Run({"G1 X2. F10."});
  const std::vector<std::uint32_t> withTool = s.canvas.pixels();
  EXPECT_GT(s.White(), 0);
  s.Run({"G1 X4."});
  s.Run({"G1 X6. Y2."});
  // Only the outline at the last end is left: the same number of white pixels as before.
  EXPECT_EQ(s.White(), std::count(withTool.begin(), withTool.end(), kWhiteRgb));
  // Taken away, the picture is exactly the redrawn path.
  s.view.DrawTool(1, kViewTop, 0, {6, 2, 0});
  s.view.FlushTool();
  const std::vector<std::uint32_t> without = s.canvas.pixels();
  s.view.Redraw();
  EXPECT_EQ(s.canvas.pixels(), without);
}

TEST(Animation, DrawToolIsXorAndRedrawForgetsTheOutline) {
  AnimationSetup s;
  s.Run({"G1 X2. Y1. F10."});
  s.view.Redraw();
  const std::vector<std::uint32_t> plain = s.canvas.pixels();
  s.view.DrawTool(1, kViewTop, 1, {1, 0.5, 0});
  EXPECT_EQ(s.canvas.pixels(), plain);  // noted, not yet shown
  s.view.FlushTool();
  EXPECT_NE(s.canvas.pixels(), plain);
  // Drawn over the path: the crossing pixels are XOR-ed, not painted white.
  EXPECT_EQ(s.canvas.Pixel(430 + 8, 285), kWhiteRgb);
  s.view.DrawTool(1, kViewTop, 0, {1, 0.5, 0});
  s.view.FlushTool();
  EXPECT_EQ(s.canvas.pixels(), plain);
  // After a redraw the next removal has nothing to take away.
  s.view.DrawTool(1, kViewTop, 1, {1, 0.5, 0});
  s.view.FlushTool();
  s.view.Redraw();
  s.view.DrawTool(1, kViewTop, 0, {1, 0.5, 0});
  s.view.FlushTool();
  EXPECT_EQ(s.canvas.pixels(), plain);
  // A line drawn over the outline is not disturbed when the outline moves on.
  s.view.DrawTool(1, kViewTop, 1, {1, 0.5, 0});
  s.view.FlushTool();
  s.view.DrawLine(1, kViewTop, kFeedColour, 1, {0.5, 0.5, 0}, {1.5, 0.5, 0});
  s.view.DrawTool(1, kViewTop, 0, {1, 0.5, 0});
  s.view.FlushTool();
  for (int x = 416; x < 445; ++x) EXPECT_EQ(s.canvas.Pixel(x, 285), kFeedColour) << x;
}

TEST(Animation, LatheToolIsADiamondAndThePromptShowsDiameters) {
  AnimationSetup s(SystemType::Lathe);
  s.ctx.format.xAxisDiameter = true;
  s.ctx.plot.animation = true;
  s.Run({"G0 X2. Z1."});
  EXPECT_EQ(s.ui.prompt(), "X2.0Z1.0");
  // Nose at (h 1, v 1); the insert reaches 0.5 along +h.
  EXPECT_EQ(s.At(1.0, 1.0), kWhiteRgb);
  EXPECT_GT(s.White(), 20);
  const ToolShape& shape = s.view.toolShape(1);
  ASSERT_EQ(shape.silhouette.polygon.size(), 4u);
  EXPECT_DOUBLE_EQ(shape.silhouette.polygon[2].h, 0.5);
}

TEST(Animation, ArcStepsFollowTheArcLength) {
  AnimationSetup s;
  s.ctx.plot.animation = true;
  s.Run({"G0 X4.", "F10."});
  s.ui.events = 0;
  s.Run({"G3 X0. Y4. I-4. J0."});  // a quarter of radius 4: 6.283 long, 157 steps
  EXPECT_EQ(s.ui.events, 157);
  EXPECT_EQ(s.ui.prompt(), "X.0Y4.0Z.0");
  EXPECT_EQ(s.At(0.0, 4.25), kWhiteRgb);
}

TEST(Animation, OffWindowPartsAreSkippedInGroups) {
  AnimationSetup s;
  s.ctx.plot.animation = true;
  // From far left into the window and out to the far right: 2500 steps.
  s.Run({"G0 X-50.", "F10."});
  s.ui.events = 0;
  s.Run({"G1 X50."});
  // Before the window it advances 25 steps at a time; after leaving it the move ends.
  EXPECT_LT(s.ui.events, 2500 / 2);
  EXPECT_GT(s.ui.events, 13 * 2 / 0.04 * 0.9);
  EXPECT_EQ(s.canvas.Pixel(400, 300), kFeedColour);
}

TEST(Animation, NoAnimationWhileTheTimeIsCalculated) {
  AnimationSetup s;
  s.ctx.plot.animation = true;
  s.ctx.engine.shared.timeCalculation = true;
  s.Run({"G1 X5. F10."});
  EXPECT_EQ(s.ui.events, 0);
  EXPECT_EQ(s.White(), 0);
}

// A square part on the solid layer from (1, -1) to (3, 1).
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

TEST(Animation, SolidDisplayCutsThePartInTheStampColour) {
  struct Case {
    int solidToolColor;
    bool tools;
    std::uint32_t cut;
  };
  for (const Case& c :
       {Case{0, true, kBlack}, Case{2, true, PlotColour(0, 0, 128)}, Case{0, false, kBlack}}) {
    AnimationSetup s;
    s.ctx.format.solidToolColor = c.solidToolColor;
    s.ctx.format.use[kOptTools] = c.tools;
    addPart(s);
    s.view.ToggleSolid();
    s.ctx.engine.shared.currentColour = PlotColour(0, 0, 128);
    ASSERT_EQ(s.At(2, 0.5), kPartColour);
    s.Run({"G0 X0. Y0.", "G1 X5. F10.", "G0 X5. Y5."});
    // The cutter (radius 0.25) took the material along y = 0; beside it the part is left.
    EXPECT_EQ(s.At(2, 0.1), c.cut) << c.solidToolColor;
    EXPECT_EQ(s.At(2, -0.2), c.cut) << c.solidToolColor;
    EXPECT_EQ(s.At(2, 0.5), kPartColour) << c.solidToolColor;
    EXPECT_EQ(s.At(1.5, 0.9), kPartColour);
    // The rapid cut nothing and drew nothing.
    EXPECT_EQ(s.At(5, 3), kBlack);
    EXPECT_EQ(s.White() > 0, c.tools);
  }
}

TEST(Animation, TwinTurretsMoveTogether) {
  AnimationSetup s(SystemType::Lathe);
  s.ctx.format.twinTurrets = true;
  s.view.FormatChanged();
  TurretMove a, b;
  a.kind = 1;
  a.start = {0, 1, 0};
  a.end = {10, 1, 0};  // 250 steps
  b.kind = 1;
  b.start = {0, 2, 0};
  b.end = {4, 2, 0};  // 100 steps, then it waits at its end
  s.view.AnimateMove(a, b);
  s.view.FlushTool();
  EXPECT_EQ(s.ui.events, 250);
  // Each outline at its end; turret B's drawn mirrored (v negated).
  EXPECT_EQ(s.At(10, 1), kWhiteRgb);
  EXPECT_EQ(s.At(4, -2), kWhiteRgb);
  EXPECT_EQ(s.At(0, 1), kBlack);
  EXPECT_EQ(s.ui.prompt(), "X2.  Z10.");
  // The next pair takes the outlines away first.
  TurretMove none;
  a.start = a.end;
  a.end = {10, 3, 0};
  s.view.AnimateMove(a, none);
  s.view.FlushTool();
  EXPECT_EQ(s.At(10, 1), kBlack);
  EXPECT_EQ(s.At(10, 3), kWhiteRgb);
}

TEST(Animation, TwinTurretMovesComeFromTheEngine) {
  ViewSetup s(SystemType::Lathe);
  s.ctx.format.twinTurrets = true;
  s.ctx.format.use[kOptTools] = true;
  s.ctx.plot.plotLine = 1;
  InterpretBlock(s.ctx, 1, "G1 X2. Z-4. F.1");
  InterpretBlock(s.ctx, 2, "G1 X1. Z-1. F.1");
  ViewPlotHooks hooks(s.view);
  hooks.AnimatePair(s.ctx);
  s.view.FlushTool();
  EXPECT_GT(s.ui.events, 50);
  EXPECT_EQ(s.At(-4, 1), kWhiteRgb);
  EXPECT_EQ(s.At(-1, -0.5), kWhiteRgb);
}

}  // namespace
}  // namespace varnek
