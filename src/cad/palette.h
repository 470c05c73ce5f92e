#pragma once

#include <array>
#include <cstdint>

namespace varnek {

// A colour as stored in elements and settings: red in the low byte, then green, then blue.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int red, int green, int blue) {
  return static_cast<Rgb>(red & 0xFF) | (static_cast<Rgb>(green & 0xFF) << 8) |
         (static_cast<Rgb>(blue & 0xFF) << 16);
}
constexpr int RedOf(Rgb c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Rgb c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Rgb c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// The 16 colours that drawing files and scripts address by index.
inline constexpr std::array<Rgb, 16> kPalette = {
    MakeRgb(0, 0, 0),     MakeRgb(0, 128, 0),     MakeRgb(191, 0, 0),     MakeRgb(128, 64, 0),
    MakeRgb(255, 255, 0), MakeRgb(166, 202, 240), MakeRgb(128, 0, 128),   MakeRgb(128, 128, 128),
    MakeRgb(0, 0, 128),   MakeRgb(0, 0, 255),     MakeRgb(0, 255, 0),     MakeRgb(0, 255, 255),
    MakeRgb(255, 0, 0),   MakeRgb(255, 0, 255),   MakeRgb(192, 192, 192), MakeRgb(255, 255, 255),
};

// Palette indices with a fixed meaning.
inline constexpr int kPaletteBlack = 0;
inline constexpr int kPaletteYellow = 4;
inline constexpr int kPaletteGreen = 10;
inline constexpr int kPaletteRed = 12;
inline constexpr int kPaletteMagenta = 13;
inline constexpr int kPaletteSilver = 14;
inline constexpr int kPaletteWhite = 15;

// The colour new elements get until the user picks another (palette green).
inline constexpr Rgb kDefaultElementColour = kPalette[kPaletteGreen];

// The pale green plot background, one of the four background choices.
inline constexpr Rgb kPaleGreenBackground = MakeRgb(192, 220, 192);

// Index (as found in files and scripts) to colour. Indices 1 to 14 map directly; 0 and 15 map to
// black and white unless that equals the plot background, when silver is used so the element
// stays visible; any other number is an RGB value itself.
Rgb IndexToColour(std::int64_t index, Rgb background);

// Colour to index: the first palette entry equal to the colour. An unknown colour gives 10
// (green) when `useDefault` is set, else the colour value itself.
std::int64_t ColourToIndex(Rgb colour, bool useDefault);

}  // namespace varnek
