/*
 * Checks VariableStore: numbers with no variable and read-only numbers ignore writes and read as
 * 0, and SetPosition(1, 2, 3) makes 5002 read 2. Each macro level has its own locals over shared
 * commons, and ResetLocals returns to level 0 with cleared locals.
 */
#include "nc/variables.h"

#include <gtest/gtest.h>

namespace varnek {
namespace {

TEST(VariableStore, RangesLevelsAndReadOnly) {
  VariableStore v;
  v.SetVariable(1, 2.0);
  v.SetVariable(100, 7.5);
  v.SetVariable(700, 9.0);   // no such variable
  v.SetVariable(5001, 3.0);  // read-only
  EXPECT_EQ(v.GetVariable(1), 2.0);
  EXPECT_EQ(v.GetVariable(100), 7.5);
  EXPECT_EQ(v.GetVariable(700), 0.0);
  EXPECT_EQ(v.GetVariable(5001), 0.0);
  v.SetPosition(1.0, 2.0, 3.0);
  EXPECT_EQ(v.GetVariable(5002), 2.0);

  v.SetLevel(1);  // a macro level has its own locals, shares the commons
  EXPECT_EQ(v.GetVariable(1), 0.0);
  EXPECT_EQ(v.GetVariable(100), 7.5);
  v.SetVariable(1, 4.0);
  v.SetLevel(0);
  EXPECT_EQ(v.GetVariable(1), 2.0);

  v.ResetLocals();
  EXPECT_EQ(v.level(), 0);
  EXPECT_EQ(v.GetVariable(1), 0.0);
  EXPECT_EQ(v.GetVariable(100), 7.5);
}

// Whole numbers keep a trailing point and fractions are rounded to five places, so 1/3 gives
// 0.33333; the table leaves out the leading zero.
TEST(VariableStore, VariableTextKeepsThePoint) {
  VariableStore v;
  struct Case { double value; const char* text; } cases[] = {
      {2.0, "2."}, {0.0, "0."}, {-1.25, "-1.25"}, {0.123456, ".12346"}, {1.0 / 3.0, ".33333"},
  };
  for (const auto& c : cases) {
    v.SetVariable(1, c.value);
    std::string want = c.text;
    if (want[0] == '.') want = "0" + want;  // printf keeps the leading zero
    EXPECT_EQ(v.VariableText(1), want) << c.value;
  }
}

}  // namespace
}  // namespace varnek
