#include "engine/motion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/text.h"
#include "engine/arc.h"
#include "engine/arc_math.h"
#include "engine/cad_link.h"
#include "engine/context.h"
#include "engine/crash_check.h"
#include "engine/frame.h"
#include "engine/rotations.h"

namespace varnek {

namespace {

double& coord(Point3& p, int axis) {
  return axis == 0 ? p.h : (axis == 1 ? p.v : p.d);
}

// Probe mode of the CAD link: the move is only reported.
void probeMove(Context& ctx, const Point3& end) {
  const std::array<double, 3> xyz = ProgramXYZ(ctx.format, end);
  std::string text = "x=" + FormatPlain(xyz[0]) + " y=" + FormatPlain(xyz[1]) + " z=" + FormatPlain(xyz[2]);
  ctx.ui.SetPrompt(text);
  CadLinkMoveProbe(ctx, xyz[0], xyz[1], xyz[2] - ctx.engine.shared.probeValue);
}

// Colour and style of a move by its kind and feed; kept as they are while solid display is on
// in the Top view, and the colour while the CAD link is active.
void classify(Context& ctx, double feed, bool highFeedApplies, bool rapid) {
  if (ctx.engine.display->SolidTop()) return;
  PlotColours& s = ctx.engine.shared;
  const MachineFormat& f = ctx.format;
  PlotRgb colour;
  int style;
  if (rapid) {
    colour = s.rapidColour;
    style = kStyleRapid;
  } else {
    colour = (highFeedApplies && f.feedCutoff > 0.0 && feed > f.feedCutoff) ? s.highFeedColour : s.feedColour;
    style = kStyleFeed;
  }
  if (f.Use(kOptFlashPathElement)) style *= kFlashFactor;
  if (!ctx.engine.cadLink.active) s.currentColour = colour;
  s.currentStyle = style;
}

void draw(Context& ctx, const PathSegment& seg) {
  ctx.engine.events.Send(&EngineListener::PathDrawn, ctx, seg.channel, seg);
}

// A rapid drawn as a 45-degree leg first, then the rest; one line when the two plane
// components are equal.
void drawRapid45(Context& ctx, const PathSegment& seg) {
  const double dh = seg.end.h - seg.start.h;
  const double dv = seg.end.v - seg.start.v;
  const double ah = std::fabs(dh), av = std::fabs(dv);
  if (ah == av) {
    draw(ctx, seg);
    return;
  }
  Point3 corner;
  if (ah > av) {
    corner = {seg.start.h + (dh > 0 ? av : -av), seg.end.v, seg.start.d};
  } else {
    corner = {seg.end.h, seg.start.v + (dv > 0 ? ah : -ah), seg.start.d};
  }
  PathSegment first = seg;
  first.end = corner;
  PathSegment second = seg;
  second.start = corner;
  draw(ctx, first);
  draw(ctx, second);
}

// Crash check of rapids against the part painted by solid display, then the drawing (rapids are
// not drawn while solid display shows the cut in the Top view) and the point marks of cycles.
void drawMove(Context& ctx, int channel, const PathSegment& seg, bool arc, bool rapid, bool rapidByCode) {
  Engine& engine = ctx.engine;
  const SharedPlotState& s = engine.shared;
  const MachineFormat& f = ctx.format;
  const MachineState& m = engine.Machine(channel);
  const bool solidTop = engine.display->SolidTop();
  if (f.Use(kOptCrashCheck) && solidTop && (m.g[0] || (m.g[1] && m.f == 0.0))) {
    CrashCheck(ctx, channel, seg.start, seg.end);
  }
  if (!(solidTop && rapid)) {
    if (!arc && rapidByCode && f.Use(kOptRapid45))
      drawRapid45(ctx, seg);
    else
      draw(ctx, seg);
  }
  if (s.cycleActive) {
    const PointMark mark{seg.end, s.currentColour, seg.channel, seg.line};
    engine.events.Send(&EngineListener::MarkDrawn, ctx, channel, mark);
  }
}

// Chords of an arc that the axis rotations turn out of its plane: about one per this many
// degrees of sweep, at least kMinChords and at most kMaxChords.
constexpr double kChordDegrees = 5.0;
constexpr int kMinChords = 10;
constexpr int kMaxChords = 360;

// An arc turned out of its plane by the axis rotations has no arc form in the frame's planes: its
// points are computed in its own plane, each is turned like the ends of a line, and the chords
// between them are drawn from the move's start. Returns the last chord (the move's end).
PathSegment drawTurnedArc(Context& ctx, int channel, const PathSegment& arc, bool rapid, bool rapidByCode) {
  const SharedPlotState& s = ctx.engine.shared;
  const double sweep = CounterClockwiseSweep(arc.angle1, arc.angle2);
  const int n = std::clamp(static_cast<int>(std::ceil(sweep / kChordDegrees)), kMinChords, kMaxChords);
  // Counter-clockwise from angle1 when the move starts there, else clockwise from angle2.
  const Point3 first = ArcPoint(arc, arc.angle1), last = ArcPoint(arc, arc.angle2);
  auto distance = [&](const Point3& p) {
    return std::hypot(p.h - arc.start.h, p.v - arc.start.v, p.d - arc.start.d);
  };
  const bool forward = distance(first) <= distance(last);
  // "LatheMinus" mirrors v after the rotations, as for lines.
  const double mirror = ctx.format.latheMinus ? -1.0 : 1.0;
  auto turned = [&](int i) {
    const double step = sweep * i / n;
    Point3 p = ArcPoint(arc, forward ? arc.angle1 + step : arc.angle2 - step);
    p.v *= mirror;
    ApplyCentreRotations(s, p);
    p.v *= mirror;
    return p;
  };
  PathSegment chord = arc;
  chord.kind = SegmentKind::Line;
  chord.end = turned(0);
  for (int i = 1; i <= n; ++i) {
    chord.start = chord.end;
    chord.end = turned(i);
    drawMove(ctx, channel, chord, true, rapid, rapidByCode);
  }
  return chord;
}

}  // namespace

void MoveTool(Context& ctx, int channel, double feed, Point3 end, Point3 start, MoveFeed kind) {
  Engine& engine = ctx.engine;
  SharedPlotState& s = engine.shared;
  MachineState& m = engine.Machine(channel);
  const MachineFormat& f = ctx.format;

  // Probe mode of the CAD link.
  if (f.Use(kOptDisplayToolInCad) && f.autoCadProbe) {
    probeMove(ctx, end);
    return;
  }
  // Display axes exchanged by the user.
  if (s.swapAxis1 >= 0 && s.swapAxis2 >= 0 && s.swapAxis1 != s.swapAxis2 && s.swapAxis1 < 3 &&
      s.swapAxis2 < 3) {
    std::swap(coord(start, s.swapAxis1), coord(start, s.swapAxis2));
    std::swap(coord(end, s.swapAxis1), coord(end, s.swapAxis2));
  }
  // A pending rotary move is drawn as an arc about its axis; otherwise the axis rotations.
  const bool lathe = IsLathe(f);
  if (s.rotaryPending && f.Use(kOptRotary) && (!lathe || f.IsOkuma()) &&
      engine.strategies.rotary != nullptr && engine.strategies.rotary->Move(ctx, channel, start, end)) {
    return;
  }
  const bool arc = m.g[2] || m.g[3];
  ArcGeometry geometry;
  if (arc) geometry = ArcCentre(ctx, m, start, end);
  // An arc that the rotations turn out of its plane is turned point by point when it is drawn.
  const bool turnedArc = arc && RotationsLeavePlane(s, geometry.plane);
  if (!turnedArc) {
    ApplyAxisRotations(s, start, end);
    if (arc) ApplyCentreRotations(s, geometry.centre);
  }
  const Point3 programmedEnd = end;
  // Compensation (the strategy looks at G41 / G42 and the Comp NC mode itself).
  if ((f.Use(kOptCutterComp) || s.compNcMode) && engine.strategies.compensation != nullptr) {
    engine.strategies.compensation->Compensate(ctx, channel, start, end, arc ? &geometry : nullptr);
  }
  // Rapid or feed, by the move's own feed; a threading pass is always a feed move.
  const bool threading = kind == MoveFeed::ThreadingPass;
  const bool rapidByCode = !threading && m.g[0] && !s.cycleActive;
  const bool rapid =
      !threading && (rapidByCode || feed == 0.0 || (f.rapidCutoff > 0.0 && feed > f.rapidCutoff));
  classify(ctx, feed, !threading, rapid);

  PathSegment seg;
  seg.channel = channel == 2 ? 2 : 1;
  seg.colour = s.currentColour;
  seg.style = s.currentStyle;
  seg.line = ctx.plot.plotLine;
  seg.feed = (rapidByCode || feed == 0.0) ? 0.0 : feed;
  seg.start = start;
  seg.end = end;
  if (arc) {
    DrawArc(ctx, channel, geometry, seg);
  } else if (f.latheMinus) {
    seg.start.v = -seg.start.v;
    seg.end.v = -seg.end.v;
  }

  // Crash check, drawing and cycle marks; the tool display (the plot driver animates both
  // turrets itself).
  if (turnedArc) {
    const PathSegment lastChord = drawTurnedArc(ctx, channel, seg, rapid, rapidByCode);
    if (!f.twinTurrets) engine.events.Send(&EngineListener::ToolShown, ctx, channel, lastChord);
  } else {
    drawMove(ctx, channel, seg, arc, rapid, rapidByCode);
    if (!f.twinTurrets) engine.events.Send(&EngineListener::ToolShown, ctx, channel, seg);
  }
  if (!lathe && f.Use(kOptDisplayToolInCad)) {
    const std::array<double, 3> xyz = ProgramXYZ(f, end);
    CadLinkMoveTool(ctx, xyz[0], xyz[1], xyz[2]);
  }
  // The finished move, for cycle time and the outputs.
  engine.events.Send(seg.kind == SegmentKind::Arc ? &EngineListener::Arc : &EngineListener::Straight, ctx,
                     channel, seg);
  // The programmed end for compensation and the next block.
  m.lastEndH = programmedEnd.h;
  m.lastEndV = programmedEnd.v;
}

}  // namespace varnek
