#pragma once

#include <QDialog>
#include <vector>

#include "prefs/preferences.h"

class QAction;
class QTableWidget;

namespace varnek {

// The "Plug-Ins" dialog: the grid "Installed Plug-Ins" of seven rows (name, program path and file
// name, parameter) with each row's status beside it, kept up to date while the user types ("OK"
// green, "Not Found" blue, nothing black). Its "Server" menu registers or unregisters the
// program as the automation server; OK and Cancel.
class TPlugInsDialog : public QDialog {
  Q_OBJECT

public:
  static constexpr int kColumnName = 0;
  static constexpr int kColumnFile = 1;
  static constexpr int kColumnParameter = 2;
  static constexpr int kColumnStatus = 3;

  TPlugInsDialog(const std::vector<PlugIn>& entries, QWidget* parent = nullptr);

  // The rows as they stand, all seven (rows left empty too).
  std::vector<PlugIn> entries() const;
  QTableWidget* grid() const { return m_grid; }

signals:
  // "Register Varnek Server" (true) or "Unregister Varnek Server" (false).
  void serverSwitch(bool install);

private:
  void refreshStatus(int row);

  QTableWidget* m_grid = nullptr;
};

}  // namespace varnek
