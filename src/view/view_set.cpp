/*
 * Keeps one zoom state per view, the rotation angles and their matrix, and the one- or four-window
 * layout, and maps model points to window pixels and back. Changing the area size, the four-window
 * flag or the view runs layout, which sets the window size and recomputes the scale, origin and
 * clip of every view. ProjectorFor combines mirror, orientation exchange and rotation with a
 * view's scale and origin; UnprojectPoint reverses the scale and the view's plane. The zoom, pan
 * and rotate calls change plot height, centre or angles and end in Recompute.
 */
#include "view/view_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/arc_math.h"
#include "engine/frame.h"
#include "format/machine_format.h"

namespace varnek {

namespace {

// Angles of the fixed views: about X, about Y, about Z.
constexpr std::array<std::array<double, 3>, 3> kFixedAngles{{{0, 0, 0}, {-90, 0, 0}, {-90, 0, -90}}};

// fmod keeps the sign, so -30 becomes 330 and 725 becomes 5; the second check catches a tiny
// negative whose sum with 360 rounds to exactly 360.
double normalised(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

}  // namespace

std::int64_t RoundPixel(double value) {
  // Just below 2^63, so the cast below cannot overflow; the negated test also sends NaN to the
  // minimum.
  constexpr double kLimit = 9.2e18;
  if (!(value > -kLimit && value < kLimit)) return std::numeric_limits<std::int64_t>::min();
  // llround without the library call: the part after the truncated value is exact, so a half
  // rounds away from zero as llround does.
  std::int64_t whole = static_cast<std::int64_t>(value);
  // Example: 2.5 gives whole 2, rest 0.5, result 3; -2.5 gives -3; 2.4 stays 2.
  const double rest = value - static_cast<double>(whole);
  if (rest >= 0.5)
    ++whole;
  else if (rest <= -0.5)
    --whole;
  return whole;
}

// The rows of the rotations about X, Y and Z multiplied in that order. Angles (-90, 0, 0) give
// rows (1,0,0), (0,0,1), (0,-1,0), so screen h is model h and screen v is model d.
RotationMatrix RotationMatrix::FromAngles(double aboutX, double aboutY, double aboutZ) {
  const double ca = CosDegrees(aboutX), sa = SinDegrees(aboutX);
  const double cb = CosDegrees(aboutY), sb = SinDegrees(aboutY);
  const double cc = CosDegrees(aboutZ), sc = SinDegrees(aboutZ);
  RotationMatrix r;
  r.m[0] = {cb * cc, -cb * sc, sb};
  r.m[1] = {sa * sb * cc + ca * sc, -sa * sb * sc + ca * cc, -sa * cb};
  r.m[2] = {-ca * sb * cc + sa * sc, ca * sb * sc + sa * cc, ca * cb};
  return r;
}

ScreenPoint Projector::Project(const Point3& p) const {
  double h, v;
  Screen(p, h, v);
  return {RoundPixel(h * scaleH + originH), RoundPixel(v * scaleV + originV)};
}

ViewSet::ViewSet(const MachineFormat& format) : m_format(format) {
  ReloadUserAngles();
  layout();
}

void ViewSet::ReloadUserAngles() {
  m_userAngles = m_format.views;
}

void ViewSet::SetAreaSize(int width, int height) {
  // Clamped to 1 so the windows never have zero size.
  m_areaWidth = std::max(1, width);
  m_areaHeight = std::max(1, height);
  layout();
}

void ViewSet::SetFourWindows(bool on) {
  m_fourWindows = on;
  layout();
}

void ViewSet::layout() {
  // Example: a 640 x 480 area in four windows gives 320 x 240 windows.
  m_windowWidth = m_fourWindows ? std::max(1, m_areaWidth / 2) : m_areaWidth;
  m_windowHeight = m_fourWindows ? std::max(1, m_areaHeight / 2) : m_areaHeight;
  for (int view = 1; view <= kViewCount; ++view) Recompute(view);
}

PixelPoint ViewSet::WindowOffset(int view) const {
  if (!m_fourWindows) return {0, 0};
  const int i = static_cast<int>(index(view));
  // Views 1 and 2 on the top row, 3 and 4 below; with 320 x 240 windows view 4 starts at (320,
  // 240).
  return {(i % 2) * m_windowWidth, (i / 2) * m_windowHeight};
}

int ViewSet::WindowAt(int x, int y) const {
  if (!m_fourWindows) return m_current;
  const int column = x >= m_windowWidth ? 1 : 0;
  const int row = y >= m_windowHeight ? 1 : 0;
  // The inverse of WindowOffset: pixel (400, 100) with 320 x 240 windows is column 1, row 0, view
  // 2.
  return 1 + column + 2 * row;
}

bool ViewSet::Rotated(int view) const {
  return view != kViewTop && (!IsLathe(m_format) || m_format.IsOkuma());
}

bool ViewSet::Allowed(int view) const {
  if (view < 1 || view > kViewCount) return false;
  if (!IsLathe(m_format) || view == kViewTop) return true;
  return view == kViewUser && m_format.IsOkuma();
}

bool ViewSet::SetView(int view) {
  const bool allowed = Allowed(view);
  // A refused view still selects Top, but the false result lets the caller report the refusal.
  if (!allowed) view = kViewTop;
  if (view == kViewUser) {
    // Pressing User again starts it over from the stored angles.
    if (m_current == kViewUser && !m_fourWindows) ReloadUserAngles();
    SetAngles(m_userAngles[0], m_userAngles[1], m_userAngles[2]);
  } else {
    const auto& a = kFixedAngles[static_cast<std::size_t>(view - 1)];
    SetAngles(a[0], a[1], a[2]);
  }
  m_current = view;
  // Any view selection leaves the four-window layout, and layout then rescales every view to the
  // full area.
  m_fourWindows = false;
  layout();
  return allowed;
}

void ViewSet::SetAngles(double aboutX, double aboutY, double aboutZ) {
  m_angles = {aboutX, aboutY, aboutZ};
  m_matrix = RotationMatrix::FromAngles(aboutX, aboutY, aboutZ);
}

Projector ViewSet::ProjectorFor(int view, int channel) const {
  Projector p;
  const bool lathe = IsLathe(m_format);
  // The X mirror or the second turret flips v on a lathe and h on other machines.
  if (m_format.mirror[0] || (channel == 2 && m_format.twinTurrets)) {
    if (lathe)
      p.mirrorV = true;
    else
      p.mirrorH = true;
  }
  p.exchange = lathe && m_format.orientationVertical;
  p.rotate = Rotated(view);
  if (p.rotate) {
    // The current view turns with the angles; the other windows of the four-window layout show
    // their own fixed angles, the User window the user-view angles.
    RotationMatrix own;
    // own stays the identity unless the view is not the current one; the current view uses the
    // matrix turned by the user.
    if (view != m_current) {
      const auto& a = view == kViewUser ? m_userAngles : kFixedAngles[static_cast<std::size_t>(view - 1)];
      own = RotationMatrix::FromAngles(a[0], a[1], a[2]);
    }
    const auto& m = view == m_current ? m_matrix.m : own.m;
    // Only the first two rows are kept: the screen has two axes and the third row would give
    // depth.
    p.rows = {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2]};
  }
  const ViewState& s = state(view);
  p.scaleH = s.scaleH;
  p.scaleV = s.scaleV;
  p.originH = static_cast<double>(s.originH);
  p.originV = static_cast<double>(s.originV);
  return p;
}

ScreenPoint ViewSet::ProjectPoint(int view, const Point3& p, int channel) const {
  return ProjectorFor(view, channel).Project(p);
}

Point3 ViewSet::UnprojectPoint(int view, std::int64_t x, std::int64_t y) const {
  const ViewState& s = state(view);
  // Undoes scale and origin without rounding, so pixel positions give fractional model units.
  const double f = static_cast<double>(x - s.originH) / s.scaleH;
  const double g = static_cast<double>(y - s.originV) / s.scaleV;
  if (view == kViewTop || !Rotated(view)) {
    // A vertical lathe exchanged h and v in the projector, so they are swapped back.
    if (IsLathe(m_format) && m_format.orientationVertical) return {g, f, 0.0};
    return {f, g, 0.0};
  }
  // Front shows (h, d) and Right shows (v, d), as the fixed matrices give, so the unshown axis is
  // 0.
  if (view == kViewFront) return {f, 0.0, g};
  if (view == kViewRight) return {0.0, f, g};
  // User: (f, g, 0) turned back through the three angles, which is the transposed matrix.
  const RotationMatrix own = RotationMatrix::FromAngles(m_userAngles[0], m_userAngles[1], m_userAngles[2]);
  const auto& m = view == m_current ? m_matrix.m : own.m;
  // The rows are orthonormal, so multiplying by the transpose turns (f, g, 0) back into model
  // axes.
  return {m[0][0] * f + m[1][0] * g, m[0][1] * f + m[1][1] * g, m[0][2] * f + m[1][2] * g};
}

void ViewSet::Recompute(int view) {
  ViewState& s = state(view);
  if (!(s.plotHeight >= kMinPlotHeight)) s.plotHeight = kMinPlotHeight;
  // Half the window height covers plotHeight units: 480 px and plotHeight 10 give 24 px per unit.
  s.scaleH = (m_windowHeight / 2.0) / s.plotHeight;
  s.scaleV = -s.scaleH;  // aspect 1
  // Puts the centre in the window middle: centre h 5 at 24 px per unit in a 640 px window gives
  // originH 200, and 5 x 24 + 200 = 320.
  s.originH = m_windowWidth / 2 - RoundPixel(s.centreH * s.scaleH);
  s.originV = m_windowHeight / 2 - RoundPixel(s.centreV * s.scaleV);
  // The tool margin in model units becomes pixels, widening the clip so a tool partly outside the
  // window is still drawn.
  const std::int64_t margin = RoundPixel(m_format.clipToolMargin * s.scaleH);
  s.clipLeft = -margin;
  s.clipTop = -margin;
  s.clipRight = m_windowWidth + margin;
  s.clipBottom = m_windowHeight + margin;
}

void ViewSet::Zoom(int view, int code) {
  ViewState& s = state(view);
  switch (code) {
    case kZoomLast:
      // Swapping makes Zoom Last toggle between the two states when pressed again.
      std::swap(s.plotHeight, s.lastPlotHeight);
      std::swap(s.centreH, s.lastCentreH);
      std::swap(s.centreV, s.lastCentreV);
      break;
    case kZoomHalf:
      s.plotHeight *= 2.0;
      break;
    case kZoomDouble:
      s.plotHeight /= 2.0;
      if (s.plotHeight < kMinPlotHeight) s.plotHeight = kMinPlotHeight;
      // Only this code stores the Last state, and stores the state after halving.
      s.lastPlotHeight = s.plotHeight;
      s.lastCentreH = s.centreH;
      s.lastCentreV = s.centreV;
      break;
    case kZoomIn:
      s.plotHeight *= 0.9;
      break;
    case kZoomOut:
      s.plotHeight *= 1.1;
      break;
    default:
      break;
  }
  // Also catches NaN; repeated zoom-ins from 0.021 reach 0.0189 and are raised to 0.02.
  if (!(s.plotHeight >= kMinPlotHeight)) s.plotHeight = kMinPlotHeight;
  Recompute(view);
}

void ViewSet::ZoomBox(int view, double h1, double v1, double h2, double v2) {
  ViewState& s = state(view);
  // Saved first so Zoom Last returns to the view before the box.
  s.lastPlotHeight = s.plotHeight;
  s.lastCentreH = s.centreH;
  s.lastCentreV = s.centreV;
  const double width = std::fabs(h2 - h1) * s.scaleH;
  const double height = std::fabs(v2 - v1) * std::fabs(s.scaleV);
  // Box sides measured in pixels; either side under half a pixel counts as empty.
  if (std::llround(width) == 0 || std::llround(height) == 0) {
    // A box without width or height: its height in model units becomes the plot height.
    s.plotHeight = std::fabs(v2 - v1);
    if (!(s.plotHeight >= kMinPlotHeight)) {
      s.plotHeight = kMinPlotHeight;
      // A box too small for the minimum height is replaced by ±0.02 around the model origin, so
      // the centre below becomes (0, 0).
      h1 = v1 = -kMinPlotHeight;
      h2 = v2 = kMinPlotHeight;
    }
  } else {
    // The longer side fills 90% of the window's shorter side.
    const int shorter = std::min(m_windowWidth, m_windowHeight);
    // Example: 640 x 480 windows give usable 480 - 48 = 432 px; an 864 px box at plotHeight 10
    // gives plotHeight 20, so the box then spans 432 px.
    const double usable = shorter - std::llround(shorter * 0.1);
    s.plotHeight = s.plotHeight * std::max(width, height) / std::max(1.0, usable);
  }
  s.centreH = (h1 + h2) / 2.0;
  s.centreV = (v1 + v2) / 2.0;
  if (!(s.plotHeight >= kMinPlotHeight)) s.plotHeight = kMinPlotHeight;
  Recompute(view);
}

void ViewSet::ZoomPixels(int view, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const ViewState& s = state(view);
  auto h = [&](std::int64_t x) { return static_cast<double>(x - s.originH) / s.scaleH; };
  auto v = [&](std::int64_t y) { return static_cast<double>(y - s.originV) / s.scaleV; };
  ZoomBox(view, h(x1), v(y1), h(x2), v(y2));
}

void ViewSet::ZoomAtPoint(int view, std::int64_t x, std::int64_t y, bool in) {
  ViewState& s = state(view);
  const double ph = static_cast<double>(x - s.originH) / s.scaleH;
  const double pv = static_cast<double>(y - s.originV) / s.scaleV;
  const double sign = in ? -1.0 : 1.0;
  // Zooming in moves the centre 10% toward the cursor point and out moves it 10% away; with the
  // 0.9 or 1.1 height change the point keeps its pixel, up to rounding of the origin.
  s.centreH += sign * 0.1 * (s.centreH - ph);
  s.centreV += sign * 0.1 * (s.centreV - pv);
  Zoom(view, in ? kZoomIn : kZoomOut);
}

void ViewSet::Pan(int view, std::int64_t dx, std::int64_t dy) {
  ViewState& s = state(view);
  // Dividing by the scale turns pixels into model units; the negative scaleV flips the vertical
  // direction.
  s.centreH += static_cast<double>(dx) / s.scaleH;
  s.centreV += static_cast<double>(dy) / s.scaleV;
  Recompute(view);
}

bool ViewSet::RotateBy(std::int64_t dx, std::int64_t dy) {
  // Eight pixels per degree: a drag with dx = 80 turns Y by -10 degrees, so 0 becomes 350.
  const double x = normalised(m_angles[0] - static_cast<double>(dy) / 8.0);
  const double y = normalised(m_angles[1] - static_cast<double>(dx) / 8.0);
  SetAngles(x, y, m_angles[2]);
  // Only the User view keeps turned angles; other views get their fixed angles back at the next
  // SetView.
  if (m_current == kViewUser) m_userAngles = m_angles;
  // The matrix changes in Top too, but Top is never drawn rotated.
  return m_current != kViewTop;
}

void ViewSet::RotateAboutDepth(bool backwards) {
  double z = m_angles[2] + (backwards ? -10.0 : 10.0);
  // Only values above 360 wrap: 360 stays, and stepping back from 0 gives -10, which sine and
  // cosine take as 350.
  if (z > 360.0) z -= 360.0;
  SetAngles(m_angles[0], m_angles[1], z);
  if (m_current == kViewUser) m_userAngles = m_angles;
}

double ViewSet::WindowWidthUnits(int view) const {
  // Example: 640 px at 24 px per unit is about 26.7 units.
  return m_windowWidth / state(view).scaleH;
}

}  // namespace varnek
