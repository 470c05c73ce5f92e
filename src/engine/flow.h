#pragma once

#include <string>
#include <string_view>

#include "format/machine_format.h"

namespace varnek {

class Context;

// Macro program flow of the Fanuc-style code format: conditions, assignments, jumps, IF ... THEN,
// WHILE ... DO ... END loops, G10 data setting and work offsets from the "TG " directive. The
// line numbers are those of the editor the plot walks.

// Evaluates a condition such as "IF [#1 GT 2] GOTO 10" or "[#1 EQ 1]".
bool Compare(Context& ctx, std::string_view condition);

// "#n = expression" at the current macro level.
void RunAssignment(Context& ctx, std::string_view line);
// The assignment as the single-line executor runs it for the machine's code format. Returns true
// when the line was turned into a block (`block`) that must run as a normal block, as the Okuma
// form X=5 Y=6 becomes X[5]Y[6].
bool RunAssignmentForFormat(Context& ctx, std::string_view line, CodeFormat codeFormat, std::string& block);

// GOTO and IF [...] GOTO: the new plot line (the target), or the current plot line when no jump
// is made.
int RunGoto(Context& ctx, std::string_view line);
void RunIfThen(Context& ctx, std::string_view line);
void RunWhile(Context& ctx, std::string_view line);
void RunEnd(Context& ctx, std::string_view line);
// G10 L2 P1..6 X Y Z (variables substituted here).
void RunG10(Context& ctx, std::string_view line);
// The "TG " directive: the first G54..G59 named selects the offset set from X, Y, Z.
void RunWorkOffset(Context& ctx, std::string_view line);

// Searches the line "N target" from the first line of the current program level up to the first
// line holding "M30" (inclusive) or the end; 0 when there is none.
int FindSequenceLine(Context& ctx, int target);

// The hover hint for the variables of `line` with the mouse at 0-based `column`; empty for none.
std::string VariableHint(Context& ctx, std::string_view line, int column);

}  // namespace varnek
