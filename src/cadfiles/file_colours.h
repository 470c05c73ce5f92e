#pragma once

#include "cad/palette.h"

namespace varnek {

// DXF colour numbers (group 62). Reading: 0 black (silver when black is the plot background),
// 1 to 15 and 16 by the table, any other number green. Writing: black 0, a colour of the table
// its first number, any other colour 3 (green).
Rgb DxfColour(int number, Rgb background);
int DxfColourNumber(Rgb colour);

// IGES colour numbers (directory field). Reading: 0 black; 1, 2, 9 red; 4, 13 blue; 5, 10 yellow;
// 6, 14 magenta; 7, 11 cyan; 8 white; 15 silver; any other green. A colour equal to the plot
// background becomes `current`. Writing: white, silver and grey 8; magenta and purple 6; red and
// dark red 2; cyan and light blue 7; the greens 3; navy and blue 4; brown and yellow 5; black 0;
// any other 3.
Rgb IgesColour(int number, Rgb background, Rgb current);
int IgesColourNumber(Rgb colour);

}  // namespace varnek
