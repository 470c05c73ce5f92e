#include "../files/test_folder.h"
#include "ncedit/order_nc.h"
#include "ncedit/reformat.h"
#include "ncedit/rotate_nc.h"
#include "ncedit_fixture.h"

namespace varnek {
namespace {

using ncedit_testing::NcEditTest;

class RotateNcTest : public NcEditTest {};

TEST_F(RotateNcTest, LinesOfThePartsExamples) {
  struct Case {
    const char* name;
    const char* program;
    RotateOptions options;
    const char* expected;
  } cases[] = {
      {"quarter turn, missing Y appended", "G01 X1. Y0\nG01 X2.", {'Z', 0, 0, 0, 90}, "G01 X0Y1.\nG01 X0Y2."},
      {"arc with R gets no centre words", "G02 X1. Y0 R1.", {'Z', 0, 0, 0, 90}, "G02 X0Y1.R1."},
      {"arc centre words rotate about 0", "G02 X1. Y0 I1. J0", {'Z', 0, 0, 0, 90}, "G02 X0Y1.I0J1."},
      {"angle 0 appends missing words", "G01 X1.\nG01 Y2.", {'Z', 0, 0, 0, 0}, "G01 X1.Y0\nG01 Y2.X1."},
      {"about a centre", "G00 X2. Y1.", {'Z', 1, 1, 0, 180}, "G00 X0Y1."},
      {"about X", "G01 Y1. Z0", {'X', 0, 0, 0, 90}, "G01 Y0Z1."},
      {"comment kept at the end", "G01 X1. (A) Y0", {'Z', 0, 0, 0, 90}, "G01 X0Y1.(A)"},
      {"lines without plane words untouched", "G01 Z5\nM30", {'Z', 0, 0, 0, 90}, "G01 Z5\nM30"},
      {"unreadable value leaves the line", "G01 X1.2.3 Y0", {'Z', 0, 0, 0, 90}, "G01 X1.2.3 Y0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.program);
    RotateNc(ctx, 1, c.options);
    EXPECT_EQ(Text(), c.expected);
  }
}

TEST_F(RotateNcTest, CopyAndRotateWithTheOriginalLeft) {
  Load("N1\nG01 X1. Y0\nM30");
  Select(2, 2);
  RotateNc(ctx, 1, {'Z', 0, 0, 0, 90}, 3, true);
  EXPECT_EQ(Text(), "N1\nG01 X1. Y0\nG01 X0Y1.\nG01 X-1.Y0\nG01 X0Y-1.\nM30");
  buffer.Undo();
  EXPECT_EQ(Text(), "N1\nG01 X1. Y0\nM30");
  // Without the original: the selected lines are the first copy.
  Select(2, 2);
  RotateNc(ctx, 1, {'Z', 0, 0, 0, 90}, 2, false);
  EXPECT_EQ(Text(), "N1\nG01 X0Y1.\nG01 X-1.Y0\nM30");
  // Copies need a selection.
  Load("G01 X1. Y0");
  RotateNc(ctx, 1, {'Z', 0, 0, 0, 90}, 2, true);
  EXPECT_EQ(Text(), "G01 X1. Y0");
}

class OrderNcTest : public NcEditTest {};

TEST_F(OrderNcTest, SortAndStrip) {
  struct Case {
    const char* name;
    const char* program;
    OrderOptions options;
    const char* expected;
  } cases[] = {
      {"order", "Y2 X1 G01", {"GXYZ", "", true, false}, "G01X1 Y2 "},
      {"G words together", "X1 G90 Y2 G01 M3", {"GXY", "", true, false}, "G90 G01 X1 Y2 M3"},
      {"others alphabetical", "T1 M6 X1", {"X", "", true, false}, "X1M6 T1 "},
      {"brackets", "Y[#1+2] X1", {"XY", "", true, false}, "X1Y[#1+2] "},
      {"comment last", "Y2 (A) X1", {"XY", "", true, false}, "X1Y2  (A)"},
      {"text outside words kept", "X1 #1=5", {"XY", "", true, false}, "X1 #1=5"},
      {"percent kept", "%", {"XY", "", true, false}, "%"},
      {"strip repeats", "G01 X1 Y1\nG01 X1 Y2\nX2 Y2", {"", "XY", false, true}, "G01 X1 Y1\nG01 Y2\nX2 "},
      {"first line never stripped", "X0", {"", "X", false, true}, "X0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.program);
    OrderNc(ctx, 1, c.options);
    EXPECT_EQ(Text(), c.expected);
  }
}

TEST_F(OrderNcTest, BadValueAskedAndCancelEndsTheRun) {
  ctx.format.use[kOptCheckSyntax] = true;
  ctx.format.useSyntax[kWarnBadValue] = true;
  ui.SetPolicy(WarningAnswer::Cancel);
  Load("X1..2\nX1\nX1");
  OrderNc(ctx, 1, {"", "X", false, true});
  ASSERT_EQ(ui.warnings().size(), 1u);
  EXPECT_EQ(ui.warnings()[0], "Bad Character in Value\r\n1..2");
  EXPECT_EQ(Text(), "X1..2\nX1\nX1");
}

class ReformatTest : public NcEditTest {
protected:
  ReformatTarget target;
};

TEST_F(ReformatTest, LetterFormatsOfTheDestination) {
  ctx.format.letters2 = ctx.format.letters1;
  LetterFormat& x = ctx.format.letters2['X' - 'A'];
  x.integerPlaces = 4;
  x.decimalPlaces = 3;
  x.decimalPoint = false;
  x.leadingZeros = true;
  x.trailingZeros = true;
  Load("G01 X1.5 Y2.\nO1234\nPOPEN\nGOTO5 X1.");
  Select(1, 3);
  EXPECT_TRUE(Reformat(ctx, 1, target));
  EXPECT_EQ(Text(), "G1 X0001500 Y2.\nO1234\nPOPEN\nGOTO5 X1.");
}

TEST_F(ReformatTest, IncrementalToAbsoluteArcCentres) {
  ctx.format.letters2 = ctx.format.letters1;
  ctx.format.systemType = SystemType::Mill;
  target.arcType = 2;
  Load("G01 X10. Y0\nG2 X20. Y0. I5. J0.");
  EXPECT_TRUE(Reformat(ctx, 1, target));
  EXPECT_EQ(buffer.GetLine(2), "G2 X20. Y0 I15. J0");
}

TEST_F(ReformatTest, LetterOFurtherOnStopsTheRun) {
  ctx.format.letters2 = ctx.format.letters1;
  Load("X1.\nGOTO 5\nX2");
  EXPECT_FALSE(Reformat(ctx, 1, target));
  EXPECT_EQ(Text(), "X1.\nGOTO 5\nX2");
  ASSERT_FALSE(ui.infos().empty());
  EXPECT_EQ(ui.infos().back(), "Letter \"O\" Not Allowed");
  EXPECT_EQ(buffer.CaretLine(), 3);
}

TEST_F(ReformatTest, TargetReadFromTheMachineFile) {
  testing_files::TestFolder folder;
  const std::string path = folder / "dest.ini";
  testing_files::TestFolder::Write(path, "[VARNEK]\nArcType=2\nXAxisDimension=RAD\nX=0000.000,0,1,1\n");
  ReformatTarget t;
  ASSERT_TRUE(LoadReformatTarget(path, ctx.format, t));
  EXPECT_EQ(t.arcType, 2);
  EXPECT_FALSE(t.xAxisDiameter);
  EXPECT_EQ(ctx.format.letters2['X' - 'A'].decimalPlaces, 3);
  EXPECT_FALSE(LoadReformatTarget(folder / "missing.ini", ctx.format, t));
  EXPECT_EQ(ctx.format.letters2, ctx.format.letters1);
}

}  // namespace
}  // namespace varnek
