#include "engine/motion.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/text.h"
#include "engine/arc.h"
#include "engine/cad_link.h"
#include "engine/context.h"
#include "engine/crash_check.h"
#include "engine/frame.h"
#include "engine/rotations.h"

namespace varnek {

namespace {

double& coord(Point3& p, int axis) { return axis == 0 ? p.h : (axis == 1 ? p.v : p.d); }

// Probe mode of the CAD link: the move is only reported.
void probeMove(Context& ctx, const Point3& end) {
  const std::array<double, 3> xyz = ProgramXYZ(ctx.format, end);
  std::string text = "x=" + FormatPlain(xyz[0]) + " y=" + FormatPlain(xyz[1]) + " z=" + FormatPlain(xyz[2]);
  ctx.ui.SetPrompt(text);
  CadLinkMoveProbe(ctx, xyz[0], xyz[1], xyz[2] - ctx.engine.shared.probeValue);
}

// Colour and style of a move by its kind and feed; kept as they are while solid display is on
// in the Top view, and the colour while the CAD link is active.
void classify(Context& ctx, const MachineState& m, bool rapid) {
  SharedPlotState& s = ctx.engine.shared;
  if (s.solidDisplay && s.view == kViewTop) return;
  const MachineFormat& f = ctx.format;
  PlotRgb colour;
  int style;
  if (rapid) {
    colour = s.rapidColour;
    style = kStyleRapid;
  } else {
    colour = (f.feedCutoff > 0.0 && m.f > f.feedCutoff) ? s.highFeedColour : s.feedColour;
    style = kStyleFeed;
  }
  if (f.Use(kOptFlashPathElement)) style *= kFlashFactor;
  if (!ctx.engine.cadLink.active) s.currentColour = colour;
  s.currentStyle = style;
}

void draw(Context& ctx, const PathSegment& seg) {
  if (ctx.engine.sink) ctx.engine.sink->AddSegment(seg);
  ctx.engine.toolPath.Add(seg);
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
  const bool solidTop = s.solidDisplay && s.view == kViewTop;
  if (f.Use(kOptCrashCheck) && solidTop && (m.g[0] || (m.g[1] && m.f == 0.0))) {
    CrashCheck(ctx, channel, seg.start, seg.end);
  }
  if (!(solidTop && rapid)) {
    if (!arc && rapidByCode && f.Use(kOptRapid45)) drawRapid45(ctx, seg);
    else draw(ctx, seg);
  }
  if (s.cycleActive) {
    const PointMark mark{seg.end, s.currentColour, seg.channel, seg.line};
    if (engine.sink) engine.sink->AddPointMark(mark);
    engine.toolPath.AddMark(mark);
  }
}

}  // namespace

void MoveTool(Context& ctx, int channel, double feed, Point3 end, Point3 start) {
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
  if (s.swapAxis1 >= 0 && s.swapAxis2 >= 0 && s.swapAxis1 != s.swapAxis2 && s.swapAxis1 < 3 && s.swapAxis2 < 3) {
    std::swap(coord(start, s.swapAxis1), coord(start, s.swapAxis2));
    std::swap(coord(end, s.swapAxis1), coord(end, s.swapAxis2));
  }
  // A pending rotary move is drawn as an arc about its axis; otherwise the axis rotations.
  const bool lathe = IsLathe(f);
  if (s.rotaryPending && f.Use(kOptRotary) && (!lathe || f.IsOkuma()) &&
      engine.hooks->RotaryMove(ctx, channel, start, end)) {
    return;
  }
  const bool arc = m.g[2] || m.g[3];
  ArcGeometry geometry;
  if (arc) geometry = ArcCentre(ctx, m, start, end);
  ApplyAxisRotations(s, start, end);
  if (arc) ApplyCentreRotations(s, geometry.centre);
  const Point3 programmedEnd = end;
  // Compensation (the hooks look at G41 / G42 and the Comp NC mode themselves).
  if (f.Use(kOptCutterComp) || s.compNcMode) {
    engine.hooks->CompensateMove(ctx, channel, start, end, arc ? &geometry : nullptr);
  }
  // Rapid or feed.
  const bool rapidByCode = m.g[0] && !s.cycleActive;
  const bool rapid = rapidByCode || feed == 0.0 || (f.rapidCutoff > 0.0 && m.f > f.rapidCutoff);
  classify(ctx, m, rapid);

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

  // Crash check, drawing and cycle marks.
  drawMove(ctx, channel, seg, arc, rapid, rapidByCode);
  // Tool display (the plot driver animates both turrets itself).
  if (!f.twinTurrets) engine.hooks->ShowTool(ctx, channel, seg);
  if (!lathe && f.Use(kOptDisplayToolInCad)) {
    const std::array<double, 3> xyz = ProgramXYZ(f, end);
    CadLinkMoveTool(ctx, xyz[0], xyz[1], xyz[2]);
  }
  // Consumers: cycle time, plotted-moves file, APT.
  engine.hooks->MoveDone(ctx, channel, seg);
  // The programmed end for compensation and the next block.
  m.lastEndH = programmedEnd.h;
  m.lastEndV = programmedEnd.v;
}

}  // namespace varnek
