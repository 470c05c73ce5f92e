/*
 * Checks the low-level text file helpers on bytes and on disk: splitting on any mix of CR, LF and
 * CRLF, mapping stored numbers to line-break styles, atomic replacement, reading bytes with an
 * error reason, and read-only and age queries. Tests that touch disk each make their own
 * TestFolder.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace varnek {
namespace {

using testing_files::TestFolder;

// CRLF is one break, while CR CR and LF CR are two. A final break starts no new line, and NULs
// stay unless skipNulls removes them.
TEST(SplitLines, AnyLineBreak) {
  struct Case {
    std::string bytes;
    bool skipNulls;
    std::vector<std::string> lines;
  } cases[] = {
      {"", false, {}},
      {"A", false, {"A"}},
      {"A\r\nB\rC\nD", false, {"A", "B", "C", "D"}},
      {"A\r\n", false, {"A"}},                  // a final break starts no line
      {"A\n\n", false, {"A", ""}},
      {"\r\n\r\n", false, {"", ""}},
      {"A\r\rB", false, {"A", "", "B"}},        // CR CR is two breaks
      {"A\n\rB", false, {"A", "", "B"}},        // LF CR too
      {std::string("X\0Y\nZ", 5), false, {std::string("X\0Y", 3), "Z"}},
      {std::string("X\0Y\n\0", 5), true, {"XY", ""}},
      {"\xff\xe9\x80", false, {"\xff\xe9\x80"}},  // bytes stay bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(SplitLines(c.bytes, c.skipNulls), c.lines);
  }
}

TEST(LineBreakStyle, StoredValues) {
  // Stored values 1, 2 and 3 give CRLF, CR and LF; 0 and 4 fall back to CRLF.
  EXPECT_EQ(LineBreakText(LineBreakStyleFrom(1)), "\r\n");
  EXPECT_EQ(LineBreakText(LineBreakStyleFrom(2)), "\r");
  EXPECT_EQ(LineBreakText(LineBreakStyleFrom(3)), "\n");
  EXPECT_EQ(LineBreakText(LineBreakStyleFrom(4)), "\r\n");
  EXPECT_EQ(LineBreakText(LineBreakStyleFrom(0)), "\r\n");
}

TEST(WriteFileAtomic, ReplacesWholeAndKeepsPermissions) {
  TestFolder dir;
  const std::string path = dir / "p.nc";
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, "one\r\n", error)) << error;
  EXPECT_EQ(TestFolder::Read(path), "one\r\n");
  // Permissions are narrowed between the two writes, and the replacing write must keep exactly
  // these bits.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_TRUE(WriteFileAtomic(path, std::string("two\0\n", 5), error)) << error;
  EXPECT_EQ(TestFolder::Read(path), std::string("two\0\n", 5));
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  // No temporary file is left beside it.
  int files = 0;
  // Only regular files are counted, so any leftover temporary file beside p.nc would make the
  // count 2.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST(WriteFileAtomic, MissingFolderFailsAndLeavesNothing) {
  TestFolder dir;
  std::string error;
  // A missing folder fails with an error text and is not created as a side effect.
  EXPECT_FALSE(WriteFileAtomic(dir / "gone/p.nc", "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FolderExists(dir / "gone"));
}

TEST(ReadFileBytes, FailuresGiveTheReason) {
  TestFolder dir;
  std::string bytes = "kept", error;
  // A failed read leaves the output string as it was, and the error carries the system's reason
  // text.
  EXPECT_FALSE(ReadFileBytes(dir / "missing.nc", bytes, error));
  EXPECT_EQ(bytes, "kept");
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_FALSE(ReadFileBytes(dir.path(), bytes, error));  // a folder is no file
  TestFolder::Write(dir / "p.nc", std::string("a\0b", 3));
  ASSERT_TRUE(ReadFileBytes(dir / "p.nc", bytes, error));
  EXPECT_EQ(bytes, std::string("a\0b", 3));
}

TEST(FileState, ReadOnlyAndAge) {
  TestFolder dir;
  const std::string path = dir / "p.nc";
  EXPECT_FALSE(IsReadOnlyFile(path));
  // A missing file reads as not read-only, with age 0; once written, its age is positive.
  EXPECT_EQ(FileAge(path), 0);
  TestFolder::Write(path, "x");
  EXPECT_FALSE(IsReadOnlyFile(path));
  EXPECT_GT(FileAge(path), 0);
  TestFolder::MakeReadOnly(path);
  EXPECT_TRUE(IsReadOnlyFile(path));
  EXPECT_TRUE(FileExists(path));
  // FileExists is false for a folder, and FolderExists is true for it.
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_TRUE(FolderExists(dir.path()));
}

}  // namespace
}  // namespace varnek
