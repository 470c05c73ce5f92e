/*
 * Pure string helpers that put stored program paths into "/" form and derive names from them, with
 * no state shared between calls. CompletePath chains SlashPath, ReduceDoubledSeparators,
 * FileNamePart, HasFolder and WithTrailingSlash to turn a bare program name into a full path.
 * BackupName and RevisionName build on FileExtension and FolderPart to name the copies made before
 * a save. The returned string views point into the argument, so the caller's string must outlive
 * them.
 */
#include "files/paths.h"

#include "base/text.h"

namespace varnek {

std::string SlashPath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string ReduceDoubledSeparators(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    // The `i > 1` test leaves the first two characters alone, so a leading "//" survives; in
    // "a//b" the '/' at index 2 follows a '/' and is dropped, giving "a/b".
    if (i > 1 && path[i] == '/' && path[i - 1] == '/') continue;
    out.push_back(path[i]);
  }
  return out;
}

bool HasFolder(std::string_view name) {
  // A name starting with "~" counts as having a folder, so CompletePath puts no folder in front of
  // it.
  return name.find('/') != std::string_view::npos || (!name.empty() && name.front() == '~');
}

std::string ExpandHome(std::string_view path, std::string_view home) {
  if (path == "~") return std::string(home);
  if (path.size() >= 2 && path[0] == '~' && path[1] == '/') {
    return WithTrailingSlash(home) + std::string(path.substr(2));
  }
  return std::string(path);
}

std::string WithTrailingSlash(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  return out;
}

std::string_view FileNamePart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view FileExtension(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  // The dot is searched only in the file name part, so "dir.v2/part" has no extension, while
  // ".profile" is all extension and has an empty stem.
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view FileStem(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  return name.substr(0, name.size() - FileExtension(name).size());
}

std::string CompletePath(std::string_view name, std::string_view extension, std::string_view folder) {
  std::string path = ReduceDoubledSeparators(SlashPath(name));
  std::string ext(extension);
  // "nc" becomes ".nc"; an extension that already holds a dot anywhere is used unchanged, and an
  // empty one appends nothing.
  if (!ext.empty() && ext.find('.') == std::string::npos) ext.insert(ext.begin(), '.');
  // For example, name "part", extension "nc" and folder "progs" give "part.nc" and then
  // "progs/part.nc"; a name "part.old" keeps its own extension.
  if (FileNamePart(path).find('.') == std::string_view::npos) path += ext;
  if (!HasFolder(path)) path = WithTrailingSlash(SlashPath(folder)) + path;
  return path;
}

std::string BackupName(std::string_view path) {
  // Without an extension the ".bak" is simply appended: "a/b" gives "a/b.bak".
  return std::string(path.substr(0, path.size() - FileExtension(path).size())) + ".bak";
}

std::string RevisionName(std::string_view path) {
  const std::string_view folder = FolderPart(path);
  const std::string_view name = FileNamePart(path);
  const size_t last = name.rfind('.');
  if (last == std::string_view::npos) return std::string(path) + ".0";
  // The `last == 0` guard stops `last - 1` from wrapping around, which would search the whole name
  // and find the same dot again.
  const size_t previous = last == 0 ? std::string_view::npos : name.rfind('.', last - 1);
  if (previous != std::string_view::npos) {
    const std::string_view number = name.substr(previous + 1, last - previous - 1);
    // Fewer than 10 digits keeps the number and its successor within int; "part.7.nc" gives
    // "part.8.nc", while "part.v.nc" falls through to "part.v.0.nc".
    bool digits = !number.empty() && number.size() < 10;
    for (char c : number) digits = digits && c >= '0' && c <= '9';
    if (digits) {
      const int next = ParseInt(number, 0) + 1;
      return std::string(folder) + std::string(name.substr(0, previous + 1)) + std::to_string(next) +
             std::string(name.substr(last));
    }
  }
  return std::string(folder) + std::string(name.substr(0, last)) + ".0" + std::string(name.substr(last));
}

bool IsDrawingFile(std::string_view path) {
  const std::string_view ext = FileExtension(path);
  return EqualsNoCase(ext, ".CDL") || EqualsNoCase(ext, ".DXF") || EqualsNoCase(ext, ".IGS");
}

}  // namespace varnek
