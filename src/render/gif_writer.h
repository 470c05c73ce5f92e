#pragma once

#include <cstdint>
#include <string>

namespace varnek {

// A GIF picture of RGB pixels (red in the low byte, top row first). Up to 256 colours are kept
// exactly; a picture with more is reduced to 256 by the image library's quantiser. False when
// the library fails.
bool EncodeGif(const std::uint32_t* pixels, int width, int height, std::string& out);

}  // namespace varnek
