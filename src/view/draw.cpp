// Drawing of segments, arcs, marks and arrows into the plot windows.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad/element_display.h"
#include "cad/element_store.h"
#include "engine/arc_math.h"
#include "engine/context.h"
#include "view/path_elements.h"
#include "view/plot_view.h"
#include "view/raster.h"

namespace varnek {

namespace {

// Without "Clip Draw" a segment is still cut once an end lies this far outside the window, so
// the canvas never sees a huge coordinate. The cut changes no pixel.
constexpr std::int64_t kSafeMargin = 4096;
// Arrowheads: barbs 13 pixels back from the tip at 20 degrees, the notch 7 pixels back.
constexpr double kBarbLength = 13.0;
constexpr double kBarbAngle = 20.0;
constexpr double kNotchLength = 7.0;

// Clamps to plus or minus 100000000 before the narrowing cast, so a point far off any canvas still
// fits an int: 5000000000 becomes 100000000.
int toInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -100000000, 100000000));
}

// The part of the segment inside [0, w - 1] x [0, h - 1]; false when none.
bool cutAtWindow(ScreenPoint& a, ScreenPoint& b, std::int64_t w, std::int64_t h) {
  // The segment is a + t(b - a) for t from 0 to 1; ClipRange narrows t0 and t1 to the part inside
  // the rectangle, and the new ends are the points at those parameters rounded to whole pixels.
  const double x1 = static_cast<double>(a.x), y1 = static_cast<double>(a.y);
  const double dx = static_cast<double>(b.x) - x1, dy = static_cast<double>(b.y) - y1;
  double t0 = 0.0, t1 = 1.0;
  if (!ClipRange(x1, y1, dx, dy, 0.0, 0.0, static_cast<double>(w - 1), static_cast<double>(h - 1), t0, t1))
    return false;
  const ScreenPoint na{std::llround(x1 + t0 * dx), std::llround(y1 + t0 * dy)};
  const ScreenPoint nb{std::llround(x1 + t1 * dx), std::llround(y1 + t1 * dy)};
  a = na;
  b = nb;
  return true;
}

}  // namespace

// Screen length of the arc over 10 pixels per chord, held between 10 and 360: radius 10, sweep 90
// and scale 20 give about 314 pixels and 31 chords. The negated test sends an infinite or NaN
// length to 360; a negative scale gives a negative count, raised to 10.
int ArcChordCount(double radius, double sweep, double scale) {
  const double pixels = (2.0 * std::numbers::pi * radius * sweep / 360.0) * scale;
  if (!(pixels < 3600.0)) return 360;
  const int n = static_cast<int>(pixels / 10.0);
  return std::clamp(n, 10, 360);
}

void PlotView::selectWindow(int view) {
  // The clip is set only when the window changes, so code that resets the canvas clip must also
  // reset m_selectedWindow, as DrawElements does by setting it to 0.
  if (m_selectedWindow == view || m_canvas == nullptr) return;
  const PixelPoint off = m_views.WindowOffset(view);
  m_canvas->SetClip(off.x, off.y, off.x + m_views.windowWidth(), off.y + m_views.windowHeight());
  m_selectedWindow = view;
}

void PlotView::setPen(std::uint32_t colour, int style, bool xorMode) {
  // SetPen is skipped when colour, style code and XOR mode match the last pen; while m_pen.set is
  // false the pen is always set. The width is always 1.
  if (m_pen.set && m_pen.colour == colour && m_pen.style == style && m_pen.xorMode == xorMode) return;
  m_canvas->SetPen(colour, PenStyleForCode(style), 1, xorMode);
  m_pen = {colour, style, xorMode, true};
}

void PlotView::drawPixels(int view, ScreenPoint a, ScreenPoint b) {
  // a and b are pixels relative to the window; its canvas offset is added only at the end.
  const std::int64_t w = m_views.windowWidth(), h = m_views.windowHeight();
  // Both ends left of, above, right of or below the window: nothing of it can show.
  if ((a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) || (a.x >= w && b.x >= w) || (a.y >= h && b.y >= h))
    return;
  const MachineFormat& f = m_ctx.format;
  // With Clip Draw the margin is maxClip, a negative value read as 0. Only an end beyond the
  // margin triggers the cut: in an 800-pixel-wide window without Clip Draw an end at x 5000 lies
  // past 799 + 4096 = 4895 and is cut, one at x 4000 is passed on whole.
  const std::int64_t limit = f.clipDraw ? std::max(0, f.maxClip) : kSafeMargin;
  auto far = [&](const ScreenPoint& p) {
    return p.x < -limit || p.y < -limit || p.x > w - 1 + limit || p.y > h - 1 + limit;
  };
  if ((far(a) || far(b)) && !cutAtWindow(a, b, w, h)) return;
  const PixelPoint off = m_views.WindowOffset(view);
  m_canvas->Line(toInt(a.x + off.x), toInt(a.y + off.y), toInt(b.x + off.x), toInt(b.y + off.y));
}

void PlotView::lineInWindow(int view, const Projector& p, const Point3& a, const Point3& b) {
  const ScreenPoint pa = p.Project(a);
  const ScreenPoint pb = p.Project(b);
  if (pa == pb) return;  // shorter than a pixel: nothing to draw
  drawPixels(view, pa, pb);
}

void PlotView::arcInWindow(int view, const Projector& p, const PathSegment& arc) {
  // The radius in pixels uses the horizontal scale only.
  const double sweep = CounterClockwiseSweep(arc.angle1, arc.angle2);
  const double r = std::fabs(arc.radius);
  const double pixels = r * std::fabs(p.scaleH);
  // The projected arc lies within its radius of the projected centre: off the window, skip it.
  double cx, cy;
  p.Pixel(arc.centre, cx, cy);
  const double w = m_views.windowWidth(), h = m_views.windowHeight();
  // Written negated so that a NaN centre or radius also skips the arc.
  if (!(cx + pixels >= -1.0 && cx - pixels <= w + 1.0 && cy + pixels >= -1.0 && cy - pixels <= h + 1.0))
    return;
  // An arc under a pixel in radius is drawn as its one chord from start to end.
  if (pixels < 1.0) {
    lineInWindow(view, p, ArcPoint(arc, arc.angle1), ArcPoint(arc, arc.angle1 + sweep));
    return;
  }
  // Each point comes from angle1 + i * sweep / n, not from adding a step, so the last chord ends
  // exactly at the end angle. Chords rounding to one pixel are skipped, but previous still moves
  // on.
  const int n = ArcChordCount(r, sweep, p.scaleH);
  ScreenPoint previous = p.Project(ArcPoint(arc, arc.angle1));
  for (int i = 1; i <= n; ++i) {
    const ScreenPoint next = p.Project(ArcPoint(arc, arc.angle1 + i * sweep / n));
    if (!(next == previous)) drawPixels(view, previous, next);
    previous = next;
  }
}

void PlotView::pointMark(int view, const Projector& p, const Point3& at, std::uint32_t colour, bool xorMode) {
  const ScreenPoint s = p.Project(at);
  const std::int64_t w = m_views.windowWidth(), h = m_views.windowHeight();
  // The cross reaches three pixels from its centre, so a centre up to three pixels outside the
  // window can still show part of it.
  if (s.x < -3 || s.y < -3 || s.x > w + 3 || s.y > h + 3) return;
  const PixelPoint off = m_views.WindowOffset(view);
  const int x = toInt(s.x + off.x), y = toInt(s.y + off.y);
  setPen(colour, 1, xorMode);
  // A small cross; each pixel drawn once so that XOR takes it away again.
  m_canvas->Line(x - 2, y, x + 3, y);
  m_canvas->Line(x, y - 2, x, y);
  m_canvas->Line(x, y + 1, x, y + 3);
}

void PlotView::arrowHead(int view, ScreenPoint tip, double dirX, double dirY, std::uint32_t colour) {
  const double length = std::hypot(dirX, dirY);
  if (!(length > 0.0)) return;
  const std::int64_t w = m_views.windowWidth(), h = m_views.windowHeight();
  // Barbs reach 13 pixels back from the tip, so a tip up to 20 pixels outside the window is still
  // drawn.
  if (tip.x < -20 || tip.y < -20 || tip.x > w + 20 || tip.y > h + 20) return;
  const double ux = dirX / length, uy = dirY / length;
  const PixelPoint off = m_views.WindowOffset(view);
  const double tx = static_cast<double>(tip.x + off.x), ty = static_cast<double>(tip.y + off.y);
  // A point the given distance back from the tip along the unit direction turned by the given
  // degrees: with direction (1, 0) and tip (100, 50) the barbs fall at (88, 46) and (88, 54) and
  // the notch at (93, 50).
  auto back = [&](double distance, double turn) {
    const double c = CosDegrees(turn), s = SinDegrees(turn);
    const double rx = ux * c - uy * s, ry = ux * s + uy * c;
    return PixelPoint{static_cast<int>(std::lround(tx - distance * rx)),
                      static_cast<int>(std::lround(ty - distance * ry))};
  };
  const PixelPoint points[4] = {{static_cast<int>(tx), static_cast<int>(ty)},
                                back(kBarbLength, kBarbAngle),
                                back(kNotchLength, 0.0),
                                back(kBarbLength, -kBarbAngle)};
  m_canvas->FillPolygon(points, 4, colour);
}

void PlotView::directionArrow(const PathSegment& seg) {
  if (!m_views.Visible(kViewTop)) return;
  // Flashed styles are reduced to their plain pen code before the feed test.
  const int style = seg.style >= kFlashFactor ? seg.style / kFlashFactor : seg.style;
  // Model direction of the motion at the end of the move.
  double dh, dv;
  if (seg.kind == SegmentKind::Arc) {
    // The travel direction is not stored: if the end of the counterclockwise sweep is nearer
    // seg.end than angle1's point is, the move ran counterclockwise and the tangent is that end
    // angle plus 90; otherwise it ended at angle1 going clockwise, tangent minus 90.
    const double a2 = seg.angle1 + CounterClockwiseSweep(seg.angle1, seg.angle2);
    const Point3 endCcw = ArcPoint(seg, a2);
    const bool ccw =
        std::hypot(endCcw.h - seg.end.h, endCcw.v - seg.end.v) <=
        std::hypot(ArcPoint(seg, seg.angle1).h - seg.end.h, ArcPoint(seg, seg.angle1).v - seg.end.v);
    const double endAngle = ccw ? a2 : seg.angle1;
    const double tangent = endAngle + (ccw ? 90.0 : -90.0);
    if (seg.plane != kPlaneXY) return;
    dh = CosDegrees(tangent);
    dv = SinDegrees(tangent);
  } else {
    // Straight moves get an arrow only as feed moves while no cycle is active; a zero-length move
    // has no direction.
    if (style != kStyleFeed || m_ctx.engine.shared.cycleActive) return;
    dh = seg.end.h - seg.start.h;
    dv = seg.end.v - seg.start.v;
    if (dh == 0.0 && dv == 0.0) return;
  }
  const Projector p = m_views.ProjectorFor(kViewTop, seg.channel);
  double sh, sv;
  p.Screen({dh, dv, 0.0}, sh, sv);  // linear: mirror and orientation map the direction too
  // arrowHead sets no clip itself, and the caller may have left another window selected.
  selectWindow(kViewTop);
  arrowHead(kViewTop, p.Project(seg.end), sh * p.scaleH, sv * p.scaleV, seg.colour);
}

void PlotView::flashStore(const PathSegment& seg) {
  // Freeing the slot first means it holds only the latest flashed segment.
  if (m_store == nullptr) return;
  m_store->Free(kScratchSlot);
  NewElement e;
  e.colour = seg.colour;
  e.view = 1;
  e.state = ElementState::Scratch;
  e.layer = kScratchLayer;
  e.style = seg.style;  // 10 and 20 are stored as pen 1 and 2 without marking the drawing modified
  if (seg.kind == SegmentKind::Arc) {
    e.type = ElementType::Arc;
    e.p = {seg.centre.h, seg.centre.v, seg.centre.d, seg.radius, seg.angle1, seg.angle2};
  } else {
    e.type = ElementType::Line;
    e.p = {seg.start.h, seg.start.v, seg.start.d, seg.end.h, seg.end.v, seg.end.d};
  }
  m_store->Make(kScratchSlot, e);
}

void PlotView::DrawLine(int channel, int view, std::uint32_t colour, int style, const Point3& start,
                        const Point3& end) {
  if (m_canvas == nullptr) return;
  liftOutlines();
  // A flashed feed or rapid move is stored even when this view is hidden, then drawn with the
  // plain pen code.
  if (style == kStyleFeed * kFlashFactor || style == kStyleRapid * kFlashFactor) {
    PathSegment seg;
    seg.colour = colour;
    seg.style = style;
    seg.start = start;
    seg.end = end;
    flashStore(seg);
    style /= kFlashFactor;
  }
  if (!m_views.Visible(view)) return;
  selectWindow(view);
  setPen(colour, style, false);
  lineInWindow(view, m_views.ProjectorFor(view, channel), start, end);
}

void PlotView::DrawArcSegment(int channel, int view, std::uint32_t colour, int plane, int style,
                              double angle1, double angle2, double radius, const Point3& centre) {
  if (m_canvas == nullptr) return;
  liftOutlines();
  PathSegment arc;
  arc.kind = SegmentKind::Arc;
  arc.colour = colour;
  arc.style = style;
  arc.plane = plane;
  arc.angle1 = angle1;
  arc.angle2 = angle2;
  arc.radius = radius;
  arc.centre = centre;
  if (style == kStyleFeed * kFlashFactor || style == kStyleRapid * kFlashFactor) {
    flashStore(arc);
    style /= kFlashFactor;
  }
  if (!m_views.Visible(view)) return;
  selectWindow(view);
  setPen(colour, style, false);
  arcInWindow(view, m_views.ProjectorFor(view, channel), arc);
}

void PlotView::AddSegment(const PathSegment& segment) {
  // Stored whenever the path is kept, even with no canvas or the path not shown.
  if (m_store != nullptr && KeepsPathElements(m_ctx.format, m_ctx.engine.shared))
    StorePathElement(*m_store, segment);
  if (m_canvas == nullptr || !pathShown()) return;
  liftOutlines();
  int style = segment.style;
  // The flash is stored once here and the plain style passed on, so the per-view DrawLine and
  // DrawArcSegment calls do not store it again.
  if (style == kStyleFeed * kFlashFactor || style == kStyleRapid * kFlashFactor) {
    flashStore(segment);
    style /= kFlashFactor;
  }
  for (int view = 1; view <= kViewCount; ++view) {
    if (!m_views.Visible(view)) continue;
    if (segment.kind == SegmentKind::Arc)
      DrawArcSegment(segment.channel, view, segment.colour, segment.plane, style, segment.angle1,
                     segment.angle2, segment.radius, segment.centre);
    else
      DrawLine(segment.channel, view, segment.colour, style, segment.start, segment.end);
  }
  if (m_ctx.plot.directionArrows) directionArrow(segment);
}

void PlotView::AddPointMark(const PointMark& mark) {
  if (m_store != nullptr && KeepsPathElements(m_ctx.format, m_ctx.engine.shared))
    StorePointElement(*m_store, mark);
  if (m_canvas == nullptr || !pathShown()) return;
  liftOutlines();
  for (int view = 1; view <= kViewCount; ++view) {
    if (!m_views.Visible(view)) continue;
    selectWindow(view);
    pointMark(view, m_views.ProjectorFor(view, mark.channel), mark.at, mark.colour, false);
  }
}

}  // namespace varnek
