#pragma once

#include <string_view>

#include "base/ui.h"

namespace varnek {

class Context;

// Asks a warning (OK / Cancel) unless warnings are suppressed; Cancel sets the abort flag.
WarningAnswer AskFlowWarning(Context& ctx, std::string_view text);
// A plain message, unless messages are suppressed.
void InformFlow(Context& ctx, std::string_view text, bool evenWhenSuppressed = true);

// The editor the plot walks: slot 1 with one editor or twin turrets, the current NC editor with
// two independent editors, slot 4 while the contour output is plotted.
int WalkedSlot(const Context& ctx);

// The integer at the start of `text` after blanks (optional sign, digits); `fallback` when there
// are no digits.
int LeadingInt(std::string_view text, int fallback = 0);

// Twin turrets and two editors, read from the machine format.
bool TwinTurretsOn(const Context& ctx);
bool TwoIndependentEditors(const Context& ctx);

}  // namespace varnek
