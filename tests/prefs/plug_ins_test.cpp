/*
 * Tests the plug-in list kept in the [Plug-Ins] section. Reading takes each key as a caption and
 * splits its value at the first comma into program file and argument. Writing replaces the section
 * and drops names that cannot be keys. Each entry's status is judged by a file-existence predicate
 * and its action by the program's file name. The existing() predicate accepts three fixed paths
 * only, so no check touches the disk.
 */
#include "prefs/plug_ins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ini_file.h"
#include "prefs/preferences.h"

namespace varnek {
namespace {

// Only the files of this list exist.
bool existing(const std::string& path) {
  for (const char* p : {"/opt/a/quill", "/opt/b/tool.exe", "C:/Prog/vn.exe"})
    if (path == p) return true;
  return false;
}

TEST(PlugIns, ReadSplitsAtTheFirstCommaOnly) {
  IniFile ini;
  // LastFormat in [VARNEK] must be ignored; the values cover a comma inside the argument, no
  // comma, a trailing comma, and blanks around the comma with backslashes in the path.
  ini.Parse(
      "[VARNEK]\nLastFormat=1\n"
      "[Plug-Ins]\nQuill=/opt/a/quill,--mode=x,y, z \nNo Parameter=/opt/b/tool.exe\n"
      "Empty Parameter=/opt/b/tool.exe,\nWindows=C:\\Prog\\vn.exe , -a\n");
  const std::vector<PlugIn> entries = ReadPlugIns(ini);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].caption, "Quill");
  EXPECT_EQ(entries[0].file, "/opt/a/quill");
  EXPECT_EQ(entries[0].argument, "--mode=x,y, z");  // the parameter keeps its commas
  EXPECT_EQ(entries[1].file, "/opt/b/tool.exe");
  // Having no comma and having a trailing comma both give an empty argument.
  EXPECT_EQ(entries[1].argument, "");
  EXPECT_EQ(entries[2].argument, "");
  // Blanks on both sides of the comma are trimmed: " C:\Prog\vn.exe , -a" gives that file without
  // its blank and the argument -a.
  EXPECT_EQ(entries[3].file, "C:\\Prog\\vn.exe");
  EXPECT_EQ(entries[3].argument, "-a");
  // PlugInProgram turns backslashes into slashes, while file keeps them as read.
  EXPECT_EQ(PlugInProgram(entries[3]), "C:/Prog/vn.exe");
  EXPECT_EQ(StatusOfPlugIn(entries[3], existing), PlugInStatus::Ok);  // found with "/" for "\"
}

TEST(PlugIns, SeventhEntryIsTheLastReadAndWritten) {
  IniFile ini;
  std::string text = "[Plug-Ins]\n";
  // Nine keys are given, but reading stops after seven, in file order.
  for (int i = 1; i <= 9; ++i) text += "P" + std::to_string(i) + "=/p/" + std::to_string(i) + ",a\n";
  ini.Parse(text);
  const std::vector<PlugIn> read = ReadPlugIns(ini);
  ASSERT_EQ(read.size(), 7u);
  EXPECT_EQ(read.back().caption, "P7");

  std::vector<PlugIn> rows;
  // Eight rows are written, yet the section gets seven keys and N8 is left out.
  for (int i = 1; i <= 8; ++i) rows.push_back({"N" + std::to_string(i), "/n", ""});
  IniFile out;
  WritePlugIns(out, rows);
  EXPECT_EQ(out.ReadSection("Plug-Ins").size(), 7u);
  EXPECT_FALSE(out.ValueExists("Plug-Ins", "N8"));
}

TEST(PlugIns, WriteReplacesTheSectionAndSkipsWhatCannotBeKeys) {
  IniFile ini;
  ini.Parse("[Plug-Ins]\nOld=/old,1\n[Recent]\nRecent1=/a.nc\n");
  const std::vector<PlugIn> rows = {
      {"", "/nameless", "x"},  // no name: not stored
      {"  Quill ", " /opt/a/quill ", "a,b"},
      {"   ", "/blank", ""},                  // a blank name is no name
      {"quill", "/second/of/that/name", ""},  // the same key again: the first is kept
      {"a=b", "/eq", ""},                     // would read back as key "a"
      {"[S]", "/sec", ""},
      {";c", "/comment", ""},
      {"Tool", "/opt/b/tool.exe", ""},
  };
  // Writing replaces the whole section: Old disappears, only Quill and Tool survive in row order,
  // and caption and file are trimmed.
  WritePlugIns(ini, rows);
  EXPECT_EQ(ini.ReadSection("Plug-Ins"), (std::vector<std::string>{"Quill", "Tool"}));
  // The stored value is file, comma and argument, and the argument keeps its own commas.
  EXPECT_EQ(ini.ReadString("Plug-Ins", "Quill", ""), "/opt/a/quill,a,b");
  // The comma is written even when the argument is empty.
  EXPECT_EQ(ini.ReadString("Plug-Ins", "Tool", ""), "/opt/b/tool.exe,");
  EXPECT_FALSE(ini.ValueExists("Plug-Ins", "Old"));
  EXPECT_EQ(ini.ReadString("Recent", "Recent1", ""), "/a.nc");  // other sections untouched

  // What was written reads back as it was given (outer blanks aside).
  IniFile again;
  // The written text is parsed afresh to prove the round trip through the file format.
  again.Parse(ini.Text());
  const std::vector<PlugIn> back = ReadPlugIns(again);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].caption, "Quill");
  EXPECT_EQ(back[0].file, "/opt/a/quill");
  EXPECT_EQ(back[0].argument, "a,b");
  EXPECT_EQ(back[1].argument, "");
  // Empty or blank names, names containing "=", and names starting with "[", ";" or "#" are
  // refused; inner blanks and hyphens are allowed.
  for (const char* bad : {"", " ", "a=b", "[x", ";x", "#x"}) EXPECT_FALSE(StorablePlugInName(bad)) << bad;
  EXPECT_TRUE(StorablePlugInName(" CNC QUILL-V "));
}

TEST(PlugIns, Status) {
  struct Case {
    PlugIn entry;
    PlugInStatus status;
  } cases[] = {
      {{"Quill", "/opt/a/quill", ""}, PlugInStatus::Ok},
      {{"Quill", "/opt/a/missing", ""}, PlugInStatus::NotFound},
      {{"Quill", "", ""}, PlugInStatus::NotFound},  // a name without a program
      {{"", "/opt/a/missing", "x"}, PlugInStatus::NotFound},
      {{"", "/opt/a/quill", ""}, PlugInStatus::Empty},  // a program without a name is not stored
      {{"", "", "param"}, PlugInStatus::Empty},
      {{" ", " ", ""}, PlugInStatus::Empty},
  };
  // Ok needs both a name and a file that existing() accepts. A name with an empty or unknown file
  // is NotFound, as is an unknown file without a name. An accepted file with no name, or blanks
  // for both fields, is Empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.caption + "|" + c.entry.file);
    EXPECT_EQ(StatusOfPlugIn(c.entry, existing), c.status);
  }
  // Empty maps to empty text, so nothing is shown in its status column.
  EXPECT_EQ(PlugInStatusText(PlugInStatus::Ok), "OK");
  EXPECT_EQ(PlugInStatusText(PlugInStatus::NotFound), "Not Found");
  EXPECT_EQ(PlugInStatusText(PlugInStatus::Empty), "");
}

TEST(PlugIns, ActionByTheProgramsFileName) {
  struct Case {
    PlugIn entry;
    PlugInAction action;
  } cases[] = {
      {{"CNC QUILL-V", "C:\\Tools\\CNC Quill-v.exe", ""}, PlugInAction::AptEditor},
      {{"cnc quill-v", "/opt/quill/cnc quill-v", ""}, PlugInAction::AptEditor},   // no extension
      {{"Quill", "/opt/quill/CNC QUILL-V.EXE", ""}, PlugInAction::StartProgram},  // another name
      {{"Print Tool List", "/opt/x/toollist.exe", ""}, PlugInAction::Nothing},
      {{"PRINT TOOL LIST", "/opt/x/TOOLLIST", ""}, PlugInAction::Nothing},
      {{"Tools", "/opt/x/toollist.exe", ""}, PlugInAction::StartProgram},
      {{"Script", "/opt/vn/VnScript.exe", ""}, PlugInAction::ScriptHost},
      {{"Script", "/opt/vn/vnscript", ""}, PlugInAction::ScriptHost},
      // Only the file name counts, never the folder.
      {{"Editor", "/opt/vnscript/editor", ""}, PlugInAction::StartProgram},
      {{"CNC QUILL-V", "/opt/CNC QUILL-V.EXE/run", ""}, PlugInAction::StartProgram},
      {{"Script", "/opt/vn/vnscript.exe.bak", ""}, PlugInAction::StartProgram},
  };
  // The program's file name is compared without case, with or without .exe. CNC QUILL-V gives
  // AptEditor only with the matching caption. toollist gives Nothing only under the caption Print
  // Tool List. vnscript under Script goes to the script host. Any other pairing starts the
  // program.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.caption + "|" + c.entry.file);
    EXPECT_EQ(ActionOfPlugIn(c.entry), c.action);
  }
}

}  // namespace
}  // namespace varnek
