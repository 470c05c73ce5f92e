#pragma once

#include <string_view>

namespace varnek {

class Context;

// The M words of one block, in order, as codes 0..375 (others are left out).
struct MWords {
  static constexpr int kMax = 32;
  int codes[kMax];
  int count = 0;
  double lastValue = 0.0;  // value of the last M word read
  bool any = false;
};

// Reads the M words of a block, left to right (at most MWords::kMax of them).
void ReadMWords(Context& ctx, std::string_view block, MWords& words);

// Applies the M codes of a block to the channel's state (each code's flag is set first).
void ApplyMCodes(Context& ctx, int channel, std::string_view block);
void ApplyMCodes(Context& ctx, int channel, std::string_view block, const MWords& words);

}  // namespace varnek
