#pragma once

namespace varnek {

class Context;

// Tidying of the layout of an NC program. Each works on editor `slot` as one undo step; all but
// RemoveTime work on the operation range, show their name in the Command field while they run
// and select the range again at the end. Escape stops them between lines.

// A blank before every letter that follows neither a blank nor a letter ("G01X1" -> "G01 X1");
// the blanks already there are dropped first unless the code holds "[".
void AddSpaces(Context& ctx, int slot);
// Every blank of the code part goes; the comment keeps its blanks and moves to the end.
void RemoveSpaces(Context& ctx, int slot);
// Deletes the lines that are empty or a single blank.
void RemoveBlankLines(Context& ctx, int slot);
// Puts each line of two or more characters inside a comment, or takes it out of one.
void Comment(Context& ctx, int slot);
void Uncomment(Context& ctx, int slot);
// Puts the selected lines in reverse order (the whole program when nothing is selected and the
// caret is on line 1).
void ReverseLines(Context& ctx, int slot);
// Removes the time comments (comment character + "* ") written by the Time command from the
// selected lines (from the caret line to the end when at most one line is selected).
void RemoveTime(Context& ctx, int slot);

}  // namespace varnek
