#pragma once

#include <cstdint>
#include <string_view>

namespace varnek {

// A number of a drawing file: optional blanks and sign, digits with a decimal point, and an
// exponent written with E or (as older files do) with D: "1.5D2" is 150. False for any other
// text, an empty text, and values that are not finite.
bool ParseFileNumber(std::string_view text, double& value);
// The same, reading 0 when the text is not a number.
double FileNumber(std::string_view text);

// A whole number from a value read as a real: rounded, and 0 when it lies beyond +-1e9 (so a
// garbage value never overflows a conversion).
int FileInteger(double value);
// A colour number (palette index or RGB value) from a value read as a real; 0 beyond the range
// of a colour.
std::int64_t FileColourNumber(double value);

}  // namespace varnek
