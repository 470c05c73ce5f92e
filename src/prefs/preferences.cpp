/*
 * Reads and writes the user's preferences file and the per-machine start-up values, and interprets
 * the start-up argument. ReadPreferences turns numbered MachineINI keys into compact list slots,
 * keeps only plug-ins whose status is OK, and reads the link object names with their defaults. The
 * recent-file list is read, grown and written as numbered Recent keys. The save functions load the
 * existing file, change only their own keys and save it again, so other keys survive. The window
 * helpers fit stored sizes to the screen.
 */
#include "prefs/preferences.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/ini_file.h"
#include "base/text.h"
#include "base/ui.h"
#include "files/paths.h"
#include "files/text_file.h"
#include "prefs/plug_ins.h"

namespace varnek {

namespace fs = std::filesystem;

namespace {

// RecentCaption indexes this by slot number minus one, so it needs at least kMaxRecentFiles
// characters.
constexpr std::string_view kRecentKeys = "1234567890ABCDEFGHIJ";

std::string numberedKey(std::string_view name, int i) {
  return std::string(name) + std::to_string(i);
}

}  // namespace

// The first argument wins when it is non-empty; either way the result ends in a separator.
std::string UserDataFolder(std::string_view varnekData, std::string_view platformFolder) {
  return WithTrailingSlash(!varnekData.empty() ? varnekData : platformFolder);
}

// A bare name gets ".ini" and the user data folder, so "mill" becomes the folder plus "mill.ini".
// A value that already names a folder is not prefixed.
std::string MachinePath(std::string_view value, std::string_view userDataFolder) {
  std::string path = ReduceDoubledSeparators(SlashPath(value));
  if (FileExtension(path).empty()) path += ".ini";
  if (!HasFolder(path)) path = WithTrailingSlash(userDataFolder) + path;
  return path;
}

std::string MachineDisplayName(std::string_view path) {
  return std::string(FileStem(path));
}

Preferences ReadPreferences(const IniFile& ini, std::string_view userDataFolder,
                            bool (*fileExists)(const std::string&)) {
  Preferences prefs;
  int entry = 0;
  for (int i = 1; i <= kMaxMachines; ++i) {
    const std::string value = ini.ReadString("MachineINI", numberedKey("Machine", i), "");
    if (value.empty()) continue;
    // The pre-increment fills slots from 1 in order, so empty keys leave no gap: with only
    // Machine1 and Machine3 set, they land in slots 1 and 2.
    prefs.machines.paths[static_cast<size_t>(++entry)] = MachinePath(value, userDataFolder);
  }
  for (PlugIn& plugIn : ReadPlugIns(ini)) {
    // With a null fileExists no plug-in reaches Ok, so the list stays empty; CommitMachineEntries
    // reads this way.
    if (StatusOfPlugIn(plugIn, fileExists) == PlugInStatus::Ok) prefs.plugIns.push_back(std::move(plugIn));
  }
  const int last = ini.ReadInteger("VARNEK", "LastFormat", 0);
  // An out-of-range LastFormat leaves the default in Preferences.
  if (last >= 1 && last <= kMaxMachines) prefs.lastFormat = last;
  prefs.yScale = ini.ReadFloat("VARNEK", "YScale", 1.0);
  prefs.mergeKey = ini.ReadString("VARNEK", "MergeKey", "");
  // Each link object name falls back to the default given here when its key is missing.
  prefs.acadObject = ini.ReadString("Acad", "Object", "xlink4.xlink44");
  prefs.solidWorksObject = ini.ReadString("SolidWorks", "Object", "SldWorks.Application");
  prefs.dncObject = ini.ReadString("DNC", "Object", kDefaultDncObject);
  prefs.schemeProgram = ini.ReadString("Acis", "Program", "");
  prefs.schemeArguments = ini.ReadString("Acis", "Arguments", "");
  prefs.recent = ReadRecentFiles(ini);
  return prefs;
}

std::vector<std::string> ReadRecentFiles(const IniFile& ini) {
  std::vector<std::string> recent;
  // Empty keys are skipped, so the list has no gaps even when the file does.
  for (int i = 1; i <= kMaxRecentFiles; ++i) {
    std::string value = ini.ReadString("Recent", numberedKey("Recent", i), "");
    if (!value.empty()) recent.push_back(std::move(value));
  }
  return recent;
}

void WriteRecentFiles(IniFile& ini, const std::vector<std::string>& recent) {
  for (int i = 1; i <= kMaxRecentFiles; ++i) {
    const size_t index = static_cast<size_t>(i - 1);
    // Slots past the list are written empty, clearing entries left over from a longer list.
    ini.WriteString("Recent", numberedKey("Recent", i),
                    index < recent.size() ? recent[index] : std::string());
  }
}

std::string RecentCaption(int i, std::string_view path) {
  std::string caption = "&";
  // The caption is "&", the slot's key, a space and the path; for example, slot 11 gives "&A " and
  // the path. RecentPath relies on this three-character prefix.
  caption += (i >= 1 && i <= kMaxRecentFiles) ? kRecentKeys[static_cast<size_t>(i - 1)] : '?';
  caption += ' ';
  caption += path;
  return caption;
}

std::string RecentPath(std::string_view caption) {
  // Reverses RecentCaption; a caption of three characters or fewer gives an empty path.
  return caption.size() <= 3 ? std::string() : std::string(caption.substr(3));
}

void AddRecentFile(std::vector<std::string>& recent, std::string_view path) {
  // When the list is full, the last entry is dropped before the new one goes to the front, so it
  // never holds more than kMaxRecentFiles.
  if (static_cast<int>(recent.size()) >= kMaxRecentFiles) recent.resize(kMaxRecentFiles - 1);
  recent.insert(recent.begin(), std::string(path));
  // The walk covers entries 2 up to the third from the end, as the list stood after the insertion;
  // the entry after a removed one is not looked at.
  const int count = static_cast<int>(recent.size());
  for (int i = 2; i <= count - 2; ++i) {
    const size_t index = static_cast<size_t>(i - 1);
    if (index < recent.size() && EqualsNoCase(recent[index], path)) recent.erase(recent.begin() + i - 1);
  }
}

bool SeedUserData(const std::string& userDataFolder, const std::string& shippedMachines) {
  const std::string folder = WithTrailingSlash(userDataFolder);
  const std::string iniPath = folder + std::string(kPreferencesFile);
  // An existing preferences file means the folder is already set up: nothing is changed and false
  // is returned.
  if (FileExists(iniPath)) return false;
  std::error_code ec;
  // Folder errors land in ec and are not checked here.
  fs::create_directories(folder, ec);
  for (const char* sub : {"nc", "cdl", "dxf", "iges", "tools", "scripts"}) {
    fs::create_directories(folder + sub, ec);
  }
  IniFile ini;
  int number = 0;
  for (const char* name : {"mill.ini", "lathe.ini", "edm.ini"}) {
    const std::string source = WithTrailingSlash(shippedMachines) + name;
    const std::string target = folder + name;
    // A machine file already in the folder is kept as it is and still listed. A shipped file that
    // is missing or fails to copy gets no slot.
    if (!FileExists(target)) {
      if (!FileExists(source)) continue;
      fs::copy_file(source, target, ec);
      if (ec) continue;
      // A copy of a read-only shipped file is the user's own to change.
      fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    ++number;
    // Only the bare file name is stored; MachinePath later resolves it against the user data
    // folder.
    ini.WriteString("MachineINI", numberedKey("Machine", number), name);
  }
  // Machine 1 becomes the last format only when at least one machine was listed.
  if (number > 0) ini.WriteInteger("VARNEK", "LastFormat", 1);
  return ini.Save(iniPath);
}

void SaveLastRun(int machineNumber, const std::string& machineFile, const LastRun& values,
                 const std::vector<std::string>& recent, const std::string& userDataFolder, Ui& ui) {
  // The machine file part is skipped silently when the number is out of range or the file does not
  // exist; the recent list below is saved in every case.
  if (machineNumber >= 1 && machineNumber <= kMaxMachines && FileExists(machineFile)) {
    if (IsReadOnlyFile(machineFile)) {
      ui.Inform("Can't save settings because \r\n" + machineFile + "\r\nis Read Only");
    } else {
      IniFile ini;
      bool ok = ini.Load(machineFile);
      if (ok) {
        ini.WriteString("VARNEK", "CADFile", values.cadFile);
        ini.WriteString("VARNEK", "NCFile", values.ncFile);
        // The two NCFile keys are written only with two editors; otherwise their stored values
        // stay as they were.
        if (values.twoEditors) {
          ini.WriteString("VARNEK", "NCFile1", values.ncFile1);
          ini.WriteString("VARNEK", "NCFile2", values.ncFile2);
        }
        ini.WriteInteger("VARNEK", "WindowState", values.maximised ? 1 : 0);
        ini.WriteInteger("VARNEK", "StartWidth", values.width);
        ini.WriteInteger("VARNEK", "StartHeight", values.height);
        ini.WriteInteger("VARNEK", "StartTop", values.top);
        ini.WriteInteger("VARNEK", "StartLeft", values.left);
        ok = ini.Save(machineFile);
      }
      // ok is false after either a failed load or a failed save, and both give the same message.
      if (!ok) ui.Inform("Can't save settings to \r\n" + machineFile);
    }
  }
  const std::string folder = WithTrailingSlash(userDataFolder);
  IniFile prefs;
  // The load result is not checked, so a missing preferences file is saved holding only the recent
  // keys.
  prefs.Load(folder + std::string(kPreferencesFile));
  WriteRecentFiles(prefs, recent);
  if (!prefs.Save(folder + std::string(kPreferencesFile))) {
    ui.Inform("Can't save settings to \r\n" + folder + "Varnek.ini");
  }
}

bool SaveLastMachine(int machineNumber, const std::string& userDataFolder, Ui& ui) {
  const std::string path = WithTrailingSlash(userDataFolder) + std::string(kPreferencesFile);
  IniFile prefs;
  prefs.Load(path);
  // The number is written exactly as passed.
  prefs.WriteInteger("VARNEK", "LastFormat", machineNumber);
  if (prefs.Save(path)) return true;
  ui.Inform("Can't save settings to \r\n" + WithTrailingSlash(userDataFolder) + "Varnek.ini");
  return false;
}

WindowPlacement PlaceWindow(const IniFile& machineFile, int screenWidth, int screenHeight,
                            bool alreadyMaximised) {
  WindowPlacement place;
  if (!alreadyMaximised) {
    place.width = machineFile.ReadInteger("VARNEK", "StartWidth", 0);
    place.height = machineFile.ReadInteger("VARNEK", "StartHeight", 0);
    place.left = machineFile.ReadInteger("VARNEK", "StartLeft", 0);
    place.top = machineFile.ReadInteger("VARNEK", "StartTop", 0);
    // On a 1920-wide screen, a stored left of 1950 (over 1910) becomes 960. A height too tall for
    // the screen is halved, but top and width are not adjusted.
    if (place.left > screenWidth - 10) place.left = screenWidth / 2;
    if (place.height > screenHeight - 10) place.height = screenHeight / 2;
    // A width or height under 100, including the 0 of a missing key, throws the whole stored
    // placement away.
    place.useDefault = place.width < 100 || place.height < 100;
    if (place.useDefault) place.left = place.top = place.width = place.height = 0;
  }
  // This is read even when the window is already maximised, so the caller still gets the stored
  // state.
  place.maximised = machineFile.ReadInteger("VARNEK", "WindowState", 0) == 1;
  return place;
}

WindowPlacement DefaultWindowPlacement(int screenWidth, int screenHeight) {
  WindowPlacement place;
  place.useDefault = true;
  // Ninety percent of the screen, capped at 1024 by 700 and at least 100 each way, then centred.
  // On 1280 by 800 this gives 1024 by 700 at (128, 50).
  place.width = std::max(100, std::min(1024, screenWidth * 9 / 10));
  place.height = std::max(100, std::min(700, screenHeight * 9 / 10));
  place.left = std::max(0, (screenWidth - place.width) / 2);
  place.top = std::max(0, (screenHeight - place.height) / 2);
  return place;
}

int EditorPaneWidth(int windowWidth, int editWindowSize, int textWidth) {
  // The share is editWindowSize percent of the window (kept within 1 to 99), widened to fit
  // textWidth, but at most two thirds. For window 900, size 20 and text 250, max(180, 250) gives
  // 250, which is under 600.
  const int share = windowWidth * std::clamp(editWindowSize, 1, 99) / 100;
  const int most = windowWidth * 2 / 3;
  return std::max(1, std::min(std::max(share, textWidth), most));
}

StartupArguments ParseStartupArgument(std::string_view argument) {
  StartupArguments args;
  auto takeFile = [&](std::string_view file) {
    if (file.empty()) return;
    if (IsDrawingFile(file)) {
      args.drawingFile = std::string(file);
    } else {
      args.ncFile = std::string(file);
    }
  };
  auto takeMachine = [&](std::string_view text) {
    const int n = ParseInt(text, 0);
    // A number out of range, or text that gives ParseInt's fallback 0, selects machine 1.
    args.machine = (n >= 1 && n <= kMaxMachines) ? n : 1;
  };
  if (argument.empty()) return args;
  // The comma form is the machine, then two files. Each file goes to the drawing or NC slot by its
  // type, so a second file of the same kind replaces the first.
  if (argument.find(',') != std::string_view::npos) {
    const std::string machine = Field(argument, 1, ',');
    if (!machine.empty()) takeMachine(machine);
    takeFile(Field(argument, 2, ','));
    takeFile(Field(argument, 3, ','));
    return args;
  }
  // Without a comma, a dot or slash marks a file name; anything else is a machine number, so "3"
  // picks machine 3.
  if (argument.find('.') != std::string_view::npos || argument.find('/') != std::string_view::npos) {
    takeFile(argument);
    return args;
  }
  takeMachine(argument);
  return args;
}

}  // namespace varnek
