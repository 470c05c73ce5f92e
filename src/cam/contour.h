#pragma once

// The Contour command: connected lines and arcs chained from a picked element into one tool
// path, the tool on the left of the travel, on its right, or on the geometry, written as NC
// blocks (a rapid to the start, then one block per element).

#include <functional>
#include <string>
#include <vector>

#include "cad/geometry.h"

namespace varnek {

class CamWords;
class ElementStore;
class GeoReporter;

enum class ContourSide { Left, Right, On };

// Elements whose ends lie within this distance connect.
inline constexpr double kContourTouch = 0.001;
// The chain stops after this many elements.
inline constexpr int kContourMaxElements = 300;

struct ContourRequest {
  int firstSlot = 0;
  Point2 pick;  // the pick on the first element: the contour starts at its nearer end
  ContourSide side = ContourSide::Left;
  int endSlot = 0;         // the element at which the contour stops; 0 for none
  double distance = 0.0;   // tool radius + tool offset
  bool useZDepth = false;  // Mill: the Z of the elements is written too
};

struct ContourResult {
  std::vector<std::string> blocks;
  std::vector<int> traversed;  // the slots of the elements run over, in order
  bool closed = false;         // the chain came back to its first element
  bool stopped = false;        // Escape, Cancel in a message, or the element limit
  Point2 end;                  // where the tool stands at the end
};

// Builds the contour. Joins of offset elements that do not meet are reported through the
// reporter (when given); Cancel there stops the contour. `escape` (when given) is asked between
// elements and stops the chain when it answers true; `traversed` (when given) hears the slot of
// each element as the chain reaches it.
ContourResult BuildContour(const ElementStore& store, const ContourRequest& request, const CamWords& words,
                           double maxArcError, GeoReporter* reporter,
                           const std::function<bool()>& escape = {},
                           const std::function<void(int slot)>& traversed = {});

}  // namespace varnek
