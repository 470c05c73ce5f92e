#pragma once

#include <QObject>
#include <memory>

class QAction;

namespace varnek {

class SolidLinks;
class TVnForm1;
struct Preferences;

// The outside solid modellers of the desktop plot: the external CAD link, the SolidWorks partner
// and the Scheme interpreter, with the listeners that send them the cuts while the plot runs.
// "Link AutoCad" (the action "actionLinkAutoCad", for the configuration dialog's button) links
// the CAD program; when the program answers 1 the dialog it was pressed in closes.
class CadLinkCommands : public QObject {
  Q_OBJECT

public:
  explicit CadLinkCommands(TVnForm1& window);
  ~CadLinkCommands() override;

  // Takes the services and the program of the modellers from the preferences (at the start and
  // whenever they were read again); an active link is cancelled.
  void Configure(const Preferences& prefs);
  // Links the CAD program; gives what "startacad" answered, or -1 when it is not installed. The
  // action also closes the dialog it was pressed in when the answer is 1; the configuration
  // dialog's own button links through the window's linker, which is this without the closing.
  double LinkCad();

  SolidLinks* links() const { return m_links.get(); }
  QAction* linkAction() const { return m_link; }

private:
  TVnForm1& m_window;
  std::unique_ptr<SolidLinks> m_links;
  QAction* m_link = nullptr;
};

}  // namespace varnek
