// The tool moved along each move: single-turret lines and arcs, and both turrets together.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "engine/arc_math.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// Upper bound on the steps of one twin-turret move.
constexpr int kMaxTwinSteps = 32000;

double arcLength(double radius, double sweep) {
  // The sweep is in degrees: radius 10 with a sweep of 90 gives about 15.708.
  return std::fabs(radius) * sweep * std::numbers::pi / 180.0;
}

// Whether an arc segment runs counter-clockwise from its start: its start is the point at the
// first angle. A full circle takes the direction from the G code.
bool counterClockwise(const PathSegment& arc, bool g2) {
  // The start is compared with the points at angle1 and angle2; being nearer the angle1 point
  // means the arc runs counter-clockwise.
  const Point3 first = ArcPoint(arc, arc.angle1);
  const Point3 second = ArcPoint(arc, arc.angle2);
  const double toFirst = std::hypot(first.h - arc.start.h, first.v - arc.start.v, first.d - arc.start.d);
  const double toSecond = std::hypot(second.h - arc.start.h, second.v - arc.start.v, second.d - arc.start.d);
  // When both distances are equal, as for a full circle, G2 gives clockwise and anything else
  // counter-clockwise.
  if (std::fabs(toFirst - toSecond) < 1e-9) return !g2;
  return toFirst < toSecond;
}

// The twin-turret prompt: each value in its letter's format, lathe X doubled in diameter mode.
std::string twinPrompt(const Context& ctx, const Point3& at) {
  const MachineFormat& f = ctx.format;
  if (IsLathe(f)) {
    // On a lathe v is X as a radius, doubled in diameter mode, and h is Z.
    const double x = DiameterMode(f) ? 2.0 * at.v : at.v;
    return "X" + ctx.lexer.FormatForLetter('X', x) + "  Z" + ctx.lexer.FormatForLetter('Z', at.h);
  }
  return "X" + ctx.lexer.FormatForLetter('X', at.h) + "  Y" + ctx.lexer.FormatForLetter('Y', at.v) + "  Z" +
         ctx.lexer.FormatForLetter('Z', at.d);
}

}  // namespace

int AnimationSteps(double length, double step) {
  // A step that is zero, negative or NaN gives no steps.
  if (!(step > 0.0)) return 0;
  // The count is rounded: length 10 with step 3 gives 3, and a negative length counts by its size.
  const double n = std::round(std::fabs(length) / step);
  return n < 2147483647.0 ? static_cast<int>(n) : 2147483647;
}

int TwinAnimationSteps(double length, double step) {
  if (!(step > 0.0)) return 0;
  // The count is truncated rather than rounded and capped at kMaxTwinSteps. Length 11.9 with step
  // 4 gives 2 here but 3 in AnimationSteps.
  const double n = std::trunc(std::fabs(length) / step);
  return n < kMaxTwinSteps ? static_cast<int>(n) : kMaxTwinSteps;
}

std::string AnimationPrompt(const MachineFormat& format, const Point3& at) {
  if (IsLathe(format)) {
    double x = DiameterMode(format) ? 2.0 * at.v : at.v;
    // latheMinus flips the sign after the diameter doubling.
    if (format.latheMinus) x = -x;
    return "X" + FormatPlain(x) + "Z" + FormatPlain(at.h);
  }
  return "X" + FormatPlain(at.h) + "Y" + FormatPlain(at.v) + "Z" + FormatPlain(at.d);
}

double PlotView::AnimationStep() const {
  // The speed is at least 1, and a non-positive factor counts as 1. Plot height 200, speed 50 and
  // factor 2 give a step of 2.
  const double speed = std::max(1, m_ctx.format.plotSpeed);
  const double factor = m_ctx.format.plotSpeedFactor > 0.0 ? m_ctx.format.plotSpeedFactor : 1.0;
  return m_views.state(m_views.current()).plotHeight / (speed * factor);
}

bool PlotView::animationInterrupted() {
  // Escape sets the shared abort flag, which stays set; events are processed only while there is
  // no abort.
  if (m_ctx.ui.CheckEscape()) m_ctx.flags.abort = true;
  if (!m_ctx.flags.abort) m_ctx.ui.ProcessEvents();
  return m_ctx.flags.abort;
}

void PlotView::ShowTool(int channel, const PathSegment& move) {
  // Twin-turret machines skip this; their moves go through NoteTurretMove and AnimatePending.
  if (m_canvas == nullptr || m_ctx.format.twinTurrets) return;
  if (m_ctx.engine.shared.timeCalculation) return;
  const bool solidTop = m_display.SolidTop();
  if (m_ctx.plot.animation || solidTop) {
    if (move.kind == SegmentKind::Arc)
      AnimateArc(channel, AnimationStep(), move);
    else
      AnimateLine(channel, AnimationStep(), move.end, move.start);
    return;
  }
  // Without animation, each visible view gets the outline at the start (mode 0) and at the end
  // (mode 1), with no steps between.
  for (int view = 1; view <= kViewCount; ++view) {
    if (!m_views.Visible(view)) continue;
    DrawTool(channel, view, 0, move.start);
    DrawTool(channel, view, 1, move.end);
  }
  // The Animate paths set the position themselves, so it is set here only for the jump.
  m_tools[channelIndex(channel)].position = move.end;
}

template <typename PointAt>
void PlotView::animateAlong(int channel, int n, int skip, const Point3& start, const Point3& end,
                            PointAt pointAt) {
  const int current = m_views.current();
  const ViewState& vs = m_views.state(current);
  // For example, scaleH 4 makes one pixel 0.25 units.
  const double onePixel = 1.0 / vs.scaleH;
  const Projector projector = m_views.ProjectorFor(current, channel);
  Point3 lastDrawn = start;
  bool drawn = false;
  bool wasVisible = false;
  for (int i = 1; i <= n;) {
    if (animationInterrupted()) break;
    const Point3 p = pointAt(i);
    // Points outside the current view's clip are skipped `skip` steps at a time until the tool
    // enters the view. Once it has been visible, leaving the view ends the loop.
    if (!vs.ClipContains(projector.Project(p))) {
      if (wasVisible) break;  // it has left the visible area: straight to the end
      i += skip;              // not yet in view: skip ahead without drawing
      continue;
    }
    wasVisible = true;
    // The tool is redrawn only after it has moved at least one pixel, so a slow move does not draw
    // the same spot again.
    if (!drawn || std::hypot(p.h - lastDrawn.h, p.v - lastDrawn.v, p.d - lastDrawn.d) >= onePixel) {
      for (int view = 1; view <= kViewCount; ++view) {
        if (!m_views.Visible(view)) continue;
        if (drawn) DrawTool(channel, view, 0, lastDrawn);
        DrawTool(channel, view, 1, p);
      }
      lastDrawn = p;
      drawn = true;
    }
    // The prompt follows each visible step even when no redraw happens.
    m_ctx.ui.SetPrompt(AnimationPrompt(m_ctx.format, p));
    ++i;
  }
  // Whether the loop ran out, left the view or was interrupted, the tool ends up drawn at the
  // exact end point.
  for (int view = 1; view <= kViewCount; ++view) {
    if (!m_views.Visible(view)) continue;
    if (drawn) DrawTool(channel, view, 0, lastDrawn);
    DrawTool(channel, view, 1, end);
  }
  m_ctx.ui.SetPrompt(AnimationPrompt(m_ctx.format, end));
}

void PlotView::AnimateLine(int channel, double step, const Point3& end, const Point3& start) {
  if (m_canvas == nullptr || m_ctx.engine.shared.timeCalculation || !(step > 0.0)) return;
  const MachineState& m = m_ctx.engine.Machine(channel);
  ToolDisplay& tool = m_tools[channelIndex(channel)];
  const int current = m_views.current();
  const double dh = end.h - start.h, dv = end.v - start.v, dd = end.d - start.d;

  int n;
  Point3 inc;
  // A pure depth move outside the top view steps along d: dd 10 with step 2 gives 5 steps of 2.
  if (current != kViewTop && dh == 0.0 && dv == 0.0) {
    n = AnimationSteps(dd, step);
    inc = {0.0, 0.0, n > 0 ? dd / n : 0.0};
  } else {
    n = AnimationSteps(std::hypot(dh, dv), step);
    const double theta = std::atan2(dv, dh);
    // Each step covers `step` along the plane direction while depth is spread evenly over n steps.
    // The last step can fall short of the end, which is drawn afterwards.
    inc = {step * std::cos(theta), step * std::sin(theta), n > 0 ? dd / n : 0.0};
  }

  // The outline leaves where it was (stamping the part there with solid display).
  for (int view = 1; view <= kViewCount; ++view)
    if (m_views.Visible(view)) DrawTool(channel, view, 0, tool.position);
  tool.position = end;

  // Rapid moves, zero feed, g[50] or fewer than 2 steps jump straight to the end.
  if (m.g[0] || m.f == 0.0 || m.g[50] || n < 2) {
    for (int view = 1; view <= kViewCount; ++view)
      if (m_views.Visible(view)) DrawTool(channel, view, 1, end);
    m_ctx.ui.SetPrompt(AnimationPrompt(m_ctx.format, end));
    return;
  }

  const ViewState& vs = m_views.state(current);
  const double plotHeightSteps = std::round(vs.plotHeight / step);
  // skip is a tenth of the plot height in steps, at least 10. Height 200 with step 2 gives 10, and
  // with step 0.5 it gives 40.
  const int skip = std::max(10, static_cast<int>(std::min(plotHeightSteps, 2147483647.0)) / 10);
  animateAlong(channel, n, skip, start, end,
               [&](int i) { return Point3{start.h + i * inc.h, start.v + i * inc.v, start.d + i * inc.d}; });
}

void PlotView::AnimateArc(int channel, double step, const PathSegment& arc) {
  if (m_canvas == nullptr || m_ctx.engine.shared.timeCalculation || !(step > 0.0)) return;
  const MachineState& m = m_ctx.engine.Machine(channel);
  ToolDisplay& tool = m_tools[channelIndex(channel)];
  const double sweep = CounterClockwiseSweep(arc.angle1, arc.angle2);
  const bool ccw = counterClockwise(arc, m.g[2]);
  // A clockwise arc starts at angle1 plus the sweep, which is angle2, and runs back toward angle1.
  const double startAngle = ccw ? arc.angle1 : arc.angle1 + sweep;
  const double direction = ccw ? 1.0 : -1.0;
  const double length = arcLength(arc.radius, sweep);
  const int n = AnimationSteps(length, step);

  for (int view = 1; view <= kViewCount; ++view)
    if (m_views.Visible(view)) DrawTool(channel, view, 0, tool.position);
  tool.position = arc.end;

  if (m.g[0] || m.f == 0.0 || n < 2) {
    for (int view = 1; view <= kViewCount; ++view)
      if (m_views.Visible(view)) DrawTool(channel, view, 1, arc.end);
    m_ctx.ui.SetPrompt(AnimationPrompt(m_ctx.format, arc.end));
    return;
  }

  const ViewState& vs = m_views.state(m_views.current());
  // Each step covers `step` of arc length. Radius 10, sweep 90 and step 2 give 8 steps of about
  // 11.46 degrees.
  const double angleStep = sweep / (length / step);
  const int skip =
      std::max(10, static_cast<int>(std::min(std::round(vs.plotHeight / step), 2147483647.0)) / 10);
  animateAlong(channel, n, skip, arc.start, arc.end,
               [&](int i) { return ArcPoint(arc, startAngle + direction * i * angleStep); });
}

void PlotView::NoteTurretMove(int channel, const PathSegment& move) {
  TurretMove& t = m_turretMoves[channelIndex(channel)];
  t.start = move.start;
  t.end = move.end;
  if (move.kind == SegmentKind::Arc) {
    // kind 2 is an arc and kind 1 a line; only the arc fields are filled for kind 2.
    t.kind = 2;
    t.centre = move.centre;
    t.radius = move.radius;
    t.plane = move.plane;
    t.clockwise = !counterClockwise(move, m_ctx.engine.Machine(channel).g[2]);
  } else {
    t.kind = 1;
  }
}

void PlotView::AnimatePending() {
  const TurretMove first = m_turretMoves[0];
  const TurretMove second = m_turretMoves[1];
  // The stored moves are cleared before animating, so the next pair starts empty.
  m_turretMoves = {};
  AnimateMove(first, second);
}

void PlotView::AnimateMove(const TurretMove& first, const TurretMove& second) {
  if (m_canvas == nullptr || m_ctx.engine.shared.timeCalculation) return;
  const double step = AnimationStep();
  if (!(step > 0.0)) return;
  const bool tools = m_ctx.format.Use(kOptTools);
  const bool stamping = m_display.SolidTop();

  // Per channel: steps and the position at step i (the end once its steps are done).
  struct Track {
    const TurretMove* move;
    int steps = 0;
    Point3 inc;
    PathSegment arc;
    double startAngle = 0.0;
    double angleStep = 0.0;
    Point3 At(int i) const {
      if (move->kind == 0) return {};
      // A step past the track's count gives the end, so the shorter track waits there.
      if (i >= steps) return move->end;
      if (move->kind == 1)
        return {move->start.h + i * inc.h, move->start.v + i * inc.v, move->start.d + i * inc.d};
      return ArcPoint(arc, startAngle + i * angleStep);
    }
  };
  Track tracks[2];
  const TurretMove* moves[2] = {&first, &second};
  int loops = 0;
  for (int c = 0; c < 2; ++c) {
    Track& t = tracks[c];
    t.move = moves[c];
    if (t.move->kind == 1) {
      const double dh = t.move->end.h - t.move->start.h, dv = t.move->end.v - t.move->start.v;
      // Steps come from the in-plane distance, with depth spread over them as in AnimateLine.
      t.steps = TwinAnimationSteps(std::hypot(dh, dv), step);
      const double theta = std::atan2(dv, dh);
      t.inc = {step * std::cos(theta), step * std::sin(theta),
               t.steps > 0 ? (t.move->end.d - t.move->start.d) / t.steps : 0.0};
    } else if (t.move->kind == 2) {
      t.arc.kind = SegmentKind::Arc;
      t.arc.plane = t.move->plane;
      t.arc.centre = t.move->centre;
      t.arc.radius = t.move->radius;
      double a1, b1, a2, b2;
      auto coords = [&](const Point3& p, double& a, double& b) {
        // The plane picks the two coordinates: YZ uses (v, d), XY uses (h, v), and any other plane
        // uses (h, d).
        a = t.move->plane == kPlaneYZ ? p.v : p.h;
        b = t.move->plane == kPlaneXY ? p.v : p.d;
      };
      coords(t.move->centre, a1, b1);
      coords(t.move->start, a2, b2);
      t.startAngle = Direction(a1, b1, a2, b2);
      coords(t.move->end, a2, b2);
      const double endAngle = Direction(a1, b1, a2, b2);
      // A clockwise sweep is measured counter-clockwise from the end to the start, then stepped
      // with a negative angle.
      const double sweep = t.move->clockwise ? CounterClockwiseSweep(endAngle, t.startAngle)
                                             : CounterClockwiseSweep(t.startAngle, endAngle);
      const double length = arcLength(t.move->radius, sweep);
      t.steps = TwinAnimationSteps(length, step);
      // A zero-length arc gets a zero angle step instead of a division by zero.
      const double perStep = length > 0.0 ? sweep / (length / step) : 0.0;
      t.angleStep = t.move->clockwise ? -perStep : perStep;
    }
    if (t.steps < 2) t.steps = 0;  // too short to animate: only its end is shown
    // Both turrets step together for as many loops as the longer track needs.
    loops = std::max(loops, t.steps);
  }

  // Shown only in the windows whose clip rectangle holds the tool point.
  auto inView = [&](int channel, int view, const Point3& p) {
    return m_views.state(view).ClipContains(m_views.ProjectPoint(view, p, channel));
  };
  auto place = [&](int c, const Point3& from, const Point3& to) {
    const int channel = c + 1;
    for (int view = 1; view <= kViewCount; ++view) {
      if (!m_views.Visible(view)) continue;
      // In each visible view the old outline goes, the top view stamps the previous point when
      // solid, and the new outline shows only where it is in view.
      if (tools) removeOutline(channel, view);
      if (stamping && view == kViewTop) stamp(channel, from, m_background);
      if (tools && inView(channel, view, to)) showOutline(channel, view, to);
    }
  };

  for (int c = 0; c < 2; ++c) {
    if (tracks[c].move->kind == 0) continue;
    m_tools[static_cast<std::size_t>(c)].position = tracks[c].move->end;
    // A move too short to animate is placed at its end at once; any other move starts at its
    // start.
    place(c, tracks[c].move->start, tracks[c].steps == 0 ? tracks[c].move->end : tracks[c].move->start);
  }
  Point3 previous[2] = {first.start, second.start};
  for (int i = 1; i <= loops; ++i) {
    if (animationInterrupted()) break;
    for (int c = 0; c < 2; ++c) {
      if (tracks[c].move->kind == 0 || tracks[c].steps == 0 || i > tracks[c].steps) continue;
      const Point3 p = tracks[c].At(i);
      place(c, previous[c], p);
      previous[c] = p;
    }
    // The prompt follows the first turret unless it has no move.
    const int shown = tracks[0].move->kind != 0 ? 0 : 1;
    m_ctx.ui.SetPrompt(twinPrompt(m_ctx, previous[shown]));
  }
  // Each moving turret is placed at its exact end, also after an Escape.
  for (int c = 0; c < 2; ++c) {
    if (tracks[c].move->kind == 0) continue;
    place(c, previous[c], tracks[c].move->end);
  }
}

}  // namespace varnek
