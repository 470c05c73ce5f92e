#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace varnek {

class Dialogs;
class Ui;
struct MachineFormat;

// The machines dialog ("&Formats..."): the machine files on the menu, with "Add...", "Remove" and
// "New..."; OK hands the list to the window, which writes it and rebuilds the menu.
class MachinesDialog : public QDialog {
  Q_OBJECT

public:
  using Commit = std::function<void(const std::vector<std::string>& entries)>;

  MachinesDialog(QWidget* parent, std::vector<std::string> entries, const MachineFormat& current,
                 std::string userDataFolder, Dialogs& dialogs, Ui& ui, Commit commit);

  const std::vector<std::string>& entries() const { return m_entries; }
  QListWidget* list() const { return m_list; }

  // The buttons.
  void Add();
  void Remove();
  void New();
  void Ok();

private:
  void fill();

  std::vector<std::string> m_entries;
  const MachineFormat& m_current;
  std::string m_userData;
  Dialogs& m_dialogs;
  Ui& m_ui;
  Commit m_commit;
  QListWidget* m_list = nullptr;
};

}  // namespace varnek
