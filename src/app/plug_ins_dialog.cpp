/*
 * Edits the plug-in list in a grid of exactly kMaxPlugIns rows, filled from the given entries and
 * blank past their end. Any edit to a name, file or parameter cell re-runs refreshStatus for that
 * row. It rebuilds a PlugIn from the row's cells, checks it with StatusOfPlugIn against the file
 * system, and writes the status text and colour into the read-only fourth column. entries() reads
 * the rows back in the same way. The Server menu only emits serverSwitch and leaves the
 * registration itself to whoever is connected.
 */
#include "app/plug_ins_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt_ui.h"
#include "files/text_file.h"
#include "prefs/plug_ins.h"

namespace varnek {

namespace {

// Ok is green and NotFound blue. Empty, and any value the switch does not list, falls through to
// black.
QColor statusColour(PlugInStatus status) {
  switch (status) {
    case PlugInStatus::Ok:
      return QColor(0, 128, 0);
    case PlugInStatus::NotFound:
      return QColor(0, 0, 255);
    case PlugInStatus::Empty:
      break;
  }
  return QColor(0, 0, 0);
}

// A missing cell reads as empty text, so a row without items becomes an empty PlugIn.
QString cellText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item != nullptr ? item->text() : QString();
}

}  // namespace

TPlugInsDialog::TPlugInsDialog(const std::vector<PlugIn>& entries, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TPlugInsDialog"));
  setWindowTitle(QStringLiteral("Plug-Ins"));
  auto* layout = new QVBoxLayout(this);

  auto* bar = new QMenuBar(this);
  QMenu* server = bar->addMenu(QStringLiteral("Server"));
  QAction* reg = server->addAction(QStringLiteral("Register Varnek Server"));
  reg->setObjectName(QStringLiteral("actionRegisterServer"));
  connect(reg, &QAction::triggered, this, [this] { emit serverSwitch(true); });
  QAction* unreg = server->addAction(QStringLiteral("Unregister Varnek Server"));
  unreg->setObjectName(QStringLiteral("actionUnregisterServer"));
  connect(unreg, &QAction::triggered, this, [this] { emit serverSwitch(false); });
  layout->setMenuBar(bar);

  auto* box = new QGroupBox(QStringLiteral("Installed Plug-Ins"), this);
  auto* boxLayout = new QVBoxLayout(box);
  // Four columns: the three editable fields and the status, whose header is left blank.
  m_grid = new QTableWidget(kMaxPlugIns, 4, box);
  m_grid->setObjectName(QStringLiteral("gridPlugIns"));
  m_grid->setHorizontalHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Path\\Filename"), QStringLiteral("Parameter"), QString()});
  // Only the file column stretches with the dialog; the other three keep fixed widths.
  m_grid->horizontalHeader()->setSectionResizeMode(kColumnFile, QHeaderView::Stretch);
  m_grid->setColumnWidth(kColumnName, 140);
  m_grid->setColumnWidth(kColumnParameter, 140);
  m_grid->setColumnWidth(kColumnStatus, 80);
  for (int row = 0; row < kMaxPlugIns; ++row) {
    // Rows past the given entries start blank. Entries beyond kMaxPlugIns are never shown, so
    // entries() does not return them.
    const PlugIn entry =
        static_cast<size_t>(row) < entries.size() ? entries[static_cast<size_t>(row)] : PlugIn{};
    m_grid->setItem(row, kColumnName, new QTableWidgetItem(FromCore(entry.caption)));
    m_grid->setItem(row, kColumnFile, new QTableWidgetItem(FromCore(entry.file)));
    m_grid->setItem(row, kColumnParameter, new QTableWidgetItem(FromCore(entry.argument)));
    auto* status = new QTableWidgetItem;
    status->setFlags(Qt::ItemIsEnabled);  // shown, never edited
    m_grid->setItem(row, kColumnStatus, status);
    // itemChanged is connected only after this loop, so filling the cells raises no refreshes.
    // Each row's first status is set here directly.
    refreshStatus(row);
  }
  connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Edits to the status cell are ignored, so writing a status never asks for another status.
    if (item->column() != kColumnStatus) refreshStatus(item->row());
  });
  boxLayout->addWidget(m_grid);
  layout->addWidget(box);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(640, 320);
}

// Every row is returned in grid order, blank ones too, so slot numbers match row numbers plus one.
std::vector<PlugIn> TPlugInsDialog::entries() const {
  std::vector<PlugIn> out;
  for (int row = 0; row < kMaxPlugIns; ++row) {
    out.push_back({ToCore(cellText(*m_grid, row, kColumnName)), ToCore(cellText(*m_grid, row, kColumnFile)),
                   ToCore(cellText(*m_grid, row, kColumnParameter))});
  }
  return out;
}

void TPlugInsDialog::refreshStatus(int row) {
  const PlugIn entry{ToCore(cellText(*m_grid, row, kColumnName)), ToCore(cellText(*m_grid, row, kColumnFile)),
                     ToCore(cellText(*m_grid, row, kColumnParameter))};
  const PlugInStatus status = StatusOfPlugIn(entry, [](const std::string& p) { return FileExists(p); });
  QTableWidgetItem* item = m_grid->item(row, kColumnStatus);
  // A row without a status cell gets its status computed but not shown.
  if (item == nullptr) return;
  // The blocker keeps the grid from emitting itemChanged while the text and colour are set; it
  // lifts when the function returns.
  const QSignalBlocker quiet(m_grid);
  item->setText(FromCore(PlugInStatusText(status)));
  item->setForeground(statusColour(status));
}

}  // namespace varnek
