/*
 * Converts between palette indices used by files and scripts and packed RGB colours. Numbers
 * outside the palette pass through unchanged as raw colour values.
 */
#include "cad/palette.h"

#include <cstddef>

namespace varnek {

Rgb IndexToColour(std::int64_t index, Rgb background) {
  if (index >= 1 && index <= 14) return kPalette[static_cast<std::size_t>(index)];
  if (index == kPaletteBlack || index == kPaletteWhite) {
    Rgb c = kPalette[static_cast<std::size_t>(index)];
    return c == background ? kPalette[kPaletteSilver] : c;
  }
  return static_cast<Rgb>(index);
}

std::int64_t ColourToIndex(Rgb colour, bool useDefault) {
  for (std::size_t i = 0; i < kPalette.size(); ++i)
    if (kPalette[i] == colour) return static_cast<std::int64_t>(i);
  return useDefault ? kPaletteGreen : static_cast<std::int64_t>(colour);
}

}  // namespace varnek
