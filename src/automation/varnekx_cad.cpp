// The automation object: CAD store, geometry, the shell, and the members whose subsystem this
// program does not have yet.
#include "automation/automation_shell.h"
#include "automation/convert.h"
#include "automation/varnekx.h"
#include "cad/geometry.h"
#include "cad/palette.h"
#include "engine/context.h"

namespace varnek {

using automation::ToCore;

namespace {

// A colour member takes a palette number 0..15; anything else is the default element colour.
Rgb ColourOf(int colour) {
  return colour >= 0 && colour < static_cast<int>(kPalette.size()) ? kPalette[colour] : kDefaultElementColour;
}

bool ValidLayer(int layer) {
  return layer >= 1 && layer <= 254;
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
  if (ctx().elements.Make(e) <= 0) fail("StoreFull", QString::fromLatin1(kStoreFullMessage.data()));
  m_shell.Redraw();
}

void Varnekx::MakeArc(double CenterX, double CenterY, double CenterZ, double Radius, double StartAngle,
                      double EndAngle, int Color, int LineStyle, int Layer, int Plane) {
  (void)Plane;  // the arc lies in the drawing plane
  if (!ValidLayer(Layer) || Radius <= 0.0) {
    fail("InvalidArgs", QStringLiteral("An arc needs a radius above 0 and a layer 1..254"));
    return;
  }
  NewElement e;
  e.type = ElementType::Arc;
  e.colour = ColourOf(Color);
  e.layer = Layer;
  e.style = LineStyle;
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
  e.p = {X, Y, Z, 0.0, 0.0, 0.0};
  if (ctx().elements.Make(e) <= 0) fail("StoreFull", QString::fromLatin1(kStoreFullMessage.data()));
  m_shell.Redraw();
}

void Varnekx::ClearCAD() {
  ctx().elements.Clear();
  m_shell.Redraw();
}

double Varnekx::Distance(double X1, double Y1, double X2, double Y2) {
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
  return 0.0;
}

void Varnekx::ReleaseDNC() {
  m_shell.ReleaseDnc();
}

void Varnekx::ScriptReset() {
  m_shell.ScriptReset();
}
void Varnekx::ScriptRun() {
  if (editable()) m_shell.ScriptRun();
}
int Varnekx::ScriptLoad(const QString& Filename) {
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
void Varnekx::PickPoint(int) {
  notAvailable("PickPoint");
}
void Varnekx::PickArc(int) {
  notAvailable("PickArc");
}
void Varnekx::PickContour(int) {
  notAvailable("PickContour");
}
void Varnekx::PickEndContour(int) {
  notAvailable("PickEndContour");
}
void Varnekx::InsertContour(double, int) {
  notAvailable("InsertContour");
}

}  // namespace varnek
