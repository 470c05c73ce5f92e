#include "app/qt_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include "app/dialogs.h"

namespace varnek {

QString FromCore(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCore(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString MessageText(std::string_view text) {
  QString out = FromCore(text);
  out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

QtUi::QtUi() { qApp->installEventFilter(this); }

QtUi::~QtUi() {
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
  const bool navy = m_navy && m_navy();
  m_command->setStyleSheet(navy ? QStringLiteral("color: navy;") : QStringLiteral("color: red;"));
  m_command->setText(QLatin1Char(' ') + FromCore(text));
}

void QtUi::ClearCommand() {
  if (m_command) m_command->setText(QStringLiteral(" "));
}

void QtUi::SetPrompt(std::string_view text) {
  m_lastPrompt = std::string(text);
  if (!m_prompt) return;
  m_prompt->setText(QLatin1Char(' ') + FromCore(text));
  m_prompt->setToolTip(FromCore(text));
}

void QtUi::ClearPrompt() {
  if (m_prompt) m_prompt->setText(QStringLiteral(" "));
}

WarningAnswer QtUi::AskWarning(std::string_view text) {
  if ((m_flags != nullptr && m_flags->warningsSuppressed) || m_dialogs == nullptr) return WarningAnswer::NotAsked;
  const Dialogs::Answer a = m_dialogs->Ask(m_window, QStringLiteral("Warning"), MessageText(text), Dialogs::OkCancel);
  return a == Dialogs::Ok ? WarningAnswer::Ok : WarningAnswer::Cancel;
}

void QtUi::Inform(std::string_view text) {
  if (m_silent || m_dialogs == nullptr) return;
  m_dialogs->Inform(m_window, QStringLiteral("Varnek"), MessageText(text));
}

void QtUi::pump() {
  if (m_sincePump.isValid() && m_sincePump.elapsed() < kEventIntervalMs) return;
  const bool outer = !m_filtering;
  m_filtering = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (outer) m_filtering = false;
  m_sincePump.restart();
}

void QtUi::ProcessEvents() { pump(); }

bool QtUi::CheckEscape() {
  pump();
  if (!m_escapeSeen) return false;
  m_escapeSeen = false;
  if (m_escape) m_escape();
  return true;
}

bool QtUi::eventFilter(QObject* watched, QEvent* event) {
  if (!m_filtering) {
    // Escape outside a long operation also ends whatever command is active.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        m_window && watched == QApplication::focusWidget() && m_window->isAncestorOf(QApplication::focusWidget()) &&
        m_escape) {
      m_escape();
    }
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
      auto* widget = qobject_cast<QWidget*>(watched);
      if (m_allowed && widget != nullptr && (widget == m_allowed || m_allowed->isAncestorOf(widget))) return false;
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace varnek
