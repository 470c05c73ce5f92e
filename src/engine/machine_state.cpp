/*
 * Puts one channel's machine state, and the state both channels share, back to how a plot starts.
 * The axes go to the format's home point, and the offsets, compensation, axis swaps, work offsets
 * and feed colour go back to their start values. Every channel's M table is emptied, not only this
 * channel's. ResetPlot calls it for channel 1 and then channel 2, so the shared parts are set
 * twice to the same values.
 */
#include "engine/machine_state.h"

#include "engine/context.h"
#include "engine/gcodes.h"

namespace varnek {

void ResetMachineState(Context& ctx, int channel) {
  Engine& engine = ctx.engine;
  SharedPlotState& shared = engine.shared;
  MachineState& m = engine.Machine(channel);

  shared.reference = ctx.format.home;
  // The previous position equals the current one, so the first move of the plot starts from the
  // home point.
  m.prevX = m.x = shared.reference[0];
  m.prevY = m.y = shared.reference[1];
  m.prevZ = m.z = shared.reference[2];
  shared.programOffset = {};
  shared.programOffsetIJK = {};
  // With the CAD link active the rotary axes keep their values (the CAD program keeps its part).
  if (!engine.cadLink.active) {
    m.a = m.b = m.c = 0.0;
    m.prevA = m.prevB = m.prevC = 0.0;
    m.shownA = m.shownB = m.shownC = 0.0;
  }
  // The CAD link's tool position gets this fixed point whether or not the link is active.
  engine.cadLink.toolPosition = {100.0, 100.0, 0.0};
  m.r = kNoR;
  shared.perRevFeed = true;
  shared.spindleOn = false;
  shared.coolantOn = false;
  shared.compNcMode = false;
  shared.comp = {};
  shared.swapAxis1 = shared.swapAxis2 = -1;
  shared.workOffsets = {};
  shared.workOffset = 54;
  shared.feedColour = kFeedColour;
  shared.rotaryPending = false;
  shared.rotaryReverse = false;
  // Compensation is cancelled (G40 on, G41 and G42 off) and polar coordinates (G16) are switched
  // off.
  m.g.Clear(41);
  m.g.Clear(42);
  m.g.Clear(16);
  m.g.Set(40);
  shared.unattended = false;
  m.polarAngle = 0.0;
  for (MachineState& each : engine.machines) each.m.ClearRange(0, 99);
  ClearOneShotGCodes(ctx, m);
}

}  // namespace varnek
