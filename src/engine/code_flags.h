#pragma once

#include <bitset>

namespace varnek {

// One flag per code 0..N-1 (the G table and the M table of a channel). Codes outside the range
// read as clear and are never set.
template <int N>
class CodeFlags {
public:
  static constexpr int kCount = N;

  bool operator[](int code) const { return code >= 0 && code < N && m_bits[static_cast<std::size_t>(code)]; }
  void Set(int code) {
    if (code >= 0 && code < N) m_bits.set(static_cast<std::size_t>(code));
  }
  void Clear(int code) {
    if (code >= 0 && code < N) m_bits.reset(static_cast<std::size_t>(code));
  }
  void Assign(int code, bool on) { on ? Set(code) : Clear(code); }
  // Clears codes first..last inclusive.
  void ClearRange(int first, int last) {
    for (int c = first; c <= last; ++c) Clear(c);
  }
  void ClearAll() { m_bits.reset(); }

private:
  std::bitset<N> m_bits;
};

}  // namespace varnek
