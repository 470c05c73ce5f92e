#pragma once

#include "cadfiles/drawing_io.h"
#include "engine/context.h"
#include "prefs/shell.h"

namespace varnek {

// The drawing files' view of a context: its element store, messages, flags and drawing state,
// with the plot background and the machine settings the files depend on.
inline DrawingIo DrawingIoFor(Context& ctx) {
  DrawingIo io{ctx.elements, ctx.ui, ctx.flags, ctx.drawing};
  io.background = BackgroundRgb(ctx.format.backGroundColor);
  io.mirrorLatheCad = ctx.format.mirrorLatheCad;
  io.millCad = ctx.format.systemType == SystemType::Mill;
  io.metric = ctx.format.metric;
  return io;
}

}  // namespace varnek
