#pragma once

#include <functional>
#include <string>

#include "cadfiles/drawing_io.h"

namespace varnek {

class GeoReporter;

// What the DXF parser hands on for each element it builds; returns false to stop the parse.
using DxfElementSink = std::function<bool(const NewElement&)>;

// Parses DXF text: LINE, ARC, CIRCLE, POINT and POLYLINE/VERTEX/SEQEND (bulges as arcs) become
// elements for the sink; the views that ARC and CIRCLE extrusions name are defined in `views`.
// Entities of block definitions are not part of the drawing and are skipped. `stop` is asked
// between entities. A bulge that cannot be fitted warns through the reporter (when given).
void ParseDxf(LineSource& lines, ViewTable& views, Rgb background, GeoReporter* reporter,
              const std::function<bool()>& stop, const DxfElementSink& sink);

// Read DXF into the element store (with the begin and end steps of every drawing read).
void ReadDxf(DrawingIo& io, LineSource& lines, const DrawingReadOptions& options);
// Read DXF (file name): "Error; cannot open file " and the name in the Prompt field when it
// cannot be opened, a message about binary DXF files for those; false then and nothing changes.
// The file becomes the current CAD file unless merging.
bool ReadDxfFile(DrawingIo& io, const std::string& path, const DrawingReadOptions& options);

// The text of a DXF file: the layer table and every live LINE, ARC, CIRCLE and POINT.
std::string DxfText(const ElementStore& store);
// Write DXF (file name): the file becomes the current CAD file.
bool WriteDxfFile(DrawingIo& io, const std::string& path);

}  // namespace varnek
