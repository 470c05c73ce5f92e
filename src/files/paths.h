#pragma once

#include <string>
#include <string_view>

namespace varnek {

// Paths as the system stores and writes them. A stored path may use "\" as the folder separator;
// it is read with "/" in its place. A name "has a folder" when it contains "/" or starts with "~".

// "\" replaced by "/".
std::string SlashPath(std::string_view path);
// Doubled separators after the first character reduced to one ("a//b" -> "a/b"; a leading "//"
// stays).
std::string ReduceDoubledSeparators(std::string_view path);
bool HasFolder(std::string_view name);
// A leading "~/" (or a lone "~") replaced by the home folder.
std::string ExpandHome(std::string_view path, std::string_view home);
// The folder with a trailing "/" (empty stays empty).
std::string WithTrailingSlash(std::string_view folder);

// The part after the last "/".
std::string_view FileNamePart(std::string_view path);
// Everything up to and including the last "/"; empty when there is none.
std::string_view FolderPart(std::string_view path);
// The file name part without its extension.
std::string_view FileStem(std::string_view path);
// The extension of the file name part with its "." ("" when it has none).
std::string_view FileExtension(std::string_view path);

// Completes a program name: doubled separators reduced, the extension (a "." put in front when
// it lacks one) appended when the file name part has no ".", and the folder put in front when
// the name has none.
std::string CompletePath(std::string_view name, std::string_view extension, std::string_view folder);

// Backup name of a program: the path without its extension plus ".bak".
std::string BackupName(std::string_view path);

// The next revision name: "part" -> "part.0", "part.nc" -> "part.0.nc", "part.0.nc" -> "part.1.nc".
std::string RevisionName(std::string_view path);

// True when the name ends in ".CDL", ".DXF" or ".IGS" in any case: a drawing, not a program.
bool IsDrawingFile(std::string_view path);

}  // namespace varnek
