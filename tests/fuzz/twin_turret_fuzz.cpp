// Splits a one-file twin-turret program into the two turret editors, lines them up, joins them
// back into one file and splits that again. The first byte chooses how warnings are answered,
// the synchronisation start, the comment character and whether the second split uses the Fanuc
// sync as well; the rest is the file. A join that succeeds must keep every non-empty line and
// write no empty one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"
#include "files/twin_turret.h"

namespace {

using namespace varnek;

void check(bool condition) {
  if (!condition) std::abort();
}

int nonEmptyLines(const Editors& e, int slot) {
  int n = 0;
  for (int i = 1; i <= e.LineCount(slot); ++i) n += e.GetLine(slot, i).empty() ? 0 : 1;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  HeadlessUi ui((data[0] & 1) ? WarningAnswer::Cancel : WarningAnswer::Ok);
  Context ctx(ui);
  MachineFormat& f = ctx.format;
  f.twinTurrets = true;
  f.codeFormat = CodeFormat::Okuma;
  f.fanucSyncStart = (data[0] & 2) ? 100 : 500;
  f.commentChar = (data[0] & 4) ? '[' : '(';
  f.endCommentChar = (data[0] & 4) ? ']' : ')';
  ctx.lexer.RebuildDirectives();
  MemoryTextBuffer a, b;
  ctx.editors.SetSlot(1, &a);
  ctx.editors.SetSlot(2, &b);
  const TurretParts parts{ctx.editors, ctx.lexer, ctx.format, ui, ctx.flags, &ctx.plot.plotLine};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  SplitTurretText(parts, text, false);
  check(a.LineCount() == b.LineCount());
  if (data[0] & 8) SyncTurretsByM(parts);
  const int lines = nonEmptyLines(ctx.editors, 1) + nonEmptyLines(ctx.editors, 2);
  std::string joined;
  if (JoinTurretText(parts, LineBreakStyle::Lf, joined)) {
    check(joined.find("\n\n") == std::string::npos && (joined.empty() || joined[0] != '\n'));
    int written = 0;
    for (char c : joined) written += c == '\n' ? 1 : 0;
    check(written == lines);
    SplitTurretText(parts, joined, false);
    check(a.LineCount() == b.LineCount());
  }
  return 0;
}
