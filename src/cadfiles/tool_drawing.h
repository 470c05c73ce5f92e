#pragma once

#include <string>
#include <string_view>

#include "cad/drawing_state.h"
#include "view/tool_shape.h"

namespace varnek {

class LineSource;

// At most this many records of a tool drawing become segments of its shape.
inline constexpr int kMaxToolSegments = 75;
// At most this many corners make the insert's polygon, and this many round inserts.
inline constexpr int kMaxInsertCorners = 10;
inline constexpr int kMaxRoundInserts = 4;

// What a tool drawing gives the tool of a turret: the tool nose of its header and the shape drawn
// during the plot (outline and silhouette, relative to the drawing's origin, the tool's control
// point). `segments` counts the outline records read.
struct ToolDrawing {
  ToolNose nose;
  ToolShape shape;
  int segments = 0;
};

// Reads the records of a tool drawing: LINE, ARC, CIRCLE and POINT records become segments (at
// most 75; an ARC on the solid layer is none), POINTs on the solid layer the corners of the
// insert (at most 10), full circles on the solid layer round inserts (at most 4); the header keys
// fill the tool nose. The shape ends with an end record.
ToolDrawing ParseToolDrawing(LineSource& lines, int solidLayer);

// Reads the tool drawing file; false when it cannot be opened.
bool ReadToolDrawing(const std::string& path, int solidLayer, ToolDrawing& out);

// The file of a tool name: "\" read as "/", ".CDL" added to a name without ".", the tool folder
// put in front of a name without a folder. When that file does not exist, a file of the same
// folder whose name differs only in letter case is taken.
std::string ToolDrawingPath(std::string_view name, std::string_view toolFolder);

// The tool name a "TL " comment names: the text after "TL " up to the comment end, "\" read as
// "/", a ":" not followed by a separator ending the name, blanks around it removed.
std::string ToolNameOfComment(std::string_view comment, char commentChar, char endCommentChar);

// The tool drawing a line of the tool sequence shows: the name its "TL " directive loads (see
// ToolNameOfComment); empty for a "TM " line, which defines a cutter and has no drawing.
std::string SequenceToolName(std::string_view line, char commentChar, char endCommentChar);

}  // namespace varnek
