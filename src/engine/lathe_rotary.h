#pragma once

#include "engine/engine_hooks.h"

namespace varnek {

// Lathe cycles that one block expands into several moves, and rotary moves drawn as arcs about
// their axis. Part of the engine's own hook chain, in front of compensation.
class LatheRotaryHooks : public ChainedEngineHooks {
public:
  using ChainedEngineHooks::ChainedEngineHooks;
};

}  // namespace varnek
