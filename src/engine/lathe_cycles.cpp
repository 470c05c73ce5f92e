// Lathe cycles that one block expands into several moves: threading (G92, G76, G32), the Okuma
// chamfer (G75 with L), the contour between two sequence numbers (G74) and grooving (G75).
#include <array>
#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/engine_warning.h"
#include "engine/flow_support.h"
#include "engine/frame.h"
#include "engine/lathe_rotary.h"
#include "engine/line_executor.h"
#include "engine/motion.h"
#include "engine/offsets.h"

namespace varnek {

namespace {

bool has(std::string_view block, char letter) {
  return Lexer::HasAddress(letter, block);
}

bool hasAxisWord(std::string_view block) {
  return has(block, 'X') || has(block, 'Z') || has(block, 'U') || has(block, 'W');
}

// The feed and the motion flags G0 to G3, put back when the cycle is done. While it lives, G1
// is the motion code, so the legs are straight moves classified by their feed.
class SavedMotion {
public:
  explicit SavedMotion(MachineState& m) : m_m(m), m_f(m.f) {
    for (int g = 0; g < 4; ++g) m_g[static_cast<size_t>(g)] = m.g[g];
    m.g.Clear(0);
    m.g.Clear(2);
    m.g.Clear(3);
    m.g.Set(1);
  }
  SavedMotion(const SavedMotion&) = delete;
  SavedMotion& operator=(const SavedMotion&) = delete;
  ~SavedMotion() {
    m_m.f = m_f;
    for (int g = 0; g < 4; ++g) m_m.g.Assign(g, m_g[static_cast<size_t>(g)]);
  }
  double feed() const { return m_f; }
  bool was(int g) const { return m_g[static_cast<size_t>(g)]; }

private:
  MachineState& m_m;
  double m_f;
  std::array<bool, 4> m_g{};
};

// The legs of a cycle in lathe coordinates (X as a radius, Z), with the block's shifts.
class Legs {
public:
  Legs(Context& ctx, int channel, const MachineState& m)
      : m_ctx(ctx), m_channel(channel), m_shift(MoveShift(ctx, m)), m_y(m.y) {}

  // A rapid leg (made with no feed) and a cutting leg at `feed`.
  void Rapid(double x0, double z0, double x1, double z1) {
    bool& rapidLeg = m_ctx.engine.shared.rapidLeg;
    rapidLeg = true;
    move(0.0, x0, z0, x1, z1);
    rapidLeg = false;
  }
  void Cut(double feed, double x0, double z0, double x1, double z1) { move(feed, x0, z0, x1, z1); }
  // A threading pass at the thread's lead.
  void Thread(double lead, double x0, double z0, double x1, double z1) {
    move(lead, x0, z0, x1, z1, MoveFeed::ThreadingPass);
  }

private:
  Point3 at(double x, double z) const {
    return ToFrame(m_ctx.format, x + m_shift[0], m_y + m_shift[1], z + m_shift[2]);
  }
  // A leg that goes nowhere (a step onto the point where the tool already is) is left out.
  void move(double feed, double x0, double z0, double x1, double z1, MoveFeed kind = MoveFeed::Programmed) {
    if (m_ctx.flags.abort || (x0 == x1 && z0 == z1)) return;
    MoveTool(m_ctx, m_channel, feed, at(x1, z1), at(x0, z0), kind);
  }

  Context& m_ctx;
  int m_channel;
  std::array<double, 3> m_shift;
  double m_y;
};

// The line of a program whose first or second character is "N" with the value `number`, searched
// from line 1 up to the first line holding "M30"; 0 when there is none.
int findSequenceLine(Context& ctx, int slot, double number) {
  const int count = ctx.editors.LineCount(slot);
  for (int n = 1; n <= count; ++n) {
    const std::string_view line = ctx.editors.GetLine(slot, n);
    if ((!line.empty() && line[0] == 'N') || (line.size() > 1 && line[1] == 'N')) {
      if (ctx.lexer.AddressValue('N', line, kModePlain) == number) return n;
    }
    if (line.find("M30") != std::string_view::npos) break;
  }
  return 0;
}

}  // namespace

bool LatheRotary::Expand(Context& ctx, int channel, std::string_view block) {
  if (!IsLathe(ctx.format)) return false;
  if (ctx.format.IsFanuc() && threadCycles(ctx, channel, block)) return true;
  // The chamfer leaves the block to go on (calls, block time) without a move of its own.
  if (ctx.format.IsOkuma() && chamfer(ctx, channel, block)) return false;
  if (contour(ctx, channel, block)) return true;
  grooving(ctx, channel, block);
  return false;
}

// G92 (thread cutting cycle), G76 (one-block threading cycle) and G32 (one thread pass). Each
// ends the block. The cutting passes are threading passes at the programmed feed (the thread's
// lead): drawn as feed moves, kept and timed at the lead.
bool LatheRotary::threadCycles(Context& ctx, int channel, std::string_view block) {
  MachineState& m = ctx.engine.Machine(channel);
  const bool g92 = m.g[92], g76 = m.g[76], g32 = m.g[32];
  if (!g92 && !g76 && !g32) return false;
  if (g76) m.g.Clear(76);
  // A block without an axis word (the first block of a two-block form) makes no pass.
  if (!hasAxisWord(block)) return true;

  const double x0 = m.prevX, z0 = m.prevZ, x = m.x, z = m.z, i = m.i, k = m.k;
  Legs legs(ctx, channel, m);
  {
    SavedMotion saved(m);
    const double lead = saved.feed();
    if (g92) {
      legs.Rapid(x0, z0, x + i, z0);
      legs.Thread(lead, x + i, z0, x, z);
      legs.Rapid(x, z, x0, z);
      legs.Rapid(x0, z, x0, z0);
    } else if (g76) {
      const double t = has(block, 'D') ? m.d : 0.0;
      legs.Rapid(x0, z0, x + k + i - t, z0);
      legs.Thread(lead, x + k + i - t, z0, x + k - t, z);
      legs.Rapid(x + k - t, z, x0, z);
      legs.Rapid(x0, z, x0, z0);
      legs.Rapid(x0, z0, x + i, z0);
      legs.Thread(lead, x + i, z0, x, z);
      legs.Rapid(x, z, x0, z);
      legs.Rapid(x0, z, x0, z0);
    } else {
      legs.Thread(lead, x0 + k + i, z0, x + k, z);
    }
  }
  if (g32) {
    // The pass leaves G1 as it was and G0 the other way round.
    m.g.Assign(0, !m.g[1]);
  } else {
    // The cycles return to their start.
    m.x = x0;
    m.z = z0;
  }
  return true;
}

// Okuma G75 with L under G1: a chamfer of size L at the end of the move. The position becomes the
// chamfer's end, and the block's own move is not made again.
bool LatheRotary::chamfer(Context& ctx, int channel, std::string_view block) {
  MachineState& m = ctx.engine.Machine(channel);
  if (!m.g[75] || !m.g[1] || !has(block, 'L')) return false;
  const bool alongZ = has(block, 'Z') || has(block, 'W');
  const bool alongX = has(block, 'X') || has(block, 'U');
  if (!alongZ && !alongX) return false;
  const double x0 = m.prevX, z0 = m.prevZ, x = m.x, z = m.z, l = m.l;
  Legs legs(ctx, channel, m);
  if (alongZ) {
    legs.Cut(m.f, x0, z0, x0, z + std::fabs(l));
    legs.Cut(m.f, x0, z + std::fabs(l), x + l, z);
    m.x = x + l;
  } else {
    legs.Cut(m.f, x0, z0, x - std::fabs(l), z0);
    legs.Cut(m.f, x - std::fabs(l), z0, x, z + l);
    m.z = z + l;
  }
  m.prevX = m.x;
  m.prevZ = m.z;
  return true;
}

// G74: the lines from the one numbered P to the one numbered Q run as ordinary lines, so the
// contour is plotted block by block. True when the contour ran.
bool LatheRotary::contour(Context& ctx, int channel, std::string_view block) {
  MachineState& m = ctx.engine.Machine(channel);
  if (!m.g[74]) return false;
  m.g.Clear(74);
  // A G74 inside a contour, or one met by a channel that is not being plotted (compensation's
  // look-ahead), runs nothing: the contour would run itself again without end.
  if (m_contourDepth > 0) return false;
  const bool twin = ctx.format.twinTurrets;
  if (channel != ctx.plot.channel || (channel == 2 && !twin)) return false;
  if (!has(block, 'P') || !has(block, 'Q')) return false;
  const int slot = twin && channel == 2 ? 2 : WalkedSlot(ctx);
  const int first = findSequenceLine(ctx, slot, m.p);
  const int last = findSequenceLine(ctx, slot, m.q);
  if (first == 0 || last == 0) return false;

  ++m_contourDepth;
  const int plotLine = ctx.plot.plotLine;
  std::string line;
  for (int n = first; n <= last && !ctx.flags.abort; ++n) {
    ctx.plot.plotLine = n;
    line.assign(ctx.editors.GetLine(slot, n));
    RunSplitLine(ctx, line);
    ctx.plot.channel = channel;
  }
  ctx.plot.plotLine = plotLine;
  --m_contourDepth;
  return true;
}

// G75 grooving: plunges from the start (X0, Z0) to X, stepping K along Z down to Z, each with a
// sideways move D at the bottom; a last plunge at Z when the steps do not end on it. The tool
// stays at the last retract point, which the next move starts from.
void LatheRotary::grooving(Context& ctx, int channel, std::string_view block) {
  MachineState& m = ctx.engine.Machine(channel);
  if (!m.g[75] || !hasAxisWord(block)) return;
  const std::array<double, 3> shift = MoveShift(ctx, m);
  // Legs take unshifted values and add the shifts themselves; the steps compare shifted ones.
  const double x0 = m.prevX, z0 = m.prevZ, x = m.x, z = m.z;
  const double zStart = z0 + shift[2], zEnd = z + shift[2];
  const double d = has(block, 'D') ? m.d : 0.0;
  double k = m.k;
  if (k < 0.0) {
    std::string text = "G75 Step K Below 0\r\n";
    text.append(block);
    EngineWarning(ctx, text);
    k = 0.0;
  }
  Legs legs(ctx, channel, m);
  double retractZ = z0;
  {
    SavedMotion saved(m);
    const double feed = saved.feed();
    auto plunge = [&](double p) {
      legs.Rapid(x0, retractZ, x0, p);
      legs.Cut(feed, x0, p, x, p);
      legs.Cut(feed, x, p, x, p + d);
      legs.Rapid(x, p + d, x0, p + d);
      retractZ = p + d;
    };
    // Steps are taken from the start (no running sum), and a step within rounding of the end
    // counts as the end.
    const double tolerance = 1e-9 * (1.0 + std::fabs(zStart) + std::fabs(zEnd));
    bool lastAbove = false;
    long n = 0;
    double p = zStart;
    while (p >= zEnd - tolerance && !ctx.flags.abort) {
      if (std::fabs(p - zEnd) <= tolerance) p = zEnd;
      plunge(p - shift[2]);
      if (k == 0.0) {
        lastAbove = false;
        break;
      }
      lastAbove = p > zEnd;
      if (++n >= kMaxPlunges) {
        std::string text = "G75 Stopped After " + std::to_string(kMaxPlunges) + " Plunges\r\n";
        text.append(block);
        EngineWarning(ctx, text);
        lastAbove = false;
        break;
      }
      p = zStart - static_cast<double>(n) * k;
    }
    if (lastAbove && !ctx.flags.abort) plunge(z);
  }
  m.prevX = m.x = x0;
  m.prevZ = m.z = retractZ;
}

}  // namespace varnek
