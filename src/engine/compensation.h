#pragma once

#include "cad/geometry.h"
#include "engine/engine_strategies.h"
#include "engine/tool_record.h"

namespace varnek {

// Kinds of a path element as compensation sees it.
inline constexpr int kCompNone = 0;  // no element (no further move)
inline constexpr int kCompLine = 1;  // G0 / G1
inline constexpr int kCompArc = 2;   // G2 / G3

// An offset arc whose radius falls below this cannot be cut.
inline constexpr double kSmallestOffsetRadius = 0.0001;
// Most program lines the look-ahead reads to find the next move in the plane.
inline constexpr int kLookAheadLines = 16;

// One element of the programmed path in the h-v plane of the engine frame (x = h, y = v).
struct CompElement {
  int kind = kCompNone;
  int direction = 0;  // arcs: 2 clockwise (G2), 3 counter-clockwise (G3)
  Point2 start;
  Point2 end;
  Point2 centre;  // arcs only
  double radius = 0.0;
};

// What makes a corner a plain perpendicular offset of the current element's end.
struct CornerFlags {
  bool start = false;   // the current move is the approach after G41 / G42
  bool cancel = false;  // the next block cancels compensation (G40)
  bool end = false;     // there is no further move
};

// The compensated end of the current element.
struct Corner {
  Point2 point;
  double offsetRadius = 0.0;  // current arc: the radius of its offset
  bool error = false;         // the offset elements have no usable intersection
  bool arcTooSmall = false;   // current arc: its offset radius is below kSmallestOffsetRadius
};

// P moved by d to the side of a direction: left (angle + 90) for side 41, right (angle - 90)
// for side 42.
Point2 OffsetPoint(const Point2& p, double angle, int side, double d);
// The radius of an arc's offset: on side 41 a clockwise arc grows by d and a counter-clockwise
// arc shrinks; on side 42 the other way round.
double OffsetRadius(const CompElement& arc, int side, double d);
// Direction of travel at the start and at the end of an element, degrees.
double StartDirection(const CompElement& e);
double EndDirection(const CompElement& e);
// The perpendicular offset of the element's end (for an arc: on its offset circle along the
// radius through the end).
Point2 OffsetEnd(const CompElement& e, int side, double d);

// The corner routines: the compensated end of `current` where its offset meets the offset of
// `next`. With a flag of `flags` set the corner is the perpendicular offset of the end.
Corner CornerLineLine(const CompElement& current, const CompElement& next, int side, double d,
                      const CornerFlags& flags);
Corner CornerLineArc(const CompElement& current, const CompElement& next, int side, double d,
                     const CornerFlags& flags);
Corner CornerArcLine(const CompElement& current, const CompElement& next, int side, double d,
                     const CornerFlags& flags);
Corner CornerArcArc(const CompElement& current, const CompElement& next, int side, double d,
                    const CornerFlags& flags);
// The routine for the pair of kinds; without a next element the perpendicular offset of the end.
Corner CompensateCorner(const CompElement& current, const CompElement& next, int side, double d,
                        const CornerFlags& flags);

// Lathe tool-nose correction of a compensated corner: the shift (h, v) of the corner for the
// tool's width, orientation and tip type; (0, 0) when the tool has no width or the corner's
// direction needs none. `firstOffset` is the perpendicular offset of the current element's end.
Point2 ToolNoseShift(const ToolRecord& tool, const CompElement& current, const CompElement& next,
                     const Point2& firstOffset, const Point2& corner);

// A move after compensation, as Comp NC writes it back into its program line.
struct CompensatedMove {
  bool arc = false;
  bool clockwise = false;
  Point3 start;         // compensated start (the previous compensated end)
  Point3 end;           // compensated end
  Point3 centre;        // arc centre, which compensation leaves where it is
  double radius = 0.0;  // radius of the offset arc
};

// Comp NC: writes the compensated values of a move into line `line` of editor `slot`: X and Y
// (lathe: X, doubled in diameter mode, and Z) when the line has either of them; for arcs with
// the "Arc Output" choice 'R' and a sweep of at most 180 degrees the offset radius as R (Okuma
// lathe: L) with I, J, K removed, otherwise the compensated centre offsets as I and J (lathe: I
// and K) with R (Okuma lathe: also L) removed. The line keeps its other words and its comment.
void WriteCompensatedBlock(Context& ctx, int slot, int line, const CompensatedMove& move);

// Comp NC: plots lines first..last of the walked NC editor with compensation on `side` (41 left,
// 42 right) by `offset`, writing the compensated coordinates into each move line. The first move
// is the approach. The mode is on only for this run.
void CompensateNcText(Context& ctx, int first, int last, int side, double offset);

// Cutter and tool-nose radius compensation: the corner points of the offset path under G41/G42
// (or in the Comp NC mode), found by looking one block ahead. The Context owns one and gives it
// to the engine as its compensation strategy; what it keeps between moves lives in the shared
// plot state, so that a machine reset clears it.
class CutterCompensation : public MoveCompensation {
public:
  void Reset(Context& ctx, int channel) override;
  void Start(Context& ctx, int channel, int side) override;
  void Compensate(Context& ctx, int channel, Point3& start, Point3& end, ArcGeometry* arc) override;
};

}  // namespace varnek
