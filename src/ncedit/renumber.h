#pragma once

#include <string_view>

namespace varnek {

class Context;

struct RenumberOptions {
  int start = 5;
  int increment = 5;
  std::string_view address = "N";  // only its first character counts; empty means "N"
  bool includeOBlocks = false;
  bool includeComments = false;
  bool existingAddressOnly = false;
};

// The counter of an N run goes back to start once it reaches this: 10 to the integer places of
// the N letter format, taken as 4 below 1 and as 6 above 6.
int RenumberWrapLimit(int integerPlaces);

// Writes a running number after the address letter on every line of the operation range of
// editor `slot`, replacing the number there or inserting the letter where a line has none.
// One undo step; Escape stops it with the lines done so far renumbered ("Status: Run Interupted.").
void Renumber(Context& ctx, int slot, const RenumberOptions& options);

}  // namespace varnek
