#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace varnek {

// One flag per code 0..N-1 (the G table and the M table of a channel). Codes outside the range
// read as clear and are never set.
template <int N>
class CodeFlags {
public:
  static constexpr int kCount = N;

  constexpr CodeFlags() = default;
  // A set of codes, e.g. the one-shot codes cleared at every block.
  constexpr CodeFlags(std::initializer_list<int> codes) {
    for (int c : codes) Set(c);
  }

  constexpr bool operator[](int code) const {
    return code >= 0 && code < N && ((m_words[word(code)] >> bit(code)) & 1u) != 0;
  }
  constexpr void Set(int code) {
    if (code >= 0 && code < N) m_words[word(code)] |= std::uint64_t{1} << bit(code);
  }
  constexpr void Clear(int code) {
    if (code >= 0 && code < N) m_words[word(code)] &= ~(std::uint64_t{1} << bit(code));
  }
  constexpr void Assign(int code, bool on) { on ? Set(code) : Clear(code); }
  // Clears codes first..last inclusive.
  constexpr void ClearRange(int first, int last) {
    for (int c = first; c <= last; ++c) Clear(c);
  }
  // Clears every code that is set in `codes`.
  constexpr void ClearAll(const CodeFlags& codes) {
    for (std::size_t w = 0; w < kWords; ++w) m_words[w] &= ~codes.m_words[w];
  }
  constexpr void ClearAll() { m_words = {}; }

private:
  static constexpr std::size_t kWords = (N + 63) / 64;
  static constexpr std::size_t word(int code) { return static_cast<std::size_t>(code) / 64; }
  static constexpr unsigned bit(int code) { return static_cast<unsigned>(code) % 64; }
  std::array<std::uint64_t, kWords> m_words{};
};

}  // namespace varnek
