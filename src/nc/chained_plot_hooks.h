#pragma once

#include <string>
#include <string_view>

#include "nc/plot_hooks.h"

namespace varnek {

// Plot hooks that pass every call on to the hooks installed before them, so a part that comes in
// front (the Time command, the plot status window) leaves the view drawing and the tools loading.
// A part derives from it and overrides only what it answers, calling next() where the others must
// see the call too.
class ChainedPlotHooks : public PlotHooks {
public:
  explicit ChainedPlotHooks(PlotHooks* next = nullptr) { SetNext(next); }
  ChainedPlotHooks(const ChainedPlotHooks&) = delete;
  ChainedPlotHooks& operator=(const ChainedPlotHooks&) = delete;
  void SetNext(PlotHooks* next) { m_next = next ? next : &m_none; }
  PlotHooks* next() const { return m_next; }

  void LoadTool(Context& c, int ch, std::string_view t) override { m_next->LoadTool(c, ch, t); }
  void DefineTool(Context& c, int ch, std::string_view t) override { m_next->DefineTool(c, ch, t); }
  void Redraw(Context& c) override { m_next->Redraw(c); }
  void SetViewWidth(Context& c, double w) override { m_next->SetViewWidth(c, w); }
  void SetViewCentre(Context& c, double h, double v) override { m_next->SetViewCentre(c, h, v); }
  void SwapViewAxes(Context& c, char a, char b) override { m_next->SwapViewAxes(c, a, b); }
  void DirectionArrows(Context& c, bool on) override { m_next->DirectionArrows(c, on); }
  void AptText(Context& c, std::string_view t) override { m_next->AptText(c, t); }
  void AddMinutes(Context& c, double m) override { m_next->AddMinutes(c, m); }
  void ToolRadiusOffset(Context& c, std::string_view t) override { m_next->ToolRadiusOffset(c, t); }
  bool LoadDrawing(Context& c, const std::string& p) override { return m_next->LoadDrawing(c, p); }
  std::string DrawingFolder(Context& c) override { return m_next->DrawingFolder(c); }
  void WriteOutputText(Context& c, std::string_view t) override { m_next->WriteOutputText(c, t); }
  void AnimatePair(Context& c) override { m_next->AnimatePair(c); }
  void RefreshStatus(Context& c) override { m_next->RefreshStatus(c); }
  void RepaintEditors(Context& c) override { m_next->RepaintEditors(c); }
  void TimeRunAfterLine(Context& c, int& plotLine, int& endLine) override {
    m_next->TimeRunAfterLine(c, plotLine, endLine);
  }
  void PlotReset(Context& c) override { m_next->PlotReset(c); }
  bool PreProcessorConnected(Context& c) override { return m_next->PreProcessorConnected(c); }
  std::string PreProcessorStep(Context& c, std::string_view line) override {
    return m_next->PreProcessorStep(c, line);
  }
  void RunPreProcessorScript(Context& c, std::string_view line) override { m_next->RunPreProcessorScript(c, line); }
  void ReloadPreProcessorScript(Context& c) override { m_next->ReloadPreProcessorScript(c); }
  void PickCommand(Context& c, int kind) override { m_next->PickCommand(c, kind); }
  void InsertCommand(Context& c, int kind) override { m_next->InsertCommand(c, kind); }

private:
  PlotHooks* m_next = nullptr;
  PlotHooks m_none;
};

// Takes `hooks` out of the chain that starts at `head`: when it is the head, the head becomes
// what it passes on to; when a chained part further down passes on to it, that part now passes
// on past it. Parts installed after it stay where they are. Returns the new head.
inline PlotHooks* RemovePlotHooks(PlotHooks* head, ChainedPlotHooks* hooks) {
  if (head == hooks) return hooks->next();
  for (PlotHooks* h = head; h != nullptr;) {
    auto* chained = dynamic_cast<ChainedPlotHooks*>(h);
    if (chained == nullptr) break;
    if (chained->next() == hooks) {
      chained->SetNext(hooks->next());
      break;
    }
    h = chained->next();
  }
  return head;
}

}  // namespace varnek
