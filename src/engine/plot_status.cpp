/*
 * Turns engine and machine state into the display texts of the plot status window: the Status and
 * Movement pages, and the watch list with one text line per entry. PlotStatusTracker joins the
 * engine's event listeners through its EngineSide, which records each channel's last straight or
 * arc segment before passing it on to the cycle-time base class. Attach turns the time calculation
 * on and remembers the earlier setting so that Detach can restore it. Channel 2 is kept in slot 1
 * of the last-move array and every other channel in slot 0, both here and in lastMove.
 */
#include "engine/plot_status.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "engine/time_report.h"

namespace varnek {

namespace {

constexpr double kMmToInch = 0.03937;
constexpr double kMetreToFeet = 3.281;

std::string plain(double value) {
  return FormatPlain(value);
}

// Sweep in degrees counter-clockwise from a1 to a2; a full circle when they are equal.
double sweepDegrees(double a1, double a2) {
  // fmod keeps the sign of a2 - a1, so a result of zero or below is lifted into (0, 360]; for
  // example a1 = 350 and a2 = 10 gives fmod(-340) + 360 = 20, and equal angles give 360.
  double sweep = std::fmod(a2 - a1, 360.0);
  if (sweep <= 0.0) sweep += 360.0;
  return sweep;
}

// A frame point of a segment as program X, Y, Z (the drawn lathe v negation taken back).
std::array<double, 3> segmentXyz(const MachineFormat& f, Point3 p) {
  if (f.latheMinus) p.v = -p.v;
  return ProgramXYZ(f, p);
}

// The value of an address letter a channel keeps; false for letters it keeps none of.
bool addressValue(const MachineState& m, char letter, double& value) {
  switch (letter) {
    case 'A':
      value = m.a;
      return true;
    case 'B':
      value = m.b;
      return true;
    case 'C':
      value = m.c;
      return true;
    case 'D':
      value = m.d;
      return true;
    case 'E':
      value = m.e;
      return true;
    case 'F':
      value = m.f;
      return true;
    case 'I':
      value = m.i;
      return true;
    case 'J':
      value = m.j;
      return true;
    case 'K':
      value = m.k;
      return true;
    case 'L':
      value = m.l;
      return true;
    case 'O':
      value = m.programNumber;
      return true;
    case 'P':
      value = m.p;
      return true;
    case 'Q':
      value = m.q;
      return true;
    case 'R':
      value = m.r;
      return true;
    case 'S':
      value = m.s;
      return true;
    case 'T':
      value = m.t;
      return true;
    case 'U':
      value = m.u;
      return true;
    case 'W':
      value = m.w;
      return true;
    case 'X':
      value = m.x;
      return true;
    case 'Y':
      value = m.y;
      return true;
    case 'Z':
      value = m.z;
      return true;
    default:
      return false;
  }
}

template <int N>
std::string activeCodes(const CodeFlags<N>& codes, int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) {
    if (codes[n]) text += ',' + std::to_string(n);
  }
  return text;
}

// The digits at the start of text as a number; false when there are none (or too many).
bool leadingNumber(std::string_view text, long& number, size_t& used) {
  number = 0;
  used = 0;
  // At most nine digits are read, so the number stays within 999,999,999; any further digits are
  // left in the text and the result is still true.
  while (used < text.size() && std::isdigit(static_cast<unsigned char>(text[used])) && used < 9) {
    number = number * 10 + (text[used] - '0');
    ++used;
  }
  return used > 0;
}

}  // namespace

double ShownLatheX(const Context& ctx, double radius) {
  // For example, an engine radius of 12.5 is shown as 25 in diameter mode.
  return DiameterMode(ctx.format) ? 2.0 * radius : radius;
}

SpindleFigures StatusSpindle(const Context& ctx, int channel) {
  const MachineFormat& f = ctx.format;
  const MachineState& m = ctx.engine.Machine(channel);
  SpindleFigures out;
  // Under G96, S holds the surface speed, and the speed is computed from it at the current X.
  if (m.g[96]) {
    out.rpm = SpindleRpm(f, m.x, m.s);
    out.sfm = m.s;
    out.hasSfm = true;
    return out;
  }
  out.rpm = m.s;
  if (IsLathe(f)) {
    // The surface speed of that spindle speed at the current radius, in the units SpindleRpm reads.
    double x = std::fabs(m.x);
    if (f.metric) x *= kMmToInch;
    double sfm = out.rpm * 2.0 * x / 3.82;
    if (f.metric) sfm /= kMetreToFeet;
    out.sfm = sfm;
    out.hasSfm = true;
  }
  return out;
}

StatusPageTexts StatusPage(const Context& ctx, int channel, const CycleTimes& times,
                           const StatusToolRecord& tool) {
  const MachineFormat& f = ctx.format;
  const MachineState& m = ctx.engine.Machine(channel);
  const ModalPlotState& s = ctx.engine.shared;
  StatusPageTexts t;
  t.toolFileName = tool.fileName;
  t.comment = tool.comment;
  t.radius = plain(tool.radius);
  t.angle = plain(tool.angle);
  t.width = plain(tool.width);
  t.orientation = std::to_string(tool.orientation);
  t.centreX = plain(tool.centreX);
  t.centreZ = plain(tool.centreZ);
  t.plotOffset =
      plain(s.programOffset[0]) + ", " + plain(s.programOffset[1]) + ", " + plain(s.programOffset[2]);
  const SpindleFigures spindle = StatusSpindle(ctx, channel);
  t.rpm = plain(spindle.rpm);
  // A mill never sets hasSfm, so its surface speed is shown as the no-value text.
  t.sfm = spindle.hasSfm ? plain(spindle.sfm) : std::string(kNoValue);
  t.subLevel = std::to_string(ctx.calls.depth);
  t.programNumber = FormatInteger(m.programNumber);
  t.blockTime = StatusBlockTime(times.block);
  t.totalTime = StatusTotalTime(times.total);
  t.x = plain(IsLathe(f) ? ShownLatheX(ctx, m.x) : m.x);
  t.y = plain(m.y);
  t.z = plain(m.z);
  return t;
}

MovementPageTexts MovementPage(const Context& ctx, int channel, const LastMove& move) {
  const MachineFormat& f = ctx.format;
  const MachineState& m = ctx.engine.Machine(channel);
  const ModalPlotState& s = ctx.engine.shared;
  const std::string none(kNoValue);
  MovementPageTexts t;
  // Each segment field starts as "---", so a channel that has made no move shows dashes only.
  t.line = t.fromX = t.fromY = t.fromZ = t.toX = t.toY = t.toZ = none;
  t.feedrate = t.radius = t.startAngle = t.endAngle = t.distance = none;
  if (move.made) {
    const PathSegment& seg = move.segment;
    const std::array<double, 3> from = segmentXyz(f, seg.start);
    const std::array<double, 3> to = segmentXyz(f, seg.end);
    t.line = std::to_string(seg.line);
    t.fromX = plain(from[0]);
    t.fromY = plain(from[1]);
    t.fromZ = plain(from[2]);
    t.toX = plain(to[0]);
    t.toY = plain(to[1]);
    t.toZ = plain(to[2]);
    // A feed of zero or less, such as a rapid move, keeps the dashes.
    if (seg.feed > 0.0) t.feedrate = plain(seg.feed);
    if (seg.kind == SegmentKind::Arc) {
      t.radius = plain(seg.radius);
      t.startAngle = plain(seg.angle1);
      t.endAngle = plain(seg.angle2);
      // The arc length is |2πr| times the share of the sweep, so r = 10 with a 90° sweep gives
      // about 15.708, and equal angles count as a full circle (about 62.83).
      t.distance = plain(std::fabs(2.0 * std::numbers::pi * seg.radius) *
                         sweepDegrees(seg.angle1, seg.angle2) / 360.0);
    } else {
      // Uses the raw segment points; the lathe v negation done by segmentXyz cannot change this
      // length.
      const double dh = seg.end.h - seg.start.h, dv = seg.end.v - seg.start.v, dd = seg.end.d - seg.start.d;
      t.distance = plain(std::sqrt(dh * dh + dv * dv + dd * dd));
    }
  }
  // The rotary values come from the machine state rather than the segment, so they are filled in
  // even when no move was made.
  t.fromA = plain(m.prevA);
  t.fromB = plain(m.prevB);
  t.fromC = plain(m.prevC);
  t.toA = plain(m.a);
  t.toB = plain(m.b);
  t.toC = plain(m.c);
  t.rotatedX = plain(s.rotations[0].angle);
  t.rotatedY = plain(s.rotations[1].angle);
  t.rotatedZ = plain(s.rotations[2].angle);
  return t;
}

int WatchList::Add(std::string_view typed) {
  std::string entry;
  for (char c : typed) {
    // Spaces are dropped as well as '.' and '-', so "#1-#5" and "#1 #5" both become the range form
    // "#1#5".
    if (c == '.' || c == '-' || c == ' ') continue;
    entry += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (entry.empty()) return 0;
  const char first = entry[0];
  // Only the first character counts, so "$abc" adds "$:".
  if (first == '$' || first == '&') {
    m_entries.push_back(std::string(1, first) + ":");
    return 1;
  }
  // Only the letter is kept, so "xyz" adds "X:".
  if (first >= 'A' && first <= 'Z') {
    m_entries.push_back(std::string(1, first) + ":");
    return 1;
  }
  if (first != '#') return 0;
  std::string_view rest(entry);
  rest.remove_prefix(1);
  long a = 0;
  size_t used = 0;
  if (!leadingNumber(rest, a, used)) return 0;
  rest.remove_prefix(used);
  long b = a;
  if (!rest.empty() && rest[0] == '#') {
    rest.remove_prefix(1);
    // A second '#' with no digits after it leaves a single entry for a.
    if (!leadingNumber(rest, b, used)) b = a;
  }
  // A range runs from a up to b; a first number above the second adds nothing.
  int added = 0;
  // "#1-#5" adds "#1:" through "#5:" and returns 5, while "#5#1" adds nothing and returns 0.
  for (long n = a; n <= b && added < kMaxRange; ++n, ++added)
    m_entries.push_back("#" + std::to_string(n) + ":");
  return added;
}

bool WatchList::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return false;
  m_entries.erase(m_entries.begin() + index);
  return true;
}

std::string WatchLine(const Context& ctx, int channel, std::string_view entry,
                      std::string_view scriptString) {
  std::string line(entry);
  line += ' ';
  // An empty entry gives a line holding only the blank.
  if (entry.empty()) return line;
  const MachineState& m = ctx.engine.Machine(channel);
  const char first = entry[0];
  if (first == '#') {
    long n = 0;
    size_t used = 0;
    // The entry is stored as "#n:", and the digit read stops at ':', which yields n.
    if (leadingNumber(entry.substr(1), n, used)) line += ctx.variables.VariableText(static_cast<int>(n));
    return line;
  }
  if (first == '$') {
    const std::string& text = ctx.plot.lastBlockText;
    // Variables are replaced only when the format has a prefix and the line contains it; otherwise
    // the text is shown as it is.
    const bool hasVariables =
        !ctx.format.varPrefix.empty() && text.find(ctx.format.varPrefix) != std::string::npos;
    line += hasVariables ? ctx.lexer.SubstituteVariables(text) : text;
    return line;
  }
  if (first == '&') {
    line += scriptString;
    return line;
  }
  if (first == 'G') {
    // G codes are listed from 0 and M codes from 1, both up to 99.
    line += activeCodes(m.g, 0, 99);
    return line;
  }
  if (first == 'M') {
    line += activeCodes(m.m, 1, 99);
    return line;
  }
  double value = 0.0;
  // A letter the channel keeps no value for, such as H or N, shows "---".
  line += addressValue(m, first, value) ? FormatPlain(value) : std::string(kNoValue);
  return line;
}

// ---- Tracker -----------------------------------------------------------------------------------

PlotStatusTracker::PlotStatusTracker() : m_timing(*this) {}

PlotStatusTracker::~PlotStatusTracker() {
  Detach();
}

void PlotStatusTracker::Attach(Context& ctx) {
  // Attaching again to the same context only reasserts the flags; it does not listen a second
  // time, and m_wasOn keeps the setting from the first attach.
  if (m_ctx == &ctx) {
    ctx.engine.shared.timeCalculation = true;
    ctx.plot.statusShown = true;
    return;
  }
  // Any earlier context is detached first, so its time-calculation setting is restored.
  Detach();
  m_ctx = &ctx;
  m_wasOn = ctx.engine.shared.timeCalculation;
  m_listening = ctx.engine.events.Listen(m_timing);
  ctx.engine.shared.timeCalculation = true;
  ctx.plot.statusShown = true;
}

void PlotStatusTracker::Detach() {
  if (m_ctx == nullptr) return;
  Context& ctx = *m_ctx;
  // The listener is unregistered before the time-calculation setting goes back to its remembered
  // value.
  m_listening.Reset();
  ctx.engine.shared.timeCalculation = m_wasOn;
  ctx.plot.statusShown = false;
  m_ctx = nullptr;
}

void PlotStatusTracker::Reset() {
  m_timing.times().Reset();
  m_moves = {};
}

void PlotStatusTracker::EngineSide::Straight(Context& c, int ch, const PathSegment& m) {
  // The move is stored before the base class updates the running times.
  m_owner.m_moves[ch == 2 ? 1 : 0] = LastMove{true, m};
  CycleTimeListener::Straight(c, ch, m);
}

void PlotStatusTracker::EngineSide::Arc(Context& c, int ch, const PathSegment& m) {
  m_owner.m_moves[ch == 2 ? 1 : 0] = LastMove{true, m};
  CycleTimeListener::Arc(c, ch, m);
}

void PlotStatusTracker::EngineSide::PlotReset(Context&) {
  m_owner.Reset();
}

void PlotStatusTracker::EngineSide::RunStopped(Context&) {
  // Does nothing until SetRefresh has supplied a call.
  if (m_owner.m_refresh) m_owner.m_refresh();
}

}  // namespace varnek
