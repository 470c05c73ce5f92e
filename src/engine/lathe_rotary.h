#pragma once

#include <string_view>

#include "engine/engine_strategies.h"

namespace varnek {

struct MachineState;

// Lathe cycles that one block expands into several moves, rotary words (A, B, C) and rotary
// moves drawn as arcs about their axis. The Context owns one and gives it to the engine as its
// lathe cycle and rotary strategies.
class LatheRotary : public LatheCycleExpansion, public RotaryMoves {
public:
  // Most plunges one G75 grooving block makes; a step that would need more stops there with a
  // warning.
  static constexpr long kMaxPlunges = 10000;

  // A, B and C of the block: the rotary values, the axis rotation of each word's axis and the
  // pending rotary move.
  void Words(Context& ctx, int channel, std::string_view block) override;
  // The pending rotary move drawn as an arc about the centre of its axis rotation.
  bool Move(Context& ctx, int channel, const Point3& start, const Point3& end) override;
  // G92, G32 and G76 threading (Fanuc), the G75 chamfer (Okuma), the G74 contour and the G75
  // grooving cycle. True when the block ends here.
  bool Expand(Context& ctx, int channel, std::string_view block) override;

private:
  bool threadCycles(Context& ctx, int channel, std::string_view block);
  bool chamfer(Context& ctx, int channel, std::string_view block);
  bool contour(Context& ctx, int channel, std::string_view block);
  void grooving(Context& ctx, int channel, std::string_view block);

  // Contours being plotted (a G74 inside a contour does not start another one).
  int m_contourDepth = 0;
};

}  // namespace varnek
