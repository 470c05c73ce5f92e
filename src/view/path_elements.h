#pragma once

#include "engine/path_segment.h"

namespace varnek {

class ElementStore;
struct MachineFormat;
struct OutputSwitches;

// Plotted moves as elements of the drawing. While the tool path is kept ("Temporary Toolpath"
// off, or the automation's keep-path property set) every move is also made an element on the
// scratch layer with the move's colour, style and NC line: a LINE, or an ARC for an arc in the XY
// plane (the store's arcs lie in that plane; other arcs are left to the kept tool path), and a
// POINT for each cycle point mark. When the table is full the store says "Maximum number of
// elements" once and makes nothing more, while the kept tool path goes on taking every move.
bool KeepsPathElements(const MachineFormat& format, const OutputSwitches& switches);

// Each returns the slot made, 0 when nothing was made.
int StorePathElement(ElementStore& store, const PathSegment& segment);
int StorePointElement(ElementStore& store, const PointMark& mark);

}  // namespace varnek
