#pragma once

#include <string_view>

#include "engine/engine_hooks.h"
#include "nc/plot_hooks.h"

namespace varnek {

class PlotView;

// The engine's calls that the plot view answers: the tool display along each move, the tool
// drawn at a point, the crash check's pixels and, with twin turrets, the moves to animate. Every
// other call goes on to the hooks that were installed before.
class ViewEngineHooks : public ChainedEngineHooks {
public:
  explicit ViewEngineHooks(PlotView& view) : m_view(view) {}

  void MoveDone(Context& c, int ch, const PathSegment& m) override;
  void ShowTool(Context& c, int ch, const PathSegment& m) override;
  void DrawToolAt(Context& c, int ch, const Point3& at) override;
  bool ModelToPixel(Context& c, const Point3& at, int& x, int& y) override;

private:
  PlotView& m_view;
};

// The plot driver's calls that belong to the view: "TRD " redraw, "TW " window width, "TC "
// window centre, and the twin-turret animation after each pair of blocks. The desktop program
// derives its own driver hooks from this class.
class ViewPlotHooks : public PlotHooks {
public:
  explicit ViewPlotHooks(PlotView& view) : m_view(view) {}

  void Redraw(Context&) override;
  void SetViewWidth(Context&, double width) override;
  void SetViewCentre(Context&, double h, double v) override;
  void AnimatePair(Context&) override;

protected:
  PlotView& view() const { return m_view; }

private:
  PlotView& m_view;
};

}  // namespace varnek
