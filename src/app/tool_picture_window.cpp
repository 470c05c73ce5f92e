/*
 * Shows a tool drawing in a small frameless window by filtering the events of the numbered
 * Sequence toolbar buttons: entering or moving over one draws the entry's tool and places the
 * window under the bar. A left release on the "tool_seq" button while the window is visible only
 * hides it. Without a Sequence bar no button is filtered and the window is never shown through
 * events.
 */
#include "app/tool_picture_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/lathe_tools_dialog.h"
#include "app/main_window.h"
#include "cadfiles/tool_drawing.h"
#include "cadfiles/tool_library.h"
#include "engine/context.h"
#include "prefs/tool_sequence.h"

namespace varnek {

ToolPictureWindow::ToolPictureWindow(TVnForm1& window)
    : QWidget(&window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_window(window) {
  setObjectName(QStringLiteral("toolPictureWindow"));
  setFixedSize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_preview = new ToolPreview(this);
  m_preview->setMinimumSize(kWidth, kHeight);
  layout->addWidget(m_preview);
  QToolBar* bar = window.ToolBar(QStringLiteral("Sequence"));
  // Without the bar there are no buttons to watch.
  if (bar == nullptr) return;
  for (int i = 1; i <= ToolSequence::kButtons; ++i)
    if (auto* b = bar->findChild<QToolButton*>(QStringLiteral("sequence%1").arg(i)))
      b->installEventFilter(this);
  if (QAction* seq = window.Action(QStringLiteral("tool_seq"))) m_seq = bar->widgetForAction(seq);
  if (m_seq != nullptr) m_seq->installEventFilter(this);
}

bool ToolPictureWindow::ShowEntry(int entry, const QWidget* near) {
  const Context& ctx = m_window.context();
  const ToolSequence& sequence = m_window.toolSequence();
  if (ctx.format.systemType == SystemType::Mill) return false;
  // Entries are 1-based; 0 or a number past the list shows nothing.
  if (entry < 1 || entry > static_cast<int>(sequence.entries.size())) return false;
  const std::string name = SequenceToolName(sequence.entries[static_cast<size_t>(entry - 1)].text,
                                            ctx.format.commentChar, ctx.format.endCommentChar);
  if (name.empty()) return false;
  const std::string path = ToolDrawingPath(name, ToolFolder(ctx));
  ToolDrawing drawing;
  if (!ReadToolDrawing(path, ctx.format.solidLayer, drawing)) return false;
  // The path is kept only after the drawing was read.
  m_path = path;
  m_preview->Show(&drawing, ctx.format.orientationVertical);
  // Next to the tool-list panel: below the bar, at the button.
  if (near != nullptr) {
    // x is the button's left edge and y is the bottom of its parent bar, so the window opens just
    // below the bar.
    const QWidget* bar = near->parentWidget() != nullptr ? near->parentWidget() : near;
    move(QPoint(near->mapToGlobal(QPoint(0, 0)).x(), bar->mapToGlobal(QPoint(0, bar->height())).y()));
  }
  show();
  raise();
  return true;
}

bool ToolPictureWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_seq) {
    // The first release on "Seq" while the picture is shown only hides it.
    if (event->type() == QEvent::MouseButtonRelease && isVisible() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      hide();
      if (auto* button = qobject_cast<QAbstractButton*>(m_seq)) button->setDown(false);
      return true;
    }
    // Other events on "Seq" pass through so it works as usual.
    return false;
  }
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    auto* button = qobject_cast<QToolButton*>(watched);
    // A caption that is not a number reads as 0, which ShowEntry rejects.
    if (button != nullptr && button->isEnabled()) ShowEntry(button->text().toInt(), button);
  }
  // Events are not consumed, so the buttons still get them.
  return false;
}

}  // namespace varnek
