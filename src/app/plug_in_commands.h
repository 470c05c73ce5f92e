#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

#include "prefs/preferences.h"

class QAction;
class QProcess;

namespace varnek {

class TAptEdit;
class TPlugInsDialog;
class TVnForm1;

// The "&Plug-ins" menu: "Install..." opens the "Plug-Ins" dialog on the list of "varnek.ini";
// items 1 to 7 show the names of the valid entries (named, program file there) and run them.
// Running an entry (prefs/plug_ins.h decides what it is): the "APT Edit" window, nothing, the
// external script host linked with its program, or the program started with its parameter as
// an argument list (never through a shell) in its own folder.
class PlugInCommands : public QObject {
  Q_OBJECT

public:
  explicit PlugInCommands(TVnForm1& window);
  ~PlugInCommands() override;

  // Reads the list from "varnek.ini" and shows the valid entries in the menu.
  void Reload();
  const std::vector<PlugIn>& entries() const { return m_entries; }
  QAction* item(int i) const {
    return i >= 1 && i <= kMaxPlugIns ? m_items[static_cast<size_t>(i - 1)] : nullptr;
  }

  // Opens the dialog (window-modal); OK stores the rows and reloads the menu.
  TPlugInsDialog* Install();
  // Runs entry i (1..7) of the list; false when nothing could be done.
  bool Run(int i);
  TAptEdit* aptEditor() const;

  // "Register Varnek Server" / "Unregister Varnek Server": the program itself (tests name
  // another) started with "--regserver" or "--unregserver"; gives the started process.
  void SetServerProgram(const QString& program) { m_serverProgram = program; }
  QProcess* RunServerSwitch(bool install);

private:
  bool store(const std::vector<PlugIn>& rows);
  bool startProgram(const PlugIn& entry);

  TVnForm1& m_window;
  std::vector<PlugIn> m_entries;
  std::array<QAction*, kMaxPlugIns> m_items{};
  QPointer<TAptEdit> m_aptEdit;
  QString m_serverProgram;
};

}  // namespace varnek
