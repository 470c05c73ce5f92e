/*
 * Works out the cycle time of a plot in minutes. Each timed move computes its own duration and
 * passes it to addMoveTime, which adds it to the block time and the run total. CycleTimeListener
 * receives engine events. BlockStart resets the block time to the format's string times found in
 * the block, and BlockEnd adds the block time to the call stack's level time at the current depth.
 * Every handler does nothing unless counting() holds. ScopedCycleTime registers a listener and
 * turns the calculation on for its lifetime.
 */
#include "engine/cycle_time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/context.h"
#include "engine/frame.h"
#include "nc/lexer.h"

namespace varnek {

namespace {

// Sets both the slice count and the radius step. For example, dv = 0.1 gives 5 slices at radii
// low+0.02 up to low+0.10.
constexpr double kSliceWidth = 0.02;  // radius step of the constant-surface-speed slices
constexpr double kMaxSlices = 65535.0;
// One sixtieth: converts dwell seconds to minutes.
constexpr double kMinutesPerSecond = 0.016666666666666666667;

// The common ending of every timed move: the move's time and its deceleration term go to the
// block time and to the total. The term is only added once the block has taken time.
void addMoveTime(CycleTimes& times, double t, double decel) {
  times.block += t;
  double added = t;
  // This is checked after t is added. A zero-time move in a block with no string time therefore
  // gets no deceleration term.
  if (times.block > 0.0) {
    times.block += decel;
    added += decel;
  }
  times.total += added;
}

// Sweep in degrees counter-clockwise from a1 to a2; a full circle when they are equal.
double sweepDegrees(double a1, double a2) {
  // fmod keeps the sign of a2 - a1, hence the correction. For example, a1 = 350 and a2 = 10 give
  // -340, which becomes 20; equal angles give 0, which becomes 360.
  double sweep = std::fmod(a2 - a1, 360.0);
  if (sweep <= 0.0) sweep += 360.0;
  return sweep;
}

}  // namespace

double SpindleRpm(const MachineFormat& format, double x, double s) {
  if (format.metric) {
    // Converts millimetres to inches and metres per minute to feet per minute, so one constant
    // serves both unit systems.
    x *= 0.03937;
    s *= 3.281;
  }
  if (x == 0.0) return format.maxRpm;
  // 3.82 is about 12/π, turning feet per minute at diameter 2|x| into rpm. For example, s = 100
  // and x = 1 give 191.
  const double rpm = s * 3.82 / (2.0 * std::fabs(x));
  return std::min(rpm, format.maxRpm);
}

bool TimeLine(Context& ctx, int channel, CycleTimes& times, double feed, const Point3& end,
              const Point3& start, bool rapid) {
  const MachineFormat& f = ctx.format;
  const MachineState& m = ctx.engine.Machine(channel);
  // A zero, negative or NaN feed leaves the move untimed but does not cancel the plot.
  if (!(feed > 0.0)) return true;
  const bool lathe = IsLathe(f);
  // A coordinate-setting block takes no time.
  if (m.g[92] || (lathe && f.IsFanuc() && m.g[50])) return true;
  const double decel = feed * f.decelFactor;
  const double s = m.s;
  const bool g1 = m.g[1] && !rapid;

  // Facing or turning along h only with a feed per revolution.
  if (lathe && ctx.engine.shared.perRevFeed && g1 && end.v == start.v) {
    // Only Cancel aborts and returns false; any other answer leaves this move untimed.
    if (s == 0.0) {
      if (ctx.ui.AskWarning("Need RPM for Time") == WarningAnswer::Cancel) {
        ctx.flags.abort = true;
        return false;
      }
      return true;
    }
    // v is constant along this move, so start.v is the radius throughout. Without G96, s is the
    // rpm and the feed is per revolution.
    const double perMinute = m.g[96] ? feed * SpindleRpm(f, start.v, s) : feed * s;
    if (!(perMinute > 0.0)) return true;
    addMoveTime(times, std::fabs(end.h - start.h) / perMinute, decel);
    return true;
  }

  const double dh = end.h - start.h, dv = end.v - start.v, dd = end.d - start.d;
  const double length = std::sqrt(dh * dh + dv * dv + dd * dd);
  if (length == 0.0) return true;
  double t = 0.0;
  if (lathe && m.g[96] && g1 && dv != 0.0) {
    // Constant surface speed: the speed changes with the radius, so the move is timed in slices.
    const double n = std::clamp(std::round(std::fabs(dv) / kSliceWidth), 1.0, kMaxSlices);
    const double low = std::min(start.v, end.v);
    const double piece = length / n;
    const int count = static_cast<int>(n);
    for (int k = 1; k <= count; ++k) {
      // Each slice is timed at its outer edge, measured from the lower end.
      const double perMinute = feed * SpindleRpm(f, low + kSliceWidth * k, s);
      if (perMinute > 0.0) t += piece / perMinute;
    }
  } else if (lathe && m.g[97] && g1) {
    const double perMinute = feed * s;
    if (!(perMinute > 0.0)) return true;
    t = length / perMinute;
  } else {
    // On Fanuc formats a G0 runs at RapidFeed whatever feed was passed.
    const double rate = (m.g[0] && f.IsFanuc()) ? f.rapidFeed : feed;
    if (!(rate > 0.0)) return true;
    t = length / rate;
  }
  addMoveTime(times, t, decel);
  return true;
}

void TimeArc(Context& ctx, int channel, CycleTimes& times, double feed, double radius, double angle1,
             double angle2) {
  const MachineFormat& f = ctx.format;
  const MachineState& m = ctx.engine.Machine(channel);
  const double length = std::fabs(2.0 * std::numbers::pi * radius) * sweepDegrees(angle1, angle2) / 360.0;
  double perMinute = feed;
  if (IsLathe(f) && ctx.engine.shared.perRevFeed) {
    // The speed comes from the machine's current |x|, not from the arc's own radius.
    perMinute = m.g[96] ? feed * SpindleRpm(f, std::fabs(m.x), m.s) : feed * m.s;
  }
  if (!(perMinute > 0.0)) return;
  addMoveTime(times, length / perMinute, feed * f.decelFactor);
}

void TimeRotary(const MachineFormat& format, CycleTimes& times, double rate, double newAngle,
                double oldAngle) {
  if (rate == 0.0 || newAngle == oldAngle) return;
  // Here the deceleration term is half of rate × decelFactor.
  addMoveTime(times, std::fabs(newAngle - oldAngle) / std::fabs(rate),
              std::fabs(rate) * format.decelFactor / 2.0);
}

void TimeDwell(CycleTimes& times, double seconds) {
  const double minutes = seconds * kMinutesPerSecond;
  times.block += minutes;
  times.total += minutes;
}

void TimeMinutes(CycleTimes& times, double minutes) {
  times.block += minutes;
  times.total += minutes;
}

void TimeStrings(const MachineFormat& format, CycleTimes& times, std::string_view block) {
  double sum = 0.0;
  for (const TimeString& entry : format.times) {
    if (!entry.text.empty() && block.find(entry.text) != std::string_view::npos) sum += entry.minutes;
  }
  // The block time is assigned rather than added, so this call starts each block afresh.
  times.block = sum;
  times.total += sum;
}

bool CycleTimeListener::counting(const Context& c) const {
  // A yielding listener pauses while a time run is in progress.
  return c.engine.shared.timeCalculation && !(m_yieldToTimeRun && c.flags.timeRunInProgress);
}

void CycleTimeListener::BlockStart(Context& c, int, std::string_view block) {
  if (!counting(c)) return;
  varnek::TimeStrings(c.format, m_times, block);
  m_blockOpen = true;
  m_times.line = c.plot.plotLine;
  m_times.depth = c.calls.depth;
}

void CycleTimeListener::Dwell(Context& c, int, double seconds) {
  if (counting(c)) varnek::TimeDwell(m_times, seconds);
}

void CycleTimeListener::TimeAdded(Context& c, int, double minutes) {
  if (counting(c)) TimeMinutes(m_times, minutes);
}

void CycleTimeListener::RotaryRapid(Context& c, int, double from, double to) {
  if (counting(c)) TimeRotary(c.format, m_times, c.format.rotaryRapid, to, from);
}

void CycleTimeListener::BlockEnd(Context& c, int, std::string_view) {
  if (!counting(c) || !m_blockOpen) return;
  m_blockOpen = false;
  // Clamped so the depth stays a valid index into levelTime.
  const int depth = std::clamp(c.calls.depth, 0, CallStack::kMaxDepth);
  c.calls.levelTime[depth] += m_times.block;
}

void CycleTimeListener::Arc(Context& c, int ch, const PathSegment& seg) {
  if (counting(c)) TimeArc(c, ch, m_times, seg.feed, seg.radius, seg.angle1, seg.angle2);
}

void CycleTimeListener::Straight(Context& c, int ch, const PathSegment& seg) {
  if (!counting(c)) return;
  // Rapids, and the rapid legs of cycles, come with no feed: they run at RapidFeed. A feed move
  // without F takes no time.
  const MachineState& m = c.engine.Machine(ch);
  const ModalPlotState& s = c.engine.shared;
  // A zero-feed move counts as a rapid only in G0, in a cycle or on a rapid leg. Otherwise it has
  // no feed and TimeLine skips it.
  const bool rapid = seg.feed == 0.0 && (m.g[0] || s.cycleActive || s.rapidLeg);
  const double feed = rapid ? c.format.rapidFeed : seg.feed;
  Point3 start = seg.start, end = seg.end;
  if (IsLathe(c.format) && c.format.latheMinus) {
    start.v = -start.v;
    end.v = -end.v;
  }
  TimeLine(c, ch, m_times, feed, end, start, rapid);
}

ScopedCycleTime::ScopedCycleTime(Context& ctx)
    : m_ctx(ctx),
      m_listening(ctx.engine.events.Listen(m_timing)),
      m_wasOn(ctx.engine.shared.timeCalculation) {
  // m_wasOn was captured in the initializer before this line switches the calculation on.
  ctx.engine.shared.timeCalculation = true;
}

ScopedCycleTime::~ScopedCycleTime() {
  m_ctx.engine.shared.timeCalculation = m_wasOn;
}

}  // namespace varnek
