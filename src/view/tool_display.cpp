// The tool outline drawn in XOR over the plot, and the silhouette stamped by solid display.
#include <algorithm>
#include <cmath>
#include <utility>

#include "cad/element_store.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

constexpr std::uint32_t kToolColour = 0xFFFFFF;  // white

Point3 moved(const Point3& at, double h, double v, double d) {
  return {at.h + h, at.v + v, at.d + d};
}

// Clamping to ±1e8 before the cast keeps the int conversion defined however far a point projects.
int clampInt(double v) {
  return static_cast<int>(std::clamp(v, -1e8, 1e8));
}

}  // namespace

// Clears the records without drawing, for when the outlines have already left the screen, as after
// LoadScreenView paints a picture over the plot. Erasing them by XOR at that point would draw
// stray outlines instead.
void PlotView::forgetOutlines() {
  for (ToolDisplay& t : m_tools) {
    t.wanted.fill(false);
    t.drawn.fill(false);
  }
  m_outlinesDrawn = false;
}

// Drawing an outline again by XOR at its drawn position restores the pixels under it. The wanted
// positions stay, so the next FlushTool puts the outlines back. Because outline changes the
// selected window and pen, both are saved first and restored after: the window only when one was
// selected, the pen only when set.
void PlotView::liftOutlines() {
  if (!m_outlinesDrawn || m_canvas == nullptr) return;
  const int window = m_selectedWindow;
  const PenState pen = m_pen;
  for (int c = 0; c < 2; ++c) {
    ToolDisplay& t = m_tools[static_cast<std::size_t>(c)];
    for (int view = 1; view <= kViewCount; ++view) {
      const std::size_t w = static_cast<std::size_t>(view - 1);
      if (!t.drawn[w]) continue;
      outline(c + 1, view, t.drawnAt[w]);
      t.drawn[w] = false;
    }
  }
  m_outlinesDrawn = false;
  if (window != 0) selectWindow(window);
  if (pen.set) setPen(pen.colour, pen.style, pen.xorMode);
}

void PlotView::SetToolShape(int channel, ToolShape shape) {
  // An outline must be erased with the shape that drew it, so it is lifted before the shape
  // changes.
  liftOutlines();
  m_tools[channelIndex(channel)].shape = std::move(shape);
}

void PlotView::FlushTool() {
  if (m_canvas == nullptr) return;
  for (int c = 0; c < 2; ++c) {
    ToolDisplay& t = m_tools[static_cast<std::size_t>(c)];
    for (int view = 1; view <= kViewCount; ++view) {
      const std::size_t w = static_cast<std::size_t>(view - 1);
      // An outline shows only when it is requested, its view is visible and the tools option is
      // on.
      const bool wanted = t.wanted[w] && m_views.Visible(view) && m_ctx.format.Use(kOptTools);
      // Erasing comes first: an outline that has moved or is no longer wanted is XORed away at its
      // old position before the redraw, so the old and new outlines never both remain.
      if (t.drawn[w] && (!wanted || !(t.drawnAt[w] == t.wantedAt[w]))) {
        outline(c + 1, view, t.drawnAt[w]);
        t.drawn[w] = false;
      }
      if (wanted && !t.drawn[w]) {
        outline(c + 1, view, t.wantedAt[w]);
        t.drawn[w] = true;
        t.drawnAt[w] = t.wantedAt[w];
        m_outlinesDrawn = true;
      }
    }
  }
}

void PlotView::outline(int channel, int view, const Point3& at) {
  const ToolShape& shape = m_tools[channelIndex(channel)].shape;
  const Projector p = m_views.ProjectorFor(view, channel);
  selectWindow(view);
  setPen(kToolColour, 1, true);
  // With the tip option on and a ball radius set, the outline is raised by that radius along d.
  const double lift = m_ctx.format.Use(kOptTip) && shape.ballRadius > 0.0 ? shape.ballRadius : 0.0;
  const int solidLayer =
      m_store != nullptr ? m_store->layers().solidLayer() : SolidLayerFromSetting(m_ctx.format.solidLayer);
  // count includes skipped records, so kMaxToolOutline limits the records read, not the records
  // drawn; the end marker can stop the list earlier.
  int count = 0;
  for (const ToolOutlineRecord& r : shape.outline) {
    if (r.kind == kToolOutlineEnd || count >= kMaxToolOutline) break;
    ++count;
    // Records on the solid layer are not drawn as outline.
    if (r.layer == solidLayer) continue;
    const auto& q = r.p;
    switch (r.kind) {
      case kToolOutlineLine:
        lineInWindow(view, p, moved(at, q[0], q[1], q[2] + lift), moved(at, q[3], q[4], q[5] + lift));
        break;
      case kToolOutlineArc:
      case kToolOutlineCircle: {
        PathSegment arc;
        arc.kind = SegmentKind::Arc;
        // An outline view of -2 puts the arc in the XZ plane, -3 in YZ, and any other value in XY;
        // circles pass both angles as 0.
        arc.plane = r.view == -2 ? kPlaneXZ : r.view == -3 ? kPlaneYZ : kPlaneXY;
        arc.centre = moved(at, q[0], q[1], q[2] + lift);
        arc.radius = q[3];
        arc.angle1 = r.kind == kToolOutlineArc ? q[4] : 0.0;
        arc.angle2 = r.kind == kToolOutlineArc ? q[5] : 0.0;
        arcInWindow(view, p, arc);
        break;
      }
      case kToolOutlinePoint:
        pointMark(view, p, moved(at, q[0], q[1], q[2] + lift), kToolColour, true);
        break;
      default:
        break;
    }
  }
}

void PlotView::removeOutline(int channel, int view) {
  // Only the request is recorded here and in showOutline; the screen changes at the next
  // FlushTool. Views count from 1.
  m_tools[channelIndex(channel)].wanted[static_cast<std::size_t>(view - 1)] = false;
}

void PlotView::showOutline(int channel, int view, const Point3& at) {
  ToolDisplay& t = m_tools[channelIndex(channel)];
  t.wanted[static_cast<std::size_t>(view - 1)] = true;
  t.wantedAt[static_cast<std::size_t>(view - 1)] = at;
}

std::uint32_t PlotView::stampColour() const {
  // Setting 1 takes the store's current colour, or the shared one when there is no store; setting
  // 2 always takes the shared one; any other value paints with the background colour.
  switch (m_ctx.format.solidToolColor) {
    case 1:
      return m_store != nullptr ? m_store->currentColour() : m_ctx.engine.shared.currentColour;
    case 2:
      return m_ctx.engine.shared.currentColour;
    default:
      return m_background;
  }
}

void PlotView::stamp(int channel, const Point3& at, std::uint32_t colour) {
  const ToolSilhouette& silhouette = m_tools[channelIndex(channel)].shape.silhouette;
  if (silhouette.empty()) return;
  // Outlines are lifted first, because stamping under an XOR outline would let its later erasure
  // flip the stamped pixels.
  liftOutlines();
  // A lathe with mirroring on gets a second copy with v negated.
  const bool mirrored = IsLathe(m_ctx.format) && m_ctx.format.mirrorLatheCad;
  std::vector<PixelPoint> points;
  for (int view = 1; view <= kViewCount; ++view) {
    if (!m_views.Visible(view)) continue;
    selectWindow(view);
    const Projector p = m_views.ProjectorFor(view, channel);
    const PixelPoint off = m_views.WindowOffset(view);
    for (int copy = 0; copy < (mirrored ? 2 : 1); ++copy) {
      const double sign = copy == 0 ? 1.0 : -1.0;
      auto pixel = [&](double h, double v) {
        double x, y;
        p.Pixel({h, sign * v, at.d}, x, y);
        return PixelPoint{clampInt(std::round(x) + off.x), clampInt(std::round(y) + off.y)};
      };
      if (!silhouette.polygon.empty()) {
        points.clear();
        for (const ToolSilhouette::Corner& c : silhouette.polygon)
          points.push_back(pixel(at.h + c.h, at.v + c.v));
        m_canvas->FillPolygon(points.data(), static_cast<int>(points.size()), colour);
      }
      for (const ToolSilhouette::Disc& d : silhouette.circles) {
        const PixelPoint c = pixel(at.h + d.h, at.v + d.v);
        const int rx = clampInt(std::round(d.radius * std::fabs(p.scaleH)));
        const int ry = clampInt(std::round(d.radius * std::fabs(p.scaleV)));
        // The box is right- and bottom-exclusive, hence the +1: a radius of 2 pixels gives a box 5
        // pixels wide centred on c.
        m_canvas->FillEllipse(c.x - rx, c.y - ry, c.x + rx + 1, c.y + ry + 1, colour);
      }
    }
  }
}

void PlotView::DrawTool(int channel, int window, int stage, const Point3& at) {
  if (m_canvas == nullptr || window < 1 || window > kViewCount) return;
  const bool tools = m_ctx.format.Use(kOptTools);
  if (stage == 0) {
    removeOutline(channel, window);
    // stamp covers every visible view itself, so it runs only on the top view's call rather than
    // once per window.
    if (solid() && window == kViewTop) stamp(channel, at, stampColour());
  } else if (tools && m_views.Visible(window)) {
    showOutline(channel, window, at);
  }
}

void PlotView::DrawToolAt(int channel, const Point3& at) {
  // Requests the outline as stage 1 in each visible view, then records the position.
  for (int view = 1; view <= kViewCount; ++view)
    if (m_views.Visible(view)) DrawTool(channel, view, 1, at);
  m_tools[channelIndex(channel)].position = at;
}

bool PlotView::ModelToPixel(const Point3& at, int& x, int& y) const {
  if (m_canvas == nullptr) return false;
  const ScreenPoint s = m_views.ProjectPoint(kViewTop, at, 1);
  const PixelPoint off = m_views.WindowOffset(kViewTop);
  // Far outside the canvas every pixel reads as nothing; the sampling goes on.
  constexpr std::int64_t kLimit = 1000000000;
  // Clamped to ±1e9 so that the cast to int stays in range for far-off points.
  x = static_cast<int>(std::clamp<std::int64_t>(s.x, -kLimit, kLimit)) + off.x;
  y = static_cast<int>(std::clamp<std::int64_t>(s.y, -kLimit, kLimit)) + off.y;
  return true;
}

bool PlotView::PartAt(int x, int y) const {
  // True only when the pixel equals the part colour exactly; false when there is no canvas.
  return m_canvas != nullptr && m_canvas->Pixel(x, y) == m_partColour;
}

}  // namespace varnek
