// The editing commands that pick: trims, break, fillet, chamfer, delete, colour and layer
// changes, the group, moves of the group and the origin, rotation and analysis.

#include <cmath>

#include "base/text.h"
#include "cad/element_edit.h"
#include "cad/element_geometry.h"
#include "cad/geo_report.h"
#include "cad/group_edit.h"
#include "cadedit/cad_session.h"
#include "cadedit/lathe_points.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

using In = std::vector<CommandInput>;

CommandStep point(std::string_view prompt) {
  return MakeStep(StepKind::Point, prompt);
}
CommandStep element(std::string_view prompt, PickKind kind) {
  return MakeStep(StepKind::Element, prompt, kind);
}
CommandStep value(std::string_view prompt, ValueAsk ask) {
  return MakeStep(StepKind::Value, prompt, PickKind::Any, ask);
}

// Stores a changed element back into its slot and redraws: the drawing is modified and the
// extents take the new shape in.
void storeBack(CadSession& s, int slot, const CadElement& changed) {
  // Only the parameters are copied back; type, colour, layer and the other fields of the slot stay
  // as they were.
  CadElement* e = s.store().Get(slot);
  e->p = changed.p;
  // Extents are recomputed on every store, so a trim that changes two elements recomputes them
  // twice.
  s.store().SetModified(true);
  s.store().RecomputeExtents();
}

// A new element like `model` (kind, colour, layer, style, view); its slot or 0.
int makeLike(CadSession& s, const CadElement& model) {
  // The new element copies kind, colour, text, view, layer, style and parameters; the model's
  // state is not passed on.
  NewElement n;
  n.type = model.type;
  n.colour = model.colour;
  n.text = model.text();
  n.view = model.view;
  n.layer = model.layer;
  n.style = model.style;
  n.p = model.p;
  return s.store().Make(n);
}

// ---- Trims ---------------------------------------------------------------------------------

bool trimOne(CadSession& s, const CommandInput& ti, const CommandInput& ui, bool both) {
  // The same slot for both picks is refused, since an element cannot be trimmed to itself.
  if (ti.slot == ui.slot) return false;
  CadElement t = *s.store().Get(ti.slot);
  CadElement u = *s.store().Get(ui.slot);
  // Both picks are snapped onto their elements before any trim, and the second trim reuses these
  // points.
  const Point2 p = NearestPointOnElement(t, ti.point);
  const Point2 q = NearestPointOnElement(u, ui.point);
  if (!TrimToElement(t, p, u, q, &s.reporter())) return false;
  // The second trim runs against t as already trimmed; if it fails, neither element is stored,
  // since both were edited on copies.
  if (both && !TrimToElement(u, q, t, p, &s.reporter())) return false;
  storeBack(s, ti.slot, t);
  if (both) storeBack(s, ui.slot, u);
  s.RedrawAll();
  return true;
}

bool trim1(CadSession& s, const In& in) {
  return trimOne(s, in[0], in[1], false);
}
bool trim2(CadSession& s, const In& in) {
  return trimOne(s, in[0], in[1], true);
}

bool trimToPoint(CadSession& s, const In& in) {
  CadElement t = *s.store().Get(in[0].slot);
  // Trimming works on a copy, so a failed trim leaves the stored element untouched.
  if (!TrimToPoint(t, in[1].point)) return false;
  storeBack(s, in[0].slot, t);
  s.RedrawAll();
  return true;
}

bool breakElement(CadSession& s, const In& in) {
  CadElement e = *s.store().Get(in[0].slot);
  // e, as BreakElement leaves it, is what returns to the slot; the returned rest becomes a new
  // element.
  const std::optional<CadElement> rest = BreakElement(e, in[1].point);
  if (!rest) return false;
  CadElement second = *rest;
  // The new piece does not carry over the state of the picked element.
  second.state = ElementState::Normal;
  // The new piece is made before the original is stored, so a failed make leaves the drawing
  // unchanged.
  if (makeLike(s, second) == 0) return false;
  storeBack(s, in[0].slot, e);
  s.RedrawAll();
  return true;
}

// ---- Fillet and chamfer --------------------------------------------------------------------

bool fillet(CadSession& s, const In& in) {
  CadElement l1 = *s.store().Get(in[0].slot);
  CadElement l2 = *s.store().Get(in[1].slot);
  if (in[0].slot == in[1].slot) return false;
  // Steps are line, line, value, so in[2] is the fillet radius; its sign is dropped.
  const double r = std::fabs(in[2].value);
  const Point2 p1 = NearestPointOnElement(l1, in[0].point), p2 = NearestPointOnElement(l2, in[1].point);
  // The midpoint of the two snapped picks serves as the side reference for both lines, choosing
  // the corner the fillet goes into.
  const Point2 side = Midpoint(p1, p2);
  const GeoResult<Point2> c = CircleTangentTo2Lines(LineOf(l1), side, LineOf(l2), side, r);
  if (!c.ok()) {
    s.reporter().Report(c.code);
    return false;
  }
  // The tangent points are the feet of the fillet centre on each line.
  const Point2 t1 = Foot(LineOf(l1), c.value), t2 = Foot(LineOf(l2), c.value);
  double a1 = Angle(c.value, t1), a2 = Angle(c.value, t2);
  // Sweep reads counter-clockwise from a1 to a2; over 180 means that way is the long one, so the
  // ends swap. For example a1 = 0 and a2 = 270 sweep 270, so the arc runs from 270 to 0, a sweep
  // of 90.
  if (Sweep(a1, a2, false) > 180.0) std::swap(a1, a2);  // the short way round, counter-clockwise
  // Each line is cut at its tangent point, with its snapped pick telling TrimLineAt which part to
  // keep.
  TrimLineAt(l1, p1, t1);
  TrimLineAt(l2, p2, t2);
  storeBack(s, in[0].slot, l1);
  storeBack(s, in[1].slot, l2);
  // The fillet arc takes its z from the first line's p[2]; whether the arc was made is not
  // checked.
  s.MakeElement(ElementType::Arc, {c.value.x, c.value.y, l1.p[2], r, a1, a2});
  s.RedrawAll();
  return true;
}

// The point at distance `size` from the corner on the element, nearer to its pick: along a
// line, or where the circle of the size about the corner meets an arc's circle.
GeoResult<Point2> cutBack(const CadElement& e, const Point2& corner, const Point2& pick, double size,
                          double maxArcError) {
  if (!IsArcLike(e.type)) {
    const Line2 line = LineOf(e);
    const double a = Angle(line.start, line.end);
    // Two points lie at `size` from the corner along the line's direction, one either way; the one
    // nearer the pick wins. For example corner (0,0), line along x, size 2 and pick (5,0.1) give
    // (2,0).
    return {GeoCode::Ok, Nearer(pick, Polar(corner, size, a), Polar(corner, size, a + 180.0))};
  }
  // On an arc the cut lies on the arc's circle and on the circle of radius `size` about the
  // corner.
  const GeoResult<PointPair> cuts = IntersectCircles({corner, size}, ArcOf(e).circle(), maxArcError);
  if (!cuts.ok()) return {cuts.code, {}};
  return {GeoCode::Ok, Nearer(pick, cuts.value.first, cuts.value.second)};
}

// The arc gives up its part between the corner and the cut: the end at the corner moves to the
// cut. A full circle opens there, keeping the long way round from the cut to the corner.
void cutArcBack(CadElement& arc, const Point2& corner, const Point2& cut) {
  const Arc2 a = ArcOf(arc);
  const double at = NormalizeAngle(Angle(a.centre, cut));
  const double cornerAngle = NormalizeAngle(Angle(a.centre, corner));
  // p[4] and p[5] are the start and end angles. A sweep of nearly 360, or start and end within
  // 1e-5, counts as a full circle.
  if (Sweep(a.start, a.end, false) >= 360.0 - 1e-9 || std::fabs(a.end - a.start) < 1e-5) {
    // When the cut lies under 180 degrees counter-clockwise after the corner, the arc runs from
    // the cut round to the corner. For example corner 0 and cut 30 give start 30 and end 0, a
    // sweep of 330.
    const bool cutAhead = Sweep(cornerAngle, at, false) < 180.0;
    arc.p[4] = cutAhead ? at : cornerAngle;
    arc.p[5] = cutAhead ? cornerAngle : at;
    return;
  }
  const PointPair ends = ArcEnds(a);
  // For an open arc, whichever end is nearer the corner (the start on a tie) moves to the cut
  // angle.
  if (Distance(ends.first, corner) <= Distance(ends.second, corner)) {
    arc.p[4] = at;
  } else {
    arc.p[5] = at;
  }
}

bool chamfer(CadSession& s, const In& in) {
  // Steps are value, element, element, so the chamfer size is in[0] and the two elements are in[1]
  // and in[2]; the same slot twice is refused.
  if (in[1].slot == in[2].slot) return false;
  CadElement e1 = *s.store().Get(in[1].slot);
  CadElement e2 = *s.store().Get(in[2].slot);
  const double size = std::fabs(in[0].value);
  const double maxArcError = s.context().format.maxArcError;
  GeoResult<Point2> x;
  if (!IsArcLike(e1.type) && !IsArcLike(e2.type)) {
    // For two lines the kernel shows its own message, so nothing more is reported here.
    x = IntersectLineElements(e1, e2, &s.reporter());
    if (!x.ok()) return false;  // the kernel showed its message
  } else {
    // With an arc involved there may be two crossings; the picks' midpoint chooses the corner.
    x = IntersectElements(e1, e2, Midpoint(in[1].point, in[2].point), maxArcError);
    if (!x.ok()) {
      s.reporter().Report(x.code);
      return false;
    }
  }
  // The picks snapped onto their elements decide which cut candidate and which part of a line is
  // kept.
  const Point2 p1 = NearestPointOnElement(e1, in[1].point), p2 = NearestPointOnElement(e2, in[2].point);
  const GeoResult<Point2> c1 = cutBack(e1, x.value, p1, size, maxArcError);
  const GeoResult<Point2> c2 = cutBack(e2, x.value, p2, size, maxArcError);
  if (!c1.ok() || !c2.ok()) {
    // Only one code is reported: the first element's when both cuts fail.
    s.reporter().Report(c1.ok() ? c2.code : c1.code);
    return false;
  }
  Point2 a = c1.value, b = c2.value;
  // Each end of the chamfer takes its z from its element's p[2].
  a.z = e1.p[2];
  b.z = e2.p[2];
  // Each pair holds a pointer, so cutting through e changes e1 or e2 themselves before they are
  // stored.
  for (auto [e, cut] : {std::pair{&e1, a}, std::pair{&e2, b}}) {
    if (IsArcLike(e->type)) {
      cutArcBack(*e, x.value, cut);
    } else {
      TrimLineAt(*e, e == &e1 ? p1 : p2, cut);
    }
  }
  storeBack(s, in[1].slot, e1);
  storeBack(s, in[2].slot, e2);
  // The chamfer line joins the two cuts; whether it was made is not checked.
  s.MakeLine(a, b);
  s.RedrawAll();
  return true;
}

// ---- Delete, colour, layer, group ----------------------------------------------------------

bool deleteElement(CadSession& s, const In& in) {
  // A refused delete neither redraws nor counts as done.
  if (!s.store().Delete(in[0].slot)) return false;
  s.RedrawAll();
  return true;
}

bool changeColour(CadSession& s, const In& in) {
  if (!s.store().ChangeColour(in[0].slot)) return false;
  // Only the changed slot is redrawn after a colour change, whereas a layer change redraws
  // everything.
  s.DrawSlot(in[0].slot);
  return true;
}

bool changeLayer(CadSession& s, const In& in) {
  if (!s.store().ChangeLayer(in[0].slot)) return false;
  s.RedrawAll();
  return true;
}

bool hasElements(CadSession& s) {
  // Used as the onStart check of the group commands; an empty store ends them with a message.
  if (s.store().HasElements()) return true;
  s.Inform("No Elements Defined");
  return false;
}

bool startNewGroup(CadSession& s) {
  if (!hasElements(s)) return false;
  // Whenever elements exist the command goes on to its pick, even if NewGroup returned 0; the
  // redraw happens only for a result above 0.
  if (s.store().NewGroup() > 0) s.RedrawAll();
  return true;
}

bool addToGroup(CadSession& s, const In& in) {
  if (!s.store().AddToGroup(in[0].slot)) return false;
  s.DrawSlot(in[0].slot);
  return true;
}

bool removeFromGroup(CadSession& s, const In& in) {
  if (!s.store().RemoveFromGroup(in[0].slot)) return false;
  s.DrawSlot(in[0].slot);
  return true;
}

// ---- Moves ---------------------------------------------------------------------------------

bool moveGroup(CadSession& s, const In& in) {
  const Point2 a = in[0].point, b = in[1].point;
  // The displacement is the second pick minus the first in all three axes, e.g. (1,1,0) to (4,5,0)
  // moves the group by (3,4,0).
  MoveGroup(s.store(), b.x - a.x, b.y - a.y, b.z - a.z);
  s.RedrawAll();
  return true;
}

bool copyGroup(CadSession& s, const In& in) {
  const Point2 a = in[0].point, b = in[1].point;
  // Copies the group with the same displacement rule as moveGroup.
  CopyGroup(s.store(), b.x - a.x, b.y - a.y, b.z - a.z);
  s.RedrawAll();
  return true;
}

bool moveOrigin(CadSession& s, const In& in) {
  // The picked point becomes the new origin.
  MoveOrigin(s.store(), in[0].point);
  s.RedrawAll();
  return true;
}

// The Rotate CAD dialog with the centre preset and the pane's plane; false when cancelled.
bool askRotate(CadSession& s, const Point2& centre, RotateParams& params) {
  params.centre = centre;
  // The plane comes from the current pane, so a rotation acts in the plane of the view it was
  // started in.
  params.plane = PanePlane(s.view().views(), s.pane());
  return s.AskRotate(params);
}

bool rotateGroup(CadSession& s, const In& in) {
  RotateParams params;
  if (!askRotate(s, in[0].point, params)) return false;
  RotateGroup(s.store(), params);
  s.RedrawAll();
  return true;
}

// Without a group the picked element turns about the point where it was picked.
bool rotateElement(CadSession& s, const In& in) {
  RotateParams params;
  if (!askRotate(s, in[0].point, params)) return false;
  // Only the one picked slot is rotated, about the point where it was picked.
  RotateElements(s.store(), {in[0].slot}, params);
  s.RedrawAll();
  return true;
}

// ---- Analysis ------------------------------------------------------------------------------

std::string plain(double v) {
  return FormatPlain(v);
}

// How a lathe shows X: "DIA X" as a diameter (unless radius programming), numbers from
// MachineNumbers (negated with LatheMinus).
struct Readout {
  const MachineFormat& format;
  bool lathe() const { return IsLathe(format); }
  // "DIA X" is used whenever DiameterMode holds; otherwise plain "X".
  std::string x() const { return DiameterMode(format) ? "DIA X" : "X"; }
  std::array<double, 3> xyz(const Point2& p) const { return MachineNumbers(format, p); }
  // "X= 1  Y= 2" and "Z= 3" on a mill; "DIA X= 2  Z= 1" on a lathe.
  std::vector<std::string> point(const Point2& p) const {
    // m holds the machine's X, Y and Z for the point; a lathe shows only X and Z.
    const auto m = xyz(p);
    if (lathe()) return {x() + "= " + plain(m[0]) + "  Z= " + plain(m[2])};
    return {"X= " + plain(m[0]) + "  Y= " + plain(m[1]), "Z= " + plain(m[2])};
  }
  // "P1= X1 Y2" or on a lathe "P1=DIA X2 Z1".
  std::string labelled(std::string_view label, const Point2& p) const {
    const auto m = xyz(p);
    // On a lathe the label is followed by "=DIA " in diameter mode or "= " otherwise, then X and
    // Z.
    if (lathe())
      return std::string(label) + "=" + (DiameterMode(format) ? "DIA " : " ") + "X" + plain(m[0]) + " Z" +
             plain(m[2]);
    return std::string(label) + "= X" + plain(m[0]) + " Y" + plain(m[1]);
  }
};

std::vector<std::string> describe(const Readout& r, int slot, const CadElement& e) {
  // Lathe readouts pass through MachineNumbers, while the mill lines print the stored parameters
  // as they are.
  std::vector<std::string> out;
  const std::string number = std::to_string(slot);
  const auto& q = e.p;
  switch (e.type) {
    case ElementType::Line: {
      out.push_back("LINE:  Element No." + number);
      const Point2 a{q[0], q[1], q[2]}, b{q[3], q[4], q[5]};
      if (r.lathe()) {
        // On a lathe each end of the line gets one line of text through Readout::point.
        for (const Point2& end : {a, b}) out.push_back(r.point(end)[0]);
      } else {
        out.push_back("X1= " + plain(q[0]) + "  Y1= " + plain(q[1]) + "  Z1= " + plain(q[2]));
        out.push_back("X2= " + plain(q[3]) + "  Y2= " + plain(q[4]) + "  Z2= " + plain(q[5]));
      }
      // The length is the 3D distance between the ends, z included.
      out.push_back("Length= " + plain(Distance3(a, b)));
      out.push_back("Layer= " + std::to_string(e.layer));
      break;
    }
    case ElementType::Arc:
    case ElementType::Circle: {
      const Arc2 arc = ArcOf(e);
      out.push_back("ARC:  Element No." + number);
      if (r.lathe()) {
        const auto m = r.xyz({q[0], q[1], q[2]});
        out.push_back("Center " + r.x() + "= " + plain(m[0]) + " Z=" + plain(m[2]));
      } else {
        out.push_back("Center X= " + plain(q[0]) + " Y=" + plain(q[1]));
        out.push_back("Center Z= " + plain(q[2]));
      }
      out.push_back("Radius= " + plain(arc.radius));
      out.push_back("Diameter= " + plain(2 * arc.radius));
      out.push_back("Start Angle= " + plain(arc.start));
      out.push_back("End Angle= " + plain(arc.end));
      // The length runs from the start angle to the end angle at the arc's radius.
      out.push_back("Length= " + plain(ArcLength(arc.start, arc.end, arc.radius)));
      out.push_back("View= " + std::to_string(e.view));
      break;
    }
    case ElementType::Point: {
      out.push_back("POINT:  Element No." + number);
      const auto lines = r.point({q[0], q[1], q[2]});
      out.insert(out.end(), lines.begin(), lines.end());
      break;
    }
    // Text, leader and witness elements show only their heading.
    case ElementType::Text:
      out.push_back("Text  Element No." + number);
      break;
    case ElementType::Leader:
      out.push_back("Leader Line  Element No." + number);
      break;
    case ElementType::Witness:
      out.push_back("Witness Line  Element No." + number);
      break;
    default:
      out.push_back("Element No." + number);
      break;
  }
  return out;
}

bool analyseElement(CadSession& s, const In& in) {
  const CadElement& e = *s.store().Get(in[0].slot);
  std::vector<std::string> lines = describe({s.context().format}, in[0].slot, e);
  // A positive source line is both listed and passed on to Analysis; zero or less adds nothing.
  if (e.sourceLine > 0) lines.push_back("Edit Line: " + std::to_string(e.sourceLine));
  s.Analysis(lines, e.sourceLine);
  return true;
}

bool analysePoint(CadSession& s, const In& in) {
  const Point2 p = in[0].point;
  const Readout r{s.context().format};
  if (r.lathe()) {
    s.Analysis(r.point(p));
  } else {
    // Without a lathe the raw picked coordinates are shown, not MachineNumbers.
    s.Analysis({"X= " + plain(p.x) + "  Y= " + plain(p.y) + "  Z= " + plain(p.z)});
  }
  return true;
}

bool analyseDistance(CadSession& s, const In& in) {
  const Point2 a = in[0].point, b = in[1].point;
  const Point2 mid = Midpoint(a, b);
  // Below 0.0002 apart the direction is meaningless, so the angle is shown as 0.
  const double angle = Distance(a, b) < 0.0002 ? 0.0 : Angle(a, b);
  const Readout r{s.context().format};
  std::vector<std::string> lines{"Angle= " + plain(angle)};
  if (r.lathe()) {
    // The radial distance is the change of the radius as the machine's X axis counts it.
    const double radial = (r.xyz(b)[0] - r.xyz(a)[0]) / (DiameterMode(r.format) ? 2.0 : 1.0);
    // On a lathe the drawing's x difference is shown as the Z distance.
    lines.push_back("Z Dist= " + plain(b.x - a.x));
    lines.push_back("RADIAL= " + plain(radial));
  } else {
    lines.push_back("X Dist= " + plain(b.x - a.x));
    lines.push_back("Y Dist= " + plain(b.y - a.y));
  }
  lines.push_back(r.labelled("Mid", mid));
  lines.push_back(r.labelled("P1", a));
  lines.push_back(r.labelled("P2", b));
  lines.push_back("3D Distance= " + plain(Distance3(a, b)));
  s.Analysis(lines);
  return true;
}

bool analyseAngle(CadSession& s, const In& in) {
  const Line2 l1 = LineOf(*s.store().Get(in[0].slot)), l2 = LineOf(*s.store().Get(in[1].slot));
  // The difference of the two start-to-end directions is folded into 0..180, e.g. 350 and 10
  // differ by 340, shown as 20; lines drawn in opposite directions read 180.
  double a = std::fabs(Angle(l1.start, l1.end) - Angle(l2.start, l2.end));
  if (a > 180.0) a = 360.0 - a;
  s.Analysis({"Angle= " + plain(a)});
  return true;
}

}  // namespace

const std::vector<CommandDef>& EditingCommands() {
  // The table is built once on first call; both trim commands share one step list, TRIM TO ENTITY
  // trimming only the first element and TRIM TO ENTITY 2 trimming both.
  static const std::vector<CommandDef> commands = [] {
    const PickKind lineOrArc = PickKind::LineOrArc, line = PickKind::Line, any = PickKind::Any;
    std::vector<CommandDef> c;
    const std::vector<CommandStep> trimSteps{element("Pick Entity to Trim", lineOrArc),
                                             element("Pick Entity to Trim To", lineOrArc)};
    c.push_back(MakeCommand("TRIM TO ENTITY", "TRIM TO ENTITY", trimSteps, trim1, 0, "Pick First Entity"));
    c.push_back(MakeCommand("TRIM TO ENTITY 2", "TRIM TO ENTITY", trimSteps, trim2, 0, "Pick First Entity"));
    c.push_back(MakeCommand("TRIM TO POINT", "TRIM TO POINT",
                            {element("Pick Entity to Trim", lineOrArc), point("Pick Point")}, trimToPoint, 0,
                            "Pick First Entity"));
    CommandDef brk = MakeCommand("BREAK ELEMENT", "BREAK ELEMENT",
                                 {element("Pick Entity to Break", lineOrArc), point("Pick Point")},
                                 breakElement, 0, "Pick Element to Break");
    brk.cursorMode = true;
    c.push_back(brk);
    CommandDef fil = MakeCommand("FILLET TWO LINES", "FILLET TWO LINES",
                                 {element("Pick First Line", line), element("Pick Second Line", line),
                                  value("Set Size of Fillet", kAskRadius)},
                                 fillet);
    fil.valueZeroEnds = true;
    c.push_back(fil);
    CommandDef cha =
        MakeCommand("CHAMFER", "CHAMFER",
                    {value("Set Size of Chamfer", kAskChamfer), element("Pick First Line", lineOrArc),
                     element("Pick Second Line", lineOrArc)},
                    chamfer, 1);
    cha.valueZeroEnds = true;
    c.push_back(cha);
    c.push_back(
        MakeCommand("DELETE ELEMENT", "DELETE ELEMENT", {element("Pick Element", any)}, deleteElement));
    // Text and arrowhead deletes reuse deleteElement and differ only in the pick kind.
    c.push_back(MakeCommand("DELETE TEXT", "DELETE TEXT", {element("Pick Corner of Text", PickKind::Text)},
                            deleteElement));
    c.push_back(MakeCommand("DELETE ARROWHEAD", "DELETE ARROWHEAD",
                            {element("Pick Point of Arrow", PickKind::Arrow)}, deleteElement));
    c.push_back(MakeCommand("CHANGE COLOR", "CHANGE COLOR", {element("Pick Element", any)}, changeColour));
    c.push_back(MakeCommand("CHANGE LAYER", "CHANGE LAYER", {element("Pick Element", any)}, changeLayer));
    CommandDef newGroup =
        MakeCommand("MAKE NEW GROUP", "MAKE NEW GROUP", {element("Pick Element", any)}, addToGroup);
    // MAKE NEW GROUP first starts a group through onStart, then each pick adds to it as ADD
    // ELEMENT TO GROUP does.
    newGroup.onStart = startNewGroup;
    c.push_back(newGroup);
    CommandDef add = MakeCommand("ADD ELEMENT TO GROUP", "ADD ELEMENT TO GROUP",
                                 {element("Pick Element", any)}, addToGroup);
    add.onStart = hasElements;
    c.push_back(add);
    CommandDef remove = MakeCommand("REMOVE ELEMENT FROM GROUP", "REMOVE ELEMENT FROM GROUP",
                                    {element("Pick Element", any)}, removeFromGroup);
    remove.onStart = hasElements;
    c.push_back(remove);
    c.push_back(MakeCommand("MOVE GROUP", "MOVE GROUP",
                            {point("Pick First Point"), point("Pick Destination Point")}, moveGroup));
    c.push_back(MakeCommand("COPY GROUP", "MOVE GROUP",
                            {point("Pick First Point"), point("Pick Destination Point")}, copyGroup));
    c.push_back(MakeCommand("MOVE ORIGIN", "MOVE ORIGIN", {point("Pick Point for Origin")}, moveOrigin));
    c.push_back(MakeCommand("ROTATE GROUP", "ROTATE GROUP", {point("Pick Rotation Point ")}, rotateGroup));
    c.push_back(
        MakeCommand("ROTATE ELEMENT", "ROTATE ELEMENT", {element("Pick Element ", any)}, rotateElement));
    c.push_back(
        MakeCommand("ANALYSE ELEMENT", "ANALYSE ELEMENT", {element("Pick Element", any)}, analyseElement));
    c.push_back(MakeCommand("ANALYSE POINT", "ANALYSE POINT", {point("Pick Point")}, analysePoint));
    c.push_back(MakeCommand("ANALYSE DISTANCE", "ANALYSE DISTANCE",
                            {point("Pick First Point"), point("Pick Second Point")}, analyseDistance));
    c.push_back(MakeCommand("ANALYZE ANGLE", "ANALYZE ANGLE",
                            {element("Pick First Line", line), element("Pick Second Line", line)},
                            analyseAngle));
    return c;
  }();
  return commands;
}

}  // namespace varnek
