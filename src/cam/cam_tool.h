#pragma once

// The tool as the tool-path commands see it: the offset distance they keep from the geometry and
// the nose data of a lathe tool. The commands take it as plain input; ToolForCam reads it from
// the program's state (the current turret's tool record, tool radius offset and tool nose).

#include <string>

#include "cad/geometry.h"

namespace varnek {

class Context;

struct CamTool {
  double radius = 0.0;  // tool (nose) radius
  double offset = 0.0;  // tool radius offset added to the radius
  double width = 0.0;   // nose width; above 0 for a grooving tool
  double angle = 0.0;   // nose angle, degrees
  int orientation = 0;
  double centreX = 0.0;  // programmed point to nose centre: radial
  double centreZ = 0.0;  // and axial
  std::string name;

  // The offset distance of every command: tool radius + tool offset.
  double distance() const { return radius + offset; }
};

// The current turret (1 or 2).
int CamTurret(const Context& ctx);
// The tool of the current turret.
CamTool ToolForCam(const Context& ctx);
// Stores the tool offset of the current turret.
void SetCamToolOffset(Context& ctx, double offset);
// Stores the nose orientation of the current turret's tool.
void SetCamToolOrientation(Context& ctx, int orientation);
// Where the plot left the current turret's tool: the channel's machine position with the shifts
// of its moves, in the drawing's frame (a lathe's axial Z first, its radial X second).
Point2 PlotToolPosition(const Context& ctx);

}  // namespace varnek
