#pragma once

#include <string>

#include "cadfiles/drawing_io.h"
#include "format/machine_format.h"

namespace varnek {

// Load CAD and Merge: reads the drawing by its extension (".DXF", ".IGS", otherwise CDL). A load
// replaces the drawing and makes the file the current CAD file; a merge adds the elements read,
// keeps the current file name and leaves the drawing modified. False when the file could not be
// read (the reader has said why) and the drawing is unchanged.
bool LoadDrawing(DrawingIo& io, const std::string& path, bool merge);

// Save CAD: writes the drawing in the format of the file's extension (CDL for any other); the
// file becomes the current CAD file and the drawing is no longer modified.
bool SaveDrawing(DrawingIo& io, const std::string& path);

// A drawing named without a folder lives in the folder of its type (CDLPathName, DXFPathName,
// IGESPathName of the machine format).
std::string DrawingPathIn(std::string_view name, const MachineFormat& format);

// The name Save As writes: a name with a drawing extension keeps it, any other gets the extension
// of the chosen type (".CDL", ".DXF", ".IGS") appended.
std::string WithDrawingExtension(std::string_view name, CadFileType type);

}  // namespace varnek
