#pragma once

#include <string_view>

#include "engine/engine_hooks.h"
#include "nc/plot_hooks.h"

namespace varnek {

class PlotView;

// The engine's calls that the plot view answers: the tool display along each move, the tool
// drawn at a point, the crash check's pixels and, with twin turrets, the moves to animate. Every
// other call goes on to the hooks that were installed before.
class ViewEngineHooks : public EngineHooks {
public:
  explicit ViewEngineHooks(PlotView& view) : m_view(view) {}
  void SetNext(EngineHooks* next) { m_next = next ? next : &m_none; }
  EngineHooks* next() const { return m_next; }

  void TimeStrings(Context& c, int ch, std::string_view b) override { m_next->TimeStrings(c, ch, b); }
  bool MacroCallForG(Context& c, int ch, std::string_view b) override {
    return m_next->MacroCallForG(c, ch, b);
  }
  void ProgramNumberSeen(Context& c, int ch, double n) override { m_next->ProgramNumberSeen(c, ch, n); }
  void TimeDwell(Context& c, int ch, double s) override { m_next->TimeDwell(c, ch, s); }
  void RotaryWords(Context& c, int ch, std::string_view b) override { m_next->RotaryWords(c, ch, b); }
  bool RotaryMove(Context& c, int ch, const Point3& s, const Point3& e) override {
    return m_next->RotaryMove(c, ch, s, e);
  }
  void CompensationReset(Context& c, int ch) override { m_next->CompensationReset(c, ch); }
  void CompensationStart(Context& c, int ch, int side) override { m_next->CompensationStart(c, ch, side); }
  void CompensateMove(Context& c, int ch, const Point3& s, Point3& e, Point3* centre) override {
    m_next->CompensateMove(c, ch, s, e, centre);
  }
  bool ExpandLatheCycle(Context& c, int ch, std::string_view b) override {
    return m_next->ExpandLatheCycle(c, ch, b);
  }
  void CallAndReturn(Context& c, int ch, std::string_view b) override { m_next->CallAndReturn(c, ch, b); }
  void BlockDone(Context& c, int ch, std::string_view b) override { m_next->BlockDone(c, ch, b); }
  void SolidCutMove(Context& c, int ch, const Point3& s, const Point3& e) override {
    m_next->SolidCutMove(c, ch, s, e);
  }
  void MoveDone(Context& c, int ch, const PathSegment& m) override;
  void Apt(Context& c, int ch, AptEvent e) override { m_next->Apt(c, ch, e); }
  void ShowTool(Context& c, int ch, const PathSegment& m) override;
  void DrawToolAt(Context& c, int ch, const Point3& at) override;
  bool ModelToPixel(Context& c, const Point3& at, int& x, int& y) override;

private:
  PlotView& m_view;
  EngineHooks m_none;
  EngineHooks* m_next = &m_none;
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
