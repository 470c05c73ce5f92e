#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

// Line breaks written when a program is saved ("FileSaveStyle"): 1 CR LF, 2 CR, 3 LF.
enum class LineBreakStyle : int { CrLf = 1, Cr = 2, Lf = 3 };
// The style for a stored "FileSaveStyle" value; anything but 2 and 3 is CR LF.
LineBreakStyle LineBreakStyleFrom(int value);
std::string_view LineBreakText(LineBreakStyle style);

// Splits file bytes into lines at CR LF, LF or a lone CR (mixed freely). A final line break does
// not start another line. With `skipNulls` every NUL byte is dropped.
std::vector<std::string> SplitLines(std::string_view bytes, bool skipNulls);

// Reads a whole file. On failure `error` holds the system's reason and false is returned.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Writes `bytes` so that the target is either the old file or the complete new one: the bytes go
// to a temporary file beside the target, which is then renamed over it. The permissions of an
// existing target are kept.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error);

// The system's text for a failed open, as shown to the user.
std::string FileErrorText(const std::string& path, const std::string& reason);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// A file whose write permission is off for its owner counts as read-only.
bool IsReadOnlyFile(const std::string& path);
// Last-write time in nanoseconds since 1970; 0 when the file is missing.
long long FileAge(const std::string& path);

}  // namespace varnek
