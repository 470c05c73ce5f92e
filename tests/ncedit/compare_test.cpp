/*
 * Tests line comparison. LineHash reduces a line to a CRC-32 of its text with blanks removed and
 * letters lower-cased. CompareLines and CompareHashes line two sequences up into same, modified,
 * deleted and added records. CompareFiles applies the result to the editors in slots 1 and 2,
 * adding and dropping blank lines so that matching lines share a line number, and returns marks. A
 * cancel callback polled during the search, or Escape from the UI, ends a run with no records and
 * leaves both editors unmodified.
 */
#include "ncedit/compare.h"

#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

TEST(LineHash, Crc32OfTheSqueezedLowerCasedLine) {
  EXPECT_EQ(LineHash(""), 0u);
  EXPECT_EQ(LineHash("123456789"), 0xCBF43926u);  // the CRC-32 check value
  // Blanks and letter case do not change the hash, so "G01 X1.5" and "g01x1.5" hash alike.
  EXPECT_EQ(LineHash("G01 X1.5"), LineHash("g01x1.5"));
  // A tab counts as a blank, like a space.
  EXPECT_EQ(LineHash("G01\tX1"), LineHash("G01X1"));
  EXPECT_NE(LineHash("G01 X1"), LineHash("G01 X2"));
}

// Turns each record into its text form, such as "same 1 1" or "deleted 2 0", where 0 marks the
// side without a line. A whole result then compares as one vector.
std::vector<std::string> recordTexts(const CompareResult& r) {
  std::vector<std::string> out;
  for (const CompareRecord& rec : r.records) out.push_back(CompareRecordText(rec));
  return out;
}

TEST(CompareLines, Records) {
  using V = std::vector<std::string_view>;
  using S = std::vector<std::string>;
  struct Case {
    const char* name;
    V a, b;
    S records;
    int changes;
  } cases[] = {
      {"blanks and case", {"G01 X1", "Y2"}, {"g01x1", " y 2"}, {"same 1 1", "same 2 2"}, 0},
      {"modified", {"A", "B", "C"}, {"A", "X", "C"}, {"same 1 1", "modified 2 2", "same 3 3"}, 1},
      {"deleted", {"A", "B", "C"}, {"A", "C"}, {"same 1 1", "deleted 2 0", "same 3 2"}, 1},
      {"added", {"A", "C"}, {"A", "B", "C"}, {"same 1 1", "added 0 2", "same 2 3"}, 1},
      {"two deleted one added",
       {"A", "B", "C", "D"},
       {"A", "X", "D"},
       {"same 1 1", "modified 2 2", "deleted 3 0", "same 4 3"},
       2},
      {"blank lines take no part", {"A", "", "B"}, {"A", " ", "B"}, {"same 1 1", "same 3 3"}, 0},
      {"all new", {"A"}, {"B", "C"}, {"modified 1 1", "added 0 2"}, 2},
      {"empty", {}, {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CompareResult r = CompareLines(c.a, c.b);
    EXPECT_EQ(recordTexts(r), c.records);
    EXPECT_EQ(r.Changes(), c.changes);
  }
}

// Two sequences without a line in common: the search for them takes millions of comparisons.
void disjoint(std::vector<uint32_t>& a, std::vector<uint32_t>& b) {
  // The values come from disjoint ranges, 0..799 and 100000..100799, so no hash matches and every
  // line pair has to be searched.
  for (uint32_t i = 0; i < 800; ++i) {
    a.push_back(i);
    b.push_back(100000 + i);
  }
}

TEST(CompareHashes, CancelStopsTheSearchAndGivesNoRecords) {
  std::vector<uint32_t> a, b;
  disjoint(a, b);
  int asked = 0;
  // The callback counts its calls and never returns true, so this run completes and pairs all 800
  // lines as modified.
  const CompareResult full = CompareHashes(a, b, [&asked] { return ++asked < 0; });
  EXPECT_EQ(full.modified, 800);
  ASSERT_GT(asked, 2);  // a whole search asks many times, so a stop at the second is midway
  asked = 0;
  // Returning true on the second call stops the search at once. The callback is not asked a third
  // time, and the result is empty and flagged cancelled.
  const CompareResult stopped = CompareHashes(a, b, [&asked] { return ++asked == 2; });
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(stopped.records.empty());
  EXPECT_EQ(stopped.Changes(), 0);
}

class CompareFilesTest : public NcEditTest {
protected:
  // The second editor goes into slot 2, beside the fixture's program in slot 1.
  CompareFilesTest() { ctx.editors.SetSlot(2, &second); }
  MemoryTextBuffer second;
};

TEST_F(CompareFilesTest, EditorsAreLinedUpAndMarked) {
  Load("A\n\nB\nC\nD");
  second.LoadText("A\nX\nD\nE");
  CompareResult result;
  std::vector<std::pair<int, LineMark>> marks;
  ASSERT_TRUE(CompareFiles(ctx, result, marks));
  EXPECT_EQ(Text(), "A\nB\nC\nD\n");
  EXPECT_EQ(second.Text(), "A\nX\n\nD\nE");
  const std::vector<std::pair<int, LineMark>> expected{
      {2, LineMark::Modified}, {3, LineMark::Deleted}, {5, LineMark::Added}};
  EXPECT_EQ(marks, expected);
  EXPECT_EQ(ui.prompt(), "Changes=3");
  // One undo in each editor takes back its whole alignment.
  buffer.Undo();
  second.Undo();
  EXPECT_EQ(Text(), "A\n\nB\nC\nD");
  EXPECT_EQ(second.Text(), "A\nX\nD\nE");
}

TEST_F(CompareFilesTest, SpacesAndCaseOnlyGiveNoChanges) {
  Load("G01 X1\nY2");
  second.LoadText("g01x1\ny2");
  CompareResult result;
  std::vector<std::pair<int, LineMark>> marks;
  ASSERT_TRUE(CompareFiles(ctx, result, marks));
  EXPECT_EQ(ui.prompt(), "Changes=0");
  EXPECT_TRUE(marks.empty());
}

TEST_F(CompareFilesTest, EscapeMidwayLeavesBothEditorsUntouched) {
  std::vector<uint32_t> a, b;
  disjoint(a, b);
  // One program has an empty line and the other a line holding a single space; neither counts as a
  // line to compare.
  std::string one = "A\n\n", two = "B\n \n";
  for (size_t i = 0; i < a.size(); ++i) {
    one += "X" + std::to_string(a[i]) + "\n";
    two += "Y" + std::to_string(b[i]) + "\n";
  }
  Load(one);
  second.LoadText(two);
  const std::string before1 = Text(), before2 = second.Text();
  ui.PressEscapeAfter(1);  // the second look at the keyboard sees Escape
  CompareResult result;
  std::vector<std::pair<int, LineMark>> marks;
  // Escape makes CompareFiles return false with the result cancelled and the abort flag set. No
  // text, modified flag, mark or prompt is left behind.
  EXPECT_FALSE(CompareFiles(ctx, result, marks));
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(ctx.flags.abort);
  EXPECT_EQ(Text(), before1);
  EXPECT_EQ(second.Text(), before2);
  EXPECT_FALSE(buffer.IsModified());
  EXPECT_FALSE(second.IsModified());
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(ui.prompt(), "");
}

TEST_F(CompareFilesTest, FewerThanTwoLinesDoesNothing) {
  Load("A");
  second.LoadText("A\nB");
  CompareResult result;
  std::vector<std::pair<int, LineMark>> marks;
  // With a single line in the first editor, CompareFiles returns false and neither editor changes.
  EXPECT_FALSE(CompareFiles(ctx, result, marks));
  EXPECT_EQ(Text(), "A");
  EXPECT_FALSE(second.IsModified());
}

}  // namespace
}  // namespace varnek
