#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varnek {

struct MachineFormat;

// Texts of the main window that follow rules of their own.

// The Command field's position display: for a lathe "X" and the X value (twice the radius in
// diameter mode, negated with "LatheMinus") then "Z" and the Z value; otherwise X, Y and Z.
std::string PositionText(const MachineFormat& format, double x, double y, double z);

// The Command field is navy while plotting option "Offsets" is on and a program offset set by
// "TOF " is not zero; red otherwise.
bool CommandShownNavy(const MachineFormat& format, const std::array<double, 3>& programOffset);

// The window caption: two blanks, "[", the drawing file, "]", " (", the NC part, ")". With two
// turret files (twin turrets in the Fanuc format) the NC part is both files with a blank between.
std::string WindowCaption(const MachineFormat& format, std::string_view drawingFile, std::string_view ncFile,
                          std::string_view ncFile2);
// The application title: the NC file's name without folder, or "Varnek".
std::string ApplicationTitle(std::string_view ncFile);

// The text of the quit question for one editor or the drawing, e.g. "NC File: " + name.
std::string QuitQuestionText(std::string_view what);

// The system type as the status line shows it: "Lathe", "Mill" or "EDM".
std::string SystemTypeText(const MachineFormat& format);

// The plot area background for "BackGroundColor": 0 black, 1 white, 2 green, 3 pale green, any
// other value the colour itself (0x00BBGGRR). Gives 0xRRGGBB.
unsigned BackgroundRgb(int backGroundColor);
// A stored colour value (0x00BBGGRR) as 0xRRGGBB.
unsigned StoredColourRgb(int value);
// The colour of highlight rule colour numbers 1..5 as 0xRRGGBB (0 for no colour).
unsigned HighlightRgb(int colour);

}  // namespace varnek
