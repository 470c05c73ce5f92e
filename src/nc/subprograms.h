#pragma once

#include <string>
#include <string_view>

#include "engine/engine_hooks.h"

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

// The engine hooks of program flow: calls and returns, the macro call table, the modal call
// body. Every other call goes on to the hooks that were installed before.
class FlowHooks : public EngineHooks {
public:
  explicit FlowHooks(EngineHooks* next) : m_next(next) {}
  EngineHooks* next() const { return m_next; }

  void TimeStrings(Context& c, int ch, std::string_view b) override { m_next->TimeStrings(c, ch, b); }
  bool MacroCallForG(Context& c, int ch, std::string_view b) override;
  void ProgramNumberSeen(Context& c, int ch, double n) override { m_next->ProgramNumberSeen(c, ch, n); }
  void TimeDwell(Context& c, int ch, double s) override { m_next->TimeDwell(c, ch, s); }
  void RotaryWords(Context& c, int ch, std::string_view b) override { m_next->RotaryWords(c, ch, b); }
  bool RotaryMove(Context& c, int ch, const Point3& s, const Point3& e) override {
    return m_next->RotaryMove(c, ch, s, e);
  }
  void CompensationReset(Context& c, int ch) override { m_next->CompensationReset(c, ch); }
  void CompensationStart(Context& c, int ch, int side) override { m_next->CompensationStart(c, ch, side); }
  void CompensateMove(Context& c, int ch, const Point3& s, Point3& e, Point3* centre) override {
    m_next->CompensateMove(c, ch, s, e, centre);
  }
  bool ExpandLatheCycle(Context& c, int ch, std::string_view b) override { return m_next->ExpandLatheCycle(c, ch, b); }
  void CallAndReturn(Context& c, int ch, std::string_view b) override;
  void BlockDone(Context& c, int ch, std::string_view b) override;
  void SolidCutMove(Context& c, int ch, const Point3& s, const Point3& e) override { m_next->SolidCutMove(c, ch, s, e); }
  void MoveDone(Context& c, int ch, const PathSegment& m) override { m_next->MoveDone(c, ch, m); }
  void Apt(Context& c, int ch, AptEvent e) override { m_next->Apt(c, ch, e); }
  void ShowTool(Context& c, int ch, const PathSegment& m) override { m_next->ShowTool(c, ch, m); }
  void DrawToolAt(Context& c, int ch, const Point3& at) override { m_next->DrawToolAt(c, ch, at); }
  bool ModelToPixel(Context& c, const Point3& at, int& x, int& y) override { return m_next->ModelToPixel(c, at, x, y); }

private:
  EngineHooks* m_next;
};

// Puts FlowHooks in front of the engine's hooks for the lifetime of the object, unless they are
// there already.
class ScopedFlowHooks {
public:
  explicit ScopedFlowHooks(Context& ctx);
  ~ScopedFlowHooks();
  ScopedFlowHooks(const ScopedFlowHooks&) = delete;
  ScopedFlowHooks& operator=(const ScopedFlowHooks&) = delete;

private:
  Context& m_ctx;
  FlowHooks m_hooks;
  bool m_installed = false;
};

}  // namespace varnek
