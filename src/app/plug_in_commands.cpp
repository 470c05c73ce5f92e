/*
 * Builds and runs the Plug-ins menu. The constructor makes one hidden action per slot up to
 * kMaxPlugIns and wires each to Run. Reload reads the entries from the preferences file and shows
 * only the valid ones. Install opens the editing dialog, whose OK writes the rows back and
 * reloads. Run turns each entry's action kind into the APT editor window, a script-host request or
 * a detached process. Until Reload is called, m_entries is empty and every item stays hidden, so
 * Run returns false for any slot.
 */
#include "app/plug_in_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>

#include "app/apt_edit_window.h"
#include "app/macro_toolbox.h"
#include "app/main_window.h"
#include "app/menu_entry.h"
#include "app/plug_ins_dialog.h"
#include "app/qt_ui.h"
#include "app/script_window.h"
#include "base/ini_file.h"
#include "files/text_file.h"
#include "prefs/plug_ins.h"

namespace varnek {

namespace {

// Gives StatusOfPlugIn a plain callable to check program paths with.
bool fileExists(const std::string& path) {
  return FileExists(path);
}

}  // namespace

PlugInCommands::PlugInCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("plugInCommands"));
  // By default the server switch starts this very executable; SetServerProgram can point it
  // elsewhere.
  m_serverProgram = QCoreApplication::applicationFilePath();
  const QString title = QStringLiteral("&Plug-ins");
  if (QAction* install = EnableMenuEntry(window, title, QStringLiteral("Install..."),
                                         QStringLiteral("actionPlugInsInstall")))
    connect(install, &QAction::triggered, this, [this] { Install(); });
  QMenu* menu = window.findChild<QMenu*>(QStringLiteral("menuPlugins"));
  // Slots are numbered from 1. With no "menuPlugins" menu the actions are parented to this object,
  // so they are still owned and deleted but appear nowhere.
  for (int i = 1; i <= kMaxPlugIns; ++i) {
    auto* item = new QAction(menu != nullptr ? static_cast<QObject*>(menu) : this);
    item->setObjectName(QStringLiteral("actionPlugIn%1").arg(i));
    item->setVisible(false);
    if (menu != nullptr) menu->addAction(item);
    // i is captured by value, so each action runs its own slot. Run checks it against m_entries as
    // they stand when the action fires.
    connect(item, &QAction::triggered, this, [this, i] { Run(i); });
    m_items[static_cast<size_t>(i - 1)] = item;
  }
}

PlugInCommands::~PlugInCommands() = default;

TAptEdit* PlugInCommands::aptEditor() const {
  return m_aptEdit;
}

void PlugInCommands::Reload() {
  IniFile ini;
  ini.Load(m_window.userDataFolder() + std::string(kPreferencesFile));
  m_entries = ReadPlugIns(ini);
  for (int i = 1; i <= kMaxPlugIns; ++i) {
    QAction* it = item(i);
    const size_t index = static_cast<size_t>(i - 1);
    // A slot past the end of the stored list, say slot 6 when only 4 rows were read, counts as
    // invalid. It gets empty text and is hidden, like an entry whose status is not Ok.
    const bool valid =
        index < m_entries.size() && StatusOfPlugIn(m_entries[index], fileExists) == PlugInStatus::Ok;
    it->setText(valid ? FromCore(m_entries[index].caption) : QString());
    it->setVisible(valid);
  }
}

// The dialog is window-modal through open() and deletes itself on close, so the returned pointer
// must not be kept past that.
TPlugInsDialog* PlugInCommands::Install() {
  auto* dialog = new TPlugInsDialog(m_entries, &m_window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &TPlugInsDialog::serverSwitch, this, [this](bool install) { RunServerSwitch(install); });
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    // The menu is reloaded only when the write succeeds. On failure store has already told the
    // user, and the menu keeps its old entries.
    if (store(dialog->entries())) Reload();
  });
  dialog->open();
  return dialog;
}

// The rows are written into the file's current contents rather than into an empty IniFile.
bool PlugInCommands::store(const std::vector<PlugIn>& rows) {
  const std::string path = m_window.userDataFolder() + std::string(kPreferencesFile);
  IniFile ini;
  ini.Load(path);
  WritePlugIns(ini, rows);
  if (ini.Save(path)) return true;
  m_window.ui().Inform(FileErrorText(path, "cannot be written"));
  return false;
}

QProcess* PlugInCommands::RunServerSwitch(bool install) {
  // Run hidden: the program with this switch opens no window and ends.
  auto* process = new QProcess(this);
  // The process object deletes itself once it finishes. If it fails to start, no finished signal
  // comes, so the errorOccurred handler deletes it instead. The returned pointer is only good
  // until one of these happens.
  connect(process, &QProcess::finished, process, &QObject::deleteLater);
  connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) process->deleteLater();
  });
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(m_serverProgram,
                 {install ? QStringLiteral("--regserver") : QStringLiteral("--unregserver")});
  return process;
}

bool PlugInCommands::Run(int i) {
  // i is 1-based: 0, negative values and slots beyond the stored entries return false.
  if (i < 1 || i > static_cast<int>(m_entries.size())) return false;
  const PlugIn& entry = m_entries[static_cast<size_t>(i - 1)];
  switch (ActionOfPlugIn(entry)) {
    case PlugInAction::AptEditor:
      // m_aptEdit is a QPointer, so it reads null again once the window is destroyed and a fresh
      // one is built. Otherwise the same window is shown and brought to the front.
      if (m_aptEdit == nullptr) m_aptEdit = new TAptEdit(m_window);
      m_aptEdit->show();
      m_aptEdit->raise();
      m_aptEdit->activateWindow();
      return true;
    case PlugInAction::Nothing:
      return true;
    case PlugInAction::ScriptHost: {
      // The script commands object is found by its object name. If the window has none, the run
      // fails.
      auto* scripts = m_window.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
      if (scripts == nullptr) return false;
      // The host is pointed at the entry's program first, and the result of sending "*" is what
      // Run reports.
      scripts->host().SetProgram(PlugInProgram(entry));
      return scripts->host().Send("*");
    }
    case PlugInAction::StartProgram:
      break;
  }
  // Only PlugInAction::StartProgram reaches here; every other case has already returned.
  return startProgram(entry);
}

bool PlugInCommands::startProgram(const PlugIn& entry) {
  // The parameter is split as a command line is, but no shell ever sees it.
  const QString program = FromCore(PlugInProgram(entry));
  // The parameter is split with command-line quoting, so `-a "b c"` gives the two arguments -a and
  // b c. The working directory is the program's own folder.
  const QStringList arguments = QProcess::splitCommand(FromCore(entry.argument));
  if (QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath())) return true;
  // The message names both the caption and the resolved program path, so a wrong path can be seen.
  m_window.ui().Inform("Unable to start " + entry.caption + ": " + PlugInProgram(entry));
  return false;
}

}  // namespace varnek
