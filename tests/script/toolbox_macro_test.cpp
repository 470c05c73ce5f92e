// Toolbox word merge and keystroke macro files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "script/keystroke_macro.h"
#include "script/toolbox.h"

namespace varnek {
namespace {

TEST(ToolboxTest, WordMergeIntoTheCurrentLine) {
  struct Case {
    const char* line;
    const char* word;
    const char* want;
  };
  const Case cases[] = {
      {"G01 X1 M09", "M08", "G01 X1 M08"},
      {"G0 X1", "G1", "G1 X1"},
      {"G0 X1", "G90", "G90 X1"},
      {"G90 G0 X1", "G1", "G90 G1 X1"},  // the G0/G1 pair, not the first G word
      {"X1 G1", "M3", "G1 X1 M3"},       // appended, then in address order
      {"G1 X1 (OLD)", "(NEW)", "G1 X1 (NEW)"},
  };
  for (const Case& c : cases) {
    HeadlessUi ui;
    Context ctx(ui);
    // After merging, the words are put in this address order, which is why "X1 G1" + "M3" becomes
    // "G1 X1 M3".
    ctx.format.addressOrder = "GXM";
    MemoryTextBuffer buffer(c.line);
    ctx.editors.SetSlot(1, &buffer);
    MergeToolboxWordIntoLine(ctx, 1, c.word);
    EXPECT_EQ(buffer.GetLine(1), c.want) << c.line << " + " << c.word;
  }
}

// The first character picks the action; a ";" selects ReplaceSelection, and a plain word is merged
// into the line.
TEST(ToolboxTest, ActionByFirstCharacter) {
  EXPECT_EQ(ToolboxActionOf("@DRILL"), ToolboxAction::Macro);
  EXPECT_EQ(ToolboxActionOf("~HOME"), ToolboxAction::Statement);
  EXPECT_EQ(ToolboxActionOf("*x"), ToolboxAction::HostScript);
  EXPECT_EQ(ToolboxActionOf("&part"), ToolboxAction::ScriptFile);
  EXPECT_EQ(ToolboxActionOf("\"M30\""), ToolboxAction::AppendText);
  EXPECT_EQ(ToolboxActionOf("G0;G1"), ToolboxAction::ReplaceSelection);
  EXPECT_EQ(ToolboxActionOf("M08"), ToolboxAction::MergeWord);
}

TEST(KeystrokeMacroTest, RecordSkipsF4AndCopiesRecordByRecord) {
  testing_files::TestFolder folder;
  MacroRecorder recorder;
  ASSERT_TRUE(recorder.Start(folder / kWorkingMacro));
  // Record takes key, shift and pressed; the F4 record is skipped, so two records reach the file
  // and survive the copy.
  recorder.Record(65, 0, true);
  recorder.Record(kVirtualKeyF4, 0, true);
  recorder.Record(65, 1, false);
  recorder.Stop();
  ASSERT_TRUE(CopyMacroFile(folder / kWorkingMacro, folder / "DRILL.Key"));
  std::vector<KeyRecord> records;
  ASSERT_TRUE(ReadMacroFile(folder / "DRILL.Key", records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].key, 65);
  EXPECT_EQ(records[0].kind, kKeyPressed);
  EXPECT_EQ(records[1].shift, 1);
  EXPECT_EQ(records[1].kind, kKeyReleased);
  // Reading a file that does not exist returns false.
  EXPECT_FALSE(ReadMacroFile(folder / "none.Key", records));
}

TEST(KeystrokeMacroTest, DownAndEnterCountLines) {
  int counter = 5, end = 9;
  for (const KeyRecord& r :
       {KeyRecord{kVirtualKeyDown, 0, kKeyPressed}, KeyRecord{kVirtualKeyDown, 0, kKeyReleased},
        KeyRecord{kVirtualKeyEnter, 0, kKeyPressed}, KeyRecord{65, 0, kKeyPressed}})
    CountPlayedKey(r, counter, end);
  // Of the four records, two raise counter (5 to 7) and one raises end (9 to 10); key 65 changes
  // neither.
  EXPECT_EQ(counter, 7);
  EXPECT_EQ(end, 10);
}

}  // namespace
}  // namespace varnek
