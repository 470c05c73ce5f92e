#pragma once

#include <string>
#include <vector>

#include "format/machine_list.h"

namespace varnek {

class Ui;
struct MachineFormat;

// The machines dialog's list: machine file paths in list order, at most 15.
std::vector<std::string> MachineEntries(const MachineList& machines);

// "Add...": appends a machine file; with 15 entries already, "Maximum 15 Machines" and false.
bool AddMachineEntry(std::vector<std::string>& entries, const std::string& path, Ui& ui);
// "Remove": removes entry `index` (0-based); nothing for an index outside the list.
void RemoveMachineEntry(std::vector<std::string>& entries, int index);

// "New...": creates the machine file and writes the current settings into it (the current
// machine keeps its own file), then appends it to the list. An existing file is replaced. False
// (after the message) when the file cannot be written or the list is full.
bool CreateMachineEntry(std::vector<std::string>& entries, const std::string& path,
                        const MachineFormat& current, Ui& ui);

// OK: writes the list to "varnek.ini" as "Machine1".."Machine15" (a path whose file does not
// exist is written empty after "File " + path + " Does Not Exist"; numbers past the list are
// written empty) and reads the machine list back as start-up does. The current machine follows
// its file to its new number; `currentRemoved` tells that its file left the list (the current
// number is then 1). False when "varnek.ini" cannot be written.
bool CommitMachineEntries(const std::vector<std::string>& entries, const std::string& userDataFolder,
                          MachineList& machines, bool& currentRemoved, Ui& ui);

}  // namespace varnek
