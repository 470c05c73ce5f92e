#pragma once

#include "base/canvas.h"
#include "engine/path_segment.h"

namespace varnek {

// What the view the plot is shown in has chosen that changes what the engine draws: the view
// number and solid display. The view owns them and the engine only reads them (Engine::display);
// the Context keeps an instance of its own for runs without a view (the command line, tests).
struct DisplaySettings {
  int view = kViewTop;  // kViewTop, kViewFront, kViewRight or kViewUser
  bool solidDisplay = false;

  // Solid display in the Top view: the tool stamps the cut, rapids are not drawn, the colour of
  // a move is not classified and rapids are crash-checked.
  bool SolidTop() const { return solidDisplay && view == kViewTop; }
};

// The view the crash check looks at: the pixel a model point is drawn on (false when there is
// none), and whether a pixel shows the part that solid display paints. The plot view implements
// it.
class ModelPixels {
public:
  virtual ~ModelPixels() = default;
  virtual bool ModelToPixel(const Point3& at, int& x, int& y) const = 0;
  virtual bool PartAt(int x, int y) const = 0;
};

}  // namespace varnek
