// Arc words of the text operations: the modal G state and the R <-> centre geometry.
#include "ncedit/arc_words.h"

#include <cmath>
#include <numbers>

#include "nc/lexer.h"
#include "ncedit/text_run.h"

namespace varnek {

void TrackModalG(std::string_view code, Lexer& lexer, ModalG& g) {
  for (size_t at = code.find('G'); at != std::string_view::npos; at = code.find('G', at + 1)) {
    const size_t end = ValueRunEnd(code, at + 1, ValueChars::Signed);
    double value = 0.0;
    if (end == at + 1 || !ReadLetterValue(lexer, 'G', code.substr(at + 1, end - at - 1), value)) continue;
    if (value == 0.0 || value == 1.0 || value == 2.0 || value == 3.0) g.motion = static_cast<int>(value);
    if (value == 17.0 || value == 18.0 || value == 19.0) g.plane = static_cast<int>(value);
  }
}

bool CentreFromRadius(double s1, double s2, double e1, double e2, double r, bool ccw, double slack,
                      double& c1, double& c2) {
  const double radius = std::fabs(r);
  const double chord = std::hypot(e1 - s1, e2 - s2);
  if (!(radius > 0.0) || !(chord > 0.0) || !(chord <= 2.0 * radius + slack)) return false;
  const double u1 = (e1 - s1) / chord;
  const double u2 = (e2 - s2) / chord;
  const double half = chord / 2.0;
  const double h = radius > half ? std::sqrt(radius * radius - half * half) : 0.0;
  // A counter-clockwise arc of 180 degrees or less has its centre left of the chord.
  const double side = (ccw ? 1.0 : -1.0) * (r > 0.0 ? 1.0 : -1.0);
  c1 = (s1 + e1) / 2.0 - side * h * u2;
  c2 = (s2 + e2) / 2.0 + side * h * u1;
  return true;
}

bool RadiusFromCentre(double s1, double s2, double e1, double e2, double c1, double c2, bool ccw, double& r) {
  const double radius = std::hypot(s1 - c1, s2 - c2);
  if (!(radius > 0.0) || (s1 == e1 && s2 == e2)) return false;
  const double a1 = std::atan2(s2 - c2, s1 - c1);
  const double a2 = std::atan2(e2 - c2, e1 - c1);
  double sweep = ccw ? a2 - a1 : a1 - a2;
  while (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
  while (sweep > 2.0 * std::numbers::pi) sweep -= 2.0 * std::numbers::pi;
  // A half circle keeps the positive radius: rounding must not turn it into the long arc.
  r = sweep > std::numbers::pi + 1e-9 ? -radius : radius;
  return std::isfinite(r);
}

}  // namespace varnek
