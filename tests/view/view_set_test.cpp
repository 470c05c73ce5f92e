/*
 * Tests ViewSet, which keeps one ViewState per view (Top, Front, Right, User) and turns
 * machine-format settings into scales, origins and clip rectangles. It projects model points to
 * pixels and back, and it handles zoom, pan, rotation, mirroring, the views a lathe allows and the
 * four-window layout. Most numbers come from an 800 × 600 area with the default plot height of 10,
 * which gives 600 / (2 × 10) = 30 pixels per unit with the origin at the middle. Each ViewState
 * changes only through ViewSet calls or through a direct edit followed by Recompute.
 */
#include "view/view_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "format/machine_format.h"

namespace varnek {
namespace {

MachineFormat millFormat() {
  MachineFormat f;
  f.systemType = SystemType::Mill;
  f.views = {-70.0, 0.0, -20.0};
  return f;
}

TEST(ViewSet, TopViewScaleAndProjectionOfTheExample) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  const ViewState& s = views.state(kViewTop);
  EXPECT_DOUBLE_EQ(s.plotHeight, 10.0);
  EXPECT_DOUBLE_EQ(s.scaleH, 30.0);
  // scaleV is negative, so an upward model step moves down the screen.
  EXPECT_DOUBLE_EQ(s.scaleV, -30.0);
  EXPECT_EQ(s.originH, 400);
  EXPECT_EQ(s.originV, 300);
  // (1, 1) lands at 400 + 30 across and 300 − 30 down.
  EXPECT_EQ(views.ProjectPoint(kViewTop, {1, 1, 0}), (ScreenPoint{430, 270}));
  // The depth plays no part in the Top view.
  EXPECT_EQ(views.ProjectPoint(kViewTop, {1, 1, 55}), (ScreenPoint{430, 270}));
}

TEST(ViewSet, OriginFollowsTheCentreAndClipRectangleTheToolMargin) {
  MachineFormat f = millFormat();
  f.clipToolMargin = 0.5;
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  ViewState& s = views.state(kViewTop);
  s.centreH = 2.0;
  s.centreV = -1.0;
  views.Recompute(kViewTop);
  // The origin moves against the centre: 400 − 2 × 30 = 340 and 300 − (−1 × −30) = 270.
  EXPECT_EQ(s.originH, 400 - 60);
  EXPECT_EQ(s.originV, 300 - 30);
  EXPECT_EQ(views.ProjectPoint(kViewTop, {2, -1, 0}), (ScreenPoint{400, 300}));
  // The clip reaches beyond each edge by the tool margin: 0.5 units × 30 = 15 pixels.
  EXPECT_EQ(s.clipLeft, -15);
  EXPECT_EQ(s.clipTop, -15);
  EXPECT_EQ(s.clipRight, 815);
  EXPECT_EQ(s.clipBottom, 615);
}

TEST(ViewSet, ZoomWindowUsesNinetyPercentOfTheShorterSide) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  // A 100 x 50 pixel box: usable = 600 - 60 = 540, new height = 10 x 100 / 540.
  views.ZoomPixels(kViewTop, 500, 200, 600, 250);
  const ViewState& s = views.state(kViewTop);
  EXPECT_NEAR(s.plotHeight, 10.0 * 100.0 / 540.0, 1e-12);
  // The box centre (pixel 550, 225) becomes the window centre.
  EXPECT_NEAR(s.centreH, 150.0 / 30.0, 1e-12);
  EXPECT_NEAR(s.centreV, 75.0 / 30.0, 1e-12);
  EXPECT_EQ(views.ProjectPoint(kViewTop, {5.0, 2.5, 0}), (ScreenPoint{400, 300}));
}

TEST(ViewSet, ZoomWindowWithoutWidthTakesTheBoxHeightOrTheMinimum) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  views.ZoomBox(kViewTop, 3.0, 1.0, 3.0, 5.0);
  // The box is 4 units tall (v from 1 to 5), so that becomes the plot height, and its middle, 3,
  // becomes the centre.
  EXPECT_DOUBLE_EQ(views.state(kViewTop).plotHeight, 4.0);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).centreV, 3.0);
  // A single point: the minimum plot height around the origin.
  views.ZoomBox(kViewTop, 3.0, 1.0, 3.0, 1.0);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).plotHeight, kMinPlotHeight);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).centreH, 0.0);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).centreV, 0.0);
}

TEST(ViewSet, ZoomLastExchangesHalfAndDoubleAsTheRulesSay) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  ViewState& s = views.state(kViewTop);
  views.ZoomBox(kViewTop, 0, 0, 2, 1);
  const double zoomed = s.plotHeight;
  const double zoomedH = s.centreH;
  // Last swaps the current state with the remembered one: the first call returns to the unzoomed
  // view, and the second returns to the zoom.
  views.Zoom(kViewTop, kZoomLast);
  EXPECT_DOUBLE_EQ(s.plotHeight, 10.0);
  EXPECT_DOUBLE_EQ(s.centreH, 0.0);
  views.Zoom(kViewTop, kZoomLast);
  EXPECT_DOUBLE_EQ(s.plotHeight, zoomed);
  EXPECT_DOUBLE_EQ(s.centreH, zoomedH);

  // Half leaves the remembered state alone; Last goes back to the unzoomed view.
  views.Zoom(kViewTop, kZoomHalf);
  // Half doubles the plot height, so it zooms out.
  EXPECT_DOUBLE_EQ(s.plotHeight, zoomed * 2.0);
  EXPECT_DOUBLE_EQ(s.lastPlotHeight, 10.0);
  // Double remembers its own result.
  views.Zoom(kViewTop, kZoomDouble);
  EXPECT_DOUBLE_EQ(s.plotHeight, zoomed);
  EXPECT_DOUBLE_EQ(s.lastPlotHeight, zoomed);
  views.Zoom(kViewTop, kZoomLast);
  EXPECT_DOUBLE_EQ(s.plotHeight, zoomed);

  views.Zoom(kViewTop, kZoomIn);
  // In multiplies the plot height by 0.9 and Out by 1.1.
  EXPECT_DOUBLE_EQ(s.plotHeight, zoomed * 0.9);
  views.Zoom(kViewTop, kZoomOut);
  EXPECT_DOUBLE_EQ(s.plotHeight, zoomed * 0.9 * 1.1);
}

TEST(ViewSet, PlotHeightNeverGoesBelowTheMinimum) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  // Each Double halves the plot height until it is held at kMinPlotHeight, and the scale follows:
  // 300 / kMinPlotHeight.
  for (int i = 0; i < 20; ++i) views.Zoom(kViewTop, kZoomDouble);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).plotHeight, kMinPlotHeight);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).scaleH, 300.0 / kMinPlotHeight);
}

TEST(ViewSet, EachViewKeepsItsOwnZoom) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  // Top goes to a height of 20 and Front, zoomed on its own, to 5; switching views changes
  // neither.
  views.Zoom(kViewTop, kZoomHalf);
  ASSERT_TRUE(views.SetView(kViewFront));
  EXPECT_DOUBLE_EQ(views.state(kViewFront).plotHeight, 10.0);
  views.Zoom(kViewFront, kZoomDouble);
  ASSERT_TRUE(views.SetView(kViewTop));
  EXPECT_DOUBLE_EQ(views.state(kViewTop).plotHeight, 20.0);
  EXPECT_DOUBLE_EQ(views.state(kViewFront).plotHeight, 5.0);
}

TEST(ViewSet, WheelZoomKeepsThePointUnderTheCursor) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  for (bool in : {true, false}) {
    const Point3 before = views.UnprojectPoint(kViewTop, 700, 100);
    const double height = views.state(kViewTop).plotHeight;
    views.ZoomAtPoint(kViewTop, 700, 100, in);
    EXPECT_DOUBLE_EQ(views.state(kViewTop).plotHeight, height * (in ? 0.9 : 1.1));
    const Point3 after = views.UnprojectPoint(kViewTop, 700, 100);
    // Within the pixel rounding of the origin.
    EXPECT_NEAR(after.h, before.h, 1.0 / views.state(kViewTop).scaleH);
    EXPECT_NEAR(after.v, before.v, 1.0 / views.state(kViewTop).scaleH);
  }
}

TEST(ViewSet, PanMovesTheCentreByTheMouseStep) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  const Point3 grabbed = views.UnprojectPoint(kViewTop, 100, 100);
  // Dragged from (100, 100) to (160, 130): the step is previous - new.
  views.Pan(kViewTop, 100 - 160, 100 - 130);
  // The step of (−60, −30) pixels divided by 30 moves the centre by −2 across. The v sign is
  // flipped by the negative scaleV, giving +1.
  EXPECT_DOUBLE_EQ(views.state(kViewTop).centreH, -2.0);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).centreV, 1.0);
  const Point3 now = views.UnprojectPoint(kViewTop, 160, 130);
  EXPECT_NEAR(now.h, grabbed.h, 1e-12);
  EXPECT_NEAR(now.v, grabbed.v, 1e-12);
}

TEST(ViewSet, RotationMatrixOfTheFixedViews) {
  struct Case {
    int view;
    Point3 p;
    double h, v;  // expected screen frame values
  };
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  // Before scale and origin, Top shows (x, y), Front (x, z) and Right (y, z).
  for (const Case& c : {Case{kViewTop, {1, 2, 3}, 1, 2}, Case{kViewFront, {1, 2, 3}, 1, 3},
                        Case{kViewRight, {1, 2, 3}, 2, 3}}) {
    ASSERT_TRUE(views.SetView(c.view));
    double h, v;
    // The projector for channel 1 gives frame values before they are turned into pixels.
    views.ProjectorFor(c.view, 1).Screen(c.p, h, v);
    EXPECT_NEAR(h, c.h, 1e-12) << c.view;
    EXPECT_NEAR(v, c.v, 1e-12) << c.view;
  }
}

TEST(ViewSet, RotationMatrixIsOrthonormal) {
  // The angles are in degrees; 57.2957795131 is the number of degrees in a radian.
  const RotationMatrix r = RotationMatrix::FromAngles(-70, 13, -20);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0;
      for (int k = 0; k < 3; ++k) dot += r.m[i][k] * r.m[j][k];
      // Every pair of rows has dot product 1 with itself and 0 with any other row.
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12);
    }
  // Row 1 as written: cos b cos c, -cos b sin c, sin b.
  EXPECT_NEAR(r.m[0][0], std::cos(13 / 57.2957795131) * std::cos(-20 / 57.2957795131), 1e-9);
  EXPECT_NEAR(r.m[0][2], std::sin(13 / 57.2957795131), 1e-9);
  EXPECT_NEAR(r.m[1][2], -std::sin(-70 / 57.2957795131) * std::cos(13 / 57.2957795131), 1e-9);
}

TEST(ViewSet, UnprojectUndoesProjectInEveryView) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  // The model point of a pixel lies in the plane the view shows, and maps back to that pixel.
  for (int view : {kViewTop, kViewFront, kViewRight, kViewUser}) {
    ASSERT_TRUE(views.SetView(view));
    const Point3 back = views.UnprojectPoint(view, 523, 97);
    const ScreenPoint again = views.ProjectPoint(view, back);
    EXPECT_EQ(again, (ScreenPoint{523, 97})) << view;
  }
}

TEST(ViewSet, AltDragEightyPixelsRightTurnsMinusTenAboutY) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  ASSERT_TRUE(views.SetView(kViewUser));
  EXPECT_DOUBLE_EQ(views.angleX(), -70.0);
  EXPECT_DOUBLE_EQ(views.angleY(), 0.0);
  EXPECT_TRUE(views.RotateBy(80, 0));
  EXPECT_DOUBLE_EQ(views.angleY(), 350.0);  // -10, normalised into [0, 360)
  // The X angle is also normalised: −70 becomes 290.
  EXPECT_DOUBLE_EQ(views.angleX(), 290.0);
  // The User view keeps the turned angles; pressing User again starts from the stored ones.
  EXPECT_DOUBLE_EQ(views.userAngles()[1], 350.0);
  ASSERT_TRUE(views.SetView(kViewTop));
  // RotateBy returns false in the Top view.
  EXPECT_FALSE(views.RotateBy(0, 16));  // no redraw in the Top view
  ASSERT_TRUE(views.SetView(kViewUser));
  // Selecting User from another view keeps the turned angles.
  EXPECT_DOUBLE_EQ(views.angleY(), 350.0);
  ASSERT_TRUE(views.SetView(kViewUser));
  // Selecting User while already in User brings back the format's angles.
  EXPECT_DOUBLE_EQ(views.angleY(), 0.0);
  EXPECT_DOUBLE_EQ(views.angleX(), -70.0);
}

TEST(ViewSet, RotateAboutDepthWrapsAbove360) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  ASSERT_TRUE(views.SetView(kViewUser));
  EXPECT_DOUBLE_EQ(views.angleZ(), -20.0);
  views.RotateAboutDepth(false);
  // RotateAboutDepth(false) adds 10 degrees and true subtracts 10. Here −20 becomes −10 and stays
  // negative.
  EXPECT_DOUBLE_EQ(views.angleZ(), -10.0);
  views.RotateAboutDepth(true);
  EXPECT_DOUBLE_EQ(views.angleZ(), -20.0);
  views.SetAngles(0, 0, 355);
  views.RotateAboutDepth(false);
  // 355 + 10 = 365 wraps to 5.
  EXPECT_DOUBLE_EQ(views.angleZ(), 5.0);
}

TEST(ViewSet, LatheRefusesFrontRightAndUserUnlessOkuma) {
  struct Case {
    CodeFormat codeFormat;
    int view;
    bool allowed;
  };
  constexpr CodeFormat kFanuc = CodeFormat::Fanuc;
  constexpr CodeFormat kOkuma = CodeFormat::Okuma;
  // A lathe allows only Top, and User as well for Okuma. A refused view leaves the current view at
  // Top.
  for (const Case& c : {Case{kFanuc, kViewFront, false}, Case{kFanuc, kViewRight, false},
                        Case{kFanuc, kViewUser, false}, Case{kOkuma, kViewUser, true},
                        Case{kOkuma, kViewFront, false}, Case{kFanuc, kViewTop, true}}) {
    MachineFormat f;
    f.systemType = SystemType::Lathe;
    f.codeFormat = c.codeFormat;
    ViewSet views(f);
    EXPECT_EQ(views.SetView(c.view), c.allowed) << static_cast<int>(c.codeFormat) << " " << c.view;
    EXPECT_EQ(views.current(), c.allowed ? c.view : kViewTop);
  }
}

TEST(ViewSet, MirrorOrientationAndTwinTurretChannel) {
  struct Case {
    SystemType type;
    bool mirrorX;
    bool vertical;
    bool twin;
    int channel;
    ScreenPoint expected;  // of model (1, 2, 0) at 30 px per unit, origin (400, 300)
  };
  // On a mill, (1, 2) lands at 400 + 30 across and 300 − 60 down. Each case changes one setting
  // and shows which axis it flips or swaps.
  const Case cases[] = {
      {SystemType::Mill, false, false, false, 1, {430, 240}},
      {SystemType::Mill, true, false, false, 1, {370, 240}},   // h negated on a mill
      {SystemType::Lathe, true, false, false, 1, {430, 360}},  // v negated on a lathe
      {SystemType::Lathe, false, true, false, 1, {460, 270}},  // vertical lathe: h and v exchanged
      {SystemType::Mill, false, true, false, 1, {430, 240}},   // a mill is never vertical
      {SystemType::Lathe, false, false, true, 2, {430, 360}},  // turret B mirrored
      {SystemType::Lathe, false, false, true, 1, {430, 240}},
  };
  for (const Case& c : cases) {
    MachineFormat f;
    f.systemType = c.type;
    f.mirror[0] = c.mirrorX;
    f.orientationVertical = c.vertical;
    f.twinTurrets = c.twin;
    ViewSet views(f);
    views.SetAreaSize(800, 600);
    EXPECT_EQ(views.ProjectPoint(kViewTop, {1, 2, 0}, c.channel), c.expected);
  }
}

TEST(ViewSet, HugeCoordinatesMapToTheMostNegativePixel) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  // An x too large for int64 gives the most negative pixel, and the other axis is unaffected.
  const ScreenPoint p = views.ProjectPoint(kViewTop, {1e300, 0, 0});
  EXPECT_EQ(p.x, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(p.y, 300);
  // NaN maps to the same most negative pixel.
  EXPECT_EQ(views.ProjectPoint(kViewTop, {std::nan(""), 0, 0}).x, std::numeric_limits<std::int64_t>::min());
}

TEST(ViewSet, FourWindowsAreQuartersEachWithItsView) {
  const MachineFormat f = millFormat();
  ViewSet views(f);
  views.SetAreaSize(800, 600);
  // Each quarter is 400 × 300, so the scale becomes 300 / (2 × 10) = 15.
  views.SetFourWindows(true);
  EXPECT_EQ(views.windowWidth(), 400);
  EXPECT_EQ(views.windowHeight(), 300);
  EXPECT_DOUBLE_EQ(views.state(kViewTop).scaleH, 15.0);
  // Top sits at the upper left, Front at the upper right, Right at the lower left and User at the
  // lower right.
  EXPECT_EQ(views.WindowOffset(kViewRight), (PixelPoint{0, 300}));
  EXPECT_EQ(views.WindowOffset(kViewUser), (PixelPoint{400, 300}));
  EXPECT_EQ(views.WindowAt(450, 10), kViewFront);
  EXPECT_EQ(views.WindowAt(10, 310), kViewRight);
  for (int v = 1; v <= 4; ++v) EXPECT_TRUE(views.Visible(v));
  // Choosing one view leaves four-window mode: only that view is visible, and it gets the
  // full-area scale of 30 again.
  views.SetView(kViewFront);
  EXPECT_FALSE(views.fourWindows());
  EXPECT_FALSE(views.Visible(kViewTop));
  EXPECT_DOUBLE_EQ(views.state(kViewFront).scaleH, 30.0);
}

}  // namespace
}  // namespace varnek
