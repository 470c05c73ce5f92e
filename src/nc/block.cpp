/*
 * Records a block's text and the first offset of each address letter in one pass, forgetting
 * values kept from the previous block.
 */
#include "nc/block.h"

namespace varnek {

void Block::Scan(std::string_view text) {
  m_text = text;
  m_letters = 0;
  m_kept = 0;
  m_points = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const int i = LetterIndex(text[at]);
    if (i < 0 || ((m_letters >> i) & 1u)) continue;
    m_letters |= 1u << i;
    m_first[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(at);
  }
}

void Block::ScanStored() {
  Scan(m_storage);
}

}  // namespace varnek
