#pragma once

#include <string>

#include "cad/view_table.h"

namespace varnek {

// The tool nose of a lathe tool as the header of a tool drawing carries it.
struct ToolNose {
  double centreX = 0;
  double centreZ = 0;
  double radius = 0;
  double width = 0;
  double angle = 0;
  int orientation = 0;
  std::string name;  // at most 40 characters
};

inline constexpr size_t kMaxToolName = 40;

// What the drawing files share between reads and writes: the view table of the drawing, the
// current CAD file (and tool file) and the tool nose that tool drawings carry.
struct DrawingState {
  ViewTable views;
  std::string cadFile;
  std::string toolFile;
  ToolNose tool;
};

}  // namespace varnek
