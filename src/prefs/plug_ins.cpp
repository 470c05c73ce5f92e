/*
 * Reads, checks and stores the plug-in entries of the preferences file, and decides each entry's
 * status and run action. ReadPlugIns splits each value at its first comma into program and
 * argument. WritePlugIns applies StorablePlugInName and a case-blind duplicate check before
 * writing. StatusOfPlugIn and ActionOfPlugIn both work on the trimmed, slash-converted program
 * path from PlugInProgram.
 */
#include "prefs/plug_ins.h"

#include <algorithm>

#include "base/ini_file.h"
#include "base/text.h"
#include "files/paths.h"
#include "prefs/preferences.h"

namespace varnek {

namespace {

// Trims spaces and tabs only; a text of blanks alone gives an empty view. The result points into
// text, so it must not outlive it.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<PlugIn> ReadPlugIns(const IniFile& ini) {
  std::vector<PlugIn> entries;
  for (const std::string& key : ini.ReadSection(kPlugInSection)) {
    // The cap counts keys read, whether or not their program exists.
    if (static_cast<int>(entries.size()) >= kMaxPlugIns) break;
    const std::string value = ini.ReadString(kPlugInSection, key, "");
    const size_t comma = value.find(',');
    PlugIn entry;
    entry.caption = key;
    entry.file = std::string(trimmed(std::string_view(value).substr(0, comma)));
    // Without a comma the whole value is the file, because substr(0, npos) takes it all, and the
    // argument stays empty.
    if (comma != std::string::npos)
      entry.argument = std::string(trimmed(std::string_view(value).substr(comma + 1)));
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool StorablePlugInName(std::string_view name) {
  name = trimmed(name);
  if (name.empty() || name.find('=') != std::string_view::npos) return false;
  return name.front() != '[' && name.front() != ';' && name.front() != '#';
}

void WritePlugIns(IniFile& ini, const std::vector<PlugIn>& entries) {
  ini.EraseSection(kPlugInSection);
  std::vector<std::string> stored;
  for (const PlugIn& entry : entries) {
    if (static_cast<int>(stored.size()) >= kMaxPlugIns) break;
    if (!StorablePlugInName(entry.caption)) continue;
    const std::string name(trimmed(entry.caption));
    const std::string upper = UpperText(name);
    // Names are compared in upper case, so "Tool" after "TOOL" is skipped; the first spelling is
    // the one stored.
    if (std::find(stored.begin(), stored.end(), upper) != stored.end()) continue;
    stored.push_back(upper);
    ini.WriteString(kPlugInSection, name,
                    std::string(trimmed(entry.file)) + "," + std::string(trimmed(entry.argument)));
  }
}

std::string PlugInProgram(const PlugIn& entry) {
  return SlashPath(trimmed(entry.file));
}

PlugInStatus StatusOfPlugIn(const PlugIn& entry, bool (*fileExists)(const std::string&)) {
  const std::string program = PlugInProgram(entry);
  const bool named = !trimmed(entry.caption).empty();
  if (!named && program.empty()) return PlugInStatus::Empty;
  // A null fileExists makes every entry with a program NotFound.
  const bool found = !program.empty() && fileExists != nullptr && fileExists(program);
  if (!found) return PlugInStatus::NotFound;
  // A program that is found but has no name counts as Empty, since WritePlugIns would not store
  // it.
  return named ? PlugInStatus::Ok : PlugInStatus::Empty;
}

std::string_view PlugInStatusText(PlugInStatus status) {
  switch (status) {
    case PlugInStatus::Ok:
      return "OK";
    case PlugInStatus::NotFound:
      return "Not Found";
    case PlugInStatus::Empty:
      break;
  }
  return {};
}

PlugInAction ActionOfPlugIn(const PlugIn& entry) {
  std::string program = UpperText(FileNamePart(PlugInProgram(entry)));
  // The size check keeps a bare ".EXE" from being cut to nothing.
  if (program.size() > 4 && program.ends_with(".EXE")) program.resize(program.size() - 4);
  const std::string name = UpperText(trimmed(entry.caption));
  if (program == "CNC QUILL-V" && name == "CNC QUILL-V") return PlugInAction::AptEditor;
  if (program == "TOOLLIST" && name == "PRINT TOOL LIST") return PlugInAction::Nothing;
  if (program == "VNSCRIPT") return PlugInAction::ScriptHost;
  return PlugInAction::StartProgram;
}

}  // namespace varnek
