#pragma once

#include <string_view>

#include "nc/lexer.h"

namespace varnek {

class Context;

// Carries out one comment directive of `line` on `channel`. With twin turrets (`turret`) the
// directives "TAS ", "TES " and "TPR" do nothing.
void RunDirective(Context& ctx, Directive directive, std::string_view line, int channel, bool turret);

// The text of a directive after its keyword, up to the comment end (or the end of the line).
std::string_view DirectiveText(const Context& ctx, std::string_view line, std::string_view keyword);

}  // namespace varnek
