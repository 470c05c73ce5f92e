/*
 * Helpers for reading comma lists and separated fields, trimming, upper-casing and comparing ASCII
 * text, reading integers, and writing doubles in plain, integer or general form. Each function
 * stands alone; the formatters write through snprintf into fixed stack buffers.
 */
#include "base/text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace varnek {

std::string ListItem(std::string_view text, int n) {
  if (n < 1 || n > 50) return {};
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    size_t comma = text.find(',', start);
    // With fewer items than n, the result is empty.
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  size_t end = text.find(',', start);
  std::string item(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  // "a,'" gives "," as item 2, while item 1 is never replaced.
  if (n > 1 && item == "'") item = ",";
  return item;
}

std::string Field(std::string_view text, int n, char c) {
  // A text without c gives empty even for n = 1.
  if (n < 1 || n > 29 || text.find(c) == std::string_view::npos) return {};
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    size_t sep = text.find(c, start);
    if (sep == std::string_view::npos) return {};
    start = sep + 1;
  }
  size_t end = text.find(c, start);
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string_view TrimRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ') --n;
  return text.substr(0, n);
}

std::string TrimRightCopy(std::string_view text) { return std::string(TrimRight(text)); }

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

size_t FormatPlainTo(double value, char* buf, size_t size) {
  char tmp[400];
  int len = std::snprintf(tmp, sizeof tmp, "%.4f", value);
  if (len < 0) len = 0;
  if (len >= static_cast<int>(sizeof tmp)) len = sizeof tmp - 1;
  // Zeros are trimmed only when a point exists. A bare point then gets one zero back: 2 gives
  // "2.0000", then "2.", then "2.0".
  if (std::memchr(tmp, '.', len)) {
    while (len > 0 && tmp[len - 1] == '0') --len;
    if (len > 0 && tmp[len - 1] == '.') tmp[len++] = '0';
  }
  tmp[len] = '\0';
  // A value that rounds to zero is written without a sign: -0.00001 and -0.0 are ".0".
  if (tmp[0] == '-' && std::strspn(tmp + 1, "0.") == static_cast<size_t>(len - 1)) {
    std::memmove(tmp, tmp + 1, static_cast<size_t>(len));
    --len;
  }
  const char* start = tmp;
  if (tmp[0] == '0' && len > 1) {
    start = tmp + 1;
    --len;
  } else if (tmp[0] == '-' && tmp[1] == '0' && len > 2) {
    tmp[1] = '-';
    start = tmp + 1;
    --len;
  }
  size_t n = static_cast<size_t>(len);
  if (size == 0) return 0;
  if (n >= size) n = size - 1;
  std::memcpy(buf, start, n);
  buf[n] = '\0';
  return n;
}

std::string FormatPlain(double value) {
  char buf[400];
  size_t n = FormatPlainTo(value, buf, sizeof buf);
  return std::string(buf, n);
}

std::string FormatInteger(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[400];
  // nearbyint rounds in the current rounding mode, by default to even: 2.5 gives "2". -0.4 gives
  // "-0", which is returned as "0".
  std::snprintf(buf, sizeof buf, "%.0f", std::nearbyint(value));
  if (std::strcmp(buf, "-0") == 0) return "0";
  return buf;
}

std::string FormatGeneral(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  // 15 digits are used when they read back exactly. 1.0 / 3 does not read back from 15 digits, so
  // 17 are written.
  if (std::strtod(buf, nullptr) != value) std::snprintf(buf, sizeof buf, "%.17G", value);
  // Exponent written without "+" and leading zeros: 2E-05 -> 2E-5, 1E+20 -> 1E20.
  std::string s(buf);
  size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    std::string sign;
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      if (exp[0] == '-') sign = "-";
      exp.erase(0, 1);
    }
    size_t nz = exp.find_first_not_of('0');
    exp = nz == std::string::npos ? "0" : exp.substr(nz);
    s = mant + "E" + sign + exp;
  }
  return s;
}

int ParseInt(std::string_view text, int fallback) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t end = text.size();
  while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  if (i >= end) return fallback;
  bool neg = false;
  if (text[i] == '+' || text[i] == '-') {
    neg = text[i] == '-';
    ++i;
  }
  if (i >= end) return fallback;
  long long v = 0;
  for (; i < end; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return fallback;
    v = v * 10 + (c - '0');
    // Stopping at 2147483648 keeps the long long from overflowing on long digit runs; that
    // magnitude is accepted only with a minus sign, as in "-2147483648".
    if (v > 2147483648LL) return fallback;
  }
  if (neg) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return fallback;
  return static_cast<int>(v);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace varnek
