// Rotary words A, B and C, and the rotary move drawn as an arc about its axis.
#include <cmath>
#include <utility>

#include "engine/arc_math.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "engine/lathe_rotary.h"
#include "engine/rotations.h"

namespace varnek {

namespace {

// One rotary word and where its values live in the machine state.
struct RotaryWord {
  char letter;
  double MachineState::*previous;
  double MachineState::*shown;
  double MachineState::*value;
};

constexpr RotaryWord kRotaryWords[3] = {
    {'A', &MachineState::prevA, &MachineState::shownA, &MachineState::a},
    {'B', &MachineState::prevB, &MachineState::shownB, &MachineState::b},
    {'C', &MachineState::prevC, &MachineState::shownC, &MachineState::c},
};

// The machine axis (0 X, 1 Y, 2 Z) that rotary word n (0 A, 1 B, 2 C) turns about; a value out
// of range in the machine file counts as the word's own axis.
int rotaryAxisIndex(const MachineFormat& format, int n) {
  const int axis = format.rotaryAxis[static_cast<size_t>(n)];
  return axis >= 1 && axis <= 3 ? axis - 1 : n;
}

// Colour and style of the rotary move: it is made under G1, so it is classified as a feed move
// (a G1 without F, or a feed above the rapid cut-off, in the rapid colour and style).
void classifyRotary(Context& ctx, const MachineState& m) {
  if (ctx.engine.display->SolidTop()) return;
  PlotColours& s = ctx.engine.shared;
  const MachineFormat& f = ctx.format;
  PlotRgb colour = s.feedColour;
  int style = kStyleFeed;
  if (m.f == 0.0 || (f.rapidCutoff > 0.0 && m.f > f.rapidCutoff)) {
    colour = s.rapidColour;
    style = kStyleRapid;
  } else if (f.feedCutoff > 0.0 && m.f > f.feedCutoff) {
    colour = s.highFeedColour;
  }
  if (f.Use(kOptFlashPathElement)) style *= kFlashFactor;
  if (!ctx.engine.cadLink.active) s.currentColour = colour;
  s.currentStyle = style;
}

// An angle of [0, 360) seen with v pointing the other way.
double mirroredAngle(double a) {
  return a == 0.0 ? 0.0 : 360.0 - a;
}

}  // namespace

void LatheRotary::Words(Context& ctx, int channel, std::string_view block) {
  MachineState& m = ctx.engine.Machine(channel);
  ModalPlotState& s = ctx.engine.shared;
  const MachineFormat& f = ctx.format;
  const bool incremental = m.g[91] && !m.g[92];
  // A pending move is only made by the motion routine with the "Rotary" option on; without it
  // nothing would ever take the flag back.
  const bool drawn = f.Use(kOptRotary);
  for (int n = 0; n < 3; ++n) {
    const RotaryWord& w = kRotaryWords[n];
    if (!Lexer::HasAddress(w.letter, block)) continue;
    m.*w.previous = m.*w.value;
    const double word = ctx.lexer.AddressValue(w.letter, block, kModeCoordinate);
    const double angle = incremental ? m.*w.previous + word : word;
    m.*w.value = angle;
    // The part turns about the word's axis; the rotation keeps its centre.
    const int axis = rotaryAxisIndex(f, n);
    const AxisRotation& rotation = s.rotations[static_cast<size_t>(axis)];
    SetAxisRotation(ctx, "XYZ"[axis], angle, rotation.centre1, rotation.centre2);
    m.*w.shown = angle;
    s.lastRotaryWord = n + 1;
    if (!drawn || !m.g[1]) continue;
    if (n == 0 && s.cycleActive) continue;
    s.rotaryPending = true;
    if (n == 2 && word < 0.0) s.rotaryReverse = true;
  }
}

bool LatheRotary::Move(Context& ctx, int channel, const Point3& start, const Point3& end) {
  SharedPlotState& s = ctx.engine.shared;
  const int word = s.lastRotaryWord - 1;
  if (word < 0 || word > 2) return false;
  MachineState& m = ctx.engine.Machine(channel);
  const MachineFormat& f = ctx.format;
  s.rotaryPending = false;
  const bool reverse = std::exchange(s.rotaryReverse, false);

  const RotaryWord& w = kRotaryWords[word];
  const double startAngle = m.*w.previous;
  const double endAngle = m.*w.value;
  const AxisRotation& rotation = s.rotations[static_cast<size_t>(rotaryAxisIndex(f, word))];
  const double ch = rotation.centre1, cv = rotation.centre2;
  Point3 from = start, to = end;
  RotatePoint(from.h, from.v, ch, cv, startAngle);
  RotatePoint(to.h, to.v, ch, cv, endAngle);
  const double radius = std::hypot(from.h - ch, from.v - cv);
  // No turn, or a point on the axis: there is no arc to draw.
  if (startAngle == endAngle || !(radius > 0.0) || !std::isfinite(radius)) return true;

  double a1 = Direction(ch, cv, from.h, from.v);
  double a2 = Direction(ch, cv, to.h, to.v);
  // Counter-clockwise from the start (G3), or with the reverse flag clockwise (G2): the same arc
  // described counter-clockwise from the end.
  if (reverse) std::swap(a1, a2);

  classifyRotary(ctx, m);
  PathSegment seg;
  seg.kind = SegmentKind::Arc;
  seg.channel = channel == 2 ? 2 : 1;
  seg.colour = s.currentColour;
  seg.style = s.currentStyle;
  seg.line = ctx.plot.plotLine;
  seg.feed = m.f;
  seg.start = from;
  seg.end = to;
  seg.plane = kPlaneXY;
  seg.centre = {ch, cv, from.d};
  seg.radius = radius;
  seg.angle1 = a1;
  seg.angle2 = a2;
  if (IsLathe(f) && f.latheMinus) {
    // The X axis drawn downwards mirrors v, which turns the arc the other way.
    seg.centre.v = -seg.centre.v;
    seg.start.v = -seg.start.v;
    seg.end.v = -seg.end.v;
    seg.angle1 = mirroredAngle(a2);
    seg.angle2 = mirroredAngle(a1);
  }

  EngineEvents& events = ctx.engine.events;
  events.Send(&EngineListener::PathDrawn, ctx, channel, seg);
  if (!f.twinTurrets) events.Send(&EngineListener::ToolShown, ctx, channel, seg);
  events.Send(&EngineListener::Arc, ctx, channel, seg);
  m.lastEndH = to.h;
  m.lastEndV = to.v;
  return true;
}

}  // namespace varnek
