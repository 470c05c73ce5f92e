#pragma once

#include <string>

#include "engine/path_segment.h"

namespace varnek {

class ToolPath;

// One segment as a text line, numbers in the plain form, the colour as six hex digits rrggbb:
//   L <line> <channel> <style> <rrggbb> <feed> <hs> <vs> <ds> <he> <ve> <de>
//   A <line> <channel> <style> <rrggbb> <feed> <plane> <hc> <vc> <dc> <radius> <angle1> <angle2>
std::string SegmentLine(const PathSegment& segment);

// "segments N" followed by the extents of the path (least h v d, then greatest h v d); just
// "segments 0" for an empty path.
std::string PathSummary(const ToolPath& path);

}  // namespace varnek
