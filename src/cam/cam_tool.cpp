/*
 * Works out the current turret from the plot channel and gives the tool-path commands that
 * turret's tool data. Channel 2 selects turret 2, and any other channel selects turret 1.
 * ToolForCam combines the engine's shared tool record and radius offset with the drawing's nose
 * record. The two setters write back into those same stores. PlotToolPosition adds the move shifts
 * to the channel's machine position and converts the result into the drawing frame.
 */
#include "cam/cam_tool.h"

#include "engine/context.h"
#include "engine/frame.h"
#include "engine/offsets.h"

namespace varnek {

int CamTurret(const Context& ctx) {
  return ctx.plot.channel == 2 ? 2 : 1;
}

CamTool ToolForCam(const Context& ctx) {
  // The engine's shared arrays are zero-based, so turret 1 reads element 0, while Turret() takes
  // the turret number itself.
  const int index = CamTurret(ctx) - 1;
  const ToolNose& nose = ctx.drawing.tools.Turret(CamTurret(ctx));
  CamTool tool;
  tool.radius = ctx.engine.shared.tools[index].radius;
  tool.offset = ctx.engine.shared.toolRadiusOffset[index];
  tool.width = nose.width;
  tool.angle = nose.angle;
  tool.orientation = nose.orientation;
  tool.centreX = nose.centreX;
  tool.centreZ = nose.centreZ;
  tool.name = nose.name;
  return tool;
}

void SetCamToolOffset(Context& ctx, double offset) {
  ctx.engine.shared.toolRadiusOffset[CamTurret(ctx) - 1] = offset;
}

void SetCamToolOrientation(Context& ctx, int orientation) {
  ctx.drawing.tools.Turret(CamTurret(ctx)).orientation = orientation;
}

Point2 PlotToolPosition(const Context& ctx) {
  const MachineState& m = ctx.engine.Machine(CamTurret(ctx));
  const std::array<double, 3> shift = MoveShift(ctx, m);
  const Point3 at = ToFrame(ctx.format, m.x + shift[0], m.y + shift[1], m.z + shift[2]);
  return {at.h, at.v, at.d};
}

}  // namespace varnek
