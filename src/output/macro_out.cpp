/*
 * Writes every plotted move as an NC block into a LineFile. RunMacroOut listens during a single
 * plot of the selection or program. MacroOutSwitch keeps macout.nc open across plots until it is
 * toggled off or closed. MacroOutWriter builds each block in m_text from machine coordinates,
 * absolute or incremental, and sets abort on the first failed write. Each caller resets the
 * listener handle before committing, so no event reaches a closed file.
 */
#include "output/macro_out.h"

#include "engine/context.h"
#include "engine/frame.h"
#include "files/text_file.h"
#include "output/line_file.h"
#include "output/output_plot.h"

namespace varnek {

std::string MacroOutFileFilter(const std::string& ext) {
  return "NC Files (*." + ext + ")|*." + ext + "|Text files (*.TXT)|*.TXT|All files (*.*)|*.*";
}

std::string MacroOutDefaultName(const std::string& ext) {
  return ext.empty() ? std::string("m") : "m." + ext;
}

namespace {

// The move's points as the machine reads them: a lathe's drawn v is mirrored back under
// "LatheMinus".
Point3 machinePoint(const MachineFormat& f, Point3 p) {
  // Only v is mirrored, and only on a lathe; mill points pass unchanged.
  if (IsLathe(f) && f.latheMinus) p.v = -p.v;
  return p;
}

}  // namespace

void MacroOutWriter::coordinates(const Context& ctx, const Point3& startPoint, const Point3& endPoint) {
  const MachineFormat& f = ctx.format;
  const Point3 start = machinePoint(f, startPoint), end = machinePoint(f, endPoint);
  // Incremental blocks carry end minus start; e.g. moving h from 10 to 12.5 writes X2.5 on a mill,
  // where absolute output writes X12.5.
  const bool incremental = m_type == MacroOutType::Incremental;
  const double h = incremental ? end.h - start.h : end.h;
  const double v = incremental ? end.v - start.v : end.v;
  const double d = incremental ? end.d - start.d : end.d;
  if (IsLathe(f)) {
    // On a lathe v is radial and h axial, so X gets v (doubled in diameter mode, v 5 giving X10)
    // and Z gets h.
    m_text.Text("X").Number(DiameterMode(f) ? 2.0 * v : v).Text("Z").Number(h);
  } else {
    m_text.Text("X").Number(h).Text("Y").Number(v).Text("Z").Number(d);
  }
}

void MacroOutWriter::block(Context& ctx, int code, const PathSegment& move, bool arc) {
  // After the first failed write no further blocks are built.
  if (m_failed) return;
  // code indexes kCodes, so it must be 0..3; Straight and Arc pass only those values.
  static constexpr const char* kCodes[4] = {"G00", "G01", "G02", "G03"};
  m_text.Clear().Text(kCodes[code]);
  coordinates(ctx, move.start, move.end);
  if (arc) {
    // The centre from the start of the move.
    const MachineFormat& f = ctx.format;
    const Point3 start = machinePoint(f, move.start), centre = machinePoint(f, move.centre);
    if (IsLathe(f)) {
      // The offsets are taken from the mirrored start and centre, so they follow the same
      // LatheMinus sign as the coordinates.
      m_text.Text("I").Number(centre.v - start.v).Text("K").Number(centre.h - start.h);
    } else {
      m_text.Text("I").Number(centre.h - start.h).Text("J").Number(centre.v - start.v);
      m_text.Text("K").Number(centre.d - start.d);
    }
  }
  // Rapids (code 0) carry no F word.
  if (code != 0) m_text.Text("F").Number(move.feed);
  if (m_sink.Write(m_text.view())) return;
  m_failed = true;
  // abort stops the running plot; nothing is committed here.
  ctx.flags.abort = true;
}

void MacroOutWriter::Straight(Context& ctx, int, const PathSegment& move) {
  // A zero feed marks a rapid.
  block(ctx, move.feed == 0.0 ? 0 : 1, move, false);
}

void MacroOutWriter::Arc(Context& ctx, int channel, const PathSegment& move) {
  const MachineState& m = ctx.engine.Machine(channel);
  // A rotary axis move is drawn as an arc about its axis; the machine moves straight to its end.
  if (!m.g[2] && !m.g[3]) {
    Straight(ctx, channel, move);
    return;
  }
  // G02 is chosen whenever the G2 flag is set.
  block(ctx, m.g[2] ? 2 : 3, move, true);
}

std::string MacroOutFileErrorText(const std::string& path, const std::string& reason) {
  return "Can't write Macro Out File " + path + "\r\n" + reason;
}

bool RunMacroOut(Context& ctx, const std::string& path, MacroOutType type) {
  LineFile file;
  if (!file.Open(path, LineBreakText(LineBreakStyleFrom(ctx.format.fileSaveStyle)))) {
    ctx.ui.Inform(MacroOutFileErrorText(path, file.error()));
    return false;
  }
  return RunMacroOut(ctx, file, type);
}

bool RunMacroOut(Context& ctx, LineFile& file, MacroOutType type) {
  MacroOutWriter writer(file, type);
  ListenerHandle listening = ctx.engine.events.Listen(writer);
  PlotSelectionOrProgram(ctx);
  listening.Reset();
  if (writer.failed() || !file.Commit()) {
    file.Discard();
    ctx.ui.Inform(MacroOutFileErrorText(file.path(), file.error()));
    return false;
  }
  return true;
}

// The open macout.nc: its file and the writer listening to the plots.
struct MacroOutSwitch::Open {
  LineFile file;
  MacroOutWriter writer;
  ListenerHandle listening;
  // The member order matters: file is built before writer refers to it, and listening is destroyed
  // first, detaching the writer before the writer and file go.
  Open(MacroOutType type) : writer(file, type) {}
};

MacroOutSwitch::MacroOutSwitch() = default;
MacroOutSwitch::~MacroOutSwitch() = default;

bool MacroOutSwitch::on() const {
  // A writer that failed during a plot makes the switch read off, though the file stays open until
  // Toggle or Close.
  return m_open != nullptr && !m_open->writer.failed();
}

void MacroOutSwitch::Close(Context&) {
  if (m_open == nullptr) return;
  m_open->listening.Reset();
  // Commit's result is not reported here.
  m_open->file.Commit();
  m_open.reset();
}

bool MacroOutSwitch::Toggle(Context& ctx, const std::string& folder, MacroOutType type) {
  if (m_open != nullptr) {
    const bool failed = m_open->writer.failed();
    const std::string path = m_open->file.path();
    m_open->listening.Reset();
    // A failed writer skips Commit; resetting m_open then destroys the LineFile, whose destructor
    // discards the temporary.
    const bool written = !failed && m_open->file.Commit();
    // Path and reason are copied before the reset destroys the file that holds them.
    const std::string reason = m_open->file.error();
    m_open.reset();
    if (written)
      ctx.ui.Inform("Closing MACOUT.NC");
    else
      ctx.ui.Inform(MacroOutFileErrorText(path, reason));
    return false;
  }
  std::string path = folder;
  // A slash is added when the folder lacks one; an empty folder gives plain "macout.nc" in the
  // current directory.
  if (!path.empty() && path.back() != '/') path += '/';
  path += "macout.nc";
  auto open = std::make_unique<Open>(type);
  if (!open->file.Open(path, LineBreakText(LineBreakStyleFrom(ctx.format.fileSaveStyle)))) {
    ctx.ui.Inform(MacroOutFileErrorText(path, open->file.error()));
    return false;
  }
  // Listening starts only after the file opened, so a failed open leaves no listener behind.
  open->listening = ctx.engine.events.Listen(open->writer);
  m_open = std::move(open);
  ctx.ui.Inform("Saving Output to MACOUT.NC");
  return true;
}

}  // namespace varnek
