/*
 * Shows a Layers dialog with one row per layer from kFirstLayer to kLastLayer, giving each row's
 * element count and a visibility check box. It adds a current-layer spin box and the "Draw Solid
 * Layer" toggle. choices() rebuilds a LayerChoices from the starting values and the widgets.
 * LayerCommands opens the dialog from the View menu's "&Layers..." entry or from a left click on
 * the layer status field. It applies accepted choices to the element store, redraws the plot and
 * refreshes the field. m_run is the single point where the dialog is run.
 */
#include "app/layers_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/plot_area.h"
#include "app/qt_ui.h"
#include "cad/element_store.h"

namespace varnek {

namespace {

// For example, layer 3 with 2 elements and no special role reads "Layer 3  - 2 elements", and with
// one element the "s" is dropped. The solid and tool-path tags both appear if one layer is both.
QString itemText(int layer, int count, int solidLayer) {
  QString text = QStringLiteral("Layer %1").arg(layer);
  if (layer == solidLayer) text += QStringLiteral(" (solid)");
  if (layer == kScratchLayer) text += QStringLiteral(" (tool path)");
  if (count > 0) text += QStringLiteral("  - %1 element%2").arg(count).arg(count == 1 ? "" : "s");
  return text;
}

}  // namespace

TLayersDialog::TLayersDialog(const LayerChoices& choices, const std::array<int, 256>& counts, QWidget* parent)
    : QDialog(parent), m_start(choices) {
  setObjectName(QStringLiteral("TLayersDialog"));
  setWindowTitle(QStringLiteral("Layers"));
  auto* layout = new QVBoxLayout(this);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("layerList"));
  // The row of a layer is layer - kFirstLayer; SetLayerVisible and the initial scroll both rely on
  // this.
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) {
    auto* item =
        new QListWidgetItem(itemText(layer, counts[static_cast<size_t>(layer)], choices.solidLayer), m_list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(choices.visible[static_cast<size_t>(layer)] ? Qt::Checked : Qt::Unchecked);
    // The layer number stored in UserRole lets choices() map rows back to layers whatever the row
    // order.
    item->setData(Qt::UserRole, layer);
  }
  layout->addWidget(m_list);

  auto* allRow = new QHBoxLayout;
  auto* allOn = new QPushButton(QStringLiteral("All On"), this);
  allOn->setObjectName(QStringLiteral("allOn"));
  auto* allOff = new QPushButton(QStringLiteral("All Off"), this);
  allOff->setObjectName(QStringLiteral("allOff"));
  connect(allOn, &QPushButton::clicked, this, [this] { setAll(true); });
  connect(allOff, &QPushButton::clicked, this, [this] { setAll(false); });
  allRow->addWidget(allOn);
  allRow->addWidget(allOff);
  layout->addLayout(allRow);

  auto* currentRow = new QHBoxLayout;
  currentRow->addWidget(new QLabel(QStringLiteral("Current Layer:"), this));
  m_current = new QSpinBox(this);
  m_current->setObjectName(QStringLiteral("currentLayer"));
  m_current->setRange(kFirstLayer, kLastLayer);
  m_current->setValue(choices.currentLayer);
  currentRow->addWidget(m_current);
  layout->addLayout(currentRow);
  // A double click on a layer in the list makes it the current one.
  connect(m_list, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { m_current->setValue(item->data(Qt::UserRole).toInt()); });

  m_drawSolid = new QCheckBox(QStringLiteral("Draw Solid Layer"), this);
  m_drawSolid->setObjectName(QStringLiteral("drawSolidLayer"));
  m_drawSolid->setChecked(choices.drawSolidLayer);
  // The solid layer is shown exactly while it is drawn filled.
  connect(m_drawSolid, &QCheckBox::toggled, this,
          [this](bool on) { SetLayerVisible(m_start.solidLayer, on); });
  layout->addWidget(m_drawSolid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Brings the current layer's row into view when the dialog opens.
  m_list->scrollToItem(m_list->item(choices.currentLayer - kFirstLayer));
}

LayerChoices TLayersDialog::choices() const {
  // Starting from m_start carries over values the dialog does not edit, such as the solid layer
  // number.
  LayerChoices c = m_start;
  for (int row = 0; row < m_list->count(); ++row) {
    const QListWidgetItem* item = m_list->item(row);
    c.visible[static_cast<size_t>(item->data(Qt::UserRole).toInt())] = item->checkState() == Qt::Checked;
  }
  c.currentLayer = m_current->value();
  c.drawSolidLayer = m_drawSolid->isChecked();
  return c;
}

void TLayersDialog::SetLayerVisible(int layer, bool visible) {
  // A layer outside the listed range is ignored, so a solid layer outside it has no row to tick.
  if (layer < kFirstLayer || layer > kLastLayer) return;
  m_list->item(layer - kFirstLayer)->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
}

void TLayersDialog::setAll(bool visible) {
  // Goes through SetAllVisible on a copy of the present choices, so its rules decide each layer,
  // and then writes the result back row by row.
  LayerChoices c = choices();
  SetAllVisible(c, visible);
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer)
    SetLayerVisible(layer, c.visible[static_cast<size_t>(layer)]);
}

// ---- Commands ----------------------------------------------------------------------------------

LayerCommands::LayerCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("layerCommands"));
  // By default the dialog runs modally with exec.
  m_run = [](TLayersDialog& dialog) { return dialog.exec(); };
  // "&Layers..." of the View menu.
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    // Menus are matched by title and actions by text, and entries that open submenus are skipped.
    // Every match is enabled and connected.
    if (menu->title() != QStringLiteral("&View")) continue;
    for (QAction* action : menu->actions()) {
      if (action->text() != QStringLiteral("&Layers...") || action->menu() != nullptr) continue;
      action->setObjectName(QStringLiteral("actionLayers"));
      action->setEnabled(true);
      connect(action, &QAction::triggered, this, &LayerCommands::Open);
    }
  }
  // Without a layer status field there is nothing to click, and ShowCurrentLayer writes nothing.
  m_field = window.Field(StatusField::Layer);
  if (m_field != nullptr) {
    m_field->installEventFilter(this);
    m_field->setToolTip(QStringLiteral("Layers"));
  }
  ShowCurrentLayer();
}

bool LayerCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_field && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Open();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void LayerCommands::ShowCurrentLayer() {
  if (m_field != nullptr)
    m_field->setText(FromCore(LayerFieldText(m_window.context().elements.currentLayer())));
}

void LayerCommands::Open() {
  ElementStore& store = m_window.context().elements;
  TLayersDialog dialog(ReadLayerChoices(store), ElementsPerLayer(store), &m_window);
  // Cancel leaves the element store and the plot untouched.
  if (m_run(dialog) != QDialog::Accepted) return;
  ApplyLayerChoices(store, dialog.choices());
  // OK always redraws: the tool path on the scratch layer and the drawing show what was chosen.
  if (m_window.plotArea() != nullptr) m_window.plotArea()->Redraw();
  ShowCurrentLayer();
}

}  // namespace varnek
