#pragma once

#include "cad/element.h"

namespace varnek {

// Usable coordinate range of the drawing: -50000 to +50000.
inline constexpr double kCoordinateLimit = 50000.0;

// Box of the visible drawing: X and Y limits and the highest Z.
struct DrawingExtents {
  double minX = 100, maxX = -100;
  double minY = 100, maxY = -100;
  double maxZ = -100;

  // Empty box whose minimum is +start and maximum -start (100 after Clear, 900 when recomputed).
  static DrawingExtents Reset(double start) { return {start, -start, start, -start, -start}; }
  bool operator==(const DrawingExtents&) const = default;
};

// Widens the box by one element: both ends of a LINE, an ARC by its swept part (the whole
// circle when the sweep end - start exceeds 180), a CIRCLE whole, a POINT by itself; other kinds
// add nothing. Z widens only the highest Z.
// `skipView4Arcs` leaves out arcs of view 4 (when the drawing's top view is defined).
// Values that are not numbers are ignored. Afterwards the box is clipped to +-50000.
void WidenExtents(DrawingExtents& box, const CadElement& e, bool skipView4Arcs);

}  // namespace varnek
