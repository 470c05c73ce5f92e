/*
 * Tests the machine-list helpers. It covers adding entries up to a cap of fifteen, creating a new
 * machine file from the current MachineFormat, and committing an edited list. Committing renumbers
 * the surviving entries in list order and writes them to varnek.ini in the given folder. The
 * fixture writes real ini files into a temporary TestFolder, and HeadlessUi collects the info
 * messages, so each test checks both the result and what the user was told.
 */
#include "prefs/machines.h"

#include <gtest/gtest.h>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/ini_file.h"
#include "files/text_file.h"
#include "format/machine_file.h"
#include "format/machine_format.h"

namespace varnek {
namespace {

using testing_files::TestFolder;

class MachinesTest : public ::testing::Test {
protected:
  TestFolder dir;
  HeadlessUi ui;
  // Writes text (by default an empty [VARNEK] section) to name inside the test folder and returns
  // the full path, so CommitMachineEntries finds a real file.
  std::string machine(const std::string& name, const std::string& text = "[VARNEK]\n") {
    const std::string path = dir / name;
    TestFolder::Write(path, text);
    return path;
  }
};

TEST_F(MachinesTest, AddStopsAtFifteen) {
  std::vector<std::string> entries;
  // Each of the first fifteen additions succeeds; the sixteenth is refused with a single message
  // and leaves the list at fifteen.
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(AddMachineEntry(entries, "m" + std::to_string(i), ui));
  EXPECT_FALSE(AddMachineEntry(entries, "m16", ui));
  EXPECT_EQ(entries.size(), 15u);
  EXPECT_EQ(ui.infos(), std::vector<std::string>{"Maximum 15 Machines"});
  MachineFormat f;
  // With the list full, creation is refused before any file is written, so new.ini must not exist
  // afterwards.
  EXPECT_FALSE(CreateMachineEntry(entries, dir / "new.ini", f, ui));
  EXPECT_FALSE(FileExists(dir / "new.ini"));
}

// Removing a machine and pressing OK numbers the others in list order; the current machine keeps
// its file under its new number; a missing file is reported and left out.
TEST_F(MachinesTest, RemoveAndCommitRenumbers) {
  MachineList list;
  list.paths[1] = machine("a.ini");
  list.paths[2] = machine("b.ini");
  list.paths[3] = machine("c.ini");
  list.current = 3;
  std::vector<std::string> entries = MachineEntries(list);
  RemoveMachineEntry(entries, 0);
  // After removing a.ini the order is b, c, gone, d; gone.ini is never written, so commit reports
  // it and d.ini becomes number 3.
  entries.push_back(dir / "gone.ini");
  entries.push_back(machine("d.ini"));
  // Starts true so the test can see commit clear it while the current machine's file survives.
  bool removed = true;
  ASSERT_TRUE(CommitMachineEntries(entries, dir.path(), list, removed, ui));
  EXPECT_FALSE(removed);
  EXPECT_EQ(list.Path(1), dir / "b.ini");
  EXPECT_EQ(list.Path(2), dir / "c.ini");
  EXPECT_EQ(list.Path(3), dir / "d.ini");
  EXPECT_EQ(list.Path(4), "");
  // c.ini was current as number 3 and is number 2 after renumbering.
  EXPECT_EQ(list.current, 2);
  EXPECT_EQ(ui.infos(), std::vector<std::string>{"File " + dir / "gone.ini" + " Does Not Exist"});
  IniFile prefs;
  ASSERT_TRUE(prefs.Load(dir / "varnek.ini"));
  // The stored keys follow entry positions: Machine3 is the empty slot of gone.ini, Machine4 holds
  // d.ini, and Machine5 exists with an empty value because the default "-" is not returned.
  EXPECT_EQ(prefs.ReadString("MachineINI", "Machine3", ""), "");
  EXPECT_EQ(prefs.ReadString("MachineINI", "Machine4", ""), dir / "d.ini");
  EXPECT_EQ(prefs.ReadString("MachineINI", "Machine5", "-"), "");

  // Entry 1 is now c.ini, so removed is set and current falls back to 1.
  RemoveMachineEntry(entries, 1);  // the current machine's file
  ASSERT_TRUE(CommitMachineEntries(entries, dir.path(), list, removed, ui));
  EXPECT_TRUE(removed);
  EXPECT_EQ(list.current, 1);
}

// "New..." writes every key of the current settings into the new file; the current file stays.
TEST_F(MachinesTest, NewMachineHoldsTheCurrentSettings) {
  const std::string own = machine("own.ini", "[VARNEK]\nMetric=1\n");
  MachineFormat current;
  current.metric = true;
  current.rapidFeed = 123;
  std::vector<std::string> entries{own};
  ASSERT_TRUE(CreateMachineEntry(entries, dir / "new.ini", current, ui));
  EXPECT_EQ(entries.back(), dir / "new.ini");
  EXPECT_EQ(TestFolder::Read(own), "[VARNEK]\nMetric=1\n");
  IniFile made;
  ASSERT_TRUE(made.Load(dir / "new.ini"));
  IniFile all;
  // An empty IniFile filled by WriteMachineKeys gives the full key set, and each key must reach
  // new.ini with the same value; the "-" default makes a missing key fail.
  WriteMachineKeys(current, all, "new.ini");
  for (const std::string& key : all.ReadSection("VARNEK"))
    EXPECT_EQ(made.ReadString("VARNEK", key, "-"), all.ReadString("VARNEK", key, "")) << key;
}

}  // namespace
}  // namespace varnek
