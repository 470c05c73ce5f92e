#pragma once

#include <array>
#include <string>

namespace varnek {

// The subprogram and macro call stack: one stack for both channels. Entry 0 is the main program.
struct CallStack {
  static constexpr int kMaxDepth = 6;

  int depth = 0;                                 // active calls, 0 to 6
  std::array<int, kMaxDepth + 1> startLine{};    // first line of each program level (entry 0: line 1)
  std::array<int, kMaxDepth + 1> returnLine{};   // calling line of call k
  std::array<int, kMaxDepth + 1> programNumber{};
  std::array<int, kMaxDepth + 1> callType{};     // 98 (M98, table calls without arguments) or 65
  bool modalCallActive = false;                  // G66 is in force
  int modalCallStart = 0;                        // first line of the G66 macro
  bool inModalCall = false;                      // the G66 body is running
  int modalCallDepth = 0;                        // depth the G66 body runs at (its own M99 ends it)
  std::array<double, kMaxDepth + 1> levelTime{}; // cycle time per level in a cycle-time run

  // A call read from a block, made once the block has moved the tool.
  struct PendingCall {
    bool active = false;
    int channel = 1;
    double number = 0.0;
    int type = 98;
    bool modal = false;
    std::string block;
  };
  PendingCall pending;

  CallStack() { Clear(); }

  // Back to the main program: no calls, start lines 1, no return lines, no modal call.
  void Clear() {
    depth = 0;
    startLine.fill(1);
    returnLine.fill(0);
    programNumber.fill(0);
    callType.fill(0);
    modalCallActive = false;
    modalCallStart = 0;
    inModalCall = false;
    modalCallDepth = 0;
    levelTime.fill(0.0);
    pending.active = false;
  }
  // First line of the program level that is running now.
  int CurrentStartLine() const { return startLine[depth]; }
};

}  // namespace varnek
