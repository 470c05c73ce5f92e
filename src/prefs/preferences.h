#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "format/machine_list.h"

namespace varnek {

class IniFile;
class Ui;

inline constexpr int kMaxPlugIns = 7;
inline constexpr int kMaxRecentFiles = 20;
// The preferences file in the user data folder.
inline constexpr std::string_view kPreferencesFile = "varnek.ini";
inline constexpr std::string_view kDefaultDncObject = "org.varnek.Dnc";

// One entry of the plug-in list (prefs/plug_ins.h): the menu caption, the program file and the
// parameter it is started with.
struct PlugIn {
  std::string caption;
  std::string file;
  std::string argument;
};

// What "varnek.ini" holds besides the machine files themselves.
struct Preferences {
  // Machine file of each entry of the machine list, packed from entry 1 on.
  MachineList machines;
  std::vector<PlugIn> plugIns;
  // The machine used last, 1..15; 0 when the file names none.
  int lastFormat = 0;
  double yScale = 1.0;
  std::string mergeKey;
  // Recent files, newest first, at most 20 (paths without their menu prefixes).
  std::vector<std::string> recent;
  // Automation object of the external CAD link.
  std::string acadObject = "xlink4.xlink44";
  // The SolidWorks partner of solid cutting (section "SolidWorks", key "Object").
  std::string solidWorksObject = "SldWorks.Application";
  // The DNC server of "DNC..." (section "DNC", key "Object"): its service on the session bus.
  std::string dncObject = std::string(kDefaultDncObject);
  // The Scheme interpreter of solid cutting: its program and the arguments it is started with
  // (section "Acis", keys "Program" and "Arguments", the arguments separated by blanks).
  std::string schemeProgram;
  std::string schemeArguments;
};

// The user data folder: `varnekData` ($VARNEK_DATA) when set, else the platform's application
// data folder; always with a trailing "/".
std::string UserDataFolder(std::string_view varnekData, std::string_view platformFolder);

// The path of a machine list value: "\" read as "/", doubled separators reduced, ".ini" added
// when the name has no extension, the user data folder put in front when it has no folder.
std::string MachinePath(std::string_view value, std::string_view userDataFolder);
// The name shown for a machine: its file name without extension.
std::string MachineDisplayName(std::string_view path);

// Fills the preferences from "varnek.ini": the machine list (empty values skipped), the plug-ins
// that are valid (named, their program file exists), "LastFormat" (only 1..15), "YScale", "MergeKey", the recent files and the
// CAD link object. `fileExists` decides whether a plug-in file is there.
Preferences ReadPreferences(const IniFile& ini, std::string_view userDataFolder,
                            bool (*fileExists)(const std::string&));
// Only the recent files (the 20 "Recent" keys, empty values skipped).
std::vector<std::string> ReadRecentFiles(const IniFile& ini);
// Writes the recent list to section "Recent"; keys past the list are written empty.
void WriteRecentFiles(IniFile& ini, const std::vector<std::string>& recent);

// The caption of recent entry i (1..20): "&", the i-th character of "1234567890ABCDEFGHIJ", a
// blank and the path.
std::string RecentCaption(int i, std::string_view path);
// The path of a recent caption: the caption without its first three characters.
std::string RecentPath(std::string_view caption);
// Puts a path at the top of the recent list. With 20 entries the last one falls off. An older
// entry of the same path (compared without regard to case) is removed when it stands between the
// second entry and the third from the end.
void AddRecentFile(std::vector<std::string>& recent, std::string_view path);

// First start: when the user data folder has no "varnek.ini", creates the folder with its data
// sub-folders, copies the shipped machine files mill, lathe and EDM from `shippedMachines` and
// lists them as machines 1 to 3. Gives true when it seeded the folder.
bool SeedUserData(const std::string& userDataFolder, const std::string& shippedMachines);

// The values of the last run written into the current machine file at shutdown.
struct LastRun {
  std::string cadFile;
  std::string ncFile;
  std::string ncFile1;
  std::string ncFile2;
  bool twoEditors = false;
  bool maximised = false;
  int width = 0, height = 0, top = 0, left = 0;
};

// Shutdown: the last-run values into the machine file (when the machine number is valid and the
// file exists; a read-only file is reported), then the recent list into "varnek.ini". Failures
// are reported and the shutdown goes on.
void SaveLastRun(int machineNumber, const std::string& machineFile, const LastRun& values,
                 const std::vector<std::string>& recent, const std::string& userDataFolder, Ui& ui);
// Writes "LastFormat" to "varnek.ini".
bool SaveLastMachine(int machineNumber, const std::string& userDataFolder, Ui& ui);

// Window placement at start-up from the machine file.
struct WindowPlacement {
  bool useDefault = true;  // top left corner with the default size
  int left = 0, top = 0, width = 0, height = 0;
  bool maximised = false;
};
// Reads "StartWidth", "StartHeight", "StartLeft", "StartTop" and "WindowState" of a machine file
// and fits them to the screen. `alreadyMaximised` keeps the stored rectangle out.
WindowPlacement PlaceWindow(const IniFile& machineFile, int screenWidth, int screenHeight,
                            bool alreadyMaximised);
// The window's rectangle when none is stored (the first start, or a stored one too small): the
// default 1024 x 700, made smaller where the screen's free area is (to 90% of it), centred in
// that area. Left and top are relative to the area.
WindowPlacement DefaultWindowPlacement(int screenWidth, int screenHeight);

// Width of the editor pane in a window `windowWidth` pixels wide: "EditWindowSize" per cent of
// it, but at least `textWidth` (room for a line of NC text), while the plot area keeps at least
// a third of the window.
int EditorPaneWidth(int windowWidth, int editWindowSize, int textWidth);

// What the first command-line argument asks for.
struct StartupArguments {
  int machine = 0;  // 1..15 when the argument named one, else 0
  std::string ncFile;
  std::string drawingFile;
};
// A number selects the machine (outside 1..15: machine 1); a text with "." or "/" and without ","
// is a file; a text with "," is machine, file and second file, each part optional. A file ending
// in ".CDL", ".DXF" or ".IGS" is the drawing, any other the NC program.
StartupArguments ParseStartupArgument(std::string_view argument);

}  // namespace varnek
