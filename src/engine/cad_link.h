#pragma once

#include <string_view>

#include "engine/path_segment.h"
#include "engine/plot_colours.h"

namespace varnek {

class AutomationClient;
class Context;

// The link to an outside CAD program that mirrors the plot. Nothing is sent while it is not
// active (the default).
struct CadLink {
  AutomationClient* object = nullptr;
  bool active = false;
  Point3 toolPosition{100.0, 100.0, 0.0};  // kept for "maketoolmill"

  bool Sending() const { return active && object != nullptr; }
};

// Links the CAD program through `object`: calls "startacad" once, switches animation off and
// clears the rotary values of both channels. Returns the number "startacad" answered, or -1 when
// the object is not available (the link stays off).
double StartCadLink(Context& ctx, AutomationClient& object);
void StopCadLink(Context& ctx);

// The messages of the link; each does nothing while the link is not active.
void CadLinkMoveProbe(Context& ctx, double x, double y, double z);
void CadLinkMoveTool(Context& ctx, double x, double y, double z);
void CadLinkRotateAxis(Context& ctx, int axis, double change);
void CadLinkSetColor(Context& ctx, PlotRgb colour);
void CadLinkMakeToolMill(Context& ctx, double diameter, double height, double cornerRadius);

}  // namespace varnek
