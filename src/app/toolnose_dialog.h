#pragma once

#include <QDialog>
#include <string>

#include "cad/drawing_state.h"

class QLineEdit;
class QSpinBox;

namespace varnek {

// "Lathe Toolnose Info": the tool header of a tool drawing to be saved, filled from the turret's
// tool and the file name it goes to ("File: "). The comment field takes 80 characters; the tool
// keeps the first 40.
class TToolnoseDialog : public QDialog {
  Q_OBJECT

public:
  TToolnoseDialog(const ToolNose& tool, const std::string& file, QWidget* parent = nullptr);
  // The values as typed (a field that is no number reads as 0).
  ToolNose Values() const;
  QLineEdit* field(const char* name) const;

private:
  ToolNose m_tool;
  QLineEdit* m_centreX = nullptr;
  QLineEdit* m_centreZ = nullptr;
  QLineEdit* m_radius = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_angle = nullptr;
  QSpinBox* m_orientation = nullptr;
  QLineEdit* m_comment = nullptr;
};

}  // namespace varnek
