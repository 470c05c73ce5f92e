#include "format/configuration.h"

#include <gtest/gtest.h>

#include <set>

#include "base/headless_ui.h"
#include "files/text_file.h"
#include "machine_test_support.h"

namespace varnek {
namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

const ConfigField& field(std::string_view page, std::string_view key, int item = 0) {
  for (const ConfigField& f : ConfigurationFields())
    if (f.page == page && f.key == key && f.item == item) return f;
  ADD_FAILURE() << "no field " << key << " item " << item << " on " << page;
  return ConfigurationFields().front();
}

// Every page has fields, every field belongs to a page, and a key item is edited in one place only.
TEST(ConfigurationTable, EveryPageHasFieldsAndNoFieldIsDoubled) {
  std::set<std::string_view> pages(ConfigurationPages().begin(), ConfigurationPages().end());
  std::set<std::string_view> used;
  std::set<std::pair<std::string, int>> keys;
  for (const ConfigField& f : ConfigurationFields()) {
    EXPECT_TRUE(pages.count(f.page)) << f.label;
    used.insert(f.page);
    EXPECT_TRUE(keys.insert({f.key, f.item}).second) << f.key << " " << f.item;
  }
  EXPECT_EQ(used, pages);
}

// Each field, changed to a value of its kind, changes the record that the copy gives back, and
// reading that record's texts shows the value again.
TEST(ConfigurationTable, EveryFieldDrivesItsKey) {
  MachineFormat original;
  SetDefaultFolders(original, "/data/");
  for (const ConfigField& f : ConfigurationFields()) {
    ConfigurationCopy copy(original, "/data/");
    const std::string before = copy.Value(f);
    std::string value;
    switch (f.kind) {
      case FieldKind::Check:
        value = before == "1" ? "0" : "1";
        break;
      case FieldKind::Choice:
        value = std::string(f.choices[f.choices.size() > 1 && f.choices[0].stored == before ? 1 : 0].stored);
        break;
      case FieldKind::Folder:
        value = "/elsewhere/";
        break;
      case FieldKind::List:
        value = "G1,G2,";
        break;
      case FieldKind::Colour:
        value = "255";
        break;
      case FieldKind::Font:
        value = "Mono,9,1,1,0,0";
        break;
      case FieldKind::Entry:
      case FieldKind::Edit:
        value = f.maxLength == 1                              ? "Q"
                : f.key.size() == 1                           ? "00.000"
                : f.key.rfind("Macro", 0) == 0 && f.item == 1 ? "G"
                                                              : "7";
        break;
    }
    if (f.key == "MaxArcError") value = "0.002";
    // Time strings are kept packed: the pairs before this one are filled first.
    for (int i = 1; f.key == "Times" && i < f.item; ++i)
      copy.SetValue(field("Time", "Times", i), i % 2 ? "M0" + std::to_string(i) : "1");
    copy.SetValue(f, value);
    const MachineFormat edited = copy.Result();
    EXPECT_NE(edited, original) << f.page.data() << " " << f.label << " (" << f.key << " " << f.item << ")";
    ConfigurationCopy again(edited, "/data/");
    EXPECT_NE(again.Value(f), before) << f.label << " (" << f.key << " " << f.item << ")";
    EXPECT_EQ(again.Value(f), ConfigurationCopy(again.Result(), "/data/").Value(f)) << f.label;
  }
}

// Garbage typed into a field gets the field's limit or the key's default, never a broken record.
TEST(ConfigurationTable, GarbageGetsTheFieldsRule) {
  const struct {
    const char* page;
    const char* key;
    int item;
    const char* typed;
    const char* shownAfter;
  } cases[] = {
      {"Machine", "MaxArcError", 0, "abc", "0.0001"},
      {"Machine", "MaxArcError", 0, "0.01", "0.0001"},
      {"Machine", "MaxArcError", 0, "0.002", "0.002"},
      {"Tools", "SolidLayer", 0, "0", "255"},
      {"Tools", "SolidLayer", 0, "300", "255"},
      {"Plotting", "PlotSpeed", 0, "200", "51"},
      {"Plotting", "PlotSpeed", 0, "x", "51"},
      {"Plotting", "PlotSpeed", 0, "90", "90"},
      {"Directories", "NCExtension", 0, ".tap", "tap"},
      {"Editor", "StartBlock", 0, "ten", "5"},
      {"Time", "RapidFeed", 0, "(((", "400.0"},
      {"Time", "RapidFeed", 0, "100*2", "200.0"},
      {"Format", "X", 1, "00.000", "00.000"},
      {"Format", "Y", 1, "", "000.0000"},
      {"Format", "AddressOrder", 0, "nxyzabcdefghijklmnopqrstuvw0123456789",
       "NXYZABCDEFGHIJKLMNOPQRSTUVW01234"},
      {"Macros", "Macro1", 1, "G,65", "G65"},
  };
  for (const auto& c : cases) {
    MachineFormat start;
    SetDefaultFolders(start, "/data/");
    ConfigurationCopy copy(start, "/data/");
    copy.SetValue(field(c.page, c.key, c.item), c.typed);
    ConfigurationCopy shown(copy.Result(), "/data/");
    EXPECT_EQ(shown.Value(field(c.page, c.key, c.item)), c.shownAfter) << c.key << " <- " << c.typed;
  }
  ConfigurationCopy copy(MachineFormat{}, "/data/");
  copy.SetValue(field("Format", "X", 1), "00.000");
  EXPECT_EQ(copy.Result().Letter('X').integerPlaces, 2);
  EXPECT_EQ(copy.Result().Letter('X').decimalPlaces, 3);
}

// The lists of the Syntax page: what an added item becomes, where it goes, and the list text
// that the machine file reader reads back as the same items.
TEST(ConfigurationLists, AddKeepsTheListReadable) {
  const struct {
    std::vector<std::string> items;
    const char* typed;
    bool sorted;
    bool added;
    std::vector<std::string> after;
  } cases[] = {
      {{"G0", "G2"}, "G1", true, true, {"G0", "G1", "G2"}},
      {{"G2", "G1"}, "G10", true, true, {"G1", "G2", "G10"}},
      {{"9", "19", "M3"}, "099", true, true, {"9", "19", "099", "M3"}},
      {{"G0", "G2"}, "G1", false, true, {"G0", "G2", "G1"}},
      {{"G0"}, "G0", true, false, {"G0"}},
      {{"G0"}, "", true, false, {"G0"}},
      {{"G0"}, "G12345678", true, true, {"G0", "G12345"}},
      {{"%"}, "a,b", false, true, {"%", "ab"}},
      {{"%"}, ",", false, true, {"%", ","}},
      {{}, ",", false, false, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> items = c.items;
    EXPECT_EQ(AddConfigListItem(items, c.typed, c.sorted), c.added) << c.typed;
    EXPECT_EQ(items, c.after) << c.typed;
    EXPECT_EQ(ConfigListItems(ConfigListText(items)), items) << ConfigListText(items);
  }
  // A "," item is written "'" and never first, where "'" would mean itself.
  EXPECT_EQ(ConfigListText({",", "%"}), "%,',");
  EXPECT_EQ(ConfigListItems("',x,',"), (std::vector<std::string>{"'", "x", ","}));
  EXPECT_EQ(ConfigListItems("A,,B,"), std::vector<std::string>{"A"});
}

// The font buttons edit the font keys through one text; the printer keeps bold and italic only.
TEST(ConfigurationLists, FontFieldsEditTheFontKeys) {
  MachineFormat f;
  SetDefaultFolders(f, "/data/");
  ConfigurationCopy copy(f, "/data/");
  EXPECT_EQ(copy.Value(field("Editor", "FontName")), "courier,12,0,0,0,0");
  EXPECT_EQ(copy.Value(field("Editor", "PrintFontName")), "Arial,11,0,0,0,0");
  copy.SetValue(field("Editor", "FontName"), "Mono,9,1,0,1,0");
  copy.SetValue(field("Editor", "PrintFontName"), "Serif,14,0,1,1,1");
  copy.SetValue(field("Editor", "PrintFontName"), ",20,1,1,1,1");  // no name: nothing changes
  const MachineFormat edited = copy.Result();
  EXPECT_EQ(edited.fontName, "Mono");
  EXPECT_EQ(edited.fontSize, 9);
  EXPECT_EQ(edited.fontStyle, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_EQ(edited.printFontName, "Serif");
  EXPECT_EQ(edited.printFontSize, 14);
  EXPECT_FALSE(edited.printFontBold);
  EXPECT_TRUE(edited.printFontItalic);
  EXPECT_EQ(ConfigurationCopy(edited, "/data/").Value(field("Editor", "PrintFontName")), "Serif,14,0,1,0,0");
}

// What the dialog does not show survives it.
TEST(ConfigurationTable, UneditedStateSurvives) {
  MachineFormat f;
  SetDefaultFolders(f, "/data/");
  f.gAndL = true;
  f.pickTolerance = 9;
  f.ncFile = "/x/part.nc";
  f.fontName = "mono";
  f.letters2[3].integerPlaces = 7;
  f.use[kOptMoveAssembly] = true;
  f.machineName = "mill.ini";
  ConfigurationCopy copy(f, "/data/");
  EXPECT_EQ(copy.Result(), f) << testing_support::RecordDifferences(copy.Result(), f);
}

class SaveConfigurationTest : public ::testing::Test {
protected:
  TempDir dir;
  HeadlessUi ui;
};

// Only the changed keys are written: comments, unknown keys and hand-made spellings stay.
TEST_F(SaveConfigurationTest, WritesOnlyChangedKeys) {
  const std::string path = dir.file("m.ini");
  MachineFormat current;
  SetDefaultFolders(current, dir.dir());
  current.machineName = "m.ini";
  IniFile full;
  WriteMachineKeys(current, full, "m.ini");
  std::string text = "; my machine\n" + full.Text() + "Custom=keep me\n";
  // A hand-written equivalent spelling that a full save would rewrite.
  const size_t at = text.find("RapidFeed=400");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 15, "RapidFeed=800/2");
  WriteWholeFile(path, text);
  ConfigurationCopy copy(current, dir.dir());
  copy.SetValue(field("Machine", "TwinTurrets"), "1");
  ASSERT_TRUE(SaveConfiguration(current, copy.Result(), path, nullptr, ui));
  EXPECT_TRUE(current.twinTurrets);
  const std::string saved = ReadWholeFile(path);
  std::string expected = text;
  expected.replace(expected.find("TwinTurrets=0"), 13, "TwinTurrets=1");
  EXPECT_EQ(saved, expected);
}

TEST_F(SaveConfigurationTest, AKeyDeletedByHandIsWrittenBackAndClearedTablesAreEmptied) {
  const std::string path = dir.file("m.ini");
  MachineFormat current;
  SetDefaultFolders(current, dir.dir());
  current.toolBox[4] = "PLOT";
  current.times[0] = {"M06", 0.5};
  IniFile file;
  WriteMachineKeys(current, file, "m.ini");
  file.DeleteKey("VARNEK", "MaxRPM");
  ASSERT_TRUE(file.Save(path));
  ConfigurationCopy copy(current, dir.dir());
  copy.SetValue(field("Toolbox", "ToolBox5"), "");
  copy.SetValue(field("Time", "Times", 1), "");
  copy.SetValue(field("Time", "Times", 2), "");
  ASSERT_TRUE(SaveConfiguration(current, copy.Result(), path, nullptr, ui));
  IniFile saved;
  ASSERT_TRUE(saved.Load(path));
  EXPECT_EQ(saved.ReadString("VARNEK", "MaxRPM", "-"), "3000.0");
  EXPECT_EQ(saved.ReadString("VARNEK", "ToolBox5", "-"), "");
  EXPECT_EQ(saved.ReadString("VARNEK", "Times", "-"), "");
  MachineFormat reloaded;
  ReadMachineKeys(reloaded, saved, dir.dir());
  EXPECT_EQ(reloaded.toolBox[4], "");
  EXPECT_EQ(reloaded.times[0].text, "");
}

// The editor font keys are no part of a full save: "&Save" writes them only when the font
// changed; "Link AutoCad" takes only its three options from the dialog.
TEST_F(SaveConfigurationTest, EditorFontWrittenWhenChangedAndLinkTakesItsOptions) {
  const std::string path = dir.file("m.ini");
  MachineFormat current;
  SetDefaultFolders(current, dir.dir());
  IniFile file;
  WriteMachineKeys(current, file, "m.ini");
  ASSERT_TRUE(file.Save(path));
  ConfigurationCopy copy(current, dir.dir());
  copy.SetValue(field("Editor", "FontName"), "Mono,10,0,1,0,0");
  copy.SetValue(field("Plotting", "Use", kOptRotary), "1");
  copy.SetValue(field("Tools", "Use", kOptDisplayToolInCad), "1");
  copy.SetValue(field("Editor", "ShowGutter"), "1");
  MachineFormat linked = current;
  TakeCadLinkOptions(linked, copy.Result());
  EXPECT_TRUE(linked.Use(kOptRotary));
  EXPECT_TRUE(linked.Use(kOptDisplayToolInCad));
  EXPECT_FALSE(linked.showGutter);
  ASSERT_TRUE(SaveConfiguration(current, copy.Result(), path, nullptr, ui));
  IniFile saved;
  ASSERT_TRUE(saved.Load(path));
  EXPECT_EQ(saved.ReadString("VARNEK", "FontName", "-"), "Mono");
  EXPECT_EQ(saved.ReadString("VARNEK", "FontSize", "-"), "10");
  EXPECT_EQ(saved.ReadString("VARNEK", "FontStyle", "-"), "0,1,0,0");
  EXPECT_EQ(saved.ReadString("VARNEK", "FontColor", "-"), "-");  // unchanged: not added
  EXPECT_EQ(current.fontName, "Mono");
}

// A file that cannot be read is reported and left alone; the record keeps the user's changes.
TEST_F(SaveConfigurationTest, MissingFileIsReportedAndTheRecordKeepsTheChanges) {
  MachineFormat current;
  ConfigurationCopy copy(current, dir.dir());
  copy.SetValue(field("Editor", "ShowGutter"), "1");
  const std::string path = dir.file("none.ini");
  EXPECT_FALSE(SaveConfiguration(current, copy.Result(), path, nullptr, ui));
  EXPECT_TRUE(current.showGutter);
  EXPECT_EQ(ui.infos().back(), "Can't Open ini File: " + path);
  EXPECT_FALSE(FileExists(path));
}

// "&Temporary" tells the window, and loading the machine again brings the saved values back.
TEST_F(SaveConfigurationTest, TemporaryNotifiesAndReloadRestores) {
  struct Seen : FormatObserver {
    int speed = 0;
    bool loaded = false;
    void AnimationSpeedChanged(int plotSpeed, double) override { speed = plotSpeed; }
    void FormatLoaded(const MachineFormat&) override { loaded = true; }
  } seen;
  const std::string path = dir.file("m.ini");
  WriteWholeFile(path, "[VARNEK]\nPlotSpeed=40\n");
  MachineList list;
  list.paths[1] = path;
  MachineFormat current;
  LoadEnvironment env{ui, dir.dir()};
  ASSERT_EQ(LoadMachineFormat(current, list, 1, env), LoadResult::Loaded);
  ConfigurationCopy copy(current, dir.dir());
  copy.SetValue(field("Plotting", "PlotSpeed"), "91");
  ApplyConfiguration(current, copy.Result(), &seen);
  EXPECT_EQ(current.plotSpeed, 10);
  EXPECT_EQ(seen.speed, 10);
  EXPECT_TRUE(seen.loaded);
  ASSERT_EQ(LoadMachineFormat(current, list, 1, env), LoadResult::Loaded);
  EXPECT_EQ(current.plotSpeed, 40);
}

}  // namespace
}  // namespace varnek
