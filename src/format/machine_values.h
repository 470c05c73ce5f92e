#pragma once

#include <array>
#include <string>
#include <string_view>

#include "format/machine_format.h"

namespace varnek {

// The value forms of the machine file: how one key's text becomes a field and back.

// A "Number": the text is evaluated as an expression ("0.75", "1/2"); `fallback` when it is
// empty or does not evaluate.
double NumberValue(std::string_view text, double fallback);

// A stored file or folder name with "\" read as "/".
std::string StoredPath(std::string_view text);

// A "Path" (folder) as read: "\" becomes "/"; empty gives `fallback`; a name without any "/"
// (and not starting with "~") is a sub-folder of the user data folder; a leading "~" is the home
// folder; a trailing "/" is added.
std::string FolderValue(std::string_view text, std::string_view userDataDir, std::string_view fallback);

// A folder as written: doubled separators reduced to one and a trailing "/" ensured; an empty
// folder stays empty.
std::string FolderText(std::string_view folder);

// A list of codes or characters: items up to the first empty one (at most 50), each cut to 6
// characters, each followed by ",". The same text is what is written.
std::string CodeListValue(std::string_view text);

// One letter format from "pattern,point,leading,trailing".
LetterFormat LetterFormatValue(char letter, std::string_view text);
// "000.0000,1,0,0" form of a letter format.
std::string LetterFormatText(const LetterFormat& format);

// "Use": 39 plotting options, items 1 and 2 on unless "0", the others only when "1"; the whole
// value "1,1" also turns on option 34. `use` is indexed 1..39.
void UseFlagsValue(std::string_view text, std::array<bool, kPlotOptionCount + 1>& use);
// "UseSyntax": 17 warnings, each on only when "1".
void SyntaxFlagsValue(std::string_view text, std::array<bool, kSyntaxWarningCount>& useSyntax);
// "1," or "0," per flag.
std::string FlagsText(const bool* flags, int count);

// "Highlight": 9 rules of letter, colour and bold, all cleared first.
std::array<HighlightRule, kHighlightRuleCount> HighlightValue(std::string_view text);
std::string HighlightText(const std::array<HighlightRule, kHighlightRuleCount>& rules);

// "Times": up to 7 pairs of a string (at most 6 characters) and minutes.
std::array<TimeString, kTimeStringCount> TimesValue(std::string_view text);
// Only pairs with a string, in order; empty when there are none.
std::string TimesText(const std::array<TimeString, kTimeStringCount>& times);

// "Macro1".."Macro6": search string (at most 10 characters), number, program number.
MacroCall MacroCallValue(std::string_view text);
// Empty for an empty row.
std::string MacroCallText(const MacroCall& row);

// The file name part of a path (after the last "/" or "\").
std::string FileNamePart(std::string_view path);
// A pre-processor name whose extension is ".VBS" in any case.
bool IsVbScriptName(std::string_view name);

}  // namespace varnek
