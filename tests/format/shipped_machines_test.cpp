// The machine files shipped in data/machines load cleanly and say what they should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "format/machine_file.h"
#include "machine_test_support.h"

namespace varnek {
namespace {

using testing_support::ReadWholeFile;
using testing_support::RecordDifferences;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Builds the path from the VARNEK_SOURCE_DIR macro, so the tests read the files in the source
// tree. For example, "mill.ini" becomes "<source dir>/data/machines/mill.ini".
std::string shipped(const std::string& name) { return std::string(VARNEK_SOURCE_DIR) + "/data/machines/" + name; }

// One row of expectations per shipped file. coordinateDecimals is the number of decimal places
// every coordinate letter must have in that file.
struct Shipped {
  const char* file;
  SystemType system;
  bool metric;
  int coordinateDecimals;
};

const Shipped kShipped[] = {
    {"mill.ini", SystemType::Mill, false, 4},
    {"lathe.ini", SystemType::Lathe, false, 4},
    {"edm.ini", SystemType::Edm, true, 3},
};

MachineFormat loadShipped(const std::string& file, HeadlessUi& ui, LoadResult& result) {
  MachineList machines;
  machines.paths[1] = shipped(file);
  MachineFormat f;
  result = LoadMachineFormat(f, machines, 1, LoadEnvironment{.ui = ui, .userDataDir = "/home/u/varnek/"});
  return f;
}

TEST(ShippedMachines, LoadWithTheirKindUnitsAndOptions) {
  for (const Shipped& s : kShipped) {
    HeadlessUi ui;
    LoadResult result;
    MachineFormat f = loadShipped(s.file, ui, result);
    // ASSERT ends the test at the first file that fails to load, since every check below would
    // otherwise read a default format.
    ASSERT_EQ(result, LoadResult::Loaded) << s.file;
    EXPECT_TRUE(ui.messages().empty()) << s.file;
    // The machine name is expected to be the bare file name, such as "mill.ini", with no folder.
    EXPECT_EQ(f.machineName, s.file);
    EXPECT_EQ(f.systemType, s.system) << s.file;
    EXPECT_EQ(f.metric, s.metric) << s.file;
    EXPECT_EQ(f.codeFormat, CodeFormat::Fanuc) << s.file;
    EXPECT_EQ(f.commentChar, '(') << s.file;
    EXPECT_EQ(f.endCommentChar, ')') << s.file;
    for (int option : {kOptCodes, kOptTools, kOptSubprograms, kOptG92G50, kOptOffsets, kOptBlockSkip, kOptM00,
                       kOptBreakpoints, kOptUseHighlight, kOptCutterComp, kOptHighlightComments, kOptKeepToolPath})
      EXPECT_TRUE(f.Use(option)) << s.file << " option " << option;
    // Optional stops are off, as when a program is proved: a whole-program plot runs through M01.
    EXPECT_FALSE(f.Use(kOptM01)) << s.file;
    EXPECT_FALSE(f.Use(kOptCheckSyntax)) << s.file;
    EXPECT_EQ(f.Use(kOptG52), s.system != SystemType::Edm) << s.file;  // G52 is a taper code on the wire machine
    // Coordinates: four decimals in inches, three in millimetres, with the point.
    for (char c : {'X', 'Y', 'Z', 'I', 'J', 'K', 'R', 'U', 'W'}) {
      EXPECT_EQ(f.Letter(c).decimalPlaces, s.coordinateDecimals) << s.file << " " << c;
      EXPECT_TRUE(f.Letter(c).decimalPoint) << s.file << " " << c;
    }
    // Whole-number words are written without a point.
    for (char c : {'N', 'G', 'M', 'T', 'O', 'S'}) {
      EXPECT_EQ(f.Letter(c).decimalPlaces, 0) << s.file << " " << c;
      EXPECT_FALSE(f.Letter(c).decimalPoint) << s.file << " " << c;
    }
    EXPECT_TRUE(f.Letter('O').leadingZeros) << s.file;
    // Together these require 0 < feedCutoff < rapidCutoff.
    EXPECT_GT(f.rapidCutoff, f.feedCutoff) << s.file;
    EXPECT_GT(f.feedCutoff, 0) << s.file;
    EXPECT_GT(f.rapidFeed, 0) << s.file;
    EXPECT_GT(f.maxRpm, 0) << s.file;
    EXPECT_GT(f.maxArcError, 0) << s.file;
    EXPECT_LE(f.maxArcError, 0.0031) << s.file;
    EXPECT_EQ(f.ignoreChar, "%,") << s.file;
    EXPECT_EQ(f.highlight[8].letter, '(') << s.file;
    EXPECT_EQ(f.ncPathName, "/home/u/varnek/nc/") << s.file;  // folders are the user's defaults
  }
}

TEST(ShippedMachines, KindSpecificSettings) {
  HeadlessUi ui;
  LoadResult result;
  // One HeadlessUi is shared by all three loads, so the empty-messages check at the end covers
  // every load. result is not checked here; the test above asserts Loaded for each file.
  MachineFormat mill = loadShipped("mill.ini", ui, result);
  EXPECT_TRUE(mill.Use(kOptRotary));
  // The mill writes T with two integer places and no leading zeros, while the lathe uses four with
  // leading zeros.
  EXPECT_EQ(mill.Letter('T').integerPlaces, 2);
  EXPECT_FALSE(mill.Letter('T').leadingZeros);
  // The extra parentheses keep the braced TimeString's comma from splitting the macro arguments.
  EXPECT_EQ(mill.times[0], (TimeString{"M06", 0.15}));

  MachineFormat lathe = loadShipped("lathe.ini", ui, result);
  EXPECT_TRUE(lathe.xAxisDiameter);
  EXPECT_FALSE(lathe.orientationVertical);
  EXPECT_FALSE(lathe.latheMinus);
  EXPECT_EQ(lathe.Letter('T').integerPlaces, 4);  // T0101
  EXPECT_TRUE(lathe.Letter('T').leadingZeros);
  EXPECT_EQ(lathe.Letter('F').decimalPlaces, 4);  // feed per revolution

  MachineFormat edm = loadShipped("edm.ini", ui, result);
  EXPECT_EQ(edm.cadFileType, CadFileType::Dxf);
  EXPECT_EQ(edm.Letter('V').decimalPlaces, 3);
  EXPECT_TRUE(ui.messages().empty());
}

// Every key in a shipped file is one the system reads: a misspelt key would silently be a default.
TEST(ShippedMachines, UseOnlyKnownKeys) {
  // The known keys are the ones WriteMachineKeys puts into kMachineSection for a default
  // MachineFormat. They are read back as the section's key names.
  IniFile known;
  WriteMachineKeys(MachineFormat{}, known, "x.ini");
  std::vector<std::string> names = known.ReadSection(kMachineSection);
  // These keys are also accepted, on top of the ones written for a default format.
  for (const char* extra : {"GANDL", "MultiCommentChar", "PickTolerance", "MaxClip", "Scheme", "SolidCursor",
                            "NoSyncEditors", "AutoCADProbe", "DefaultScript", "FontName", "FontSize", "FontStyle",
                            "FontColor", "Times", "CADFile", "NCFile", "NCFile1", "NCFile2", "WindowState",
                            "StartWidth", "StartHeight", "StartLeft", "StartTop"})
    names.emplace_back(extra);
  // Tool box keys run from ToolBox1 to ToolBox<kToolBoxCount>, counting from 1.
  for (int i = 1; i <= kToolBoxCount; ++i) names.push_back("ToolBox" + std::to_string(i));
  for (const Shipped& s : kShipped) {
    IniFile ini;
    ASSERT_TRUE(ini.Load(shipped(s.file))) << s.file;
    // Each shipped file must hold exactly one section, named VARNEK.
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>({"VARNEK"})) << s.file;
    for (const std::string& key : ini.ReadSection(kMachineSection)) {
      bool found = false;
      // Exact, case-sensitive comparison, so a key spelt with different capitals counts as
      // unknown.
      for (const std::string& n : names) found = found || n == key;  // spelt as the system writes it
      EXPECT_TRUE(found) << s.file << ": " << key;
    }
  }
}

TEST(ShippedMachines, SaveKeepsTheirValuesAndComments) {
  for (const Shipped& s : kShipped) {
    // Each file gets its own temporary copy, so saving never touches the shipped file.
    TempDir dir;
    const std::string copy = dir.file(s.file);
    const std::string original = ReadWholeFile(shipped(s.file));
    WriteWholeFile(copy, original);
    MachineList machines;
    machines.paths[1] = copy;
    HeadlessUi ui;
    LoadEnvironment env{.ui = ui, .userDataDir = dir.dir()};
    MachineFormat first;
    ASSERT_EQ(LoadMachineFormat(first, machines, 1, env), LoadResult::Loaded);
    // The save writes to the path in machines.paths[1], which is the copy.
    ASSERT_TRUE(SaveMachineFormat(first, machines, ui));
    MachineFormat second;
    ASSERT_EQ(LoadMachineFormat(second, machines, 1, env), LoadResult::Loaded);
    // A load, save, load round trip must leave every field equal. On failure, RecordDifferences
    // lists the fields that differ.
    EXPECT_TRUE(second == first) << s.file << "\n" << RecordDifferences(second, first);
    const std::string saved = ReadWholeFile(copy);
    // Everything before the first "[VARNEK]", such as the leading comment lines, must come back
    // byte for byte. If the marker were absent, find gives npos and both whole texts are compared.
    EXPECT_EQ(saved.substr(0, original.find("[VARNEK]")), original.substr(0, original.find("[VARNEK]"))) << s.file;
    // The shipped values are already in the form a save writes them: only new keys are added.
    for (const std::string& key : [&] {
           IniFile ini;
           ini.Parse(original);
           return ini.ReadSection(kMachineSection);
         }()) {
      IniFile a, b;
      a.Parse(original);
      b.Parse(saved);
      // A key dropped by the save reads "" on the saved side, so it fails here against its
      // original value.
      EXPECT_EQ(a.ReadString(kMachineSection, key, ""), b.ReadString(kMachineSection, key, "")) << s.file << ": " << key;
    }
  }
}

}  // namespace
}  // namespace varnek
