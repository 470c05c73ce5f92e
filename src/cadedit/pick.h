#pragma once

// Picking in the plot view: which element lies under the cursor (within the pick tolerance in
// pixels, through the pane's projection) and which point a point pick means under the current
// pick mode.

#include <optional>
#include <string_view>

#include "cad/element.h"
#include "cad/geometry.h"

namespace varnek {

class ElementStore;
class ViewSet;

// The pick modes; the numbers are those of scripts and automation.
enum class PickMode : int {
  KeyIn = 5,
  Centre = 6,
  End = 7,
  Intersection = 8,
  Mid = 9,
  Cursor = 10,
  Points = 11,
  Closest = 12,
  Window = 13,
};

// The hint of the mode's button ("Pick End Point" ...).
std::string_view PickModeHint(PickMode mode);
// The prompt set on entering the mode; empty for the modes that set none.
std::string_view PickModePrompt(PickMode mode);
// True for the modes that snap to an element (refused by element-only commands).
constexpr bool IsSnapMode(PickMode m) {
  return m == PickMode::Centre || m == PickMode::End || m == PickMode::Intersection || m == PickMode::Mid ||
         m == PickMode::Points || m == PickMode::Closest || m == PickMode::Window;
}

// What an element pick accepts; the numbers are those of scripts.
enum class PickKind : int {
  Any = 0,
  Line = 1,
  Arc = 2,
  Point = 4,
  Text = 5,
  Arrow = 6,
  Leader = 7,
  LineOrArc = 8,
  Witness = 9,
};
bool KindAccepts(PickKind kind, ElementType type);

// One pane of the plot view seen by a pick: the view index and the mapping of its window.
class Picker {
public:
  Picker(const ElementStore& store, const ViewSet& views, int tolerance);

  // The drawing point under a window pixel of the pane (its third coordinate 0).
  Point2 ToDrawing(int view, double x, double y) const;

  // The element under the pixel: its slot, 0 when none. In points mode only POINT elements are
  // tested. `lastSlot` limits the search (the hover preview looks at the first 100 slots).
  int PickElement(int view, double x, double y, PickKind kind, bool pointsMode = false,
                  int lastSlot = 0) const;

  // The point of the element the mode asks for; nothing when the element cannot give it.
  std::optional<Point2> SnapOnElement(const CadElement& e, PickMode mode, const Point2& cursor) const;

  int tolerance() const { return m_tolerance; }

private:
  int pickFlat(int view, double x, double y, PickKind kind, bool pointsMode, int lastSlot) const;
  int pickUser(int view, double x, double y, PickKind kind, int lastSlot) const;

  const ElementStore& m_store;
  const ViewSet& m_views;
  int m_tolerance;
};

// The plane a pane shows: 1 top (X, Y), 2 front (X, Z), 3 right (Y, Z). The isometric pane and
// panes drawn unrotated count as top.
int PanePlane(const ViewSet& views, int view);

// PickTolerance from the machine format: values outside 4 to 15 become 6.
int UsablePickTolerance(int setting);

}  // namespace varnek
