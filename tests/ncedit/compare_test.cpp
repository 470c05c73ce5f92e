#include "ncedit/compare.h"

#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

TEST(LineHash, Crc32OfTheSqueezedLowerCasedLine) {
  EXPECT_EQ(LineHash(""), 0u);
  EXPECT_EQ(LineHash("123456789"), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(LineHash("G01 X1.5"), LineHash("g01x1.5"));
  EXPECT_EQ(LineHash("G01\tX1"), LineHash("G01X1"));
  EXPECT_NE(LineHash("G01 X1"), LineHash("G01 X2"));
}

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

class CompareFilesTest : public NcEditTest {
protected:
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

TEST_F(CompareFilesTest, FewerThanTwoLinesDoesNothing) {
  Load("A");
  second.LoadText("A\nB");
  CompareResult result;
  std::vector<std::pair<int, LineMark>> marks;
  EXPECT_FALSE(CompareFiles(ctx, result, marks));
  EXPECT_EQ(Text(), "A");
  EXPECT_FALSE(second.IsModified());
}

}  // namespace
}  // namespace varnek
