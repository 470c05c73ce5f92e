#pragma once

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

#include "output/macro_out.h"

class QLineEdit;
class QRadioButton;

namespace varnek {

class TVnForm1;

// The Macro Out dialog: the output file ("Filename", with a button that opens the file dialog)
// and the "Output Type", Absolute or Incremental.
class TMacroOutDialog : public QDialog {
  Q_OBJECT

public:
  TMacroOutDialog(TVnForm1& window, const QString& file);
  QString file() const;
  MacroOutType type() const;
  QLineEdit* fileEdit() const { return m_file; }
  QRadioButton* incremental() const { return m_incremental; }

private:
  QLineEdit* m_file;
  QRadioButton* m_absolute;
  QRadioButton* m_incremental;
};

// The file outputs of the plot in the menus: "APT Output..." (File > Edit Window), the macout.nc
// switch (File > Edit Window > Macro Out > Absolute / Incremental, checked while it is on) and
// "Macro Out..." (Utilities 2).
class OutputCommands : public QObject {
  Q_OBJECT

public:
  explicit OutputCommands(TVnForm1& window);
  ~OutputCommands() override;

  // The APT Output command: the save dialog, then the output. False when cancelled or failed.
  bool AptOutput();
  // The macout.nc switch in the given output type.
  void ToggleMacroOut(MacroOutType type);
  // The Macro Out dialog, then the plot into its file. False when cancelled or failed.
  bool MacroOut();

  // How the Macro Out dialog is run (exec); tests set its controls and give back the result.
  using Runner = std::function<int(TMacroOutDialog&)>;
  void SetRunner(Runner runner) { m_run = std::move(runner); }

private:
  void updateChecks();

  TVnForm1& m_window;
  MacroOutSwitch m_macout;
  QAction* m_absolute = nullptr;
  QAction* m_incremental = nullptr;
  Runner m_run;
};

}  // namespace varnek
