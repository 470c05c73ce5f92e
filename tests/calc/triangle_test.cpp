#include "calc/triangle.h"

#include <gtest/gtest.h>

#include <string>

namespace varnek {
namespace {

// Known values in (hypotenuse, opposite, adjacent, angle) order, 0 for unknown, and the expected
// solution or message.
struct TriangleCase {
  std::array<double, 4> known;
  std::array<double, 4> solved;
  std::string error;
};

class TriangleRules : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleRules, SolvesOrReports) {
  const TriangleCase& c = GetParam();
  Triangle t;
  t.values = c.known;
  const TriangleSolution s = SolveTriangle(t);
  EXPECT_EQ(s.error, c.error);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.triangle.values[i], c.solved[i], 5e-5) << "value " << i;
    if (c.error.empty()) {
      EXPECT_NE(s.used[i], s.solved[i]) << "value " << i << " neither used nor solved";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Triangle, TriangleRules,
    ::testing::Values(
        // Hypotenuse and angle.
        TriangleCase{{2, 0, 0, 30}, {2, 1, 1.7320508, 30}, ""},
        // Hypotenuse and angle win over the other values.
        TriangleCase{{2, 9, 9, 30}, {2, 1, 1.7320508, 30}, ""},
        // Hypotenuse and opposite.
        TriangleCase{{5, 3, 0, 0}, {5, 3, 4, 36.8698976}, ""},
        TriangleCase{{3, 5, 0, 0}, {3, 5, 0, 0}, "Error: Opposite must be Less than Hypotenuse"},
        TriangleCase{{5, 5, 0, 0}, {5, 5, 0, 0}, "Error: Opposite must be Less than Hypotenuse"},
        // Hypotenuse and adjacent.
        TriangleCase{{5, 0, 4, 0}, {5, 3, 4, 36.8698976}, ""},
        TriangleCase{{4, 0, 5, 0}, {4, 0, 5, 0}, "Error: Adjacent must be Less than Hypotenuse"},
        // Opposite and adjacent, angle and opposite, angle and adjacent.
        TriangleCase{{0, 3, 4, 0}, {5, 3, 4, 36.8698976}, ""},
        TriangleCase{{0, 3, 0, 36.8698976}, {5, 3, 4, 36.8698976}, ""},
        TriangleCase{{0, 0, 4, 36.8698976}, {5, 3, 4, 36.8698976}, ""},
        // Angles that give no triangle leave 0 instead of an endless side.
        TriangleCase{{0, 0, 4, 90}, {0, 0, 4, 90}, ""}, TriangleCase{{0, 3, 0, 180}, {0, 3, 0, 180}, ""},
        // Fewer than two values.
        TriangleCase{{0, 0, 0, 0}, {0, 0, 0, 0}, "Error: Not Enough Data"},
        TriangleCase{{5, 0, 0, 0}, {5, 0, 0, 0}, "Error: Not Enough Data"},
        TriangleCase{{0, 0, 0, 45}, {0, 0, 0, 45}, "Error: Not Enough Data"}));

}  // namespace
}  // namespace varnek
