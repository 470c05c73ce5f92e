#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui.h"
#include "cad/element.h"
#include "cad/extents.h"
#include "cad/layers.h"
#include "cad/palette.h"

namespace varnek {

inline constexpr int kElementSlots = 5000;     // slots 1..5000
inline constexpr int kLastElementSlot = 4999;  // the highest slot a make accepts
inline constexpr int kScratchSlot = 4999;      // the tool-path segment being drawn

inline constexpr std::string_view kStoreFullMessage = "Maximum number of elements";
inline constexpr std::string_view kMemoryFullMessage = "MEMORY FULL\n\rcannot make element";

// What a make is asked to store. Style 10 and 20 mean pen 1 and 2 without marking the
// drawing modified; styles 2 and 20 leave the extents alone.
struct NewElement {
  ElementType type = ElementType::Line;
  Rgb colour = kDefaultElementColour;
  std::string_view text;  // TEXT only; cut to 24 characters
  int view = 1;
  ElementState state = ElementState::Normal;
  int layer = 1;
  int style = 0;
  std::array<double, 6> p{};
};

// Counts of a "Delete Duplicates" run.
struct DuplicateCounts {
  int lines = 0;
  int arcs = 0;
  int points = 0;
  bool operator==(const DuplicateCounts&) const = default;
};
// "1 Lines, 0 arcs, 0 points deleted".
std::string DuplicateReport(const DuplicateCounts& counts);

// The drawing: a fixed table of 5000 slots (1-based), one element per slot, with soft deletion,
// layers, the group and result set, and the drawing extents. A slot number is the handle of its
// element for as long as the slot holds it.
//
// The store draws nothing. Operations that change what is on screen tell the caller which slot
// changed (or how many); the view redraws.
class ElementStore {
public:
  explicit ElementStore(Ui& ui);
  ElementStore(const ElementStore&) = delete;
  ElementStore& operator=(const ElementStore&) = delete;

  // ---- Slots -------------------------------------------------------------------------------

  // The first empty slot among 1..4999, raising the high-water count to it; 5000 when all are
  // taken (which Make refuses).
  int NextFreeSlot();

  // Stores an element in the slot (a record already there is replaced). Returns the
  // slot, or 0 when nothing was made: coordinates out of range (silently), slot above 4999
  // ("Maximum number of elements" in the Command field, store full from then on), or the store
  // full flag already set.
  int Make(int slot, const NewElement& e);
  // Make into the next free slot.
  int Make(const NewElement& e) { return Make(NextFreeSlot(), e); }

  // Soft-deletes a live element and gives it the next deletion number. False when the slot
  // holds no live element.
  bool Delete(int slot);
  // Brings back the element with the greatest deletion number (first slot on a tie) and clears
  // its state and number. Returns its slot, 0 when no element has a deletion number.
  int UndeleteLast();
  // Brings back every deleted element, highest slot first; deletion numbers stay. Returns the
  // slots in that order.
  std::vector<int> UndeleteAll();

  // Empties the slot (used for the scratch layer and the scratch slot).
  void Free(int slot);
  // Empties every slot: high-water count 0, store-full flag cleared, extents reset.
  void Clear();

  // Extents from scratch over every live element on a visible layer.
  void RecomputeExtents();

  // ---- Reading -----------------------------------------------------------------------------

  // The highest slot handed out; loops run from 1 to it and skip empty slots.
  int count() const { return m_count; }
  // The element in the slot; nullptr when the slot is empty or outside 1..5000.
  const CadElement* Get(int slot) const;
  CadElement* Get(int slot);
  // Live element on a visible layer.
  bool IsShown(const CadElement& e) const { return e.live() && m_layers.IsVisible(e.layer); }
  // True when any slot up to the high-water count holds an element (deleted ones included).
  bool HasElements() const;

  // Calls f(slot, element) for every non-empty slot 1..count() (deleted ones included).
  template <class F>
  void ForEach(F&& f) const {
    for (int slot = 1; slot <= m_count; ++slot)
      if (!m_slots[slot].empty()) f(slot, m_slots[slot]);
  }

  // ---- Store state -------------------------------------------------------------------------

  bool storeFull() const { return m_storeFull; }
  bool modified() const { return m_modified; }
  void SetModified(bool on) { m_modified = on; }
  // Set by every successful make; read by the plot view.
  bool cadPresent() const { return m_cadPresent; }
  void SetCadPresent(bool on) { m_cadPresent = on; }
  int deletionCounter() const { return m_deletionCounter; }

  const DrawingExtents& extents() const { return m_extents; }
  void SetExtents(const DrawingExtents& box) { m_extents = box; }

  Rgb currentColour() const { return m_currentColour; }
  void SetCurrentColour(Rgb colour) { m_currentColour = colour; }
  int currentLayer() const { return m_currentLayer; }
  void SetCurrentLayer(int layer) { m_currentLayer = layer; }
  int currentView() const { return m_currentView; }
  void SetCurrentView(int view) { m_currentView = view; }

  // The NC line the plot driver is on; stored as the source line of every element made.
  int sourceLine() const { return m_sourceLine; }
  void SetSourceLine(int line) { m_sourceLine = line; }

  // When the drawing's top view (view 1 of its view table) is defined, arcs of view 4 do not
  // widen the extents.
  void SetTopViewDefined(bool on) { m_topViewDefined = on; }

  LayerTable& layers() { return m_layers; }
  const LayerTable& layers() const { return m_layers; }

  // ---- Group and result set ----------------------------------------------------------------
  // Each returns how many elements changed; the caller redraws.

  // Starts a new group: every member (state 2) goes back to normal.
  int NewGroup() { return Ungroup(); }
  bool AddToGroup(int slot);
  bool RemoveFromGroup(int slot);
  // Every live element on a visible layer with the current colour / on the current layer /
  // every one / every result-set member joins the group.
  int GroupByColour();
  int GroupByLayer();
  int GroupAll();
  int GroupResultSet();
  // Every group member goes back to normal.
  int Ungroup();
  // Sets the display state of a live element.
  bool SetState(int slot, ElementState state);

  // ---- Delete by filter --------------------------------------------------------------------

  // Live elements on visible layers with the current colour.
  int DeleteCurrentColour();
  // Live elements on the current layer, when that layer is visible.
  int DeleteCurrentLayer();
  int DeleteGroup();
  int DeleteResultSet();
  // Deletes every later duplicate of a live LINE, ARC or POINT (values equal within 0.0005, a
  // line also when reversed; both on visible layers) and reports the counts in a message box.
  DuplicateCounts DeleteDuplicates();
  // Frees every slot on the scratch layer and clears the store-full flag.
  int DeleteScratchLayer();

  // ---- Change colour and layer -------------------------------------------------------------
  // Each sets the drawing-modified flag and returns how many elements changed.

  bool ChangeColour(int slot);  // to the current colour
  int ChangeGroupColour();
  int ChangeResultColour();
  bool ChangeLayer(int slot);  // to the current layer
  int ChangeGroupLayer();
  int ChangeResultLayer();
  int ChangeToolPathLayer();  // the tool-path scratch elements (state 6)
  int ChangeAllLayers();      // every element

private:
  bool validSlot(int slot) const { return slot >= 1 && slot <= kElementSlots; }
  template <class Pred>
  int deleteWhere(Pred pred);
  template <class Pred>
  int groupWhere(Pred pred);
  template <class Pred, class Change>
  int changeWhere(Pred pred, Change change);

  Ui& m_ui;
  std::vector<CadElement> m_slots;  // index 0 unused
  int m_count = 0;
  bool m_storeFull = false;
  bool m_modified = false;
  bool m_cadPresent = false;
  int m_deletionCounter = 0;
  DrawingExtents m_extents = DrawingExtents::Reset(100);
  Rgb m_currentColour = kDefaultElementColour;
  int m_currentLayer = 1;
  int m_currentView = 1;
  int m_sourceLine = 0;
  bool m_topViewDefined = false;
  LayerTable m_layers;
};

}  // namespace varnek
