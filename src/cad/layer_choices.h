#pragma once

// What the Layers dialog shows and sets, as plain logic: the visibility of every layer, the
// current layer and "Draw Solid Layer", read from the store and applied back to it; the number
// of elements on each layer; the text of the Layer field of the status line.

#include <array>
#include <string>

namespace varnek {

class ElementStore;

inline constexpr int kFirstLayer = 1;
inline constexpr int kLastLayer = 254;  // the layers an element can be on

struct LayerChoices {
  std::array<bool, kLastLayer + 1> visible{};  // index 1..254; index 0 unused
  int currentLayer = 1;
  bool drawSolidLayer = false;
  int solidLayer = 254;  // shown for information; its visibility follows "Draw Solid Layer"
  bool operator==(const LayerChoices&) const = default;
};

// The store's layer settings as the dialog opens with them.
LayerChoices ReadLayerChoices(const ElementStore& store);

// Puts the choices into the store: visibility first, then "Draw Solid Layer" when it was
// changed (which shows or hides the solid layer with it), then the current layer (kept when
// outside 1 to 254). The extents are recomputed over what is now visible. True when what the
// drawing shows has changed, so that the view is to be redrawn.
bool ApplyLayerChoices(ElementStore& store, const LayerChoices& choices);

// Every layer shown, or every layer hidden, in the choices; the solid layer keeps following
// "Draw Solid Layer".
void SetAllVisible(LayerChoices& choices, bool visible);

// Live (not deleted) elements per layer, index 1..255.
std::array<int, 256> ElementsPerLayer(const ElementStore& store);

// The Layer field of the status line: "Lay " and the current layer.
std::string LayerFieldText(int layer);

}  // namespace varnek
