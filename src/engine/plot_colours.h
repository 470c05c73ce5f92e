#pragma once

#include <array>
#include <cstdint>

namespace varnek {

// A plot colour: red in the low byte, then green, then blue (the same layout as drawing colours).
using PlotRgb = std::uint32_t;

constexpr PlotRgb PlotColour(int red, int green, int blue) {
  return static_cast<PlotRgb>(red & 0xFF) | (static_cast<PlotRgb>(green & 0xFF) << 8) |
         (static_cast<PlotRgb>(blue & 0xFF) << 16);
}

inline constexpr PlotRgb kRapidColour = PlotColour(255, 255, 0);    // yellow
inline constexpr PlotRgb kFeedColour = PlotColour(0, 255, 255);     // cyan
inline constexpr PlotRgb kHighFeedColour = PlotColour(255, 0, 0);   // red
inline constexpr PlotRgb kPartColour = PlotColour(192, 192, 192);   // silver, painted by solid display

// The 15 path colours that tool changes and the path colour directive step through.
inline constexpr std::array<PlotRgb, 15> kPathPalette = {
    PlotColour(0, 0, 0),        // black
    PlotColour(0, 0, 128),      // navy
    PlotColour(0, 128, 0),      // green
    PlotColour(166, 202, 240),  // light blue
    PlotColour(191, 0, 0),      // dark red
    PlotColour(128, 0, 128),    // purple
    PlotColour(128, 64, 0),     // brown
    PlotColour(192, 192, 192),  // silver
    PlotColour(128, 128, 128),  // grey
    PlotColour(0, 0, 255),      // blue
    PlotColour(0, 255, 0),      // lime
    PlotColour(0, 255, 255),    // cyan
    PlotColour(255, 0, 0),      // red
    PlotColour(255, 0, 255),    // fuchsia
    PlotColour(255, 255, 0),    // yellow
};

// The palette entry after `colour`; after the last entry, and for a colour not in the palette,
// the first one.
constexpr PlotRgb NextPathColour(PlotRgb colour) {
  for (std::size_t i = 0; i < kPathPalette.size(); ++i) {
    if (kPathPalette[i] == colour) return kPathPalette[(i + 1) % kPathPalette.size()];
  }
  return kPathPalette[0];
}

// Palette entry n (1-based): n above 15 gives entry 1, n of 0 or less gives the entry after
// `present` (the path colour directive's rule).
constexpr PlotRgb PathColourNumber(int n, PlotRgb present) {
  if (n <= 0) return NextPathColour(present);
  if (n > 15) n = 1;
  return kPathPalette[static_cast<std::size_t>(n - 1)];
}

}  // namespace varnek
