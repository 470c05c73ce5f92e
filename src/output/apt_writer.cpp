#include "output/apt_writer.h"

#include <cmath>
#include <numbers>

#include "engine/context.h"
#include "output/line_file.h"

namespace varnek {

namespace {

constexpr std::string_view kHeader[] = {
    "PARTNO/0", "MCS/1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0,0.0,0.0", "SEQNO/OFF", "SELECT/0", "MULTAX/OFF",
};

}  // namespace

bool AptWriter::on(const Context& ctx) const {
  return ctx.engine.shared.aptOutput && !m_failed;
}

bool AptWriter::millOn(const Context& ctx) const {
  return on(ctx) && ctx.format.systemType == SystemType::Mill;
}

void AptWriter::write(Context& ctx, std::string_view line) {
  if (m_sink.Write(line)) return;
  // The file cannot take more: nothing more is written and the plot stops.
  m_failed = true;
  ctx.engine.shared.aptOutput = false;
  ctx.flags.abort = true;
}

void AptWriter::WriteHeader(Context& ctx) {
  for (std::string_view line : kHeader) {
    if (on(ctx)) write(ctx, line);
  }
}

void AptWriter::WriteFini(Context& ctx) {
  if (on(ctx)) write(ctx, "FINI");
}

void AptWriter::ProgramEnd(Context& ctx, int channel) {
  // M2 ends the program too, but only M30 writes END.
  if (on(ctx) && ctx.engine.Machine(channel).m[30]) write(ctx, "END");
}

void AptWriter::CoolantChange(Context& ctx, int, bool on) {
  if (on && this->on(ctx)) write(ctx, "COOLNT/FLOOD");
}

void AptWriter::CycleStart(Context& ctx, int, double depth, double feed, double clearance,
                           double startLevel) {
  if (!on(ctx)) return;
  m_text.Clear().Text("CYCLE/DRILL,FEDTO,").Number(depth).Text(",IPM,").Number(feed);
  m_text.Text(",RAPTO,").Number(clearance).Text(",RTRCTO,").Number(startLevel);
  writeLine(ctx);
}

void AptWriter::CycleOff(Context& ctx, int) {
  if (on(ctx)) write(ctx, "CYCLE/OFF");
}

void AptWriter::FeedChange(Context& ctx, int, double feed) {
  if (!millOn(ctx)) return;
  m_text.Clear().Text("FEDRAT/IPM,").Number(feed);
  writeLine(ctx);
}

void AptWriter::SpindleChange(Context& ctx, int, double speed) {
  if (!millOn(ctx)) return;
  m_text.Clear().Text("SPINDL/RPM,").Integer(speed);
  writeLine(ctx);
}

void AptWriter::ToolChange(Context& ctx, int, double tool) {
  if (!on(ctx)) return;
  m_text.Clear().Text("LOADTL/").Integer(tool).Text(",LENGTH,0.0,OSETNO,").Integer(tool);
  writeLine(ctx);
}

void AptWriter::gotoWithAxis(Context& ctx, int channel, const PathSegment& move) {
  const bool rotary = ctx.format.Use(kOptRotary);
  if (move.feed == 0.0 && !ctx.engine.shared.cycleActive) write(ctx, "RAPID");
  if (rotary) write(ctx, "MULTAX/ON");
  // The tool axis leans with A, turning about X.
  const double a = ctx.engine.Machine(channel).a * std::numbers::pi / 180.0;
  m_text.Clear().Text("GOTO/").Number(move.end.h).Text(",").Number(move.end.v).Text(",").Number(move.end.d);
  m_text.Text(",").Number(0.0).Text(",").Number(std::sin(a)).Text(",").Number(std::cos(a));
  writeLine(ctx);
  if (rotary) write(ctx, "MULTAX/OFF");
}

void AptWriter::Straight(Context& ctx, int channel, const PathSegment& move) {
  if (millOn(ctx)) gotoWithAxis(ctx, channel, move);
}

void AptWriter::Arc(Context& ctx, int channel, const PathSegment& move) {
  if (!millOn(ctx)) return;
  const MachineState& m = ctx.engine.Machine(channel);
  // A rotary axis move is drawn as an arc about its axis, but the machine makes one straight
  // multi-axis move to its end.
  if (!m.g[2] && !m.g[3]) {
    gotoWithAxis(ctx, channel, move);
    return;
  }
  // The circle's axis is the normal of the arc's plane, pointing so that the arc runs counter-
  // clockwise about it: G3 along the normal, G2 against it.
  const double sense = m.g[2] ? -1.0 : 1.0;
  const double axis[3] = {move.plane == kPlaneYZ ? sense : 0.0, move.plane == kPlaneXZ ? sense : 0.0,
                          move.plane == kPlaneXY ? sense : 0.0};
  m_text.Clear().Text("CIRCLE/").Number(move.centre.h).Text(",").Number(move.centre.v).Text(",");
  m_text.Number(move.centre.d).Text(",").Number(axis[0]).Text(",").Number(axis[1]).Text(",").Number(axis[2]);
  m_text.Text(",").Number(move.radius);
  writeLine(ctx);
  m_text.Clear().Text("GOTO/").Number(move.end.h).Text(",").Number(move.end.v).Text(",").Number(move.end.d);
  writeLine(ctx);
}

void AptWriter::AptText(Context& ctx, int, std::string_view text) {
  if (on(ctx)) write(ctx, text);
}

}  // namespace varnek
