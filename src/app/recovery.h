#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace varnek {

class TVnForm1;

// Keeps a copy of every modified NC editor's text in the "recovery" folder of the user data
// folder, once a minute, so that a crash or a killed session loses at most a minute of work. The
// user's own files are never written by it. An orderly close clears the copies.
class RecoveryKeeper : public QObject {
  Q_OBJECT

public:
  static constexpr int kIntervalMs = 60 * 1000;
  // The copy interval: a minute, or VARNEK_RECOVERY_SECONDS (1 to 3600) from the environment for
  // a user who wants a tighter net, and for tests that watch a copy being made.
  static int IntervalMs();

  explicit RecoveryKeeper(TVnForm1& window);
  // Writes the copies now: modified editors are written, unmodified ones' copies removed.
  void SaveNow();
  // Removes every copy.
  void Clear();
  QString Folder() const;

private:
  TVnForm1& m_window;
  QTimer m_timer;
};

// At start: offers the report of the last crash and the text recovered from modified editors.
void OfferRecoveryAtStart(TVnForm1& window);

// The first start in a new user data folder: copies the shipped examples into its "examples"
// folder, opens the mill example and plots it, so a new user sees a plot at once.
void OpenFirstExample(TVnForm1& window);

}  // namespace varnek
