#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnek {

// One block read once: its text without the comment, which address letters occur and where the
// first word of each starts, and each word's value once it has been read (Lexer::WordValue).
// The record is reused from block to block, so reading a block allocates nothing once its
// storage is large enough.
class Block {
public:
  // Index of the letters 'A'..'Z' (0..25) and ':' (26); -1 for any other character.
  static int LetterIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return c == ':' ? 26 : -1;
  }

  // Takes `text` (a block without its comment; it must outlive the record's use) as the block,
  // finding its letters in one pass and forgetting the values read before.
  void Scan(std::string_view text);
  // The same for a text held by the record itself (a rewritten block).
  void ScanStored();
  // The storage the record may hold a rewritten block in.
  std::string& storage() { return m_storage; }

  std::string_view text() const { return m_text; }
  std::uint32_t letters() const { return m_letters; }
  bool Has(char c) const {
    const int i = LetterIndex(c);
    return i >= 0 && ((m_letters >> i) & 1u);
  }
  // Treats the letters of `mask` as absent (their words are not addresses).
  void Drop(std::uint32_t mask) { m_letters &= ~mask; }

  // Where the first word of the letter starts (its letter's offset in text()); only for a letter
  // that Has() reports.
  std::size_t FirstAt(int index) const { return m_first[static_cast<std::size_t>(index)]; }

  // The value of a letter's word as a plain number, kept from its first reading; false when it
  // has not been read yet (or was no plain number, which is read again each time).
  bool Kept(int index, double& number, bool& point) const {
    if (!((m_kept >> index) & 1u)) return false;
    number = m_values[static_cast<std::size_t>(index)];
    point = (m_points >> index) & 1u;
    return true;
  }
  void Keep(int index, double number, bool point) {
    m_values[static_cast<std::size_t>(index)] = number;
    m_kept |= 1u << index;
    if (point) m_points |= 1u << index;
  }

private:
  std::string_view m_text;
  std::string m_storage;
  std::uint32_t m_letters = 0;
  std::uint32_t m_kept = 0;    // bit n: m_values[n] holds letter n's value
  std::uint32_t m_points = 0;  // bit n: letter n's value was written with a decimal point
  std::array<std::uint32_t, 27> m_first{};
  std::array<double, 27> m_values{};
};

}  // namespace varnek
