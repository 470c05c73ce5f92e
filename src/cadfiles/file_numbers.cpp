/*
 * Parses numbers in the form drawing files write them, and turns parsed reals into bounded
 * integers without overflowing a conversion.
 */
#include "cadfiles/file_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace varnek {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

bool ParseFileNumber(std::string_view text, double& value) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // The 400-character cap keeps the copy within buf.
  if (text.empty() || text.size() > 400) return false;
  char buf[408];
  size_t n = 0;
  size_t i = 0;
  if (text[0] == '+') i = 1;  // from_chars takes no "+"
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == 'D' || c == 'd') c = 'e';  // the Fortran exponent letter
    buf[n++] = c;
  }
  // A lone "+" leaves nothing to parse.
  if (n == 0) return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, v, std::chars_format::general);
  // The whole copy must be consumed, so "1.5x" fails; "inf" and "nan" parse but are rejected as
  // not finite.
  if (ec != std::errc() || end != buf + n || !std::isfinite(v)) return false;
  value = v;
  return true;
}

double FileNumber(std::string_view text) {
  double v = 0;
  return ParseFileNumber(text, v) ? v : 0.0;
}

int FileInteger(double value) {
  // The check is a negated <= so that NaN, which compares false, also yields 0.
  if (!(std::fabs(value) <= 1e9)) return 0;
  return static_cast<int>(std::lround(value));
}

std::int64_t FileColourNumber(double value) {
  if (!(std::fabs(value) <= 4294967295.0)) return 0;
  return static_cast<std::int64_t>(std::llround(value));
}

}  // namespace varnek
