/*
 * Implements the Ui port over Qt: status text goes to the Command and Prompt labels, and warnings
 * and notes go through the Dialogs object given to Bind. Until Bind runs, most output is dropped.
 * Long operations call CheckEscape or ProcessEvents, and both reach pump. pump lets Qt events run
 * only when pumpDue allows it, shows the progress text first, and sets m_filtering during
 * processEvents. While m_filtering is set, the application-wide event filter installed by the
 * constructor swallows keys, the wheel and most clicks, and only records that Escape was pressed.
 */
#include "app/qt_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include "app/dialogs.h"

namespace varnek {

// Latin-1 maps each byte 0 to 255 to the code point of the same value, so no two bytes give the
// same character.
QString FromCore(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters above U+00FF have no Latin-1 byte of their own, so a round trip through FromCore
// holds only for text made of characters up to U+00FF.
std::string ToCore(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString MessageText(std::string_view text) {
  QString out = FromCore(text);
  // CR LF goes first: replacing lone CR first would turn "a\r\nb" into "a\n\nb" and double the
  // break.
  out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

QtUi::QtUi() {
  // Installed on the application, so the filter sees the events of every widget, including dialogs
  // opened later.
  qApp->installEventFilter(this);
}

QtUi::~QtUi() {
  // qApp can already be gone when this object outlives the application object.
  if (qApp) qApp->removeEventFilter(this);
}

void QtUi::Bind(QWidget* window, QLabel* command, QLabel* prompt, Dialogs* dialogs, RunFlags* flags) {
  m_window = window;
  m_command = command;
  m_prompt = prompt;
  m_dialogs = dialogs;
  m_flags = flags;
}

void QtUi::SetCommand(std::string_view text) {
  if (!m_command) return;
  // Red unless a colour rule is set and returns true.
  const bool navy = m_navy && m_navy();
  m_command->setStyleSheet(navy ? QStringLiteral("color: navy;") : QStringLiteral("color: red;"));
  m_command->setText(QLatin1Char(' ') + FromCore(text));
}

void QtUi::ClearCommand() {
  if (m_command) m_command->setText(QStringLiteral(" "));
}

void QtUi::SetPrompt(std::string_view text) {
  // Remembered even with no label bound, so lastPrompt and EndProgress still have it; a new prompt
  // also means the label no longer shows progress.
  m_lastPrompt = std::string(text);
  m_progressShown = false;
  if (!m_prompt) return;
  m_prompt->setText(QLatin1Char(' ') + FromCore(text));
  m_prompt->setToolTip(FromCore(text));
}

void QtUi::ClearPrompt() {
  m_progressShown = false;
  if (m_prompt) m_prompt->setText(QStringLiteral(" "));
}

void QtUi::SetProgressSource(std::function<std::string()> source) {
  m_progress = std::move(source);
  // Invalidated so that the first showProgress with a new source shows its text at once instead of
  // waiting kProgressIntervalMs.
  m_sinceProgress.invalidate();
}

void QtUi::EndProgress() {
  m_progress = nullptr;
  // Restores only when a progress text replaced the prompt; if SetPrompt came later, the label
  // already shows the newer prompt.
  if (!m_progressShown) return;
  m_progressShown = false;
  if (m_prompt) m_prompt->setText(QLatin1Char(' ') + FromCore(m_lastPrompt));
}

void QtUi::showProgress() {
  if (!m_progress || !m_prompt) return;
  // With a pump rule every pump shows progress; with the clock it is shown at most once per 100
  // ms.
  if (!m_pumpRule && m_sinceProgress.isValid() && m_sinceProgress.elapsed() < kProgressIntervalMs) return;
  const std::string text = m_progress();
  // An empty text leaves both the label and the timer alone, so the next pump asks the source
  // again.
  if (text.empty()) return;
  m_prompt->setText(QLatin1Char(' ') + FromCore(text));
  m_progressShown = true;
  m_sinceProgress.restart();
}

WarningAnswer QtUi::AskWarning(std::string_view text) {
  // Suppressed warnings and a missing Dialogs both answer NotAsked rather than Ok, so callers can
  // tell that nobody saw the message.
  if ((m_flags != nullptr && m_flags->warningsSuppressed) || m_dialogs == nullptr)
    return WarningAnswer::NotAsked;
  const Dialogs::Answer a =
      m_dialogs->Ask(m_window, QStringLiteral("Warning"), MessageText(text), Dialogs::OkCancel);
  return a == Dialogs::Ok ? WarningAnswer::Ok : WarningAnswer::Cancel;
}

void QtUi::Inform(std::string_view text) {
  if (m_silent || m_dialogs == nullptr) return;
  m_dialogs->Inform(m_window, QStringLiteral("Varnek"), MessageText(text));
}

bool QtUi::pumpDue() {
  if (m_pumpRule) return m_pumpRule();
  // The timer is invalid until the first pump, so the first call always lets events through.
  if (!m_sincePump.isValid()) return true;
  // Reading the clock costs about as much as a short plot line, so it is read every m_stride
  // calls only. The stride starts at 1 after each pump, doubles while readings come less than
  // 200 microseconds apart and drops back to 1 when they come more than 2 ms apart, so events
  // still go through about every kEventIntervalMs, however long a call takes.
  if (++m_calls < m_stride) return false;
  m_calls = 0;
  const qint64 now = m_sincePump.nsecsElapsed();
  // m_lastLook is reset to 0 at each pump, so the first gap after a pump is measured from the pump
  // itself.
  const qint64 gap = now - m_lastLook;
  m_lastLook = now;
  if (gap < 200000 && m_stride < kMaxStride)
    m_stride *= 2;
  else if (gap > 2000000)
    m_stride = 1;
  // For example, a reading of 31,000,000 ns is at least 30 × 1,000,000, so events go through.
  return now >= qint64{kEventIntervalMs} * 1000000;
}

void QtUi::pump() {
  if (!pumpDue()) return;
  showProgress();
  // processEvents can run code that pumps again; only the outermost call clears m_filtering, so a
  // nested pump cannot end filtering while the outer loop still runs.
  const bool outer = !m_filtering;
  m_filtering = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (outer) m_filtering = false;
  // Reset after processEvents, so the next 30 ms count from when the events were done and the
  // stride starts again at 1.
  m_sincePump.restart();
  m_lastLook = 0;
  m_stride = 1;
  m_calls = 0;
}

void QtUi::ProcessEvents() {
  pump();
}

bool QtUi::CheckEscape() {
  pump();
  // The flag is consumed, so one press is reported by one CheckEscape only.
  if (!m_escapeSeen) return false;
  m_escapeSeen = false;
  if (m_escape) m_escape();
  return true;
}

bool QtUi::eventFilter(QObject* watched, QEvent* event) {
  if (!m_filtering) {
    // Escape outside a long operation also ends whatever command is active.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        m_window && watched == QApplication::focusWidget() &&
        m_window->isAncestorOf(QApplication::focusWidget()) && m_escape) {
      // Only for the focus widget, so a key press passed on to parent widgets runs the handler
      // once; isAncestorOf also needs both widgets in the same window, so Escape in a separate
      // dialog does not reach it.
      m_escape();
    }
    // The event still goes on, so the focused widget also gets the Escape.
    return QObject::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape) m_escapeSeen = true;
      return true;  // keys wait until the loop ends; Escape is taken from the queue
    }
    case QEvent::ShortcutOverride:
      // Accepted: no menu shortcut fires, and the key press itself comes here next.
      event->accept();
      return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      // Clicks on the allowed widget or its children pass, so "Plot Stop" can be pressed; a click
      // on any other widget or on a non-widget object is dropped.
      auto* widget = qobject_cast<QWidget*>(watched);
      if (m_allowed && widget != nullptr && (widget == m_allowed || m_allowed->isAncestorOf(widget)))
        return false;
      return true;
    }
    default:
      // Paint, timer and other events pass, so the window keeps redrawing during the loop.
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace varnek
