#pragma once

#include <string>

#include "cadfiles/drawing_io.h"

namespace varnek {

// What a read learnt about the file besides its elements.
struct IgesReadInfo {
  bool metric = false;  // the Global section names millimetres ("2HMM")
};

// Reads IGES records (80 columns: Start, Global, Directory Entry, Parameter Data, Terminate)
// into the element store: lines (110), circular arcs (100), points (116) and transformation
// matrices (124), with the begin and end steps of every drawing read.
IgesReadInfo ReadIges(DrawingIo& io, LineSource& lines, const DrawingReadOptions& options);
// Read IGES (file name): "Error; cannot open file " and the name in the Prompt field when it
// cannot be opened; false then and nothing changes.
bool ReadIgesFile(DrawingIo& io, const std::string& path, const DrawingReadOptions& options);

// The text of an IGES file: one identity matrix, then every live LINE, ARC and POINT.
std::string IgesText(const ElementStore& store, bool metric);
// Write IGES (file name): the file becomes the current CAD file.
bool WriteIgesFile(DrawingIo& io, const std::string& path);

}  // namespace varnek
