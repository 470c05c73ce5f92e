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

StatementText& StatementText::Number(double value) {
  char number[64];
  const size_t n = FormatPlainTo(value, number, sizeof number);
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
