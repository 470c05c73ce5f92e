#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "base/automation_client.h"
#include "engine/engine_events.h"

namespace varnek {

// The SolidWorks side of the plot, on a mill, for every move while "Move Assembly" or "Cut Part in
// Solidworks" is on, sent to the partner's active document (nothing when it has none or is not
// there):
// - "Move Assembly", once a block that moved is done: the assembly's axis parameters "D1@Xaxis@<name>.Part"
// (and Y, Z; with the
//   "Rotary" option A, B, C in radians) get the axis values through "SetSystemValue", each group
//   followed by "EditRebuild". The axis names are the machine's SolidWorks axis names; an axis
//   without a name is left alone.
// - "Cut Part in Solidworks": the tool's swept outline is sketched on "PlaneZero" in metres and cut
//   through the depth of the move below Z 0.
class SolidWorksListener : public EngineListener {
public:
  // The sketch scale: the model is in inches, the partner works in metres.
  static constexpr double kMetres = 0.0254;
  // The channel's cutter radius in model units; the default takes the radius compensation's tool.
  using ToolRadius = std::function<double(const Context&, int channel)>;

  explicit SolidWorksListener(AutomationClient* partner = nullptr) : m_partner(partner) {}
  void SetPartner(AutomationClient* partner) { m_partner = partner; }
  void SetToolRadius(ToolRadius radius) { m_radius = std::move(radius); }

  void Straight(Context& ctx, int channel, const PathSegment& move) override;
  void Arc(Context& ctx, int channel, const PathSegment& move) override;
  void BlockEnd(Context& ctx, int channel, std::string_view block) override;
  // A new plot sends every rotary axis again.
  void PlotReset(Context& ctx) override;

private:
  // A move of a mill: notes it for the assembly; true when it is to be cut now.
  bool begin(Context& ctx, int channel);
  bool activeDocument();
  void moveAssembly(Context& ctx, int channel);
  void call(std::string_view member, std::vector<AutomationArg> args);
  void startCut();
  void endCut(double depth);
  void sketchLine(double x1, double y1, double x2, double y2);
  // An arc about (cx, cy) from the first point to the second; `direction` 1 counter-clockwise,
  // -1 clockwise.
  void sketchArc(double cx, double cy, double x1, double y1, double x2, double y2, int direction);
  void cutLine(Context& ctx, int channel, const PathSegment& move);
  void cutArc(Context& ctx, int channel, const PathSegment& move);
  double depth(const Context& ctx, int channel) const;

  AutomationClient* m_partner;
  ToolRadius m_radius;
  std::array<std::array<double, 3>, 2> m_sentRotary{};
  std::array<bool, 2> m_rotarySent{};
  std::array<bool, 2> m_moved{};
};

}  // namespace varnek
