#pragma once

#include <string>
#include <string_view>

namespace varnek {

class Lexer;
struct MachineFormat;

// The character inserted for a typed character: upper case while "Upper Case Only" is on.
char TypedCharacter(char typed, bool upperCaseOnly);

// A line with its caret column (0-based, the caret stands before that character).
struct EditedLine {
  std::string text;
  int caret = 0;
};

// Automatic spaces: a blank before every letter A..Z (from the second character on) that does
// not follow a blank, then every run of blanks reduced to one. The caret keeps its place in the
// text. Gives false (and leaves `out` alone) when the line contains the comment start or is an
// ignored line, so the editor leaves it as it is.
bool AutoSpaceLine(std::string_view line, int caret, const MachineFormat& format, const Lexer& lexer,
                   EditedLine& out);

// The pure respacing rule without the comment and ignore checks.
EditedLine RespaceLine(std::string_view line, int caret);

// Motion code key (Ctrl+0..3): makes the line a G<code> block. The first N word and, when the
// line's G value is 0..3, the first G word are taken out; "G" with the code in the G format goes
// to the front, and the N word rewritten in the N format in front of that. Blanks stay where
// they stood.
std::string MotionCodeLine(std::string_view line, int code, Lexer& lexer);

}  // namespace varnek
