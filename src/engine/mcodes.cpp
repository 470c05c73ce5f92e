// M codes: each code has a small handler; codes without one only set their flag.
#include "engine/mcodes.h"

#include <array>
#include <string>

#include "engine/cad_link.h"
#include "engine/context.h"
#include "engine/engine_warning.h"

namespace varnek {

namespace {

// Everything a handler needs for one M code: this channel's state, the block text for warnings,
// and the code itself.
struct MCall {
  Context& ctx;
  int channel;
  MachineState& m;
  std::string_view block;
  int code;
};

using MHandler = void (*)(MCall&);

SharedPlotState& shared(MCall& c) {
  return c.ctx.engine.shared;
}

// M0, M2 and M30 all stop the spindle and the coolant. Only M2 and M30 announce the end of the
// program to the listeners.
void programStop(MCall& c) {
  shared(c).spindleOn = false;
  shared(c).coolantOn = false;
  if (c.code == 2 || c.code == 30) c.ctx.engine.events.Send(&EngineListener::ProgramEnd, c.ctx, c.channel);
}

void optionalStop(MCall& c) {
  shared(c).spindleOn = false;
}

// M3, M4 and M5 exclude each other. ApplyMCodes has already set the flag of this code, so only the
// other two flags are cleared. M5 leaves the spindle off.
void spindle(MCall& c) {
  for (int other = 3; other <= 5; ++other)
    if (other != c.code) c.m.m.Clear(other);
  shared(c).spindleOn = c.code != 5;
}

void toolChange(MCall& c) {
  Context& ctx = c.ctx;
  SharedPlotState& s = shared(c);
  // Warns when a tool change comes while G41 or G42 is still on; the warning text ends with the
  // offending block.
  if (ctx.format.SyntaxActive(kWarnNoG40) && (c.m.g[41] || c.m.g[42])) {
    std::string text = "M6 Without Cancel G41,G42\r\n";
    text.append(c.block);
    EngineWarning(ctx, text);
  }
  if (ctx.format.Use(kOptPathColorEveryTool)) s.feedColour = NextPathColour(s.feedColour);
  const bool solidTop = ctx.engine.display->SolidTop();
  const bool linkShowsTool = ctx.engine.cadLink.active && ctx.format.Use(kOptDisplayToolInCad);
  // With solid tool colour 2, the current colour steps to the next palette entry, and that colour
  // goes to the CAD link. This happens only when the Top view shows solid display or the CAD link
  // displays the tool.
  if (ctx.format.solidToolColor == 2 && (solidTop || linkShowsTool)) {
    s.currentColour = NextPathColour(s.currentColour);
    CadLinkSetColor(ctx, s.currentColour);
  }
}

void coolantOn(MCall& c) {
  // M8 and M9 clear each other's flag.
  c.m.m.Clear(9);
  shared(c).coolantOn = true;
  c.ctx.engine.events.Send(&EngineListener::CoolantChange, c.ctx, c.channel, true);
}

void coolantOff(MCall& c) {
  c.m.m.Clear(8);
  shared(c).coolantOn = false;
  c.ctx.engine.events.Send(&EngineListener::CoolantChange, c.ctx, c.channel, false);
}

// M13 clears the M4 and M14 flags; M14 clears the M3 and M13 flags. Both turn the spindle and the
// coolant on.
void spindleAndCoolant(MCall& c) {
  if (c.code == 13) {
    c.m.m.Clear(4);
    c.m.m.Clear(14);
  } else {
    c.m.m.Clear(3);
    c.m.m.Clear(13);
  }
  shared(c).spindleOn = true;
  shared(c).coolantOn = true;
}

// Only in the Okuma format: M53 sets G98 and clears G99, and M54 does the reverse.
void okumaReturnLevel(MCall& c) {
  if (!c.ctx.format.IsOkuma()) return;
  const bool initial = c.code == 53;
  c.m.g.Assign(98, initial);
  c.m.g.Assign(99, !initial);
}

// In the Heidenhain format, M99 marks the G200 cycle call as pending. In the Okuma format, its
// flag is dropped at once.
void programReturn(MCall& c) {
  switch (c.ctx.format.codeFormat) {
    case CodeFormat::Heidenhain:
      shared(c).g200.pending = true;
      break;
    case CodeFormat::Okuma:
      // Okuma returns with "RTS".
      c.m.m.Clear(99);
      break;
    default:
      break;
  }
}

// Built at compile time. A code with no handler keeps a null entry and only gets its flag set.
constexpr std::array<MHandler, kMCodeCount> makeTable() {
  std::array<MHandler, kMCodeCount> t{};
  t[0] = t[2] = t[30] = programStop;
  t[1] = optionalStop;
  t[3] = t[4] = t[5] = spindle;
  t[6] = toolChange;
  t[8] = coolantOn;
  t[9] = coolantOff;
  t[13] = t[14] = spindleAndCoolant;
  t[53] = t[54] = okumaReturnLevel;
  t[99] = programReturn;
  return t;
}

constexpr std::array<MHandler, kMCodeCount> kHandlers = makeTable();

}  // namespace

void ReadMWords(Context& ctx, std::string_view block, MWords& words) {
  words.count = 0;
  words.any = false;
  size_t pos = block.find('M');
  bool first = true;
  int read = 0;
  while (pos != std::string_view::npos) {
    // The first read gets the whole block; each later read starts at the M just found.
    const double value = ctx.lexer.AddressValue('M', first ? block : block.substr(pos), kModePlain);
    first = false;
    words.any = true;
    words.lastValue = value;
    // A value outside 0..375, such as M400, still sets any and lastValue, but it is not stored as
    // a code.
    if (value >= 0.0 && value <= kMCodeCount - 1 && words.count < MWords::kMax) {
      words.codes[words.count++] = static_cast<int>(value);
    }
    // A block holds only so many words; the rest of a run of letters is nonsense and not read.
    if (++read >= MWords::kMax) break;
    pos = block.find('M', pos + 1);
  }
}

void ApplyMCodes(Context& ctx, int channel, std::string_view block) {
  MWords words;
  ReadMWords(ctx, block, words);
  ApplyMCodes(ctx, channel, block, words);
}

void ApplyMCodes(Context& ctx, int channel, std::string_view block, const MWords& words) {
  MachineState& m = ctx.engine.Machine(channel);
  // Codes are applied in block order. Because each flag is set before its handler runs, a handler
  // that clears other flags can undo codes set earlier in the same block.
  for (int n = 0; n < words.count; ++n) {
    MCall call{ctx, channel, m, block, words.codes[n]};
    m.m.Set(call.code);
    if (MHandler h = kHandlers[static_cast<size_t>(call.code)]) h(call);
  }
}

}  // namespace varnek
