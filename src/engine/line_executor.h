#pragma once

#include <string_view>

namespace varnek {

class Context;

// The single-line executor: classifies one program line and runs it on the current channel
// (blocks through the block interpreter, flow statements, directives). A GOTO that jumps runs
// its target line at once.
void RunLine(Context& ctx, std::string_view line);

// A line cut at every directive separator inside its comment, each piece run by RunLine with its
// own comment start and end; a line without the separator is run as it is.
void RunSplitLine(Context& ctx, std::string_view line);

// Twin turrets: line A on channel 1 and line B on channel 2, in turn. A GOTO that jumps reads both
// lines of the new plot line and handles the pair again.
void RunTurretPair(Context& ctx, std::string_view lineA, std::string_view lineB);

// Counts one executed line against the run's bound and lets events through now and then; false
// when the run must stop (abort flag, Escape, bound reached: "Stopped after N blocks").
bool CountBlock(Context& ctx);

}  // namespace varnek
