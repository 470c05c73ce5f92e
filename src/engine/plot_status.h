#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cycle_time.h"
#include "engine/path_segment.h"

namespace varnek {

class Context;

// The tool record of one turret as the status window shows it (the tool library fills it).
struct StatusToolRecord {
  std::string fileName;
  std::string comment;
  double radius = 0.0;
  double angle = 0.0;
  double width = 0.0;
  int orientation = 0;
  double centreX = 0.0;
  double centreZ = 0.0;
};

// The last move a channel made, as the Movement page shows it.
struct LastMove {
  bool made = false;
  PathSegment segment;
};

// What is shown for a field that has no value.
inline constexpr std::string_view kNoValue = "---";

// The texts of the "Status" page, in the order of its fields.
struct StatusPageTexts {
  std::string toolFileName, comment, radius, angle, width, orientation, centreX, centreZ;
  std::string plotOffset, rpm, sfm, subLevel, programNumber, blockTime, totalTime;
  std::string x, y, z;
};

// The texts of the "Movement" page.
struct MovementPageTexts {
  std::string line;
  std::string fromX, fromY, fromZ, toX, toY, toZ;
  std::string feedrate, radius, startAngle, endAngle, distance;
  std::string fromA, fromB, fromC, toA, toB, toC;
  std::string rotatedX, rotatedY, rotatedZ;
};

// The spindle speed and surface speed the status window shows for a channel: under G96 S is the
// surface speed and the speed follows from the current X; otherwise S is the speed and the
// surface speed follows from it (lathe only: a mill has no diameter to turn at).
struct SpindleFigures {
  double rpm = 0.0;
  double sfm = 0.0;
  bool hasSfm = false;
};
SpindleFigures StatusSpindle(const Context& ctx, int channel);

// A lathe X (a radius inside the engine) as shown: doubled in diameter mode.
double ShownLatheX(const Context& ctx, double radius);

StatusPageTexts StatusPage(const Context& ctx, int channel, const CycleTimes& times,
                           const StatusToolRecord& tool);
MovementPageTexts MovementPage(const Context& ctx, int channel, const LastMove& move);

// The watch list of the "Watch" page: entries "#n:", a letter and ":", "$:" and "&:".
class WatchList {
public:
  // At most this many numbered entries are added by one range (#a-#b).
  static constexpr int kMaxRange = 1000;

  // What "Add" does with the typed text (upper-cased first): every "." and "-" is removed, then
  // by the first character "#n" adds "#n:", "#a#b" adds "#a:" to "#b:", "$" and "&" add "$:" and
  // "&:", a letter adds the letter and ":"; anything else adds nothing. Returns the number of
  // entries added.
  int Add(std::string_view typed);
  // "Delete": removes entry `index` (0-based); false when there is none.
  bool Delete(int index);
  void Clear() { m_entries.clear(); }
  const std::vector<std::string>& entries() const { return m_entries; }

private:
  std::vector<std::string> m_entries;
};

// The shown line of a watch entry: the entry, a blank and its value for the channel.
// "#n": the macro variable; a letter: the channel's value of that address (G and M: the active
// codes below 100, each after a ","); "$": the current line with its variables replaced; "&": the
// script's string variable.
std::string WatchLine(const Context& ctx, int channel, std::string_view entry, std::string_view scriptString);

// The hint of the watch entry field.
inline constexpr std::string_view kWatchHint =
    "Use variables #1...\r\naddresses A..Z\r\ncurrent line $\r\nscript string var &&";

// What the plot status window keeps while it is open: the running times (the time calculation is
// on), the last move of each channel, and a call when the driver asks for a refresh. Attach
// registers it with the engine's events (and switches the time calculation on); Detach
// unregisters it.
class PlotStatusTracker {
public:
  PlotStatusTracker();
  ~PlotStatusTracker();
  PlotStatusTracker(const PlotStatusTracker&) = delete;
  PlotStatusTracker& operator=(const PlotStatusTracker&) = delete;

  void Attach(Context& ctx);
  void Detach();
  bool attached() const { return m_ctx != nullptr; }

  const CycleTimes& times() const { return m_timing.times(); }
  const LastMove& lastMove(int channel) const { return m_moves[channel == 2 ? 1 : 0]; }
  // Called when the driver refreshes the status window (after a run or a step).
  void SetRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
  // Times and last moves back to their start (the plot went back to the top).
  void Reset();

private:
  // The running times (counting nothing while a Time command times its own run) and the last
  // move of each channel.
  class EngineSide : public CycleTimeListener {
  public:
    explicit EngineSide(PlotStatusTracker& owner) : CycleTimeListener(true), m_owner(owner) {}
    void Straight(Context& c, int ch, const PathSegment& m) override;
    void Arc(Context& c, int ch, const PathSegment& m) override;
    void PlotReset(Context& c) override;
    void RunStopped(Context& c) override;

  private:
    PlotStatusTracker& m_owner;
  };
  Context* m_ctx = nullptr;
  bool m_wasOn = false;
  EngineSide m_timing;
  ListenerHandle m_listening;
  std::array<LastMove, 2> m_moves{};
  std::function<void()> m_refresh;
};

}  // namespace varnek
