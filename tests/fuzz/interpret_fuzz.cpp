// Feeds program lines to the block interpreter. The first byte picks a machine variant (any format
// from the header bits, a mill with cutter compensation, a lathe in code format 0 or 2, a machine
// with the rotary option, twin turrets), so that compensation, the lathe cycles and rotary moves are
// reached often. The next bytes choose the machine format (system
// type, code format, arc type, GANDL, mirrors, the plotting options and syntax warnings), the
// warning answers and the view; the rest is split into lines, each run through the lexer's block
// classification and InterpretBlock on channel 1 or 2. Afterwards the same lines go through Break
// Arcs. Every kept segment must unpack, and a G0 move must still work at the end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "base/canvas.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/break_arcs.h"
#include "engine/context.h"
#include "engine/interpret.h"
#include "engine/machine_state.h"
#include "engine/rotations.h"
#include "fuzz_values.h"

namespace {

using namespace varnek;

constexpr size_t kFormatBytes = 8;  // after the variant byte
constexpr size_t kMaxLines = 400;

void check(bool condition) {
  if (!condition) std::abort();
}

// A canvas that reports the part colour on a checkerboard, so the crash check finds something.
class CheckerCanvas : public Canvas {
public:
  void SetPen(std::uint32_t, PenStyle, int, bool) override {}
  void Line(int, int, int, int) override {}
  std::uint32_t Pixel(int x, int y) const override { return ((x / 8 + y / 8) % 5 == 0) ? kPartColour : 0; }
  int Width() const override { return 640; }
  int Height() const override { return 480; }
};

class FuzzPixels : public ModelPixels {
public:
  explicit FuzzPixels(const Canvas& canvas) : m_canvas(canvas) {}
  bool ModelToPixel(const Point3& at, int& x, int& y) const override {
    if (!std::isfinite(at.h) || !std::isfinite(at.v) || std::fabs(at.h) > 1e6 || std::fabs(at.v) > 1e6)
      return false;
    x = static_cast<int>(at.h * 10.0);
    y = static_cast<int>(at.v * 10.0);
    return true;
  }
  bool PartAt(int x, int y) const override { return m_canvas.Pixel(x, y) == kPartColour; }

private:
  const Canvas& m_canvas;
};

void setFormat(MachineFormat& f, const uint8_t* h) {
  static constexpr SystemType kTypes[] = {SystemType::Lathe, SystemType::Mill, SystemType::Edm,
                                          SystemType::Mill};
  static constexpr CodeFormat kCodeFormats[] = {CodeFormat::Fanuc, CodeFormat::Heidenhain, CodeFormat::Okuma,
                                                CodeFormat::Other};
  f.systemType = kTypes[h[0] & 3];
  f.codeFormat = kCodeFormats[(h[0] >> 2) & 3];
  f.arcType = (h[0] & 0x10) ? 2 : 1;
  f.gAndL = (h[0] & 0x20) != 0;
  f.latheMinus = (h[0] & 0x40) != 0;
  f.xAxisDiameter = (h[0] & 0x80) == 0;
  f.mirror = {(h[1] & 1) != 0, (h[1] & 2) != 0, (h[1] & 4) != 0};
  f.reverseAxis = {(h[1] & 8) != 0, (h[1] & 16) != 0, (h[1] & 32) != 0};
  f.rapidCutoff = (h[1] & 64) ? 0.05 : 0.0;
  f.feedCutoff = (h[1] & 128) ? 0.03 : 0.0;
  const int options[] = {kOptG92G50,
                         kOptRotary,
                         kOptOffsets,
                         kOptRapid45,
                         kOptG52,
                         kOptCrashCheck,
                         kOptCutterComp,
                         kOptFlashPathElement,
                         kOptPathColorEveryTool,
                         kOptGoHomeForNewTool,
                         kOptSubprograms,
                         kOptDisplayToolInCad,
                         kOptBlockSkip,
                         kOptMoveAssembly};
  for (size_t i = 0; i < sizeof options / sizeof options[0]; ++i)
    f.use[options[i]] = (h[2 + i / 8] >> (i % 8)) & 1;
  f.use[kOptCheckSyntax] = (h[4] & 1) != 0;
  for (int w = 0; w < kSyntaxWarningCount; ++w) f.useSyntax[w] = (h[4] & 2) != 0;
  f.solidToolColor = (h[4] >> 2) & 3;
  f.maxArcError = (h[4] & 16) ? 0.0031 : 0.0001;
  f.autoCadProbe = (h[4] & 32) != 0;
  f.home = {100.0, (h[4] & 64) ? -1e300 : 100.0, 100.0};
}

// Narrows the format chosen by the header bits to one machine variant.
void setVariant(MachineFormat& f, uint8_t variant) {
  switch (variant % 6) {
    case 1:  // mill with cutter compensation
      f.systemType = SystemType::Mill;
      f.codeFormat = CodeFormat::Fanuc;
      f.use[kOptCutterComp] = true;
      break;
    case 2:  // lathe, code format 0
      f.systemType = SystemType::Lathe;
      f.codeFormat = CodeFormat::Fanuc;
      f.use[kOptCutterComp] = (variant & 8) != 0;
      break;
    case 3:  // lathe, code format 2
      f.systemType = SystemType::Lathe;
      f.codeFormat = CodeFormat::Okuma;
      f.use[kOptCutterComp] = (variant & 8) != 0;
      break;
    case 4:  // rotary moves
      f.systemType = (variant & 8) ? SystemType::Lathe : SystemType::Mill;
      f.use[kOptRotary] = true;
      f.rotaryAxis = {1 + (variant >> 4) % 3, 2, 3};
      break;
    case 5:  // twin turrets
      f.systemType = SystemType::Lathe;
      f.codeFormat = (variant & 8) ? CodeFormat::Okuma : CodeFormat::Fanuc;
      f.twinTurrets = true;
      break;
    default:  // whatever the header bits say
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 + kFormatBytes) return 0;
  const uint8_t variant = data[0];
  ++data;
  --size;
  HeadlessUi ui((data[5] & 1) ? WarningAnswer::Cancel : WarningAnswer::Ok);
  Context ctx(ui);
  setFormat(ctx.format, data);
  setVariant(ctx.format, variant);
  ctx.lexer.RebuildDirectives();
  CheckerCanvas canvas;
  FuzzPixels pixels(canvas);
  ctx.engine.pixels = &pixels;
  ctx.display.view = 1 + ((data[5] >> 1) & 3);
  ctx.display.solidDisplay = (data[5] & 8) != 0;
  ctx.engine.shared.timeCalculation = (data[5] & 16) != 0;
  ctx.engine.shared.aptOutput = (data[5] & 32) != 0;
  ctx.engine.shared.swapAxis1 = (data[5] & 64) ? 0 : -1;
  ctx.engine.shared.swapAxis2 = (data[5] & 64) ? 2 : -1;
  for (int v = 1; v <= 8; ++v)
    ctx.variables.SetVariable(v, fuzz::VariableValue(static_cast<uint8_t>(data[6] >> (v % 5))));
  ctx.variables.SetVariable(100, fuzz::VariableValue(data[7]));
  ResetMachineState(ctx, 1);
  ResetMachineState(ctx, 2);
  if (data[7] & 8) SetAxisRotation(ctx, 'Z', fuzz::VariableValue(data[7]), 1.0, 2.0);

  const std::string_view text(reinterpret_cast<const char*>(data + kFormatBytes), size - kFormatBytes);
  std::string line;
  size_t start = 0;
  size_t lines = 0;
  while (start <= text.size() && lines < kMaxLines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    line.assign(text.substr(start, end - start));
    const int channel = (!line.empty() && (static_cast<unsigned char>(line[0]) & 1)) ? 2 : 1;
    ctx.plot.plotLine = static_cast<int>(++lines);
    std::string classified = line;
    const BlockClass kind = ctx.lexer.ClassifyBlock(classified, true);
    if (kind.kind == BlockKind::VariableBlock) classified = ctx.lexer.SubstituteVariables(classified);
    InterpretBlock(
        ctx, channel,
        kind.kind == BlockKind::Normal || kind.kind == BlockKind::VariableBlock ? classified : line);
    if (kind.kind == BlockKind::Directive && kind.directive == Directive::TRZ)
      RotateAboutAxis(ctx, 'Z', line);
    ctx.flags.abort = false;
    start = end + 1;
  }
  for (size_t i = 0; i < ctx.engine.toolPath.size(); ++i) {
    const PathSegment s = ctx.engine.toolPath.Get(i);
    check(s.channel == 1 || s.channel == 2);
    check(s.line >= 1 && s.line <= static_cast<int>(lines));
  }
  // The engine still moves after whatever came before.
  ctx.flags.abort = false;
  ctx.format.use[kOptDisplayToolInCad] = false;
  const size_t before = ctx.engine.toolPath.size();
  InterpretBlock(ctx, 1, "G90 G0 G15 G40 G69 G80 G17 M5 X1.2345 Y2. Z3.");
  InterpretBlock(ctx, 1, "X2.2345 Y4. Z6.");
  check(ctx.flags.abort || ctx.display.solidDisplay || ctx.engine.toolPath.size() > before ||
        ctx.engine.shared.rotaryPending);

  MemoryTextBuffer buffer(text.substr(0, std::min<size_t>(text.size(), 4000)));
  BreakArcs(ctx, buffer, 1, buffer.LineCount());
  return 0;
}
