/*
 * Turns the window-level inputs of a QScintilla editor into signals that carry its slot number.
 * Alt+Down, Alt+Up and Ctrl+0..3 are taken before the editor sees them. Other keys pass on, after
 * an optional character swap. Drags that carry local files are accepted rather than inserted as
 * text.
 */
#include "app/nc_editor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "ncedit/typing_aids.h"

namespace varnek {

namespace {

// Local file paths among the dragged URLs. The list is empty for no data, no URLs or only remote
// URLs, and every drag handler tests for that.
QStringList localFiles(const QMimeData* mime) {
  QStringList paths;
  if (mime == nullptr || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

}  // namespace

NcEditor::NcEditor(int slot, QWidget* parent) : QsciScintilla(parent), m_slot(slot) {
  setAcceptDrops(true);
  // Drag events arrive through the viewport, so it must accept drops as well as the editor.
  viewport()->setAcceptDrops(true);
}

void NcEditor::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is masked out so that Ctrl+0..3 on the numeric keypad matches too.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::AltModifier && event->key() == Qt::Key_Down) {
    emit stepKey(m_slot);
    return;
  }
  if (mods == Qt::AltModifier && event->key() == Qt::Key_Up) {
    emit plotLineUpKey(m_slot);
    return;
  }
  if (mods == Qt::ControlModifier && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_3) {
    emit motionCodeKey(m_slot, event->key() - Qt::Key_0);
    return;
  }
  // Only plain single characters go through the typing aid, so Ctrl and Alt combinations keep
  // their meaning.
  if (m_upperCase && event->text().size() == 1 && (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    const char typed = event->text().at(0).toLatin1();
    const char put = TypedCharacter(typed, true);
    // A key event is rebuilt only when the aid changes the character; toLatin1 gives 0 for
    // characters outside Latin-1.
    if (put != typed) {
      QKeyEvent upper(event->type(), event->key(), event->modifiers(), QString(QLatin1Char(put)),
                      event->isAutoRepeat(), static_cast<ushort>(event->count()));
      QsciScintilla::keyPressEvent(&upper);
      return;
    }
  }
  QsciScintilla::keyPressEvent(event);
}

void NcEditor::keyReleaseEvent(QKeyEvent* event) {
  QsciScintilla::keyReleaseEvent(event);
  // Shift is ignored here, so releasing A with Shift held still reports a letter.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (!event->isAutoRepeat() && mods == Qt::NoModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
    emit letterReleased(m_slot);
  }
}

void NcEditor::mousePressEvent(QMouseEvent* event) {
  if (m_ctrlClickBreakpoints && event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
    const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(event->position().x()),
                                   static_cast<long>(event->position().y()));
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    // Scintilla counts lines from 0 and the signal counts from 1, so a click on the first line
    // sends 1.
    emit breakpointClicked(m_slot, static_cast<int>(line) + 1);
    return;
  }
  QsciScintilla::mousePressEvent(event);
}

void NcEditor::focusInEvent(QFocusEvent* event) {
  QsciScintilla::focusInEvent(event);
  emit focused(m_slot);
}

void NcEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QsciScintilla::dragEnterEvent(event);
}

void NcEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QsciScintilla::dragMoveEvent(event);
}

void NcEditor::dropEvent(QDropEvent* event) {
  const QStringList files = localFiles(event->mimeData());
  if (!files.isEmpty()) {
    event->acceptProposedAction();
    // Alt counts whether it is in the drop event or held now, and it is passed on as the merge
    // flag.
    const bool alt = (event->modifiers() & Qt::AltModifier) || (QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    emit filesDropped(m_slot, files, alt);
    return;
  }
  QsciScintilla::dropEvent(event);
}

}  // namespace varnek
