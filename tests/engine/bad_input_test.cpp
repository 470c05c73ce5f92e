// Garbage, missing values and numbers out of every range: warnings or nothing, never a crash or
// an endless loop.
#include "engine_test_support.h"

#include "base/memory_text_buffer.h"
#include "engine/break_arcs.h"

namespace varnek {
namespace {

TEST(BadInput, GarbageBlocksAreReadAsZeroOrIgnored) {
  EngineSetup s;
  s.ctx.format.use[kOptCheckSyntax] = true;
  // Every syntax warning is turned on, so each garbage block can raise its own.
  for (int w = 0; w < kSyntaxWarningCount; ++w) s.ctx.format.useSyntax[w] = true;
  const std::string longNumber = "X1" + std::string(400, '9') + ".";
  const std::string longLine(10000, 'G');
  // Missing values, overflowing exponents, division by zero, unbalanced brackets, control bytes
  // and a 10000-character line run in one go; reaching the next line is the main check.
  s.Run({"XYZ", "G1 X", "X1E300", "X[1/0]", "G2 X5. Y0 R1.", "@@##", "G99999999999999", "M99999999", "L1E300",
         "G16 X1E300 Y1E300", "G15 G68 R[1/0]", "G69 G91 G92 X", "G81 R Z", "G80 G0 X-[[[[", "]]]]", "G4 P",
         longNumber.c_str(), longLine.c_str(), "G18 G2 X1. Z1. R-1E-300", "G19 G3 J1E300 K-1E300", "\x01\x02\xff G1 X1."});
  EXPECT_FALSE(s.ui.warnings().empty());
  // Whatever repeat count the garbage sets stays at or below one million.
  EXPECT_LE(s.shared().repeatCount, 1000000);
  // The engine still works.
  s.ctx.flags.abort = false;
  const size_t before = s.count();
  s.Run({"G90 G0 G15 G69 G80 G17 X1.5 Y2. Z3.", "X3."});
  EXPECT_GT(s.count(), before);
}

TEST(BadInput, TinyPeckOfTheHeidenhainCycleIsBounded) {
  EngineSetup s;
  s.ctx.format.codeFormat = CodeFormat::Heidenhain;
  s.display().view = 2;
  // A peck of 1e-9 into a depth of -1e9 would need about 1e18 pecks; the count below shows only
  // 10000 are drawn.
  s.Run({"G200 Q203=0 Q200=2 Q201=[-1000000000] Q202=[.000000001] Q204=50", "M99", "G0"});
  EXPECT_FALSE(s.shared().g200.pending);
  // The rapid to the safety level, 10000 pecks drawn, then the rest of the depth in one.
  EXPECT_EQ(s.count(), 1u + 2u * 10000u + 2u);
  // Z ends at the Q204 value, 50.
  EXPECT_DOUBLE_EQ(s.m().z, 50.0);
}

TEST(BadInput, NonFiniteVariablesAndRotations) {
  EngineSetup s;
  s.ctx.variables.SetVariable(1, std::numeric_limits<double>::infinity());
  s.ctx.variables.SetVariable(2, std::numeric_limits<double>::quiet_NaN());
  const std::string a = s.ctx.lexer.SubstituteVariables("G1 X#1 Y#2 F1.");
  const std::string b = s.ctx.lexer.SubstituteVariables("G68 X0 Y0 R[#2]");
  // Infinity and NaN reach X, Y, a rotation angle and R.
  s.Run({a.c_str(), b.c_str(), "G2 X1. Y1. R#2", "G1 X2. Y2."});
  EXPECT_GE(s.count(), 1u);
  for (size_t i = 0; i < s.count(); ++i) {
    const PathSegment seg = s.seg(i);
    // Every segment still carries a line number of at least 1.
    EXPECT_EQ(seg.line >= 1, true);
  }
}

TEST(BadInput, BreakArcsOnNonsense) {
  EngineSetup s;
  MemoryTextBuffer b("G2 X1E300 Y-1E300 I1E300 J[1/0]\nG3 X0 Y0 I0 J0\nG2 R\nG3 X1. Y1. I[1E300*1E300]\n(((\nG2 X1. I.5");
  BreakArcs(s.ctx, b, 1, b.LineCount());
  // Nonsense lines are kept: the buffer never shrinks below its six lines.
  EXPECT_GE(b.LineCount(), 6);
}

}  // namespace
}  // namespace varnek
