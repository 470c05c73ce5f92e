#pragma once

#include <QObject>

class QsciScintilla;

namespace varnek {

// The two editors of a two-turret program side by side: line n of turret A's program runs with
// line n of turret B's, so turret B's editor follows every scroll of turret A's editor (keeping
// the lines that stand opposite each other) and shows no scroll bars of its own. With the
// editors set to scroll independently ("NoSyncEditors"), or two editors that are not turrets,
// each editor scrolls alone with both its scroll bars.
class TwinEditorLayout : public QObject {
  Q_OBJECT

public:
  TwinEditorLayout(QsciScintilla& first, QsciScintilla& second, QObject* parent);

  // After each load of the machine format and each change of the configuration.
  void Apply(bool twinTurrets, bool noSyncEditors);
  bool following() const { return m_follow; }

private:
  void firstScrolled(int top);

  QsciScintilla& m_first;
  QsciScintilla& m_second;
  bool m_follow = false;
  int m_firstTop = 0;
};

}  // namespace varnek
