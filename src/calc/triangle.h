#pragma once

#include <array>
#include <string>

namespace varnek {

// A right triangle: hypotenuse, the side opposite the angle, the side adjacent to it, and the
// angle in degrees at the corner between hypotenuse and adjacent side. 0 means unknown.
struct Triangle {
  enum Side { Hypotenuse, Opposite, Adjacent, Angle };
  std::array<double, 4> values{};
};

struct TriangleSolution {
  Triangle triangle;
  // The two known values the rule used, and the two values it computed.
  std::array<bool, 4> used{};
  std::array<bool, 4> solved{};
  // Empty when solved, else the message for the page's error line.
  std::string error;
};

// Solves the triangle from the first pair of known values in this order: hypotenuse and angle,
// hypotenuse and opposite, hypotenuse and adjacent, opposite and adjacent, angle and opposite,
// angle and adjacent. A computed value that is not finite (an angle of 90 with the adjacent side)
// is written as 0.
TriangleSolution SolveTriangle(const Triangle& known);

}  // namespace varnek
