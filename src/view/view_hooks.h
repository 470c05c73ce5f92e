#pragma once

#include <string_view>

#include "engine/engine_events.h"
#include "engine/view_port.h"
#include "nc/plot_hooks.h"

namespace varnek {

class PlotView;

// The engine's events the plot view follows: the pieces and marks it draws, the tool display
// along each move and at a point, and with twin turrets the moves to animate. It also tells the
// crash check the pixel of a model point.
class ViewEngineListener : public EngineListener, public ModelPixels {
public:
  explicit ViewEngineListener(PlotView& view) : m_view(view) {}

  void Straight(Context& c, int ch, const PathSegment& m) override;
  void Arc(Context& c, int ch, const PathSegment& m) override;
  void PathDrawn(Context& c, int ch, const PathSegment& piece) override;
  void MarkDrawn(Context& c, int ch, const PointMark& mark) override;
  void ToolShown(Context& c, int ch, const PathSegment& m) override;
  void ToolAt(Context& c, int ch, const Point3& at) override;
  bool ModelToPixel(const Point3& at, int& x, int& y) const override;
  bool PartAt(int x, int y) const override;

private:
  PlotView& m_view;
};

// The plot driver's calls that belong to the view: "TRD " redraw, "TW " window width, "TC "
// window centre, the twin-turret animation after each pair of blocks, and solid display off for
// the Time command. The desktop program
// derives its own driver hooks from this class.
class ViewPlotHooks : public PlotHooks {
public:
  explicit ViewPlotHooks(PlotView& view) : m_view(view) {}

  void Redraw(Context&) override;
  void SetViewWidth(Context&, double width) override;
  void SetViewCentre(Context&, double h, double v) override;
  void AnimatePair(Context&) override;
  void SolidDisplayOff(Context&) override;

protected:
  PlotView& view() const { return m_view; }

private:
  PlotView& m_view;
};

}  // namespace varnek
