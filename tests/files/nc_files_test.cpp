/*
 * Runs the NC file operations against a fresh temporary folder and a headless UI that records the
 * prompt, info messages and warnings. The operations covered are saving (line breaks, revisions,
 * backups, read-only targets, missing folders), date stamping, merging, saving a selection,
 * writing the editor file and loading. Most tests build a MemoryTextBuffer, call one entry point,
 * then read the bytes back with TestFolder::Read and check the buffer's modified flag and the UI's
 * messages. The last two tests need no folder and cover the dialog filters and the change watch.
 */
#include "files/nc_files.h"

#include <gtest/gtest.h>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "test_folder.h"

namespace varnek {
namespace {

using testing_files::TestFolder;

std::vector<std::string> linesOf(const TextBuffer& b) {
  std::vector<std::string> lines;
  for (int n = 1; n <= b.LineCount(); ++n) lines.emplace_back(b.GetLine(n));
  return lines;
}

class NcFilesTest : public ::testing::Test {
protected:
  TestFolder dir;
  HeadlessUi ui;
  NcFileOptions options;
  // path() ends with "/", and names given without a folder, such as "sub" or "nothere" below, are
  // completed into this folder.
  void SetUp() override { options.folder = dir.path(); }
};

TEST_F(NcFilesTest, SaveWritesTheLineBreakStyle) {
  const struct {
    LineBreakStyle style;
    // Each style's break follows every line, the empty third line included, so three lines give
    // three breaks and no break is left out at the end.
    const char* bytes;
  } cases[] = {{LineBreakStyle::CrLf, "G0\r\nX1\r\n\r\n"}, {LineBreakStyle::Cr, "G0\rX1\r\r"}, {LineBreakStyle::Lf, "G0\nX1\n\n"}};
  for (const auto& c : cases) {
    MemoryTextBuffer buffer("G0\nX1\n\n");
    ASSERT_EQ(buffer.LineCount(), 3);
    // Marked modified so the assertion below can see a successful save clear the flag.
    buffer.SetModified(true);
    options.lineBreaks = c.style;
    std::string path = dir / "part.nc";
    // "d, t" is the date text for stamping; this buffer holds no directive, so the bytes are not
    // changed by it.
    ASSERT_TRUE(SaveFile(path, buffer, options, ui, "d, t"));
    EXPECT_EQ(TestFolder::Read(path), c.bytes);
    EXPECT_FALSE(buffer.IsModified());
    EXPECT_EQ(ui.prompt(), "Saved NC:" + path);
  }
}

TEST_F(NcFilesTest, RevisionsGiveNumberedFiles) {
  // SaveFile rewrites path to the name it wrote, so three saves walk part.0.nc, part.1.nc,
  // part.2.nc and leave path on the last one. Options left at their defaults write CRLF, as the
  // expected bytes show.
  options.useRevisions = true;
  MemoryTextBuffer buffer("G0 X1\n");
  std::string path = dir / "part.nc";
  TestFolder::Write(path, "old\r\n");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SaveFile(path, buffer, options, ui, "d, t"));
  EXPECT_EQ(path, dir / "part.2.nc");
  for (const char* name : {"part.0.nc", "part.1.nc", "part.2.nc"}) {
    EXPECT_EQ(TestFolder::Read(dir / name), "G0 X1\r\n") << name;
  }
  EXPECT_EQ(TestFolder::Read(dir / "part.nc"), "old\r\n");  // the original is never overwritten
}

TEST_F(NcFilesTest, BackupBesideTheFileOrInTheBackupFolder) {
  // The first save copies the file on disk to part.bak, replacing the older .bak. Once
  // backupFolder is set, the copy goes into that folder under the file's own name and part.bak is
  // left alone.
  options.saveBackup = true;
  MemoryTextBuffer buffer("NEW\n");
  std::string path = dir / "part.nc";
  TestFolder::Write(path, "FIRST\r\n");
  TestFolder::Write(dir / "part.bak", "OLDER\r\n");
  ASSERT_TRUE(SaveFile(path, buffer, options, ui, "d, t"));
  EXPECT_EQ(TestFolder::Read(dir / "part.bak"), "FIRST\r\n");
  EXPECT_EQ(TestFolder::Read(path), "NEW\r\n");

  std::filesystem::create_directories(dir / "backups");
  options.backupFolder = dir / "backups";
  // Changing a line gives the second save new content, so the backup can be told apart from the
  // file it replaces.
  buffer.SetLine(1, "NEWER");
  ASSERT_TRUE(SaveFile(path, buffer, options, ui, "d, t"));
  EXPECT_EQ(TestFolder::Read(dir / "backups/part.nc"), "NEW\r\n");
  EXPECT_EQ(TestFolder::Read(dir / "part.bak"), "FIRST\r\n");
  EXPECT_TRUE(ui.infos().empty());
}

TEST_F(NcFilesTest, ReadOnlyBackupIsReportedAndTheSaveGoesOn) {
  options.saveBackup = true;
  MemoryTextBuffer buffer("NEW\n");
  std::string path = dir / "part.nc";
  TestFolder::Write(path, "FIRST\r\n");
  TestFolder::Write(dir / "part.bak", "KEEP\r\n");
  TestFolder::MakeReadOnly(dir / "part.bak");
  // A read-only .bak is reported once with kReadOnlyBackup, stays as it was, and the file itself
  // is still written.
  ASSERT_TRUE(SaveFile(path, buffer, options, ui, "d, t"));
  EXPECT_EQ(ui.infos(), std::vector<std::string>{std::string(kReadOnlyBackup)});
  EXPECT_EQ(TestFolder::Read(dir / "part.bak"), "KEEP\r\n");
  EXPECT_EQ(TestFolder::Read(path), "NEW\r\n");
}

TEST_F(NcFilesTest, ReadOnlyTargetIsNotWritten) {
  MemoryTextBuffer buffer("NEW\n");
  buffer.SetModified(true);
  std::string path = dir / "part.nc";
  TestFolder::Write(path, "FIRST\r\n");
  TestFolder::MakeReadOnly(path);
  // Sets a prompt so the test can see that a refused save clears it rather than leaving it or
  // showing "Saved".
  ui.SetPrompt("before");
  EXPECT_FALSE(SaveFile(path, buffer, options, ui, "d, t"));
  EXPECT_EQ(TestFolder::Read(path), "FIRST\r\n");
  EXPECT_TRUE(buffer.IsModified());
  EXPECT_EQ(ui.prompt(), "");
  EXPECT_EQ(ui.infos(), std::vector<std::string>{std::string(kReadOnlyTarget)});
  // SaveAsFile and WriteEditorFile refuse the same read-only target, and none of the three calls
  // touches the file.
  EXPECT_FALSE(SaveAsFile(path, buffer, options, ui));
  EXPECT_FALSE(WriteEditorFile(buffer, path, options, ui));
  EXPECT_EQ(TestFolder::Read(path), "FIRST\r\n");
}

TEST_F(NcFilesTest, VanishedFolderIsASaveError) {
  MemoryTextBuffer buffer("NEW\n");
  buffer.SetModified(true);
  std::string path = dir / "gone/part.nc";
  // A folder that does not exist fails with an "Error Saving:" prompt, and the buffer stays
  // modified because nothing was written.
  EXPECT_FALSE(SaveFile(path, buffer, options, ui, "d, t"));
  EXPECT_EQ(ui.prompt(), "Error Saving:" + path);
  EXPECT_TRUE(buffer.IsModified());
}

TEST_F(NcFilesTest, DateStampOnlyInTheFirstLines) {
  // Line 3 carries the directive in a short and in a long program; line 12 of a long one does not count.
  MemoryTextBuffer shortProgram("O1\nN1\n(TDT old)\nG0\n");
  // The text after "TDT " up to the end character ')' is replaced; the return value counts the
  // lines stamped.
  EXPECT_EQ(StampDate(shortProgram, '(', ')', "2024-05-01, 10:20:30"), 1);
  EXPECT_EQ(shortProgram.GetLine(3), "(TDT 2024-05-01, 10:20:30)");

  std::string text;
  for (int i = 1; i <= 20; ++i) text += (i == 3 || i == 11 || i == 12) ? "(TDT x)\n" : "G1 X" + std::to_string(i) + "\n";
  MemoryTextBuffer longProgram(text);
  // The caret and the top visible line are set to values that the stamp must leave in place.
  longProgram.SetCaret(15, 2);
  longProgram.SetTopVisibleLine(9);
  EXPECT_EQ(StampDate(longProgram, '(', ')', "D, T"), 2);
  EXPECT_EQ(longProgram.GetLine(3), "(TDT D, T)");
  EXPECT_EQ(longProgram.GetLine(11), "(TDT D, T)");
  EXPECT_EQ(longProgram.GetLine(12), "(TDT x)");
  EXPECT_EQ(longProgram.CaretLine(), 15);
  EXPECT_EQ(longProgram.CaretColumn(), 2);
  EXPECT_EQ(longProgram.TopVisibleLine(), 9);

  // Without an end character nothing closes the comment.
  MemoryTextBuffer semicolon("G0\n;TDT\n;TDT old\n");
  // With '\0' as the end character, the rest of the line after "TDT " is replaced.
  EXPECT_EQ(StampDate(semicolon, ';', '\0', "D, T"), 1);
  EXPECT_EQ(semicolon.GetLine(3), ";TDT D, T");
  EXPECT_EQ(semicolon.GetLine(2), ";TDT");  // "TDT " needs its blank
}

TEST_F(NcFilesTest, SaveStampsTheDate) {
  MemoryTextBuffer buffer("%\nO100\n(TDT)\n(TDT )\n");
  std::string path = dir / "p.nc";
  // "(TDT)" has no blank after TDT and is left as it is; "(TDT )" takes the date passed to
  // SaveFile.
  ASSERT_TRUE(SaveFile(path, buffer, options, ui, "1.2.2025, 08:00"));
  EXPECT_EQ(TestFolder::Read(path), "%\r\nO100\r\n(TDT)\r\n(TDT 1.2.2025, 08:00)\r\n");
}

TEST_F(NcFilesTest, MergeInsertsAfterTheCaretLine) {
  // The merged file mixes CR and LF breaks, and both split lines.
  TestFolder::Write(dir / "sub.nc", "S1\rS2\n");
  MemoryTextBuffer buffer("A\nB\nC\n");
  buffer.SetCaret(2, 0);
  ASSERT_TRUE(MergeFile("sub", buffer, options, ui, false));  // completed with folder and extension
  EXPECT_EQ(linesOf(buffer), (std::vector<std::string>{"A", "B", "S1", "S2", "C"}));
  EXPECT_EQ(buffer.CaretLine(), 4);
  ASSERT_TRUE(MergeFile(dir / "sub.nc", buffer, options, ui, true));
  EXPECT_EQ(linesOf(buffer), (std::vector<std::string>{"A", "B", "S1", "S2", "C", "S1", "S2"}));
  MemoryTextBuffer empty;
  // Merging into an empty buffer yields exactly the file's lines, with no empty line ahead of
  // them.
  ASSERT_TRUE(MergeFile("sub", empty, options, ui, false));
  EXPECT_EQ(linesOf(empty), (std::vector<std::string>{"S1", "S2"}));
}

TEST_F(NcFilesTest, MergeOfAMissingFileChangesNothing) {
  MemoryTextBuffer buffer("A\n");
  EXPECT_FALSE(MergeFile("nothere", buffer, options, ui, false));
  // The info names the completed path, and the buffer is neither changed nor marked modified.
  EXPECT_EQ(ui.infos(), std::vector<std::string>{dir / "nothere.nc" + "\r\nNot Found"});
  EXPECT_EQ(linesOf(buffer), std::vector<std::string>{"A"});
  EXPECT_FALSE(buffer.IsModified());
}

TEST_F(NcFilesTest, SaveSelectionWritesTheSelectedLines) {
  MemoryTextBuffer buffer("1\n2\n3\n4\n");
  const std::string path = dir / "sel.nc";
  buffer.SetCaret(2, 0);
  // A bare caret counts as no selection: the call reports kNoLinesSelected and creates no file.
  EXPECT_FALSE(SaveSelection(path, buffer, options, ui));
  EXPECT_EQ(ui.infos(), std::vector<std::string>{std::string(kNoLinesSelected)});
  EXPECT_FALSE(FileExists(path));
  buffer.Select(2, 0, 3, 1);
  ASSERT_TRUE(SaveSelection(path, buffer, options, ui));
  EXPECT_EQ(TestFolder::Read(path), "2\r\n3\r\n");
  EXPECT_EQ(ui.prompt(), "Saved: " + path);
  // Escape while writing: the target stays as it was.
  buffer.Select(1, 0, 4, 1);
  // Escape is pressed partway through the write; the failed save leaves the previous selection
  // file byte for byte.
  ui.PressEscapeAfter(2);
  EXPECT_FALSE(SaveSelection(path, buffer, options, ui));
  EXPECT_EQ(TestFolder::Read(path), "2\r\n3\r\n");
}

TEST_F(NcFilesTest, EditorFileLeavesOutEmptyLines) {
  // Empty lines, including the trailing one, are dropped from the editor file, and the save clears
  // the modified flag.
  MemoryTextBuffer buffer("A\n\nB\n\n");
  buffer.SetModified(true);
  const std::string path = dir / "e.nc";
  ASSERT_TRUE(WriteEditorFile(buffer, path, options, ui));
  EXPECT_EQ(TestFolder::Read(path), "A\r\nB\r\n");
  EXPECT_FALSE(buffer.IsModified());
}

TEST_F(NcFilesTest, LoadReadsAnyLineBreakAndKeepsTextOnFailure) {
  HeadlessUi ctxUi;
  Context ctx(ctxUi);
  MemoryTextBuffer buffer("KEEP\n");
  ctx.editors.SetSlot(1, &buffer);
  const std::string path = dir / "mixed.nc";
  // The length is given explicitly so the embedded NUL and the 'E' after it reach the file.
  TestFolder::Write(path, std::string("A\r\nB\rC\nD\0E", 10));

  // With the last argument true, a missing file fails without any info; with false, one info
  // naming the file is shown. Both leave the buffer's text.
  EXPECT_FALSE(LoadIntoEditor(ctx.editors, 1, dir / "none.nc", options, ui, true));  // silent at start-up
  EXPECT_TRUE(ui.infos().empty());
  EXPECT_FALSE(LoadIntoEditor(ctx.editors, 1, dir / "none.nc", options, ui, false));
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_NE(ui.infos()[0].find("none.nc"), std::string::npos);
  EXPECT_EQ(linesOf(buffer), std::vector<std::string>{"KEEP"});

  ASSERT_TRUE(LoadIntoEditor(ctx.editors, 1, path, options, ui, false));
  EXPECT_EQ(linesOf(buffer), (std::vector<std::string>{"A", "B", "C", std::string("D\0E", 3)}));
  EXPECT_FALSE(buffer.IsModified());
  EXPECT_EQ(buffer.CaretLine(), 1);
  options.skipNulls = true;
  ASSERT_TRUE(LoadIntoEditor(ctx.editors, 1, path, options, ui, false));
  EXPECT_EQ(buffer.GetLine(4), "DE");
}

TEST(NcFileDialogs, FiltersAndDefaultExtension) {
  // Three filters: the NC extension, text files, and all files; an empty extension makes the first
  // pattern "*.*".
  const auto filters = NcFileFilters("tap");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].caption, "NC Files (*.tap)");
  EXPECT_EQ(filters[0].pattern, "*.tap");
  EXPECT_EQ(filters[1].caption, "Text files (*.TXT)");
  EXPECT_EQ(filters[2].pattern, "*.*");
  EXPECT_EQ(NcFileFilters("")[0].pattern, "*.*");
  EXPECT_EQ(WithNcExtension("/a/part", "nc"), "/a/part.nc");
  // The extension is added only when the name has none and the given extension is neither "*" nor
  // empty.
  EXPECT_EQ(WithNcExtension("/a/part.x", "nc"), "/a/part.x");
  EXPECT_EQ(WithNcExtension("/a/part", "*"), "/a/part");
  EXPECT_EQ(WithNcExtension("/a/part", ""), "/a/part");
}

TEST(ChangeWatch, AsksOnlyForNewerFilesOutsideTheSaveWindow) {
  ChangeWatch watch;
  // Only a time newer than the one remembered asks. Between SaveStarted and SaveWindowEnded
  // nothing asks, and while handling is set nothing asks either.
  watch.Remember(100);
  EXPECT_FALSE(watch.ShouldAsk(100));
  EXPECT_TRUE(watch.ShouldAsk(101));
  watch.SaveStarted();
  EXPECT_FALSE(watch.ShouldAsk(200));
  watch.SaveWindowEnded();
  EXPECT_TRUE(watch.ShouldAsk(200));
  watch.SetHandling(true);
  EXPECT_FALSE(watch.ShouldAsk(200));
}

}  // namespace
}  // namespace varnek
