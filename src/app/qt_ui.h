#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "base/run_flags.h"
#include "base/ui.h"

class QLabel;
class QWidget;

namespace varnek {

class Dialogs;

// Core text (single-byte) as shown by widgets, and back. Every byte maps to one character.
QString FromCore(std::string_view text);
std::string ToCore(const QString& text);
// A message text for a dialog: CR LF and lone CR become line feeds.
QString MessageText(std::string_view text);

// The Ui port of the desktop program: the Command and Prompt fields of the status line, message
// boxes, and Escape seen by an event filter while a long operation lets events through.
class QtUi : public QObject, public Ui {
  Q_OBJECT

public:
  QtUi();
  ~QtUi() override;

  void Bind(QWidget* window, QLabel* command, QLabel* prompt, Dialogs* dialogs, RunFlags* flags);
  // Whether the Command field shows navy (offsets in use) rather than red.
  void SetCommandColourRule(std::function<bool()> navy) { m_navy = std::move(navy); }
  // What Escape does: the window's command-state reset, then the focus to slot 1.
  void SetEscapeHandler(std::function<void()> handler) { m_escape = std::move(handler); }
  // Widgets that still take mouse clicks while a long operation runs ("Plot Stop").
  void AllowDuringLoops(QWidget* widget) { m_allowed = widget; }
  void SetMessagesSilent(bool silent) { m_silent = silent; }
  bool messagesSilent() const { return m_silent; }

  void SetCommand(std::string_view text) override;
  void ClearCommand() override;
  void SetPrompt(std::string_view text) override;
  void ClearPrompt() override;
  WarningAnswer AskWarning(std::string_view text) override;
  void Inform(std::string_view text) override;
  bool CheckEscape() override;
  void ProcessEvents() override;

  const std::string& lastPrompt() const { return m_lastPrompt; }
  // While a source is set, a long loop that lets events through shows the source's text (empty:
  // nothing to show) in the Prompt field, at most every kProgressIntervalMs. The prompt set last
  // stays what lastPrompt() gives; EndProgress shows it again unless a newer one replaced the
  // progress text.
  void SetProgressSource(std::function<std::string()> source);
  void EndProgress();
  // Replaces the clock for tests: the rule is asked at every chance a long loop has to let events
  // through (each CheckEscape and ProcessEvents) and says whether it does; the progress text is
  // then shown at every pump. What a test sees no longer depends on how fast the machine is.
  // Empty: the clock decides.
  void SetPumpRule(std::function<bool()> rule) { m_pumpRule = std::move(rule); }
  // Pending events are let through at most this often during long loops.
  static constexpr int kEventIntervalMs = 30;
  static constexpr int kProgressIntervalMs = 100;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void pump();
  bool pumpDue();
  void showProgress();

  QPointer<QWidget> m_window;
  QPointer<QLabel> m_command;
  QPointer<QLabel> m_prompt;
  QPointer<QWidget> m_allowed;
  Dialogs* m_dialogs = nullptr;
  RunFlags* m_flags = nullptr;
  std::function<bool()> m_navy;
  std::function<void()> m_escape;
  std::string m_lastPrompt;
  QElapsedTimer m_sincePump;
  static constexpr int kMaxStride = 32;
  int m_stride = 1;  // the clock is read every m_stride calls of pump
  int m_calls = 0;
  qint64 m_lastLook = 0;  // nanoseconds from the last pump to the last reading of the clock
  std::function<bool()> m_pumpRule;
  std::function<std::string()> m_progress;
  QElapsedTimer m_sinceProgress;
  bool m_progressShown = false;  // the Prompt field shows a progress text
  bool m_filtering = false;
  bool m_escapeSeen = false;
  bool m_silent = false;
};

}  // namespace varnek
