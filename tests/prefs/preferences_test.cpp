/*
 * Tests reading and writing the program's preferences. It covers machine-list values turned into
 * ini paths under a user folder, each key of varnek.ini read into Preferences with its defaults,
 * and the recent-files list with its menu captions and duplicate rules. It also covers first-start
 * seeding of a user folder, saving the last run at shutdown, fitting a stored window to the
 * screen, and parsing the start-up argument. File checks are passed in as predicates, and messages
 * go to HeadlessUi.
 */
#include "prefs/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "files/text_file.h"

namespace varnek {
namespace {

using testing_files::TestFolder;

// Existence predicate that rejects every plug-in program.
bool noFile(const std::string&) {
  return false;
}
// Existence predicate that accepts every path.
bool anyFile(const std::string&) {
  return true;
}

TEST(MachinePath, ListValueRules) {
  // A bare name gets the user folder and .ini, and another extension is kept. A rooted path gets
  // only .ini. A relative path with a folder stays relative and is not put under the user folder.
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {"mill", "/u/mill.ini"},
      {"mill.cfg", "/u/mill.cfg"},
      {"/m/lathe", "/m/lathe.ini"},
      {"C:\\\\m\\\\edm.ini", "C:/m/edm.ini"},  // "\" read as "/", doubled ones reduced
      {"sub\\mill", "sub/mill.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(MachinePath(c.value, "/u/"), c.expected);
  }
  // The display name is the file name without its folder or extension.
  EXPECT_EQ(MachineDisplayName("/u/mill.ini"), "mill");
}

TEST(ReadPreferences, KeysOfTheFile) {
  IniFile ini;
  ini.Parse(
      "[MachineINI]\nMachine1=\nMachine2=mill\nMachine3=/x/lathe.ini\n"
      "[VARNEK]\nLastFormat=16\nYScale=1.5\nMergeKey=Ctrl+M\n"
      "[Plug-Ins]\nTool One=/p/one,arg1\nTool Two=/p/two\nNo File=,x\n"
      "[Recent]\nRecent1=/a.nc\nRecent2=\nRecent3=/b.nc\n"
      "[Acad]\nObject=my.link\n[SolidWorks]\nObject=org.example.Sw\n[DNC]\nObject=org.example.Dnc\n"
      "[Acis]\nProgram=/opt/acis/scheme\nArguments=-q --stdin\n");
  // Even though anyFile accepts every path, "No File", which has nothing before its comma, is
  // dropped, leaving two plug-ins.
  Preferences prefs = ReadPreferences(ini, "/u/", anyFile);
  // The empty first key is skipped: the second value becomes entry 1.
  EXPECT_EQ(prefs.machines.Path(1), "/u/mill.ini");
  EXPECT_EQ(prefs.machines.Path(2), "/x/lathe.ini");
  EXPECT_EQ(prefs.machines.Path(3), "");
  EXPECT_EQ(prefs.lastFormat, 0);  // 16 is no machine
  EXPECT_DOUBLE_EQ(prefs.yScale, 1.5);
  EXPECT_EQ(prefs.mergeKey, "Ctrl+M");
  EXPECT_EQ(prefs.acadObject, "my.link");
  EXPECT_EQ(prefs.solidWorksObject, "org.example.Sw");
  EXPECT_EQ(prefs.dncObject, "org.example.Dnc");
  EXPECT_EQ(prefs.schemeProgram, "/opt/acis/scheme");
  EXPECT_EQ(prefs.schemeArguments, "-q --stdin");
  ASSERT_EQ(prefs.plugIns.size(), 2u);
  EXPECT_EQ(prefs.plugIns[0].caption, "Tool One");
  EXPECT_EQ(prefs.plugIns[0].file, "/p/one");
  EXPECT_EQ(prefs.plugIns[0].argument, "arg1");
  // The empty Recent2 is skipped and the list closes up.
  EXPECT_EQ(prefs.recent, (std::vector<std::string>{"/a.nc", "/b.nc"}));
  EXPECT_TRUE(ReadPreferences(ini, "/u/", noFile).plugIns.empty());  // plug-in files must exist

  // LastFormat accepts 0 to 15; values above 15 and non-numbers read as 0.
  for (const auto& [text, expected] :
       std::vector<std::pair<std::string, int>>{{"0", 0}, {"1", 1}, {"15", 15}, {"16", 0}, {"x", 0}}) {
    ini.WriteString("VARNEK", "LastFormat", text);
    EXPECT_EQ(ReadPreferences(ini, "/u/", noFile).lastFormat, expected) << text;
  }
  IniFile empty;
  // With an empty file every field takes its default: no machines, yScale 1.0, the built-in object
  // names and no scheme program.
  const Preferences defaults = ReadPreferences(empty, "/u/", noFile);
  EXPECT_EQ(defaults.machines.Path(1), "");
  EXPECT_DOUBLE_EQ(defaults.yScale, 1.0);
  EXPECT_EQ(defaults.acadObject, "xlink4.xlink44");
  EXPECT_EQ(defaults.solidWorksObject, "SldWorks.Application");
  EXPECT_EQ(defaults.dncObject, "org.varnek.Dnc");
  EXPECT_EQ(defaults.schemeProgram, "");
}

TEST(RecentFiles, CaptionsAndAccelerators) {
  // Item 1 gets &1 and item 10 gets &0; items 11 and 20 get &A and &J, so letters follow the
  // digits.
  EXPECT_EQ(RecentCaption(1, "/a.nc"), "&1 /a.nc");
  EXPECT_EQ(RecentCaption(10, "/a.nc"), "&0 /a.nc");
  EXPECT_EQ(RecentCaption(11, "/a.nc"), "&A /a.nc");
  EXPECT_EQ(RecentCaption(20, "/a.nc"), "&J /a.nc");
  // RecentPath strips the accelerator prefix and its blank.
  EXPECT_EQ(RecentPath("&A /a.nc"), "/a.nc");
}

TEST(RecentFiles, AddPutsTheNewestFirst) {
  std::vector<std::string> recent;
  // Each addition goes to the front, so after twenty the newest leads and the first added is last.
  for (int i = 1; i <= 20; ++i) AddRecentFile(recent, "/f" + std::to_string(i));
  ASSERT_EQ(recent.size(), 20u);
  EXPECT_EQ(recent.front(), "/f20");
  EXPECT_EQ(recent.back(), "/f1");
  AddRecentFile(recent, "/f21");  // the oldest falls off
  EXPECT_EQ(recent.size(), 20u);
  EXPECT_EQ(recent.front(), "/f21");
  EXPECT_EQ(recent.back(), "/f2");
  AddRecentFile(recent, "/F15");  // an older entry of the same path (any case) goes
  EXPECT_EQ(recent.size(), 19u);  // one dropped to make room, one removed as a duplicate
  EXPECT_EQ(recent.front(), "/F15");
  // The older lower-case /f15 is gone, since the match ignores case and the new spelling is the
  // one kept.
  EXPECT_EQ(std::count(recent.begin(), recent.end(), "/f15"), 0);
}

TEST(RecentFiles, DuplicatesNearTheEndStay) {
  // The walk stops at the third entry from the end, so a duplicate in the last two places stays.
  std::vector<std::string> recent = {"/a", "/b", "/c"};
  AddRecentFile(recent, "/c");
  // /c is in the last place, beyond the walk, so both copies stay.
  EXPECT_EQ(recent, (std::vector<std::string>{"/c", "/a", "/b", "/c"}));
  recent = {"/a", "/b", "/c", "/d"};
  AddRecentFile(recent, "/b");
  // /b is third from the end of four, within the walk, so its older copy is removed.
  EXPECT_EQ(recent, (std::vector<std::string>{"/b", "/a", "/c", "/d"}));
  recent = {"/a"};
  AddRecentFile(recent, "/a");
  // A one-entry list is not walked at all, so the same path appears twice.
  EXPECT_EQ(recent, (std::vector<std::string>{"/a", "/a"}));
}

TEST(RecentFiles, WrittenAndReadBack) {
  IniFile ini;
  ini.Parse("[Recent]\nRecent1=/old1\nRecent2=/old2\nRecent3=/old3\n");
  WriteRecentFiles(ini, {"/x.nc", "/y.dxf"});
  EXPECT_EQ(ReadRecentFiles(ini), (std::vector<std::string>{"/x.nc", "/y.dxf"}));
  // The unused old Recent3 is left with an empty value, not removed, since the default "?" is not
  // returned.
  EXPECT_EQ(ini.ReadString("Recent", "Recent3", "?"), "");
}

TEST(UserDataFolder, EnvironmentFirst) {
  // A non-empty first argument wins over the fallback, and either result gets a trailing slash.
  EXPECT_EQ(UserDataFolder("/data/v", "/home/u/.local/share/varnek"), "/data/v/");
  EXPECT_EQ(UserDataFolder("", "/home/u/.local/share/varnek"), "/home/u/.local/share/varnek/");
}

TEST(SeedUserData, FirstStartListsTheShippedMachines) {
  TestFolder dir;
  const std::string shipped = dir / "shipped";
  std::filesystem::create_directories(shipped);
  for (const char* name : {"mill.ini", "lathe.ini", "edm.ini"}) {
    TestFolder::Write(shipped + "/" + name, std::string("[VARNEK]\nMachineName=") + name + "\n");
  }
  // The shipped mill.ini is read-only; its copy must not be (checked below).
  TestFolder::MakeReadOnly(shipped + "/mill.ini");
  const std::string user = dir / "user";
  // True means the folder was set up: the machines are copied and listed in varnek.ini as mill,
  // lathe, edm with LastFormat 1, and the working subfolders are created.
  ASSERT_TRUE(SeedUserData(user, shipped));
  IniFile ini;
  ASSERT_TRUE(ini.Load(user + "/varnek.ini"));
  const Preferences prefs = ReadPreferences(ini, user + "/", noFile);
  EXPECT_EQ(prefs.machines.Path(1), user + "/mill.ini");
  EXPECT_EQ(prefs.machines.Path(2), user + "/lathe.ini");
  EXPECT_EQ(prefs.machines.Path(3), user + "/edm.ini");
  EXPECT_EQ(prefs.lastFormat, 1);
  EXPECT_TRUE(FileExists(user + "/mill.ini"));
  EXPECT_FALSE(IsReadOnlyFile(user + "/mill.ini"));  // the user's copy can take the last-run values
  for (const char* sub : {"nc", "cdl", "dxf", "iges", "tools", "scripts"})
    EXPECT_TRUE(FolderExists(user + "/" + sub));
  // A second start changes nothing.
  TestFolder::Write(user + "/varnek.ini", "[VARNEK]\nLastFormat=2\n");
  // varnek.ini now exists, so seeding returns false and leaves the file unchanged.
  EXPECT_FALSE(SeedUserData(user, shipped));
  EXPECT_EQ(TestFolder::Read(user + "/varnek.ini"), "[VARNEK]\nLastFormat=2\n");
}

TEST(SaveLastRun, WritesMachineValuesAndRecentList) {
  TestFolder dir;
  HeadlessUi ui;
  const std::string machine = dir / "mill.ini";
  TestFolder::Write(machine, "[VARNEK]\nSystemType=2\nNCFile=/old.nc\n");
  LastRun values;
  values.ncFile = "/p/new.nc";
  values.cadFile = "/p/d.dxf";
  values.width = 800;
  values.height = 600;
  values.left = 10;
  values.top = 20;
  values.maximised = true;
  // Machine 1's values go into its own file, and the recent list goes to varnek.ini in dir.
  SaveLastRun(1, machine, values, {"/p/new.nc"}, dir.path(), ui);
  EXPECT_TRUE(ui.infos().empty());
  IniFile ini;
  ASSERT_TRUE(ini.Load(machine));
  EXPECT_EQ(ini.ReadString("VARNEK", "NCFile", ""), "/p/new.nc");
  EXPECT_EQ(ini.ReadString("VARNEK", "CADFile", ""), "/p/d.dxf");
  EXPECT_EQ(ini.ReadInteger("VARNEK", "SystemType", 0), 2);  // other keys stay
  // maximised is stored as WindowState 1.
  EXPECT_EQ(ini.ReadInteger("VARNEK", "WindowState", -1), 1);
  EXPECT_EQ(ini.ReadInteger("VARNEK", "StartWidth", 0), 800);
  EXPECT_EQ(ini.ReadInteger("VARNEK", "StartTop", 0), 20);
  EXPECT_FALSE(ini.ValueExists("VARNEK", "NCFile1"));  // only with two editors
  IniFile prefs;
  ASSERT_TRUE(prefs.Load(dir / "varnek.ini"));
  EXPECT_EQ(ReadRecentFiles(prefs), std::vector<std::string>{"/p/new.nc"});

  // SaveLastMachine updates only LastFormat and keeps the recent list already written.
  ASSERT_TRUE(SaveLastMachine(3, dir.path(), ui));
  ASSERT_TRUE(prefs.Load(dir / "varnek.ini"));
  EXPECT_EQ(prefs.ReadInteger("VARNEK", "LastFormat", 0), 3);
  EXPECT_EQ(ReadRecentFiles(prefs), std::vector<std::string>{"/p/new.nc"});
}

TEST(SaveLastRun, FailuresAreReportedAndShutdownGoesOn) {
  TestFolder dir;
  HeadlessUi ui;
  const std::string machine = dir / "mill.ini";
  TestFolder::Write(machine, "[VARNEK]\n");
  TestFolder::MakeReadOnly(machine);
  // The read-only machine file is reported and left unchanged, and saving still goes on to the
  // preferences.
  SaveLastRun(1, machine, LastRun{}, {"/a.nc"}, dir.path(), ui);
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Can't save settings because \r\n" + machine + "\r\nis Read Only");
  EXPECT_EQ(TestFolder::Read(machine), "[VARNEK]\n");
  IniFile prefs;
  ASSERT_TRUE(prefs.Load(dir / "varnek.ini"));  // the recent list is still written
  EXPECT_EQ(ReadRecentFiles(prefs), std::vector<std::string>{"/a.nc"});

  ui.ClearMessages();
  const std::string gone = dir / "gone/";
  // Machine 16 is outside 1 to 15, so the machine file is skipped; gone/ does not exist, so
  // writing the preferences fails and is reported.
  SaveLastRun(16, machine, LastRun{}, {}, gone, ui);  // no valid machine: only the preferences
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Can't save settings to \r\n" + gone + "Varnek.ini");
}

TEST(PlaceWindow, StoredRectangleFittedToTheScreen) {
  struct Case {
    const char* file;
    bool useDefault;
    int left, top, width, height;
    bool maximised;
  } cases[] = {
      {"StartWidth=800\nStartHeight=600\nStartLeft=10\nStartTop=20\n", false, 10, 20, 800, 600, false},
      {"StartWidth=50\nStartHeight=600\nStartLeft=10\nStartTop=20\n", true, 0, 0, 0, 0, false},
      {"StartWidth=800\nStartHeight=1075\nStartLeft=1915\nStartTop=0\n", false, 960, 0, 800, 540, false},
      {"StartWidth=800\nStartHeight=600\nWindowState=1\n", false, 0, 0, 800, 600, true},
      {"", true, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    IniFile ini;
    ini.Parse(std::string("[VARNEK]\n") + c.file);
    // Every case is fitted to a 1920 by 1080 screen. A width of 50 falls back to the default, as
    // does an empty section. A rectangle at left 1915 with height 1075 comes back at left 960 with
    // height 540, while width 800 and top 0 stay. Missing left and top read as 0.
    const WindowPlacement p = PlaceWindow(ini, 1920, 1080, false);
    EXPECT_EQ(p.useDefault, c.useDefault);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.maximised, c.maximised);
  }
}

TEST(ParseStartupArgument, CommandLineForms) {
  struct Case {
    const char* arg;
    int machine;
    const char* nc;
    const char* drawing;
  } cases[] = {
      {"3", 3, "", ""},
      {"17", 1, "", ""},
      {"0", 1, "", ""},
      {"part.nc", 0, "part.nc", ""},
      {"/p/part", 0, "/p/part", ""},
      {"plate.dxf", 0, "", "plate.dxf"},
      {"PLATE.IGS", 0, "", "PLATE.IGS"},
      {"3,part.nc", 3, "part.nc", ""},
      {"2,part.nc,plate.cdl", 2, "part.nc", "plate.cdl"},
      {"2,,plate.cdl", 2, "", "plate.cdl"},
      {"20,part.nc", 1, "part.nc", ""},
      {",part.nc", 0, "part.nc", ""},
      {"", 0, "", ""},
  };
  // A lone number picks machine 1 to 15, and 0 or above 15 becomes 1. A lone name is the NC file
  // unless a dxf or IGS extension makes it the drawing, and it leaves machine 0. With commas the
  // fields are machine, NC file and drawing, and an empty field stays empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    const StartupArguments a = ParseStartupArgument(c.arg);
    EXPECT_EQ(a.machine, c.machine);
    EXPECT_EQ(a.ncFile, c.nc);
    EXPECT_EQ(a.drawingFile, c.drawing);
  }
}

}  // namespace
}  // namespace varnek
