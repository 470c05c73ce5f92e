// The block interpreter: word reading, modal codes, cycles, offsets and shifts.
#include "engine_test_support.h"

#include "engine/gcodes.h"

namespace varnek {
namespace {

// A lathe programs X as a diameter by default, so X50. is kept as the radius 25; U-10. is an
// incremental diameter, so the radius drops by 5 from 25 to 20. With xAxisDiameter off, X50. is
// kept as 50.
TEST(InterpretBlock, LatheDiameterXAndIncrementalU) {
  EngineSetup s(SystemType::Lathe);
  s.Run({"G1 X50. Z-20. F.1"});
  EXPECT_DOUBLE_EQ(s.m().x, 25.0);
  ASSERT_EQ(s.count(), 1u);
  ExpectPoint(s.seg(0).end, -20.0, 25.0, 0.0);  // lathe frame: h = Z, v = X as a radius
  s.Run({"U-10."});
  EXPECT_DOUBLE_EQ(s.m().x, 20.0);
  s.ctx.format.xAxisDiameter = false;
  s.Run({"X50."});
  EXPECT_DOUBLE_EQ(s.m().x, 50.0);
}

// Each G91 block adds its words to where the last one ended: the first ends at (1,1,0), the second
// starts there and ends at (2,2,0).
TEST(InterpretBlock, IncrementalMovesAddUp) {
  EngineSetup s;
  s.Run({"G91 G0 X1. Y1.", "G91 G0 X1. Y1."});
  ASSERT_EQ(s.count(), 2u);
  ExpectPoint(s.seg(0).end, 1, 1, 0);
  ExpectPoint(s.seg(1).start, 1, 1, 0);
  ExpectPoint(s.seg(1).end, 2, 2, 0);
}

// A word without a decimal point is read in units of 0.0001, so X2 becomes 0.0002. A bracketed
// expression gives 2 and is scaled the same way, F10 becomes 0.001, and only Y2. with its point
// stays 2.
TEST(InterpretBlock, ImpliedDecimalsOfCoordinates) {
  EngineSetup s;
  s.Run({"G1 X2 Y2. Z[1+1] F10"});
  EXPECT_DOUBLE_EQ(s.m().x, 0.0002);
  EXPECT_DOUBLE_EQ(s.m().y, 2.0);
  EXPECT_DOUBLE_EQ(s.m().z, 0.0002);
  EXPECT_DOUBLE_EQ(s.m().f, 0.001);
}

// A drill-cycle mode code and the Z level the tool is expected to return to after each hole.
struct CycleCase {
  const char* mode;
  double returnLevel;
};

// From Z2. one G81 block gives four segments: a rapid across at the return level, a rapid down to
// R .1, a feed to Z-1. at F5, and a rapid back up. G99 returns to the R level (0.1) and G98 to the
// initial Z (2.0). The path is cleared first, so only the cycle's segments and its four marks are
// counted.
TEST(InterpretBlock, DrillCycleReturnsToRLevelOrInitialLevel) {
  for (const CycleCase& c : {CycleCase{"G99", 0.1}, CycleCase{"G98", 2.0}}) {
    EngineSetup s;
    s.Run({"G0 X0 Y0 Z2."});
    s.ctx.engine.toolPath.Clear();
    std::string block = std::string(c.mode) + " G81 X1. Y1. Z-1. R.1 F5.";
    s.Run({block.c_str()});
    ASSERT_EQ(s.count(), 4u) << c.mode;
    ExpectPoint(s.seg(0).start, 0, 0, c.returnLevel, c.mode);
    ExpectPoint(s.seg(0).end, 1, 1, c.returnLevel, c.mode);
    ExpectPoint(s.seg(1).end, 1, 1, 0.1, c.mode);
    ExpectPoint(s.seg(2).end, 1, 1, -1.0, c.mode);
    ExpectPoint(s.seg(3).end, 1, 1, c.returnLevel, c.mode);
    EXPECT_EQ(s.seg(0).style, kStyleRapid);
    EXPECT_EQ(s.seg(2).style, kStyleFeed);
    EXPECT_DOUBLE_EQ(s.seg(2).feed, 5.0);
    EXPECT_EQ(s.seg(3).style, kStyleRapid);
    EXPECT_EQ(s.ctx.engine.toolPath.marks().size(), 4u);
  }
}

// The X3. block repeats the cycle at the new hole. Its segment 5 runs across at the initial level
// from the first hole (1,1,2) to (3,1,2), and segment 7 feeds to Z-1. The count is 1 for the G0,
// then 4 for each hole.
TEST(InterpretBlock, NextHoleOfACycleStartsAtTheLastHole) {
  EngineSetup s;
  s.Run({"G0 X0 Y0 Z2.", "G98 G81 X1. Y1. Z-1. R.1 F5.", "X3."});
  ASSERT_EQ(s.count(), 9u);
  ExpectPoint(s.seg(5).start, 1, 1, 2);
  ExpectPoint(s.seg(5).end, 3, 1, 2);
  ExpectPoint(s.seg(7).end, 3, 1, -1);
}

// G80 clears cycleActive and sets R back to kNoR. It draws nothing, so the count stays at 1 + 4,
// and the next X2. starts at Z2 although the G99 hole ended at R .1.
TEST(InterpretBlock, G80EndsTheCycle) {
  EngineSetup s;
  s.Run({"G0 X0 Y0 Z2.", "G99 G81 X1. Y1. Z-1. R.1 F5.", "G80"});
  EXPECT_FALSE(s.shared().cycleActive);
  EXPECT_DOUBLE_EQ(s.m().r, kNoR);
  // Z goes back to the level from before the cycle without a move.
  EXPECT_DOUBLE_EQ(s.m().z, 2.0);
  EXPECT_EQ(s.count(), 5u);
  s.Run({"X2."});
  ASSERT_EQ(s.count(), 6u);
  ExpectPoint(s.seg(5).start, 1, 1, 2);
  ExpectPoint(s.seg(5).end, 2, 1, 2);
}

TEST(InterpretBlock, GandlSwapsArcDirectionAndNegatesCentreWords) {
  EngineSetup s;
  s.ctx.format.gAndL = true;
  s.Run({"G1 X0 Y0 F1.", "G2 X-2. Y0 I1. J0"});
  EXPECT_EQ(s.m().motionG, 3);
  EXPECT_TRUE(s.m().g[3]);
  EXPECT_FALSE(s.m().g[2]);
  EXPECT_DOUBLE_EQ(s.m().i, -1.0);
  ASSERT_EQ(s.count(), 1u);
  const PathSegment a = s.seg(0);
  ASSERT_EQ(a.kind, SegmentKind::Arc);
  ExpectPoint(a.centre, -1, 0, 0);
  // Counter-clockwise from the start (0 degrees) to the end (180 degrees).
  EXPECT_NEAR(a.angle1, 0.0, 1e-4);
  EXPECT_NEAR(a.angle2, 180.0, 1e-4);
}

// In the default format a P of more than four digits is split: the leading digits become the
// repeat count L and the last four the program number, so P12345 gives L1 and P2345. In the Other
// format P stays whole and L stays 0.
TEST(InterpretBlock, LargePCarriesTheRepeatCount) {
  EngineSetup s;
  s.Run({"M98 P12345"});
  EXPECT_DOUBLE_EQ(s.m().l, 1.0);
  EXPECT_DOUBLE_EQ(s.m().p, 2345.0);
  // With L the repeat count is L's; the program number is still the last four digits.
  s.Run({"M98 P12345 L3"});
  EXPECT_DOUBLE_EQ(s.m().l, 3.0);
  EXPECT_DOUBLE_EQ(s.m().p, 2345.0);
  s.ctx.format.codeFormat = CodeFormat::Other;
  s.Run({"M98 P23456"});
  EXPECT_DOUBLE_EQ(s.m().l, 0.0);
  EXPECT_DOUBLE_EQ(s.m().p, 23456.0);
}

// Only the first block moves. G1 F10. has no axis word, the X of G4 is a dwell rather than a move,
// and M3 S100 has no axes.
TEST(InterpretBlock, BlockWithoutMovementDrawsNothing) {
  EngineSetup s;
  s.Run({"G1 X1. F10.", "G1 F10.", "G4 X1.", "M3 S100"});
  EXPECT_EQ(s.count(), 1u);
}

// The I5. alone on its block is not kept. The G2 with R1. works out its own centre from (0,0) to
// (1,1), which gives I 1 and J 0 and a centre at (1,0).
TEST(InterpretBlock, CentreWordsAreNotModal) {
  EngineSetup s;
  s.Run({"G1 X0 Y0 F1.", "I5.", "G2 X1. Y1. R1."});
  EXPECT_NEAR(s.m().i, 1.0, 1e-12);
  EXPECT_NEAR(s.m().j, 0.0, 1e-12);
  ASSERT_EQ(s.count(), 1u);
  ExpectPoint(s.seg(0).centre, 1, 0, 0);
}

// G200 followed by M99 only marks the cycle pending, and the next block draws it in view 2. With
// surface 0, safety 2, depth -10, peck 3, second safety 50 and feed 100, each feed leg starts at
// the safety level 2 and goes 3 deeper than the last (-3, -6, -9, then only to -10), and each is
// followed by a rapid up to 50.
TEST(InterpretBlock, HeidenhainDrillingCycleInTheFrontView) {
  EngineSetup s;
  s.ctx.format.codeFormat = CodeFormat::Heidenhain;
  s.display().view = 2;
  s.Run({"G0 X1. Y1. Z100.", "G200 Q203=0 Q200=2 Q201=-10 Q202=3 Q204=50 Q206=100", "M99"});
  EXPECT_TRUE(s.shared().g200.pending);
  s.ctx.engine.toolPath.Clear();
  s.Run({"G0"});
  ASSERT_EQ(s.count(), 9u);
  const double ends[9] = {2, -3, 50, -6, 50, -9, 50, -10, 50};
  const double starts[9] = {100, 2, -3, 2, -6, 2, -9, 2, -10};
  for (int n = 0; n < 9; ++n) {
    ExpectPoint(s.seg(n).start, 1, 1, starts[n]);
    ExpectPoint(s.seg(n).end, 1, 1, ends[n]);
    const bool feed = n % 2 == 1;
    EXPECT_EQ(s.seg(n).style, feed ? kStyleFeed : kStyleRapid) << n;
    EXPECT_DOUBLE_EQ(s.seg(n).feed, feed ? 100.0 : 0.0) << n;
  }
  EXPECT_FALSE(s.shared().g200.pending);
  EXPECT_DOUBLE_EQ(s.m().z, 50.0);
  EXPECT_TRUE(s.m().g[0]);
  EXPECT_FALSE(s.m().g[1]);
}

// In the default view the pending cycle draws nothing, even after a G0. Once the display is set to
// view 3, the next G0 draws it.
TEST(InterpretBlock, HeidenhainCycleCallWaitsInTheTopViewAndWarnsOfABadPeck) {
  EngineSetup s;
  s.ctx.format.codeFormat = CodeFormat::Heidenhain;
  s.Run({"G200 Q203=0 Q200=2 Q201=-10 Q202=0 Q204=50", "M99", "G0"});
  EXPECT_EQ(s.count(), 0u);
  EXPECT_TRUE(s.shared().g200.pending);
  s.display().view = 3;
  s.Run({"G0"});
  // Rapid to the safety level, one peck to the surface and back, then the full depth.
  EXPECT_EQ(s.count(), 5u);
  ASSERT_EQ(s.ui.infos().size(), 1u);
  EXPECT_EQ(s.ui.infos()[0], "Bad Number in Q202");
}

// The blocks are run in order, then the flag of code in the G or M table is compared with
// expected.
struct FlagCase {
  std::initializer_list<const char*> blocks;
  int code;
  bool g;  // G table (else M table)
  bool expected;
};

// Each case checks how a later code of the same group treats an earlier flag. For example, G42
// then G41 leaves g[40] clear, G28 leaves g[0] set, G81 then G1 sets g[80], G2 is cleared by a
// cycle while G1 is not, and M30 stays set after a G1.
TEST(InterpretBlock, ModalGroups) {
  const FlagCase cases[] = {
      {{"G0", "G1"}, 0, true, false},      {{"G0", "G1"}, 1, true, true},
      {{"G1", "G2 I1."}, 1, true, false},  {{"G3 I1.", "G0"}, 3, true, false},
      {{"G17", "G18"}, 17, true, false},   {{"G18", "G19"}, 18, true, false},
      {{"G90", "G91"}, 90, true, false},   {{"G91", "G90"}, 91, true, false},
      {{"G96", "G97"}, 96, true, false},   {{"G98", "G99"}, 98, true, false},
      {{"G99", "G98"}, 99, true, false},   {{"G66", "G67"}, 66, true, false},
      {{"G16", "G15"}, 16, true, false},   {{"G41 D1", "G40"}, 41, true, false},
      {{"G41 D1", "G42 D1"}, 41, true, false}, {{"G42 D1", "G41 D1"}, 40, true, false},
      {{"G4 P1", "G1"}, 4, true, false},   {{"G28 X0", "X1."}, 28, true, false},
      {{"G28 X0", "X1."}, 0, true, true},  {{"G1", "G28 X0"}, 1, true, true},
      {{"G0", "G31 X1."}, 1, true, true},  {{"G81 Z-1. R1.", "G80"}, 81, true, false},
      {{"G81 Z-1. R1.", "G1"}, 80, true, true}, {{"G81 Z-1. R1.", "G82 Z-1. R1."}, 81, true, false},
      {{"G2 I1.", "G81 Z-1. R1."}, 2, true, false}, {{"G1", "G81 Z-1. R1."}, 1, true, true},
      {{"G200"}, 200, true, true},         {{"G285"}, 285, true, true},
      {{"M3", "M4"}, 3, false, false},     {{"M4", "M5"}, 4, false, false},
      {{"M5", "M3"}, 5, false, false},     {{"M4", "M13"}, 4, false, false},
      {{"M3", "M14"}, 3, false, false},    {{"M13", "M14"}, 13, false, false},
      {{"M8", "M9"}, 8, false, false},     {{"M9", "M8"}, 9, false, false},
      {{"M6", "G1"}, 6, false, false},     {{"M19", "G1"}, 19, false, false},
      {{"M300"}, 300, false, true},        {{"M30", "G1"}, 30, false, true},
  };
  // Every case gets a fresh setup so no flag carries over, and text gathers the blocks for the
  // failure message.
  for (const FlagCase& c : cases) {
    EngineSetup s;
    std::string text;
    for (const char* b : c.blocks) {
      s.Run({b});
      text += std::string(b) + "; ";
    }
    const bool actual = c.g ? s.m().g[c.code] : s.m().m[c.code];
    EXPECT_EQ(actual, c.expected) << text << (c.g ? "G" : "M") << c.code;
  }
}

// G286 lies beyond G285, the highest G code ModalGroups sets. Negative codes and M376 are skipped
// the same way without setting abort.
TEST(InterpretBlock, CodesOutOfRangeAreIgnored) {
  EngineSetup s;
  s.Run({"G286 G-1 M376 M-3 G1.5"});
  EXPECT_TRUE(s.m().g[1]);  // G1.5 reads as code 1
  EXPECT_FALSE(s.ctx.flags.abort);
}

// On a lathe the plane codes G17 and G18 leave their flags unset.
TEST(InterpretBlock, LatheDoesNotSetItsPlaneCodes) {
  EngineSetup s(SystemType::Lathe);
  s.Run({"G17", "G18"});
  EXPECT_FALSE(s.m().g[18]);
  EXPECT_FALSE(s.m().g[17]);
}

// The second argument picks the channel. On channel 2, G40 leaves g[41] set and g[40] clear.
TEST(InterpretBlock, G40OnTheSecondChannelSetsNoFlag) {
  EngineSetup s;
  InterpretBlock(s.ctx, 2, "G41 D1");
  InterpretBlock(s.ctx, 2, "G40");
  EXPECT_FALSE(s.ctx.engine.Machine(2).g[40]);
  EXPECT_TRUE(s.ctx.engine.Machine(2).g[41]);
}

// In the Okuma format M53 sets g[98], and M54 sets g[99] and clears g[98]. G94 clears the
// per-revolution feed set by G95. G183 sets g[83] and starts a cycle, and G180 ends it without
// setting g[80].
TEST(InterpretBlock, OkumaCodes) {
  EngineSetup s(SystemType::Lathe);
  s.ctx.format.codeFormat = CodeFormat::Okuma;
  s.Run({"M53"});
  EXPECT_TRUE(s.m().g[98]);
  s.Run({"M54"});
  EXPECT_TRUE(s.m().g[99]);
  EXPECT_FALSE(s.m().g[98]);
  s.Run({"G95", "G94"});
  EXPECT_FALSE(s.shared().perRevFeed);
  s.Run({"G0 Z5.", "G183 X0 Z-10."});
  EXPECT_TRUE(s.m().g[83]);
  EXPECT_TRUE(s.shared().cycleActive);
  EXPECT_DOUBLE_EQ(s.m().r, 5.0);  // the R level is the Z before the cycle
  s.Run({"G180"});
  EXPECT_FALSE(s.shared().cycleActive);
  EXPECT_FALSE(s.m().g[83]);
  EXPECT_FALSE(s.m().g[80]);
}

// CALL O100 sets m[98] and takes P from the O number, with no L and no repeat count. The T in RTS
// is not read as a tool word.
TEST(InterpretBlock, OkumaCallAndReturnAreNotReadAsWords) {
  EngineSetup s;
  s.ctx.format.codeFormat = CodeFormat::Okuma;
  s.Run({"CALL O100"});
  EXPECT_TRUE(s.m().m[98]);
  EXPECT_DOUBLE_EQ(s.m().p, 100.0);
  EXPECT_DOUBLE_EQ(s.m().l, 0.0);
  EXPECT_EQ(s.shared().repeatCount, 0);
  s.Run({"RTS"});
  EXPECT_TRUE(s.m().m[99]);
  EXPECT_DOUBLE_EQ(s.m().t, 0.0);
}

// The bracketed text of DPRNT is not read as X and Y words, so no position changes and nothing is
// drawn.
TEST(InterpretBlock, MacroOutputHasNoAddresses) {
  EngineSetup s;
  s.Run({"DPRNT[X5 Y6]"});
  EXPECT_DOUBLE_EQ(s.m().x, 0.0);
  EXPECT_DOUBLE_EQ(s.m().y, 0.0);
  EXPECT_EQ(s.count(), 0u);
}

// Under G16, X is a radius and Y an angle in degrees, so X10. Y90. lands at (0,10). G91 Y90. turns
// the angle to 180 degrees, giving (-10,0), and G90 X5. keeps that angle, giving (-5,0). With the
// G52 shift (1,2), radius 5 at angle 0 becomes (6,2).
TEST(InterpretBlock, PolarCoordinates) {
  EngineSetup s;
  s.Run({"G0 X0 Y0", "G16", "G1 X10. Y90. F1."});
  ExpectPoint(s.seg(0).end, 0, 10, 0);
  s.Run({"G91 Y90."});
  ExpectPoint(s.seg(1).end, -10, 0, 0);
  s.Run({"G90 X5."});
  ExpectPoint(s.seg(2).end, -5, 0, 0);
  s.ctx.format.use[kOptG52] = true;
  s.shared().g52Shift = {1.0, 2.0, 0.0};
  s.Run({"G15 G16 Y0"});
  EXPECT_DOUBLE_EQ(s.m().x, 6.0);
  EXPECT_DOUBLE_EQ(s.m().y, 2.0);
}

// Reset puts the tool at the home position, which G28 uses as the reference position. Only the
// axes named in G28 go there, so Y keeps 5 and the end is (100,5,25).
TEST(InterpretBlock, G28GoesToTheReferencePosition) {
  EngineSetup s;
  s.ctx.format.home = {100.0, 50.0, 25.0};
  s.Reset();
  s.Run({"G1 X5. Y5. Z0 F1.", "G28 X0 Z0", "X1."});
  ASSERT_EQ(s.count(), 3u);
  ExpectPoint(s.seg(1).end, 100, 5, 25);
  EXPECT_EQ(s.seg(1).style, kStyleRapid);
  // G0 stays on after G28 until a G1, G2 or G3.
  EXPECT_EQ(s.seg(2).style, kStyleRapid);
}

// G92 X10. makes the current X read as 10 by setting a shift of 10. The next G1 is drawn from 10 +
// 10 = 20 to 1 + 10 = 11. Under G91 the G92 words add to the shift, giving X 11 and Z 2, and g[92]
// is not kept as a mode.
TEST(InterpretBlock, G92SetsTheShiftOnAMill) {
  EngineSetup s;
  s.ctx.format.use[kOptG92G50] = true;
  s.Run({"G92 X10. Y0", "G1 X1. F1."});
  EXPECT_DOUBLE_EQ(s.shared().g92Shift[0], 10.0);
  EXPECT_DOUBLE_EQ(s.shared().g92Shift[1], 0.0);
  ASSERT_EQ(s.count(), 1u);
  ExpectPoint(s.seg(0).start, 20, 0, 0);
  ExpectPoint(s.seg(0).end, 11, 0, 0);
  s.Run({"G91 G92 X1. Z2."});
  EXPECT_DOUBLE_EQ(s.shared().g92Shift[0], 11.0);
  EXPECT_DOUBLE_EQ(s.shared().g92Shift[2], 2.0);
  EXPECT_FALSE(s.m().g[92]);
}

// With kOptG92G50 off, G92 X10. runs as a plain G1 move, and the shift stays 0.
TEST(InterpretBlock, G92WithTheOptionOffIsAMove) {
  EngineSetup s;
  s.Run({"G1 F1.", "G92 X10."});
  EXPECT_EQ(s.count(), 1u);
  EXPECT_DOUBLE_EQ(s.shared().g92Shift[0], 0.0);
}

// G52 X5. Y5. shifts where the current point (0,0) is drawn to (5,5) without a segment, so G1 X1.
// Y1. runs from (5,5) to (6,6).
TEST(InterpretBlock, LocalShiftG52) {
  EngineSetup s;
  s.ctx.format.use[kOptG52] = true;
  s.Run({"G52 X5. Y5.", "G1 X1. Y1. F1."});
  ASSERT_EQ(s.count(), 1u);
  ExpectPoint(s.seg(0).start, 5, 5, 0);
  ExpectPoint(s.seg(0).end, 6, 6, 0);
  EXPECT_EQ(s.m().motionG, 1);
}

// G55 selects workOffsets[1], the code minus 54. The drawn point adds that entry and the program
// offset: X starts at 0 + 10 + 1 = 11 and ends at 1 + 10 + 1 = 12, with Y 20 and Z 0.5.
TEST(InterpretBlock, WorkAndProgramOffsets) {
  EngineSetup s;
  s.ctx.format.use[kOptOffsets] = true;
  s.shared().workOffsets[1] = {10.0, 20.0, 0.0};
  s.shared().programOffset = {1.0, 0.0, 0.5};
  s.Run({"G55", "G1 X1. F1."});
  ASSERT_EQ(s.count(), 1u);
  EXPECT_EQ(s.shared().workOffset, 55);
  ExpectPoint(s.seg(0).start, 11, 20, 0.5);
  ExpectPoint(s.seg(0).end, 12, 20, 0.5);
}

// G68 R90. about the origin turns X1. Y0 into (0,1), or (0,-1) when reverseAxis[2] is set. After
// G69, X2. is drawn unrotated at (2,0).
TEST(InterpretBlock, G68RotatesLaterMoves) {
  for (bool reversed : {false, true}) {
    EngineSetup s;
    s.ctx.format.reverseAxis[2] = reversed;
    s.Run({"G68 X0 Y0 R90.", "G1 X1. Y0 F1."});
    ASSERT_EQ(s.count(), 1u);
    ExpectPoint(s.seg(0).end, 0, reversed ? -1 : 1, 0);
    s.Run({"G69", "X2."});
    ExpectPoint(s.seg(1).end, 2, 0, 0);
  }
}

// Each case needs kOptCheckSyntax and its own warning item, and it must raise exactly one warning.
// The Ok answer lets the run go on, while Cancel sets abort.
TEST(InterpretBlock, SyntaxWarningsOfCodes) {
  struct Case {
    std::initializer_list<const char*> blocks;
    int warning;
    const char* text;
  };
  const Case cases[] = {
      {{"G1 X1. F1."}, kWarnNoSpindle, "G01 without spindle on"},
      // The feed tested is the one before the block (F is read after the G codes).
      {{"M3 F1.", "G1 X1."}, kWarnNoCoolant, "G01 without coolant"},
      {{"G41 D1", "G41 D1"}, kWarnNoG40, "G41 Again Without G40\r\nG41 D1"},
      {{"G42 D1", "G42 D2 X1."}, kWarnNoG40, "G42 Again Without G40\r\nG42 D2 X1."},
      {{"G41 D1", "M6 T2"}, kWarnNoG40, "M6 Without Cancel G41,G42\r\nM6 T2"},
  };
  for (const Case& c : cases) {
    // Both answers are tried in a fresh setup so an abort from one does not carry into the other.
    for (WarningAnswer answer : {WarningAnswer::Ok, WarningAnswer::Cancel}) {
      EngineSetup s;
      s.ui.SetPolicy(answer);
      s.ctx.format.use[kOptCheckSyntax] = true;
      s.ctx.format.useSyntax[c.warning] = true;
      s.Run(c.blocks);
      ASSERT_EQ(s.ui.warnings().size(), 1u) << c.text;
      EXPECT_EQ(s.ui.warnings()[0], c.text);
      EXPECT_EQ(s.ctx.flags.abort, answer == WarningAnswer::Cancel) << c.text;
    }
  }
}

// The warning item alone raises nothing without kOptCheckSyntax. While warnings are suppressed
// nothing is asked, so the Cancel policy cannot set abort.
TEST(InterpretBlock, WarningsNeedCheckSyntaxAndAreNotAskedWhenSuppressed) {
  EngineSetup s;
  s.ctx.format.useSyntax[kWarnNoSpindle] = true;
  s.Run({"G1 X1. F1."});
  EXPECT_TRUE(s.ui.warnings().empty());
  s.ctx.format.use[kOptCheckSyntax] = true;
  s.ctx.flags.warningsSuppressed = true;
  s.ui.SetPolicy(WarningAnswer::Cancel);
  s.Run({"G1 X2."});
  EXPECT_TRUE(s.ui.warnings().empty());
  EXPECT_FALSE(s.ctx.flags.abort);
}

// With kOptPathColorEveryTool, each M6 steps the feed colour to the next palette entry, and after
// four changes it is back to black. prevT keeps the tool before the last change.
TEST(InterpretBlock, ToolChangeStepsTheFeedColour) {
  EngineSetup s;
  s.ctx.format.use[kOptPathColorEveryTool] = true;
  s.Run({"M6 T1"});
  EXPECT_EQ(s.shared().feedColour, PlotColour(255, 0, 0));  // after cyan comes red
  s.Run({"M6 T2", "M6 T3", "M6 T4"});
  EXPECT_EQ(s.shared().feedColour, PlotColour(0, 0, 0));  // after yellow the palette starts again
  EXPECT_DOUBLE_EQ(s.m().prevT, 3.0);
  EXPECT_DOUBLE_EQ(s.m().t, 4.0);
}

// M13 turns on both the spindle and the coolant, M1 stops only the spindle, and M30 clears both.
TEST(InterpretBlock, SpindleAndCoolantState) {
  EngineSetup s;
  s.Run({"M13"});
  EXPECT_TRUE(s.shared().spindleOn);
  EXPECT_TRUE(s.shared().coolantOn);
  s.Run({"M1"});
  EXPECT_FALSE(s.shared().spindleOn);
  EXPECT_TRUE(s.shared().coolantOn);
  s.Run({"M3 M8", "M30"});
  EXPECT_FALSE(s.shared().spindleOn);
  EXPECT_FALSE(s.shared().coolantOn);
}

// On a lathe #5001 holds X as written (the diameter 40), #5002 holds Y and #5003 holds Z.
TEST(InterpretBlock, PositionVariables) {
  EngineSetup s(SystemType::Lathe);
  s.Run({"G0 X40. Z-3. Y1."});
  EXPECT_DOUBLE_EQ(s.ctx.variables.GetVariable(5001), 40.0);
  EXPECT_DOUBLE_EQ(s.ctx.variables.GetVariable(5002), 1.0);
  EXPECT_DOUBLE_EQ(s.ctx.variables.GetVariable(5003), -3.0);
}

// L3 on a move sets a repeat count of 3, and the L of later blocks is ignored while that count is
// pending. For L1E30 the test only requires that the count does not end negative.
TEST(InterpretBlock, RepeatCountFromL) {
  EngineSetup s;
  s.Run({"G91 X1. L3"});
  EXPECT_EQ(s.shared().repeatCount, 3);
  s.Run({"X1. L7"});  // a count is pending: L is ignored
  EXPECT_EQ(s.shared().repeatCount, 3);
  s.shared().repeatCount = 0;
  s.Run({"X1. L1E30"});
  EXPECT_GE(s.shared().repeatCount, 0);
}

// With the option off the call does nothing. With it on, the current point goes to home X and Y
// but keeps Z, and no segment is drawn, so the Z0 block starts at (10,20,1).
TEST(InterpretBlock, GoHomeForNewTool) {
  EngineSetup s;
  s.ctx.format.home = {10.0, 20.0, 30.0};
  s.Reset();
  s.Run({"G1 X1. Y1. Z1. F1."});
  GoHomeForNewTool(s.ctx, 1);
  EXPECT_DOUBLE_EQ(s.m().x, 1.0);  // option off
  s.ctx.format.use[kOptGoHomeForNewTool] = true;
  GoHomeForNewTool(s.ctx, 1);
  s.Run({"Z0"});
  ASSERT_EQ(s.count(), 2u);
  ExpectPoint(s.seg(1).start, 10, 20, 1);
}

// The reset puts the current and previous position at home. It cancels cutter compensation to G40
// and polar mode, clears the M flags and the spindle, selects G54, restores the default feed
// colour, zeroes the program offset and sets R to kNoR.
TEST(ResetMachineState, PutsTheChannelAtHomeAndClearsTheState) {
  EngineSetup s;
  s.ctx.format.home = {1.0, 2.0, 3.0};
  s.Run({"G41 D1 M3 M8 G16", "G1 X5. F1.", "G55"});
  s.shared().programOffset = {1, 1, 1};
  s.shared().feedColour = 0;
  ResetMachineState(s.ctx, 1);
  EXPECT_DOUBLE_EQ(s.m().x, 1.0);
  EXPECT_DOUBLE_EQ(s.m().prevY, 2.0);
  EXPECT_DOUBLE_EQ(s.m().z, 3.0);
  EXPECT_FALSE(s.m().g[41]);
  EXPECT_FALSE(s.m().g[16]);
  EXPECT_TRUE(s.m().g[40]);
  EXPECT_FALSE(s.m().m[3]);
  EXPECT_FALSE(s.shared().spindleOn);
  EXPECT_EQ(s.shared().workOffset, 54);
  EXPECT_EQ(s.shared().feedColour, kFeedColour);
  EXPECT_DOUBLE_EQ(s.shared().programOffset[0], 0.0);
  EXPECT_DOUBLE_EQ(s.m().r, kNoR);
}

}  // namespace
}  // namespace varnek
