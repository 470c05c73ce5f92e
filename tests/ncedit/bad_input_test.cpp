// Every transformation on lines that break careless code: very long lines, binary bytes, huge
// exponents and runs of signs. Nothing may crash or hang, a value that does not read leaves its
// line as it was, and one undo takes every run back.
#include <functional>

#include "ncedit/address_ops.h"
#include "ncedit/find_replace.h"
#include "ncedit/order_nc.h"
#include "ncedit/reformat.h"
#include "ncedit/renumber.h"
#include "ncedit/rotate_nc.h"
#include "ncedit/tidy.h"
#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

class BadInputTest : public NcEditTest {};

// Builds one line per hazard: a 100001-character word, an 80000-character line of repeated blocks,
// bytes outside ASCII with a NUL whose length 12 is given so the NUL is kept, huge exponents, runs
// of signs and points, unbalanced parentheses and brackets, and a program number run into a
// letter.
std::string badProgram() {
  std::string longWord = "X";
  longWord.append(100000, '9');
  std::string longLine;
  for (int i = 0; i < 10000; ++i) longLine += "G1X1.Y2.";
  return longWord + "\n" + longLine + "\n" + std::string("G1 X\x01\xff\x00 Y(\x80)", 12) +
         "\nX1E999 Y1E999\nX---- Y----\nX-.-. Y..\n(((((\n)))))\nX[[[[1\nO1000O";
}

TEST_F(BadInputTest, EveryOperationLeavesUnreadableValuesAndUndoesInOneStep) {
  struct Case {
    const char* name;
    std::function<void(Context&)> op;
  } cases[] = {
      {"renumber",
       [](Context& c) {
         Renumber(c, 1, {10, 10});
       }},
      {"renumber O blocks",
       [](Context& c) {
         Renumber(c, 1, {10, 10, "N", true, true});
       }},
      {"scale", [](Context& c) { Scale(c, 1, 'Y', 1e300); }},
      {"shift", [](Context& c) { Shift(c, 1, 'X', 1.5); }},
      {"change any",
       [](Context& c) {
         ChangeValue(c, 1, {'X', ChangeMode::Any, 0, 5});
       }},
      {"remove", [](Context& c) { RemoveAddress(c, 1, 'X'); }},
      {"remove comments", [](Context& c) { RemoveAddress(c, 1, '('); }},
      {"switch", [](Context& c) { SwitchAddress(c, 1, 'X', 'Y', true, true); }},
      {"switch axis",
       [](Context& c) {
         SwitchAxis(c, 1, {'Y', 'X', 'Z', true, true, true});
       }},
      {"add spaces", [](Context& c) { AddSpaces(c, 1); }},
      {"remove spaces", [](Context& c) { RemoveSpaces(c, 1); }},
      {"comment", [](Context& c) { Comment(c, 1); }},
      {"uncomment", [](Context& c) { Uncomment(c, 1); }},
      {"reverse", [](Context& c) { ReverseLines(c, 1); }},
      {"remove time", [](Context& c) { RemoveTime(c, 1); }},
      {"rotate",
       [](Context& c) {
         RotateNc(c, 1, {'Z', 0, 0, 0, 33});
       }},
      {"order",
       [](Context& c) {
         OrderNc(c, 1, {"GXY", "XY", true, true});
       }},
      {"reformat",
       [](Context& c) {
         Reformat(c, 1, {2, false, false, false});
       }},
      {"replace all",
       [](Context& c) {
         FindState s;
         s.text = "9";
         s.replacement = "99";
         ReplaceAll(c, 1, s);
       }},
  };
  // Built once, so every case starts from a fresh load of the same text.
  const std::string program = badProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(program);
    ctx.format.letters2 = ctx.format.letters1;
    c.op(ctx);
    // Values that do not read are left as they were.
    for (int n = 1; n <= buffer.LineCount(); ++n) {
      const std::string_view line = buffer.GetLine(n);
      if (line.find("X----") != std::string_view::npos) {
        EXPECT_NE(line.find("Y----"), std::string_view::npos);
      }
    }
    // An operation that changed nothing leaves nothing to undo; either way the text must match the
    // original afterwards, and no further step may remain, so each run records at most one undo
    // step.
    if (buffer.CanUndo()) buffer.Undo();
    EXPECT_EQ(Text(), program);
    EXPECT_FALSE(buffer.CanUndo());
  }
}

// Each line has one X value that does not read, next to a readable Y1.; the operation must leave
// the line as it was and must not mark the buffer modified.
TEST_F(BadInputTest, UnreadableValuesStayAsTheyWere) {
  struct Case {
    const char* line;
    std::function<void(Context&)> op;
  } cases[] = {
      {"X---- Y1.", [](Context& c) { Scale(c, 1, 'X', 2); }},
      {"X1.2.3 Y1.", [](Context& c) { Shift(c, 1, 'X', 2); }},
      {"X-.-. Y1.",
       [](Context& c) {
         ChangeValue(c, 1, {'X', ChangeMode::Any, 0, 5});
       }},
      {"G1 X--1 Y1.",
       [](Context& c) {
         RotateNc(c, 1, {'Z', 0, 0, 0, 90});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Load(c.line);
    c.op(ctx);
    EXPECT_EQ(Text(), c.line);
    EXPECT_FALSE(buffer.IsModified());
  }
}

}  // namespace
}  // namespace varnek
