#pragma once

#include <string_view>

#include "engine/engine_events.h"
#include "output/statement_text.h"

namespace varnek {

class LineSink;

// Writes one APT cutter-location statement per engine event while APT output is on (the shared
// plot state's switch): coolant, end, cycles and tool loads on every machine, feed, spindle and
// the moves (GOTO, RAPID, CIRCLE, MULTAX) on a mill only. When the sink fails the writer stops:
// APT output goes off and the plot is stopped.
class AptWriter : public EngineListener {
public:
  explicit AptWriter(LineSink& sink) : m_sink(sink) {}

  // The fixed header and the closing "FINI" of the file.
  void WriteHeader(Context& ctx);
  void WriteFini(Context& ctx);
  bool failed() const { return m_failed; }

  void ProgramEnd(Context& ctx, int channel) override;
  void CoolantChange(Context& ctx, int channel, bool on) override;
  void CycleStart(Context& ctx, int channel, double depth, double feed, double clearance,
                  double startLevel) override;
  void CycleOff(Context& ctx, int channel) override;
  void FeedChange(Context& ctx, int channel, double feed) override;
  void SpindleChange(Context& ctx, int channel, double speed) override;
  void ToolChange(Context& ctx, int channel, double tool) override;
  void Straight(Context& ctx, int channel, const PathSegment& move) override;
  void Arc(Context& ctx, int channel, const PathSegment& move) override;
  void AptText(Context& ctx, int channel, std::string_view text) override;

private:
  bool on(const Context& ctx) const;
  bool millOn(const Context& ctx) const;
  void write(Context& ctx, std::string_view line);
  void writeLine(Context& ctx) { write(ctx, m_text.view()); }
  // "RAPID" before a rapid outside a canned cycle, then the GOTO with the tool axis (wrapped in
  // MULTAX with the "Rotary" option).
  void gotoWithAxis(Context& ctx, int channel, const PathSegment& move);

  LineSink& m_sink;
  StatementText m_text;
  bool m_failed = false;
};

}  // namespace varnek
