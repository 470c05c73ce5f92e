/*
 * Implements the plot area's view handling and redraw. PlotView keeps the ViewSet (each view's
 * zoom, pan and rotation), the display settings the engine reads, and the canvas it paints onto.
 * Commands that change a view update m_views first and then call Redraw. Redraw fills the canvas
 * with the background and draws each visible window's solid layer, CAD elements and tool path, and
 * it stops everything once Escape is seen. Attach and Detach hand the engine this view's listener
 * and display settings and take them back. The zoom-to-extents commands project the path's and the
 * drawing's bounds into a view's screen frame to choose the box shown.
 */
#include "view/plot_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "cad/element_display.h"
#include "cad/element_store.h"
#include "engine/cad_link.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "prefs/shell.h"
#include "view/path_culling.h"

namespace varnek {

namespace {

// The axis cross is drawn in the palette's red.
constexpr std::uint32_t kAxisColour = kPalette[kPaletteRed];

// 0xRRGGBB (the form of the preference helpers) as a drawing colour.
std::uint32_t fromRgbHex(unsigned rgb) {
  // Example: 0x336699 gives MakeRgb(0x33, 0x66, 0x99).
  return MakeRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string twoDecimals(double value) {
  char buf[64];
  // Two decimals for the window width in the prompt; for example 12.5 becomes "12.50".
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

}  // namespace

PlotView::PlotView(Context& ctx, Canvas* canvas, ElementStore* store)
    : m_ctx(ctx), m_store(store != nullptr ? store : &ctx.elements), m_views(ctx.format), m_listener(*this) {
  // Loads the user-view angles, the background and the tool shapes from the format before the
  // canvas sets the area size.
  FormatChanged();
  SetCanvas(canvas);
}

PlotView::~PlotView() {
  Detach();
}

void PlotView::SetCanvas(Canvas* canvas) {
  m_canvas = canvas;
  // The window selection and pen cached for the old canvas are cleared, so that they are not taken
  // as already in force on the new one.
  m_selectedWindow = 0;
  m_pen = {};
  if (m_canvas != nullptr) m_views.SetAreaSize(m_canvas->Width(), m_canvas->Height());
  // Outlines recorded on the old canvas are forgotten rather than lifted off it.
  forgetOutlines();
}

void PlotView::Attach() {
  m_ctx.engine.pixels = &m_listener;
  m_ctx.engine.display = &m_display;
  // Listen is called only on the first Attach; a later Attach refreshes the pointers and the view
  // without listening twice.
  if (!m_attached) m_listening = m_ctx.engine.events.Listen(m_listener);
  m_attached = true;
  m_display.view = m_views.current();
}

void PlotView::Detach() {
  if (!m_attached) return;
  // Each engine pointer is taken back only if it still points at this view, so a view attached
  // later keeps its own; the display falls back to the context's settings.
  if (m_ctx.engine.pixels == &m_listener) m_ctx.engine.pixels = nullptr;
  if (m_ctx.engine.display == &m_display) m_ctx.engine.display = &m_ctx.display;
  m_listening.Reset();
  m_attached = false;
}

void PlotView::Resize(int width, int height) {
  m_views.SetAreaSize(width, height);
  m_selectedWindow = 0;
  Redraw();
}

void PlotView::FormatChanged() {
  m_views.ReloadUserAngles();
  // BackgroundRgb turns the format's stored value into 0xRRGGBB, which is then made into a drawing
  // colour.
  m_background = fromRgbHex(BackgroundRgb(m_ctx.format.backGroundColor));
  const ToolShape shape = DefaultToolShape(m_ctx.format);
  // Each channel's tool takes the format's default shape, replacing any shape set for that
  // channel.
  for (ToolDisplay& t : m_tools) t.shape = shape;
}

double PlotView::drawDepth(int view) const {
  // Only the Top, Front and Right views (1 to 3) have a depth; any other view reads 0.
  return view >= 1 && view <= 3 ? m_drawDepth[static_cast<std::size_t>(view - 1)] : 0.0;
}

void PlotView::SetDrawDepth(int view, double depth) {
  if (view >= 1 && view <= 3) m_drawDepth[static_cast<std::size_t>(view - 1)] = depth;
}

std::string PlotView::DepthHint(int view) const {
  static constexpr const char* kNames[3] = {"Top", "Front", "Right"};
  if (view < 1 || view > 3) return {};
  const std::string name = kNames[view - 1];
  const double depth = drawDepth(view);
  // Example: Front at depth 0 gives "Front View"; at 2.5 it gives "Front D" followed by
  // FormatPlain's text for 2.5.
  if (depth == 0.0) return name + " View";
  return name + " D" + FormatPlain(depth);
}

// ---- View commands ---------------------------------------------------------------------------

bool PlotView::SetView(int view) {
  // allowed is false when the view set fell back to Top; the store and the display follow
  // whichever view is current either way.
  const bool allowed = m_views.SetView(view);
  m_display.view = m_views.current();
  if (m_store != nullptr) m_store->SetCurrentView(m_views.current());
  m_selectedWindow = 0;
  Redraw();
  return allowed;
}

void PlotView::SetFourWindows(bool on) {
  m_views.SetFourWindows(on);
  m_selectedWindow = 0;
  Redraw();
}

void PlotView::Zoom(int code) {
  if (code == kZoomRefresh) {
    // The refresh code recomputes every view, not only the current one.
    for (int view = 1; view <= kViewCount; ++view) m_views.Recompute(view);
  } else {
    m_views.Zoom(m_views.current(), code);
  }
  Redraw();
}

void PlotView::ZoomWindow(int x1, int y1, int x2, int y2) {
  // The first corner picks the window, and both corners are made relative to that window's origin.
  const int view = m_views.WindowAt(x1, y1);
  const PixelPoint off = m_views.WindowOffset(view);
  m_views.ZoomPixels(view, x1 - off.x, y1 - off.y, x2 - off.x, y2 - off.y);
  Redraw();
}

bool PlotView::extentsBox(int view, double& h1, double& v1, double& h2, double& v2) const {
  bool any = false;
  // widen grows the box over each point. The first point seeds all four bounds, so any tells
  // whether the box holds anything.
  auto widen = [&](double h, double v) {
    if (!any) {
      h1 = h2 = h;
      v1 = v2 = v;
      any = true;
    } else {
      h1 = std::min(h1, h);
      h2 = std::max(h2, h);
      v1 = std::min(v1, v);
      v2 = std::max(v2, v);
    }
  };
  // Corners of a model box in the view's screen frame (after mirror, orientation, rotation).
  auto box = [&](const Point3& low, const Point3& high, int channel) {
    const Projector p = m_views.ProjectorFor(view, channel);
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i choose low or high for h, v and d, which gives all eight corners.
      const Point3 corner{(i & 1) ? high.h : low.h, (i & 2) ? high.v : low.v, (i & 4) ? high.d : low.d};
      double h, v;
      p.Screen(corner, h, v);
      widen(h, v);
    }
  };
  Point3 low, high;
  if (pathShown() && m_ctx.engine.toolPath.Extents(low, high)) {
    box(low, high, 1);
    // With twin turrets the path is also boxed through channel 2's projector, because that
    // turret's segments are drawn through it.
    if (m_ctx.format.twinTurrets) box(low, high, 2);
  }
  if (m_store != nullptr) {
    const DrawingExtents& e = m_store->extents();
    // The drawing's box counts only when its minimum does not exceed its maximum; it is placed at
    // depth 0 because it holds only X and Y.
    if (e.minX <= e.maxX && e.minY <= e.maxY) {
      box({e.minX, e.minY, 0.0}, {e.maxX, e.maxY, 0.0}, 1);
    } else if (!any) {
      // Nothing drawn: the box as the store keeps it.
      h1 = e.minX, v1 = e.minY, h2 = e.maxX, v2 = e.maxY;
      any = true;
    }
  }
  return any;
}

void PlotView::ZoomAll() {
  const int view = m_views.current();
  double h1, v1, h2, v2;
  if (!extentsBox(view, h1, v1, h2, v2)) return;
  m_views.ZoomBox(view, h1, v1, h2, v2);
  Redraw();
}

void PlotView::ZoomToExtents() {
  const int view = m_views.current();
  double h1, v1, h2, v2;
  if (!extentsBox(view, h1, v1, h2, v2)) return;
  double width = h2 - h1, height = v2 - v1;
  const double size = std::max({width, height, 0.0}) > 0.0 ? std::max(width, height) : 1.0;
  if (width < size * 1e-3) width = size;
  if (height < size * 1e-3) height = size;
  const double ch = (h1 + h2) / 2.0, cv = (v1 + v2) / 2.0;
  m_views.ZoomBox(view, ch - width / 2.0, cv - height / 2.0, ch + width / 2.0, cv + height / 2.0);
  Redraw();
}

void PlotView::ZoomAtPoint(int x, int y, bool in) {
  const int view = m_views.WindowAt(x, y);
  const PixelPoint off = m_views.WindowOffset(view);
  m_views.ZoomAtPoint(view, x - off.x, y - off.y, in);
  Redraw();
  // The prompt shows the new width of the window that was zoomed.
  m_ctx.ui.SetPrompt("Window Width= " + twoDecimals(m_views.WindowWidthUnits(view)));
}

void PlotView::Pan(int x0, int y0, int x, int y) {
  const int view = m_views.WindowAt(x0, y0);
  // The view moves by the start point minus the current point, so a drag to the right gives a
  // negative horizontal step.
  m_views.Pan(view, x0 - x, y0 - y);
  Redraw();
}

void PlotView::RotateBy(int dx, int dy) {
  if (m_views.RotateBy(dx, dy)) Redraw();
}

void PlotView::RotateAboutDepth() {
  // RotateAboutDepth may set m_skipNextRepaint, in which case the window's next Repaint keeps the
  // picture from this redraw.
  m_views.RotateAboutDepth(m_skipNextRepaint);
  Redraw();
}

void PlotView::ToggleAxisCross() {
  m_axisCross = !m_axisCross;
  // Turning the cross on only draws its lines over the picture; turning it off needs a full redraw
  // to remove them.
  if (m_axisCross)
    DrawAxisCross();
  else
    Redraw();
}

void PlotView::ToggleSolid() {
  m_display.solidDisplay = !m_display.solidDisplay;
  if (m_canvas != nullptr) {
    liftOutlines();
    // The screen may show silver as another value (fewer colours): that value is the part colour.
    const std::uint32_t silver = kPalette[kPaletteSilver];
    m_canvas->ResetClip();
    m_selectedWindow = 0;
    // Paints a silver square and reads back its top-left pixel, so m_partColour holds silver as
    // the canvas stores it; the redraw afterwards paints over the square.
    m_canvas->FillRect(0, 0, 2, 2, silver);
    m_partColour = m_canvas->Pixel(0, 0);
  }
  Redraw();
}

void PlotView::Repaint() {
  // One repaint is skipped for each time the flag is set, and the flag clears itself.
  if (m_skipNextRepaint) {
    m_skipNextRepaint = false;
    return;
  }
  Redraw();
}

void PlotView::Redraw() {
  if (m_canvas == nullptr) return;
  m_canvas->ResetClip();
  m_selectedWindow = 0;
  m_canvas->Fill(m_background);
  // The fill has already wiped any tool outline, so the outlines are forgotten; lifting them would
  // XOR them back onto the canvas.
  forgetOutlines();
  m_elementsSinceEscapeCheck = 0;
  // The drawing goes under the tool path; Escape ends the whole redraw.
  bool going = true;
  // Escape in one window stops the remaining windows; drawPath does not run once drawElements
  // gives false.
  for (int view = 1; view <= kViewCount && going; ++view) {
    if (!m_views.Visible(view)) continue;
    selectWindow(view);
    drawSolidLayer(view);
    going = drawElements(view, RedrawLimit::VisibleLayers) && drawPath(view);
  }
  // The axis lines come after every window's drawing, so they lie on top.
  if (m_axisCross) {
    for (int view = 1; view <= kViewCount; ++view)
      if (m_views.Visible(view)) axisLines(view);
  }
  // The clip is left covering the whole canvas for later drawing.
  m_canvas->ResetClip();
  m_selectedWindow = 0;
}

void PlotView::DrawAxisCross() {
  if (m_canvas == nullptr) return;
  liftOutlines();
  for (int view = 1; view <= kViewCount; ++view) {
    if (!m_views.Visible(view)) continue;
    axisLines(view);
    m_ctx.ui.SetPrompt("Window(" + std::to_string(view) +
                       ") Width= " + twoDecimals(m_views.WindowWidthUnits(view)));
  }
}

// Three red lines through the model origin along h, v and d, from -L to +L with
// L = max(|centre h|, |centre v|) + plot height.
void PlotView::axisLines(int view) {
  const ViewState& s = m_views.state(view);
  // Example: centre (10, -30) and plot height 100 give L = 130.
  const double l = std::max(std::fabs(s.centreH), std::fabs(s.centreV)) + s.plotHeight;
  DrawLine(1, view, kAxisColour, 1, {-l, 0, 0}, {l, 0, 0});
  DrawLine(1, view, kAxisColour, 1, {0, -l, 0}, {0, l, 0});
  DrawLine(1, view, kAxisColour, 1, {0, 0, -l}, {0, 0, l});
}

// ---- Redraw of the drawing -------------------------------------------------------------------

bool PlotView::pathShown() const {
  // Without a store there is no scratch layer to hide, so the path is always shown.
  return m_store == nullptr || m_store->layers().IsVisible(kScratchLayer);
}

void PlotView::ResetView() {
  // The path is cleared along with the store's scratch layer and extents, so neither the redraw
  // nor later zooms see it.
  m_ctx.engine.toolPath.Clear();
  if (m_store != nullptr) {
    m_store->DeleteScratchLayer();  // the path's elements and the flashed one; the store takes makes again
    m_store->RecomputeExtents();
  }
  if (m_ctx.engine.cadLink.active) StopCadLink(m_ctx);
  Redraw();
}

void PlotView::NewDrawing() {
  m_ctx.engine.toolPath.Clear();
  if (m_store != nullptr) {
    m_store->Clear();
    // A new drawing starts unmodified and without a CAD part.
    m_store->SetModified(false);
    m_store->SetCadPresent(false);
  }
  Redraw();
}

bool PlotView::drawPath(int view) {
  if (!pathShown()) return true;
  const ToolPath& path = m_ctx.engine.toolPath;
  // Projectors for both turrets are made once per view; each segment picks one by its channel, and
  // any channel other than 2 uses the first.
  const Projector projectors[2] = {m_views.ProjectorFor(view, 1), m_views.ProjectorFor(view, 2)};
  const double width = m_views.windowWidth(), height = m_views.windowHeight();
  const std::size_t n = path.size();
  for (std::size_t first = 0, chunk = 0; first < n; first += ToolPath::kChunk, ++chunk) {
    const std::size_t last = std::min(n, first + ToolPath::kChunk);
    // A chunk of the path that lies off the window (for either turret) is passed over whole.
    Point3 low, high;
    // A chunk is skipped only when its extents are known and lie off the window through both
    // projectors.
    if (path.ChunkExtents(chunk, low, high) && BoxOffWindow(projectors[0], low, high, width, height) &&
        BoxOffWindow(projectors[1], low, high, width, height)) {
      // Escape is polled at indexes whose low 16 bits are all set, once every 65536 segments. A
      // skipped chunk checks only when its last index is such an index.
      if (((last - 1) & 0xFFFF) == 0xFFFF && m_ctx.ui.CheckEscape()) return false;
      continue;
    }
    for (std::size_t i = first; i < last; ++i) {
      if ((i & 0xFFFF) == 0xFFFF && m_ctx.ui.CheckEscape()) return false;
      const PathSegment s = path.Get(i);
      // A style of kFlashFactor or more is divided back down to a plain line style before the pen
      // is set.
      setPen(s.colour, s.style >= kFlashFactor ? s.style / kFlashFactor : s.style, false);
      const Projector& p = projectors[channelIndex(s.channel)];
      if (s.kind == SegmentKind::Arc)
        arcInWindow(view, p, s);
      else
        lineInWindow(view, p, s.start, s.end);
    }
  }
  for (const PointMark& mark : path.marks())
    pointMark(view, projectors[channelIndex(mark.channel)], mark.at, mark.colour, false);
  return true;
}

void PlotView::FlashPathElement(bool on) {
  if (m_store == nullptr || m_canvas == nullptr) return;
  // Draws only when the scratch slot holds a live element.
  const CadElement* e = m_store->Get(kScratchSlot);
  if (e == nullptr || !e->live()) return;
  CadElement shown = *e;
  // A copy is drawn in the normal state; with on false it is painted in the background colour,
  // which erases it.
  shown.state = ElementState::Normal;
  if (!on) shown.colour = m_background;
  for (int view = 1; view <= kViewCount; ++view)
    if (m_views.Visible(view)) DrawElement(view, shown);
}

}  // namespace varnek
