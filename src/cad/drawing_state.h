#pragma once

#include <array>
#include <string>

#include "cad/view_table.h"

namespace varnek {

inline constexpr size_t kMaxToolName = 40;

// The tool information of one turret: the tool nose of a lathe tool as the header of a tool
// drawing carries it, the tool drawing it came from, and, for a milling cutter defined by a
// program comment, the cutter's sizes. CAM and cutter compensation take the radius from here.
struct ToolNose {
  double centreX = 0;
  double centreZ = 0;
  double radius = 0;  // nose radius; a milling cutter's radius (half its diameter)
  double width = 0;   // nose width
  double angle = 0;   // angle of the width, degrees
  int orientation = 0;  // 1 to 12 (the catalogue's orientation pictures); 0 none
  std::string name;     // at most 40 characters
  std::string file;     // the tool drawing loaded for the turret; empty when none
  // A milling cutter made from "TM " d, r, h: diameter, corner radius and height.
  bool millCutter = false;
  double cutterDiameter = 0;
  double cornerRadius = 0;
  double cutterHeight = 0;
};

// The tool information of both turrets, and which of them the tool commands work on (1 or 2).
struct TurretTools {
  std::array<ToolNose, 2> turrets{};
  int current = 1;

  ToolNose& Turret(int turret) { return turrets[turret == 2 ? 1 : 0]; }
  const ToolNose& Turret(int turret) const { return turrets[turret == 2 ? 1 : 0]; }
  ToolNose& Current() { return Turret(current); }
  const ToolNose& Current() const { return Turret(current); }
};

// What the drawing files share between reads and writes: the view table of the drawing, the
// current CAD file (and tool file) and the tool information that tool drawings carry (read into
// and written from the current turret's).
struct DrawingState {
  ViewTable views;
  std::string cadFile;
  std::string toolFile;
  TurretTools tools;
};

}  // namespace varnek
