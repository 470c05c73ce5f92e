#include "app/twin_layout.h"

#include <Qsci/qsciscintilla.h>

#include <QScrollBar>
#include <algorithm>

namespace varnek {

TwinEditorLayout::TwinEditorLayout(QsciScintilla& first, QsciScintilla& second, QObject* parent)
    : QObject(parent), m_first(first), m_second(second) {
  setObjectName(QStringLiteral("twinEditorLayout"));
  connect(m_first.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    firstScrolled(static_cast<int>(m_first.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)));
  });
}

void TwinEditorLayout::Apply(bool twinTurrets, bool noSyncEditors) {
  const bool follow = twinTurrets && !noSyncEditors;
  m_firstTop = static_cast<int>(m_first.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
  // Turning the following on starts with the same line at the top of both editors.
  if (follow && !m_follow) m_second.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, m_firstTop);
  m_follow = follow;
  m_second.SendScintilla(QsciScintillaBase::SCI_SETVSCROLLBAR, static_cast<unsigned long>(!follow));
  m_second.SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, static_cast<unsigned long>(!follow));
}

void TwinEditorLayout::firstScrolled(int top) {
  const int change = top - m_firstTop;
  m_firstTop = top;
  if (!m_follow || change == 0) return;
  // Turret B moves by as many lines as turret A did, so the lines opposite each other stay so.
  const int secondTop = static_cast<int>(m_second.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
  m_second.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, std::max(0, secondTop + change));
}

}  // namespace varnek
