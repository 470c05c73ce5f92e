/*
 * Solves a right triangle from the first usable pair of non-zero values, trying pairs in a fixed
 * order and writing back the other two values. The solution marks which values were used and which
 * were computed. It carries an error text instead when a leg is not shorter than the hypotenuse or
 * fewer than two usable values are known.
 */
#include "calc/triangle.h"

#include <cmath>
#include <numbers>

#include "calc/calc_number.h"

namespace varnek {

namespace {

constexpr double kRadPerDegree = std::numbers::pi / 180.0;

double degrees(double radians) {
  return radians / kRadPerDegree;
}

// Sine and cosine of whole multiples of 90 degrees come out a rounding error away from 0; they
// are made exactly 0 so that dividing by them gives no answer instead of an enormous side.
double snapped(double x) {
  return std::fabs(x) < 1e-12 ? 0.0 : x;
}

}  // namespace

TriangleSolution SolveTriangle(const Triangle& known) {
  TriangleSolution s;
  s.triangle = known;
  auto& v = s.triangle.values;
  const double hyp = v[Triangle::Hypotenuse];
  const double opp = v[Triangle::Opposite];
  const double adj = v[Triangle::Adjacent];
  const double angle = v[Triangle::Angle];
  // Snapping matters at 90 degrees: the cosine comes out near 6e-17, and after snapping Quotient
  // returns 0 instead of an enormous hypotenuse.
  const double sine = snapped(std::sin(angle * kRadPerDegree));
  const double cosine = snapped(std::cos(angle * kRadPerDegree));
  // Records the rule's two known values and writes its two results.
  auto solve = [&s, &v](Triangle::Side k1, Triangle::Side k2, Triangle::Side r1, double x1, Triangle::Side r2,
                        double x2) {
    s.used[k1] = s.used[k2] = true;
    s.solved[r1] = s.solved[r2] = true;
    v[r1] = FiniteOrZero(x1);
    v[r2] = FiniteOrZero(x2);
  };
  // Only the first matching pair is used; any further known values are overwritten by the computed
  // ones.
  if (hyp != 0 && angle != 0) {
    solve(Triangle::Hypotenuse, Triangle::Angle, Triangle::Adjacent, hyp * cosine, Triangle::Opposite,
          hyp * sine);
  } else if (hyp != 0 && opp != 0) {
    // An opposite side equal to or longer than the hypotenuse would need the square root of zero
    // or a negative number, so it is rejected.
    if (opp >= hyp) {
      s.error = "Error: Opposite must be Less than Hypotenuse";
    } else {
      const double side = std::sqrt(hyp * hyp - opp * opp);
      // Example: hypotenuse 5 and opposite 3 give adjacent 4 and an angle of atan(3/4), about
      // 36.87 degrees.
      solve(Triangle::Hypotenuse, Triangle::Opposite, Triangle::Adjacent, side, Triangle::Angle,
            degrees(std::atan(opp / side)));
    }
  } else if (hyp != 0 && adj != 0) {
    if (adj >= hyp) {
      s.error = "Error: Adjacent must be Less than Hypotenuse";
    } else {
      const double side = std::sqrt(hyp * hyp - adj * adj);
      solve(Triangle::Hypotenuse, Triangle::Adjacent, Triangle::Opposite, side, Triangle::Angle,
            degrees(std::atan(side / adj)));
    }
  } else if (opp != 0 && adj != 0) {
    solve(Triangle::Opposite, Triangle::Adjacent, Triangle::Hypotenuse, std::hypot(opp, adj), Triangle::Angle,
          degrees(std::atan(opp / adj)));
  } else if (angle != 0 && opp != 0) {
    solve(Triangle::Angle, Triangle::Opposite, Triangle::Hypotenuse, Quotient(opp, sine), Triangle::Adjacent,
          Quotient(opp * cosine, sine));
  } else if (angle != 0 && adj != 0) {
    solve(Triangle::Angle, Triangle::Adjacent, Triangle::Hypotenuse, Quotient(adj, cosine),
          Triangle::Opposite, Quotient(adj * sine, cosine));
  } else {
    s.error = "Error: Not Enough Data";
  }
  return s;
}

}  // namespace varnek
