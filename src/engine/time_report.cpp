/*
 * Builds the time comments the Time command writes into an NC program, and the time strings of the
 * status window. RunTimeCommand installs a TimeReportWriter as ctx.plot.timeReport, plots the
 * selection or the whole program inside one undo group, and can append a total line. AfterLine,
 * reached through that pointer after each block, puts the block's time in front of the line just
 * run. It can also insert a total and segment report above the next main-program line. Each report
 * adds two lines, so the writer moves the plot's current and end line numbers down by two, and the
 * plot keeps running on the same text.
 */
#include "engine/time_report.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/text.h"
#include "engine/context.h"
#include "engine/flow_support.h"
#include "engine/plot_driver.h"

namespace varnek {

namespace {

// With '(' and ')' as comment characters a report reads "(* TOTAL TIME= ...)"; the "* " is also
// what ReportBefore's Text case looks for to skip lines it wrote itself.
std::string commentStart(const MachineFormat& format) {
  return std::string(1, format.commentChar) + "* ";
}

// The end comment character, or nothing when the format has none.
std::string commentEnd(const MachineFormat& format) {
  return format.endCommentChar == '\0' ? std::string() : std::string(1, format.endCommentChar);
}

// The part of a line before its comment.
std::string_view codePart(const MachineFormat& format, std::string_view line) {
  const size_t at = line.find(format.commentChar);
  return at == std::string_view::npos ? line : line.substr(0, at);
}

// True when the line has the word M6 (M6, M06, M006 ...) outside its comment.
bool hasM6(const MachineFormat& format, std::string_view line) {
  const std::string_view code = codePart(format, line);
  // Reads the digits after each M, stopping once the value reaches 100000 so it cannot overflow;
  // "M06" and "M006" give 6, while "M60" and a bare "M" do not match.
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] != 'M' && code[i] != 'm') continue;
    size_t j = i + 1;
    long value = 0;
    while (j < code.size() && code[j] >= '0' && code[j] <= '9' && value < 100000)
      value = value * 10 + (code[j++] - '0');
    if (j > i + 1 && value == 6) return true;
  }
  return false;
}

}  // namespace

std::string TimeReportLine(const MachineFormat& format, std::string_view label, double minutes) {
  const double hoursExact = minutes / 60.0;
  const double hours = std::floor(hoursExact);
  char buf[64];
  // 135.5 minutes gives hoursExact 2.2583 and hours 2, leaving 0.2583 × 60 = 15.5, so the text is
  // "2 HOURS 15.5 MINS".
  std::snprintf(buf, sizeof buf, "%.0f HOURS %2.1f MINS", hours, (hoursExact - hours) * 60.0);
  return commentStart(format) + std::string(label) + buf + commentEnd(format);
}

std::string BlockTimeLine(const MachineFormat& format, double blockTime, std::string_view text) {
  // Rounds to four decimals first, so 0.123456 is written as 0.1235.
  const double rounded = std::round(blockTime * 10000.0) / 10000.0;
  return commentStart(format) + FormatPlain(rounded) + commentEnd(format) + std::string(text);
}

std::string StatusTotalTime(double minutes) {
  // 125.75 minutes gives h 2, m 5 and s = round(7545 − 7500) = 45, so the text is "2 Hr 5 Min 45
  // Sec".
  const double h = std::floor(minutes / 60.0);
  const double m = std::floor(minutes - 60.0 * h);
  const double s = std::round(minutes * 60.0 - (3600.0 * h + 60.0 * m));
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.0f Hr %.0f Min %.0f Sec", h, m, s);
  return buf;
}

std::string StatusBlockTime(double minutes) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", minutes);
  std::string text;
  for (const char* p = buf; *p != '\0'; ++p)
    if (*p != ' ') text += *p;
  return text + " min.";
}

bool ReportBefore(const MachineFormat& format, const TimeReportOptions& options, std::string_view line) {
  // Blank or whitespace-only lines never get a report.
  if (TrimRight(line).empty()) return false;
  switch (options.after) {
    case TimeReportOptions::After::None:
      return false;
    case TimeReportOptions::After::M06:
      return hasM6(format, line);
    case TimeReportOptions::After::T:
      // Any uppercase T counts, but only on a line with no comment character at all.
      return line.find('T') != std::string_view::npos &&
             line.find(format.commentChar) == std::string_view::npos;
    case TimeReportOptions::After::Text:
      // Lines with "* " are skipped, so report and block-time lines, which contain it, cannot
      // trigger another report.
      return !options.text.empty() && line.find(options.text) != std::string_view::npos &&
             line.find("* ") == std::string_view::npos;
  }
  return false;
}

bool TimeReportWriter::InsertReportBefore(Context& ctx, int n) {
  // m_reportedLine is the line a report was just put above, now two lines lower; it stops a second
  // report before the same line.
  if (n < 1 || n > ctx.editors.LineCount(m_slot) || n == m_reportedLine) return false;
  if (!ReportBefore(ctx.format, m_options, ctx.editors.GetLine(m_slot, n))) return false;
  const std::string total = TimeReportLine(ctx.format, "TOTAL TIME= ", m_times.total);
  const std::string segment =
      TimeReportLine(ctx.format, "SEGMENT TIME= ", m_times.total - m_times.segmentStart);
  // The two empty lines push line n down to n + 2 before they are filled with the total and
  // segment reports.
  ctx.editors.InsertEmptyLine(m_slot, n);
  ctx.editors.InsertEmptyLine(m_slot, n);
  ctx.editors.ReplaceLine(m_slot, n, total);
  ctx.editors.ReplaceLine(m_slot, n + 1, segment);
  m_times.segmentStart = m_times.total;
  m_reportedLine = n + 2;
  return true;
}

void TimeReportWriter::AfterLine(Context& ctx, int& plotLine, int& endLine) {
  // The block just run: its time goes in front of its line (main program lines only).
  const int n = m_times.line;
  // A block time is written only once per line, only for main-program lines (depth 0), and only
  // when the block took time.
  if (m_options.everyLine && m_times.depth == 0 && n >= 1 && n != m_lastTimedLine && m_times.block > 0.0 &&
      n <= ctx.editors.LineCount(m_slot)) {
    const std::string text(ctx.editors.GetLine(m_slot, n));
    ctx.editors.ReplaceLine(m_slot, n, BlockTimeLine(ctx.format, m_times.block, text));
    m_lastTimedLine = n;
  }
  // The reports go above the next line of the main program.
  if (ctx.calls.depth == 0 && plotLine != m_lastTimedLine && InsertReportBefore(ctx, plotLine)) {
    // A timed line at or below the insert point has moved down two lines.
    if (m_lastTimedLine >= plotLine) m_lastTimedLine += 2;
    // Moves the plot cursor and the end of the range with the text, so the run goes on with the
    // same line.
    plotLine += 2;
    endLine += 2;
  }
}

double RunTimeCommand(Context& ctx, const TimeReportOptions& options) {
  ctx.plot.hooks->SolidDisplayOff(ctx);
  ScopedCycleTime timing(ctx);
  CycleTimes& times = timing.times();
  const int slot = WalkedSlot(ctx);
  TimeReportWriter writer(options, times, slot);
  // The previous report is kept and put back at the end of the run.
  LineTimeReport* const previousReport = std::exchange(ctx.plot.timeReport, &writer);
  const bool selection = ctx.editors.HasSelection(slot);
  TextBuffer* buffer = ctx.editors.Slot(slot);
  if (buffer != nullptr) buffer->BeginUndoGroup();

  ResetPlot(ctx);
  times.Reset();
  ctx.flags.timeRunInProgress = true;
  const int first = selection ? ctx.editors.SelectionFirstLine(slot) : 1;
  // A selection starting at `first` has moved down two lines, so it is reselected two lines lower
  // and still covers the same text.
  if (writer.InsertReportBefore(ctx, first) && selection) {
    ctx.editors.SelectLines(slot, first + 2, ctx.editors.SelectionLastLine(slot) + 2);
  }
  RunPlot(ctx, selection ? PlotMode::Selected : PlotMode::All);
  ctx.flags.timeRunInProgress = false;

  if (options.totalAtEnd)
    ctx.editors.AppendLine(slot, TimeReportLine(ctx.format, "TOTAL TIME= ", times.total));
  if (buffer != nullptr) buffer->EndUndoGroup();
  ctx.plot.timeReport = previousReport;
  return times.total;
}

}  // namespace varnek
