/*
 * Computes the coordinate shifts that the format's options switch on. MoveShift gives the per-axis
 * shift for a block's move, CycleReturnShift gives the Z shift of a drilling cycle's return level,
 * and PolarCentre gives the centre of polar coordinates. Each one adds up the program offset, the
 * active work offset, the G52 shift and the G92 shift from the shared modal state, following its
 * own rules. ActiveWorkOffset picks the G54..G59 entry they all read.
 */
#include "engine/offsets.h"

#include "engine/context.h"
#include "engine/frame.h"

namespace varnek {

namespace {

// The G92/G50 shift counts when its option is on, except on a lathe in the Fanuc format.
bool g92ShiftApplies(const Context& ctx) {
  return ctx.format.Use(kOptG92G50) && (!IsLathe(ctx.format) || !ctx.format.IsFanuc());
}

}  // namespace

const std::array<double, 3>& ActiveWorkOffset(const Context& ctx) {
  int n = ctx.engine.shared.workOffset - 54;
  // A work offset outside 54..59 falls back to the G54 entry; for example, 60 gives index 6, which
  // becomes 0.
  if (n < 0 || n > 5) n = 0;
  return ctx.engine.shared.workOffsets[static_cast<size_t>(n)];
}

std::array<double, 3> MoveShift(const Context& ctx, const MachineState& m) {
  const ModalPlotState& s = ctx.engine.shared;
  const std::array<double, 3>& work = ActiveWorkOffset(ctx);
  std::array<double, 3> shift{};
  const bool offsets = ctx.format.Use(kOptOffsets);
  const bool local = ctx.format.Use(kOptG52) && m.g[52] && ctx.format.IsFanuc();
  const bool g92 = g92ShiftApplies(ctx);
  // With none of the three switches on, the shift is zero on every axis.
  if (!offsets && !local && !g92) return shift;
  for (size_t i = 0; i < 3; ++i) {
    if (offsets) shift[i] += s.programOffset[i] + work[i];
    if (local) shift[i] += s.g52Shift[i] + work[i];
    if (g92) shift[i] += s.g92Shift[i];
  }
  return shift;
}

double CycleReturnShift(const Context& ctx) {
  const ModalPlotState& s = ctx.engine.shared;
  double shift = 0.0;
  if (ctx.format.Use(kOptOffsets)) shift += s.programOffset[2] + ActiveWorkOffset(ctx)[2];
  if (g92ShiftApplies(ctx)) shift += s.g92Shift[2];
  return shift;
}

void PolarCentre(const Context& ctx, double& cx, double& cy) {
  const ModalPlotState& s = ctx.engine.shared;
  const std::array<double, 3>& work = ActiveWorkOffset(ctx);
  double c[2] = {0.0, 0.0};
  // Unlike MoveShift, this adds the G52 and G92 shifts whenever their options are on, without
  // checking the G52 flag, the format or a lathe.
  for (size_t i = 0; i < 2; ++i) {
    if (ctx.format.Use(kOptG52)) c[i] += s.g52Shift[i];
    if (ctx.format.Use(kOptG92G50)) c[i] += s.g92Shift[i];
    if (ctx.format.Use(kOptOffsets)) c[i] += s.programOffset[i] + work[i];
  }
  cx = c[0];
  cy = c[1];
}

}  // namespace varnek
