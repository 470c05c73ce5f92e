// G codes: each code has a small handler; codes without one only set their flag.
#include "engine/gcodes.h"

#include <array>
#include <cmath>

#include "engine/context.h"
#include "engine/engine_warning.h"
#include "engine/frame.h"
#include "engine/rotations.h"

namespace varnek {

namespace {

// Describes one G code applied to one channel: handlers read the block and machine state through
// it, clear setFlag to keep ApplyGCodes from setting the code's flag, and set cycleStarted to
// report a new canned cycle.
struct GCall {
  Context& ctx;
  int channel;
  MachineState& m;
  std::string_view block;
  int code;
  bool setFlag = true;
  bool cycleStarted = false;
};

using GHandler = void (*)(GCall&);

SharedPlotState& shared(GCall& c) {
  return c.ctx.engine.shared;
}

void clearCodes(GCall& c, std::initializer_list<int> codes) {
  for (int code : codes) c.m.g.Clear(code);
}

// G1, G2 and G3 without spindle or coolant, when those syntax warnings are on.
void checkFeedMove(GCall& c) {
  const MachineFormat& f = c.ctx.format;
  // Each warning is skipped once abort is set, so a Cancel on the spindle warning stops the
  // coolant one; the coolant check also needs a feed above 0.
  if (f.SyntaxActive(kWarnNoSpindle) && !shared(c).spindleOn && !c.ctx.flags.abort) {
    EngineWarning(c.ctx, "G01 without spindle on");
  }
  if (f.SyntaxActive(kWarnNoCoolant) && !shared(c).coolantOn && c.m.f > 0.0 && !c.ctx.flags.abort) {
    EngineWarning(c.ctx, "G01 without coolant");
  }
}

void rapid(GCall& c) {
  // G0 ends G1..G3 and any canned cycle; its own flag is set afterwards by ApplyGCodes.
  clearCodes(c, {1, 2, 3});
  CancelCannedCycle(c.ctx, c.m);
}

void feedMove(GCall& c) {
  // The motion codes 0..3 exclude each other: G2 clears G0, G1 and G3.
  for (int other = 0; other <= 3; ++other)
    if (other != c.code) c.m.g.Clear(other);
  CancelCannedCycle(c.ctx, c.m);
  checkFeedMove(c);
}

void dwell(GCall& c) {
  Lexer& lx = c.ctx.lexer;
  double seconds = 0.0;
  // X and U give seconds and P gives milliseconds (P1500 is 1.5 s); X wins over P and P over U,
  // and a block with none of them gives 0.
  if (Lexer::HasAddress('X', c.block))
    seconds = lx.AddressValue('X', c.block, kModePlain);
  else if (Lexer::HasAddress('P', c.block))
    seconds = lx.AddressValue('P', c.block, kModePlain) / 1000.0;
  else if (Lexer::HasAddress('U', c.block))
    seconds = lx.AddressValue('U', c.block, kModePlain);
  c.ctx.engine.events.Send(&EngineListener::Dwell, c.ctx, c.channel, seconds);
}

void polarOff(GCall& c) {
  c.m.g.Clear(16);
}

void plane(GCall& c) {
  for (int other = 17; other <= 19; ++other)
    if (other != c.code) c.m.g.Clear(other);
  // A lathe works in its one plane only.
  if (c.code != 17 && IsLathe(c.ctx.format)) c.setFlag = false;
}

void home(GCall& c) {
  c.m.g.Set(0);
}

void skipMove(GCall& c) {
  // Only in the Fanuc format does G31 swap the G0 flag for G1.
  if (!c.ctx.format.IsFanuc()) return;
  c.m.g.Clear(0);
  c.m.g.Set(1);
}

void compensationOff(GCall& c) {
  // Compensation is tracked on channel 1 only; on other channels G40 is not even flagged.
  if (c.channel != 1) {
    c.setFlag = false;
    return;
  }
  clearCodes(c, {41, 42});
  MoveCompensation* compensation = c.ctx.engine.strategies.compensation;
  if (c.ctx.format.Use(kOptCutterComp) && compensation != nullptr) compensation->Reset(c.ctx, c.channel);
}

void compensationOn(GCall& c) {
  // A G41 or G42 whose flag is already set warns as a repeat without G40 before the flags change.
  if (c.ctx.format.SyntaxActive(kWarnNoG40) && c.m.g[c.code]) {
    std::string text = c.code == 41 ? "G41 Again Without G40\r\n" : "G42 Again Without G40\r\n";
    text.append(c.block);
    EngineWarning(c.ctx, text);
  }
  // G41 and G42 exclude each other, and both clear G40.
  clearCodes(c, {40, c.code == 41 ? 42 : 41});
  if (MoveCompensation* compensation = c.ctx.engine.strategies.compensation)
    compensation->Start(c.ctx, c.channel, c.code);
}

void workOffset(GCall& c) {
  shared(c).workOffset = c.code;
}

void modalCallOff(GCall& c) {
  c.m.g.Clear(66);
}

void rotationOn(GCall& c) {
  Lexer& lx = c.ctx.lexer;
  // Without R nothing happens; the centre defaults to the current X and Y, and the rotation turns
  // about Z.
  if (!Lexer::HasAddress('R', c.block)) return;
  const double cx = Lexer::HasAddress('X', c.block) ? lx.AddressValue('X', c.block, kModeCoordinate) : c.m.x;
  const double cy = Lexer::HasAddress('Y', c.block) ? lx.AddressValue('Y', c.block, kModeCoordinate) : c.m.y;
  const double angle = lx.AddressValue('R', c.block, kModeCoordinate);
  SetAxisRotation(c.ctx, 'Z', angle, cx, cy);
}

void rotationOff(GCall& c) {
  c.m.g.Clear(68);
  ResetAxisRotations(shared(c));
}

void drillCycle(GCall& c) {
  clearCodes(c, {2, 3});
  // CancelCannedCycle sets G80, resets R and clears the cycle flag; the lines below undo the G80
  // and the flag, while R stays reset.
  CancelCannedCycle(c.ctx, c.m);
  c.m.g.Clear(80);
  shared(c).cycleActive = true;
  c.cycleStarted = true;
  if (c.m.g[91] && c.m.g[16]) c.m.prevY = 0.0;
}

void cycleOff(GCall& c) {
  CancelCannedCycle(c.ctx, c.m);
  // Listeners hear the cancel; the G80 flag itself is set by ApplyGCodes.
  c.ctx.engine.events.Send(&EngineListener::CycleOff, c.ctx, c.channel);
}

void absolute(GCall& c) {
  c.m.g.Clear(91);
}
void incremental(GCall& c) {
  c.m.g.Clear(90);
}

void feedPerMinute(GCall& c) {
  // Only the Okuma format tracks per-revolution feed here; other formats just get the flag.
  if (c.ctx.format.IsOkuma()) shared(c).perRevFeed = false;
}
void feedPerRevolution(GCall& c) {
  if (c.ctx.format.IsOkuma()) shared(c).perRevFeed = true;
}

void pairedMode(GCall& c) {
  // 96/97 and 98/99: each clears its partner.
  const int partner = (c.code % 2 == 0) ? c.code + 1 : c.code - 1;
  // For example, 97 is odd, so 96 is cleared; 98 is even, so 99 is cleared.
  c.m.g.Clear(partner);
}

void okumaLatheCycle(GCall& c) {
  if (!c.ctx.format.IsOkuma() || !IsLathe(c.ctx.format)) return;
  CancelCannedCycle(c.ctx, c.m);
  clearCodes(c, {2, 3, 80});
  // G180 only cancels; G181..G184 also set G81..G84, activate the cycle and take the previous Z as
  // R. setFlag stays true, so the G18x flag is set too.
  if (c.code == 180) return;
  c.m.g.Set(c.code - 100);
  shared(c).cycleActive = true;
  c.m.r = c.m.prevZ;
  c.cycleStarted = true;
}

void heidenhainDrill(GCall& c) {
  if (!c.ctx.format.IsHeidenhain()) return;
  Lexer& lx = c.ctx.lexer;
  G200Cycle& g = shared(c).g200;
  auto q = [&](std::string_view name) { return lx.AddressValue(name, c.block, kModePlain); };
  // Q200 and Q201 are taken relative to the surface Q203: Q203=0 Q200=2 Q201=-10 give safety 2 and
  // depth -10, and the other Q words are stored as written.
  g.surface = q("Q203=");
  g.safety = g.surface + q("Q200=");
  g.depth = g.surface + q("Q201=");
  g.feed = q("Q206=");
  g.peck = q("Q202=");
  g.q210 = q("Q210=");
  g.secondSafety = q("Q204=");
}

void okumaMillTap(GCall& c) {
  // G284 on an Okuma mill also sets G84.
  if (c.ctx.format.IsOkuma() && !IsLathe(c.ctx.format)) c.m.g.Set(84);
}

// Codes left null here only get their flag set; the table is built at compile time.
constexpr std::array<GHandler, kGCodeCount> makeTable() {
  std::array<GHandler, kGCodeCount> t{};
  t[0] = rapid;
  t[1] = t[2] = t[3] = feedMove;
  t[4] = dwell;
  t[15] = polarOff;
  t[17] = t[18] = t[19] = plane;
  t[28] = home;
  t[31] = skipMove;
  t[40] = compensationOff;
  t[41] = t[42] = compensationOn;
  for (int c = 54; c <= 59; ++c) t[c] = workOffset;
  t[67] = modalCallOff;
  t[68] = rotationOn;
  t[69] = rotationOff;
  t[73] = drillCycle;
  for (int c = 81; c <= 89; ++c) t[c] = drillCycle;
  t[80] = cycleOff;
  t[90] = absolute;
  t[91] = incremental;
  t[94] = feedPerMinute;
  t[95] = feedPerRevolution;
  t[96] = t[97] = t[98] = t[99] = pairedMode;
  for (int c = 180; c <= 184; ++c) t[c] = okumaLatheCycle;
  t[200] = heidenhainDrill;
  t[284] = okumaMillTap;
  return t;
}

constexpr std::array<GHandler, kGCodeCount> kHandlers = makeTable();

// These codes are recorded as the block's motionG, and the last one in the block wins.
bool isMotionCode(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 52:
    case 66:
    case 100:
    case 130:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ReadGWords(Context& ctx, std::string_view block, GWords& words) {
  words.count = 0;
  words.motionG = -1;
  size_t pos = block.find('G');
  bool first = true;
  int read = 0;
  while (pos != std::string_view::npos) {
    // The first word is read in the whole block (so messages quote it); later ones from their letter.
    const double value = ctx.lexer.AddressValue('G', first ? block : block.substr(pos), kModePlain);
    first = false;
    // Codes outside 0..kGCodeCount-1 are dropped, and any fraction is cut off by the int cast
    // (G1.5 stores 1).
    if (value >= 0.0 && value <= kGCodeCount - 1) {
      int code = static_cast<int>(value);
      // Under gAndL, 5 - code swaps G2 and G3.
      if (ctx.format.gAndL && (code == 2 || code == 3)) code = 5 - code;
      if (words.count < GWords::kMax) words.codes[words.count++] = code;
      if (isMotionCode(code)) words.motionG = code;
    }
    // A block holds only so many words; the rest of a run of letters is nonsense and not read.
    if (++read >= GWords::kMax) break;
    pos = block.find('G', pos + 1);
  }
}

bool ApplyGCodes(Context& ctx, int channel, std::string_view block) {
  GWords words;
  ReadGWords(ctx, block, words);
  return ApplyGCodes(ctx, channel, block, words);
}

bool ApplyGCodes(Context& ctx, int channel, std::string_view block, const GWords& words) {
  MachineState& m = ctx.engine.Machine(channel);
  bool cycleStarted = false;
  // Codes run left to right, handler first and flag after, so a later code can clear an earlier
  // one: "G1 G0" leaves only G0 of the two.
  for (int n = 0; n < words.count; ++n) {
    GCall call{ctx, channel, m, block, words.codes[n]};
    if (GHandler h = kHandlers[static_cast<size_t>(call.code)]) h(call);
    if (call.setFlag) m.g.Set(call.code);
    cycleStarted = cycleStarted || call.cycleStarted;
  }
  return cycleStarted;
}

void ClearOneShotGCodes(Context& ctx, MachineState& m) {
  static constexpr CodeFlags<kGCodeCount> kOneShot{4, 10, 28, 31, 32, 50, 65, 80, 92};
  static constexpr CodeFlags<kGCodeCount> kOkumaOneShot{4, 10, 28, 31, 32, 50, 65, 75, 76, 80, 92};
  m.g.ClearAll(ctx.format.IsOkuma() ? kOkumaOneShot : kOneShot);
}

void CancelCannedCycle(Context& ctx, MachineState& m) {
  static constexpr CodeFlags<kGCodeCount> kCycles{73, 74, 75, 76, 77, 78, 79, 80, 81,
                                                  82, 83, 84, 85, 86, 87, 88, 89};
  // The cleared range includes 80, so G80 must be set after the clear.
  m.g.ClearAll(kCycles);
  m.g.Set(80);
  m.r = kNoR;
  ctx.engine.shared.cycleActive = false;
}

}  // namespace varnek
