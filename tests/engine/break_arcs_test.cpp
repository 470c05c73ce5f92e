// Break Arcs: radius checks and splitting at quadrant points.
#include "engine_test_support.h"

#include "base/memory_text_buffer.h"
#include "engine/break_arcs.h"

namespace varnek {
namespace {

// Lines are numbered from 1, so this returns the whole buffer in order.
std::vector<std::string> textLines(const MemoryTextBuffer& b) {
  std::vector<std::string> out;
  for (int n = 1; n <= b.LineCount(); ++n) out.emplace_back(b.GetLine(n));
  return out;
}

TEST(BreakArcs, SplitsAtTheQuadrantPointsItCrosses) {
  EngineSetup s;
  // The arc about (0, 0) of radius 10 runs from 10 to 100 degrees, so it crosses 90 and is cut at
  // (0, 10); each piece is rewritten without spaces, to four places, as G03 with the feed, and the
  // comment stays on the first.
  MemoryTextBuffer b("G0 X9.848078 Y1.736482\nG3 X-1.736482 Y9.848078 I-9.848078 J-1.736482 F10. (CUT)\nG1 X0\n");
  BreakArcs(s.ctx, b, 1, 3);
  EXPECT_EQ(textLines(b), (std::vector<std::string>{
                              "G0 X9.848078 Y1.736482",
                              "G03X0Y10.I-9.8481J-1.7365F10.(CUT)",
                              "G03X-1.7365Y9.8481I0J-10.F10.",
                              "G1 X0",
                          }));
  EXPECT_EQ(s.ui.prompt(), "BREAK ARCS");
  EXPECT_TRUE(s.ui.warnings().empty());
}

TEST(BreakArcs, LatheArcsInDiameter) {
  EngineSetup s(SystemType::Lathe);
  // X is a diameter: the arc about Z-10 at radius 10 crosses its top at radius 20, written X40.
  MemoryTextBuffer b("G0 X20. Z0\nG3 X20. Z-20. I0 K-10.");
  BreakArcs(s.ctx, b, 1, 2);
  EXPECT_EQ(textLines(b), (std::vector<std::string>{"G0 X20. Z0", "G03X40.Z-10.I0K-10.", "G03X20.Z-20.I-10.K0"}));
}

TEST(BreakArcs, ArcsWithinOneQuadrantAndFullCirclesStay) {
  EngineSetup s;
  const std::string text = "G0 X10. Y0\nG3 X0 Y10. I-10. J0\nG2 X10. Y0 I-10. J0\nG3 X10. Y0 I-10. J0";
  MemoryTextBuffer b(text);
  BreakArcs(s.ctx, b, 1, 4);
  // The quarter arc and the two arcs after it are left exactly as written.
  EXPECT_EQ(b.Text(), text);
}

struct CheckCase {
  const char* arc;
  const char* warning;  // nullptr: no warning
  int lines;            // lines afterwards
};

TEST(BreakArcs, RadiusChecks) {
  // A mismatch of 0.001 or 0.0003 between the start and end radius warns and the arc stays whole,
  // 2 lines; 0.0002 passes and the arc, crossing 90 degrees, gives 3. A chord of 4 under R1 finds
  // no centre.
  const CheckCase cases[] = {
      {"G3 X-1.001 Y0 I-1. J0", "Radius does not match endpoint by -.001 in\r\nG3 X-1.001 Y0 I-1. J0", 2},
      {"G3 X-1.0003 Y0 I-1. J0", "Radius does not match endpoint by -.0003 in\r\nG3 X-1.0003 Y0 I-1. J0", 2},
      {"G3 X-1.0002 Y0 I-1. J0", nullptr, 3},  // exactly 0.0002 passes (and is split at 90 degrees)
      {"G2 X3. Y0", "Radius=0 in\r\nG2 X3. Y0", 2},
      {"G2 X5. Y0 R1.", "Radius=0 in\r\nG2 X5. Y0 R1.", 2},  // R too small: no centre
  };
  for (const CheckCase& c : cases) {
    EngineSetup s;
    MemoryTextBuffer b(std::string("G0 X1. Y0\n") + c.arc);
    BreakArcs(s.ctx, b, 1, 2);
    if (c.warning) {
      ASSERT_EQ(s.ui.warnings().size(), 1u) << c.arc;
      EXPECT_EQ(s.ui.warnings()[0], c.warning);
    } else {
      EXPECT_TRUE(s.ui.warnings().empty()) << c.arc;
    }
    EXPECT_EQ(b.LineCount(), c.lines) << c.arc;
  }
}

TEST(BreakArcs, CancelAndEscapeStop) {
  EngineSetup s;
  s.ui.SetPolicy(WarningAnswer::Cancel);
  MemoryTextBuffer b("G0 X1. Y0\nG2 X3. Y0\nG2 X4. Y0\nG0 X9.848078 Y1.736482\nG3 X-1.736482 Y9.848078 I-9.848078 J-1.736482");
  BreakArcs(s.ctx, b, 1, 5);
  // The first Radius=0 warning is cancelled: abort is set, so neither the second bad arc nor the
  // crossing arc is reached and all 5 lines stay.
  EXPECT_EQ(s.ui.warnings().size(), 1u);
  EXPECT_TRUE(s.ctx.flags.abort);
  EXPECT_EQ(b.LineCount(), 5);

  EngineSetup e;
  MemoryTextBuffer c("G0 X9.848078 Y1.736482\nG3 X-1.736482 Y9.848078 I-9.848078 J-1.736482");
  e.ui.PressEscapeAfter(1);  // the second line is never reached
  BreakArcs(e.ctx, c, 1, 2);
  // Escape stops before the arc, so it is not split.
  EXPECT_EQ(c.LineCount(), 2);
  EXPECT_TRUE(e.ctx.flags.abort);
}

TEST(BreakArcs, RangeFromTheSelectionAndStateKept) {
  EngineSetup s;
  MemoryTextBuffer b("G0 X9.848078 Y1.736482\nG3 X-1.736482 Y9.848078 I-9.848078 J-1.736482\nG0 X9.848078 Y1.736482\n"
                     "G3 X-1.736482 Y9.848078 I-9.848078 J-1.736482");
  s.Run({"G1 X5. Y5. F3."});
  b.Select(3, 0, 4, 2);
  BreakArcs(s.ctx, b);
  EXPECT_EQ(b.LineCount(), 5);
  EXPECT_EQ(std::string(b.GetLine(2)), "G3 X-1.736482 Y9.848078 I-9.848078 J-1.736482");
  // BreakArcs leaves the machine state from the earlier Run: X5, F3 and G1.
  EXPECT_DOUBLE_EQ(s.m().x, 5.0);
  EXPECT_DOUBLE_EQ(s.m().f, 3.0);
  EXPECT_TRUE(s.m().g[1]);
  // A caret without a selection: from its line to the end.
  MemoryTextBuffer c(std::string(b.Text()));
  c.SetCaret(4, 0);
  BreakArcs(s.ctx, c);
  EXPECT_EQ(c.LineCount(), 5);
}

TEST(BreakArcs, ClassesAndPieceCounts) {
  const std::pair<double, int> classes[] = {{0, 0},   {359.9995, 0}, {0.0005, 0}, {45, 1},  {90.0008, 5},
                                            {135, 2}, {180, 6},      {200, 3},    {270, 7}, {300, 4}};
  // Angles within 0.0008 of an axis count as on it: 0 for 0 and 360, and 5, 6 and 7 for 90, 180
  // and 270; quadrant interiors are 1 to 4.
  for (auto [angle, cls] : classes) EXPECT_EQ(BreakArcClass(angle), cls) << angle;
  struct Count {
    int dir, start, end, pieces;
  };
  const Count counts[] = {{2, 6, 1, 2}, {2, 7, 1, 3}, {2, 2, 4, 3}, {2, 5, 0, 1}, {2, 1, 0, 1}, {2, 1, 3, 3},
                          {3, 0, 2, 2}, {3, 0, 5, 1}, {3, 1, 2, 2}, {3, 7, 4, 1}, {3, 1, 3, 3}, {3, 4, 4, 1},
                          {2, 0, 6, 7}};
  for (const Count& c : counts) {
    // For example a G3 from quadrant 1 to quadrant 3 crosses 90 and 180 and gives 3 pieces; a G2
    // from quadrant 2 to 4 crosses 90 and 0 and also gives 3.
    EXPECT_EQ(BreakArcPieceCount(c.dir, c.start, c.end), c.pieces) << c.dir << " " << c.start << " " << c.end;
  }
}

}  // namespace
}  // namespace varnek
