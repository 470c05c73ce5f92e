// The block interpreter: the moves of one block after its words were read.
#include <array>

#include "engine/context.h"
#include "engine/drill_cycle.h"
#include "engine/frame.h"
#include "engine/interpret.h"
#include "engine/motion.h"
#include "engine/offsets.h"

namespace varnek {

namespace {

// Fanuc mill G92 with "G92,G50" on: the block sets the G92 shift (added to it in G91) and makes
// no move. True when the block ends here.
bool coordinateShift(Context& ctx, MachineState& m, const BlockReading& r) {
  if (IsLathe(ctx.format) || !ctx.format.IsFanuc() || !m.g[92]) return false;
  m.g.Clear(92);
  if (!ctx.format.Use(kOptG92G50)) return false;
  std::array<double, 3>& shift = ctx.engine.shared.g92Shift;
  const double words[3] = {r.wordX, r.wordY, r.wordZ};
  const char letters[3] = {'X', 'Y', 'Z'};
  for (size_t i = 0; i < 3; ++i) {
    if (!r.HasLetter(letters[i])) continue;
    shift[i] = m.g[91] ? shift[i] + words[i] : words[i];
  }
  return true;
}

void drillCycle(Context& ctx, int channel, MachineState& m) {
  const int returnCode = m.g[98] ? 98 : 0;
  if (m.g[18]) {
    DrawDrillCycle(ctx, channel, 18, returnCode, m.r, m.y, m.x, m.z, m.prevY, m.prevX, m.prevZ);
  } else if (m.g[19]) {
    DrawDrillCycle(ctx, channel, 19, returnCode, m.r, m.x, m.y, m.z, m.prevX, m.prevY, m.prevZ);
  } else {
    DrawDrillCycle(ctx, channel, 17, returnCode, m.r, m.z, m.x, m.y, m.prevZ, m.prevX, m.prevY);
  }
}

}  // namespace

void MakeBlockMoves(Context& ctx, int channel, BlockReading& r) {
  MachineState& m = ctx.engine.Machine(channel);
  SharedPlotState& s = ctx.engine.shared;
  const EngineStrategies& strategies = ctx.engine.strategies;
  const bool lathe = IsLathe(ctx.format);

  // A dwell makes no move and no call.
  if (m.g[4]) return;
  // Coordinate shift.
  if (coordinateShift(ctx, m, r)) return;
  // Start and end with the block's shifts.
  const std::array<double, 3> shift = MoveShift(ctx, m);
  const Point3 start = ToFrame(ctx.format, m.prevX + shift[0], m.prevY + shift[1], m.prevZ + shift[2]);
  const Point3 end = ToFrame(ctx.format, m.x + shift[0], m.y + shift[1], m.z + shift[2]);
  // Canned drilling cycle.
  if (s.cycleActive) {
    drillCycle(ctx, channel, m);
    if (strategies.flow != nullptr) strategies.flow->CallAndReturn(ctx, channel, r.text());
    EndBlock(ctx, channel, r);
    return;
  }
  // A rotary move pending on a mill is drawn first.
  if (!lathe && s.rotaryPending) MoveTool(ctx, channel, m.f, end, start);
  // Lathe cycles.
  if (lathe && strategies.latheCycles != nullptr && strategies.latheCycles->Expand(ctx, channel, r.text()))
    return;
  // Calls and returns; an M99 block ends here.
  if (strategies.flow != nullptr) strategies.flow->CallAndReturn(ctx, channel, r.text());
  if (m.m[99]) return;
  // The block's move, unless nothing moves (an arc with centre words always moves).
  const bool arcWords = (m.g[2] || m.g[3]) && (r.HasLetter('X') || r.HasLetter('Y') || r.HasLetter('Z') ||
                                               r.HasLetter('I') || r.HasLetter('J') || r.HasLetter('K'));
  const bool still = m.x == m.prevX && m.y == m.prevY && m.z == m.prevZ && !arcWords;
  if (still) {
    if (ctx.format.IsHeidenhain() && s.g200.pending && ctx.engine.display->view != kViewTop)
      RunG200Cycle(ctx, channel);
  } else {
    MoveTool(ctx, channel, m.f, end, start);
  }
  EndBlock(ctx, channel, r);
}

void EndBlock(Context& ctx, int channel, BlockReading& r) {
  if (ProgramFlow* flow = ctx.engine.strategies.flow) flow->BeforeBlockEnd(ctx, channel);
  r.ended = true;
  ctx.engine.events.Send(&EngineListener::BlockEnd, ctx, channel, r.text());
  if (ProgramFlow* flow = ctx.engine.strategies.flow) flow->AfterBlockEnd(ctx, channel);
}

}  // namespace varnek
