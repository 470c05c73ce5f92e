#pragma once

#include <string_view>

#include "engine/path_segment.h"

namespace varnek {

class Context;
struct ArcGeometry;

// The places where the engine hands a block or a move over to a part that decides what happens.
// Each is one object (owned by the Context), not a chain; an empty slot means "not handled".

// Program flow: a G code of the macro call table becomes a call, subprogram and macro calls and
// M99 returns after the motion of a block, and the pending and modal calls around a block's end.
class ProgramFlow {
public:
  virtual ~ProgramFlow() = default;
  // True when the block became a macro call (the block is not read further).
  virtual bool MacroCallForG(Context& ctx, int channel, std::string_view block) = 0;
  virtual void CallAndReturn(Context& ctx, int channel, std::string_view block) = 0;
  // Before the block-end event: a call the block left pending is made.
  virtual void BeforeBlockEnd(Context& ctx, int channel) = 0;
  // After it: the body of a modal macro call runs.
  virtual void AfterBlockEnd(Context& ctx, int channel) = 0;
};

// Lathe cycles that one block expands into several moves; true when the block ends there.
class LatheCycleExpansion {
public:
  virtual ~LatheCycleExpansion() = default;
  virtual bool Expand(Context& ctx, int channel, std::string_view block) = 0;
};

// Rotary axes: the A, B and C words of a block, and a pending rotary move drawn about its axis
// (true when it was drawn).
class RotaryMoves {
public:
  virtual ~RotaryMoves() = default;
  virtual void Words(Context& ctx, int channel, std::string_view block) = 0;
  virtual bool Move(Context& ctx, int channel, const Point3& start, const Point3& end) = 0;
};

// Cutter compensation of moves: G40 resets it, G41 / G42 start it on side 41 or 42, and every
// move is replaced by its offset (the start by the previous compensated end, the end by the
// compensated corner; for an arc, `arc` not null, also its radius).
class MoveCompensation {
public:
  virtual ~MoveCompensation() = default;
  virtual void Reset(Context& ctx, int channel) = 0;
  virtual void Start(Context& ctx, int channel, int side) = 0;
  virtual void Compensate(Context& ctx, int channel, Point3& start, Point3& end, ArcGeometry* arc) = 0;
};

// The strategies the engine uses now.
struct EngineStrategies {
  ProgramFlow* flow = nullptr;
  LatheCycleExpansion* latheCycles = nullptr;
  RotaryMoves* rotary = nullptr;
  MoveCompensation* compensation = nullptr;
};

}  // namespace varnek
