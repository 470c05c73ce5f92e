/*
 * Tests the main window's text and colour helpers and the tool-sequence list. The text helpers
 * cover position readouts per system type, window and application captions, and the quit question.
 * The colour helpers cover when the command is shown navy and palette values read from storage.
 * The tool-sequence list is built from comment text in a program buffer, with its scrolling steps.
 */
#include "prefs/shell.h"

#include <gtest/gtest.h>

#include "base/memory_text_buffer.h"
#include "format/machine_format.h"
#include "prefs/tool_sequence.h"

namespace varnek {
namespace {

TEST(PositionText, LatheShowsDiameterAndSign) {
  MachineFormat f;
  f.systemType = SystemType::Mill;
  // A mill shows all three axes, and zero prints as .0 without a leading digit.
  EXPECT_EQ(PositionText(f, 1.5, -2.0, 0.0), "X1.5 Y-2.0 Z.0");
  f.systemType = SystemType::Lathe;
  f.xAxisDiameter = true;
  // On a lathe the Y value is left out; with xAxisDiameter X shows 1.25 as 2.5, and latheMinus
  // then flips its sign.
  EXPECT_EQ(PositionText(f, 1.25, 9.0, -3.0), "X2.5 Z-3.0");
  f.latheMinus = true;
  EXPECT_EQ(PositionText(f, 1.25, 9.0, -3.0), "X-2.5 Z-3.0");
  f.xAxisDiameter = false;
  f.latheMinus = false;
  EXPECT_EQ(PositionText(f, 1.25, 9.0, .5), "X1.25 Z.5");
}

TEST(WindowCaption, DrawingProgramAndTurretFiles) {
  MachineFormat f;
  // Without twin turrets only the first program shows. The drawing goes in brackets and the
  // program in parentheses, after two leading blanks.
  EXPECT_EQ(WindowCaption(f, "/d/a.cdl", "/p/b.nc", "/p/c.nc"), "  [/d/a.cdl] (/p/b.nc)");
  f.twinTurrets = true;
  f.codeFormat = CodeFormat::Fanuc;
  // Twin turrets with Fanuc code show both programs; with Okuma only the first.
  EXPECT_EQ(WindowCaption(f, "", "/p/b.nc", "/p/c.nc"), "  [] (/p/b.nc /p/c.nc)");
  f.codeFormat = CodeFormat::Okuma;
  EXPECT_EQ(WindowCaption(f, "", "/p/b.nc", "/p/c.nc"), "  [] (/p/b.nc)");
  EXPECT_EQ(ApplicationTitle("/p/b.nc"), "b.nc");
  EXPECT_EQ(ApplicationTitle(""), "Varnek");
  EXPECT_EQ(QuitQuestionText("NC File: /p/b.nc"), "Warning - file not saved.\r\nNC File: /p/b.nc\r\nDo you want to save?");
}

TEST(CommandShownNavy, OffsetsOptionAndAProgramOffset) {
  MachineFormat f;
  // Nothing is navy until the offsets option is on, and then only when a program offset is
  // non-zero.
  EXPECT_FALSE(CommandShownNavy(f, {1.0, 0.0, 0.0}));
  f.use[kOptOffsets] = true;
  EXPECT_FALSE(CommandShownNavy(f, {0.0, 0.0, 0.0}));
  EXPECT_TRUE(CommandShownNavy(f, {0.0, 0.0, -0.5}));
}

TEST(Colours, StoredValuesAndPalettes) {
  // Small values select palette colours; a larger stored value has its byte order turned, so
  // 0x0000FF gives 0xFF0000.
  EXPECT_EQ(BackgroundRgb(0), 0x000000u);
  EXPECT_EQ(BackgroundRgb(1), 0xFFFFFFu);
  EXPECT_EQ(BackgroundRgb(2), 0x00FF00u);
  EXPECT_EQ(BackgroundRgb(3), 0xC0DCC0u);
  EXPECT_EQ(BackgroundRgb(0x0000FF), 0xFF0000u);  // stored as blue-green-red
  EXPECT_EQ(StoredColourRgb(8421504), 0x808080u);
  EXPECT_EQ(HighlightRgb(5), 0xFF8000u);
  EXPECT_EQ(HighlightRgb(3), 0x008000u);
  // A highlight index outside the palette gives 0.
  EXPECT_EQ(HighlightRgb(9), 0u);
  MachineFormat f;
  f.systemType = SystemType::Edm;
  EXPECT_EQ(SystemTypeText(f), "EDM");
}

TEST(ToolSequence, EntriesHintsAndScrolling) {
  MemoryTextBuffer b("O1\n(TL 1: 10MM END MILL)\nG0\n(TM 2)\n(TL 3: C:/T/3)\nX(TL 4:DRILL 5) Y\n(TS 1)\n");
  // TL and TM comments become entries with their 1-based line and the text after the colon as
  // hint. The TS line is not one, and a TL in mid-line still counts.
  const ToolSequence seq = BuildToolSequence(b, '(', ')');
  ASSERT_EQ(seq.entries.size(), 4u);
  EXPECT_EQ(seq.entries[0].line, 2);
  EXPECT_EQ(seq.entries[0].hint, "10MM END MILL");
  EXPECT_EQ(seq.entries[1].hint, "");
  EXPECT_EQ(seq.entries[2].hint, "");  // ":/" reads as ":\" - a folder, no description
  EXPECT_EQ(seq.entries[3].hint, "DRILL 5");
  // Lines are numbered from 1, and 0 means the text was not found.
  EXPECT_EQ(FindLineWithText(b, "(TM 2)"), 4);
  EXPECT_EQ(FindLineWithText(b, "(TM 9)"), 0);

  std::string many;
  for (int i = 0; i < 60; ++i) many += "(TL " + std::to_string(i) + ")\n";
  // Sixty TL lines give only fifty entries.
  EXPECT_EQ(BuildToolSequence(MemoryTextBuffer(many), '(', ')').entries.size(), 50u);
  // A step down from entry 1 moves to 6, and from 36 it only reaches 37, keeping the last fourteen
  // of fifty in view. A step up from 3 stops at 1, and with ten entries nothing moves.
  EXPECT_EQ(ScrollToolSequence(1, 1, 50), 6);
  EXPECT_EQ(ScrollToolSequence(36, 1, 50), 37);  // not past the last 14 entries
  EXPECT_EQ(ScrollToolSequence(3, -1, 50), 1);
  EXPECT_EQ(ScrollToolSequence(1, 1, 10), 1);    // everything fits
}

}  // namespace
}  // namespace varnek
