#pragma once

#include <QDialog>
#include <QString>

#include "ncedit/address_ops.h"
#include "ncedit/order_nc.h"
#include "ncedit/renumber.h"
#include "ncedit/rotate_nc.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace varnek {

// Number fields of these dialogs: blanks removed, evaluated as an arithmetic expression; text
// that does not evaluate counts as 0.
double FieldValue(const QLineEdit* field);
// Makes a field turn what is typed into upper case.
void ForceUpperCase(QLineEdit* field);

// The frame of the text transformation dialogs: a form of labelled fields, OK and Cancel. Every
// field has an object name, so tests can fill it in.
class TNcEditDialog : public QDialog {
  Q_OBJECT

public:
  TNcEditDialog(QWidget* parent, const char* className, const QString& caption);
  QLineEdit* Field(const char* name) const;
  QCheckBox* Box(const char* name) const;

protected:
  QLineEdit* addField(const QString& label, const QString& text, const char* name, bool upper = false);
  QCheckBox* addBox(const QString& caption, const char* name, bool checked = false);
  void addButtons();
  QFormLayout* m_form = nullptr;
};

// "Renumber": start, increment, address and the three choices.
class Trenumber : public TNcEditDialog {
  Q_OBJECT
public:
  Trenumber(QWidget* parent, int start, int increment, int nIntegerPlaces, bool upperCase);
  // Start and increment rounded to whole numbers; the address text is kept in m_address.
  RenumberOptions options();
  QLabel* placesLabel() const { return m_places; }

private:
  QLabel* m_places = nullptr;
  std::string m_address;
};

class TScale_Address : public TNcEditDialog {
  Q_OBJECT
public:
  TScale_Address(QWidget* parent, bool upperCase);
};

class TOffset_NC : public TNcEditDialog {
  Q_OBJECT
public:
  TOffset_NC(QWidget* parent, bool upperCase);
};

class TChange_Value : public TNcEditDialog {
  Q_OBJECT
public:
  explicit TChange_Value(QWidget* parent);
};

class TRemove_Address : public TNcEditDialog {
  Q_OBJECT
public:
  TRemove_Address(QWidget* parent, bool upperCase);
};

class TSwitch_Address : public TNcEditDialog {
  Q_OBJECT
public:
  TSwitch_Address(QWidget* parent, bool upperCase);
};

class TSwitch_Axis : public TNcEditDialog {
  Q_OBJECT
public:
  explicit TSwitch_Axis(QWidget* parent);
  AxisSwitch axes() const;
  // The radio button of row `axis` ('X', 'Y', 'Z') for target `target`.
  QRadioButton* Choice(char axis, char target) const;
};

class TRotate_NC : public TNcEditDialog {
  Q_OBJECT
public:
  explicit TRotate_NC(QWidget* parent);
  RotateOptions options() const;
};

class TComp_NC : public TNcEditDialog {
  Q_OBJECT
public:
  explicit TComp_NC(QWidget* parent);
  QRadioButton* leftButton() const { return m_left; }
  QRadioButton* rightButton() const { return m_right; }

private:
  QRadioButton* m_left = nullptr;
  QRadioButton* m_right = nullptr;
};

class TOrder_NC : public TNcEditDialog {
  Q_OBJECT
public:
  TOrder_NC(QWidget* parent, const QString& addressOrder);
};

class TReformat : public TNcEditDialog {
  Q_OBJECT
public:
  // `names`: the machine list's entries (1..15, empty for unused); `current` preselected.
  TReformat(QWidget* parent, const QString& sourceName, const QStringList& names, int current);
  QComboBox* destination() const { return m_destination; }
  // The machine number chosen.
  int machine() const;

private:
  QComboBox* m_destination = nullptr;
};

}  // namespace varnek
