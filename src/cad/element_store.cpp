/*
 * Keeps the drawing in a fixed 1-based table of element records. Make range-checks a request,
 * fills the slot, widens the extents and sets the modified flag. The high-water count m_count
 * bounds most loops, and m_storeFull latches refusals until Clear or DeleteScratchLayer. Deletion
 * is soft: Delete stamps an increasing deletion number that UndeleteLast uses to find the most
 * recent one. The group and result set are values of each record's state field, which the group,
 * delete and change templates filter on.
 */
#include "cad/element_store.h"

#include <cmath>

namespace varnek {
namespace {

bool inRange(double v) {
  // Inclusive at both ends, so a value exactly at the limit is accepted.
  return v >= -kCoordinateLimit && v <= kCoordinateLimit;
}

// Coordinates outside the usable range: LINE and ARC need P1, P2 and P4 (X2 or the radius)
// in range and lose an out-of-range P3; a POINT needs P1 and P2 and loses P3. Other kinds are
// not checked. Kinds no element can have are refused as well.
bool rangeCheck(ElementType type, std::array<double, 6>& p) {
  // The type is checked as an int, so a value cast into ElementType that names no element kind is
  // refused.
  if (!IsElementType(static_cast<int>(type))) return false;
  switch (type) {
    case ElementType::Line:
    case ElementType::Arc:
      if (!inRange(p[0]) || !inRange(p[1]) || !inRange(p[3])) return false;
      // An out-of-range Z does not refuse the element; it is stored as 0 in the caller-side copy.
      if (!inRange(p[2])) p[2] = 0.0;
      return true;
    case ElementType::Point:
      if (!inRange(p[0]) || !inRange(p[1])) return false;
      if (!inRange(p[2])) p[2] = 0.0;
      return true;
    default:
      return true;
  }
}

int storedLayer(int layer) {
  // Stored layers stay in 1..254; for example 0 or 255 becomes kFallbackLayer, so the uint8_t cast
  // never wraps.
  return layer < 1 || layer > 254 ? kFallbackLayer : layer;
}

bool sameValue(double a, double b) {
  // Inclusive tolerance: values 1.0000 and 1.0005 compare equal.
  return std::fabs(a - b) <= 0.0005;
}

bool duplicates(const CadElement& a, const CadElement& b) {
  const auto& p = a.p;
  const auto& q = b.p;
  switch (a.type) {
    case ElementType::Line: {
      bool same = true, reversed = true;
      for (int i = 0; i < 6; ++i) {
        same = same && sameValue(p[i], q[i]);
        // Compares each end with the other's opposite end: i = 0 checks p[0] against q[3], and i =
        // 4 checks p[4] against q[1].
        reversed = reversed && sameValue(p[i], q[(i + 3) % 6]);
      }
      return same || reversed;
    }
    case ElementType::Arc: {
      for (int i = 0; i < 6; ++i)
        if (!sameValue(p[i], q[i])) return false;
      return true;
    }
    case ElementType::Point:
      // Only the coordinates are compared for points.
      return sameValue(p[0], q[0]) && sameValue(p[1], q[1]) && sameValue(p[2], q[2]);
    default:
      return false;
  }
}

}  // namespace

std::string DuplicateReport(const DuplicateCounts& c) {
  return std::to_string(c.lines) + " Lines, " + std::to_string(c.arcs) + " arcs, " +
         std::to_string(c.points) + " points deleted";
}

// One extra record so slots 1..5000 index directly; index 0 stays unused.
ElementStore::ElementStore(Ui& ui) : m_ui(ui), m_slots(kElementSlots + 1) {}

int ElementStore::NextFreeSlot() {
  for (int slot = 1; slot <= kLastElementSlot; ++slot) {
    if (m_slots[slot].empty()) {
      // m_count only grows, and nothing in this file besides Clear lowers it.
      if (slot > m_count) m_count = slot;
      return slot;
    }
  }
  // Handing back 5000 makes the following Make fail its slot check and latch the store-full flag.
  return kElementSlots;
}

int ElementStore::Make(int slot, const NewElement& e) {
  std::array<double, 6> p = e.p;
  // The range check runs on a local copy before the slot checks, so out-of-range input returns 0
  // without touching the slot or the full flag.
  if (!rangeCheck(e.type, p)) return 0;
  // Any slot above 4999 latches the flag, even one passed in directly rather than from
  // NextFreeSlot.
  if (slot > kLastElementSlot) {
    m_storeFull = true;
    m_ui.SetCommand(kStoreFullMessage);
    return 0;
  }
  // Once the flag is set, every make returns 0 until Clear or DeleteScratchLayer resets it.
  if (slot < 1 || m_storeFull) return 0;

  // The records live in one table allocated with the store, so taking a slot cannot fail.
  CadElement& r = m_slots[slot];
  // The reset stops an earlier record's deleted flag, deletion number or text from carrying into
  // the new element.
  r = CadElement{};
  r.type = e.type;
  // Near-equal angles, such as 90 and 90.00005, become the full 0 to 360 circle.
  if (e.type == ElementType::Arc && std::fabs(p[4] - p[5]) < 0.0001) {
    p[4] = 0.0;  // equal angles make a full circle
    p[5] = 360.0;
  }
  r.p[0] = p[0];
  r.p[1] = p[1];
  // TEXT keeps only P1 and P2; its text replaces the other four values, which are not copied.
  if (e.type == ElementType::Text) {
    r.setText(e.text);
  } else {
    for (int i = 2; i < 6; ++i) r.p[i] = p[i];
  }
  r.colour = e.colour;
  r.style = e.style;
  r.layer = static_cast<std::uint8_t>(storedLayer(e.layer));
  r.state = e.state;
  r.view = e.view;

  // Styles 2 and 20 mark rapids of the tool path, 10 and 20 path segments that only flash; a
  // TEXT's style is its height in hundredths instead, so heights .02, .10 and .20 stay as they are.
  const bool pathStyle = e.type != ElementType::Text;
  // Widened from the stored record, after layer mapping, and only when that layer is visible.
  if (!(pathStyle && (e.style == 2 || e.style == 20)) && m_layers.IsVisible(r.layer))
    WidenExtents(m_extents, r, m_topViewDefined);
  // Styles 10 and 20 are stored as pens 1 and 2 and leave the modified flag alone. Other styles
  // mark the drawing modified unless the element is on the scratch layer.
  if (pathStyle && e.style == 10) {
    r.style = 1;
  } else if (pathStyle && e.style == 20) {
    r.style = 2;
  } else if (r.layer != kScratchLayer) {
    m_modified = true;
  }
  r.sourceLine = m_sourceLine;
  m_cadPresent = true;
  return slot;
}

const CadElement* ElementStore::Get(int slot) const {
  // Deleted elements are still returned; callers check deleted themselves.
  if (!validSlot(slot) || m_slots[slot].empty()) return nullptr;
  return &m_slots[slot];
}

CadElement* ElementStore::Get(int slot) {
  if (!validSlot(slot) || m_slots[slot].empty()) return nullptr;
  return &m_slots[slot];
}

bool ElementStore::HasElements() const {
  // Slots above m_count are not looked at.
  for (int slot = 1; slot <= m_count; ++slot)
    if (!m_slots[slot].empty()) return true;
  return false;
}

bool ElementStore::Delete(int slot) {
  CadElement* e = Get(slot);
  // Deleting twice returns false and uses no deletion number.
  if (!e || e->deleted) return false;
  m_modified = true;
  // The reset takes a deleted element out of the group or result set.
  e->state = ElementState::Normal;
  e->deleted = true;
  // Deleting slot 7 and then slot 3 gives them numbers 1 and 2, so UndeleteLast restores slot 3
  // first.
  e->deletionNumber = ++m_deletionCounter;
  return true;
}

int ElementStore::UndeleteLast() {
  int best = 0;
  // Scans all 5000 slots rather than up to m_count. The strict comparison keeps the first slot
  // when numbers tie.
  for (int slot = 1; slot <= kElementSlots; ++slot) {
    const CadElement& e = m_slots[slot];
    if (!e.empty() && e.deletionNumber > 0 && (best == 0 || e.deletionNumber > m_slots[best].deletionNumber))
      best = slot;
  }
  if (best == 0) return 0;
  CadElement& e = m_slots[best];
  e.state = ElementState::Normal;
  e.deleted = false;
  e.deletionNumber = 0;
  m_modified = true;
  return best;
}

std::vector<int> ElementStore::UndeleteAll() {
  std::vector<int> slots;
  for (int slot = kElementSlots; slot >= 1; --slot) {
    CadElement& e = m_slots[slot];
    if (!e.empty() && e.deleted) {
      // Only the flag is cleared; state and deletion number are left as they are.
      e.deleted = false;
      slots.push_back(slot);
    }
  }
  if (!slots.empty()) m_modified = true;
  return slots;
}

void ElementStore::Free(int slot) {
  // Frees the record without lowering m_count.
  if (validSlot(slot)) m_slots[slot] = CadElement{};
}

void ElementStore::Clear() {
  // Covers index 0 too, so every record is reset.
  for (CadElement& e : m_slots) e = CadElement{};
  m_count = 0;
  m_storeFull = false;
  m_extents = DrawingExtents::Reset(100);
}

void ElementStore::RecomputeExtents() {
  // Starts from a reset box and widens it only with elements that are shown.
  m_extents = DrawingExtents::Reset(900);
  ForEach([&](int, const CadElement& e) {
    if (IsShown(e)) WidenExtents(m_extents, e, m_topViewDefined);
  });
}

// ---- Group and result set ----------------------------------------------------------------

template <class Pred>
int ElementStore::groupWhere(Pred pred) {
  int n = 0;
  for (int slot = 1; slot <= m_count; ++slot) {
    CadElement& e = m_slots[slot];
    // Only live elements on visible layers can join the group.
    if (IsShown(e) && pred(e)) {
      e.state = ElementState::Group;
      ++n;
    }
  }
  return n;
}

int ElementStore::GroupByColour() {
  return groupWhere([&](const CadElement& e) { return e.colour == m_currentColour; });
}
int ElementStore::GroupByLayer() {
  return groupWhere([&](const CadElement& e) { return e.layer == m_currentLayer; });
}
int ElementStore::GroupAll() {
  return groupWhere([](const CadElement&) { return true; });
}
int ElementStore::GroupResultSet() {
  // The predicate reads the state it then overwrites, so result-set members move into the group
  // and leave the result set.
  return groupWhere([](const CadElement& e) { return e.state == ElementState::Result; });
}

int ElementStore::Ungroup() {
  int n = 0;
  for (int slot = 1; slot <= m_count; ++slot) {
    CadElement& e = m_slots[slot];
    // Group members on hidden layers go back to normal as well.
    if (!e.empty() && e.state == ElementState::Group) {
      e.state = ElementState::Normal;
      ++n;
    }
  }
  return n;
}

bool ElementStore::SetState(int slot, ElementState state) {
  CadElement* e = Get(slot);
  if (!e || e->deleted) return false;
  e->state = state;
  return true;
}

bool ElementStore::AddToGroup(int slot) {
  return SetState(slot, ElementState::Group);
}

bool ElementStore::RemoveFromGroup(int slot) {
  CadElement* e = Get(slot);
  if (!e || e->deleted || e->state != ElementState::Group) return false;
  e->state = ElementState::Normal;
  return true;
}

// ---- Delete by filter --------------------------------------------------------------------

template <class Pred>
int ElementStore::deleteWhere(Pred pred) {
  int n = 0;
  for (int slot = 1; slot <= m_count; ++slot) {
    const CadElement& e = m_slots[slot];
    // Each element gets its own deletion number in slot order, so UndeleteLast restores them one
    // at a time, from the highest slot down.
    if (e.live() && pred(e) && Delete(slot)) ++n;
  }
  return n;
}

int ElementStore::DeleteCurrentColour() {
  // Visibility is checked per element here, while DeleteCurrentLayer checks its single layer once
  // beforehand.
  return deleteWhere([&](const CadElement& e) { return IsShown(e) && e.colour == m_currentColour; });
}

int ElementStore::DeleteCurrentLayer() {
  if (!m_layers.IsVisible(m_currentLayer)) return 0;
  return deleteWhere([&](const CadElement& e) { return e.layer == m_currentLayer; });
}

int ElementStore::DeleteGroup() {
  return deleteWhere([](const CadElement& e) { return e.state == ElementState::Group; });
}

int ElementStore::DeleteResultSet() {
  return deleteWhere([](const CadElement& e) { return e.state == ElementState::Result; });
}

DuplicateCounts ElementStore::DeleteDuplicates() {
  DuplicateCounts counts;
  // The earlier slot survives. If slots 2, 5 and 9 hold the same line, i = 2 deletes 5 and 9 and
  // counts 2 lines; slots 5 and 9 are then skipped because they are no longer shown.
  for (int i = 1; i <= m_count; ++i) {
    const CadElement& a = m_slots[i];
    if (!IsShown(a)) continue;
    if (a.type != ElementType::Line && a.type != ElementType::Arc && a.type != ElementType::Point) continue;
    for (int j = i + 1; j <= m_count; ++j) {
      const CadElement& b = m_slots[j];
      // Colour and layer are not compared; only the kind and the values.
      if (b.type != a.type || !IsShown(b) || !duplicates(a, b)) continue;
      Delete(j);
      if (a.type == ElementType::Line) ++counts.lines;
      if (a.type == ElementType::Arc) ++counts.arcs;
      if (a.type == ElementType::Point) ++counts.points;
    }
  }
  // The message box appears even when nothing was deleted.
  m_ui.Inform(DuplicateReport(counts));
  return counts;
}

int ElementStore::DeleteScratchLayer() {
  int n = 0;
  // Scans every slot and frees records outright, so they get no deletion number, cannot be
  // undeleted and leave the modified flag unchanged.
  for (int slot = 1; slot <= kElementSlots; ++slot) {
    if (!m_slots[slot].empty() && m_slots[slot].layer == kScratchLayer) {
      Free(slot);
      ++n;
    }
  }
  m_storeFull = false;
  return n;
}

// ---- Change colour and layer -------------------------------------------------------------

template <class Pred, class Change>
int ElementStore::changeWhere(Pred pred, Change change) {
  // Elements on hidden layers are changed as well; the modified flag is set once if any element
  // changed.
  int n = 0;
  for (int slot = 1; slot <= m_count; ++slot) {
    CadElement& e = m_slots[slot];
    if (!e.empty() && pred(e)) {
      change(e);
      ++n;
    }
  }
  if (n > 0) m_modified = true;
  return n;
}

bool ElementStore::ChangeColour(int slot) {
  CadElement* e = Get(slot);
  if (!e || e->deleted) return false;
  e->colour = m_currentColour;
  m_modified = true;
  return true;
}

bool ElementStore::ChangeLayer(int slot) {
  CadElement* e = Get(slot);
  if (!e || e->deleted) return false;
  // The current layer goes through the same 1..254 mapping as Make.
  e->layer = static_cast<std::uint8_t>(storedLayer(m_currentLayer));
  m_modified = true;
  return true;
}

int ElementStore::ChangeGroupColour() {
  return changeWhere([](const CadElement& e) { return e.live() && e.state == ElementState::Group; },
                     [&](CadElement& e) { e.colour = m_currentColour; });
}

int ElementStore::ChangeResultColour() {
  return changeWhere([](const CadElement& e) { return e.live() && e.state == ElementState::Result; },
                     [&](CadElement& e) { e.colour = m_currentColour; });
}

int ElementStore::ChangeGroupLayer() {
  // Mapped once before the loop and captured by the change lambda.
  const auto layer = static_cast<std::uint8_t>(storedLayer(m_currentLayer));
  return changeWhere([](const CadElement& e) { return e.live() && e.state == ElementState::Group; },
                     [&](CadElement& e) { e.layer = layer; });
}

int ElementStore::ChangeResultLayer() {
  const auto layer = static_cast<std::uint8_t>(storedLayer(m_currentLayer));
  return changeWhere([](const CadElement& e) { return e.live() && e.state == ElementState::Result; },
                     [&](CadElement& e) { e.layer = layer; });
}

int ElementStore::ChangeToolPathLayer() {
  const auto layer = static_cast<std::uint8_t>(storedLayer(m_currentLayer));
  // Selects by state Scratch, not by the scratch layer.
  return changeWhere([](const CadElement& e) { return e.live() && e.state == ElementState::Scratch; },
                     [&](CadElement& e) { e.layer = layer; });
}

int ElementStore::ChangeAllLayers() {
  const auto layer = static_cast<std::uint8_t>(storedLayer(m_currentLayer));
  // Every non-empty slot up to m_count changes, deleted elements included.
  return changeWhere([](const CadElement&) { return true; }, [&](CadElement& e) { e.layer = layer; });
}

}  // namespace varnek
