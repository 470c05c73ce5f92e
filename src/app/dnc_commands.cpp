/*
 * Wires the three "DNC..." menu entries to a DncLink that starts on kDefaultDncObject until
 * Configure sets the service from the preferences. After every open, send, close or reconfigure,
 * the Open entry's check mark is set to match the link. SendEditor builds a DncProgram from NC
 * editor 1's text, the window's NC file name and the machine name shown in the status line. Open
 * sends only after a successful link.
 */
#include "app/dnc_commands.h"

#include <QAction>
#include <QLabel>

#include "app/main_window.h"
#include "app/menu_entry.h"
#include "app/nc_editor.h"
#include "app/qt_ui.h"
#include "automation/dnc_link.h"
#include "prefs/preferences.h"

namespace varnek {

DncCommands::DncCommands(TVnForm1& window)
    : QObject(&window),
      m_window(window),
      m_link(std::make_unique<DncLink>(window.ui(), std::string(kDefaultDncObject))) {
  setObjectName(QStringLiteral("dncCommands"));
  const QString menu = QStringLiteral("DNC...");
  m_open = EnableMenuEntry(window, menu, QStringLiteral("Open"), QStringLiteral("actionDncOpen"));
  QAction* send =
      EnableMenuEntry(window, menu, QStringLiteral("Send Editor"), QStringLiteral("actionDncSend"));
  QAction* close = EnableMenuEntry(window, menu, QStringLiteral("Close"), QStringLiteral("actionDncClose"));
  // EnableMenuEntry can return null for an entry it cannot find; such an entry is simply left
  // unwired.
  if (m_open != nullptr) {
    m_open->setCheckable(true);
    connect(m_open, &QAction::triggered, this, [this] { Open(); });
  }
  if (send != nullptr) connect(send, &QAction::triggered, this, [this] { SendEditor(); });
  if (close != nullptr) connect(close, &QAction::triggered, this, [this] { Close(); });
}

DncCommands::~DncCommands() = default;

void DncCommands::Configure(const Preferences& prefs) {
  m_link->SetService(prefs.dncObject);
  showLinked();
}

bool DncCommands::linked() const {
  return m_link->linked();
}

void DncCommands::showLinked() {
  if (m_open != nullptr) m_open->setChecked(m_link->linked());
}

bool DncCommands::Open() {
  const bool opened = m_link->Open();
  showLinked();
  // If Open fails, the && short-circuits and nothing is sent.
  return opened && SendEditor();
}

bool DncCommands::SendEditor() {
  DncProgram program;
  // Without editor 1 the program goes out with empty text but still carries the file and machine
  // names.
  if (NcEditor* editor = m_window.Editor(1)) program.text = ToCore(editor->text());
  program.fileName = m_window.ncFile();
  // The machine as the status line names it.
  if (QLabel* machine = m_window.Field(StatusField::Format)) program.machine = ToCore(machine->text());
  const bool sent = m_link->Send(program);
  // Send links first, so the link state can change here and the check mark is refreshed afterwards
  // too.
  showLinked();
  return sent;
}

void DncCommands::Close() {
  m_link->Close();
  showLinked();
}

}  // namespace varnek
