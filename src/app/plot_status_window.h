#pragma once

#include <QDialog>
#include <QMap>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "engine/plot_status.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace varnek {

class Context;

// The "Plot Status" window: stays on top and shows the state of the plot of the chosen turret on
// three pages (Status, Movement, Watch). While it is open the time calculation is on; the plot
// driver refreshes it after each run or step, and a timer refreshes it a few times a second while
// a long run is in progress (never per block).
class TPlot_Status : public QDialog {
  Q_OBJECT

public:
  TPlot_Status(Context& ctx, QWidget* parent = nullptr);
  ~TPlot_Status() override;

  // Fills every field from the plot's state (`ShowPlotStatus`).
  void ShowPlotStatus();
  // Switches the time calculation on (when no plot is running) or off.
  void AttachToPlot();
  void DetachFromPlot();
  bool attached() const { return m_tracker.attached(); }

  int channel() const { return m_channel; }
  void SetChannel(int channel);
  // The tool record a turret shows (the tool library hands it in).
  void SetToolRecord(int channel, const StatusToolRecord& tool);
  // Where the "&" watch entry takes the script's string variable from.
  void SetScriptString(std::function<std::string()> source) { m_scriptString = std::move(source); }

  // The value shown for a field, by its name ("status.rpm", "movement.toX" ...).
  QString Value(const QString& name) const;
  QLabel* ValueLabel(const QString& name) const { return m_values.value(name); }
  QLineEdit* watchEdit() const { return m_watchEdit; }
  QListWidget* watchList() const { return m_watchList; }
  QPushButton* addButton() const { return m_add; }
  QPushButton* deleteButton() const { return m_delete; }
  QPushButton* okButton() const { return m_ok; }
  QTabWidget* pages() const { return m_pages; }
  QRadioButton* turretButton(int channel) const { return channel == 2 ? m_turret2 : m_turret1; }
  const PlotStatusTracker& tracker() const { return m_tracker; }
  // How often the window is refreshed during a run: each timeout of the refresh timer is one
  // RefreshTick (tests stop the timer and tick themselves).
  static constexpr int kRefreshMs = 100;
  QTimer& refreshTimer() { return m_timer; }
  void RefreshTick();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QWidget* buildStatusPage();
  QWidget* buildMovementPage();
  QWidget* buildWatchPage();
  void set(const char* name, const std::string& text);
  void addWatch();
  void deleteWatch();
  void showWatches();

  Context& m_ctx;
  PlotStatusTracker m_tracker;
  WatchList m_watches;
  std::array<StatusToolRecord, 2> m_tools{};
  std::function<std::string()> m_scriptString;
  int m_channel = 1;
  QTimer m_timer;
  QMap<QString, QLabel*> m_values;
  QTabWidget* m_pages = nullptr;
  QRadioButton* m_turret1 = nullptr;
  QRadioButton* m_turret2 = nullptr;
  QLineEdit* m_watchEdit = nullptr;
  QListWidget* m_watchList = nullptr;
  QPushButton* m_add = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_ok = nullptr;
};

}  // namespace varnek
