#pragma once

#include <string>
#include <string_view>

namespace varnek {

// Item n (1-based, at most 50) of a comma list: the text between the (n-1)-th and n-th comma.
// From the second item on, an item that is exactly "'" stands for a comma.
std::string ListItem(std::string_view text, int n);
// Item n (1-based) of a text split at separator c (at most 29 items); the last item runs to
// the end. Empty when the text does not contain c or has fewer items.
std::string Field(std::string_view text, int n, char c);
std::string_view TrimRight(std::string_view text);
std::string TrimRightCopy(std::string_view text);
std::string UpperText(std::string_view text);

// Shortest plain form of a number: four decimals, trailing zeros dropped, a leading zero
// before the point dropped: 0.5 -> ".5", -0.5 -> "-.5", 2 -> "2.0", 0 -> ".0".
std::string FormatPlain(double value);
// Writes FormatPlain into buf (at least 48 bytes); returns the length. No allocation.
size_t FormatPlainTo(double value, char* buf, size_t size);
// Decimal text of an integer (the value is rounded to the nearest whole number).
std::string FormatInteger(double value);
// The general floating form: shortest text that reads back to the same double ("1E-5", "100").
std::string FormatGeneral(double value);

// Integer read like a settings file reads it: optional blanks and sign, digits; anything else
// gives the default.
int ParseInt(std::string_view text, int fallback);

// Case-insensitive comparison of ASCII text.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace varnek
