#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

class Context;

// What the Find and Replace window holds between presses.
struct FindState {
  std::string text;         // the search text
  std::string replacement;  // may hold several lines (CR LF, CR or LF between them)
  bool includeComments = false;
  // The last hit: line and columns [from, to) of the text found; line 0 when none.
  int line = 0;
  int from = 0;
  int to = 0;
};

// Searches forward from the caret (from the selection's start when the selection spans more
// than one line); without "Include in Comments" a hit after the comment character of its line
// is passed over. The hit is selected. When nothing is found: "End of File" in the Prompt field
// and the abort flag set. Gives the line of the hit, or 0.
int FindNext(Context& ctx, int slot, FindState& state);

// Replaces the last hit with the replacement (its first line in place of the hit, each further
// line as a new line after it), then finds the next hit. Gives the number of lines added.
int ReplaceFound(Context& ctx, int slot, FindState& state);

// Replaces every hit from the start of the operation range through its last line (which grows
// with the lines a several-line replacement adds), as one undo step; Escape stops it. The range
// is selected at the end. Gives the number of replacements.
int ReplaceAll(Context& ctx, int slot, FindState& state);

// The lines holding the search text, from the top; none: the text + " Not Found" is shown.
std::vector<int> MarkAll(Context& ctx, int slot, FindState& state);

// Which words Insert Value writes.
enum class InsertKind { X, Y, Z, XZ, XY };

// Insert Value: the words of `kind` with the point's values (letter formats of the machine),
// replacing the words of the target line or appended to it. The target line is the caret line
// (the selection's start when the caret stands on the line after it). With `newLine` (the right
// button) the words go on a line of their own after the target line (into the target line when
// that is empty), "G1" in front of the two-word kinds. Automatic spaces respace the result.
void InsertValue(Context& ctx, int slot, InsertKind kind, double x, double y, double z, bool newLine);

}  // namespace varnek
