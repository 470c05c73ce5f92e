// The dialogs of the text transformations: each collects values for one core operation.
#include "app/ncedit_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "app/help_window.h"
#include "app/qt_ui.h"
#include "base/evaluator.h"

namespace varnek {

namespace {

int roundedInt(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -2147483648.0, 2147483647.0)));
}

}  // namespace

double FieldValue(const QLineEdit* field) {
  // Only a result whose ok() holds supplies its value; every failed evaluation, including an empty
  // field, becomes 0.0.
  const EvalResult r = EvaluateCompact(ToCore(field->text()));
  return r.ok() ? r.value : 0.0;
}

void ForceUpperCase(QLineEdit* field) {
  // textEdited fires for typing but not for setText, so the setText below does not call this
  // handler again, and text put in by code, such as defaults, keeps its case.
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const QString upper = text.toUpper();
    // Typing that produced no lower-case letters leaves the field untouched.
    if (upper == text) return;
    // setText moves the cursor to the end, so the position is saved and put back; otherwise typing
    // in the middle of the text would jump to the end.
    const int caret = field->cursorPosition();
    field->setText(upper);
    field->setCursorPosition(caret);
  });
}

namespace {

// The help topic of each transformation dialog, by its class name.
std::string_view helpTopicOf(const QString& className) {
  // Keyed by the object name each dialog passes to TNcEditDialog; TSwitch_Axis shares the Switch
  // Address topic.
  static constexpr struct {
    const char* dialog;
    std::string_view topic;
  } kTopics[] = {{"Trenumber", "idh_xform_renumber"},
                 {"TScale_Address", "idh_xform_scale"},
                 {"TOffset_NC", "IDH_OFFSET_NC"},
                 {"TChange_Value", "idh_xform_change_value"},
                 {"TRemove_Address", "idh_xform_remove_address"},
                 {"TSwitch_Address", "idh_xform_switch_address"},
                 {"TSwitch_Axis", "idh_xform_switch_address"},
                 {"TRotate_NC", "IDH_xform_rotate_nc"},
                 {"TComp_NC", "idh_xform_comp_nc"},
                 {"TOrder_NC", "idh_xform_order_nc"},
                 {"TReformat", "idh_xform_reformat"}};
  // Linear exact comparison; the first matching entry wins.
  for (const auto& entry : kTopics) {
    if (className == QLatin1String(entry.dialog)) return entry.topic;
  }
  // Any dialog name not in the table gets the general utilities topic.
  return "idh_utilities";
}

}  // namespace

TNcEditDialog::TNcEditDialog(QWidget* parent, const char* className, const QString& caption)
    : QDialog(parent) {
  // The class name becomes the object name, which addButtons later hands to helpTopicOf to choose
  // the help topic.
  setObjectName(QString::fromLatin1(className));
  setWindowTitle(caption);
  // The form is the dialog's layout; each add helper appends one row, so rows appear in call
  // order.
  m_form = new QFormLayout(this);
}

QLineEdit* TNcEditDialog::Field(const char* name) const {
  // Returns nullptr when no child of this type has the name, so callers such as options() rely on
  // the constructor having built that field.
  return findChild<QLineEdit*>(QString::fromLatin1(name));
}

QCheckBox* TNcEditDialog::Box(const char* name) const {
  return findChild<QCheckBox*>(QString::fromLatin1(name));
}

QLineEdit* TNcEditDialog::addField(const QString& label, const QString& text, const char* name, bool upper) {
  auto* field = new QLineEdit(text, this);
  field->setObjectName(QString::fromLatin1(name));
  // Only typing is converted; the initial text keeps its case.
  if (upper) ForceUpperCase(field);
  m_form->addRow(label, field);
  return field;
}

QCheckBox* TNcEditDialog::addBox(const QString& caption, const char* name, bool checked) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  m_form->addRow(box);
  return box;
}

void TNcEditDialog::addButtons() {
  // Must come last in each constructor: the OK/Cancel row then sits at the bottom, and the help
  // lookup reads the object name already set.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  m_form->addRow(buttons);
  AttachHelp(this, helpTopicOf(objectName()));
}

Trenumber::Trenumber(QWidget* parent, int start, int increment, int nIntegerPlaces, bool upperCase)
    : TNcEditDialog(parent, "Trenumber", QStringLiteral("Renumber")) {
  // The object names (Edit1 to Edit3, CheckBox1 to CheckBox3, Label1) are what options(), Field,
  // Box and tests look up. The rows show start, increment and then the address.
  addField(QStringLiteral("Start Number:"), QString::number(start), "Edit2");
  addField(QStringLiteral("Increment:"), QString::number(increment), "Edit3");
  addField(QStringLiteral("Address to Renumber:"), QStringLiteral("N"), "Edit1", upperCase);
  addBox(QStringLiteral("Existing Addess only"), "CheckBox1");
  addBox(QStringLiteral("Include Comments"), "CheckBox2");
  addBox(QStringLiteral("Include O Blocks"), "CheckBox3");
  m_places =
      new QLabel(QStringLiteral("Address N is set Max %1 Places").arg(std::min(nIntegerPlaces, 6)), this);
  m_places->setObjectName(QStringLiteral("Label1"));
  m_form->addRow(m_places);
  addButtons();
}

// Not const because it stores the address text in m_address. Start and increment go through
// FieldValue and roundedInt: "12.6" gives 13, and text that does not evaluate gives 0.
RenumberOptions Trenumber::options() {
  RenumberOptions o;
  o.start = roundedInt(FieldValue(Field("Edit2")));
  o.increment = roundedInt(FieldValue(Field("Edit3")));
  m_address = ToCore(Field("Edit1")->text());
  o.address = m_address;
  o.existingAddressOnly = Box("CheckBox1")->isChecked();
  o.includeComments = Box("CheckBox2")->isChecked();
  o.includeOBlocks = Box("CheckBox3")->isChecked();
  return o;
}

TScale_Address::TScale_Address(QWidget* parent, bool upperCase)
    : TNcEditDialog(parent, "TScale_Address", QStringLiteral("Scale Address")) {
  addField(QStringLiteral("Addresses to Scale:"), QString(), "letters", upperCase);
  addField(QStringLiteral("Multiply by:"), QString(), "factor");
  addButtons();
}

TOffset_NC::TOffset_NC(QWidget* parent, bool upperCase)
    : TNcEditDialog(parent, "TOffset_NC", QStringLiteral("Shift NC")) {
  static const char* const kLetters[] = {"letter1", "letter2", "letter3"};
  static const char* const kValues[] = {"value1", "value2", "value3"};
  const QString defaults[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
  // Three rows, each with a one-letter address field (X, Y, Z by default) beside its value field
  // (0). Rows are named letter1 to letter3 and value1 to value3.
  for (int row = 0; row < 3; ++row) {
    auto* letter = new QLineEdit(defaults[row], this);
    letter->setObjectName(QString::fromLatin1(kLetters[row]));
    letter->setMaxLength(1);
    if (upperCase) ForceUpperCase(letter);
    auto* value = new QLineEdit(QStringLiteral("0"), this);
    value->setObjectName(QString::fromLatin1(kValues[row]));
    m_form->addRow(letter, value);
  }
  addButtons();
}

TChange_Value::TChange_Value(QWidget* parent)
    : TNcEditDialog(parent, "TChange_Value", QStringLiteral("Change Value")) {
  // Both fields always force upper case, whatever case setting the other dialogs receive.
  addField(QStringLiteral("Find:"), QString(), "find", true);
  addField(QStringLiteral("Change to:"), QString(), "changeTo", true);
  addButtons();
}

TRemove_Address::TRemove_Address(QWidget* parent, bool upperCase)
    : TNcEditDialog(parent, "TRemove_Address", QStringLiteral("Remove Address")) {
  addField(QStringLiteral("Addresses to Remove:"), QString(), "letters", upperCase);
  addBox(QStringLiteral("Confirm"), "confirm");
  addButtons();
}

TSwitch_Address::TSwitch_Address(QWidget* parent, bool upperCase)
    : TNcEditDialog(parent, "TSwitch_Address", QStringLiteral("Switch Address")) {
  // addField returns the field, so the one-letter limit is set in the same statement.
  addField(QStringLiteral("Switch"), QString(), "first", upperCase)->setMaxLength(1);
  addBox(QStringLiteral("Reverse Sign"), "reverseFirst");
  addField(QStringLiteral("with"), QString(), "second", upperCase)->setMaxLength(1);
  addBox(QStringLiteral("Reverse Sign"), "reverseSecond");
  addButtons();
}

TSwitch_Axis::TSwitch_Axis(QWidget* parent)
    : TNcEditDialog(parent, "TSwitch_Axis", QStringLiteral("Switch Axis")) {
  // One row per source axis. Its X, Y and Z radio buttons share a QButtonGroup, which is
  // exclusive, so each row has one target checked. Each axis starts mapped to itself, and each row
  // ends with a Reverse box named reverseX, reverseY or reverseZ.
  for (char axis : {'X', 'Y', 'Z'}) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(row);
    for (char target : {'X', 'Y', 'Z'}) {
      auto* b = new QRadioButton(QString(QLatin1Char(target)), row);
      // Names such as "XtoY" are rebuilt the same way by Choice.
      b->setObjectName(QStringLiteral("%1to%2").arg(QLatin1Char(axis)).arg(QLatin1Char(target)));
      b->setChecked(axis == target);
      group->addButton(b);
      layout->addWidget(b);
    }
    auto* reverse = new QCheckBox(QStringLiteral("Reverse"), row);
    reverse->setObjectName(QStringLiteral("reverse%1").arg(QLatin1Char(axis)));
    layout->addWidget(reverse);
    m_form->addRow(QStringLiteral("%1=").arg(QLatin1Char(axis)), row);
  }
  addButtons();
}

QRadioButton* TSwitch_Axis::Choice(char axis, char target) const {
  // Gives nullptr for letters other than X, Y and Z.
  return findChild<QRadioButton*>(QStringLiteral("%1to%2").arg(QLatin1Char(axis)).arg(QLatin1Char(target)));
}

AxisSwitch TSwitch_Axis::axes() const {
  // Returns the checked target of the row, or the axis itself when none is checked. Rows do not
  // constrain each other, so two axes can both map to the same target, and that choice is passed
  // on as it is.
  auto targetOf = [this](char axis) {
    for (char t : {'X', 'Y', 'Z'})
      if (Choice(axis, t)->isChecked()) return t;
    return axis;
  };
  AxisSwitch a;
  a.x = targetOf('X');
  a.y = targetOf('Y');
  a.z = targetOf('Z');
  a.reverseX = Box("reverseX")->isChecked();
  a.reverseY = Box("reverseY")->isChecked();
  a.reverseZ = Box("reverseZ")->isChecked();
  return a;
}

TRotate_NC::TRotate_NC(QWidget* parent) : TNcEditDialog(parent, "TRotate_NC", QStringLiteral("Rotate NC")) {
  addField(QStringLiteral("Rotation Angle:"), QStringLiteral("0"), "angle");
  addField(QStringLiteral("Rotation Axis:"), QStringLiteral("Z"), "axis", true)->setMaxLength(1);
  m_form->addRow(new QLabel(QStringLiteral("Center of Rotation:"), this));
  addField(QStringLiteral("X"), QStringLiteral("0"), "centreX");
  addField(QStringLiteral("Y"), QStringLiteral("0"), "centreY");
  addField(QStringLiteral("Z"), QStringLiteral("0"), "centreZ");
  addField(QStringLiteral("Copy and Rotate #Times:"), QStringLiteral("0"), "times");
  addBox(QStringLiteral("Leave Original"), "leaveOriginal");
  addButtons();
}

RotateOptions TRotate_NC::options() const {
  RotateOptions o;
  const QString axis = Field("axis")->text();
  // Uses the first character: blank gives Z, and any letter other than X or Y, for example 'A',
  // also becomes Z.
  o.axis = axis.isEmpty() ? 'Z' : axis[0].toLatin1();
  if (o.axis != 'X' && o.axis != 'Y') o.axis = 'Z';
  // The times field and the Leave Original box are not read into these options.
  o.angle = FieldValue(Field("angle"));
  o.centreX = FieldValue(Field("centreX"));
  o.centreY = FieldValue(Field("centreY"));
  o.centreZ = FieldValue(Field("centreZ"));
  return o;
}

TComp_NC::TComp_NC(QWidget* parent) : TNcEditDialog(parent, "TComp_NC", QStringLiteral("Comp NC")) {
  // Both radio buttons share one parent widget, so Qt's auto-exclusivity keeps only one checked;
  // Left starts checked.
  auto* side = new QWidget(this);
  auto* layout = new QHBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  m_left = new QRadioButton(QStringLiteral("Left"), side);
  m_left->setObjectName(QStringLiteral("left"));
  m_left->setChecked(true);
  m_right = new QRadioButton(QStringLiteral("Right"), side);
  m_right->setObjectName(QStringLiteral("right"));
  layout->addWidget(m_left);
  layout->addWidget(m_right);
  m_form->addRow(QStringLiteral("Side"), side);
  addField(QStringLiteral("Offset Amount:"), QString(), "offset");
  addField(QStringLiteral("Copy and Offset #Times:"), QStringLiteral("0"), "times");
  addBox(QStringLiteral("Leave Original"), "leaveOriginal");
  addButtons();
}

TOrder_NC::TOrder_NC(QWidget* parent, const QString& addressOrder)
    : TNcEditDialog(parent, "TOrder_NC", QStringLiteral("Order NC")) {
  // The order field starts with the caller's addressOrder, and Sort starts checked. The unlabelled
  // "strip" field is the row right after the Strip box.
  addField(QStringLiteral("Address Order:"), addressOrder, "order", true);
  addBox(QStringLiteral("Sort Addresses"), "sort", true);
  addBox(QStringLiteral("Strip Unneeded Addresses"), "stripRepeats");
  addField(QString(), QString(), "strip", true);
  addButtons();
}

TReformat::TReformat(QWidget* parent, const QString& sourceName, const QStringList& names, int current)
    : TNcEditDialog(parent, "TReformat", QStringLiteral("Reformat")) {
  auto* source = new QLabel(sourceName, this);
  source->setObjectName(QStringLiteral("source"));
  m_form->addRow(QStringLiteral("Current Source Format is:"), source);
  m_destination = new QComboBox(this);
  m_destination->setObjectName(QStringLiteral("destination"));
  // Only non-empty names become items, and each item's data is its 1-based position in names. The
  // combo index can therefore differ from the machine number: names {"A", "", "C"} give items A
  // (1) and C (3), and current 3 selects C. If current matches no item, the first item added stays
  // selected.
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].isEmpty()) continue;
    m_destination->addItem(names[i], i + 1);
    if (i + 1 == current) m_destination->setCurrentIndex(m_destination->count() - 1);
  }
  m_form->addRow(QStringLiteral("Destination Format:"), m_destination);
  addBox(QStringLiteral("Include Change R - IJK"), "rijk");
  addButtons();
}

int TReformat::machine() const {
  // Reads the item data, not the index; an empty combo has no data, and toInt then gives 0.
  return m_destination->currentData().toInt();
}

}  // namespace varnek
