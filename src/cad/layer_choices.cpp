/*
 * Copies layer settings between an ElementStore's LayerTable and a plain LayerChoices value, so
 * that a dialog can edit the copy and write back only what differs. ReadLayerChoices fills the
 * copy and SetAllVisible edits it. ApplyLayerChoices compares layer by layer and writes each
 * difference.
 */
#include "cad/layer_choices.h"

#include "cad/element_store.h"

namespace varnek {

LayerChoices ReadLayerChoices(const ElementStore& store) {
  LayerChoices c;
  const LayerTable& layers = store.layers();
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) c.visible[layer] = layers.IsVisible(layer);
  c.currentLayer = store.currentLayer();
  c.drawSolidLayer = layers.drawSolidLayer();
  c.solidLayer = layers.solidLayer();
  return c;
}

bool ApplyLayerChoices(ElementStore& store, const LayerChoices& choices) {
  LayerTable& layers = store.layers();
  bool changed = false;
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) {
    // Unchanged layers are skipped, so a dialog closed without edits reports no change and causes
    // no extent recompute.
    if (layers.IsVisible(layer) == choices.visible[layer]) continue;
    layers.SetVisible(layer, choices.visible[layer]);
    changed = true;
  }
  // This comes after the loop, so the switch overrides whatever visible[] held for the solid
  // layer.
  if (layers.drawSolidLayer() != choices.drawSolidLayer) {
    layers.SetDrawSolidLayer(choices.drawSolidLayer);
    changed = true;
  }
  // Changing only the current layer never sets changed, because it alters nothing that is shown.
  if (choices.currentLayer >= kFirstLayer && choices.currentLayer <= kLastLayer)
    store.SetCurrentLayer(choices.currentLayer);
  if (changed) store.RecomputeExtents();
  return changed;
}

void SetAllVisible(LayerChoices& choices, bool visible) {
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer)
    choices.visible[layer] = layer == choices.solidLayer ? choices.drawSolidLayer : visible;
}

std::array<int, 256> ElementsPerLayer(const ElementStore& store) {
  std::array<int, 256> counts{};
  store.ForEach([&](int, const CadElement& e) {
    if (e.live()) ++counts[e.layer];
  });
  return counts;
}

std::string LayerFieldText(int layer) {
  return "Lay " + std::to_string(layer);
}

}  // namespace varnek
