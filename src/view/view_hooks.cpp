/*
 * Forwards engine events and plot-driver calls to one PlotView. Straight and Arc moves go to the
 * turret animation only when the format has twin turrets; drawn pieces, marks and tool displays go
 * to the view for every channel, and pixel and part queries are answered by the view. The width
 * and centre hooks change the current view's zoom state and call Recompute before Redraw, so the
 * redraw uses the new scale and origin.
 */
#include "view/view_hooks.h"

#include "engine/context.h"
#include "view/plot_view.h"

namespace varnek {

void ViewEngineListener::Straight(Context& c, int ch, const PathSegment& m) {
  if (c.format.twinTurrets) m_view.NoteTurretMove(ch, m);
}

void ViewEngineListener::Arc(Context& c, int ch, const PathSegment& m) {
  if (c.format.twinTurrets) m_view.NoteTurretMove(ch, m);
}

void ViewEngineListener::PathDrawn(Context&, int, const PathSegment& piece) {
  m_view.AddSegment(piece);
}

void ViewEngineListener::MarkDrawn(Context&, int, const PointMark& mark) {
  m_view.AddPointMark(mark);
}

void ViewEngineListener::ToolShown(Context&, int ch, const PathSegment& m) {
  m_view.ShowTool(ch, m);
}

void ViewEngineListener::ToolAt(Context&, int ch, const Point3& at) {
  m_view.DrawToolAt(ch, at);
}

bool ViewEngineListener::ModelToPixel(const Point3& at, int& x, int& y) const {
  return m_view.ModelToPixel(at, x, y);
}

bool ViewEngineListener::PartAt(int x, int y) const {
  return m_view.PartAt(x, y);
}

void ViewPlotHooks::Redraw(Context&) {
  m_view.Redraw();
}

void ViewPlotHooks::SetViewWidth(Context&, double width) {
  // The window shows `width` model units across: plot height = width x height / (2 x width px).
  ViewSet& views = m_view.views();
  // Rejects zero, negative and NaN widths, since a NaN also fails the comparison.
  if (!(width > 0.0)) return;
  const int view = views.current();
  // Example: width 20 units in a 640 x 480 window gives plotHeight 20 x 480 / 1280 = 7.5, so the
  // scale is 240 / 7.5 = 32 px per unit and 640 px span 20 units.
  views.state(view).plotHeight = width * views.windowHeight() / (2.0 * views.windowWidth());
  views.Recompute(view);
  m_view.Redraw();
}

void ViewPlotHooks::SetViewCentre(Context&, double h, double v) {
  ViewSet& views = m_view.views();
  const int view = views.current();
  views.state(view).centreH = h;
  views.state(view).centreV = v;
  views.Recompute(view);
  m_view.Redraw();
}

void ViewPlotHooks::AnimatePair(Context&) {
  m_view.AnimatePending();
}

void ViewPlotHooks::SolidDisplayOff(Context&) {
  m_view.SolidDisplayOff();
}

}  // namespace varnek
