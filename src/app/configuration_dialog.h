#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "format/configuration.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace varnek {

// The configuration dialog: every setting of the current machine on its pages, built from the
// configuration table. It edits a working copy; "&Save" and "&Temporary" hand the edited record
// to the window, which applies it (and writes the machine file for "&Save").
class TConfiguration : public QDialog {
  Q_OBJECT

public:
  // Applies the edited record; `save` for "&Save". False keeps the dialog open.
  using Apply = std::function<bool(const MachineFormat& edited, bool save)>;
  // The current view's rotation angles, for the "Current" button of the Views page.
  using CurrentView = std::function<std::array<double, 3>()>;
  // The colour and font choosers of the colour and font buttons: an invalid colour or no font
  // when the user cancels. The real ones are the platform's dialogs; tests put in their own.
  using ColourPicker = std::function<QColor(QWidget* parent, const QColor& initial)>;
  using FontPicker = std::function<bool(QWidget* parent, QFont& font)>;
  // "Link AutoCad": links the external CAD program with the edited record's link options and
  // gives the link's answer (1 closes the dialog).
  using LinkCad = std::function<double(const MachineFormat& edited)>;

  TConfiguration(QWidget* parent, const MachineFormat& format, const std::string& userDataDir,
                 const std::string& machineFile, Apply apply, CurrentView currentView = nullptr);

  // Shows the page of that caption ("Views").
  void ShowPage(std::string_view page);
  QString CurrentPage() const;
  // The control of a field (a check box, line edit or combo box), for the window's tests.
  QWidget* Control(std::string_view key, int item = 0) const;
  // Fills every control from a record (after a load of the machine).
  void Refresh(const MachineFormat& format);
  void SetPickers(ColourPicker colour, FontPicker font);
  void SetLinkCad(LinkCad link) { m_linkCad = std::move(link); }
  // Whether the pre-processor is loaded, for the Toolbox page ("Loaded" / "Not Loaded").
  void SetPreProcessorState(std::function<bool()> loaded);
  // The record the controls describe now.
  MachineFormat Edited() const { return m_copy.Result(); }

  // The buttons.
  void Save() { finish(true); }
  void Temporary() { finish(false); }

private:
  struct FieldControl {
    const ConfigField* field;
    QWidget* widget;
    int entry = -1;  // the row of an entry in its list
  };
  void buildPage(std::string_view page);
  QWidget* makeControl(const ConfigField& field, QWidget* parent);
  QWidget* makeList(const ConfigField& field, QWidget* parent);
  QWidget* makeEntries(const std::vector<const ConfigField*>& row, QWidget* parent);
  QWidget* makeColourButton(const ConfigField& field, QWidget* parent);
  QWidget* makeFontButton(const ConfigField& field, QWidget* parent);
  void addExtras(std::string_view page, QWidget* pageWidget);
  void showValue(const FieldControl& c);
  void showListValue(const FieldControl& c, QListWidget* list, const QString& value);
  void showColour(QWidget* button, const ConfigField& field, const QString& value);
  void refreshField(const ConfigField& field);
  void setField(std::string_view key, int item, const QString& text);
  void finish(bool save);
  void checkPlotSpeed();

  ConfigurationCopy m_copy;
  std::string m_userDataDir;
  Apply m_apply;
  CurrentView m_currentView;
  QTabWidget* m_tabs = nullptr;
  std::vector<FieldControl> m_controls;
  bool m_filling = false;
  ColourPicker m_pickColour;
  FontPicker m_pickFont;
  LinkCad m_linkCad;
  std::function<bool()> m_preProcessorLoaded;
  QLabel* m_preProcessorState = nullptr;
  void showPreProcessorState();
};

}  // namespace varnek
