#pragma once

#include <array>
#include <string>

namespace varnek {

// One offset entry: X, Y, Z.
struct AxisOffset {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Macro variables: 1..33 local (one set per macro level 0..6: the main program and one for each
// of the six calls the call stack holds), 34..699 common,
// 5001..5003 read-only position values set by the block interpreter; any other number
// reads as 0 and ignores assignments.
class VariableStore {
public:
  static constexpr int kLevels = 7;
  static constexpr int kLocalCount = 33;
  static constexpr int kCommonFirst = 34;
  static constexpr int kCommonLast = 699;

  double GetVariable(int number) const;
  void SetVariable(int number, double value);
  // Value written with exactly five decimals, trailing "0" removed (the "." stays),
  // "0" when empty.
  std::string VariableText(int number) const;
  // Writes VariableText into buf (at least 400 bytes); returns the length. No allocation.
  size_t VariableTextTo(int number, char* buf, size_t size) const;

  // Local variable n (1..33) of macro level `level` (0..6), whatever the current level is.
  double GetLocal(int level, int number) const;
  void SetLocal(int level, int number, double value);

  int level() const { return m_level; }
  void SetLevel(int level);
  // The three position values behind 5001..5003.
  void SetPosition(double x, double y, double z) { m_position = {x, y, z}; }
  // "Reset NC": all local variables of every level to 0 and the level to 0.
  void ResetLocals();
  // End of program: common variables back to 0 as well.
  void ResetAll();

  // G10 offsets P1..P6 (entries 1..6), set by G10 L2 data setting. Entries outside 1..6 read as
  // zero and cannot be set. (The work offsets G54..G59 are the engine's.)
  static constexpr int kOffsetCount = 6;
  AxisOffset G10Offset(int entry) const;
  void SetG10Offset(int entry, const AxisOffset& offset);
  // The G10 offsets back to zero.
  void ClearOffsets();

private:
  std::array<std::array<double, kLocalCount>, kLevels> m_locals{};
  std::array<double, kCommonLast - kCommonFirst + 1> m_common{};
  std::array<double, 3> m_position{};
  int m_level = 0;
  std::array<AxisOffset, kOffsetCount> m_g10Offsets{};
};

}  // namespace varnek
