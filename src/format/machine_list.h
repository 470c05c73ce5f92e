#pragma once

#include <array>
#include <string>

namespace varnek {

inline constexpr int kMaxMachines = 15;

// The machines the user keeps: the machine file of each entry 1..15 (paths[0] unused; an empty
// path is an unused entry) and the number of the current machine.
struct MachineList {
  std::array<std::string, kMaxMachines + 1> paths{};
  int current = 1;

  static bool ValidNumber(int machine) { return machine >= 1 && machine <= kMaxMachines; }
  // The machine file of an entry; empty for an unused entry or a number outside 1..15.
  const std::string& Path(int machine) const { return paths[ValidNumber(machine) ? machine : 0]; }
};

}  // namespace varnek
