/*
 * Tests three line transformations on the program in slot 1. RotateNc turns plane words and arc
 * centre words through an angle about an axis and a centre, and can make rotated copies of a
 * selection. OrderNc sorts address words into a given letter order and strips values repeated from
 * earlier lines. Reformat rewrites words into the destination letter formats held in letters2 and
 * converts arc centres and R and centre words. LoadReformatTarget reads that destination from a
 * machine file.
 */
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
    // The options are the axis, the centre's three coordinates and the angle in degrees. Rotating
    // X2 Y1 by 180 about (1,1) gives X0 Y1.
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
  // With the original kept, three copies at 90, 180 and 270 degrees follow the selected line, and
  // one undo removes them all.
  RotateNc(ctx, 1, {'Z', 0, 0, 0, 90}, 3, true);
  EXPECT_EQ(Text(), "N1\nG01 X1. Y0\nG01 X0Y1.\nG01 X-1.Y0\nG01 X0Y-1.\nM30");
  buffer.Undo();
  EXPECT_EQ(Text(), "N1\nG01 X1. Y0\nM30");
  // Without the original: the selected lines are the first copy.
  Select(2, 2);
  // Without the original, the selected line becomes the first copy, turned 90 degrees, and the
  // second copy follows it at 180.
  RotateNc(ctx, 1, {'Z', 0, 0, 0, 90}, 2, false);
  EXPECT_EQ(Text(), "N1\nG01 X0Y1.\nG01 X-1.Y0\nM30");
  // Copies need a selection.
  Load("G01 X1. Y0");
  // With no selection, no copies are made and the line is left as it was.
  RotateNc(ctx, 1, {'Z', 0, 0, 0, 90}, 2, true);
  EXPECT_EQ(Text(), "G01 X1. Y0");
}

class OrderNcTest : public NcEditTest {};

TEST_F(OrderNcTest, SortAndStrip) {
  struct Case {
    const char* name;
    const char* program;
    // The options are the letter order, the letters whose repeated values are stripped, whether to
    // sort, and whether to strip.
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
  // Arc type 2 turns the centre offset I5. from start X10. into the absolute centre I15. A zero
  // value is written without its point.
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
  // ArcType=2 sets the arc type, RAD clears xAxisDiameter, and the X format gives letters2 three
  // decimal places.
  testing_files::TestFolder::Write(path, "[VARNEK]\nArcType=2\nXAxisDimension=RAD\nX=0000.000,0,1,1\n");
  ReformatTarget t;
  ASSERT_TRUE(LoadReformatTarget(path, ctx.format, t));
  EXPECT_EQ(t.arcType, 2);
  EXPECT_FALSE(t.xAxisDiameter);
  EXPECT_EQ(ctx.format.letters2['X' - 'A'].decimalPlaces, 3);
  // A file that is missing makes LoadReformatTarget return false, and letters2 then equals
  // letters1.
  EXPECT_FALSE(LoadReformatTarget(folder / "missing.ini", ctx.format, t));
  EXPECT_EQ(ctx.format.letters2, ctx.format.letters1);
}

// Reformat with "Include Change R - IJK": every case runs over the whole program and checks
// its last line.
struct ArcWordsCase {
  const char* name;
  bool lathe;
  bool sourceR;  // the current machine's Arc Output is 'R'
  // Arc type written by the destination. Type 1 gives centres relative to the arc start and type 2
  // gives absolute centres, as the two "G0 X10." style cases differ.
  int targetArcType;
  const char* program;
  const char* lastLine;
};

class ReformatArcWordsTest : public NcEditTest, public ::testing::WithParamInterface<ArcWordsCase> {};

TEST_P(ReformatArcWordsTest, ConvertsTheArc) {
  const ArcWordsCase& c = GetParam();
  ctx.format.systemType = c.lathe ? SystemType::Lathe : SystemType::Mill;
  ctx.format.xAxisDiameter = true;
  ctx.format.use[kOptArcR] = c.sourceR;
  ctx.format.letters2 = ctx.format.letters1;
  // The target's arc form is taken opposite to the source's, through !c.sourceR, so each case
  // converts between R and centre words.
  ReformatTarget target{c.targetArcType, true, false, !c.sourceR, true};
  Load(c.program);
  EXPECT_TRUE(Reformat(ctx, 1, target));
  // Only the last line is checked, because it holds the arc that was converted.
  EXPECT_EQ(buffer.GetLine(buffer.LineCount()), c.lastLine);
}

// From (0,0) to (1,1) with R1., G2's short arc has its centre at (1,0), giving I1.J0. R-1. takes
// the long arc, centred at (0,1). A chord of 4 exceeds 2R, so the R word is kept. On a lathe X2.
// is a diameter, a radius of 1.
const ArcWordsCase kArcWordsCases[] = {
    // R to centre words: the short arc for R > 0, the long one for R < 0, in each plane.
    {"G2_R_to_IJ", false, true, 1, "G0 X0 Y0\nG2 X1. Y1. R1.", "G2 X1. Y1. I1.J0"},
    {"G2_negative_R_long_arc", false, true, 1, "G0 X0 Y0\nG2 X1. Y1. R-1.", "G2 X1. Y1. I0J1."},
    {"G3_R_to_IJ", false, true, 1, "G0 X0 Y0\nG3 X1. Y1. R1.", "G3 X1. Y1. I0J1."},
    {"modal_G2_after_move", false, true, 1, "G2 X0 Y0 R1.\nX1. Y1. R1.", "X1. Y1. I1.J0"},
    {"G18_R_to_IK", false, true, 1, "G0 X0 Z0\nG18 G2 X1. Z1. R1.", "G18 G2 X1. Z1. I0K1."},
    {"G19_R_to_JK", false, true, 1, "G0 Y0 Z0\nG19 G3 Y1. Z1. R1.", "G19 G3 Y1. Z1. J0K1."},
    {"absolute_centre_destination", false, true, 2, "G0 X10. Y0\nG2 X11. Y1. R1.", "G2 X11. Y1. I11.J0"},
    {"lathe_diameter_R_to_IK", true, true, 1, "G0 X0 Z0\nG2 X2. Z1. R1.", "G2 X2. Z1. I0K1."},
    {"R_too_small_kept", false, true, 1, "G0 X0 Y0\nG2 X4. Y0 R1.", "G2 X4. Y0 R1."},
    {"R_on_a_line_move_kept", false, true, 1, "G0 X0 Y0\nG1 X1. R.5", "G1 X1. R.5"},
    // Centre words to R: negative beyond 180 degrees; a full circle keeps its centre words.
    {"IJ_to_R", false, false, 1, "G0 X0 Y0\nG2 X1. Y1. I1. J0", "G2 X1. Y1. R1."},
    {"IJ_to_negative_R", false, false, 1, "G0 X0 Y0\nG3 X1. Y1. I1. J0", "G3 X1. Y1. R-1."},
    {"half_circle_positive_R", false, false, 1, "G0 X0 Y0\nG2 X2. Y0 I1. J0", "G2 X2. Y0 R1."},
    {"full_circle_kept", false, false, 1, "G0 X0 Y0\nG2 X0 Y0 I1. J0", "G2 X0 Y0 I1. J0"},
    {"G18_IK_to_R", false, false, 1, "G0 X0 Z0\nG18 G2 X1. Z1. I0 K1.", "G18 G2 X1. Z1. R1."},
    {"lathe_diameter_IK_to_R", true, false, 1, "G0 X0 Z0\nG2 X2. Z1. I0 K1.", "G2 X2. Z1. R1."},
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, ReformatArcWordsTest, ::testing::ValuesIn(kArcWordsCases),
                         [](const ::testing::TestParamInfo<ArcWordsCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(ReformatTest, ArcWordsStayWhenBothMachinesWriteTheSame) {
  ctx.format.letters2 = ctx.format.letters1;
  ctx.format.use[kOptArcR] = true;
  // Both machines write R, so the R arc is left as it was.
  target.arcOutputR = true;
  target.changeArcWords = true;
  Load("G0 X0 Y0\nG2 X1. Y1. R1.");
  EXPECT_TRUE(Reformat(ctx, 1, target));
  EXPECT_EQ(buffer.GetLine(2), "G2 X1. Y1. R1.");
}

}  // namespace
}  // namespace varnek
