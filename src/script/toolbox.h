#pragma once

#include <string>
#include <string_view>

namespace varnek {

class Context;

// What a toolbox button does, by the first character of its action text.
enum class ToolboxAction {
  Macro,             // "@": copy the named macro over the working one and play it
  Statement,         // "~": one script statement
  HostScript,        // "*": the external script host
  ScriptFile,        // "&": load a script file, Reset and Run it
  AppendText,        // a double quote: the text between the quotes appended to the current line
  ReplaceSelection,  // text with ";": replaces the selection, each ";" a line break
  MergeWord,         // anything else: merged into the current line
};
ToolboxAction ToolboxActionOf(std::string_view text);

// The line with the word merged in: a comment word replaces the line's comment; a word whose
// letter the line has replaces that word (for G the first G word among the first six whose value
// is 0 while the new one's is 1 or the other way round, else the first G word); any other word is
// appended. The words are then put in the format's AddressOrder with the comment at the end.
std::string MergeToolboxWord(Context& ctx, std::string_view line, std::string_view word);
// The selected lines of editor `slot` replaced by the text, each ";" a line break; without a
// selection the lines go in before the caret line. One undo step.
void ReplaceSelectionWithText(Context& ctx, int slot, std::string_view text);

// MergeToolboxWord on the current line of editor `slot`, written back through the editor.
void MergeToolboxWordIntoLine(Context& ctx, int slot, std::string_view word);

}  // namespace varnek
