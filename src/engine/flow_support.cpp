/*
 * Shared helpers for the flow code: prompts that respect the suppress flag, the choice of the
 * editor slot the plot walks, and a clamped integer reader.
 */
#include "engine/flow_support.h"

#include "engine/context.h"

namespace varnek {

WarningAnswer AskFlowWarning(Context& ctx, std::string_view text) {
  // Suppressed warnings return NotAsked and leave the abort flag alone.
  if (ctx.flags.warningsSuppressed) return WarningAnswer::NotAsked;
  WarningAnswer answer = ctx.ui.AskWarning(text);
  if (answer == WarningAnswer::Cancel) ctx.flags.abort = true;
  return answer;
}

void InformFlow(Context& ctx, std::string_view text, bool evenWhenSuppressed) {
  // Callers must pass false to be silenced; the default shows the message regardless.
  if (!evenWhenSuppressed && ctx.flags.warningsSuppressed) return;
  ctx.ui.Inform(text);
}

bool TwinTurretsOn(const Context& ctx) { return ctx.editors.TwinTurrets(); }

bool TwoIndependentEditors(const Context& ctx) {
  return ctx.editors.TwoEditorsInUse() && !ctx.editors.TwinTurrets();
}

int WalkedSlot(const Context& ctx) {
  if (ctx.plot.plotContour) return 4;
  if (TwoIndependentEditors(ctx)) return ctx.editors.currentNcEditor();
  return 1;
}

int LeadingInt(std::string_view text, int fallback) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // A digit must follow the blanks and sign ("-12x" gives -12, "x" gives the fallback); digits
  // clamp at 2000000000, which keeps the cast in range.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return fallback;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 2000000000LL) value = 2000000000LL;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace varnek
