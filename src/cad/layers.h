#pragma once

#include <array>

namespace varnek {

inline constexpr int kScratchLayer = 253;       // CAM construction geometry and the tool-path scratch slot
inline constexpr int kDefaultSolidLayer = 254;  // solid tool drawings unless the machine says otherwise
inline constexpr int kNeverDrawnLayer = 255;    // the normal redraw never draws layer 255
inline constexpr int kFallbackLayer = 252;      // where an element given layer 0 or above 254 goes

// The solid layer as the machine setting gives it: values outside 1 to 255 become 254.
constexpr int SolidLayerFromSetting(int value) {
  return value >= 1 && value <= 255 ? value : kDefaultSolidLayer;
}

// Visibility of the layers 1 to 255 and the solid-layer switch.
class LayerTable {
public:
  LayerTable() { Reset(); }

  // Start-up state: every layer visible except 254; the solid layer is 254, not drawn filled.
  void Reset() {
    m_visible.fill(true);
    m_visible[kDefaultSolidLayer] = false;
    m_solidLayer = kDefaultSolidLayer;
    m_drawSolid = false;
  }

  bool IsVisible(int layer) const { return layer >= 1 && layer <= 255 && m_visible[layer]; }
  void SetVisible(int layer, bool visible) {
    if (layer >= 1 && layer <= 255) m_visible[layer] = visible;
  }

  // Applies the machine's `SolidLayer` value when the settings are read: the solid layer is
  // hidden until "Draw Solid Layer" is ticked.
  void ApplySolidLayerSetting(int value) {
    m_solidLayer = SolidLayerFromSetting(value);
    m_visible[m_solidLayer] = m_drawSolid;
  }
  int solidLayer() const { return m_solidLayer; }

  // "Draw Solid Layer": shows the solid layer (drawn filled) or hides it again.
  void SetDrawSolidLayer(bool on) {
    m_drawSolid = on;
    m_visible[m_solidLayer] = on;
  }
  bool drawSolidLayer() const { return m_drawSolid; }

private:
  std::array<bool, 256> m_visible{};  // index 0 unused
  int m_solidLayer = kDefaultSolidLayer;
  bool m_drawSolid = false;
};

}  // namespace varnek
