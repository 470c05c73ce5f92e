#pragma once

#include <Qsci/qsciscintilla.h>

#include <QStringList>

namespace varnek {

// An NC editor (slot 1 or 2): the typing aids, the plot keys, Ctrl+click breakpoints, focus and
// dropped files are reported to the window, which owns the rules.
class NcEditor : public QsciScintilla {
  Q_OBJECT

public:
  NcEditor(int slot, QWidget* parent);
  int slot() const { return m_slot; }

  // "Upper Case Only": typed letters go in as capitals.
  void SetUpperCaseOnly(bool on) { m_upperCase = on; }
  // Ctrl+click toggles breakpoints (plotting option "Breakpoints").
  void SetCtrlClickBreakpoints(bool on) { m_ctrlClickBreakpoints = on; }

signals:
  void focused(int slot);
  void letterReleased(int slot);          // a letter key A..Z was released
  void motionCodeKey(int slot, int code);  // Ctrl+0..3
  void stepKey(int slot);                  // Alt+Down
  void plotLineUpKey(int slot);            // Alt+Up
  void breakpointClicked(int slot, int line);  // 1-based
  void filesDropped(int slot, const QStringList& paths, bool merge);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  int m_slot;
  bool m_upperCase = false;
  bool m_ctrlClickBreakpoints = false;
};

}  // namespace varnek
