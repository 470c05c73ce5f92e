#pragma once

#include <QDialog>
#include <QObject>
#include <array>
#include <functional>

#include "cad/layer_choices.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace varnek {

class TVnForm1;

// The "Layers" dialog of the View menu: every layer 1 to 254 with its visibility and the number
// of elements on it, the current layer, and "Draw Solid Layer". It shows the choices it is
// given and hands back what the user set; the store takes them through ApplyLayerChoices.
class TLayersDialog : public QDialog {
  Q_OBJECT

public:
  TLayersDialog(const LayerChoices& choices, const std::array<int, 256>& counts, QWidget* parent = nullptr);

  LayerChoices choices() const;

  // The controls, by what they hold.
  QListWidget* layerList() const { return m_list; }
  QSpinBox* currentLayerBox() const { return m_current; }
  QCheckBox* drawSolidBox() const { return m_drawSolid; }
  // Ticks or clears the layer's entry in the list.
  void SetLayerVisible(int layer, bool visible);

private:
  void setAll(bool visible);

  LayerChoices m_start;
  QListWidget* m_list = nullptr;
  QSpinBox* m_current = nullptr;
  QCheckBox* m_drawSolid = nullptr;
};

// Connects the Layers dialog to the main window: the "&Layers..." entry of the View menu and a
// click on the Layer field of the status line open it; the field shows "Lay " and the current
// layer. Applying the dialog redraws the plot area when what it shows has changed.
class LayerCommands : public QObject {
  Q_OBJECT

public:
  explicit LayerCommands(TVnForm1& window);

  // Opens the dialog and applies it when it is accepted.
  void Open();
  // The Layer field shows the store's current layer.
  void ShowCurrentLayer();
  // How the dialog is run (exec); tests set the controls and give back the result instead.
  using Runner = std::function<int(TLayersDialog&)>;
  void SetRunner(Runner runner) { m_run = std::move(runner); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TVnForm1& m_window;
  QLabel* m_field = nullptr;
  Runner m_run;
};

}  // namespace varnek
