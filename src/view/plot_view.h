#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/canvas.h"
#include "cad/element.h"
#include "cad/element_display.h"
#include "engine/path_segment.h"
#include "engine/plot_colours.h"
#include "engine/view_port.h"
#include "view/tool_shape.h"
#include "view/view_hooks.h"
#include "view/view_set.h"

namespace varnek {

class Context;
class ElementStore;

// One turret's move for the twin-turret animation: kind 0 none, 1 line, 2 arc.
struct TurretMove {
  int kind = 0;
  Point3 start;
  Point3 end;
  Point3 centre;
  double radius = 0.0;
  int plane = kPlaneXY;
  bool clockwise = false;
};

// Number of steps of an animated move, and the animation step length.
// Line: round(length / step); arc: round(arc length / step); twin turrets: trunc(length / step)
// limited to 32000.
int AnimationSteps(double length, double step);
int TwinAnimationSteps(double length, double step);
// Chords of an arc: trunc(arc length in pixels / 10), at least 10 and at most 360.
int ArcChordCount(double radius, double sweep, double scale);

// Texts of the prompt while the tool is animated (values in the engine frame).
std::string AnimationPrompt(const MachineFormat& format, const Point3& at);

// The plot area: the views of the drawing and the tool path, the drawing of segments, CAD
// elements and the tool, animation, solid display, saved views and pictures. Draws onto a
// Canvas (a QImage in the desktop program, a pixel buffer on the command line and in tests)
// and follows the engine's events while it is attached.
class PlotView {
public:
  // Without a store of its own the view draws the context's drawing.
  explicit PlotView(Context& ctx, Canvas* canvas = nullptr, ElementStore* store = nullptr);
  ~PlotView();
  PlotView(const PlotView&) = delete;
  PlotView& operator=(const PlotView&) = delete;

  // ---- Connections ---------------------------------------------------------------------------
  // The canvas drawn on; its size becomes the plot area's size.
  void SetCanvas(Canvas* canvas);
  Canvas* canvas() const { return m_canvas; }
  void SetStore(ElementStore* store) { m_store = store; }
  ElementStore* store() const { return m_store; }
  // Makes this view the engine's path sink, the display settings it reads and the part the crash
  // check looks for (Detach undoes it).
  void Attach();
  void Detach();
  // The plot area took a new size: every view's scale follows; the picture is redrawn.
  void Resize(int width, int height);
  // The machine format was read again: user-view angles, background, tool shapes.
  void FormatChanged();

  ViewSet& views() { return m_views; }
  const ViewSet& views() const { return m_views; }
  Context& context() const { return m_ctx; }

  // ---- Shared view state ---------------------------------------------------------------------
  std::uint32_t background() const { return m_background; }
  void SetBackground(std::uint32_t colour) { m_background = colour; }
  bool axisCross() const { return m_axisCross; }
  bool solid() const { return m_display.solidDisplay; }
  // The colour solid display paints the part in, as the canvas shows it (see ToggleSolid).
  std::uint32_t partColour() const { return m_partColour; }
  // The view number and solid display, as the engine reads them while this view is attached.
  const DisplaySettings& display() const { return m_display; }
  // Drawing depth of the Top, Front and Right views (CAD construction).
  double drawDepth(int view) const;
  void SetDrawDepth(int view, double depth);
  // The hint of the Top, Front or Right button: "Top D" and the depth, or "Top View" at 0.
  std::string DepthHint(int view) const;
  bool skipNextRepaint() const { return m_skipNextRepaint; }
  void SetSkipNextRepaint(bool on) { m_skipNextRepaint = on; }

  // ---- View commands -------------------------------------------------------------------------
  // Top, Front, Right, User: false (and the Top view chosen) when the machine does not allow it.
  bool SetView(int view);
  // The four-window layout.
  void SetFourWindows(bool on);
  // Zoom codes 1 to 6 in the current view (in every window of the four-window layout for 1).
  void Zoom(int code);
  // Zoom window from a rubber-band box in area pixels.
  void ZoomWindow(int x1, int y1, int x2, int y2);
  // Zoom All: the extents of the drawing and the kept tool path.
  void ZoomAll();
  // The extents of the kept tool path and the drawing filling the window; a box without width
  // or height is made square first, so that a single line or point is still shown whole.
  void ZoomToExtents();
  // The mouse wheel at an area pixel.
  void ZoomAtPoint(int x, int y, bool in);
  // A panning mouse step from (x0, y0) to (x, y), area pixels.
  void Pan(int x0, int y0, int x, int y);
  // An Alt + left drag step by (dx, dy) pixels.
  void RotateBy(int dx, int dy);
  // The "Rotate" button.
  void RotateAboutDepth();
  // "A&xis": the axis cross on or off.
  void ToggleAxisCross();
  // "&Solid": solid display on or off, with the part colour checked against the screen.
  void ToggleSolid();
  // Solid display off without a redraw (the Time command's run).
  void SolidDisplayOff() { m_display.solidDisplay = false; }
  // The plot area cleared and the CAD elements and the kept tool path drawn again.
  void Redraw();
  // View > Reset: the tool path is taken away (the kept path, its elements and the flashed one on
  // the scratch layer) and a link to an outside CAD program ends; the drawing stays. Redrawn.
  void ResetView();
  // Plot Window > New: the drawing and the tool path are cleared. Redrawn.
  void NewDrawing();
  // The tool path is shown, and counts in Zoom All, while the scratch layer is visible.
  bool pathShown() const;
  // The window's repaint: a redraw unless the last painted picture is to stay.
  void Repaint();

  // Saved screen views: slot 1..9 of "vnpic.ini" in the pictures folder, and the picture
  // "<slot>.gif" beside it.
  bool SaveScreenView(int slot);
  bool LoadScreenView(int slot);
  std::string PictureFolder() const;

  // ---- Drawing -------------------------------------------------------------------------------
  void DrawLine(int channel, int view, std::uint32_t colour, int style, const Point3& start,
                const Point3& end);
  void DrawArcSegment(int channel, int view, std::uint32_t colour, int plane, int style, double angle1,
                      double angle2, double radius, const Point3& centre);
  // A CAD element in one window, in its drawing colour.
  void DrawElement(int view, const CadElement& element);
  // The elements of a redraw limit drawn over the picture in every visible window (the group
  // or the result set after a change, the first 199 slots...), with their mirrored lathe copy.
  // False when Escape stopped it.
  bool DrawElements(RedrawLimit limit);
  // A redraw looks for Escape after every this many elements.
  static constexpr int kElementsPerEscapeCheck = 256;
  // The axis cross in every visible window.
  void DrawAxisCross();
  // The flashed path element drawn in its colour (on) or the background (off).
  void FlashPathElement(bool on);

  // ---- Tool ----------------------------------------------------------------------------------
  ToolShape& toolShape(int channel) { return m_tools[channelIndex(channel)].shape; }
  // A new tool for the channel: the outline on the canvas is taken off and drawn again, where it
  // was, with the new shape at the next FlushTool.
  void SetToolShape(int channel, ToolShape shape);
  // The tool outline in XOR: stage 0 takes it away (and stamps the silhouette with solid
  // display, window 1), stage 1 draws it at (h, v, d).
  //
  // The outline follows the tool lazily: DrawTool notes where it belongs, and FlushTool puts it
  // there on the canvas (the desktop program does so before each repaint, 25 times a second).
  // A long plot thus draws the outline once per repaint instead of twice per move, and every
  // drawing call first takes an outline off the canvas that it could paint over.
  void DrawTool(int channel, int window, int stage, const Point3& at);
  void FlushTool();
  // The outline at a point in every visible window (crash point, home position).
  void DrawToolAt(int channel, const Point3& at);
  // The tool display of one move of a single-turret machine.
  void ShowTool(int channel, const PathSegment& move);
  // Step length of the animation: plot height / (speed x PlotSpeedFactor).
  double AnimationStep() const;
  void AnimateLine(int channel, double step, const Point3& end, const Point3& start);
  void AnimateArc(int channel, double step, const PathSegment& arc);
  void AnimateMove(const TurretMove& first, const TurretMove& second);
  // Twin turrets: the move of a channel noted for the next AnimatePending.
  void NoteTurretMove(int channel, const PathSegment& move);
  void AnimatePending();
  // The crash check's pixel of a model point in the Top view's window; false without a canvas.
  bool ModelToPixel(const Point3& at, int& x, int& y) const;
  // True when the canvas pixel shows the part colour; false without a canvas.
  bool PartAt(int x, int y) const;

  // "Save Bitmap" into a file; the kind follows the extension.
  bool SavePicture(const std::string& path);

  // ---- Path sink -----------------------------------------------------------------------------
  void AddSegment(const PathSegment& segment);
  void AddPointMark(const PointMark& mark);

private:
  // Moves the outline of `channel` along the points pointAt(1..n) of a move that ends at `end`:
  // points outside the visible area are skipped `skip` at a time until the move comes into view,
  // and the rest is left out once it has left; a point less than a pixel from the last one drawn
  // is passed over.
  template <typename PointAt>
  void animateAlong(int channel, int n, int skip, const Point3& start, const Point3& end, PointAt pointAt);
  struct ToolDisplay {
    ToolShape shape;
    Point3 position;                        // where the tool was left (the start of the next animation)
    std::array<bool, kViewCount> wanted{};  // the outline belongs in the window at wantedAt
    std::array<Point3, kViewCount> wantedAt{};
    std::array<bool, kViewCount> drawn{};  // the outline is on the canvas at drawnAt
    std::array<Point3, kViewCount> drawnAt{};
  };
  struct PenState {
    std::uint32_t colour = 0;
    int style = -1;
    bool xorMode = false;
    bool set = false;
  };

  static std::size_t channelIndex(int channel) { return channel == 2 ? 1 : 0; }
  // The extents box in the screen frame of a view; false when there is nothing to box.
  bool extentsBox(int view, double& h1, double& v1, double& h2, double& v2) const;
  // Drawing target selection: the window's clip rectangle on the canvas.
  void selectWindow(int view);
  void setPen(std::uint32_t colour, int style, bool xorMode);
  // A line between two window pixels, rejected or cut at the window as the clip rules say.
  void drawPixels(int view, ScreenPoint a, ScreenPoint b);
  void lineInWindow(int view, const Projector& p, const Point3& a, const Point3& b);
  void arcInWindow(int view, const Projector& p, const PathSegment& arc);
  void pointMark(int view, const Projector& p, const Point3& at, std::uint32_t colour, bool xorMode);
  void arrowHead(int view, ScreenPoint tip, double dirX, double dirY, std::uint32_t colour);
  void directionArrow(const PathSegment& segment);
  void flashStore(const PathSegment& segment);
  // Each gives false when Escape stopped it.
  bool drawPath(int view);
  bool drawElements(int view, RedrawLimit limit);
  void drawElementIn(int view, const Projector& p, const CadElement& e);
  void drawSolidLayer(int view);
  void fillSolidShapes(int view, double mirror);
  void outline(int channel, int view, const Point3& at);
  void stamp(int channel, const Point3& at, std::uint32_t colour);
  std::uint32_t stampColour() const;
  void removeOutline(int channel, int view);
  void showOutline(int channel, int view, const Point3& at);
  void forgetOutlines();
  // Takes every outline that is on the canvas off it, before something is painted in copy mode.
  void liftOutlines();
  bool animationInterrupted();
  void axisLines(int view);

  Context& m_ctx;
  Canvas* m_canvas = nullptr;
  ElementStore* m_store = nullptr;
  ViewSet m_views;
  std::uint32_t m_background = 0;
  DisplaySettings m_display;
  std::uint32_t m_partColour = kPartColour;
  bool m_axisCross = false;
  bool m_skipNextRepaint = false;
  bool m_attached = false;
  std::array<double, 3> m_drawDepth{};
  std::array<ToolDisplay, 2> m_tools;
  std::array<TurretMove, 2> m_turretMoves{};
  int m_selectedWindow = 0;
  bool m_outlinesDrawn = false;
  PenState m_pen;
  // Corners of the solid layer's polygon, kept between redraws so that a redraw allocates
  // nothing once the buffer has grown.
  std::vector<PixelPoint> m_solidPolygon;
  int m_elementsSinceEscapeCheck = 0;
  ViewEngineListener m_listener;
  ListenerHandle m_listening;
};

}  // namespace varnek
