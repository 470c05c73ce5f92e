#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>

#include "app/plot_status_window.h"
#include "engine/time_report.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace varnek {

class TVnForm1;

// The "Time" dialog: where time reports go into the program. It collects the choices; the
// Time command itself is RunTimeCommand.
class TTimeDialog : public QDialog {
  Q_OBJECT

public:
  explicit TTimeDialog(QWidget* parent = nullptr);

  TimeReportOptions options() const;

  QGroupBox* reportGroup() const { return m_report; }
  QRadioButton* m06Button() const { return m_m06; }
  QRadioButton* tButton() const { return m_t; }
  QRadioButton* textButton() const { return m_userChoice; }
  QLineEdit* textEdit() const { return m_text; }
  QCheckBox* everyLineBox() const { return m_everyLine; }
  QCheckBox* totalAtEndBox() const { return m_totalAtEnd; }

private:
  QGroupBox* m_report = nullptr;
  QRadioButton* m_m06 = nullptr;
  QRadioButton* m_t = nullptr;
  QRadioButton* m_userChoice = nullptr;
  QLineEdit* m_text = nullptr;
  QCheckBox* m_everyLine = nullptr;
  QCheckBox* m_totalAtEnd = nullptr;
};

// Connects the cycle time to the main window: "&Time..." of the Utilities menu opens the Time
// dialog and runs the Time command on the current program as one undoable edit, with its
// progress in the Prompt field (Escape stops it); "Plot &Status..." of the CAM menu opens the
// Plot Status window.
class TimeCommands : public QObject {
  Q_OBJECT

public:
  explicit TimeCommands(TVnForm1& window);
  ~TimeCommands() override;

  // Opens the Time dialog; on OK runs the Time command. False when it was cancelled.
  bool RunTime();
  // Runs the Time command with the given choices (what OK does).
  void RunTime(const TimeReportOptions& options);
  // Shows the Plot Status window (made on first use).
  TPlot_Status* ShowPlotStatus();
  TPlot_Status* plotStatus() const { return m_status; }

  // How the dialog is run (exec); tests set the controls and give back the result instead.
  using Runner = std::function<int(TTimeDialog&)>;
  void SetRunner(Runner runner) { m_run = std::move(runner); }

private:
  TVnForm1& m_window;
  QPointer<TPlot_Status> m_status;
  Runner m_run;
};

}  // namespace varnek
