#pragma once

#include <QObject>
#include <memory>
#include <string>

namespace varnek {

class TVnForm1;
class ScriptCommands;
class PreProcessor;
class DBusPreProcessorObjects;

// The plot's pre-processor in the desktop program: set up whenever a machine file or the
// configuration names one ("CustomScript", "CustomType"); a script runs in the script window, an
// object is a D-Bus service, a ".vbs" script runs in the external script host.
class PreProcessorHost : public QObject {
  Q_OBJECT

public:
  PreProcessorHost(TVnForm1& window, ScriptCommands& scripts);
  ~PreProcessorHost() override;

  void Setup(const std::string& name, int type);
  // "Loaded" on the configuration dialog's Toolbox page.
  bool loaded() const;
  // Shutdown: an object is told "closedll" and released. True when an object was connected to
  // the plot (the window then refuses this close and closes a moment later).
  bool Release();

private:
  TVnForm1& m_window;
  ScriptCommands& m_scripts;
  std::unique_ptr<DBusPreProcessorObjects> m_objects;
  std::unique_ptr<PreProcessor> m_pre;
};

}  // namespace varnek
