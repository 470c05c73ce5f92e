#pragma once

#include <string_view>

#include "engine/engine_events.h"

namespace varnek {

class Context;
struct MachineFormat;

// Running cycle time of one plot, in minutes.
struct CycleTimes {
  double block = 0.0;         // time of the current block (starts as its string time)
  double total = 0.0;         // time since the start of the run
  double segmentStart = 0.0;  // total at the last inserted report
  int line = 0;               // plot line of the current block
  int depth = 0;              // subprogram level the current block runs at
  void Reset() { *this = CycleTimes{}; }
};

// Spindle speed for surface speed s at radius x (inches and feet per minute; converted from
// millimetres and metres when the format is metric), limited to MaxRPM; MaxRPM at x = 0.
double SpindleRpm(const MachineFormat& format, double x, double s);

// The move timings. Each one adds its time to the block time and to the total.
// Straight move in the engine frame (lathe: v is the radius). Rapids are given feed RapidFeed;
// `rapid` marks a rapid leg made while G1 is the motion code (cycles), which the per-revolution
// and surface-speed rules of G1 do not apply to.
// Returns false when the plot was cancelled at "Need RPM for Time".
bool TimeLine(Context& ctx, int channel, CycleTimes& times, double feed, const Point3& end,
              const Point3& start, bool rapid = false);
// Arc of the given radius running counter-clockwise from angle1 to angle2 (equal: full circle).
void TimeArc(Context& ctx, int channel, CycleTimes& times, double feed, double radius, double angle1,
             double angle2);
// Rotary axis move from oldAngle to newAngle at rate degrees per minute.
void TimeRotary(const MachineFormat& format, CycleTimes& times, double rate, double newAngle,
                double oldAngle);
// G4 dwell.
void TimeDwell(CycleTimes& times, double seconds);
// Minutes of a "TTM " directive: added to the block time and the total.
void TimeMinutes(CycleTimes& times, double minutes);
// Block start: the block time becomes the sum of the listed strings found in the block.
void TimeStrings(const MachineFormat& format, CycleTimes& times, std::string_view block);

// Times every move, dwell, rotary rapid, "TTM " and block while the time calculation is on. Register it
// with the engine's events; the owner resets the times when a run starts from the top. One that
// yields to a time run counts nothing while the Time command runs its own timing.
class CycleTimeListener : public EngineListener {
public:
  explicit CycleTimeListener(bool yieldToTimeRun = false) : m_yieldToTimeRun(yieldToTimeRun) {}
  CycleTimes& times() { return m_times; }
  const CycleTimes& times() const { return m_times; }

  void BlockStart(Context& c, int ch, std::string_view block) override;
  void BlockEnd(Context& c, int ch, std::string_view block) override;
  void Straight(Context& c, int ch, const PathSegment& move) override;
  void Arc(Context& c, int ch, const PathSegment& move) override;
  void RotaryRapid(Context& c, int ch, double from, double to) override;
  void Dwell(Context& c, int ch, double seconds) override;
  void TimeAdded(Context& c, int ch, double minutes) override;

private:
  bool counting(const Context& c) const;

  CycleTimes m_times;
  bool m_yieldToTimeRun;
  // The block time belongs to a block not ended yet. A block whose end comes after nested blocks
  // (a macro call, a lathe contour) finds it false: its time was taken over by theirs.
  bool m_blockOpen = false;
};

// Times the plot for the lifetime of the object with the time calculation switched on; the
// calculation's switch is restored afterwards.
class ScopedCycleTime {
public:
  explicit ScopedCycleTime(Context& ctx);
  ~ScopedCycleTime();
  ScopedCycleTime(const ScopedCycleTime&) = delete;
  ScopedCycleTime& operator=(const ScopedCycleTime&) = delete;
  CycleTimes& times() { return m_timing.times(); }

private:
  Context& m_ctx;
  CycleTimeListener m_timing;
  ListenerHandle m_listening;
  bool m_wasOn;
};

}  // namespace varnek
