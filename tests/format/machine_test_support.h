/*
 * Shared fixtures for machine-file tests: a temporary folder that removes itself, whole-file read
 * and write helpers, a field-by-field diff of two records, a gtest fixture that loads text as
 * entry 1 of a machine list, and a record with every saved key changed. The fixture writes text to
 * its file, then calls LoadMachineFormat with a headless UI and the temporary folder as user data
 * folder, so every load in a test sees the same folder. RecordDifferences compares saved keys
 * through WriteMachineKeys, so they appear as their written texts, and it names the remaining
 * fields one by one.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "format/machine_file.h"

namespace varnek::testing_support {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end of the test. It also
// serves as the user data folder of the loads made in it.
class TempDir {
public:
  TempDir() {
    std::random_device rd;
    // The name joins two random_device draws, so tests running at the same time are unlikely to
    // share a folder; create_directories throws if the folder cannot be made.
    m_path = fs::temp_directory_path() / ("varnek_fmt_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when the folder is already gone
    // or cannot be removed.
    fs::remove_all(m_path, ec);
  }
  // Copying is disabled because each copy's destructor would remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Builds the path only; the file is not created.
  std::string file(const std::string& name) const { return (m_path / name).string(); }
  // The folder as the user data folder is given: with a trailing "/".
  std::string dir() const { return m_path.string() + "/"; }

private:
  fs::path m_path;
};

// Binary mode keeps line endings byte for byte; a file that cannot be opened reads as an empty
// string.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  // Truncates any earlier content, so each call leaves exactly `text` in the file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The keys in which two records differ, as the saved key texts show them, for failure messages.
inline std::string RecordDifferences(const MachineFormat& a, const MachineFormat& b) {
  IniFile ia, ib;
  WriteMachineKeys(a, ia, a.machineName);
  WriteMachineKeys(b, ib, b.machineName);
  std::string out;
  // Only the keys of `a` are walked; a key that `b` lacks shows as "<missing>", while a key only
  // `b` has is not listed by this loop.
  for (const std::string& key : ia.ReadSection(kMachineSection)) {
    std::string va = ia.ReadString(kMachineSection, key, "");
    std::string vb = ib.ReadString(kMachineSection, key, "<missing>");
    if (va != vb) out += "  " + key + ": " + va + " <> " + vb + "\n";
  }
  // Fields that a save does not write.
#define VARNEK_UNSAVED(field) \
  if (!(a.field == b.field)) out += "  " #field " differs\n";
  // Each field is tested with !(==), so only operator== is needed on its type.
  VARNEK_UNSAVED(gAndL)
  VARNEK_UNSAVED(multiCommentChar)
  VARNEK_UNSAVED(pickTolerance)
  VARNEK_UNSAVED(maxClip)
  VARNEK_UNSAVED(scheme)
  VARNEK_UNSAVED(solidCursor)
  VARNEK_UNSAVED(noSyncEditors)
  VARNEK_UNSAVED(autoCadProbe)
  VARNEK_UNSAVED(defaultScript)
  VARNEK_UNSAVED(fontName)
  VARNEK_UNSAVED(fontSize)
  VARNEK_UNSAVED(fontStyle)
  VARNEK_UNSAVED(fontColor)
  VARNEK_UNSAVED(cadFile)
  VARNEK_UNSAVED(ncFile)
  VARNEK_UNSAVED(ncFile1)
  VARNEK_UNSAVED(ncFile2)
  VARNEK_UNSAVED(windowState)
  VARNEK_UNSAVED(startWidth)
  VARNEK_UNSAVED(startHeight)
  VARNEK_UNSAVED(startLeft)
  VARNEK_UNSAVED(startTop)
  VARNEK_UNSAVED(machineName)
  VARNEK_UNSAVED(letters2)
  VARNEK_UNSAVED(use)
#undef VARNEK_UNSAVED
  if (out.empty() && !(a == b)) out = "  (a field differs that neither the save nor this list shows)\n";
  // An empty result means the records are equal.
  return out;
}

// One machine file in a temporary folder, entry 1 of the machine list, loaded on demand.
class MachineFileTest : public ::testing::Test {
protected:
  // The fixture's file is entry 1 and also the current entry, matching the index that load passes.
  MachineFileTest() {
    path = dir.file("m.ini");
    machines.paths[1] = path;
    machines.current = 1;
  }

  // The user data folder carries its trailing "/", and the observer defaults to none.
  LoadEnvironment env(FormatObserver* observer = nullptr) {
    return LoadEnvironment{.ui = ui, .userDataDir = dir.dir(), .observer = observer};
  }

  // Loads `text` as the machine file.
  MachineFormat load(const std::string& text) {
    // Each call overwrites the file, so one test can load several texts in turn.
    WriteWholeFile(path, text);
    MachineFormat f;
    // EXPECT rather than ASSERT, so a failed load still returns the record for later checks.
    EXPECT_EQ(LoadMachineFormat(f, machines, 1, env()), LoadResult::Loaded);
    return f;
  }

  // What a load of a file without keys gives.
  MachineFormat defaults() const {
    // The machine name is the file name part of the path, which is "m.ini" for this fixture.
    MachineFormat f;
    SetDefaultFolders(f, dir.dir());
    f.machineName = "m.ini";
    return f;
  }

  // Declared first, so it is destroyed last and the folder outlives the other members.
  TempDir dir;
  std::string path;
  MachineList machines;
  HeadlessUi ui;
};

// A record with a value other than the default in every key a save writes.
inline MachineFormat EverySavedFieldChanged(const std::string& userDir) {
  MachineFormat f;
  f.ncExtension = "tap";
  f.ncPathName = "/srv/nc/";
  // This folder lies under the user data folder, while the other folders are absolute paths
  // outside it.
  f.cdlPathName = userDir + "drawings/";
  f.dxfPathName = "/srv/dxf/";
  f.igesPathName = "/srv/iges/";
  f.toolPathName = "/srv/tools/";
  f.picturePathName = "/srv/pics/";
  f.scriptPathName = "/srv/scripts/";
  f.backupPathName = "/srv/bak/";
  f.toolLibName = "lathe tools.txt";
  f.backGroundColor = 3;
  f.cadFileType = CadFileType::Iges;
  f.orientationVertical = true;
  f.xAxisDiameter = false;
  f.plotSpeed = 17;
  f.mirror = {true, true, true};
  f.home = {12.5, -3.25, 0.0001};
  f.commPort = 1;
  f.commBaudRate = 9600;
  f.commParity = 'E';
  f.commDataBits = 7;
  f.commStopBits = 2;
  f.commHandshake = 1;
  f.punchType = 2;
  f.punchWait = 3;
  f.inchesLeader = 4;
  f.plotSpeedFactor = 2.5;
  f.clipToolMargin = 0.125;
  f.cornerRadius = 0.0625;
  f.solidToolColor = 2;
  f.decelFactor = 0.0000375;
  f.maxRpm = 6000;
  f.printMargin = 9;
  f.editWindowSize = 35;
  f.rapidCutoff = 150;
  f.rapidFeed = 1200;
  f.feedCutoff = 60;
  f.blockIncrement = 10;
  f.startBlock = 100;
  f.systemType = SystemType::Mill;
  f.rotaryRapid = 3600;
  f.rotaryAxis = {3, 1, 2};
  f.arcType = 2;
  f.solidLayer = 200;
  f.latheMinus = true;
  f.twinTurrets = true;
  f.twinEditors = true;
  f.recallFiles = true;
  f.fileSaveStyle = 3;
  f.codeFormat = CodeFormat::Okuma;
  f.mirrorLatheCad = true;
  f.addressOrder = "NGXYZF";
  f.commentChar = '[';
  f.endCommentChar = ']';
  f.multiAddress = "GM";
  f.gCodes = "G0,G1,G2,G3,";
  f.mCodes = "M3,M5,M30,";
  f.ignoreChar = "%,:,";
  f.ignoreStr = "DPRNT,',";
  f.sldwrksAxis = {"X1", "Y1", "Z1", "A1", "B1", "C1"};
  f.varPrefix = "@";
  f.customScript = "/srv/pre.scr";
  f.customType = 1;
  f.printMono = true;
  f.fanucSyncStart = 100;
  f.printFontName = "Courier New";
  f.printFontSize = 9;
  f.printFontColor = 255;
  f.printFontBold = true;
  f.printFontItalic = true;
  f.stamp = "CHECKED";
  f.stampColor = 65280;
  f.clipDraw = true;
  f.metric = true;
  f.saveToolbarPos = true;
  f.showGutter = true;
  f.autoSpaces = true;
  f.toolBox[0] = "Plot Run";
  f.toolBox[17] = "Renumber";
  f.toolBox[39] = "Zoom All";
  f.reverseAxis = {false, true, true};
  // Sets every third plot option from 1 up, except 21: 3, 6, …, 18, 24, … are true; index 0 is
  // left alone.
  for (int i = 1; i <= kPlotOptionCount; ++i) f.use[i] = i % 3 == 0 && i != 21;
  for (int i = 0; i < kSyntaxWarningCount; ++i) f.useSyntax[i] = i % 2 == 1;
  f.views = {-70, 0.5, -20};
  f.maxArcError = 0.0005;
  f.highlight[0] = {'X', 1, true};
  f.highlight[4] = {',', 5, false};
  f.highlight[8] = {' ', 4, true};
  f.notifyEditor = true;
  f.times[0] = {"M06", 0.25};
  f.times[1] = {",", 1};
  f.times[2] = {"G28", 0.1};
  f.macroCalls[0] = {"G", 65, 9010};
  f.macroCalls[3] = {"M", 98.5, 2};
  // letters1 is indexed by the letter's offset from 'A', so 'N' goes to index 13 and 'X' to index
  // 23.
  f.letters1['N' - 'A'] = {'N', 4, 0, false, false, false};
  f.letters1['X' - 'A'] = {'X', 2, 4, true, true, true};
  f.letters1['F' - 'A'] = {'F', 3, 2, false, false, true};
  f.letters1['O' - 'A'] = {'O', 4, 0, false, true, false};
  f.printColumns = 3;
  f.printPictures = true;
  f.printHighlight = true;
  f.printStamp = true;
  return f;
}

}  // namespace varnek::testing_support
