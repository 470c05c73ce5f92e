#include "base/plain_number.h"

#include <cstdint>

namespace varnek {

namespace {

// Evaluate reads only this many characters; a longer text is left to it.
constexpr std::size_t kMaxText = 100;
// Up to 15 significant digits the digits make a whole number below 2^53, which a double holds
// exactly.
constexpr int kMaxDigits = 15;

// The powers of ten a double holds exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPower = 22;

}  // namespace

bool ReadPlainNumber(std::string_view text, double& value) {
  if (text.size() > kMaxText) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && *p == '-') {
    negative = true;
    ++p;
  }
  std::uint64_t whole = 0;  // the significant digits as one whole number
  int digits = 0;           // significant digits taken (leading zeros do not count)
  int decimals = 0;         // digits after the point
  bool point = false;
  bool any = false;  // a digit or the point was read
  for (; p != end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      any = true;
      if (point) ++decimals;
      if (whole == 0 && c == '0') continue;
      if (++digits > kMaxDigits) return false;
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    } else if (c == '.' && !point) {
      any = true;
      point = true;
    } else {
      break;
    }
  }
  if (!any) return false;
  while (p != end && *p == ' ') ++p;
  if (p != end || decimals > kMaxPower) return false;
  // Both operands are exact, so the one rounding of the division gives the nearest double to the
  // decimal number: the same double the evaluator's correctly rounded conversion gives.
  double number = static_cast<double>(whole) / kPowers[decimals];
  if (negative) number = -number;
  value = number + 0.0;  // a negative zero reads as 0, as in the evaluator
  return true;
}

}  // namespace varnek
