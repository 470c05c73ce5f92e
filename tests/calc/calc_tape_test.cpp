/*
 * Tests CalcTape, a list of typed entries each followed by a "=" line with the running total. An
 * entry starting with an operator applies it to the last total; any other entry starts a new
 * total. Input that cannot be evaluated, an operand of zero, or a result that overflows adds
 * nothing, and Enter returns false.
 */
#include "calc/calc_tape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

using Lines = std::vector<std::string>;

// Entries typed one after the other, and the list they leave.
struct TapeCase {
  const char* name;
  std::vector<std::string> entries;
  Lines expected;
};

class RunningTotal : public ::testing::TestWithParam<TapeCase> {};

TEST_P(RunningTotal, ListAfterEntries) {
  CalcTape tape;
  for (const std::string& e : GetParam().entries) tape.Enter(e);
  EXPECT_EQ(tape.lines(), GetParam().expected);
}

// The lambda names each instance after its TapeCase name.
INSTANTIATE_TEST_SUITE_P(
    Calc, RunningTotal,
    ::testing::Values(
        TapeCase{"Operations", {"2", "*3", "-1", "-1"}, {"2", "=2", "*3", "=6", "-1", "=5", "-1", "=4"}},
        TapeCase{"PlusDivide", {"10", "+5", "/4"}, {"10", "=10", "+5", "=15", "/4", "=3.75"}},
        TapeCase{"MinusAlwaysSubtracts", {"10", "-(-3)"}, {"10", "=10", "-(-3)", "=7"}},
        TapeCase{"ZeroEntryAfterResult", {"4", "0"}, {"4", "=4", "0", "=0"}},
        TapeCase{"OperandZeroDoesNothing", {"4", "*0", "/0", "+0", "/1-1"}, {"4", "=4"}},
        TapeCase{"NoLastResult", {"*3", "-2"}, {"*3", "=3", "-2", "=1"}},
        TapeCase{"LowerCaseAndFunctions", {"sqrt(16)+1"}, {"SQRT(16)+1", "=5"}},
        TapeCase{"Mean", {"mn(2,4)", "MN(1+1,(2*3))"}, {"MN(2,4)", "=3", "MN(1+1,(2*3))", "=4"}},
        TapeCase{"BadInput", {"", "   ", "abc", "1E999", "1/0", "MN(2)", "MN(x,2)", "*", "*x"}, {}},
        TapeCase{"OverflowDoesNothing", {"1E300", "*1E300", "/1E-300"}, {"1E300", "=1E300"}},
        TapeCase{"TenDigits", {"1/3", "*3"}, {"1/3", "=0.3333333333", "*3", "=0.9999999999"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CalcTape, ReturnsWhetherAdded) {
  CalcTape tape;
  EXPECT_TRUE(tape.Enter("2"));
  EXPECT_FALSE(tape.Enter("*0"));
  EXPECT_FALSE(tape.Enter("x"));
  tape.Clear();
  EXPECT_TRUE(tape.lines().empty());
}

TEST(CalcTape, CopyAndEntryFromLine) {
  CalcTape tape;
  tape.Enter("2");
  tape.Enter("*3");
  EXPECT_EQ(tape.CopyText({0, 3}), "2\r\n=6\r\n");
  EXPECT_EQ(tape.CopyText({7, -1}), "");
  // A leading '=' is stripped; other lines come back unchanged.
  EXPECT_EQ(CalcTape::EntryFromLine("=6"), "6");
  EXPECT_EQ(CalcTape::EntryFromLine("*3"), "*3");
}

}  // namespace
}  // namespace varnek
