/*
 * Keeps one rotation per machine axis in the shared plot state and applies them to plotted points.
 * SetAxisRotation stores an angle with the format's sign convention and reports the change to the
 * CAD link, and RotateAboutAxis reads such a rotation from a "TR" directive. Points are turned
 * about Z, then Y, then X.
 */
#include "engine/rotations.h"

#include <string>

#include "base/evaluator.h"
#include "engine/arc_math.h"
#include "engine/cad_link.h"
#include "engine/context.h"

namespace varnek {

namespace {

// Any character other than 'X' or 'Y' maps to Z.
int axisIndex(char axis) {
  switch (axis) {
    case 'X': return 0;
    case 'Y': return 1;
    default: return 2;
  }
}

// Z turns (h, v), Y turns (h, d) and X turns (v, d), in that order.
void rotateOne(const ModalPlotState& shared, Point3& p) {
  const AxisRotation& z = shared.rotations[2];
  RotatePoint(p.h, p.v, z.centre1, z.centre2, z.angle);
  const AxisRotation& y = shared.rotations[1];
  RotatePoint(p.h, p.d, y.centre1, y.centre2, y.angle);
  const AxisRotation& x = shared.rotations[0];
  RotatePoint(p.v, p.d, x.centre1, x.centre2, x.angle);
}

// One comma field of the directive's value text, evaluated; 0 when missing or not a number.
double fieldValue(std::string_view text, int n) {
  // Fields are 1-based, so field 2 of "10,5,3" is "5"; a field past the last comma gives 0.
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) return 0.0;
    start = comma + 1;
  }
  const size_t end = text.find(',', start);
  std::string item(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  for (char& c : item) {
    // Brackets are turned into parentheses before evaluation.
    if (c == '[') c = '(';
    if (c == ']') c = ')';
  }
  const EvalResult r = EvaluateCompact(item);
  return r.ok() ? r.value : 0.0;
}

}  // namespace

void RotatePoint(double& h, double& v, double ch, double cv, double angle) {
  // A zero angle leaves the point exactly as it was, with no rounding from cos and sin.
  if (angle == 0.0) return;
  const double c = CosDegrees(angle);
  const double s = SinDegrees(angle);
  const double dh = h - ch;
  const double dv = v - cv;
  // Counter-clockwise for a positive angle: (1, 0) turned by 90° about (0, 0) becomes about (0,
  // 1).
  h = ch + dh * c - dv * s;
  v = cv + dh * s + dv * c;
}

void ApplyAxisRotations(const ModalPlotState& shared, Point3& start, Point3& end) {
  const auto& r = shared.rotations;
  if (r[0].angle == 0.0 && r[1].angle == 0.0 && r[2].angle == 0.0) return;
  rotateOne(shared, start);
  rotateOne(shared, end);
}

// The centre is rotated even when all angles are zero; RotatePoint then leaves it unchanged.
void ApplyCentreRotations(const ModalPlotState& shared, Point3& centre) { rotateOne(shared, centre); }

bool RotationsLeavePlane(const ModalPlotState& shared, int plane) {
  const auto& r = shared.rotations;
  // Only a rotation about the plane's normal (Z for G17, Y for G18, X for G19) keeps it.
  const int normal = plane == kPlaneXZ ? 1 : (plane == kPlaneYZ ? 0 : 2);
  for (int axis = 0; axis < 3; ++axis)
    if (axis != normal && r[static_cast<size_t>(axis)].angle != 0.0) return true;
  return false;
}

void SetAxisRotation(Context& ctx, char axis, double angle, double centre1, double centre2) {
  const int n = axisIndex(axis);
  // About X and Y the angle counts the other way unless reversed; about Z only when reversed.
  const bool reversed = ctx.format.reverseAxis[static_cast<size_t>(n)];
  // Unless reversed, X and Y store the negated angle while Z stores it as given: an angle of 30 is
  // stored as -30 about X and as 30 about Z.
  const double used = n == 2 ? (reversed ? -angle : angle) : (reversed ? angle : -angle);
  AxisRotation& rotation = ctx.engine.shared.rotations[static_cast<size_t>(n)];
  // The CAD link gets the difference from the earlier stored angle, with a 1-based axis number.
  const double change = used - rotation.angle;
  rotation.angle = used;
  rotation.centre1 = centre1;
  rotation.centre2 = centre2;
  CadLinkRotateAxis(ctx, n + 1, change);
}

void RotateAboutAxis(Context& ctx, char axis, std::string_view directive) {
  const std::string text = ctx.lexer.SubstituteVariables(directive);
  std::string_view view(text);
  // The values follow the keyword "TR" + axis + " " and run to the comment end.
  const char keyword[4] = {'T', 'R', axis, ' '};
  // A directive without "TR", the axis letter and a blank changes nothing.
  const size_t at = view.find(std::string_view(keyword, 4));
  if (at == std::string_view::npos) return;
  view.remove_prefix(at + 4);
  if (ctx.format.endCommentChar != '\0') {
    const size_t end = view.find(ctx.format.endCommentChar);
    if (end != std::string_view::npos) view = view.substr(0, end);
  }
  // The fields are, in order, the angle and the two centre coordinates.
  SetAxisRotation(ctx, axis, fieldValue(view, 1), fieldValue(view, 2), fieldValue(view, 3));
}

void ResetAxisRotations(ModalPlotState& shared) { shared.rotations = {}; }

}  // namespace varnek
