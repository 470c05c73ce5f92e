/*
 * Maps the colour numbers of DXF (group 62) and IGES files to palette colours and back. Reading
 * goes through a table or switch indexed by number. Writing searches a table for the first entry
 * equal to the colour and gives 3 when none matches. Both reading functions take the plot
 * background so that a colour that would vanish against it is swapped for another.
 */
#include "cadfiles/file_colours.h"

#include <array>
#include <cstddef>

namespace varnek {
namespace {

// DXF numbers 0 to 16.
constexpr std::array<Rgb, 17> kDxfColours = {
    MakeRgb(0, 0, 0),       MakeRgb(255, 0, 0), MakeRgb(255, 255, 0), MakeRgb(0, 255, 0),
    MakeRgb(166, 202, 240), MakeRgb(0, 0, 255), MakeRgb(255, 0, 255), MakeRgb(255, 255, 255),
    MakeRgb(128, 128, 128), MakeRgb(191, 0, 0), MakeRgb(128, 64, 0),  MakeRgb(0, 255, 255),
    MakeRgb(0, 128, 0),     MakeRgb(0, 0, 128), MakeRgb(128, 0, 128), MakeRgb(192, 192, 192),
    MakeRgb(255, 255, 255),
};

// The index is not checked; it must be a valid kPalette position.
constexpr Rgb palette(int index) {
  return kPalette[static_cast<std::size_t>(index)];
}

struct IgesColourNumberEntry {
  Rgb colour;
  int number;
};

// The colours the IGES writer knows, by palette entry.
constexpr std::array<IgesColourNumberEntry, 16> kIgesNumbers = {{
    {palette(15), 8},  // white
    {palette(14), 8},  // silver
    {palette(13), 6},  // magenta
    {palette(6), 6},   // purple
    {palette(12), 2},  // red
    {palette(2), 2},   // dark red
    {palette(11), 7},  // cyan
    {palette(5), 7},   // light blue
    {palette(10), 3},  // green
    {palette(1), 3},   // dark green
    {palette(8), 4},   // navy
    {palette(9), 4},   // blue
    {palette(7), 8},   // grey
    {palette(3), 5},   // brown
    {palette(4), 5},   // yellow
    {palette(0), 0},   // black
}};

}  // namespace

Rgb DxfColour(int number, Rgb background) {
  // Black on a black background would be invisible, so in that case it reads as silver.
  if (number == 0) return kDxfColours[0] == background ? palette(kPaletteSilver) : kDxfColours[0];
  if (number >= 1 && number <= 16) return kDxfColours[static_cast<std::size_t>(number)];
  return palette(kPaletteGreen);
}

int DxfColourNumber(Rgb colour) {
  // White is at both 7 and 16, and the first match wins, so white is written as 7.
  for (std::size_t i = 0; i < kDxfColours.size(); ++i)
    if (kDxfColours[i] == colour) return static_cast<int>(i);
  return 3;
}

Rgb IgesColour(int number, Rgb background, Rgb current) {
  Rgb c;
  switch (number) {
    case 0:
      c = palette(kPaletteBlack);
      break;
    case 1:
    case 2:
    case 9:
      c = palette(kPaletteRed);
      break;
    case 4:
    case 13:
      c = palette(9);
      break;
    case 5:
    case 10:
      c = palette(kPaletteYellow);
      break;
    case 6:
    case 14:
      c = palette(kPaletteMagenta);
      break;
    case 7:
    case 11:
      c = palette(11);
      break;
    case 8:
      c = palette(kPaletteWhite);
      break;
    case 15:
      c = palette(kPaletteSilver);
      break;
    default:
      c = palette(kPaletteGreen);
      break;
  }
  // Any result equal to the background, including black on a black background, becomes the
  // caller's current colour.
  return c == background ? current : c;
}

int IgesColourNumber(Rgb colour) {
  for (const IgesColourNumberEntry& e : kIgesNumbers)
    if (e.colour == colour) return e.number;
  // Any colour not in kIgesNumbers is written as 3.
  return 3;
}

}  // namespace varnek
