/*
 * Builds a form dialog that shows a lathe tool's nose values as editable text fields, its
 * orientation as a spin box and its name as a comment, with the target file name as a plain label.
 * The constructor copies the given tool into m_tool and fills each field from it. Values starts
 * again from that copy, so members not on the form keep their values, and overwrites the shown
 * ones with what was typed. Each field gets an object name so that field can find it.
 */
#include "app/toolnose_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "app/qt_ui.h"
#include "base/text.h"
#include "cadfiles/file_numbers.h"

namespace varnek {

namespace {

// Limits what can be typed in the comment field; Values cuts the name again to kMaxToolName.
constexpr int kCommentLength = 80;

// The edit is parented to the dialog, so Qt deletes it with the dialog; field looks it up by the
// object name set here.
QLineEdit* numberField(QWidget* parent, const char* name, double value) {
  auto* edit = new QLineEdit(FromCore(FormatPlain(value)), parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

double numberOf(const QLineEdit* edit) {
  return FileNumber(ToCore(edit->text()));
}

}  // namespace

TToolnoseDialog::TToolnoseDialog(const ToolNose& tool, const std::string& file, QWidget* parent)
    : QDialog(parent), m_tool(tool) {
  setObjectName(QStringLiteral("toolnoseInfo"));
  setWindowTitle(QStringLiteral("Lathe Toolnose Info"));
  auto* form = new QFormLayout(this);
  m_centreX = numberField(this, "centreX", tool.centreX);
  m_centreZ = numberField(this, "centreZ", tool.centreZ);
  m_radius = numberField(this, "radius", tool.radius);
  m_width = numberField(this, "width", tool.width);
  m_angle = numberField(this, "angle", tool.angle);
  m_orientation = new QSpinBox(this);
  m_orientation->setObjectName(QStringLiteral("orientation"));
  // Zero plus the twelve orientation numbers; QSpinBox clamps a stored orientation outside this
  // range when setValue runs.
  m_orientation->setRange(0, 12);
  m_orientation->setValue(tool.orientation);
  m_comment = new QLineEdit(FromCore(tool.name), this);
  m_comment->setObjectName(QStringLiteral("comment"));
  m_comment->setMaxLength(kCommentLength);
  form->addRow(QStringLiteral("Center X:"), m_centreX);
  form->addRow(QStringLiteral("Center Z:"), m_centreZ);
  form->addRow(QStringLiteral("Radius:"), m_radius);
  form->addRow(QStringLiteral("Width:"), m_width);
  form->addRow(QStringLiteral("Angle of Width:"), m_angle);
  form->addRow(QStringLiteral("Orientation:"), m_orientation);
  form->addRow(QStringLiteral("Comment:"), m_comment);
  // The label has no object name, so field never returns it.
  form->addRow(new QLabel(QStringLiteral("File: ") + FromCore(file), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

ToolNose TToolnoseDialog::Values() const {
  ToolNose t = m_tool;
  t.centreX = numberOf(m_centreX);
  t.centreZ = numberOf(m_centreZ);
  t.radius = numberOf(m_radius);
  t.width = numberOf(m_width);
  t.angle = numberOf(m_angle);
  t.orientation = m_orientation->value();
  // substr keeps the whole text when it is shorter than kMaxToolName.
  t.name = ToCore(m_comment->text()).substr(0, kMaxToolName);
  // A tool read back through this dialog is always marked as no mill cutter, whatever the copied
  // tool said.
  t.millCutter = false;
  return t;
}

// findChild searches children recursively and gives null for an unknown name or for "orientation",
// which is a QSpinBox.
QLineEdit* TToolnoseDialog::field(const char* name) const {
  return findChild<QLineEdit*>(QString::fromLatin1(name));
}

}  // namespace varnek
