// The drawing of the CAD element store into the plot windows: each element in its colour by
// state, the kinds shown only in their own pane, the mirrored copy of a lathe drawing, the filled
// solid layer, the limits a redraw can have, and Escape during a long redraw.
//
// Nothing here allocates per element: elements are read in place, the mirrored copy lives on
// the stack and the solid layer's corners go into a buffer the view keeps between redraws.
#include <algorithm>
#include <cmath>

#include "cad/element_display.h"
#include "cad/element_store.h"
#include "engine/arc_math.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

constexpr std::int64_t kPixelLimit = 100000000;

int toInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -kPixelLimit, kPixelLimit));
}

// The model point of two coordinates given in a pane's own plane: X and Y in the Top pane (and
// the User pane), X and Z in the Front pane, Y and Z in the Right pane.
Point3 panePoint(int pane, double a, double b) {
  switch (pane) {
    case kViewFront:
      return {a, 0.0, b};
    case kViewRight:
      return {0.0, a, b};
    default:
      return {a, b, 0.0};
  }
}

// A full circle of the solid layer: a CIRCLE, or an ARC from 0 to 360.
bool fullCircle(const CadElement& e) {
  return e.type == ElementType::Circle || (e.type == ElementType::Arc && e.p[4] == 0.0 && e.p[5] == 360.0);
}

}  // namespace

void PlotView::DrawElement(int view, const CadElement& e) {
  if (m_canvas == nullptr || !m_views.Visible(view)) return;
  liftOutlines();
  selectWindow(view);
  drawElementIn(view, m_views.ProjectorFor(view, 1), e);
}

// One element through the window's projection, in its colour by state.
void PlotView::drawElementIn(int view, const Projector& p, const CadElement& e) {
  const std::uint32_t colour = DrawingColour(e, m_background, false);
  const auto& q = e.p;
  // Screen direction of an angle given in the pane's plane, for arrowheads. The barbs of an
  // arrowhead lie along the angle from the tip (along the element it sits on), so the head
  // points the other way.
  auto headDirection = [&](double angle, double& dx, double& dy) {
    const Point3 d = panePoint(view, -CosDegrees(angle), -SinDegrees(angle));
    double sh, sv;
    p.Screen(d, sh, sv);
    dx = sh * p.scaleH;
    dy = sv * p.scaleV;
  };
  switch (e.type) {
    case ElementType::Line:
      setPen(colour, e.style, false);
      lineInWindow(view, p, {q[0], q[1], q[2]}, {q[3], q[4], q[5]});
      break;
    case ElementType::Arc:
    case ElementType::Circle: {
      PathSegment arc;
      arc.kind = SegmentKind::Arc;
      arc.plane = kPlaneXY;
      arc.centre = {q[0], q[1], q[2]};
      arc.radius = q[3];
      // A CIRCLE is the full turn; equal angles make arcInWindow draw one.
      arc.angle1 = e.type == ElementType::Arc ? q[4] : 0.0;
      arc.angle2 = e.type == ElementType::Arc ? q[5] : 0.0;
      setPen(colour, e.style, false);
      arcInWindow(view, p, arc);
      break;
    }
    case ElementType::Point:
      pointMark(view, p, {q[0], q[1], q[2]}, colour, false);
      break;
    case ElementType::Text: {
      const ScreenPoint s = p.Project(panePoint(view, q[0], q[1]));
      const PixelPoint off = m_views.WindowOffset(view);
      const double height = TextHeight(e) * std::fabs(p.scaleH);
      if (height >= 1.0 && height < 10000.0)
        m_canvas->Text(toInt(s.x + off.x), toInt(s.y + off.y), static_cast<int>(std::lround(height)),
                       e.text(), colour);
      break;
    }
    case ElementType::Arrow: {
      double dx, dy;
      headDirection(q[3], dx, dy);
      arrowHead(view, p.Project({q[0], q[1], q[2]}), dx, dy, colour);
      break;
    }
    case ElementType::Leader: {
      // A line from the start (P3, P4) to the end (P1, P2), the head at the end with its barbs
      // back along the line.
      setPen(colour, 1, false);
      const Point3 end = panePoint(view, q[0], q[1]);
      lineInWindow(view, p, panePoint(view, q[2], q[3]), end);
      double dx, dy;
      headDirection(q[4], dx, dy);
      arrowHead(view, p.Project(end), dx, dy, colour);
      break;
    }
    case ElementType::Witness:
      setPen(colour, 1, false);
      lineInWindow(view, p, panePoint(view, q[0], q[1]), panePoint(view, q[3], q[4]));
      break;
    default:
      break;
  }
}

bool PlotView::DrawElements(RedrawLimit limit) {
  if (m_canvas == nullptr) return true;
  liftOutlines();
  m_elementsSinceEscapeCheck = 0;
  bool going = true;
  for (int view = 1; view <= kViewCount && going; ++view) {
    if (!m_views.Visible(view)) continue;
    selectWindow(view);
    going = drawElements(view, limit);
  }
  m_canvas->ResetClip();
  m_selectedWindow = 0;
  return going;
}

bool PlotView::drawElements(int view, RedrawLimit limit) {
  if (m_store == nullptr) return true;
  const LayerTable& layers = m_store->layers();
  const bool mirrored = IsLathe(m_ctx.format) && m_ctx.format.mirrorLatheCad;
  const Projector p = m_views.ProjectorFor(view, 1);
  const int count = m_store->count();
  for (int slot = 1; slot <= count; ++slot) {
    const CadElement* e = m_store->Get(slot);
    if (e == nullptr) continue;
    if (++m_elementsSinceEscapeCheck >= kElementsPerEscapeCheck) {
      m_elementsSinceEscapeCheck = 0;
      if (m_ctx.ui.CheckEscape()) return false;
    }
    if (!InRedraw(limit, slot, *e, layers) || !DrawnInPane(*e, view)) continue;
    // The tool path's elements (the moves kept while plotting and the flashed segment) are
    // drawn from the kept tool path.
    if (e->state == ElementState::Scratch) continue;
    drawElementIn(view, p, *e);
    CadElement copy;
    if (mirrored && MirroredLatheCopy(*e, copy)) drawElementIn(view, p, copy);
  }
  return true;
}

// With solid display (or "Draw Solid Layer") the POINT elements of the solid layer, in slot
// order, are one polygon filled in silver, and its full circles are filled discs; a lathe
// drawing with the mirrored copy gets them mirrored as well.
void PlotView::drawSolidLayer(int view) {
  if (m_store == nullptr) return;
  const LayerTable& layers = m_store->layers();
  if (!solid() && !layers.drawSolidLayer()) return;
  fillSolidShapes(view, 1.0);
  if (IsLathe(m_ctx.format) && m_ctx.format.mirrorLatheCad) fillSolidShapes(view, -1.0);
}

void PlotView::fillSolidShapes(int view, double mirror) {
  const int solidLayer = m_store->layers().solidLayer();
  const std::uint32_t colour = kPalette[kPaletteSilver];
  const Projector p = m_views.ProjectorFor(view, 1);
  const PixelPoint off = m_views.WindowOffset(view);
  auto pixel = [&](double h, double v) {
    const ScreenPoint s = p.Project({h, v, 0.0});
    return PixelPoint{toInt(s.x + off.x), toInt(s.y + off.y)};
  };
  m_solidPolygon.clear();
  m_store->ForEach([&](int, const CadElement& e) {
    if (e.live() && e.layer == solidLayer && e.type == ElementType::Point)
      m_solidPolygon.push_back(pixel(e.p[0], mirror * e.p[1]));
  });
  if (m_solidPolygon.size() >= 3)
    m_canvas->FillPolygon(m_solidPolygon.data(), static_cast<int>(m_solidPolygon.size()), colour);
  m_store->ForEach([&](int, const CadElement& e) {
    if (!e.live() || e.layer != solidLayer || !fullCircle(e)) return;
    const PixelPoint centre = pixel(e.p[0], mirror * e.p[1]);
    const int rx = static_cast<int>(std::min(1e8, std::round(std::fabs(e.p[3] * p.scaleH))));
    const int ry = static_cast<int>(std::min(1e8, std::round(std::fabs(e.p[3] * p.scaleV))));
    m_canvas->FillEllipse(centre.x - rx, centre.y - ry, centre.x + rx + 1, centre.y + ry + 1, colour);
  });
}

}  // namespace varnek
