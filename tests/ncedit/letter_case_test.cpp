/*
 * Tests HasLowerCaseWord, which finds lower-case address words outside comments, and UpperCaseCode
 * and UpperCaseRange, which upper-case code but keep comments as written. It also tests
 * NoMoveMessage, which after a plot without moves names the line from which lower-case words
 * start. ProgramSetup builds a headless context with one program in slot 1; its Plot resets the
 * plot, clears the tool path, runs the whole program and returns the number of moves.
 */
#include "ncedit/letter_case.h"

#include <gtest/gtest.h>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "engine/plot_driver.h"

namespace varnek {
namespace {

TEST(LetterCase, LowerCaseAddressWordsOutsideComments) {
  MachineFormat format;
  struct Case {
    const char* line;
    bool lower;
  } cases[] = {
      {"g1 x2.5 y-1", true},
      {"G1 X2.5 Y-1", false},
      {"G1 x.5", true},
      {"n10 G1", true},
      {"G1 X#1 y#2", true},
      {"G1 Z+1. f+5", true},
      {"(go to x1)", false},
      {"G1 X1 (feed f10)", false},
      {"M30 ; end", false},
      {"#1=sin[30]", false},
      {"(unclosed g1 x1", false},
      {"G0 X1 ) g1 x2", true},
      {"abc1", false},
      {"", false},
      {"%", false},
  };
  // A comment left open runs to the end of the line, so "(unclosed g1 x1" has no code words. A
  // stray ")" opens nothing, so "g1 x2" after it counts. "abc1" and "#1=sin[30]" are not taken as
  // address words.
  for (const Case& c : cases) EXPECT_EQ(HasLowerCaseWord(c.line, format), c.lower) << c.line;
  // With ';' as the comment start and no end character, the comment runs to the end of the line.
  format.commentChar = ';';
  format.endCommentChar = '\0';
  EXPECT_FALSE(HasLowerCaseWord("G1 X1 ;g1 x2 to the end", format));
  EXPECT_TRUE(HasLowerCaseWord("g1 X1 ;comment", format));
}

TEST(LetterCase, UpperCaseKeepsCommentsAsWritten) {
  MachineFormat format;
  EXPECT_EQ(UpperCaseCode("g1 x2.5 (tool one) f10. (mm)", format), "G1 X2.5 (tool one) F10. (mm)");
  // "sub" lies outside any comment, so it is upper-cased along with the address words.
  EXPECT_EQ(UpperCaseCode("o100 sub", format), "O100 SUB");
  EXPECT_EQ(UpperCaseCode("(all comment)", format), "(all comment)");
}

struct ProgramSetup {
  HeadlessUi ui;
  Context ctx{ui};
  MemoryTextBuffer program;

  explicit ProgramSetup(const char* text) {
    program.AdoptText(std::string(text));
    ctx.editors.SetSlot(1, &program);
  }
  std::size_t Plot() {
    ResetPlot(ctx);
    ctx.engine.toolPath.Clear();
    RunPlot(ctx, PlotMode::All);
    return ctx.engine.toolPath.size();
  }
};

TEST(LetterCase, UpperCaseRangeIsOneUndoStep) {
  ProgramSetup s("g0 x1 y1 (first)\nG1 X2.\ng1 y2.\n");
  EXPECT_EQ(UpperCaseRange(s.ctx.editors, 1, {1, 3}, s.ctx.format), 2);
  EXPECT_EQ(s.program.Text(), "G0 X1 Y1 (first)\nG1 X2.\nG1 Y2.");
  s.program.Undo();
  EXPECT_EQ(s.program.Text(), "g0 x1 y1 (first)\nG1 X2.\ng1 y2.");
  EXPECT_FALSE(s.program.CanUndo());
}

TEST(LetterCase, ARunWithoutMovesSaysWhy) {
  ProgramSetup s("%\n(part)\ng0 x1 y1\ng1 x2. f10.\nM30\n");
  EXPECT_EQ(s.Plot(), 0u);
  EXPECT_EQ(NoMoveMessage(s.ctx, 1, 0),
            "No move: address words in lower case from line 3 on; Edit > Upper Case makes them upper case");
  // Upper case, the same program plots; a run with moves has nothing to say.
  UpperCaseRange(s.ctx.editors, 1, {1, s.ctx.editors.LineCount(1)}, s.ctx.format);
  // Once upper-cased, the same program yields its two moves and no message.
  EXPECT_EQ(s.Plot(), 2u);
  EXPECT_EQ(NoMoveMessage(s.ctx, 1, 0), "");
  // A program without moves and without lower-case words gives no reason.
  ProgramSetup quiet("%\n(nothing here)\nM30\n");
  EXPECT_EQ(quiet.Plot(), 0u);
  EXPECT_EQ(NoMoveMessage(quiet.ctx, 1, 0), "");
}

}  // namespace
}  // namespace varnek
