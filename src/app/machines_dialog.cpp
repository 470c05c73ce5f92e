/*
 * Edits a private copy of the machine-file list and hands it back only on OK. The constructor
 * builds the list widget with Add, Remove and New beside it. Each button changes m_entries through
 * the prefs helpers, then fill rebuilds the widget from m_entries, so the widget mirrors the
 * vector. Cancel throws every change away, because m_commit runs only in Ok.
 */
#include "app/machines_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/help_window.h"
#include "app/qt_ui.h"
#include "prefs/machines.h"

namespace varnek {

namespace {

// A chosen name without an extension gets the default extension "INI".
std::string withIni(const QString& chosen) {
  // Only the last path segment is searched for a dot, so a dot in a folder name does not count:
  // "/home/u/a.b/mill" becomes "/home/u/a.b/mill.INI", while "/home/u/mill.ini" stays as it is.
  QString name = chosen;
  if (!name.section(QLatin1Char('/'), -1).contains(QLatin1Char('.'))) name += QStringLiteral(".INI");
  return ToCore(name);
}

}  // namespace

MachinesDialog::MachinesDialog(QWidget* parent, std::vector<std::string> entries,
                               const MachineFormat& current, std::string userDataFolder, Dialogs& dialogs,
                               Ui& ui, Commit commit)
    : QDialog(parent),
      m_entries(std::move(entries)),
      m_current(current),
      m_userData(std::move(userDataFolder)),
      m_dialogs(dialogs),
      m_ui(ui),
      m_commit(std::move(commit)) {
  setObjectName(QStringLiteral("MachinesDialog"));
  setWindowTitle(QStringLiteral("Machines"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Machine Format Files on Menu:"), this));
  auto* row = new QHBoxLayout;
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("machineList"));
  row->addWidget(m_list, 1);
  auto* side = new QVBoxLayout;
  // Adds one side button wired to a member action. Only the layout pointer is captured, so the
  // lambda does not outlive the constructor's use of it.
  auto button = [this, side](const QString& caption, void (MachinesDialog::*action)()) {
    auto* b = new QPushButton(caption, this);
    connect(b, &QPushButton::clicked, this, action);
    side->addWidget(b);
  };
  button(QStringLiteral("Add..."), &MachinesDialog::Add);
  button(QStringLiteral("Remove"), &MachinesDialog::Remove);
  button(QStringLiteral("New..."), &MachinesDialog::New);
  side->addStretch();
  row->addLayout(side);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &MachinesDialog::Ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  AttachHelp(this, "idh_machines");
  // Runs after the list widget exists, so the entries the dialog was given show at once.
  fill();
  resize(560, 360);
}

void MachinesDialog::fill() {
  // Clearing first keeps the widget's rows in step with the indices of m_entries, and Remove
  // relies on that through currentRow.
  m_list->clear();
  for (const std::string& path : m_entries) m_list->addItem(FromCore(path));
}

void MachinesDialog::Add() {
  // The limit is checked before the file dialog, so the user is not asked for a file that could
  // not be added.
  if (static_cast<int>(m_entries.size()) >= kMaxMachines) {
    AddMachineEntry(m_entries, {}, m_ui);  // says why
    return;
  }
  const QString chosen = m_dialogs.OpenFileName(this, QStringLiteral("Load"), FromCore(m_userData),
                                                QStringLiteral("Machine Files (*.INI *.ini);;All files (*)"));
  // With nothing chosen, the list stays as it is.
  if (chosen.isEmpty()) return;
  // The list is refilled only when the helper reports the entry added.
  if (AddMachineEntry(m_entries, withIni(chosen), m_ui)) fill();
}

void MachinesDialog::Remove() {
  // The selected row is passed as it stands, which is -1 when nothing is selected. The list is
  // rebuilt either way.
  RemoveMachineEntry(m_entries, m_list->currentRow());
  fill();
}

void MachinesDialog::New() {
  if (static_cast<int>(m_entries.size()) >= kMaxMachines) {
    AddMachineEntry(m_entries, {}, m_ui);
    return;
  }
  const QString chosen =
      m_dialogs.SaveFileName(this, QStringLiteral("Create New Machine"), FromCore(m_userData),
                             QStringLiteral("NC Files (*.INI *.ini);;All files (*)"));
  if (chosen.isEmpty()) return;
  // Unlike Add, the current machine format m_current goes along with the new path.
  if (CreateMachineEntry(m_entries, withIni(chosen), m_current, m_ui)) fill();
}

void MachinesDialog::Ok() {
  // The list is committed before the dialog is accepted. Without a Commit, OK still closes the
  // dialog.
  if (m_commit) m_commit(m_entries);
  accept();
}

}  // namespace varnek
