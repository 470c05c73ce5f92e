#include "output/solidworks_cut.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/context.h"
#include "engine/frame.h"

namespace varnek {

namespace {

constexpr double kNoLength = 0.0001;
constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr const char* kAxisParameter[6] = {"D1@Xaxis@", "D1@Yaxis@", "D1@Zaxis@",
                                           "D1@Aaxis@", "D1@Baxis@", "D1@Caxis@"};

int index(int channel) {
  return channel == 2 ? 1 : 0;
}

bool moveAssemblyOn(const Context& ctx) {
  return ctx.format.Use(kOptMoveAssembly);
}

bool cutPartOn(const Context& ctx) {
  return ctx.format.Use(kOptCutPartInSolidModeller);
}

// A rotary angle as the assembly takes it: into [0, 360), kept off both ends of the turn, in
// radians.
double assemblyAngle(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0.0) a += 360.0;
  if (a < 0.001) a = 0.001;
  if (a > 359.01) a = 359.01;
  return a * kDegrees;
}

AutomationArg number(double value) {
  return AutomationArg::Of(value);
}

}  // namespace

void SolidWorksListener::call(std::string_view member, std::vector<AutomationArg> args) {
  // Answers are not looked at: a failed update is passed over and the sequence goes on.
  m_partner->Call(member, args);
}

bool SolidWorksListener::activeDocument() {
  // Nothing is sent when the partner has no document open (or does not answer).
  const AutomationResult doc = m_partner->Call("ActiveDoc", {});
  return doc.available && doc.number != 0.0;
}

bool SolidWorksListener::begin(Context& ctx, int channel) {
  if (m_partner == nullptr || IsLathe(ctx.format)) return false;
  // The assembly follows once per block that moves, when the block is done.
  if (moveAssemblyOn(ctx)) m_moved[index(channel)] = true;
  if (!cutPartOn(ctx)) return false;
  return activeDocument();
}

void SolidWorksListener::Straight(Context& ctx, int channel, const PathSegment& move) {
  if (begin(ctx, channel)) cutLine(ctx, channel, move);
}

void SolidWorksListener::Arc(Context& ctx, int channel, const PathSegment& move) {
  if (begin(ctx, channel)) cutArc(ctx, channel, move);
}

void SolidWorksListener::BlockEnd(Context& ctx, int channel, std::string_view) {
  bool& moved = m_moved[index(channel)];
  if (!moved) return;
  moved = false;
  if (m_partner != nullptr && moveAssemblyOn(ctx) && activeDocument()) moveAssembly(ctx, channel);
}

void SolidWorksListener::PlotReset(Context&) {
  m_rotarySent = {};
  m_moved = {};
}

void SolidWorksListener::moveAssembly(Context& ctx, int channel) {
  const MachineState& m = ctx.engine.machines[index(channel)];
  const std::array<std::string, 6>& names = ctx.format.sldwrksAxis;
  const double linear[3] = {m.x, m.y, m.z};
  for (int i = 0; i < 3; ++i) {
    if (names[i].empty()) continue;
    call("SetSystemValue", {AutomationArg::Of(kAxisParameter[i] + names[i] + ".Part"), number(linear[i])});
  }
  call("EditRebuild", {});
  if (!ctx.format.Use(kOptRotary)) return;
  const double rotary[3] = {m.a, m.b, m.c};
  std::array<double, 3>& sent = m_sentRotary[index(channel)];
  const bool first = !m_rotarySent[index(channel)];
  for (int i = 0; i < 3; ++i) {
    if (names[3 + i].empty()) continue;
    if (!first && rotary[i] == sent[i] && rotary[i] != 0.0) continue;
    call("SetSystemValue", {AutomationArg::Of(kAxisParameter[3 + i] + names[3 + i] + ".Part"),
                            number(assemblyAngle(rotary[i]))});
  }
  sent = {rotary[0], rotary[1], rotary[2]};
  m_rotarySent[index(channel)] = true;
  call("EditRebuild", {});
}

double SolidWorksListener::depth(const Context& ctx, int channel) const {
  // How far the move's end lies below Z 0, the program offset included.
  return -(ctx.engine.machines[index(channel)].z + ctx.engine.shared.programOffset[2]);
}

void SolidWorksListener::startCut() {
  call("SetAddToDB", {number(1.0)});
  call("SelectByID", {AutomationArg::Of(std::string_view("PlaneZero")),
                      AutomationArg::Of(std::string_view("PLANE")), number(0.0), number(0.0), number(0.0)});
}

void SolidWorksListener::endCut(double depth) {
  std::vector<AutomationArg> cut(13, number(0.0));
  cut[0] = number(1.0);
  cut[5] = number(depth * kMetres);
  call("featurecut", std::move(cut));
  const AutomationResult sketch = m_partner->Call("GetActiveSketch", {});
  if (sketch.available && sketch.number != 0.0) {
    call("DeleteSelection", {number(0.0)});
    call("InsertSketch", {});
  }
}

void SolidWorksListener::sketchLine(double x1, double y1, double x2, double y2) {
  call("createlinevb", {number(x1 * kMetres), number(y1 * kMetres), number(0.0), number(x2 * kMetres),
                        number(y2 * kMetres), number(0.0)});
}

void SolidWorksListener::sketchArc(double cx, double cy, double x1, double y1, double x2, double y2,
                                   int direction) {
  call("CreateArcVB",
       {number(cx * kMetres), number(cy * kMetres), number(0.0), number(x1 * kMetres), number(y1 * kMetres),
        number(0.0), number(x2 * kMetres), number(y2 * kMetres), number(0.0), number(direction)});
}

void SolidWorksListener::cutLine(Context& ctx, int channel, const PathSegment& move) {
  const double cut = depth(ctx, channel);
  if (!(cut > 0.0)) return;  // a move at or above Z 0 cuts nothing
  const double r = m_radius ? m_radius(ctx, channel) : ctx.engine.shared.tools[index(channel)].radius;
  if (!(r > 0.0)) return;
  const std::array<double, 3> s = ProgramXYZ(ctx.format, move.start), e = ProgramXYZ(ctx.format, move.end);
  const double dx = e[0] - s[0], dy = e[1] - s[1];
  const double length = std::hypot(dx, dy);
  startCut();
  if (length <= kNoLength) {
    call("CreateCircleVB",
         {number(e[0] * kMetres), number(e[1] * kMetres), number(0.0), number(r * kMetres)});
  } else {
    // The two sides of the swept band and the tool's half circles closing it at both ends.
    const double nx = -dy / length * r, ny = dx / length * r;
    sketchLine(s[0] + nx, s[1] + ny, e[0] + nx, e[1] + ny);
    sketchArc(e[0], e[1], e[0] - nx, e[1] - ny, e[0] + nx, e[1] + ny, 1);
    sketchLine(e[0] - nx, e[1] - ny, s[0] - nx, s[1] - ny);
    sketchArc(s[0], s[1], s[0] + nx, s[1] + ny, s[0] - nx, s[1] - ny, 1);
  }
  endCut(cut);
}

void SolidWorksListener::cutArc(Context& ctx, int channel, const PathSegment& move) {
  const double cut = depth(ctx, channel);
  if (!(cut > 0.0)) return;
  const double r = m_radius ? m_radius(ctx, channel) : ctx.engine.shared.tools[index(channel)].radius;
  if (!(r > 0.0)) return;
  const std::array<double, 3> c = ProgramXYZ(ctx.format, move.centre);
  const double a1 = move.angle1 * kDegrees, a2 = move.angle2 * kDegrees;
  const double outer = move.radius + r, inner = move.radius - r;
  auto at = [&](double radius, double angle, double& x, double& y) {
    x = c[0] + radius * std::cos(angle);
    y = c[1] + radius * std::sin(angle);
  };
  double o1x, o1y, o2x, o2y, i1x, i1y, i2x, i2y, p1x, p1y, p2x, p2y;
  at(outer, a1, o1x, o1y);
  at(outer, a2, o2x, o2y);
  at(inner, a1, i1x, i1y);
  at(inner, a2, i2x, i2y);
  at(move.radius, a1, p1x, p1y);
  at(move.radius, a2, p2x, p2y);
  startCut();
  // The band between the arc widened by the tool radius on either side, closed at both ends by
  // the tool's half circles (the arc runs counter-clockwise from its first angle to its second).
  sketchArc(c[0], c[1], o1x, o1y, o2x, o2y, 1);
  sketchArc(p2x, p2y, o2x, o2y, i2x, i2y, 1);
  if (inner > kNoLength) sketchArc(c[0], c[1], i2x, i2y, i1x, i1y, -1);
  sketchArc(p1x, p1y, i1x, i1y, o1x, o1y, 1);
  endCut(cut);
}

}  // namespace varnek
