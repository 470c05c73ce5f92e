#pragma once

#include <string>
#include <string_view>

#include "files/nc_files.h"

namespace varnek {

class Editors;
class Lexer;
class Ui;
struct MachineFormat;
struct RunFlags;

// The two programs of a twin-turret lathe: turret A in editor slot 1, turret B in slot 2, lined
// up line for line so that line n of both runs together. Two dialects: the Fanuc form keeps each
// turret in its own file and marks the meeting points with M codes from "FanucSyncStart" to 999;
// the Okuma form keeps both in one file, a "G13" line starting a turret A section and a "G14"
// line a turret B section, and marks the meeting points with P numbers.
struct TurretParts {
  Editors& editors;
  Lexer& lexer;  // comments and address values in the machine format's form
  const MachineFormat& format;
  Ui& ui;
  RunFlags& flags;
  int* plotLine = nullptr;  // the plot driver's next line, put back to 1 after a sync
};

// Texts shown by the twin-turret operations.
inline constexpr std::string_view kTurretEmptyFile = "Error: File Size = 0";
inline constexpr std::string_view kTurretNoSections = "No G13 or G14 Found";
inline constexpr std::string_view kTurretBBeforeA = "Found Sync Turret B Before Sync Turret A";
inline constexpr std::string_view kTurretUnmatchedP =
    "Unmatched P number in Syncronized Turret\r\nAborting Save";
inline constexpr std::string_view kTurretNoSectionsInEditor1 = "No Sections Found in Editor 1";

// Splits a one-file program into the two editors: a "G14" line switches to turret B, a "G13"
// line back to A; each line goes to its turret's editor and an empty line to the other one, so
// every line keeps its number. Then the two are lined up by their P numbers and both modified
// flags are cleared. False only when the file cannot be read; an empty file loads nothing.
bool SplitTurretFile(const TurretParts& parts, const std::string& path, bool skipNulls);
// The same on the bytes of a file that was read.
void SplitTurretText(const TurretParts& parts, std::string_view bytes, bool skipNulls);

// Loads the two programs the way the program's dialect keeps them: one Okuma file split in two
// (`pathB` empty), or each turret's own file into its slot; then "Sync Turrets". With a dialect
// that has no synchronisation marks the shorter program is filled with empty lines so that both
// run to their end. False when a file cannot be read.
bool LoadTurretPrograms(const TurretParts& parts, const std::string& pathA, const std::string& pathB,
                        const NcFileOptions& options);

// "Sync Turrets": by M codes in the Fanuc form, by P numbers in the Okuma form; nothing in any
// other form.
void SyncTurrets(const TurretParts& parts);
void SyncTurretsByP(const TurretParts& parts);
void SyncTurretsByM(const TurretParts& parts);

// Checks that the synchronisation numbers of letter 'P' or 'M' rise in each turret and that no
// number occurs twice in one turret; each finding is a warning, and Cancel ends the check with
// false (and sets the abort flag).
bool CheckSyncNumbers(const TurretParts& parts, char letter);

// Joins the two editors into the text of one Okuma file: turret A's sections in their order with
// each turret B section placed by its P number; empty lines are left out. False (after the
// message) when a section has no P number or a turret B section's numbers are not all in one
// turret A section, or when a warning of the number check was cancelled.
bool JoinTurretText(const TurretParts& parts, LineBreakStyle style, std::string& text);

// "&Save NC" of the Okuma form: JoinTurretText written to `path` (never half written); both
// modified flags cleared. False when nothing was written.
bool JoinTurretFile(const TurretParts& parts, const std::string& path, const NcFileOptions& options);

}  // namespace varnek
