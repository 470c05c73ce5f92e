/*
 * Listeners always hear the warning first, even when warnings are suppressed; only a Cancel answer
 * sets the abort flag and makes it return true.
 */
#include "engine/engine_warning.h"

#include "engine/context.h"

namespace varnek {

bool EngineWarning(Context& ctx, std::string_view text) {
  ctx.engine.events.Send(&EngineListener::Message, ctx, ctx.plot.channel, text);
  if (ctx.flags.warningsSuppressed) return false;
  if (ctx.ui.AskWarning(text) != WarningAnswer::Cancel) return false;
  ctx.flags.abort = true;
  return true;
}

}  // namespace varnek
