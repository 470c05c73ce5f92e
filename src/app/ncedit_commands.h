#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "ncedit/find_replace.h"

class QAction;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;

namespace varnek {

class TVnForm1;

// The "Find and Replace" window: stays on top, each button calls one core operation.
class TFind_Replace : public QWidget {
  Q_OBJECT

public:
  TFind_Replace(QWidget* parent, bool upperCase);
  QLineEdit* findField() const { return m_find; }
  QPlainTextEdit* replaceField() const { return m_replace; }
  QCheckBox* commentsBox() const { return m_comments; }
  // The window's fields as the core takes them (the replacement with CR LF between its lines).
  void ReadInto(FindState& state) const;

signals:
  void findClicked();
  void replaceClicked();
  void replaceAllClicked();
  void gotoTopClicked();
  void markAllClicked();

private:
  QLineEdit* m_find = nullptr;
  QPlainTextEdit* m_replace = nullptr;
  QCheckBox* m_comments = nullptr;
};

// Connects the text transformations to the main window: the Utilities entries, Find/Replace and
// Find Again. Each dialog collects values and calls one core operation on the current NC editor
// as one undoable edit, with the line in hand shown in the Prompt field (Escape stops it).
class NcEditCommands : public QObject {
  Q_OBJECT

public:
  explicit NcEditCommands(TVnForm1& window);

  // How a dialog is run (exec); tests set its controls and give back the result instead.
  using Runner = std::function<int(QDialog&)>;
  void SetRunner(Runner runner) { m_run = std::move(runner); }

  // The commands; those with a dialog give false when it was cancelled.
  bool Renumber();
  bool ScaleNc();
  bool ShiftNc();
  bool ChangeValue();
  bool RemoveAddress();
  bool SwitchAddress();
  bool SwitchAxis();
  bool RotateNc();
  bool CompNc();
  bool OrderNc();
  bool Reformat();
  void CompareFiles();
  TFind_Replace* ShowFindReplace();
  void FindAgain();
  FindState& findState() { return m_find; }
  // The Insert tool bar's X, Y, Z, XY and XZ buttons: the words of the input point into the
  // caret line, or with `newLine` (the right button) onto a line of their own after it.
  void InsertInputPoint(InsertKind kind, bool newLine);

  // Marker numbers of the comparison and Mark All in NC editor 1.
  static constexpr int kMarkModified = 10;
  static constexpr int kMarkAdded = 11;
  static constexpr int kMarkDeleted = 12;
  static constexpr int kMarkFound = 13;

protected:
  // The right button on an insert button.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void connectInsertButtons();
  void connectEntry(const char* menu, const char* caption, const char* name, std::function<void()> handler);
  // Runs an operation on the current NC editor with progress and the hourglass cursor.
  void run(const std::function<void(int slot)>& op);
  int slot() const;
  void clearMarks();
  void defineMarkers();

  TVnForm1& m_window;
  Runner m_run;
  FindState m_find;
  QPointer<TFind_Replace> m_findWindow;
  // The insert buttons' widgets and what each writes.
  std::vector<std::pair<QObject*, InsertKind>> m_insertButtons;
  // Switch Address keeps its letters and boxes between uses.
  QString m_switchFirst, m_switchSecond;
  bool m_switchReverseFirst = false, m_switchReverseSecond = false;
};

}  // namespace varnek
