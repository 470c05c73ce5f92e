#pragma once

#include <string>

namespace varnek {

class Context;

// The filter and default extension of the APT Output save dialog.
inline constexpr const char* kAptFileFilter = "APT Files (*.APT)|*.APT|Text files (*.TXT)|*.TXT";
inline constexpr const char* kAptDefaultExtension = "APT";

// The APT Output command once its file is chosen: creates the file (replacing one that exists),
// writes the header, resets the plot and plots the selected lines of the NC editor (when the
// selection spans more than one line) or the whole program with APT output on, writes "FINI",
// switches APT output off, closes the file and shows "Closed APT Output File". When the file
// cannot be created nothing is plotted; when writing fails the plot stops, APT output is off and
// the old file (if any) is kept. Both failures are told with `Inform`. True when the file was
// written.
bool RunAptOutput(Context& ctx, const std::string& path);
// The same into a file already opened (or a stream attached, such as standard output).
class LineFile;
bool RunAptOutput(Context& ctx, LineFile& file);

// The message for an APT file that could not be created or written.
std::string AptFileErrorText(const std::string& path, const std::string& reason);

}  // namespace varnek
