#pragma once

#include <cstddef>
#include <string_view>

namespace varnek {

// FormatPlainTo without the formatted print for the common values: the same text, written into
// `out` of `size` bytes (at least 48; a very large number is cut to fit); returns its length.
size_t FormatPlainFast(double value, char* out, size_t size);

// One output line built in a fixed buffer from texts and numbers, without allocating. Numbers are
// written in the plain number form (.5, -1.0, .0); integers are rounded first. A line that would
// outgrow the buffer is cut at its end.
class StatementText {
public:
  StatementText& Clear() {
    m_length = 0;
    return *this;
  }
  StatementText& Text(std::string_view text);
  StatementText& Number(double value);
  StatementText& Integer(double value);
  std::string_view view() const { return {m_buffer, m_length}; }

private:
  static constexpr size_t kSize = 512;
  char m_buffer[kSize];
  size_t m_length = 0;
};

}  // namespace varnek
