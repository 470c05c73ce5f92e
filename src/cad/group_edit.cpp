// Transforms of the group.

#include "cad/group_edit.h"

#include <cmath>
#include <vector>

#include "cad/element_edit.h"

namespace varnek {

namespace {

// The slots are collected first so that callers can change, copy or delete elements afterwards,
// outside ForEach.
std::vector<int> groupSlots(const ElementStore& store) {
  std::vector<int> slots;
  store.ForEach([&](int slot, const CadElement& e) {
    if (e.live() && e.state == ElementState::Group) slots.push_back(slot);
  });
  return slots;
}

// The previous result set goes back to normal before a transform fills it again.
void clearResultSet(ElementStore& store) {
  // States are changed only after ForEach has finished.
  std::vector<int> slots;
  store.ForEach([&](int slot, const CadElement& e) {
    if (e.live() && e.state == ElementState::Result) slots.push_back(slot);
  });
  for (int slot : slots) store.SetState(slot, ElementState::Normal);
}

// Stores a copy of the element as a member of the result set; false when the store is full.
bool makeResult(ElementStore& store, const CadElement& e) {
  NewElement n;
  n.type = e.type;
  n.colour = e.colour;
  n.text = e.text();
  n.view = e.view;
  n.state = ElementState::Result;
  n.layer = e.layer;
  n.style = e.style;
  n.p = e.p;
  // Make returning 0 is taken as no free slot. The copy's own state is ignored; the new element is
  // always Result.
  return store.Make(n) != 0;
}

// Copies of every member changed by `change`, into the result set; the members are deleted
// unless `keep`. Returns the number of copies made.
template <class Change>
int copyGroup(ElementStore& store, bool keep, Change change) {
  // The members are listed before the result set is cleared and before any copy is made, so the
  // new copies never count as members.
  const std::vector<int> slots = groupSlots(store);
  clearResultSet(store);
  int made = 0;
  for (int slot : slots) {
    CadElement copy = *store.Get(slot);
    copy.state = ElementState::Normal;
    change(copy);
    // A full store stops copying at the first failure; the count returned covers only the copies
    // stored.
    if (!makeResult(store, copy)) break;
    ++made;
  }
  if (!keep)
    for (int slot : slots) store.Delete(slot);
  // Deleting alone counts as a change, so !keep sets the flag even when no copy was made.
  if (made > 0 || !keep) store.SetModified(true);
  return made;
}

}  // namespace

int MoveGroup(ElementStore& store, double dx, double dy, double dz) {
  const std::vector<int> slots = groupSlots(store);
  // Members move in place without touching the result set. Their positions change, so the extents
  // are recomputed.
  for (int slot : slots) MoveElement(*store.Get(slot), dx, dy, dz);
  if (!slots.empty()) {
    store.SetModified(true);
    store.RecomputeExtents();
  }
  return static_cast<int>(slots.size());
}

int CopyGroup(ElementStore& store, double dx, double dy, double dz) {
  return copyGroup(store, true, [&](CadElement& e) { MoveElement(e, dx, dy, dz); });
}

int RotateGroup(ElementStore& store, const RotateParams& params) {
  return RotateElements(store, groupSlots(store), params);
}

int RotateElements(ElementStore& store, const std::vector<int>& slots, const RotateParams& params) {
  // This returns before the result set is cleared, so a rejected rotation leaves the previous
  // result as it was.
  if (params.degrees == 0.0 || !std::isfinite(params.degrees) || params.times < 1) return 0;
  clearResultSet(store);
  int made = 0;
  bool full = false;
  for (int k = 1; k <= params.times && !full; ++k) {
    double angle = k * params.degrees;
    // Only one 360 is taken off. With 90 x 5, the fifth angle 450 becomes 90; with 200 x 3, 600
    // becomes 240.
    if (angle > 360.0) angle -= 360.0;
    for (int slot : slots) {
      // Each copy is taken from the stored element, which is still unchanged, so the angles k x
      // degrees do not add up.
      CadElement copy = *store.Get(slot);
      copy.state = ElementState::Normal;
      RotateElement(copy, params.centre, angle, params.plane);
      if (!makeResult(store, copy)) {
        full = true;
        break;
      }
      ++made;
    }
  }
  if (!params.leaveOriginal)
    for (int slot : slots) store.Delete(slot);
  // Set whenever there were elements, even if no copy fitted.
  if (!slots.empty()) store.SetModified(true);
  return made;
}

int MirrorGroup(ElementStore& store, bool aboutXAxis, bool copy) {
  return copyGroup(store, copy, [&](CadElement& e) { MirrorElement(e, aboutXAxis); });
}

int ScaleGroup(ElementStore& store, double factor) {
  if (factor == 0.0 || !std::isfinite(factor)) return 0;
  // keep is false, so scaling always replaces the members with their scaled copies.
  return copyGroup(store, false, [&](CadElement& e) { ScaleElement(e, factor); });
}

int MoveOrigin(ElementStore& store, const Point2& origin) {
  int moved = 0;
  // Slots run from 1 to count; a null Get is an empty slot. Every element moves whatever its
  // state, and the extents are recomputed even when nothing moved.
  for (int slot = 1; slot <= store.count(); ++slot) {
    CadElement* e = store.Get(slot);
    if (e == nullptr) continue;
    // Example: origin (10, 5, 0) moves a point at (12, 5) to (2, 0).
    MoveElement(*e, -origin.x, -origin.y, -origin.z);
    ++moved;
  }
  if (moved > 0) store.SetModified(true);
  store.RecomputeExtents();
  return moved;
}

}  // namespace varnek
