#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "format/configuration.h"

class QLabel;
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

  TConfiguration(QWidget* parent, const MachineFormat& format, const std::string& userDataDir,
                 const std::string& machineFile, Apply apply, CurrentView currentView = nullptr);

  // Shows the page of that caption ("Views").
  void ShowPage(std::string_view page);
  QString CurrentPage() const;
  // The control of a field (a check box, line edit or combo box), for the window's tests.
  QWidget* Control(std::string_view key, int item = 0) const;
  // Fills every control from a record (after a load of the machine).
  void Refresh(const MachineFormat& format);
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
  };
  void buildPage(std::string_view page);
  QWidget* makeControl(const ConfigField& field, QWidget* parent);
  void addExtras(std::string_view page, QWidget* pageWidget);
  void showValue(const FieldControl& c);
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
  std::function<bool()> m_preProcessorLoaded;
  QLabel* m_preProcessorState = nullptr;
  void showPreProcessorState();
};

}  // namespace varnek
