#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varnek {

class CamSession;
class Context;

// The "Contour" dialog: side, end element, leave stock and Z depth; picks a contour in the plot
// area through the CAM session, shows its blocks and inserts them at the editor's cursor. It
// stays on top and keeps its settings between uses.
class ContourDialog : public QDialog {
  Q_OBJECT

public:
  ContourDialog(QWidget* parent, Context& ctx, CamSession& cam);
  // Shows the dialog with the current tool radius and stock.
  void Open();
  // Called by the session when a contour is finished or an end element chosen.
  void ContourDone();
  // "Pick Contour" and "End Entity".
  void PickContour() { pickContour(); }
  void PickEndEntity() { pickEnd(); }

private:
  void pickContour();
  void pickEnd();
  // The hidden "finish" (true) and "stock" buttons.
  void pickInMode(bool finish);
  void insertAtCursor();
  void readSettings();

  Context& m_ctx;
  CamSession& m_cam;
  QButtonGroup* m_side = nullptr;
  QLabel* m_endLabel = nullptr;
  QLabel* m_toolRadius = nullptr;
  QDoubleSpinBox* m_stock = nullptr;
  QCheckBox* m_zDepth = nullptr;
  QPlainTextEdit* m_output = nullptr;
  QPushButton* m_insert = nullptr;
};

}  // namespace varnek
