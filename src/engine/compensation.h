#pragma once

#include "engine/engine_hooks.h"

namespace varnek {

// Cutter and tool-nose radius compensation: the corner points of the offset path under G41/G42,
// found by looking one block ahead. Sits at the bottom of the engine's hook chain.
class CompensationHooks : public EngineHooks {};

}  // namespace varnek
