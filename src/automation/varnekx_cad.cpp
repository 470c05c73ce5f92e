// The automation object: CAD store, geometry, tools, temporary drawing, picking and the shell.
#include <QDBusArgument>
#include <QDBusMetaType>
#include <algorithm>
#include <cmath>
#include <utility>

#include "automation/automation_shell.h"
#include "automation/convert.h"
#include "automation/varnekx.h"
#include "cad/geometry.h"
#include "cad/palette.h"
#include "cadfiles/tool_library.h"
#include "engine/context.h"

namespace varnek {

using automation::IsNumber;
using automation::ToCore;

namespace {

// A colour member takes a palette number 0..15; anything else is the default element colour.
Rgb ColourOf(int colour) {
  // Any colour outside the palette's index range, such as -1, gets the default element colour
  // instead of reading past the table.
  return colour >= 0 && colour < static_cast<int>(kPalette.size()) ? kPalette[colour] : kDefaultElementColour;
}

// Layers 0 and 255 and above are refused by MakeLine, MakeArc and MakePoint before any element is
// built.
bool ValidLayer(int layer) {
  return layer >= 1 && layer <= 254;
}

// Wraps the doubles so the caller gets a real array; the fillet members return an empty one to
// mean "no fillet".
QDBusVariant Reals(const QList<double>& values) {
  return QDBusVariant(QVariant::fromValue(values));
}

// A fillet arc of centre c between tangent points t1 and t2, the short way round counter-clockwise,
// as centre X, Y, Z, radius, start angle, end angle.
QList<double> FilletArc(const Point2& c, double z, double radius, const Point2& t1, const Point2& t2) {
  // These are the angles of the two tangent points seen from the centre. When the sweep from a1 to
  // a2 is over 180 degrees, swapping the ends gives the short arc. For example, 10 and 350 become
  // start 350 and end 10.
  double a1 = Angle(c, t1), a2 = Angle(c, t2);
  if (Sweep(a1, a2, false) > 180.0) std::swap(a1, a2);
  return {c.x, c.y, z, radius, a1, a2};
}

// A line of 4 values (X1, Y1, X2, Y2) or 6 (X1, Y1, Z1, X2, Y2, Z2).
Line2 LineOfValues(const QList<double>& v) {
  // A 4-value line gets Z 0 at both ends. Any other size is read as 6 values; the callers refuse 5
  // before calling this.
  if (v.size() == 4) return {{v[0], v[1], 0}, {v[2], v[3], 0}};
  return {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
}

bool HasLength(const Line2& line) {
  // Only X and Y are compared, so a line that changes only in Z has no length here: the fillet
  // construction has no direction for it in the plane.
  return line.start.x != line.end.x || line.start.y != line.end.y;
}

// True when the circle of `radius` about `centre` touches the line: the construction answers a
// miss with the nearest point it finds, which is no fillet.
bool TouchesLine(const Line2& line, const Point2& centre, double radius) {
  // The tolerance grows with the radius. At radius 10 the centre-to-foot distance may differ from
  // the radius by 1e-5. Below radius 1 the tolerance stays at 1e-6.
  return std::fabs(Distance(Foot(line, centre), centre) - radius) <= 1e-6 * std::max(1.0, radius);
}

Point2 PointOfValues(const QList<double>& v) {
  // A 2-value point gets Z 0.
  return {v[0], v[1], v.size() > 2 ? v[2] : 0.0};
}

}  // namespace

void Varnekx::MakeLine(double StartX, double StartY, double StartZ, double EndX, double EndY, double EndZ,
                       int Color, int LineStyle, int Layer) {
  if (!ValidLayer(Layer)) {
    fail("InvalidArgs", QStringLiteral("Layer %1 is not 1..254").arg(Layer));
    return;
  }
  NewElement e;
  e.type = ElementType::Line;
  e.colour = ColourOf(Color);
  e.layer = Layer;
  e.style = LineStyle;
  e.p = {StartX, StartY, StartZ, EndX, EndY, EndZ};
  // Make answers zero or less when the store is full; the redraw below runs either way.
  if (ctx().elements.Make(e) <= 0) fail("StoreFull", QString::fromLatin1(kStoreFullMessage.data()));
  m_shell.Redraw();
}

void Varnekx::MakeArc(double CenterX, double CenterY, double CenterZ, double Radius, double StartAngle,
                      double EndAngle, int Color, int LineStyle, int Layer, int Plane) {
  (void)Plane;  // the arc lies in the drawing plane
  // A radius of 0 or less is refused along with a bad layer, with one message for both.
  if (!ValidLayer(Layer) || Radius <= 0.0) {
    fail("InvalidArgs", QStringLiteral("An arc needs a radius above 0 and a layer 1..254"));
    return;
  }
  NewElement e;
  e.type = ElementType::Arc;
  e.colour = ColourOf(Color);
  e.layer = Layer;
  e.style = LineStyle;
  // The arc reuses the six slots a line fills with its ends: centre, radius, start angle and end
  // angle.
  e.p = {CenterX, CenterY, CenterZ, Radius, StartAngle, EndAngle};
  if (ctx().elements.Make(e) <= 0) fail("StoreFull", QString::fromLatin1(kStoreFullMessage.data()));
  m_shell.Redraw();
}

void Varnekx::MakePoint(double X, double Y, double Z, int Color, int Layer) {
  if (!ValidLayer(Layer)) {
    fail("InvalidArgs", QStringLiteral("Layer %1 is not 1..254").arg(Layer));
    return;
  }
  NewElement e;
  e.type = ElementType::Point;
  e.colour = ColourOf(Color);
  e.layer = Layer;
  // A point fills only the first three slots; the rest stay zero.
  e.p = {X, Y, Z, 0.0, 0.0, 0.0};
  if (ctx().elements.Make(e) <= 0) fail("StoreFull", QString::fromLatin1(kStoreFullMessage.data()));
  m_shell.Redraw();
}

bool Varnekx::realsOf(const QDBusVariant& value, QList<double>& reals, qsizetype min, qsizetype max,
                      const char* what) const {
  // Cleared first so values from an earlier use of the same list never mix in.
  reals.clear();
  QVariant v = value.variant();
  // A property write brings the variant the property holds inside the written one.
  while (v.userType() == qMetaTypeId<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
  bool array = false;
  // Three shapes are accepted: a D-Bus ad array, an av array, or a list already demarshalled to
  // doubles. Anything else leaves array false and ends in the error below.
  if (v.userType() == qMetaTypeId<QDBusArgument>()) {
    const QDBusArgument arg = v.value<QDBusArgument>();
    const QString signature = arg.currentSignature();
    if (signature == QLatin1String("ad")) {
      arg >> reals;
      array = true;
    } else if (signature == QLatin1String("av")) {
      // An array of variants, as spreadsheet macros make them: each must hold a number.
      array = true;
      // Every item is read even after a non-number, so the array is walked to its end before
      // endArray; one non-number makes the whole value invalid.
      arg.beginArray();
      while (!arg.atEnd()) {
        QDBusVariant item;
        arg >> item;
        if (!IsNumber(item.variant())) array = false;
        reals << item.variant().toDouble();
      }
      arg.endArray();
    }
  } else if (v.userType() == qMetaTypeId<QList<double>>()) {
    reals = v.value<QList<double>>();
    array = true;
  }
  // Not-a-number and infinity would leave a view or a fillet without a place.
  for (double r : reals)
    if (!std::isfinite(r)) array = false;
  // The count must lie in min..max. InputPoint with 4 values fails here; a 5-value line passes
  // here, and its caller has to refuse it.
  if (array && reals.size() >= min && reals.size() <= max) return true;
  fail("InvalidArgs", QStringLiteral("%1 takes an array of %2 to %3 finite numbers")
                          .arg(QLatin1String(what))
                          .arg(min)
                          .arg(max));
  return false;
}

QDBusVariant Varnekx::ToolNose() const {
  // Always reads turret 1, whatever the Turret property holds, in the order centre X, centre Z,
  // radius, angle, width.
  const varnek::ToolNose& t = ctx().drawing.tools.Turret(1);
  return Reals({t.centreX, t.centreZ, t.radius, t.angle, t.width});
}

void Varnekx::SetToolNose(const QDBusVariant& values) {
  QList<double> v;
  if (!realsOf(values, v, 5, 5, "ToolNose")) return;
  // Starts from the stored turret 1 tool, so its fields outside these five keep their values when
  // the tool is stored back.
  varnek::ToolNose tool = ctx().drawing.tools.Turret(1);
  tool.centreX = v[0];
  tool.centreZ = v[1];
  tool.radius = v[2];
  tool.angle = v[3];
  tool.width = v[4];
  SetTurretTool(ctx(), 1, tool);
}

QDBusVariant Varnekx::InputPoint() const {
  return Reals({m_input[0], m_input[1], m_input[2]});
}

void Varnekx::SetInputPoint(const QDBusVariant& values) {
  QList<double> v;
  // Takes 2 or 3 values; a 2-value write sets Z to 0, not to its old value.
  if (!realsOf(values, v, 2, 3, "InputPoint")) return;
  m_input[0] = v[0];
  m_input[1] = v[1];
  m_input[2] = v.size() > 2 ? v[2] : 0.0;
}

int Varnekx::LoadTool(const QString& Filename) {
  // Answers 0 on success and 2 on failure. An empty name or a text that may not change fails
  // without reaching the shell; the tool goes to the active turret.
  if (Filename.isEmpty() || !editable()) return 2;
  return m_shell.LoadTool(m_turret, ToCore(Filename)) ? 0 : 2;
}

namespace {

// Temporary graphics in the current layer: the current view's plane, or `view` for an arc.
void DrawTemporary(AutomationShell& shell, ElementType type, const std::array<double, 6>& p, int colour,
                   int style, int view) {
  // Builds the element only to hand it to the shell's temporary drawing; nothing is added to the
  // element store, and the element takes the store's current layer.
  Context& c = shell.context();
  CadElement e;
  e.type = type;
  e.p = p;
  e.colour = ColourOf(colour);
  e.style = style;
  e.view = view;
  e.layer = static_cast<std::uint8_t>(c.elements.currentLayer());
  shell.DrawTemporary(e);
}

}  // namespace

void Varnekx::DrawLine(double StartX, double StartY, double StartZ, double EndX, double EndY, double EndZ,
                       int Color, int LineType) {
  // Lines and points are drawn in the current view; only an arc takes its view from the caller.
  DrawTemporary(m_shell, ElementType::Line, {StartX, StartY, StartZ, EndX, EndY, EndZ}, Color, LineType,
                ctx().elements.currentView());
}

void Varnekx::DrawArc(double CenterX, double CenterY, double CenterZ, double Radius, double StartAngle,
                      double EndAngle, int Color, int LineType, int View) {
  // Written as a negated test so that a not-a-number radius is refused too.
  if (!(Radius > 0.0)) {
    fail("InvalidArgs", QStringLiteral("An arc needs a radius above 0"));
    return;
  }
  // A view outside 1..4, such as 0 or 5, draws in view 1.
  DrawTemporary(m_shell, ElementType::Arc, {CenterX, CenterY, CenterZ, Radius, StartAngle, EndAngle}, Color,
                LineType, View >= 1 && View <= 4 ? View : 1);
}

void Varnekx::DrawPoint(double X, double Y, double Z, int Color) {
  DrawTemporary(m_shell, ElementType::Point, {X, Y, Z, 0, 0, 0}, Color, 0, ctx().elements.currentView());
}

void Varnekx::DrawTool(double X, double Y, double Z) {
  // The tool shape comes from the active turret, not always turret 1 as in ToolNose.
  m_shell.DrawTool(m_turret, X, Y, Z);
}

QDBusVariant Varnekx::ArcLineLine(const QDBusVariant& Line1, const QDBusVariant& Line2, double Radius,
                                  const QDBusVariant& Point1) {
  // The arrays are checked in order; the first bad one sends its error, and the member returns an
  // empty array.
  QList<double> l1, l2, p;
  if (!realsOf(Line1, l1, 4, 6, "Line1") || !realsOf(Line2, l2, 4, 6, "Line2") ||
      !realsOf(Point1, p, 2, 3, "Point1"))
    return Reals({});
  // realsOf allows 4 to 6 values, so a 5-value line has to be refused here.
  if (l1.size() == 5 || l2.size() == 5 || !(Radius > 0.0)) {
    fail("InvalidArgs", QStringLiteral("ArcLineLine takes lines of 4 or 6 numbers and a radius above 0"));
    return Reals({});
  }
  const varnek::Line2 a = LineOfValues(l1), b = LineOfValues(l2);
  if (!HasLength(a) || !HasLength(b)) {
    fail("InvalidArgs", QStringLiteral("ArcLineLine takes lines of some length"));
    return Reals({});
  }
  // The same point serves as the side hint for both lines, choosing which of the possible fillet
  // centres is built.
  const Point2 side = PointOfValues(p);
  const GeoResult<Point2> c = CircleTangentTo2Lines(a, side, b, side, Radius);
  // When there is no fillet, the caller gets an empty array and no error.
  if (!c.ok()) return Reals({});
  // The fillet's Z comes from the first line's start; its ends are the feet of the perpendiculars
  // from the centre to each line.
  return Reals(FilletArc(c.value, a.start.z, Radius, Foot(a, c.value), Foot(b, c.value)));
}

QDBusVariant Varnekx::ArcLineArc(const QDBusVariant& Line1, const QDBusVariant& Arc1, double Radius,
                                 const QDBusVariant& Point1) {
  QList<double> l, arc, p;
  if (!realsOf(Line1, l, 4, 6, "Line1") || !realsOf(Arc1, arc, 4, 6, "Arc1") ||
      !realsOf(Point1, p, 2, 3, "Point1"))
    return Reals({});
  // Only the first four arc values (centre and radius) are used; a fifth or sixth number is
  // accepted and ignored.
  if (l.size() == 5 || !(Radius > 0.0) || !(arc[3] > 0.0)) {
    fail("InvalidArgs", QStringLiteral("ArcLineArc takes a line of 4 or 6 numbers and radii above 0"));
    return Reals({});
  }
  const Line2 line = LineOfValues(l);
  if (!HasLength(line)) {
    fail("InvalidArgs", QStringLiteral("ArcLineArc takes a line of some length"));
    return Reals({});
  }
  const Circle2 circle{{arc[0], arc[1], arc[2]}, arc[3]};
  const GeoResult<Point2> c = CircleTangentToLineAndArc(line, circle, PointOfValues(p), Radius);
  // Drops an answer whose circle misses the line, which the construction can return as its nearest
  // point.
  if (!c.ok() || !TouchesLine(line, c.value, Radius)) return Reals({});
  // The fillet touches the circle where the line from its centre through the fillet's centre
  // meets it.
  const Point2 onArc = Polar(circle.centre, circle.radius, Angle(circle.centre, c.value));
  return Reals(FilletArc(c.value, line.start.z, Radius, Foot(line, c.value), onArc));
}

void Varnekx::ClearCAD() {
  ctx().elements.Clear();
  m_shell.Redraw();
}

double Varnekx::Distance(double X1, double Y1, double X2, double Y2) {
  // Z is set to 0 on both points, so this is the plane distance; Distance3D keeps Z.
  return varnek::Distance(Point2{X1, Y1, 0}, Point2{X2, Y2, 0});
}

double Varnekx::Distance3D(double X1, double Y1, double Z1, double X2, double Y2, double Z2) {
  return Distance3(Point2{X1, Y1, Z1}, Point2{X2, Y2, Z2});
}

double Varnekx::GetAngle(double CenterX, double CenterY, double X, double Y) {
  return NormalizeAngle(Angle(Point2{CenterX, CenterY, 0}, Point2{X, Y, 0}));
}

void Varnekx::Prompt(const QString& S) {
  m_shell.Prompt(ToCore(S));
}

void Varnekx::Close() {
  m_shell.CloseWindow();
}

double Varnekx::ParseW(const QDBusVariant& Text) {
  (void)Text;  // kept for clients that call it; it has no result of its own
  // Answers 0 for any text.
  return 0.0;
}

void Varnekx::ReleaseDNC() {
  m_shell.ReleaseDnc();
}

void Varnekx::ScriptReset() {
  m_shell.ScriptReset();
}
void Varnekx::ScriptRun() {
  // Runs only when the text may change; otherwise editable has already sent the caller an error
  // and nothing runs.
  if (editable()) m_shell.ScriptRun();
}
int Varnekx::ScriptLoad(const QString& Filename) {
  // Answers 0 when loaded; on failure it shows the name in the prompt and answers 2.
  if (m_shell.ScriptLoad(ToCore(Filename))) return 0;
  m_shell.Prompt("Can't Load: " + ToCore(Filename));
  return 2;
}
void Varnekx::DoCommand(const QString& S) {
  if (editable()) m_shell.ScriptCommand(ToCore(S));
}
void Varnekx::Message(const QString& S) {
  m_shell.ScriptMessage(ToCore(S));
}
void Varnekx::ReleaseScript() {
  // The external script host is started for each text it runs: there is no link to drop.
}

// The id is set before the pick starts, so it is already in place when the pick begins.
void Varnekx::pick(int notifyId, ClientPick what) {
  m_shell.SetNotifyId(notifyId);
  m_shell.StartPick(what);
}
void Varnekx::PickPoint(int Value) {
  pick(Value, ClientPick::Point);
}
void Varnekx::PickArc(int Value) {
  pick(Value, ClientPick::Arc);
}
void Varnekx::PickContour(int Value) {
  pick(Value, ClientPick::Contour);
}
void Varnekx::PickEndContour(int Value) {
  pick(Value, ClientPick::ContourEnd);
}
void Varnekx::StopAction() {
  m_shell.StopAction();
}
void Varnekx::InsertContour(double ToolRadius, int LeftRight) {
  // Not-a-number, infinity and negative radii are refused; 0 is allowed.
  if (!std::isfinite(ToolRadius) || ToolRadius < 0.0) {
    fail("InvalidArgs", QStringLiteral("InsertContour needs a tool radius of 0 or more"));
    return;
  }
  if (!editable()) return;
  // LeftRight 1 picks one side and any other value the other. A false result from the shell is
  // reported as no contour picked.
  if (!m_shell.InsertContour(ToolRadius, LeftRight == 1))
    fail("NotAvailable", QStringLiteral("InsertContour: no contour has been picked"));
}

}  // namespace varnek
