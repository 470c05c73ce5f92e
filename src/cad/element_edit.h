#pragma once

// Edits of single elements by the editing commands: trims, breaks and the transforms of the
// group (move, rotate, mirror, scale). Pure geometry on stored elements; the commands that pick
// them and the store operations that apply them to the group live above.

#include <optional>

#include "cad/element.h"
#include "cad/geometry.h"

namespace varnek {

class GeoReporter;

// ---- Trims --------------------------------------------------------------------------------
// `p` is the point of the trimmed element nearest to its pick (the side to keep); `q` is the
// point of the other element nearest to its pick, or the picked point itself for a trim to a
// point. Each gives false (and changes nothing) when the elements do not meet.

// Cuts the line at X, keeping the side of P; a cut beyond the nearer end extends the line. The
// line is stored from the cut point to the kept end; only X and Y change.
void TrimLineAt(CadElement& line, const Point2& p, const Point2& x);
// Trim to an element U (a line or an arc). Parallel lines show "Parallel Lines" through the
// reporter when one is given.
bool TrimToElement(CadElement& t, const Point2& p, const CadElement& u, const Point2& q,
                   GeoReporter* reporter);
// Trim to a point: a line at the foot of Q, an arc's nearer end to Q's angle.
bool TrimToPoint(CadElement& t, const Point2& q);

// Splits a line or arc at its point nearest to `at`: `e` now ends there and the returned
// element (same kind, colour, layer, style and view) runs on to the former end. Nothing for
// other kinds or a break at an end (which would make an element without length).
std::optional<CadElement> BreakElement(CadElement& e, const Point2& at);

// ---- Transforms ---------------------------------------------------------------------------

// Moves by (dx, dy, dz): LINE and WITNESS both points, ARC, POINT and ARROW the first point,
// LEADER both plane points, TEXT the two coordinates of its pane.
void MoveElement(CadElement& e, double dx, double dy, double dz);
// Turns about the centre by the angle (degrees, counter-clockwise) in a plane: 1 top (X, Y),
// 2 front (X, Z), 3 right (Y, Z). Points and lines turn in the plane's two coordinates; arcs and
// annotations of the plane's own view turn as a whole; an arc of another view moves its centre
// only, and annotations of another view stay.
void RotateElement(CadElement& e, const Point2& centre, double degrees, int plane = 1);
// Mirror about the X axis (Y negated) or the Y axis (X negated); arc angles follow, with start
// and end exchanged so the arc keeps running counter-clockwise.
void MirrorElement(CadElement& e, bool aboutXAxis);
// X and Y of every point and the radius multiplied by the factor; Z and angles unchanged.
void ScaleElement(CadElement& e, double factor);

}  // namespace varnek
