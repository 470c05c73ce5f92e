// A stop request that arrives while a run lets events through (the desktop's right button
// release sets the abort flag then) ends every line transformation after the line in hand, as
// Escape does, and one undo takes the run back.
#include <functional>

#include "ncedit/address_ops.h"
#include "ncedit/renumber.h"
#include "ncedit/rotate_nc.h"
#include "ncedit/tidy.h"
#include "ncedit_fixture.h"

namespace varnek {
namespace {

// Sets the abort flag on the given look at the keyboard without reporting Escape.
class StopRequestUi : public HeadlessUi {
public:
  bool CheckEscape() override {
    if (flags != nullptr && ++m_calls == stopAt) flags->abort = true;
    return false;
  }
  RunFlags* flags = nullptr;
  int stopAt = 0;

private:
  int m_calls = 0;
};

class StopRequestTest : public ::testing::Test {
protected:
  StopRequestTest() : ctx(ui) {
    LetterFormat& n = ctx.format.letters1['N' - 'A'];
    n.decimalPlaces = 0;
    n.decimalPoint = false;
    ctx.editors.SetSlot(1, &buffer);
    ui.flags = &ctx.flags;
  }
  StopRequestUi ui;
  Context ctx;
  MemoryTextBuffer buffer;
};

TEST_F(StopRequestTest, EveryRunStopsAfterTheLineInHand) {
  struct Case {
    const char* name;
    std::function<void(Context&)> run;
    const char* expected;
  } cases[] = {
      {"renumber",
       [](Context& c) {
         Renumber(c, 1, {10, 10});
       },
       "N10X1.\nN20X2.\nX3.\nX4."},
      {"scale", [](Context& c) { Scale(c, 1, 'X', 2); }, "X2.\nX4.\nX3.\nX4."},
      {"shift", [](Context& c) { Shift(c, 1, 'X', 1); }, "X2.\nX3.\nX3.\nX4."},
      {"change value",
       [](Context& c) {
         ChangeValue(c, 1, {'X', ChangeMode::Any, 0, 5});
       },
       "X5.\nX5.\nX3.\nX4."},
      {"switch address", [](Context& c) { SwitchAddress(c, 1, 'X', 'Y', false, false); },
       "Y1.\nY2.\nX3.\nX4."},
      {"comment", [](Context& c) { Comment(c, 1); }, "(X1.)\n(X2.)\nX3.\nX4."},
      {"rotate",
       [](Context& c) {
         RotateNc(c, 1, {'Z', 0, 0, 0, 180});
       },
       "X-1.Y0\nX-2.Y0\nX3.\nX4."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffer.LoadText("X1.\nX2.\nX3.\nX4.");
    ui = StopRequestUi();
    ui.flags = &ctx.flags;
    ui.stopAt = 2;  // while the second line is in hand
    c.run(ctx);
    EXPECT_EQ(buffer.Text(), c.expected);
    EXPECT_TRUE(ctx.flags.abort);
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), "X1.\nX2.\nX3.\nX4.");
  }
}

}  // namespace
}  // namespace varnek
