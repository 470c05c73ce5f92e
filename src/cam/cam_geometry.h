#pragma once

// The geometry of the tool-path commands: elements offset to a side by the tool's offset
// distance, the tool touching an element, and the target of each command. Pure functions over
// elements and plain numbers; the drawing frame is X, Y (on a lathe X axial, Y radial).

#include "cad/element.h"
#include "cad/geometry.h"
#include "cam/cam_tool.h"

namespace varnek {

// One move of the tool centre: a straight move to `end`, or an arc about `centre` from `start`
// to `end`, counter-clockwise when `ccw`.
struct CamMove {
  bool arc = false;
  Point2 start;
  Point2 end;
  Point2 centre;
  double radius = 0.0;
  bool ccw = true;
  // The angle the arc sweeps, degrees (0 for a straight move).
  double sweep() const;
};

// A line or an arc offset to a side: the shape the tool centre follows.
struct OffsetShape {
  bool arc = false;
  Line2 line;
  Arc2 circle;
};

// A LINE moves by d perpendicular to itself towards the side point; an ARC keeps its centre and
// gets radius r + d when the side point lies farther from the centre than r, else r - d.
OffsetShape OffsetToSide(const CadElement& e, const Point2& side, double d);
// The offset shape as an element, for the kernel's element operations.
CadElement ShapeElement(const OffsetShape& shape);

// The tool centre touching the element at its point `at`, on the side of `pick`: on a line the
// candidate nearer to the pick among `at` moved by d at the line's angle + 90 and + 270 (a tie
// gives the first); on an arc the candidate at r + d or r - d on the radius through `at`; a
// POINT element gives its own position.
Point2 ToolTouching(const CadElement& e, const Point2& at, const Point2& pick, double d);

// TOOL TANGENT: the tool touching the element at its end nearer to the pick.
Point2 TangentTarget(const CadElement& e, const Point2& pick, double d);
// TOOL INTERSECTION: both elements offset to their picked sides and cut, the cut nearer to the
// second pick.
GeoResult<Point2> IntersectionTarget(const CadElement& e1, const Point2& pick1, const CadElement& e2,
                                     const Point2& pick2, double d, double maxArcError);
// TOOL TANGENT-POINT: the point of the offset element nearest to the point.
Point2 TangentPointTarget(const CadElement& e, const Point2& pick, const Point2& point, double d);
// TOOL ARC: the arc offset to the picked side, from its end nearer to the current position
// (within 0.00001 of an end, that end; otherwise the start) to the other end.
CamMove ToolArcMove(const CadElement& arc, const Point2& pick, double d, const Point2& current);
// TOOL ARC INTERSECT: along the offset arc from the current position to its cut with the first
// element offset to its side, the cut nearer to the arc's pick.
GeoResult<CamMove> ArcIntersectMove(const CadElement& e1, const Point2& pick1, const CadElement& arc,
                                    const Point2& pick2, double d, const Point2& current, double maxArcError);

// AROUND CORNER: a straight move to the tool touching the start line where a fillet of radius
// cornerRadius + d meets it, then the arc about the fillet's centre to the end line.
struct CornerMoves {
  Point2 lead;  // the first target
  CamMove arc;  // from the lead to the end line
  Point2 filletCentre;
  Point2 tangent1, tangent2;  // where the fillet meets the lines
};
GeoResult<CornerMoves> AroundCorner(const CadElement& start, const Point2& pick1, const CadElement& end,
                                    const Point2& pick2, double cornerRadius, double d);

// The commands whose grooving-tool shift differs.
enum class GroovingRule { Tangent, Intersection, TangentPoint, None };

// The shift of the programmed point of a grooving tool (width above 0), in the drawing frame
// (axial, radial): s = (w - 2r)(cos a, sin a) applied as -s or +s by the command, the tool's
// orientation, the Shift key and, for TOOL INTERSECTION, the direction from the corner (the cut
// of the two picked elements) to the tool centre.
Point2 GroovingShift(const CamTool& tool, GroovingRule rule, bool shift, double cornerDirection);

// The orientation after a Shift-click on a lathe with a grooving tool: 1 becomes 4, any other 1.
inline int SwitchedOrientation(int orientation) {
  return orientation == 1 ? 4 : 1;
}

// The programmed point of a tool centre: on a lathe the centre less the tool's centre offsets
// (axial less centre Z, radial less centre X); a milling cutter's centre as it is.
Point2 ProgrammedPoint(const Point2& centre, const CamTool& tool, bool lathe);

}  // namespace varnek
