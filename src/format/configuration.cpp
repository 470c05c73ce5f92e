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
  next.fontName = original.fontName;
  next.fontSize = original.fontSize;
  next.fontStyle = original.fontStyle;
  next.fontColor = original.fontColor;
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

ConfigurationCopy::ConfigurationCopy(const MachineFormat& format, std::string userDataDir)
    : m_original(format), m_userDataDir(std::move(userDataDir)) {
  WriteMachineKeys(format, m_texts, format.machineName);
}

std::string ConfigurationCopy::Value(const ConfigField& field) const {
  const std::string text = m_texts.ReadString(kMachineSection, field.key, "");
  std::string value = field.item > 0 ? rawItem(text, field.item) : text;
  return field.shown != nullptr ? field.shown(value) : value;
}

void ConfigurationCopy::SetValue(const ConfigField& field, std::string_view shown) {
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
