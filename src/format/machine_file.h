#pragma once

#include <string>
#include <string_view>

#include "base/ini_file.h"
#include "base/ui.h"
#include "format/format_observer.h"
#include "format/machine_format.h"
#include "format/machine_list.h"

namespace varnek {

// The one section of a machine file.
inline constexpr std::string_view kMachineSection = "VARNEK";

// What a load needs besides the file: where messages go, the user data folder (the base of
// relative folder names), and what the window should know.
struct LoadEnvironment {
  Ui& ui;
  std::string userDataDir;            // with a trailing "/"
  bool startUp = false;               // the load at program start
  bool drawingOnCommandLine = false;  // a drawing was named on the command line
  bool ncFileOnCommandLine = false;   // an NC file was named on the command line
  FormatObserver* observer = nullptr;
};

enum class LoadResult {
  Loaded,     // read from the machine file
  Defaults,   // the file could not be opened: every key took its default
  BadNumber,  // machine number outside 1..15: the record is unchanged
};

// Fills the record from the machine file of entry `machine` of the list. The lexer's table of
// comment directives depends on the comment character: the caller rebuilds it after a load.
LoadResult LoadMachineFormat(MachineFormat& format, const MachineList& machines, int machine,
                             const LoadEnvironment& env);

// Writes the record to the current machine's file, which must exist; false (after the message
// "Can't Open ini File: " + path) when it cannot be read or written.
bool SaveMachineFormat(const MachineFormat& format, const MachineList& machines, Ui& ui);
bool SaveMachineFormatTo(const MachineFormat& format, const std::string& path, Ui& ui);

// Writes only the editor font keys to the current machine's file.
bool SaveEditorFont(const MachineFormat& format, const MachineList& machines, Ui& ui);
// The editor font keys ("FontName", "FontSize", "FontStyle", "FontColor"), which a full save
// leaves alone.
void WriteEditorFontKeys(const MachineFormat& format, IniFile& ini);

// Fills copy 1 or 2 of the address format table from the letter keys of a machine file; copy 2
// of the current machine is copied from copy 1. A missing file gives the default formats.
// False for a machine number outside 1..15 (after "Bad Format Settings Number") or a missing file.
bool ReadLetterFormats(MachineFormat& format, int copy, const MachineList& machines, int machine, Ui& ui);

// Reads the six rows of the macro call table from a machine file.
bool ReadMacroCallTable(MachineFormat& format, const MachineList& machines, int machine, Ui& ui);

// The reading part of a load: every key of the section into the record, with the defaults,
// limits and conversions of each key; no message and no window effect. Copy 2 of the address
// format table and the machine name are not touched.
void ReadMachineKeys(MachineFormat& format, const IniFile& ini, std::string_view userDataDir);

// The writing part of a save: every saved key in save order. `fileName` is written as "MachineName".
void WriteMachineKeys(const MachineFormat& format, IniFile& ini, std::string_view fileName);

// The default folder of each folder key, below the user data folder.
void SetDefaultFolders(MachineFormat& format, std::string_view userDataDir);

}  // namespace varnek
