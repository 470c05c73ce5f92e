// The block interpreter: reading one block's words into the machine state.
#include "engine/interpret.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/arc.h"
#include "engine/arc_math.h"
#include "engine/context.h"
#include "engine/frame.h"
#include "engine/gcodes.h"
#include "engine/level_pool.h"
#include "engine/mcodes.h"
#include "engine/offsets.h"

namespace varnek {

namespace {

bool blank(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// Largest repeat count taken from an L word.
constexpr double kMaxRepeat = 1000000.0;

// The words of one block read against the channel's state.
class BlockReader {
public:
  BlockReader(Context& ctx, int channel, BlockReading& r)
      : m_ctx(ctx), m_channel(channel), m_m(ctx.engine.Machine(channel)), m_s(ctx.engine.shared), m_r(r) {}

  bool Read(std::string_view block);

private:
  bool has(char c) const { return m_r.words.Has(c); }
  double value(char c, int mode) { return m_ctx.lexer.WordValue(m_r.words, c, mode); }
  std::string_view text() const { return m_r.words.text(); }
  bool lathe() const { return IsLathe(m_ctx.format); }

  bool clean(std::string_view block);
  void okumaCallAndReturn();
  void readX();
  void readY();
  void readPolar();
  void readZ();
  void readUW();
  void readL();
  void readIJK();
  void readRest();
  void rotaryWords();
  void readLocalShift();

  Context& m_ctx;
  int m_channel;
  MachineState& m_m;
  SharedPlotState& m_s;
  BlockReading& m_r;
  bool m_blockHasArcCode = false;
};

bool BlockReader::clean(std::string_view block) {
  Block& words = m_r.words;
  if (std::memchr(block.data(), m_ctx.format.commentChar, block.size()) != nullptr) {
    m_ctx.lexer.StripComment(block, words.storage());
    words.ScanStored();
  } else {
    words.Scan(block);
  }
  return !blank(words.text());
}

// Okuma: "CALL" is a subprogram call with the program number from O, "RTS" a return. Their
// letters are not read as addresses.
void BlockReader::okumaCallAndReturn() {
  Block& words = m_r.words;
  const size_t call = text().find("CALL");
  const size_t rts = text().find("RTS");
  if (call == std::string_view::npos && rts == std::string_view::npos) return;
  std::string& storage = words.storage();
  if (storage.data() != text().data()) storage.assign(text());
  if (call != std::string_view::npos) {
    storage.replace(call, 4, "    ");
    words.ScanStored();
    m_m.m.Set(98);
    if (has('O')) m_m.p = value('O', kModePlain);
  }
  if (rts != std::string_view::npos) {
    storage.replace(rts, 3, "   ");
    words.ScanStored();
    m_m.m.Set(99);
  }
  // The M words stay unread: the letter M no longer counts.
  words.Drop(1u << ('M' - 'A'));
}

void BlockReader::readX() {
  if (!has('X') || m_m.g[4]) return;
  if (!m_s.cycleActive) m_m.prevX = m_m.x;
  double v = value('X', kModeCoordinate);
  if (DiameterMode(m_ctx.format)) v /= 2.0;
  m_r.wordX = v;
  double x = v;
  if (m_m.g[91]) x += m_m.prevX;
  if (m_m.g[28]) x = m_s.reference[0];
  if (m_m.g[50] && m_ctx.format.Use(kOptG92G50)) m_s.reference[0] = x;
  m_m.x = x;
  if (m_m.g[16]) m_m.polarRadius = v;
}

void BlockReader::readY() {
  if (!has('Y')) return;
  if (!m_s.cycleActive) m_m.prevY = m_m.y;
  double v = value('Y', kModeCoordinate);
  if (m_ctx.format.mirror[1]) v = -v;
  m_r.wordY = v;
  double y = v;
  if (m_m.g[91]) y += m_m.prevY;
  if (m_m.g[28]) y = m_s.reference[1];
  if (m_m.g[50] && m_ctx.format.Use(kOptG92G50)) m_s.reference[1] = y;
  m_m.y = y;
}

// G16: X is the radius and Y the angle (added to the previous angle in G91) about the polar
// centre; a block that gives only one of them keeps the other from before.
void BlockReader::readPolar() {
  if (!m_m.g[16] || !(has('X') || has('Y'))) return;
  double angle = m_m.polarAngle;
  if (has('Y')) angle = m_m.g[91] ? m_m.polarAngle + m_r.wordY : m_r.wordY;
  double cx, cy;
  PolarCentre(m_ctx, cx, cy);
  const double radius = m_m.polarRadius;
  m_m.x = cx + radius * CosDegrees(angle);
  m_m.y = cy + radius * SinDegrees(angle);
  m_m.polarAngle = angle;
}

void BlockReader::readZ() {
  if (!has('Z')) {
    // A G80 block without Z goes back to the level from before the cycle.
    if (m_m.g[80]) m_m.z = m_m.prevZ;
    return;
  }
  if (!m_s.cycleActive) m_m.prevZ = m_m.z;
  double v = value('Z', kModeCoordinate);
  if (m_ctx.format.mirror[2]) {
    v = -v;
    // A mirrored Z turns the lathe's arcs the other way round.
    if (lathe() && m_blockHasArcCode) {
      const bool g2 = m_m.g[2];
      m_m.g.Assign(2, m_m.g[3]);
      m_m.g.Assign(3, g2);
    }
  }
  m_r.wordZ = v;
  double z = v;
  if (m_m.g[91] && !m_m.g[92]) z += m_m.prevZ;
  if (m_m.g[28]) z = m_s.reference[2];
  if (m_m.g[50] && m_ctx.format.Use(kOptG92G50)) m_s.reference[2] = z;
  m_m.z = z;
}

void BlockReader::readUW() {
  if (has('U') && !m_m.g[4]) {
    double u = value('U', kModeCoordinate);
    if (DiameterMode(m_ctx.format)) u /= 2.0;
    m_m.u = u;
    m_m.x = m_m.g[28] ? m_s.reference[0] : m_m.prevX + u;
  }
  if (has('W')) {
    m_m.w = value('W', kModeCoordinate);
    m_m.z = m_m.g[28] ? m_s.reference[2] : m_m.prevZ + m_m.w;
  }
}

void BlockReader::readL() {
  if (!has('L') || m_s.repeatCount > 0) return;
  m_m.l = value('L', kModePlain);
  if (m_ctx.format.IsOkuma() && lathe()) {
    // Okuma lathes write the arc radius as L.
    if (m_m.g[2] || m_m.g[3]) ArcFromRadius(m_ctx, m_channel, m_m.l);
    return;
  }
  const double n = std::round(m_m.l);
  m_s.repeatCount = n > 0.0 ? static_cast<int>(std::min(n, kMaxRepeat)) : 0;
}

void BlockReader::readIJK() {
  const bool anyI = has('I'), anyJ = has('J'), anyK = has('K');
  const double sign = m_ctx.format.gAndL ? -1.0 : 1.0;
  if (anyI) m_m.i = sign * value('I', kModeCoordinate);
  if (anyJ) m_m.j = sign * value('J', kModeCoordinate);
  if (anyK) m_m.k = sign * value('K', kModeCoordinate);
  if (!(anyI || anyJ || anyK)) return;
  const bool absolute = m_ctx.format.arcType == 2;
  if (lathe()) {
    m_m.arcRadius = absolute ? std::hypot(m_m.i - m_m.prevX, m_m.k - m_m.prevZ) : std::hypot(m_m.i, m_m.k);
  } else {
    m_m.arcRadius = absolute ? std::hypot(m_m.i - m_m.prevX, m_m.j - m_m.prevY) : std::hypot(m_m.i, m_m.j);
  }
}

// A, B and C go to the rotary strategy; a C move outside G1 is announced as a rotary rapid (a G1
// move is drawn, and timed, as an arc).
void BlockReader::rotaryWords() {
  Context& ctx = m_ctx;
  if (RotaryMoves* rotary = ctx.engine.strategies.rotary) rotary->Words(ctx, m_channel, text());
  if (ctx.format.Use(kOptRotary) && !m_m.g[1] && Lexer::HasAddress('C', text())) {
    ctx.engine.events.Send(&EngineListener::RotaryRapid, ctx, m_channel, m_m.prevC, m_m.c);
  }
}

void BlockReader::readRest() {
  Context& ctx = m_ctx;
  EngineEvents& events = ctx.engine.events;
  if (has('S')) {
    m_m.s = value('S', kModePlain);
    events.Send(&EngineListener::SpindleChange, ctx, m_channel, m_m.s);
  }
  if (has('D')) m_m.d = value('D', kModePlain);
  if ((has('A') || has('B') || has('C')) && (ctx.format.Use(kOptRotary) || m_s.timeCalculation)) {
    rotaryWords();
  }
  if (has('E')) {
    const double e = value('E', kModeCoordinate);
    if (ctx.format.gAndL)
      m_m.f = e;
    else
      m_m.e = e;
  }
  if (has('Q')) m_m.q = value('Q', kModePlain);
  if (has('T')) {
    m_m.prevT = m_m.t;
    m_m.t = value('T', kModePlain);
    events.Send(&EngineListener::ToolChange, ctx, m_channel, m_m.t);
    const bool solidTop = ctx.engine.display->SolidTop();
    if (lathe() || (solidTop && ctx.format.solidToolColor == 2))
      m_s.currentColour = NextPathColour(m_s.currentColour);
  }
  if (has('R')) {
    m_m.r = value('R', kModeCoordinate);
    if (m_m.g[2] || m_m.g[3]) ArcFromRadius(ctx, m_channel, m_m.r);
  }
}

// Fanuc G52: the local shift is set from the block's axes and the block makes no move.
void BlockReader::readLocalShift() {
  if (!m_ctx.format.IsFanuc() || m_m.motionG != 52) return;
  m_s.g52Shift = {};
  if (has('X')) m_s.g52Shift[0] = m_r.wordX;
  if (has('Y')) m_s.g52Shift[1] = m_r.wordY;
  if (has('Z')) m_s.g52Shift[2] = m_r.wordZ;
  m_m.motionG = 0;
  m_m.x = m_m.prevX;
  m_m.y = m_m.prevY;
  m_m.z = m_m.prevZ;
}

bool BlockReader::Read(std::string_view block) {
  Context& ctx = m_ctx;
  MachineState& m = m_m;
  // The position before the block (a cycle keeps its start level, in G18 / G19 its plane too).
  if (!(m_s.cycleActive && (m.g[18] || m.g[19]))) {
    m.prevX = m.x;
    m.prevY = m.y;
  }
  if (!m_s.cycleActive) m.prevZ = m.z;
  ctx.engine.events.Send(&EngineListener::BlockStart, ctx, m_channel, block);
  m_r.started = true;
  ProgramFlow* flow = ctx.engine.strategies.flow;
  if (flow != nullptr && flow->MacroCallForG(ctx, m_channel, block)) return false;

  // Without its comment; nothing left ends the block.
  if (!clean(block)) return false;
  // One-shot codes and the words that are never modal.
  ClearOneShotGCodes(ctx, m);
  static constexpr CodeFlags<kMCodeCount> kOneShotM{0, 1, 6, 19, 98, 99};
  m.m.ClearAll(kOneShotM);
  m.l = m.i = m.j = m.k = 0.0;
  // Macro output text has no addresses.
  if (has('D') && text().find("DPRNT") != std::string_view::npos) m_r.words.Drop(~0u);
  // Okuma calls and returns.
  if (ctx.format.IsOkuma() && m_r.words.letters() != 0) okumaCallAndReturn();
  // M codes.
  if (has('M')) {
    MWords mw;
    ReadMWords(ctx, text(), mw);
    if (mw.any) m.mValue = mw.lastValue;
    ApplyMCodes(ctx, m_channel, text(), mw);
    if (ctx.flags.abort) return false;
  }
  // G codes; a Fanuc G68 block holds only the rotation's own words.
  if (has('G')) {
    GWords gw;
    ReadGWords(ctx, text(), gw);
    if (gw.motionG >= 0) m.motionG = gw.motionG;
    for (int n = 0; n < gw.count; ++n)
      m_blockHasArcCode = m_blockHasArcCode || gw.codes[n] == 2 || gw.codes[n] == 3;
    m_r.cycleStarted = ApplyGCodes(ctx, m_channel, text(), gw);
    if (m_ctx.format.IsFanuc() && m.g[68] && text().find("G68") != std::string_view::npos) return false;
  }
  // Program number.
  if (has('O') || has(':')) {
    m.programNumber = value(has('O') ? 'O' : ':', kModePlain);
  }
  // Feed.
  if (has('F')) {
    m.f = value('F', kModeCoordinate);
    ctx.engine.events.Send(&EngineListener::FeedChange, ctx, m_channel, m.f);
  }
  // P; a Fanuc P above 9999 carries the repeat count in its upper digits and the program number
  // in its last four, also when an L word gives the repeat count.
  if (has('P')) {
    m.p = value('P', kModePlain);
    if (m_ctx.format.IsFanuc() && m.p > 9999.0) {
      const double upper = std::trunc(m.p / 10000.0);
      if (!has('L')) m.l = upper;
      m.p -= upper * 10000.0;
    }
  }
  // 10 to 13. Axes.
  readX();
  readY();
  readPolar();
  readZ();
  readUW();
  // 14 to 18. Repeat count, arc centre, spindle, tool offset, rotary axes, feed, Q, tool, R.
  readL();
  readIJK();
  readRest();
  // Local shift.
  readLocalShift();
  if (m_r.cycleStarted) {
    ctx.engine.events.Send(&EngineListener::CycleStart, ctx, m_channel, m.z, m.f, m.r, m.prevZ);
  }
  return true;
}

}  // namespace

bool ReadBlock(Context& ctx, int channel, std::string_view block, BlockReading& reading) {
  reading.Reset();
  BlockReader reader(ctx, channel, reading);
  return reader.Read(block);
}

void InterpretBlock(Context& ctx, int channel, std::string_view block) {
  // The block record of this nesting level, reused from block to block.
  LevelLease<BlockReading> lease;
  BlockReading& reading = lease.get();
  if (ReadBlock(ctx, channel, block, reading)) MakeBlockMoves(ctx, channel, reading);
  if (reading.started && !reading.ended) {
    const std::string_view text = reading.text().empty() ? block : reading.text();
    ctx.engine.events.Send(&EngineListener::BlockEnd, ctx, channel, text);
  }
  const MachineState& m = ctx.engine.Machine(channel);
  ctx.variables.SetPosition(DiameterMode(ctx.format) ? 2.0 * m.x : m.x, m.y, m.z);
}

void GoHomeForNewTool(Context& ctx, int channel) {
  if (!ctx.format.Use(kOptGoHomeForNewTool)) return;
  MachineState& m = ctx.engine.Machine(channel);
  const ModalPlotState& s = ctx.engine.shared;
  // The next block takes its start from the current position, so both are put at home.
  m.prevX = m.x = s.reference[0];
  m.prevY = m.y = s.reference[1];
  const Point3 home = ToFrame(ctx.format, s.reference);
  ctx.engine.events.Send(&EngineListener::ToolAt, ctx, channel, home);
}

}  // namespace varnek
