#pragma once

#include <string_view>

namespace varnek {

class Context;

struct OrderOptions {
  std::string_view order;  // letters in the order their words are written ("NGXYZ...")
  std::string_view strip;  // letters whose word goes when its value repeats the last one
  bool sort = true;
  bool stripRepeats = false;
};

// The message when a value to compare does not read as a number (followed by CR LF and the text).
inline constexpr std::string_view kBadCharacterInValue = "Bad Character in Value";

// Order NC over the operation range of editor `slot`: puts the words of each block in the order
// (G words together in their own order, then the letters not in the order alphabetically, then
// the comment), and removes the words of the strip letters whose value equals the value the
// letter had where it last appeared. A line whose code is not a plain sequence of words (text
// outside any word, lower-case letters) keeps its order. One undo step; Escape stops it.
void OrderNc(Context& ctx, int slot, const OrderOptions& options);

}  // namespace varnek
