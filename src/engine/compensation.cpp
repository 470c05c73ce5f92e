// Radius compensation in the motion routine: the look-ahead and the compensated move.
#include "engine/compensation.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/arc.h"
#include "engine/context.h"
#include "engine/flow_support.h"
#include "engine/frame.h"
#include "engine/gcodes.h"
#include "engine/interpret.h"
#include "engine/offsets.h"
#include "engine/rotations.h"

namespace varnek {

namespace {

// Offsets beyond this are garbage; such a move is left as programmed.
constexpr double kLargestOffset = 1e6;
// Ends of an offset full circle closer than this are the same point.
constexpr double kFullCircleGap = 1e-6;

bool blank(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

bool finitePoint(const Point3& p) {
  return std::isfinite(p.h) && std::isfinite(p.v) && std::isfinite(p.d);
}

Point2 plane(const Point3& p) {
  return {p.h, p.v, 0.0};
}

// The next plane move found by the look-ahead, or why there is none.
struct LookAheadResult {
  CompElement next;
  bool cancel = false;  // a block with G40 comes first
  bool end = false;     // the program (or what the look-ahead may read of it) ends first
};

// The move the scratch channel's last block makes, in the engine frame with the block's shifts
// and the axis rotations, as the motion routine would see it. False when it makes no move in
// the h-v plane.
bool scratchElement(Context& ctx, const MachineState& m, CompElement& out) {
  const std::array<double, 3> shift = MoveShift(ctx, m);
  Point3 start = ToFrame(ctx.format, m.prevX + shift[0], m.prevY + shift[1], m.prevZ + shift[2]);
  Point3 end = ToFrame(ctx.format, m.x + shift[0], m.y + shift[1], m.z + shift[2]);
  const bool arc = m.g[2] || m.g[3];
  ArcGeometry geometry;
  if (arc) geometry = ArcCentre(ctx, m, start, end);
  ApplyAxisRotations(ctx.engine.shared, start, end);
  if (arc) ApplyCentreRotations(ctx.engine.shared, geometry.centre);
  if (!finitePoint(start) || !finitePoint(end)) return false;
  out = CompElement{};
  out.start = plane(start);
  out.end = plane(end);
  if (arc && geometry.plane == kPlaneXY && geometry.radius > 0.0 && std::isfinite(geometry.radius) &&
      finitePoint(geometry.centre)) {
    out.kind = kCompArc;
    out.direction = m.g[2] ? 2 : 3;
    out.centre = plane(geometry.centre);
    out.radius = geometry.radius;
    return true;
  }
  if (start.h == end.h && start.v == end.v) return false;
  out.kind = kCompLine;
  return true;
}

// True when the block text (comment removed) holds the code G40.
bool hasG40(Context& ctx, std::string_view text) {
  GWords words;
  ReadGWords(ctx, text, words);
  for (int n = 0; n < words.count; ++n)
    if (words.codes[n] == 40) return true;
  return false;
}

// Reads the lines after the plot line into the look-ahead's scratch state until one makes a move in the h-v
// plane; gives that line's number, or 0 when there is none (then `result` says why). An empty
// line is passed over once (two in a row end the program), as are comment-only lines and
// blocks that move only in depth; at most kLookAheadLines lines are read.
int scanAhead(Context& ctx, int slot, LookAheadResult& result) {
  const Editors& editors = ctx.editors;
  const MachineState& scratch = ctx.engine.lookAhead;
  const int count = editors.LineCount(slot);
  bool lastBlank = false;
  std::string substituted;
  BlockReading reading;
  int n = ctx.plot.plotLine;
  for (int looked = 0; looked < kLookAheadLines; ++looked) {
    ++n;
    if (n < 1 || n > count) {
      result.end = true;
      return 0;
    }
    std::string_view line = editors.GetLine(slot, n);
    if (blank(line)) {
      if (lastBlank) {
        result.end = true;
        return 0;
      }
      lastBlank = true;
      continue;
    }
    lastBlank = false;
    if (!ctx.format.varPrefix.empty() && line.find(ctx.format.varPrefix) != std::string_view::npos) {
      substituted = ctx.lexer.SubstituteVariables(line);
      line = substituted;
    }
    if (!ReadBlock(ctx, Engine::kLookAheadChannel, line, reading)) {
      ctx.flags.abort = false;
      continue;  // nothing left once the comment is gone
    }
    if (hasG40(ctx, reading.text())) {
      result.cancel = true;
      return 0;
    }
    // The program ends, or the flow leaves this text: nothing further to look at.
    if (scratch.m[2] || scratch.m[30] || scratch.m[98] || scratch.m[99] || scratch.g[65]) {
      result.end = true;
      return 0;
    }
    if (!scratch.g[4] && scratchElement(ctx, scratch, result.next)) return n;
  }
  result.end = true;
  return 0;
}

// True when line n of the slot is an arc block, read on from the scratch state.
bool arcBlockAt(Context& ctx, int slot, int n) {
  if (n < 1 || n > ctx.editors.LineCount(slot)) return false;
  BlockReading reading;
  const std::string line(ctx.editors.GetLine(slot, n));
  if (!ReadBlock(ctx, Engine::kLookAheadChannel, line, reading)) return false;
  const MachineState& scratch = ctx.engine.lookAhead;
  return scratch.g[2] || scratch.g[3];
}

// The look-ahead: the next plane move, read into the scratch state starting from channel 1's.
// The modal state and path colours, the strategies, the events and the run flags are put back, so nothing the
// consumers see changes; neither turret's machine state is touched. In the Comp NC mode an arc too small for
// the offset that is followed by another arc block is deleted from the program text and the look-ahead starts
// again.
LookAheadResult lookAhead(Context& ctx, int side, double d) {
  LookAheadResult result;
  const int slot = WalkedSlot(ctx);
  Editors& editors = ctx.editors;
  if (!editors.HasSlot(slot)) {
    result.end = true;
    return result;
  }
  Engine& engine = ctx.engine;
  // Reading a block changes only the modal state and the path colours of the shared state.
  SharedPlotState& shared = engine.shared;
  const ModalPlotState savedModal = shared;
  const PlotColours savedColours = shared;
  const EngineStrategies savedStrategies = engine.strategies;
  const bool wasMuted = engine.events.muted();
  const RunFlags savedFlags = ctx.flags;
  const bool converting = engine.shared.compNcMode;
  // The blocks read ahead are neither announced nor handed to any strategy.
  engine.strategies = EngineStrategies{};
  engine.events.SetMuted(true);
  ctx.flags.warningsSuppressed = true;
  ctx.flags.abort = false;

  for (int deletions = 0;; ++deletions) {
    engine.lookAhead = engine.machines[0];
    static_cast<ModalPlotState&>(shared) = savedModal;
    static_cast<PlotColours&>(shared) = savedColours;
    result = LookAheadResult{};
    const int at = scanAhead(ctx, slot, result);
    if (at == 0 || !converting || deletions >= kLookAheadLines) break;
    if (result.next.kind != kCompArc || OffsetRadius(result.next, side, d) >= kSmallestOffsetRadius) break;
    if (!arcBlockAt(ctx, slot, at + 1)) break;
    editors.DeleteLine(slot, at);
    if (at <= ctx.plot.endLine) --ctx.plot.endLine;
    if (ctx.plot.lineCount > 0) --ctx.plot.lineCount;
  }

  static_cast<ModalPlotState&>(shared) = savedModal;
  static_cast<PlotColours&>(shared) = savedColours;
  engine.strategies = savedStrategies;
  engine.events.SetMuted(wasMuted);
  ctx.flags = savedFlags;
  return result;
}

// The text of the line being plotted, for messages.
std::string currentLineText(const Context& ctx) {
  const int slot = WalkedSlot(ctx);
  if (ctx.editors.HasSlot(slot) && ctx.plot.plotLine >= 1 && ctx.plot.plotLine <= ctx.editors.LineCount(slot))
    return std::string(ctx.editors.GetLine(slot, ctx.plot.plotLine));
  return ctx.plot.lastBlockText;
}

}  // namespace

void CutterCompensation::Reset(Context& ctx, int channel) {
  if (channel == 2) return;
  CompensationState& st = ctx.engine.shared.comp;
  st.side = 40;
  st.startFlag = false;
  // The next move leaves from where the tool stands.
  st.departure = st.havePrevious;
}

void CutterCompensation::Start(Context& ctx, int channel, int side) {
  if (channel == 2) return;
  CompensationState& st = ctx.engine.shared.comp;
  // G41 or G42 after a G40, or given again, starts from where the tool stands.
  const bool departure = st.departure || st.havePrevious;
  const Point3 previous = st.previous;
  st = CompensationState{};
  st.side = side == 42 ? 42 : 41;
  st.startFlag = true;
  if (departure) {
    st.departure = true;
    st.previous = previous;
  }
}

void CutterCompensation::Compensate(Context& ctx, int channel, Point3& start, Point3& end, ArcGeometry* arc) {
  if (channel == 2) return;  // compensation follows channel 1
  SharedPlotState& s = ctx.engine.shared;
  CompensationState& st = s.comp;
  const MachineState& m = ctx.engine.Machine(1);
  const bool converting = s.compNcMode;
  const bool plotting = ctx.format.Use(kOptCutterComp) && (m.g[41] || m.g[42]);
  if (!plotting && !converting) {
    // The first move after G40 leaves from the last compensated point.
    if (st.departure) {
      start.h = st.previous.h;
      start.v = st.previous.v;
    }
    st.departure = false;
    st.havePrevious = false;
    return;
  }
  const int side = converting ? (s.compNcSide == 42 ? 42 : 41) : (m.g[41] ? 41 : 42);
  const double d = converting ? s.compNcOffset : s.tools[0].radius + s.toolRadiusOffset[0];
  if (!std::isfinite(d) || std::fabs(d) > kLargestOffset || !finitePoint(start) || !finitePoint(end)) return;

  const Point3 programmedStart = start;
  if (st.havePrevious || st.departure) {
    start.h = st.previous.h;
    start.v = st.previous.v;
  }
  st.departure = false;

  CompElement current;
  current.start = plane(programmedStart);
  current.end = plane(end);
  if (arc) {
    if (arc->plane != kPlaneXY || !(arc->radius > 0.0) || !std::isfinite(arc->radius) ||
        !finitePoint(arc->centre)) {
      // Arcs outside the h-v plane are drawn as programmed.
      st.previous = end;
      st.havePrevious = true;
      return;
    }
    current.kind = kCompArc;
    current.direction = m.g[2] ? 2 : 3;
    current.centre = plane(arc->centre);
    current.radius = arc->radius;
  } else if (current.start.x == current.end.x && current.start.y == current.end.y) {
    // A move in depth only: the tool stays where it stands in the plane.
    if (st.havePrevious) {
      end.h = st.previous.h;
      end.v = st.previous.v;
      st.previous = end;
    }
    return;
  } else {
    current.kind = kCompLine;
  }

  const LookAheadResult ahead = lookAhead(ctx, side, d);
  CornerFlags flags;
  flags.start = st.startFlag;
  flags.cancel = ahead.cancel;
  flags.end = ahead.end;
  // A selected run (Comp NC converts a selection) ends its compensation with its last line.
  if (ctx.plot.mode == PlotMode::Selected && ctx.calls.depth == 0 && ctx.plot.plotLine >= ctx.plot.endLine)
    flags.end = true;
  const Corner corner = CompensateCorner(current, ahead.next, side, d, flags);
  st.cancelFlag = flags.cancel;
  st.endFlag = flags.end;
  if (corner.error) ctx.ui.SetPrompt("Error in Compensation");
  if (corner.arcTooSmall) {
    if (ctx.format.Use(kOptCutterComp)) ctx.ui.Inform("Offset Arc Too Small in\r\n" + currentLineText(ctx));
    // The tool cannot follow the arc: it is drawn as programmed.
    start = programmedStart;
  }

  Point2 point = corner.point;
  const ToolRecord& tool = s.tools[0];
  if (IsLathe(ctx.format) && tool.width > 0.0) {
    const Point2 shift = ToolNoseShift(tool, current, ahead.next, OffsetEnd(current, side, d), point);
    point.x += shift.x;
    point.y += shift.y;
  }
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) point = current.end;
  end.h = point.x;
  end.v = point.y;
  // A full circle stays a full circle when its offset ends where it started (within rounding).
  if (current.kind == kCompArc && current.start.x == current.end.x && current.start.y == current.end.y &&
      std::hypot(end.h - start.h, end.v - start.v) < kFullCircleGap) {
    end.h = start.h;
    end.v = start.v;
  }

  if (arc && !corner.arcTooSmall) {
    arc->radius = corner.offsetRadius;
    st.offsetRadius = corner.offsetRadius;
    st.centreH = arc->centre.h - start.h;
    st.centreV = arc->centre.v - start.v;
  }
  if (converting) {
    CompensatedMove move;
    move.arc = arc != nullptr;
    move.clockwise = m.g[2];
    move.start = start;
    move.end = end;
    if (arc) {
      move.centre = arc->centre;
      move.radius = arc->radius;
    }
    WriteCompensatedBlock(ctx, WalkedSlot(ctx), ctx.plot.plotLine, move);
  }
  st.previous = end;
  st.havePrevious = true;
  st.startFlag = false;
}

}  // namespace varnek
