#pragma once

#include <cstdint>
#include <limits>

namespace varnek::fuzz {

// A variable value picked by a byte: ordinary numbers and the ones that break careless code
// (huge, tiny, NaN, infinity).
inline double VariableValue(std::uint8_t b) {
  switch (b & 7) {
    case 0:
      return 0.0;
    case 1:
      return 2.0;
    case 2:
      return -1.25;
    case 3:
      return 1e300;
    case 4:
      return -1e-7;
    case 5:
      return std::numeric_limits<double>::quiet_NaN();
    case 6:
      return std::numeric_limits<double>::infinity();
    default:
      return 123456.789;
  }
}

}  // namespace varnek::fuzz
