#pragma once

#include <array>

namespace varnek {

class Context;
struct MachineState;

// The shift added to the start and end of a block's move (machine X, Y, Z): the program offset
// and active work offset ("Offsets"), the G52 local shift with the work offset ("G52", Fanuc),
// and the G92/G50 shift ("G92,G50"; on a lathe only outside the Fanuc format).
std::array<double, 3> MoveShift(const Context& ctx, const MachineState& m);

// The Z shift of a G17 drilling cycle's return level: program offset and work offset Z
// ("Offsets") and the G92 Z shift ("G92,G50"; on a lathe only outside the Fanuc format).
double CycleReturnShift(const Context& ctx);

// The centre of polar coordinates (G16): the G52 shift ("G52"), the G92 shift ("G92,G50") and the
// program offset with the active work offset ("Offsets"), per axis X and Y.
void PolarCentre(const Context& ctx, double& cx, double& cy);

// The active work offset (G54..G59) as X, Y, Z.
const std::array<double, 3>& ActiveWorkOffset(const Context& ctx);

}  // namespace varnek
