#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "nc/program_text.h"

namespace varnek {

class Context;
struct MachineFormat;

// Address words written in lower case ("g1 x2.5"): the lexer reads upper-case letters only, so
// such a program plots nothing. A lower-case address word is a letter a..z outside comments,
// not following another letter, and followed by a digit, a sign, a point or "#".
bool HasLowerCaseWord(std::string_view line, const MachineFormat& format);

// The line with its code (everything outside comments) in upper case; comments stay as written.
std::string UpperCaseCode(std::string_view line, const MachineFormat& format);

// "Upper Case" of the Edit menu: UpperCaseCode on every line of the range, the changed lines
// written back through the editor as one undo step. Returns how many lines changed.
int UpperCaseRange(Editors& editors, int slot, LineRange range, const MachineFormat& format);

// What the Prompt field says when a Plot Run made no move (the kept path still has
// `segmentsBefore` segments) although it ran blocks: the reason seen in the program, when there
// is one. Empty otherwise.
std::string NoMoveMessage(const Context& ctx, int slot, std::size_t segmentsBefore);

}  // namespace varnek
