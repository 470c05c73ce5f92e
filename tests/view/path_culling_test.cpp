// A box of the kept path is passed over only when nothing in it can reach the window.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "view/path_culling.h"
#include "view/view_set.h"

namespace varnek {
namespace {

constexpr double kWidth = 200.0;
constexpr double kHeight = 100.0;

Projector plain() {
  Projector p;
  p.scaleH = 10.0;
  p.scaleV = -10.0;
  p.originH = 100.0;
  p.originV = 50.0;
  return p;
}

Projector turned() {
  Projector p = plain();
  p.rotate = true;
  const double a = 0.6, b = 0.3;
  // A rotation about the depth axis by a, then a tilt by b.
  p.rows = {std::cos(a), -std::sin(a), 0.0, std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), -std::sin(b)};
  return p;
}

TEST(BoxOffWindow, BoxesAroundTheWindow) {
  // The window shows h from -10 to 10 and v from -5 to 5 (plain projector).
  struct Case {
    Point3 low, high;
    bool off;
  };
  const Case cases[] = {
      {{-1, -1, 0}, {1, 1, 0}, false},         // in the middle
      {{-30, -30, -5}, {30, 30, 5}, false},    // around the whole window
      {{9.5, 4.5, 0}, {20, 20, 0}, false},     // over the top right corner
      {{-20, -1, 0}, {-10.05, 1, 0}, false},   // within the rounding margin on the left
      {{-20, -1, 0}, {-10.3, 1, 0}, true},     // left of it
      {{10.3, -1, 0}, {40, 1, 0}, true},       // right of it
      {{-1, 5.3, 0}, {1, 9, 0}, true},         // above
      {{-1, -9, 0}, {1, -5.3, 0}, true},       // below
      {{-30, 5.3, -100}, {30, 9, 100}, true},  // above, however deep
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxOffWindow(plain(), c.low, c.high, kWidth, kHeight), c.off)
        << c.low.h << "," << c.low.v << " .. " << c.high.h << "," << c.high.v;
  }
}

TEST(BoxOffWindow, NothingInABoxPassedOverReachesTheWindow) {
  // Random boxes under a rotated projection: when a box is passed over, no point of it (corners,
  // and random points inside) lands on a window pixel; and some boxes of each kind occur.
  std::mt19937 random(99);
  std::uniform_real_distribution<double> centre(-40.0, 40.0), size(0.0, 6.0), unit(0.0, 1.0);
  int passed = 0, kept = 0;
  for (const Projector& p : {plain(), turned()}) {
    for (int n = 0; n < 2000; ++n) {
      const Point3 c{centre(random), centre(random), centre(random) / 4.0};
      const Point3 low{c.h - size(random), c.v - size(random), c.d - size(random)};
      const Point3 high{c.h + size(random), c.v + size(random), c.d + size(random)};
      if (!BoxOffWindow(p, low, high, kWidth, kHeight)) {
        ++kept;
        continue;
      }
      ++passed;
      for (int k = 0; k < 50; ++k) {
        const Point3 q{low.h + unit(random) * (high.h - low.h), low.v + unit(random) * (high.v - low.v),
                       low.d + unit(random) * (high.d - low.d)};
        const ScreenPoint s = p.Project(q);
        ASSERT_TRUE(s.x < 0 || s.y < 0 || s.x >= kWidth || s.y >= kHeight)
            << "point " << q.h << "," << q.v << "," << q.d << " lands on pixel " << s.x << "," << s.y;
      }
    }
  }
  EXPECT_GT(passed, 1000);
  EXPECT_GT(kept, 200);
}

TEST(BoxOffWindow, ABoxWithoutNumbersIsNeverPassedOver) {
  const double nan = std::nan("");
  EXPECT_FALSE(BoxOffWindow(plain(), {nan, nan, nan}, {nan, nan, nan}, kWidth, kHeight));
}

}  // namespace
}  // namespace varnek
