/*
 * Turns machine-format settings and view values into the main window's texts and colours: the
 * Command field's position and colour, the caption, the title, the quit question, the status
 * line's system type and the plot and highlight colours. Each function maps its arguments to a
 * result and keeps no state, so they can be called in any order.
 */
#include "prefs/shell.h"

#include "base/text.h"
#include "files/paths.h"
#include "format/machine_format.h"

namespace varnek {

std::string PositionText(const MachineFormat& format, double x, double y, double z) {
  if (format.systemType == SystemType::Lathe) {
    // X is doubled for diameter display before any LatheMinus sign flip, so x 1.25 shows as X2.5,
    // or as X-2.5 with LatheMinus.
    double shown = format.xAxisDiameter ? 2.0 * x : x;
    if (format.latheMinus) shown = -shown;
    return "X" + FormatPlain(shown) + " Z" + FormatPlain(z);
  }
  return "X" + FormatPlain(x) + " Y" + FormatPlain(y) + " Z" + FormatPlain(z);
}

bool CommandShownNavy(const MachineFormat& format, const std::array<double, 3>& programOffset) {
  return format.Use(kOptOffsets) && (programOffset[0] != 0.0 || programOffset[1] != 0.0 || programOffset[2] != 0.0);
}

std::string WindowCaption(const MachineFormat& format, std::string_view drawingFile, std::string_view ncFile,
                          std::string_view ncFile2) {
  std::string nc(ncFile);
  // The second file joins the caption only for twin turrets in the Fanuc format; otherwise ncFile2
  // is ignored even when it is set.
  if (format.twinTurrets && format.IsFanuc()) {
    nc += ' ';
    nc += ncFile2;
  }
  return "  [" + std::string(drawingFile) + "] (" + nc + ")";
}

std::string ApplicationTitle(std::string_view ncFile) {
  return ncFile.empty() ? std::string("Varnek") : std::string(FileNamePart(ncFile));
}

std::string QuitQuestionText(std::string_view what) {
  return "Warning - file not saved.\r\n" + std::string(what) + "\r\nDo you want to save?";
}

std::string SystemTypeText(const MachineFormat& format) {
  switch (format.systemType) {
    case SystemType::Mill:
      return "Mill";
    case SystemType::Edm:
      return "EDM";
    case SystemType::Lathe:
      // Lathe leaves the switch for the shared return, which also serves any value not listed.
      break;
  }
  return "Lathe";
}

unsigned StoredColourRgb(int value) {
  const unsigned v = static_cast<unsigned>(value);
  // Swaps the low and high bytes, so 0x00BBGGRR becomes 0xRRGGBB: 0x000080FF gives 0xFF8000. The
  // top byte is dropped.
  return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

unsigned BackgroundRgb(int backGroundColor) {
  // Values 0 to 3 name fixed colours first, so stored colours 1, 2 and 3 can never be shown as
  // themselves.
  switch (backGroundColor) {
    case 0:
      return 0x000000;
    case 1:
      return 0xFFFFFF;
    case 2:
      return 0x00FF00;
    case 3:
      return 0xC0DCC0;
    default:
      return StoredColourRgb(backGroundColor);
  }
}

unsigned HighlightRgb(int colour) {
  switch (colour) {
    case 1:
      return 0xFF0000;
    case 2:
      return 0x0000FF;
    case 3:
      return 0x008000;
    case 4:
      return 0xFF00FF;
    case 5:
      return 0xFF8000;
    // Every number outside 1..5, including 0 and negatives, gives 0.
    default:
      return 0;
  }
}

}  // namespace varnek
