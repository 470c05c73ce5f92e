#pragma once

#include <QObject>
#include <memory>

class QAction;

namespace varnek {

class DncLink;
class TVnForm1;
struct Preferences;

// "DNC..." of the File menu: "Open" links the DNC server (checked while linked) and sends it the
// editor, "Send Editor" hands it NC editor 1's program (linking first), "Close" drops the link.
// The server is the session-bus service of the preferences (automation/dnc_link.h).
class DncCommands : public QObject {
  Q_OBJECT

public:
  explicit DncCommands(TVnForm1& window);
  ~DncCommands() override;

  // The server's service from the preferences (at the start and whenever they are read again).
  void Configure(const Preferences& prefs);

  bool Open();
  bool SendEditor();
  void Close();
  bool linked() const;
  DncLink& link() { return *m_link; }

private:
  void showLinked();

  TVnForm1& m_window;
  std::unique_ptr<DncLink> m_link;
  QAction* m_open = nullptr;
};

}  // namespace varnek
