#pragma once

// What the drawing of elements needs to decide, as plain logic: the colour an element is drawn
// in, which pane and which redraw it belongs to, the mirrored lathe copy and the filled shapes of
// the solid layer. The drawing itself belongs to the plot view.

#include <vector>

#include "cad/element.h"
#include "cad/geometry.h"
#include "cad/layers.h"
#include "cad/palette.h"

namespace varnek {

class ElementStore;

// The value drawn while the isometric pick probes for an element; never a palette colour.
inline constexpr Rgb kProbeColour = 99;

// Colour by state: picked yellow, group red, being erased the background, result set magenta,
// probe the probe value, otherwise the element's own colour. A metafile (clipboard picture)
// always takes the element's own colour.
Rgb DrawingColour(const CadElement& e, Rgb background, bool metafile);

// Character height of a TEXT element: its style holds hundredths of a drawing unit (25 is 0.25).
constexpr double TextHeight(const CadElement& e) {
  return e.style / 100.0;
}

// Whether the element appears in view pane 1..4: deleted elements never; TEXT, ARROW, LEADER
// and WITNESS only in the pane whose number equals their view.
bool DrawnInPane(const CadElement& e, int pane);

// The sets a redraw can be limited to.
enum class RedrawLimit {
  All,            // every live element
  VisibleLayers,  // the normal redraw: live elements on visible layers, never layer 255
  Group,
  ResultSet,
  First199Slots,
};
bool InRedraw(RedrawLimit limit, int slot, const CadElement& e, const LayerTable& layers);

// The second copy drawn for a lathe with "Mirror Cad For Lathe": LINE, ARC and POINT mirrored
// about the X axis (Y negated; an arc runs from 360 - end to 360 - start). False for other kinds.
bool MirroredLatheCopy(const CadElement& e, CadElement& mirrored);

// Filled shapes of the solid layer: the POINT elements in slot order as one polygon, and every
// full-circle ARC (0 to 360) as a disc. Live elements only.
struct SolidLayerShapes {
  std::vector<Point2> polygon;
  std::vector<Circle2> discs;
};
SolidLayerShapes SolidLayerGeometry(const ElementStore& store, int solidLayer);

}  // namespace varnek
