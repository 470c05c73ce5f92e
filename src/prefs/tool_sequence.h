#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

class TextBuffer;

// One entry of the tool sequence bar: a tool load or tool definition line of the program.
struct ToolSequenceEntry {
  int line = 0;       // line in the program when the list was built
  std::string text;   // the line's text, searched for when the entry is chosen
  std::string hint;   // the tool's description after ":" in the directive, or empty
};

struct ToolSequence {
  static constexpr int kMaxEntries = 50;
  static constexpr int kButtons = 14;
  std::vector<ToolSequenceEntry> entries;
};

// Every line holding the comment start followed by "TL " or "TM " becomes the next entry (at most
// 50). When the directive's text (up to the comment end, "/" read as "\") contains ":" but not
// ":\", the text after the colon is the entry's hint.
ToolSequence BuildToolSequence(const TextBuffer& buffer, char commentChar, char endCommentChar);

// The first entry shown after moving by 5 in `direction` (+1 or -1): not below 1, not above 50,
// not past the last entries.
int ScrollToolSequence(int first, int direction, int entryCount);

// The first line, searching from line 1, that contains `text`; 0 when none.
int FindLineWithText(const TextBuffer& buffer, std::string_view text);

}  // namespace varnek
