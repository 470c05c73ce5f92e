/*
 * Turns the stored state of an element into drawing decisions and leaves the drawing itself to the
 * caller. Empty or deleted elements fail the pane and redraw tests, and the colour depends only on
 * the element's state and the metafile flag. SolidLayerGeometry is the only function here that
 * walks the store rather than one element.
 */
#include "cad/element_display.h"

#include "cad/element_store.h"

namespace varnek {

Rgb DrawingColour(const CadElement& e, Rgb background, bool metafile) {
  if (metafile) return e.colour;
  switch (e.state) {
    case ElementState::Picked:
      return kPalette[kPaletteYellow];
    case ElementState::Group:
      return kPalette[kPaletteRed];
    case ElementState::Erasing:
      return background;
    case ElementState::Result:
      return kPalette[kPaletteMagenta];
    case ElementState::Probe:
      return kProbeColour;
    default:
      return e.colour;
  }
}

bool DrawnInPane(const CadElement& e, int pane) {
  if (!e.live()) return false;
  if (IsAnnotation(e.type)) return e.view == pane;
  return true;
}

// Empty and deleted elements are left out of every limit. The slot number matters only for
// First199Slots: slot 199 is drawn and slot 200 is not.
bool InRedraw(RedrawLimit limit, int slot, const CadElement& e, const LayerTable& layers) {
  if (!e.live()) return false;
  switch (limit) {
    case RedrawLimit::All:
      return true;
    case RedrawLimit::VisibleLayers:
      return e.layer != kNeverDrawnLayer && layers.IsVisible(e.layer);
    case RedrawLimit::Group:
      return e.state == ElementState::Group;
    case RedrawLimit::ResultSet:
      return e.state == ElementState::Result;
    case RedrawLimit::First199Slots:
      return slot <= 199;
  }
  return false;
}

// The copy is written even when the result is false. An arc from 30 to 90 degrees becomes one from
// 270 to 330, so it still runs counter-clockwise.
bool MirroredLatheCopy(const CadElement& e, CadElement& mirrored) {
  mirrored = e;
  switch (e.type) {
    case ElementType::Line:
      mirrored.p[1] = -e.p[1];
      mirrored.p[4] = -e.p[4];
      return true;
    case ElementType::Arc:
      mirrored.p[1] = -e.p[1];
      mirrored.p[4] = 360.0 - e.p[5];
      mirrored.p[5] = 360.0 - e.p[4];
      return true;
    case ElementType::Point:
      mirrored.p[1] = -e.p[1];
      return true;
    default:
      return false;
  }
}

SolidLayerShapes SolidLayerGeometry(const ElementStore& store, int solidLayer) {
  SolidLayerShapes shapes;
  // The slot number is ignored, so the polygon's corners come in the order ForEach visits them. An
  // arc counts as a disc only when its angles are exactly 0 and 360.
  store.ForEach([&](int, const CadElement& e) {
    if (!e.live() || e.layer != solidLayer) return;
    if (e.type == ElementType::Point) shapes.polygon.push_back({e.p[0], e.p[1], e.p[2]});
    if (e.type == ElementType::Arc && e.p[4] == 0.0 && e.p[5] == 360.0)
      shapes.discs.push_back({{e.p[0], e.p[1], e.p[2]}, e.p[3]});
  });
  return shapes;
}

}  // namespace varnek
