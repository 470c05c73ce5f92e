#pragma once

#include <string_view>

namespace varnek {

class Context;

// Announces a warning to the engine's listeners, then asks it with OK and Cancel unless warnings
// are suppressed ("TES "); Cancel sets the abort flag. True when the answer was Cancel.
bool EngineWarning(Context& ctx, std::string_view text);

}  // namespace varnek
