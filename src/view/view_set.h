#pragma once

#include <array>
#include <cstdint>

#include "base/canvas.h"
#include "engine/path_segment.h"

namespace varnek {

struct MachineFormat;

inline constexpr double kMinPlotHeight = 0.02;
inline constexpr double kDefaultPlotHeight = 10.0;

// Zoom codes.
inline constexpr int kZoomWindow = 0;
inline constexpr int kZoomRefresh = 1;
inline constexpr int kZoomLast = 2;
inline constexpr int kZoomHalf = 3;
inline constexpr int kZoomDouble = 4;
inline constexpr int kZoomIn = 5;
inline constexpr int kZoomOut = 6;

// A pixel of a plot window, relative to the window's top left corner. A point beyond the 64-bit
// range maps to the most negative value.
struct ScreenPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The zoom state of one view index.
struct ViewState {
  double plotHeight = kDefaultPlotHeight;  // model units from the window centre to its top edge
  double centreH = 0.0;                    // window centre, model units after rotation
  double centreV = 0.0;
  double scaleH = 1.0;       // pixels per model unit
  double scaleV = -1.0;      // -scaleH: pixels grow downwards
  std::int64_t originH = 0;  // pixel of the model origin
  std::int64_t originV = 0;
  double lastPlotHeight = kDefaultPlotHeight;  // the state before the last zoom (Zoom Last)
  double lastCentreH = 0.0;
  double lastCentreV = 0.0;
  // The window widened on every side by the tool margin; the tool is not drawn outside it.
  std::int64_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;

  bool ClipContains(const ScreenPoint& p) const {
    return p.x >= clipLeft && p.x <= clipRight && p.y >= clipTop && p.y <= clipBottom;
  }
};

// Rows of the rotation matrix from the angles about X, Y and Z (degrees).
struct RotationMatrix {
  std::array<std::array<double, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  static RotationMatrix FromAngles(double aboutX, double aboutY, double aboutZ);
};

// The mapping of one view and channel from model points to window pixels, worked out once so
// that long redraws only multiply and add.
struct Projector {
  bool mirrorH = false;
  bool mirrorV = false;
  bool exchange = false;
  bool rotate = false;
  std::array<double, 6> rows{};  // m11 m12 m13 m21 m22 m23
  double scaleH = 1.0;
  double scaleV = -1.0;
  double originH = 0.0;
  double originV = 0.0;

  // The point after mirror, orientation and rotation, in model units (h', v').
  void Screen(const Point3& p, double& h, double& v) const {
    double ph = mirrorH ? -p.h : p.h;
    double pv = mirrorV ? -p.v : p.v;
    if (exchange) {
      const double t = ph;
      ph = pv;
      pv = t;
    }
    if (rotate) {
      h = rows[0] * ph + rows[1] * pv + rows[2] * p.d;
      v = rows[3] * ph + rows[4] * pv + rows[5] * p.d;
    } else {
      h = ph;
      v = pv;
    }
  }
  // Unrounded pixel position.
  void Pixel(const Point3& p, double& x, double& y) const {
    double h, v;
    Screen(p, h, v);
    x = h * scaleH + originH;
    y = v * scaleV + originV;
  }
  ScreenPoint Project(const Point3& p) const;
};

// Rounds to the nearest integer; values beyond the 64-bit range (and NaN) give the most negative.
std::int64_t RoundPixel(double value);

// The views of the plot area: one zoom state per view index, the rotation angles and matrix,
// the window layout (one window, or four of half width and height), and the mapping between
// model points and pixels. Reads the machine format for the machine kind, the lathe
// orientation, the X mirror, twin turrets, the tool margin and the user-view angles.
class ViewSet {
public:
  explicit ViewSet(const MachineFormat& format);

  // ---- Layout --------------------------------------------------------------------------------
  // The size of the whole plot area in pixels; every view's scale follows.
  void SetAreaSize(int width, int height);
  int areaWidth() const { return m_areaWidth; }
  int areaHeight() const { return m_areaHeight; }
  // The four-window layout: one window per view index, each a quarter of the area.
  void SetFourWindows(bool on);
  bool fourWindows() const { return m_fourWindows; }
  // Size of a plot window, and where window `view` starts in the area.
  int windowWidth() const { return m_windowWidth; }
  int windowHeight() const { return m_windowHeight; }
  PixelPoint WindowOffset(int view) const;
  // Windows shown: the current view alone, or all four.
  bool Visible(int view) const {
    return m_fourWindows ? (view >= 1 && view <= kViewCount) : view == m_current;
  }
  // The window under an area pixel (the current one in the one-window layout).
  int WindowAt(int x, int y) const;

  // ---- Views ---------------------------------------------------------------------------------
  int current() const { return m_current; }
  ViewState& state(int view) { return m_states[index(view)]; }
  const ViewState& state(int view) const { return m_states[index(view)]; }
  // Whether the view index is drawn rotated: not Top, and only on mills and Okuma lathes.
  bool Rotated(int view) const;
  // Whether the machine allows the view (lathes: Top only, User too with the Okuma format).
  bool Allowed(int view) const;
  // Switches to a fixed view: its angles, the view index, one window, scale and origins
  // recomputed. A view the machine does not allow selects the Top view; false then.
  bool SetView(int view);

  // Angles about X, Y and Z in degrees and the matrix derived from them.
  double angleX() const { return m_angles[0]; }
  double angleY() const { return m_angles[1]; }
  double angleZ() const { return m_angles[2]; }
  void SetAngles(double aboutX, double aboutY, double aboutZ);
  const RotationMatrix& matrix() const { return m_matrix; }
  // The User view's angles (the stored ones until the user turns the view).
  const std::array<double, 3>& userAngles() const { return m_userAngles; }
  // The stored user-view angles were changed (a machine file was read, the configuration).
  void ReloadUserAngles();

  // ---- Projection ----------------------------------------------------------------------------
  Projector ProjectorFor(int view, int channel) const;
  ScreenPoint ProjectPoint(int view, const Point3& p, int channel = 1) const;
  // A window pixel back to a model point (mouse positions, picking).
  Point3 UnprojectPoint(int view, std::int64_t x, std::int64_t y) const;

  // ---- Zoom, pan, rotate ---------------------------------------------------------------------
  // Codes 1 to 6 (code 0 needs a box: ZoomBox).
  void Zoom(int view, int code);
  // Code 0 with a box in model units after rotation (h1, v1) to (h2, v2).
  void ZoomBox(int view, double h1, double v1, double h2, double v2);
  // Code 0 with a box of window pixels (the rubber band).
  void ZoomPixels(int view, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  // The wheel at a window pixel: in keeps the point under the cursor and zooms by 0.9, out by 1.1.
  void ZoomAtPoint(int view, std::int64_t x, std::int64_t y, bool in);
  // Moves the view by a mouse step of (previous - new) pixels.
  void Pan(int view, std::int64_t dx, std::int64_t dy);
  // Alt + left drag by (dx, dy) pixels: -dy/8 degrees about X, -dx/8 about Y. False in the Top
  // view, which does not show the change.
  bool RotateBy(std::int64_t dx, std::int64_t dy);
  // "Rotate": +10 degrees about Z, or -10 when `backwards`; above 360 wraps.
  void RotateAboutDepth(bool backwards);
  // Width of a window in model units.
  double WindowWidthUnits(int view) const;
  // Scale, origins and clip rectangle from the plot height and centre (zoom code 1).
  void Recompute(int view);

private:
  static std::size_t index(int view) {
    return static_cast<std::size_t>(view >= 1 && view <= kViewCount ? view - 1 : 0);
  }
  void layout();

  const MachineFormat& m_format;
  std::array<ViewState, kViewCount> m_states{};
  int m_current = kViewTop;
  int m_areaWidth = 640;
  int m_areaHeight = 480;
  int m_windowWidth = 640;
  int m_windowHeight = 480;
  bool m_fourWindows = false;
  std::array<double, 3> m_angles{};
  std::array<double, 3> m_userAngles{};
  RotationMatrix m_matrix;
};

}  // namespace varnek
