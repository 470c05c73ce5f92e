/*
 * Checks the writing half of the machine ini file. Each test puts a starting text at the fixture's
 * path and saves a MachineFormat record with SaveMachineFormat or SaveEditorFont. It then reads
 * the result back as raw text, through IniFile, or through LoadMachineFormat into a fresh record.
 * The file must exist before a save, since saving to an absent file only reports and writes
 * nothing. Together the tests pin down key order and value spellings, which lines a save leaves
 * alone, and that loading after a save gives back the same record.
 */
#include "format/machine_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "machine_test_support.h"

namespace varnek {
namespace {

using testing_support::MachineFileTest;
using testing_support::ReadWholeFile;
using testing_support::RecordDifferences;
using testing_support::WriteWholeFile;

TEST_F(MachineFileTest, SaveThenLoadGivesBackEverySavedValue) {
  // The empty file is written first because a save only updates an existing file, so the reload
  // below sees nothing but what the save wrote.
  WriteWholeFile(path, "");
  MachineFormat saved = testing_support::EverySavedFieldChanged(dir.dir());
  // The loader takes machineName from the file name part of the path, so the saved record carries
  // the name it will come back with and the equality below can hold on that field too.
  saved.machineName = "m.ini";
  ASSERT_TRUE(SaveMachineFormat(saved, machines, ui));
  MachineFormat loaded;
  ASSERT_EQ(LoadMachineFormat(loaded, machines, 1, env()), LoadResult::Loaded);
  // Times are written without their empty pairs; here they were the first three already.
  EXPECT_TRUE(loaded == saved) << RecordDifferences(loaded, saved);
  // A clean round trip reports nothing to the user.
  EXPECT_TRUE(ui.messages().empty());
  // Every saved field really is away from its default (otherwise the test proves little).
  MachineFormat plain = defaults();
  // Both records go through WriteMachineKeys into memory, so the comparison sees written
  // spellings, not record fields.
  IniFile a, b;
  WriteMachineKeys(saved, a, "m.ini");
  WriteMachineKeys(plain, b, "m.ini");
  for (const std::string& key : a.ReadSection(kMachineSection)) {
    // The skipped keys are exempt from the check: MachineName is passed identically to both
    // writes, and among the letter formats and macros only N, X, F, O, Macro1 and Macro4 are
    // expected to differ from the defaults.
    if (key == "MachineName" || key.rfind("ToolBox", 0) == 0) continue;
    if (key.size() == 1 && std::string("NXFO").find(key) == std::string::npos) continue;
    if (key == "Macro2" || key == "Macro3" || key == "Macro5" || key == "Macro6") continue;
    EXPECT_NE(a.ReadString(kMachineSection, key, ""), b.ReadString(kMachineSection, key, "")) << key;
  }
}

// The hand-written file mixes what a save owns with what it must leave alone: a leading comment,
// an inline comment after a value, an expression, CR LF line ends, keys a full save never writes
// (MultiCommentChar, PickTolerance, NCFile, FontName) and a second section.
TEST_F(MachineFileTest, LoadSaveLoadKeepsValuesUnknownKeysAndComments) {
  const std::string original =
      "; Shop mill, edited by hand\r\n"
      "[VARNEK]\r\n"
      "SpindleWarmUp=15 ; minutes\r\n"
      "SystemType=2\r\n"
      "Metric=1\r\n"
      "RapidFeed=30000/2\r\n"
      "CommentChar=(\r\n"
      "X=00.000,1,0,0\r\n"
      "Use=1,1,1,1,0,1,1\r\n"
      "UseSyntax=1,0,1\r\n"
      "Highlight=X,1,1,Y,2,,Z,3,\r\n"
      "Times=M06,.25,\r\n"
      "Macro1=G,65,9010\r\n"
      "ToolBox3=Plot Run\r\n"
      "MultiCommentChar=|\r\n"
      "PickTolerance=9\r\n"
      "NCFile=/home/u/part.nc\r\n"
      "FontName=Mono\r\n"
      "\r\n"
      "[Toolbars]\r\n"
      "Main=1,2,3\r\n";
  WriteWholeFile(path, original);
  MachineFormat first;
  ASSERT_EQ(LoadMachineFormat(first, machines, 1, env()), LoadResult::Loaded);
  // The expression is evaluated on load, 30000/2 giving 15000, which the save writes back in plain
  // form as 15000.0.
  EXPECT_DOUBLE_EQ(first.rapidFeed, 15000);
  ASSERT_TRUE(SaveMachineFormat(first, machines, ui));
  const std::string afterFirstSave = ReadWholeFile(path);
  MachineFormat second;
  ASSERT_EQ(LoadMachineFormat(second, machines, 1, env()), LoadResult::Loaded);
  // The saved text, read again, must give the same record as the first load.
  EXPECT_TRUE(second == first) << RecordDifferences(second, first);

  // The hand-written lines the system does not own are all still there, in their places.
  EXPECT_EQ(afterFirstSave.rfind("; Shop mill, edited by hand\r\n[VARNEK]\r\nSpindleWarmUp=15 ; minutes\r\n", 0), 0u);
  // These keys are read on load but are not among those a full save writes, so their lines must
  // come through the save untouched, as must the [Toolbars] section.
  for (const char* kept : {"MultiCommentChar=|\r\n", "PickTolerance=9\r\n", "NCFile=/home/u/part.nc\r\n",
                           "FontName=Mono\r\n", "\r\n[Toolbars]\r\nMain=1,2,3\r\n"}) {
    EXPECT_NE(afterFirstSave.find(kept), std::string::npos) << kept;
  }
  // Keys that were there are rewritten where they stood; the number is now in its plain form.
  EXPECT_NE(afterFirstSave.find("SpindleWarmUp=15 ; minutes\r\nSystemType=2\r\nMetric=1\r\nRapidFeed=15000.0\r\n"),
            std::string::npos);
  // Every line keeps the file's CR LF.
  for (size_t i = 0; i < afterFirstSave.size(); ++i)
    if (afterFirstSave[i] == '\n') {
      // i > 0 keeps the look-back inside the string; the ASSERT stops at the first bare LF instead
      // of reporting every later line.
      ASSERT_TRUE(i > 0 && afterFirstSave[i - 1] == '\r') << i;
    }

  // A second save changes nothing.
  ASSERT_TRUE(SaveMachineFormat(second, machines, ui));
  // Values already in their written form are rewritten as the same bytes, so saving an unchanged
  // record leaves the file byte for byte as it was.
  EXPECT_EQ(ReadWholeFile(path), afterFirstSave);
}

// From a section with no keys the loaded record holds only defaults; the save writes each key in
// its default spelling, and reading those spellings back must not move any value.
TEST_F(MachineFileTest, DefaultsSurviveASaveAndALoad) {
  WriteWholeFile(path, "[VARNEK]\n");
  MachineFormat f = load("[VARNEK]\n");
  ASSERT_TRUE(SaveMachineFormat(f, machines, ui));
  MachineFormat again;
  ASSERT_EQ(LoadMachineFormat(again, machines, 1, env()), LoadResult::Loaded);
  EXPECT_TRUE(again == f) << RecordDifferences(again, f);
}

// The file holds only the section header, so the save appends every key and ReadSection lists them
// in the order the writer emits them.
TEST_F(MachineFileTest, SaveWritesKeysInTheirOrderAndForms) {
  WriteWholeFile(path, "[VARNEK]\n");
  MachineFormat f = defaults();
  ASSERT_TRUE(SaveMachineFormat(f, machines, ui));
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  std::vector<std::string> expected = {
      "NCExtension", "MachineName", "NCPathName", "CDLPathName", "DXFPathName", "IGESPathName", "ToolPathName",
      "PicturePathName", "ScriptPathName", "BackupPathName", "ToolLibName", "BackGroundColor", "CADFileType",
      "Orientation", "XAxisDimension", "PlotSpeed", "MirrorX", "MirrorY", "MirrorZ", "HomeXYZ", "CommPort",
      "CommBaudRate", "CommParity", "CommDataBits", "CommStopBits", "CommHandshake", "PunchType", "PunchWait",
      "InchesLeader", "PlotSpeedFactor", "ClipToolMargin", "CornerRadius", "SolidToolColor", "DecelFactor", "MaxRPM",
      "PrintMargin", "EditWindowSize", "RapidCutoff", "RapidFeed", "FeedCutoff", "BlockIncrement", "StartBlock",
      "SystemType", "RotaryRapid", "RotaryA", "RotaryB", "RotaryC", "ArcType", "SolidLayer", "LatheMinus",
      "TwinTurrets", "TwinEditors", "RecallFiles", "FileSaveStyle", "CodeFormat", "MirrorLatheCad", "AddressOrder",
      "CommentChar", "EndCommentChar", "MultiAddress", "GCodes", "MCodes", "IgnoreChar", "IgnoreStr", "SldwrksX",
      "SldwrksY", "SldwrksZ", "SldwrksA", "SldwrksB", "SldwrksC", "VarPrefix", "CustomScript", "CustomType",
      "PrintMono", "FanucSyncStart", "PrintFontName", "PrintFontSize", "PrintFontColor", "PrintFontStyle", "Stamp",
      "StampColor", "ClipDraw", "Metric", "SaveToolbarPos", "ShowGutter", "AutoSpaces", "ReverseAxis", "Use",
      "UseSyntax", "Views", "MaxArcError", "Highlight", "NotifyEditor", "Macro1", "Macro2", "Macro3", "Macro4",
      "Macro5", "Macro6"};
  // The single-letter format keys A to Z follow Macro6 in alphabetical order, and four print keys
  // close the section.
  for (char c = 'A'; c <= 'Z'; ++c) expected.emplace_back(1, c);
  for (const char* k : {"PrintColumns", "PrintPictures", "PrintHighlight", "PrintStamp"}) expected.emplace_back(k);
  EXPECT_EQ(ini.ReadSection(kMachineSection), expected);

  // Expected spellings of default values: single doubles drop a leading zero (.75, .003) or end in
  // .0 when whole (3000.0, 5.0), DecelFactor uses an exponent, MaxArcError keeps 0.0001,
  // enumerated values are words (CDL, HORZ, DIA, NONE), and the list keys end with a comma.
  const struct {
    const char* key;
    std::string value;
  } forms[] = {
      {"MachineName", "m.ini"},
      {"NCPathName", dir.dir() + "nc/"},
      {"BackupPathName", ""},
      {"CADFileType", "CDL"},
      {"Orientation", "HORZ"},
      {"XAxisDimension", "DIA"},
      {"HomeXYZ", "100,100,100"},
      {"CommParity", "NONE"},
      {"PlotSpeedFactor", "5.0"},
      {"ClipToolMargin", ".75"},
      {"CornerRadius", ".003"},
      {"DecelFactor", "2E-5"},
      {"MaxRPM", "3000.0"},
      {"RapidCutoff", ".05"},
      {"RotaryRapid", "2500.0"},
      {"CommentChar", "("},
      {"EndCommentChar", ")"},
      {"GCodes", ""},
      {"PrintFontStyle", "[]"},
      {"ReverseAxis", "0,0,0"},
      {"Use", "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,"},
      {"UseSyntax", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"},
      {"Views", ".0,.0,.0,"},
      {"MaxArcError", "0.0001"},
      {"Highlight", ",0, , ,0, , ,0, , ,0, , ,0, , ,0, , ,0, , ,0, , ,0, ,"},
      {"NotifyEditor", "0"},
      {"Macro1", ""},
      {"A", "000.0000,1,0,0"},
  };
  for (const auto& form : forms) EXPECT_EQ(ini.ReadString(kMachineSection, form.key, "<missing>"), form.value) << form.key;
  EXPECT_FALSE(ini.ValueExists(kMachineSection, "Times"));  // no time strings: no key
  // A toolbox entry that is empty in the record and absent from the file is not added.
  EXPECT_FALSE(ini.ValueExists(kMachineSection, "ToolBox1"));
  // These keys belong to the record, but a full save does not write them; the editor font keys are
  // written by SaveEditorFont instead.
  for (const char* notSaved : {"GANDL", "MultiCommentChar", "PickTolerance", "MaxClip", "Scheme", "SolidCursor",
                               "NoSyncEditors", "AutoCADProbe", "DefaultScript", "FontName", "NCFile", "WindowState"})
    EXPECT_FALSE(ini.ValueExists(kMachineSection, notSaved)) << notSaved;
}

// Spellings of values that EverySavedFieldChanged moves away from the defaults; in Highlight,
// Times and IgnoreStr a comma item is written as ' so the comma-separated text still splits into
// the same items.
TEST_F(MachineFileTest, SaveFormsOfChangedValues) {
  WriteWholeFile(path, "[VARNEK]\n");
  MachineFormat f = testing_support::EverySavedFieldChanged(dir.dir());
  ASSERT_TRUE(SaveMachineFormat(f, machines, ui));
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  const struct {
    const char* key;
    std::string value;
  } forms[] = {
      {"HomeXYZ", "12.5,-3.25,0.0001"},
      {"DecelFactor", "3.75E-5"},
      {"CornerRadius", ".0625"},
      {"ReverseAxis", "0,1,1"},
      {"Views", "-70.0,.5,-20.0,"},
      {"MaxArcError", "0.0005"},
      {"Highlight", "X,1,1, ,0, , ,0, , ,0, ,',5, , ,0, , ,0, , ,0, , ,4,1,"},
      {"Times", "M06,.25,',1.0,G28,.1,"},
      {"Macro1", "G,65.0,9010"},
      {"Macro4", "M,98.5,2"},
      {"N", "0000,0,0,0"},
      {"X", "00.0000,1,1,1"},
      {"F", "000.00,0,0,1"},
      {"O", "0000.,0,1,0"},
      {"IgnoreStr", "DPRNT,',"},
      {"PrintFontStyle", "[fsBold,fsItalic]"},
      {"CommParity", "EVEN"},
      {"CADFileType", "IGES"},
      {"Orientation", "VERT"},
      {"XAxisDimension", "RAD"},
      {"CommentChar", "["},
      {"EndCommentChar", "]"},
      {"ToolBox18", "Renumber"},
  };
  for (const auto& form : forms) EXPECT_EQ(ini.ReadString(kMachineSection, form.key, "<missing>"), form.value) << form.key;
  // Only the first six plotting options are checked: 3 and 6 on, and 1 and 2, which are on by
  // default, written off.
  EXPECT_EQ(ini.ReadString(kMachineSection, "Use", "").substr(0, 12), "0,0,1,0,0,1,");
}

// Folders are normalised on save: doubled separators collapse to one, backslashes become '/', and
// a trailing '/' is added, while an empty folder stays empty.
TEST_F(MachineFileTest, FoldersAreWrittenWithOneSeparatorAndATrailingOne) {
  WriteWholeFile(path, "[VARNEK]\n");
  MachineFormat f = defaults();
  f.ncPathName = "/srv//nc";
  f.dxfPathName = "C:\\\\data\\\\dxf";
  f.backupPathName = "";
  ASSERT_TRUE(SaveMachineFormat(f, machines, ui));
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  EXPECT_EQ(ini.ReadString(kMachineSection, "NCPathName", ""), "/srv/nc/");
  EXPECT_EQ(ini.ReadString(kMachineSection, "DXFPathName", ""), "C:/data/dxf/");
  EXPECT_EQ(ini.ReadString(kMachineSection, "BackupPathName", "x"), "");
}

TEST_F(MachineFileTest, ToolBoxKeysAndTimesFollowTheirSaveRules) {
  // The file already has ToolBox1 with a value, an empty ToolBox2 and a Times key, so the rules
  // meet keys that exist as well as ones that do not.
  WriteWholeFile(path, "[VARNEK]\nToolBox1=Old command\nToolBox2=\nTimes=M06,1,\n");
  MachineFormat f = defaults();
  f.toolBox[0] = "";         // became empty: written empty
  f.toolBox[2] = "Zoom All";  // new: written
  ASSERT_TRUE(SaveMachineFormat(f, machines, ui));
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  EXPECT_EQ(ini.ReadString(kMachineSection, "ToolBox1", "<missing>"), "");
  EXPECT_EQ(ini.ReadString(kMachineSection, "ToolBox2", "<missing>"), "");
  EXPECT_EQ(ini.ReadString(kMachineSection, "ToolBox3", "<missing>"), "Zoom All");
  // ToolBox4 is empty in the record and absent from the file, so nothing is added for it.
  EXPECT_FALSE(ini.ValueExists(kMachineSection, "ToolBox4"));
  // With no time strings the key is not written, so the file keeps what it had.
  EXPECT_EQ(ini.ReadString(kMachineSection, "Times", ""), "M06,1,");
}

TEST_F(MachineFileTest, DeletedKeyIsWrittenBackWithTheRecordsValue) {
  // load() fills the record from one text; the file on disk is then replaced by another, so the
  // save meets a file that lacks keys the record holds.
  MachineFormat f = load("[VARNEK]\nSystemType=2\nRapidFeed=250\nCustom=keep\n");
  WriteWholeFile(path, "[VARNEK]\nCustom=keep\n");  // keys removed by hand
  ASSERT_TRUE(SaveMachineFormat(f, machines, ui));
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  EXPECT_EQ(ini.ReadString(kMachineSection, "SystemType", ""), "2");
  // The re-added value is written in its plain double form, 250 becoming 250.0.
  EXPECT_EQ(ini.ReadString(kMachineSection, "RapidFeed", ""), "250.0");
  EXPECT_EQ(ini.ReadString(kMachineSection, "Custom", ""), "keep");
  // Missing keys are appended after the lines already in the section, so Custom stays first.
  EXPECT_EQ(ini.ReadSection(kMachineSection).front(), "Custom");
}

// Both save functions report the same message for an absent file, and neither creates it.
TEST_F(MachineFileTest, SaveToAMissingFileWritesNothing) {
  machines.paths[2] = dir.file("absent.ini");
  machines.current = 2;
  MachineFormat f = defaults();
  EXPECT_FALSE(SaveMachineFormat(f, machines, ui));
  EXPECT_FALSE(SaveEditorFont(f, machines, ui));
  EXPECT_EQ(ui.infos(), std::vector<std::string>({"Can't Open ini File: " + dir.file("absent.ini"),
                                                   "Can't Open ini File: " + dir.file("absent.ini")}));
  EXPECT_FALSE(testing_support::fs::exists(dir.file("absent.ini")));
  machines.current = 7;  // an unused entry has no file either
  EXPECT_FALSE(SaveMachineFormat(f, machines, ui));
  // An unused entry's path is empty, so the message ends right after the colon.
  EXPECT_EQ(ui.infos().back(), "Can't Open ini File: ");
}

TEST_F(MachineFileTest, SaveEditorFontWritesOnlyTheFontKeys) {
  // SystemType=3 differs from the defaults the record holds (Lathe), so its survival shows
  // SaveEditorFont writes nothing but font keys.
  WriteWholeFile(path, "[VARNEK]\r\nFontSize=8\r\nSystemType=3\r\n");
  MachineFormat f = defaults();
  f.fontName = "DejaVu Sans Mono";
  f.fontSize = 14;
  f.fontStyle = {true, false, false, true};
  f.fontColor = 128;
  ASSERT_TRUE(SaveEditorFont(f, machines, ui));
  // FontSize is updated where it stands, SystemType keeps 3, and the three missing font keys are
  // appended as FontName, FontStyle, FontColor with the file's CR LF.
  EXPECT_EQ(ReadWholeFile(path),
            "[VARNEK]\r\nFontSize=14\r\nSystemType=3\r\nFontName=DejaVu Sans Mono\r\nFontStyle=1,0,0,1\r\nFontColor=128\r\n");
  // The loader must read the font keys back from the spellings SaveEditorFont wrote.
  MachineFormat back;
  ASSERT_EQ(LoadMachineFormat(back, machines, 1, env()), LoadResult::Loaded);
  EXPECT_EQ(back.fontName, f.fontName);
  EXPECT_EQ(back.fontSize, 14);
  EXPECT_EQ(back.fontStyle, f.fontStyle);
  EXPECT_EQ(back.fontColor, 128);
}

}  // namespace
}  // namespace varnek
