#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

class IniFile;
struct PlugIn;

// The plug-in list of "varnek.ini": section "Plug-Ins", one key per entry, in file order; the key
// is the entry's name (its menu caption), the value the program file, a comma and the parameter.
// The program file is everything before the first comma, the parameter everything after it, so a
// parameter may hold commas of its own (a program path may not).
inline constexpr std::string_view kPlugInSection = "Plug-Ins";

// The entries of the section as written, at most seven (later keys are not read), including the
// ones whose program is missing.
std::vector<PlugIn> ReadPlugIns(const IniFile& ini);

// The section anew: erased, then one key per named entry, in order, at most seven. Entries
// without a name are not stored, nor a name the file could not give back as written (one holding
// "=", or beginning with "[", ";" or "#"), nor a second entry of the same name (names are keys and
// compared without regard to case: the first one is kept). Names and values are stored without
// their outer blanks, as the file reads them back.
void WritePlugIns(IniFile& ini, const std::vector<PlugIn>& entries);

// Whether WritePlugIns stores an entry of this name (its outer blanks aside).
bool StorablePlugInName(std::string_view name);

// The status shown beside an entry: "OK" when it has a name and its program file exists, "Not
// Found" when the program file does not exist, nothing when neither a name nor a file is given
// (a file without a name is not stored: nothing either).
enum class PlugInStatus { Empty, Ok, NotFound };
PlugInStatus StatusOfPlugIn(const PlugIn& entry, bool (*fileExists)(const std::string&));
std::string_view PlugInStatusText(PlugInStatus status);

// The program file of an entry as a path of this system ("\" read as "/").
std::string PlugInProgram(const PlugIn& entry);

// What running an entry does, decided by its program's file name in upper case, with or without
// the extension ".EXE" (a Linux program has none):
//  - "CNC QUILL-V" named "CNC QUILL-V": the program's own APT editor window opens;
//  - "TOOLLIST" named "PRINT TOOL LIST": nothing is started;
//  - "VNSCRIPT": the program becomes the external script host and the link to it opens;
//  - anything else: the program is started.
enum class PlugInAction { AptEditor, Nothing, ScriptHost, StartProgram };
PlugInAction ActionOfPlugIn(const PlugIn& entry);

}  // namespace varnek
