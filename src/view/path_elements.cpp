/*
 * Turns plotted moves and cycle point marks into scratch-layer elements of the element store.
 * KeepsPathElements tells callers whether to store at all, from the format option or the
 * automation switch. Each store function fills a NewElement, sets the store's source line to the
 * NC line just before Make, and returns Make's slot, or 0 when the store is full or an arc lies
 * outside the XY plane.
 */
#include "view/path_elements.h"

#include "cad/element_store.h"
#include "engine/machine_state.h"
#include "format/machine_format.h"

namespace varnek {

bool KeepsPathElements(const MachineFormat& format, const OutputSwitches& switches) {
  return format.Use(kOptKeepToolPath) || switches.keepToolPath;
}

int StorePathElement(ElementStore& store, const PathSegment& segment) {
  if (store.storeFull()) return 0;  // said once; no slot is looked for again
  NewElement e;
  e.colour = segment.colour;
  e.layer = kScratchLayer;
  e.state = ElementState::Scratch;  // drawn from the kept path, not again as an element
  e.style = segment.style;          // 10 and 20 are stored as pen 1 and 2
  if (segment.kind == SegmentKind::Arc) {
    // Checked before SetSourceLine, so a skipped arc leaves the store's source line unchanged.
    if (segment.plane != kPlaneXY) return 0;
    e.type = ElementType::Arc;
    e.p = {segment.centre.h, segment.centre.v, segment.centre.d,
           segment.radius,   segment.angle1,   segment.angle2};
  } else {
    e.type = ElementType::Line;
    e.p = {segment.start.h, segment.start.v, segment.start.d, segment.end.h, segment.end.v, segment.end.d};
  }
  store.SetSourceLine(segment.line);
  return store.Make(e);
}

int StorePointElement(ElementStore& store, const PointMark& mark) {
  if (store.storeFull()) return 0;
  NewElement e;
  e.type = ElementType::Point;
  e.colour = mark.colour;
  e.layer = kScratchLayer;
  e.state = ElementState::Scratch;
  e.p = {mark.at.h, mark.at.v, mark.at.d, 0.0, 0.0, 0.0};
  store.SetSourceLine(mark.line);
  return store.Make(e);
}

}  // namespace varnek
