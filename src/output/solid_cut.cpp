/*
 * Turns each plotted move into a material subtraction, sent either to a CAD automation link or,
 * for a lathe with the scheme option, as Scheme text. Mill moves become ToolExtrudeLine and
 * ToolRevolveArc calls in program coordinates. Lathe moves are widened by the tool silhouette into
 * a quadrilateral or an annular band. That shape either goes to LatheLine or LatheArc, or becomes
 * edges, a wire body and a 360-degree sweep about X subtracted from the stock. Nothing is done
 * without the Subtract Solids option, and link calls stop once the link stops sending.
 */
#include "output/solid_cut.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/automation_client.h"
#include "engine/context.h"
#include "engine/frame.h"

namespace varnek {

std::string SchemeNumber(double value) {
  // NaN and infinities are written as "0".
  if (!std::isfinite(value)) return "0";
  // Four decimals, as every other number the system writes; the arcs' angles carry tiny
  // offsets that are no part of the cut.
  if (std::fabs(value) < 1e15) value = std::round(value * 10000.0) / 10000.0;
  // Assigning 0.0 replaces a negative zero with a positive one.
  if (value == 0.0) value = 0.0;  // no "-0"
  char text[64];
  // to_chars without a format gives the shortest text that reads back to the same double, e.g.
  // "90" rather than "90.0000".
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

namespace {

bool subtracting(const Context& ctx) {
  return ctx.format.Use(kOptSubtractSolids);
}

bool linkSending(const Context& ctx) {
  return ctx.engine.cadLink.Sending();
}

void send(Context& ctx, std::string_view member, std::vector<AutomationArg> args) {
  // The link's answers are not looked at. A link that stopped answering during the last call is
  // no longer active: the rest of the cut is not sent.
  if (linkSending(ctx)) ctx.engine.cadLink.object->Call(member, args);
}

std::vector<AutomationArg> numbers(std::initializer_list<double> values) {
  std::vector<AutomationArg> args;
  for (double v : values) args.push_back(AutomationArg::Of(v));
  return args;
}

std::string position(double x, double y) {
  return "(position " + SchemeNumber(x) + " " + SchemeNumber(y) + " 0)";
}

}  // namespace

void SolidCutListener::scheme(std::string text) {
  if (m_scheme != nullptr) m_scheme->Send(text);
}

const ToolSilhouette& SolidCutListener::silhouette(int channel) const {
  // Without a source function, channel 2 uses the second stored silhouette and every other channel
  // the first.
  return m_source ? m_source(channel) : m_silhouettes[channel == 2 ? 1 : 0];
}

// Finds the silhouette points lowest and highest along (h, v): polygon corners as they are, each
// disc by its two points at minus and plus radius along the direction. For direction (1, 0), a
// disc at (2, 0) with radius 1 offers (1, 0) and (3, 0). With no corners or discs both stay at
// zero.
void SolidCutListener::extremes(int channel, double h, double v, ToolSilhouette::Corner& low,
                                ToolSilhouette::Corner& high) const {
  const ToolSilhouette& s = silhouette(channel);
  double lowest = 0.0, highest = 0.0;
  low = high = {};
  bool first = true;
  auto take = [&](double ph, double pv) {
    const double along = ph * h + pv * v;
    // The first point sets both ends, so the comparison never starts from the zero initial values.
    if (first || along < lowest) low = {ph, pv}, lowest = along;
    if (first || along > highest) high = {ph, pv}, highest = along;
    first = false;
  };
  for (const ToolSilhouette::Corner& c : s.polygon) take(c.h, c.v);
  for (const ToolSilhouette::Disc& d : s.circles) {
    take(d.h - d.radius * h, d.v - d.radius * v);
    take(d.h + d.radius * h, d.v + d.radius * v);
  }
}

void SolidCutListener::Straight(Context& ctx, int channel, const PathSegment& move) {
  if (!subtracting(ctx)) return;
  // Lathe moves go on even when the link is not sending, since they may be written as Scheme
  // instead.
  if (IsLathe(ctx.format)) {
    latheLine(ctx, channel, move);
    return;
  }
  if (!linkSending(ctx)) return;
  const std::array<double, 3> s = ProgramXYZ(ctx.format, move.start), e = ProgramXYZ(ctx.format, move.end);
  send(ctx, "ToolExtrudeLine", numbers({s[0], s[1], s[2], e[0], e[1], e[2]}));
}

void SolidCutListener::Arc(Context& ctx, int channel, const PathSegment& move) {
  if (!subtracting(ctx)) return;
  if (IsLathe(ctx.format)) {
    latheArc(ctx, channel, move);
    return;
  }
  if (!linkSending(ctx)) return;
  const std::array<double, 3> c = ProgramXYZ(ctx.format, move.centre);
  send(ctx, "ToolRevolveArc", numbers({c[0], c[1], c[2], move.radius, move.angle1, move.angle2}));
}

void SolidCutListener::latheLine(Context& ctx, int channel, const PathSegment& move) {
  const bool toScheme = ctx.format.scheme;
  if (!toScheme && !linkSending(ctx)) return;
  const double dh = move.end.h - move.start.h, dv = move.end.v - move.start.v;
  const double length = std::hypot(dh, dv);
  // A zero-length or NaN move produces no cut.
  if (!(length > 0.0)) return;
  // Across the move: the normal of its direction.
  ToolSilhouette::Corner low, high;
  // The direction is the move's left normal; e.g. a move along +h gives (0, 1), so low and high
  // are the silhouette's lowest and highest points in v.
  extremes(channel, -dv / length, dh / length, low, high);
  // The quadrilateral runs start-low, end-low, end-high, start-high: the band the two extreme
  // points sweep along the move.
  const double quad[4][2] = {{move.start.h + low.h, move.start.v + low.v},
                             {move.end.h + low.h, move.end.v + low.v},
                             {move.end.h + high.h, move.end.v + high.v},
                             {move.start.h + high.h, move.start.v + high.v}};
  const ToolSilhouette& s = silhouette(channel);
  const double corners = static_cast<double>(s.polygon.size()),
               circles = static_cast<double>(s.circles.size());
  if (!toScheme) {
    std::vector<double> points;
    for (const auto& q : quad) points.insert(points.end(), {q[0], q[1]});
    // The corner and disc counts are sent as doubles together with the eight corner coordinates.
    send(ctx, "LatheLine",
         {AutomationArg::Of(corners), AutomationArg::Of(circles), AutomationArg::Of(points)});
    send(ctx, "LatheInsert", numbers({corners, circles, move.end.h, move.end.v}));
    return;
  }
  // Each edge joins a corner to the next, and the fourth closes back to the first.
  for (int i = 0; i < 4; ++i) {
    const auto& a = quad[i];
    const auto& b = quad[(i + 1) % 4];
    scheme("(define cutline" + std::to_string(i + 1) + " (edge:linear " + position(a[0], a[1]) + " " +
           position(b[0], b[1]) + "))");
  }
  scheme("(define cutpoly (wire-body (list cutline1 cutline2 cutline3 cutline4)))");
  // Revolving the wire about the X axis through the origin gives the ring of stock removed by the
  // move.
  scheme(
      "(define cutsweep (sweep:law cutpoly (position 0 0 0) (gvector 1 0 0)(sweep:options \"sweep_angle\" "
      "360)))");
  scheme("(solid:subtract stock cutsweep)");
  const std::string offset = SchemeNumber(dh) + " " + SchemeNumber(dv) + " 0)";
  // The tool and insert are shifted by the move's own offset, so the insert outline is also
  // subtracted at the end point.
  scheme("(entity:move tool " + offset);
  scheme("(entity:move insert_poly " + offset);
  scheme("(define temp_insert_poly (entity:copy insert_poly))");
  scheme(
      "(define cutsweep (sweep:law temp_insert_poly (position 0 0 0) (gvector 1 0 0)(sweep:options "
      "\"sweep_angle\" "
      "360)))");
  scheme("(solid:subtract stock cutsweep)");
}

void SolidCutListener::latheArc(Context& ctx, int channel, const PathSegment& move) {
  const bool toScheme = ctx.format.scheme;
  if (!toScheme && !linkSending(ctx)) return;
  // The band the tool sweeps: the arc's radius widened by the silhouette's extent towards and
  // away from the centre, at the middle of the arc.
  double sweep = move.angle2 - move.angle1;
  // A sweep of zero or less wraps past 360; e.g. from 350 to 10 gives -340 + 360 = 20, with the
  // middle at 360 degrees.
  if (sweep <= 0.0) sweep += 360.0;
  const double middle = (move.angle1 + sweep / 2.0) * std::numbers::pi / 180.0;
  ToolSilhouette::Corner low, high;
  // The direction is radial at the middle angle, so low and high are the silhouette points nearest
  // to and farthest from the centre there.
  extremes(channel, std::cos(middle), std::sin(middle), low, high);
  // Their radial projections widen the radius; e.g. radius 10 with projections -0.4 and 0.4 gives
  // inner 9.6 and outer 10.4.
  const double inner = move.radius + low.h * std::cos(middle) + low.v * std::sin(middle);
  const double outer = move.radius + high.h * std::cos(middle) + high.v * std::sin(middle);
  const double ch = move.centre.h, cv = move.centre.v;
  if (!toScheme) {
    send(ctx, "LatheArc", numbers({ch, cv, inner, outer, move.angle1, move.angle2}));
    const ToolSilhouette& s = silhouette(channel);
    send(ctx, "LatheInsert",
         numbers({static_cast<double>(s.polygon.size()), static_cast<double>(s.circles.size()), move.end.h,
                  move.end.v}));
    return;
  }
  // Each radial edge joins the inner and outer circles at one angle, closing the band at its ends.
  auto radial = [&](const char* name, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    scheme(std::string("(define ") + name + " (edge:linear (position " +
           SchemeNumber(ch + inner * std::cos(a)) + " " + SchemeNumber(cv + inner * std::sin(a)) +
           " 0)(position " + SchemeNumber(ch + outer * std::cos(a)) + " " +
           SchemeNumber(cv + outer * std::sin(a)) + " 0)))");
  };
  radial("arcline1", move.angle1);
  radial("arcline2", move.angle2);
  auto arc = [&](const char* name, double radius) {
    scheme(std::string("(define ") + name + " (edge:circular " + position(ch, cv) + " " +
           SchemeNumber(radius) + " " + SchemeNumber(move.angle1) + " " + SchemeNumber(move.angle2) + "))");
  };
  arc("cutarc1", inner);
  arc("cutarc2", outer);
  // Two radial edges and two circular arcs make the closed outline of the band before it is
  // revolved.
  scheme("(define cutbody (wire-body (list arcline1 arcline2 cutarc1 cutarc2)))");
  scheme(
      "(define cutsolid (sweep:law cutbody (position 0 0 0) (gvector 1 0 0) (sweep:options \"sweep_angle\" "
      "360)))");
  scheme("(bool:subtract stock cutsolid)");
}

}  // namespace varnek
