#pragma once

#include <string>
#include <string_view>

#include "engine/cycle_time.h"
#include "nc/plot_hooks.h"

namespace varnek {

class Context;
struct MachineFormat;

// What the Time command writes into the program.
struct TimeReportOptions {
  enum class After { None, M06, T, Text };
  After after = After::None;  // insert a total and a segment report before such blocks
  std::string text;           // the user string of After::Text
  bool everyLine = false;     // each line that takes time gets its block time in front
  bool totalAtEnd = true;     // a total line is appended to the program
};

// comment + "* " + label + hours + " HOURS " + minutes ("%2.1f") + " MINS" + end comment.
std::string TimeReportLine(const MachineFormat& format, std::string_view label, double minutes);
// comment + "* " + block time (at most four decimals) + end comment + the line's text.
std::string BlockTimeLine(const MachineFormat& format, double blockTime, std::string_view text);
// The status window's total: h + " Hr " + m + " Min " + s + " Sec".
std::string StatusTotalTime(double minutes);
// The status window's block time: three decimals + " min.".
std::string StatusBlockTime(double minutes);
// True when a report goes in front of this program line.
bool ReportBefore(const MachineFormat& format, const TimeReportOptions& options, std::string_view line);

// The plot driver's side of a Time run: block time comments and report lines.
class TimeReportWriter : public LineTimeReport {
public:
  TimeReportWriter(const TimeReportOptions& options, CycleTimes& times, int slot)
      : m_options(options), m_times(times), m_slot(slot) {}
  void AfterLine(Context& ctx, int& plotLine, int& endLine) override;
  // Inserts the two report lines above line n when it asks for them; true when it did.
  bool InsertReportBefore(Context& ctx, int n);

private:
  const TimeReportOptions& m_options;
  CycleTimes& m_times;
  int m_slot;
  int m_lastTimedLine = 0;
  int m_reportedLine = 0;  // the line below the last inserted report
};

// The Time command without its dialog: solid display off, time calculation on, the plot reset,
// the selection (or the whole program) plotted with the reports written into the program text,
// and the total appended, all as one undoable edit of the program. Returns the total in minutes.
double RunTimeCommand(Context& ctx, const TimeReportOptions& options);

}  // namespace varnek
