/*
 * Tests the twin-turret routines, which split one file into two programs held in editor slots 1
 * and 2, pad the two so their sync marks stand on the same line, join them back, check sync
 * numbers, and load one file per turret. The fixture enables twin turrets with the Okuma code
 * format, which single tests switch to Fanuc or Other. TurretParts bundles the context's editors,
 * lexer, format, flags and plot line with the UI, so every routine acts on the fixture's buffers a
 * and b.
 */
#include "files/twin_turret.h"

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

class TwinTurretTest : public ::testing::Test {
protected:
  TestFolder dir;
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer a, b;
  // Declared after ctx, a and b because members are initialized in declaration order, and
  // TurretParts takes references into ctx.
  TurretParts parts{ctx.editors, ctx.lexer, ctx.format, ui, ctx.flags, &ctx.plot.plotLine};

  void SetUp() override {
    ctx.format.twinTurrets = true;
    ctx.format.codeFormat = CodeFormat::Okuma;
    ctx.editors.SetSlot(1, &a);
    ctx.editors.SetSlot(2, &b);
  }
  std::string join() {
    std::string text;
    // EXPECT_TRUE rather than ASSERT, so a failed join is reported and the test still compares
    // whatever text came back.
    EXPECT_TRUE(JoinTurretText(parts, LineBreakStyle::Lf, text));
    return text;
  }
};

// Split, sync and join give back a file that splits into the same two programs.
TEST_F(TwinTurretTest, SplitSyncJoinRoundTrip) {
  const std::string file =
      "O100\nG13 P1\nX1\nP501\nX2\nG13 P2\nX3\nP502\nG14 P1\nZ1\nZ2\nZ3\nP501\nZ4\nG14 P2\nP502\nZ5\n";
  SplitTurretText(parts, file, false);
  // SyncTurrets pads the programs split from this file until both have the same length, with each
  // P501 and P502 on matching lines.
  SyncTurrets(parts);
  const auto firstA = linesOf(a), firstB = linesOf(b);
  ASSERT_EQ(firstA.size(), firstB.size());
  const std::string joined = join();
  // The padding lines added by the sync are not written, so the joined text holds no empty line.
  EXPECT_EQ(joined.find("\n\n"), std::string::npos);
  // Splitting the joined text gives back the synced programs, and joining again reproduces the
  // same bytes.
  SplitTurretText(parts, joined, false);
  EXPECT_EQ(linesOf(a), firstA);
  EXPECT_EQ(linesOf(b), firstB);
  EXPECT_EQ(join(), joined);
  // Every mark of turret B stands opposite its partner.
  for (int n = 1; n <= b.LineCount(); ++n) {
    if (b.GetLine(n).find("P50") != std::string_view::npos) {
      EXPECT_EQ(a.GetLine(n), b.GetLine(n)) << n;
    }
  }
}

TEST_F(TwinTurretTest, FanucSyncKeepsUnmodifiedEditorsClean) {
  ctx.format.codeFormat = CodeFormat::Fanuc;
  a.AdoptText("X1\nM500\nX2\n");
  b.AdoptText("Z1\nZ2\nZ3\nM500\n");
  a.SetModified(false);
  b.SetModified(false);
  ctx.plot.plotLine = 7;
  SyncTurrets(parts);
  EXPECT_EQ(linesOf(a), (std::vector<std::string>{"X1", "", "", "M500", "X2"}));
  EXPECT_EQ(linesOf(b), (std::vector<std::string>{"Z1", "Z2", "Z3", "M500", ""}));
  // Both editors were clean before the sync and stay clean after it, and the plot line is reset
  // from 7 to 1.
  EXPECT_FALSE(a.IsModified());
  EXPECT_FALSE(b.IsModified());
  EXPECT_EQ(ctx.plot.plotLine, 1);
}

// A number below its predecessor is a warning; Cancel ends the check and sets the abort flag.
TEST_F(TwinTurretTest, NumberCheckWarnsAndCancelStops) {
  a.AdoptText("P510\nP501\nP501\nend\n");
  b.AdoptText("P20\nP10\nend\n");
  // Under the default answer, P501 after P510 warns as out of order, the second P501 warns as a
  // duplicate in turret A, and the check returns true.
  EXPECT_TRUE(CheckSyncNumbers(parts, 'P'));
  EXPECT_EQ(ui.warnings(), (std::vector<std::string>{"P Number out of Order in\r\nP501",
                                                     "Duplicate P Number in A turret\r\nP501"}));
  ui.ClearMessages();
  ui.SetPolicy(WarningAnswer::Cancel);
  // With the Cancel answer, the first warning ends the check, which returns false and sets the
  // abort flag.
  EXPECT_FALSE(CheckSyncNumbers(parts, 'P'));
  EXPECT_EQ(ui.warnings().size(), 1u);
  EXPECT_TRUE(ctx.flags.abort);
}

TEST_F(TwinTurretTest, JoinNeverReplacesAReadOnlyFile) {
  SplitTurretText(parts, "G13 P1\nX1\nG14 P1\nZ1\n", false);
  const std::string path = dir / "part.nc";
  TestFolder::Write(path, "old\n");
  TestFolder::MakeReadOnly(path);
  NcFileOptions options;
  // The join refuses a read-only target with the message below, leaves the file's bytes as they
  // were, and shows no prompt.
  EXPECT_FALSE(JoinTurretFile(parts, path, options));
  EXPECT_EQ(ui.infos().back(), "Existing File is Read Only\r\nMust Save by Different Name");
  EXPECT_EQ(TestFolder::Read(path), "old\n");
  EXPECT_EQ(ui.prompt(), "");
}

// The Fanuc form loads each turret's file into its slot; another code format only evens them out.
TEST_F(TwinTurretTest, LoadsTwoFilesIntoTheSlots) {
  TestFolder::Write(dir / "a.nc", "X1\nM500\n");
  TestFolder::Write(dir / "b.nc", "Z1\nZ2\nM500\nZ3\n");
  NcFileOptions options;
  ctx.format.codeFormat = CodeFormat::Fanuc;
  ASSERT_TRUE(LoadTurretPrograms(parts, dir / "a.nc", dir / "b.nc", options));
  EXPECT_EQ(linesOf(a), (std::vector<std::string>{"X1", "", "M500", ""}));
  EXPECT_EQ(linesOf(b), (std::vector<std::string>{"Z1", "Z2", "M500", "Z3"}));
  ctx.format.codeFormat = CodeFormat::Other;
  ASSERT_TRUE(LoadTurretPrograms(parts, dir / "a.nc", dir / "b.nc", options));
  // Under Other, A is only padded at its end to B's length, and a missing second file makes the
  // load fail.
  EXPECT_EQ(linesOf(a), (std::vector<std::string>{"X1", "M500", "", ""}));
  EXPECT_FALSE(LoadTurretPrograms(parts, dir / "a.nc", dir / "missing.nc", options));
}

}  // namespace
}  // namespace varnek
