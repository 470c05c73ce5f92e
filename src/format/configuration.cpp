// The configuration dialog's working copy, and applying or saving what it edited.
#include "format/configuration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/ui.h"
#include "format/machine_file.h"
#include "format/machine_values.h"

namespace varnek {

namespace {

std::vector<std::string> splitItems(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    items.emplace_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

std::string rawItem(std::string_view text, int n) {
  const std::vector<std::string> items = splitItems(text);
  return n >= 1 && n <= static_cast<int>(items.size()) ? items[static_cast<size_t>(n - 1)] : std::string();
}

// Item n of a comma list replaced; a "," typed into the item is dropped, as it would split it.
std::string withItem(std::string_view text, int n, std::string_view value) {
  std::vector<std::string> items = text.empty() ? std::vector<std::string>{} : splitItems(text);
  if (static_cast<int>(items.size()) < n) items.resize(static_cast<size_t>(n));
  std::string item(value);
  item.erase(std::remove(item.begin(), item.end(), ','), item.end());
  items[static_cast<size_t>(n - 1)] = item;
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out;
}

// A font field edits the keys of one font: "FontName", "FontSize", "FontStyle" ("1" or "0" for
// bold, italic, underline, strike-out) for the editor; "PrintFontName", "PrintFontSize",
// "PrintFontStyle" ("[fsBold,fsItalic]") for the printer. Its text is
// "name,size,bold,italic,underline,strike-out".
std::string fontPrefix(const ConfigField& field) {
  return field.key.substr(0, field.key.size() - 4);  // without "Name"
}

std::string fontText(const IniFile& texts, const ConfigField& field) {
  const std::string prefix = fontPrefix(field);
  const std::string style = texts.ReadString(kMachineSection, prefix + "Style", "");
  std::string flags;
  if (prefix == "Font") {
    for (int i = 1; i <= 4; ++i) flags += rawItem(style, i) == "1" ? ",1" : ",0";
  } else {
    flags += style.find("fsBold") != std::string::npos ? ",1" : ",0";
    flags += style.find("fsItalic") != std::string::npos ? ",1,0,0" : ",0,0,0";
  }
  // A "," inside the name would split the text: names never hold one.
  std::string name = texts.ReadString(kMachineSection, field.key, "");
  name.erase(std::remove(name.begin(), name.end(), ','), name.end());
  return name + "," + texts.ReadString(kMachineSection, prefix + "Size", "") + flags;
}

void setFont(IniFile& texts, const ConfigField& field, std::string_view text) {
  const std::string prefix = fontPrefix(field);
  const std::string name = rawItem(text, 1);
  if (name.empty()) return;  // no font chosen: the keys stay
  texts.WriteString(kMachineSection, field.key, name);
  texts.WriteString(kMachineSection, prefix + "Size",
                    std::to_string(std::max(1, ParseInt(rawItem(text, 2), 12))));
  const auto on = [&text](int i) { return rawItem(text, i) == "1"; };
  std::string style;
  if (prefix == "Font") {
    for (int i = 3; i <= 6; ++i) style += std::string(i > 3 ? "," : "") + (on(i) ? "1" : "0");
  } else {
    style = std::string("[") + (on(3) ? "fsBold" : "") + (on(4) ? ",fsItalic" : "") + "]";
  }
  texts.WriteString(kMachineSection, prefix + "Style", style);
}

// What the dialog does not edit comes from the record it was opened on.
void keepUnedited(MachineFormat& next, const MachineFormat& original) {
  next.letters2 = original.letters2;
  next.machineName = original.machineName;
  next.gAndL = original.gAndL;
  next.multiCommentChar = original.multiCommentChar;
  next.pickTolerance = original.pickTolerance;
  next.maxClip = original.maxClip;
  next.scheme = original.scheme;
  next.solidCursor = original.solidCursor;
  next.noSyncEditors = original.noSyncEditors;
  next.autoCadProbe = original.autoCadProbe;
  next.defaultScript = original.defaultScript;
  next.cadFile = original.cadFile;
  next.ncFile = original.ncFile;
  next.ncFile1 = original.ncFile1;
  next.ncFile2 = original.ncFile2;
  next.windowState = original.windowState;
  next.startWidth = original.startWidth;
  next.startHeight = original.startHeight;
  next.startLeft = original.startLeft;
  next.startTop = original.startTop;
}

// What the window does after the settings changed: the effects of a load, except opening files.
void notifyApplied(const MachineFormat& before, const MachineFormat& f, FormatObserver* observer) {
  if (observer == nullptr) return;
  FormatObserver& o = *observer;
  o.AnimationSpeedChanged(f.plotSpeed, f.plotSpeedFactor);
  o.SecondEditorShown(f.twinEditors);
  o.EditorFontChanged(f);
  o.SystemTypeApplied(f.systemType);
  o.FlashTimerEnabled(f.Use(kOptFlashPathElement));
  o.FolderWatchEnabled(f.notifyEditor);
  o.PreProcessorChanged(f.customScript, f.customType);
  o.FormatLoaded(f);
  if (f.toolLibName != before.toolLibName) o.ToolListChanged(f.toolLibName);
}

bool loadExisting(IniFile& ini, const std::string& path, Ui& ui) {
  if (ini.Load(path) || ini.Load(path)) return true;
  ui.Inform("Can't Open ini File: " + path);
  return false;
}

}  // namespace

// Codes in the order a reader looks for them: by the text before the first digit, then by the
// number ("G2" before "G10"), then by the whole text.
bool codeBefore(const std::string& a, const std::string& b) {
  const size_t da = std::min(a.find_first_of("0123456789"), a.size());
  const size_t db = std::min(b.find_first_of("0123456789"), b.size());
  if (const int c = a.compare(0, da, b, 0, db); c != 0) return c < 0;
  const auto number = [](const std::string& s, size_t from) {
    size_t start = s.find_first_not_of('0', from);
    size_t end = s.find_first_not_of("0123456789", from);
    if (end == std::string::npos) end = s.size();
    if (start == std::string::npos || start > end) start = end;
    return std::string_view(s).substr(start, end - start);
  };
  const std::string_view na = number(a, da), nb = number(b, db);
  if (na.size() != nb.size()) return na.size() < nb.size();
  if (na != nb) return na < nb;
  return a < b;
}

void SortConfigList(std::vector<std::string>& items) {
  std::stable_sort(items.begin(), items.end(), codeBefore);
}

std::vector<std::string> ConfigListItems(std::string_view value) {
  std::vector<std::string> items;
  const std::string text = CodeListValue(value);
  for (int n = 1;; ++n) {
    std::string item = rawItem(text, n);
    if (item.empty()) return items;
    items.push_back(n > 1 && item == "'" ? std::string(",") : item);
  }
}

std::string ConfigListText(const std::vector<std::string>& items) {
  std::vector<std::string> ordered = items;
  if (ordered.size() > 1 && ordered[0] == ",") std::swap(ordered[0], ordered[1]);
  std::string out;
  for (size_t i = 0; i < ordered.size(); ++i) {
    if (ordered[i].empty() || (i == 0 && ordered[i] == ",")) continue;
    out += (i > 0 && ordered[i] == "," ? std::string("'") : ordered[i]) + ",";
  }
  return out;
}

bool AddConfigListItem(std::vector<std::string>& items, std::string_view typed, bool sorted) {
  std::string item(typed);
  if (item != ",") item.erase(std::remove(item.begin(), item.end(), ','), item.end());
  if (item.size() > 6) item.resize(6);
  // A lone "," can only follow another item; an empty item would end the list.
  if (item.empty() || (item == "," && items.empty())) return false;
  if (std::find(items.begin(), items.end(), item) != items.end()) return false;
  if (items.size() >= 50) return false;
  items.push_back(item);
  if (sorted) SortConfigList(items);
  return true;
}

ConfigurationCopy::ConfigurationCopy(const MachineFormat& format, std::string userDataDir)
    : m_original(format), m_userDataDir(std::move(userDataDir)) {
  WriteMachineKeys(format, m_texts, format.machineName);
  WriteEditorFontKeys(format, m_texts);
}

std::string ConfigurationCopy::Value(const ConfigField& field) const {
  if (field.kind == FieldKind::Font) return fontText(m_texts, field);
  const std::string text = m_texts.ReadString(kMachineSection, field.key, "");
  std::string value = field.item > 0 ? rawItem(text, field.item) : text;
  return field.shown != nullptr ? field.shown(value) : value;
}

void ConfigurationCopy::SetValue(const ConfigField& field, std::string_view shown) {
  if (field.kind == FieldKind::Font) return setFont(m_texts, field, shown);
  std::string value(shown);
  if (field.maxLength > 0 && value.size() > static_cast<size_t>(field.maxLength))
    value.resize(field.maxLength);
  if (field.upperCase) value = UpperText(value);
  if (field.stored != nullptr) value = field.stored(value);
  if (field.item > 0) value = withItem(m_texts.ReadString(kMachineSection, field.key, ""), field.item, value);
  m_texts.WriteString(kMachineSection, field.key, value);
}

MachineFormat ConfigurationCopy::Result() const {
  MachineFormat next;
  ReadMachineKeys(next, m_texts, m_userDataDir);
  keepUnedited(next, m_original);
  // The solid modeller options are cleared by a load, but here they are the user's choice.
  const std::string use = m_texts.ReadString(kMachineSection, "Use", "");
  next.use[kOptMoveAssembly] = rawItem(use, kOptMoveAssembly) == "1";
  next.use[kOptCutPartInSolidModeller] = rawItem(use, kOptCutPartInSolidModeller) == "1";
  return next;
}

void TakeCadLinkOptions(MachineFormat& current, const MachineFormat& edited) {
  for (int option : {kOptDisplayToolInCad, kOptSubtractSolids, kOptRotary})
    current.use[option] = edited.use[option];
}

void ApplyConfiguration(MachineFormat& current, const MachineFormat& edited, FormatObserver* observer) {
  const MachineFormat before = current;
  current = edited;
  notifyApplied(before, current, observer);
}

bool SaveChangedKeys(const MachineFormat& before, const MachineFormat& after, const std::string& path,
                     Ui& ui) {
  IniFile file;
  if (!loadExisting(file, path, ui)) return false;
  IniFile was, now;
  const std::string name = FileNamePart(path);
  WriteMachineKeys(before, was, name);
  WriteMachineKeys(after, now, name);
  for (const std::string& key : now.ReadSection(kMachineSection)) {
    const std::string value = now.ReadString(kMachineSection, key, "");
    if (!file.ValueExists(kMachineSection, key) || was.ReadString(kMachineSection, key, "") != value)
      file.WriteString(kMachineSection, key, value);
  }
  // A key the record no longer writes (a cleared tool-box command, no time strings) is emptied,
  // so that the next load does not bring the old value back.
  for (const std::string& key : was.ReadSection(kMachineSection)) {
    if (!now.ValueExists(kMachineSection, key) && !file.ReadString(kMachineSection, key, "").empty())
      file.WriteString(kMachineSection, key, "");
  }
  // The editor font is no part of a full save: its keys are written only when they changed.
  IniFile fontWas, fontNow;
  WriteEditorFontKeys(before, fontWas);
  WriteEditorFontKeys(after, fontNow);
  for (const std::string& key : fontNow.ReadSection(kMachineSection)) {
    const std::string value = fontNow.ReadString(kMachineSection, key, "");
    if (fontWas.ReadString(kMachineSection, key, "") != value) file.WriteString(kMachineSection, key, value);
  }
  if (file.Save(path)) return true;
  ui.Inform("Can't Open ini File: " + path);
  return false;
}

bool SaveConfiguration(MachineFormat& current, const MachineFormat& edited, const std::string& path,
                       FormatObserver* observer, Ui& ui) {
  const MachineFormat before = current;
  ApplyConfiguration(current, edited, observer);
  return SaveChangedKeys(before, current, path, ui);
}

}  // namespace varnek
