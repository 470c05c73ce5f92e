#pragma once

#include <string_view>

namespace varnek {

class Context;
struct MachineState;

// The G words of one block, in order, as codes 0..285 (others are left out).
struct GWords {
  static constexpr int kMax = 32;
  int codes[kMax];
  int count = 0;
  int motionG = -1;  // last motion-type code of the block, -1 when none
};

// Reads the G words of a block, left to right (at most GWords::kMax of them). Under "GANDL" a
// G2 reads as G3 and the other way round.
void ReadGWords(Context& ctx, std::string_view block, GWords& words);

// Applies the G codes of a block to the channel's state; true when the block started a canned
// drilling cycle (for the APT cycle statement, written once the block's words have been read).
bool ApplyGCodes(Context& ctx, int channel, std::string_view block);
bool ApplyGCodes(Context& ctx, int channel, std::string_view block, const GWords& words);

// Codes cleared at the start of every block: G4, G10, G28, G31, G32, G50, G65, G80, G92
// (Okuma also G75, G76).
void ClearOneShotGCodes(Context& ctx, MachineState& m);
// Cancels a canned cycle: G73..G89 cleared, G80 set, R back to "none", cycle inactive.
void CancelCannedCycle(Context& ctx, MachineState& m);

}  // namespace varnek
