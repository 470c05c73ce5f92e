#include "output/statement_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/text.h"

namespace varnek {

StatementText& StatementText::Text(std::string_view text) {
  const size_t n = std::min(text.size(), kSize - m_length);
  std::memcpy(m_buffer + m_length, text.data(), n);
  m_length += n;
  return *this;
}

size_t FormatPlainFast(double value, char* out, size_t size) {
  // Only values whose rounding to four decimals is plain; the others (and those near a half of
  // the last decimal, where the product below may round the other way) go the long way.
  if (!(std::fabs(value) < 1e9)) return FormatPlainTo(value, out, size);
  const double scaled = value * 10000.0;
  const double fraction = std::fabs(scaled - std::trunc(scaled));
  if (std::fabs(fraction - 0.5) < std::max(1e-6, std::fabs(scaled) * 1e-15))
    return FormatPlainTo(value, out, size);
  long long n = std::llround(scaled);
  size_t length = 0;
  // A value that rounds to zero has no sign.
  if (n < 0) {
    out[length++] = '-';
    n = -n;
  }
  const long long whole = n / 10000;
  int decimals = static_cast<int>(n % 10000);
  // The leading zero before the point is dropped.
  if (whole != 0) {
    char digits[24];
    int count = 0;
    for (long long w = whole; w != 0; w /= 10) digits[count++] = static_cast<char>('0' + w % 10);
    while (count > 0) out[length++] = digits[--count];
  }
  out[length++] = '.';
  if (decimals == 0) {
    out[length++] = '0';
  } else {
    int places = 4;
    while (decimals % 10 == 0) {
      decimals /= 10;
      --places;
    }
    for (int i = places - 1; i >= 0; --i) {
      out[length + static_cast<size_t>(i)] = static_cast<char>('0' + decimals % 10);
      decimals /= 10;
    }
    length += static_cast<size_t>(places);
  }
  out[length] = '\0';
  return length;
}

StatementText& StatementText::Number(double value) {
  char number[400];
  const size_t n = FormatPlainFast(value, number, sizeof number);
  return Text({number, n});
}

StatementText& StatementText::Integer(double value) {
  char number[400];
  const double rounded = std::isfinite(value) ? std::nearbyint(value) : 0.0;
  // "-0" is written 0.
  const int n = std::snprintf(number, sizeof number, "%.0f", rounded == 0.0 ? 0.0 : rounded);
  return Text({number, n > 0 ? static_cast<size_t>(n) : 0});
}

}  // namespace varnek
