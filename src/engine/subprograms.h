#pragma once

#include <string>
#include <string_view>

#include "engine/engine_strategies.h"

namespace varnek {

class Context;

// FindProgram's answer when the program is nowhere.
inline constexpr int kProgramNotFound = -1;
// Deepest nesting of subprogram and macro calls.
inline constexpr int kMaxProgramFiles = 4;

// Finds program `number`: an "O" line, then a ":" line of the walked editor (its line number), or
// the program file in the NC folder, which then runs at once (0); kProgramNotFound otherwise.
// `callingBlock` is the block that makes the call (its arguments go to a G65 file program).
int FindProgram(Context& ctx, double number, std::string_view callingBlock);

// Runs a program file line by line; true when it ended with M99 or M30.
bool RunProgramFile(Context& ctx, const std::string& path);

// The path of a program named without folder or extension: the NC extension and the NC folder.
std::string ProgramFilePath(const Context& ctx, std::string_view name);

// Calls (M98, G65, G66) and M99 returns of a block, after the block interpreter read it. A return
// is made at once; a call is noted and made by MakePendingCall once the block has moved the tool.
void CallAndReturn(Context& ctx, int channel, std::string_view block);
void MakePendingCall(Context& ctx, int channel);
// The macro call table: a G code of 100 or more listed in it calls its program as G65 would.
// True when the block became such a call.
bool MacroTableCall(Context& ctx, int channel, std::string_view block);
// The body of an active G66 modal call after a block.
void RunModalCall(Context& ctx, int channel);

// The arguments of a macro call: letters of the block into the local variables of `level`.
void AssignArguments(Context& ctx, int level, std::string_view block);

// A stack error or "Reset NC": no calls, macro level 0, all locals 0, no modal call, the M codes
// of the channel cleared.
void ClearCallStack(Context& ctx, int channel);

// Program flow as the engine's strategy: calls and returns, the macro call table, the pending
// and modal calls. The Context owns one; runs of the plot driver and of program files put it in
// place (ScopedProgramFlow), bare block interpretation runs without it.
class SubprogramFlow : public ProgramFlow {
public:
  bool MacroCallForG(Context& ctx, int channel, std::string_view block) override;
  void CallAndReturn(Context& ctx, int channel, std::string_view block) override;
  void BeforeBlockEnd(Context& ctx, int channel) override;
  void AfterBlockEnd(Context& ctx, int channel) override;
};

// Makes the Context's program flow the engine's flow strategy for the lifetime of the object,
// unless a flow strategy is in place already.
class ScopedProgramFlow {
public:
  explicit ScopedProgramFlow(Context& ctx);
  ~ScopedProgramFlow();
  ScopedProgramFlow(const ScopedProgramFlow&) = delete;
  ScopedProgramFlow& operator=(const ScopedProgramFlow&) = delete;

private:
  Context& m_ctx;
  bool m_installed = false;
};

}  // namespace varnek
