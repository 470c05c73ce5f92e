/*
 * Edits the machines dialog's list as a plain vector of file paths, then writes it back to the
 * preferences file. MachineEntries packs the numbered slots into the vector, skipping empty ones.
 * Add, create and remove change only the vector. CommitMachineEntries writes every slot, rereads
 * the list through ReadPreferences, and moves the current number to wherever its path now lands.
 */
#include "prefs/machines.h"

#include "base/ini_file.h"
#include "base/ui.h"
#include "files/paths.h"
#include "files/text_file.h"
#include "format/machine_file.h"
#include "prefs/preferences.h"

namespace varnek {

namespace {

// True, after telling the user, once the list holds kMaxMachines entries or more.
bool full(const std::vector<std::string>& entries, Ui& ui) {
  if (static_cast<int>(entries.size()) < kMaxMachines) return false;
  ui.Inform("Maximum " + std::to_string(kMaxMachines) + " Machines");
  return true;
}

}  // namespace

std::vector<std::string> MachineEntries(const MachineList& machines) {
  std::vector<std::string> entries;
  for (int n = 1; n <= kMaxMachines; ++n)
    if (!machines.Path(n).empty()) entries.push_back(machines.Path(n));
  return entries;
}

bool AddMachineEntry(std::vector<std::string>& entries, const std::string& path, Ui& ui) {
  if (full(entries, ui)) return false;
  entries.push_back(path);
  return true;
}

void RemoveMachineEntry(std::vector<std::string>& entries, int index) {
  if (index >= 0 && index < static_cast<int>(entries.size())) entries.erase(entries.begin() + index);
}

bool CreateMachineEntry(std::vector<std::string>& entries, const std::string& path,
                        const MachineFormat& current, Ui& ui) {
  if (full(entries, ui)) return false;
  std::string error;
  // Writing just a section header first makes the file exist before the settings are saved into
  // it. A failure is reported with the error text.
  if (!WriteFileAtomic(path, "[VARNEK]\n", error)) {
    ui.Inform(FileErrorText(path, error));
    return false;
  }
  if (!SaveMachineFormatTo(current, path, ui)) return false;
  entries.push_back(path);
  return true;
}

bool CommitMachineEntries(const std::vector<std::string>& entries, const std::string& userDataFolder,
                          MachineList& machines, bool& currentRemoved, Ui& ui) {
  const std::string iniPath = WithTrailingSlash(userDataFolder) + std::string(kPreferencesFile);
  IniFile ini;
  ini.Load(iniPath);
  for (int n = 1; n <= kMaxMachines; ++n) {
    std::string value;
    if (n <= static_cast<int>(entries.size())) {
      value = entries[static_cast<size_t>(n - 1)];
      if (!FileExists(value)) {
        ui.Inform("File " + value + " Does Not Exist");
        value.clear();
      }
    }
    ini.WriteString("MachineINI", "Machine" + std::to_string(n), value);
  }
  if (!ini.Save(iniPath)) {
    ui.Inform("Can't save settings to \r\n" + WithTrailingSlash(userDataFolder) + "Varnek.ini");
    return false;
  }
  // Taken before machines is replaced, since the match below needs the old current path.
  const std::string currentPath = machines.Path(machines.current);
  // Reading back compacts the slots: an entry cleared above leaves no gap. A path's new number is
  // therefore its position among the kept entries.
  MachineList next = ReadPreferences(ini, userDataFolder, nullptr).machines;
  next.current = 1;
  currentRemoved = true;
  // The loop does not stop at a match, so with the same path in two slots the later slot becomes
  // current.
  for (int n = 1; n <= kMaxMachines; ++n) {
    if (!currentPath.empty() && next.Path(n) == currentPath) {
      next.current = n;
      currentRemoved = false;
    }
  }
  machines = next;
  return true;
}

}  // namespace varnek
