#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ini_file.h"
#include "format/format_observer.h"
#include "format/machine_format.h"

namespace varnek {

class Ui;

// The configuration dialog's fields. Every field edits one machine-file key, or one item of a
// comma-separated key ("Use" item 16, "HomeXYZ" item 2, letter "X" item 1 for its pattern), in
// the key's own text form; the machine file reader then turns the edited texts into a record,
// so the dialog applies exactly the rules a load applies, plus the few of its own below.
enum class FieldKind {
  Check,   // "1" on, "0" off
  Edit,    // free text
  Choice,  // one of `choices`, each a caption and the stored text
  Folder,  // a folder name, with a button that opens a folder chooser
  List,    // a list key ("GCodes"): its items, added and deleted one at a time
  Entry,   // one numbered entry of a list of texts ("ToolBox3" as "3="), edited in one field
  Colour,  // a stored colour number (0x00BBGGRR), picked with a colour chooser
  Font,    // a font: "name,size,bold,italic,underline,strike-out" over the font keys
};

struct FieldChoice {
  std::string_view caption;
  std::string_view stored;
};

struct ConfigField {
  std::string_view page;  // one of ConfigurationPages()
  std::string row;        // fields with the same row on a page stand on one line
  std::string label;      // the control's caption
  FieldKind kind = FieldKind::Edit;
  std::string key;  // machine-file key
  int item = 0;     // 1-based item of a comma list; 0 for the whole value
  std::vector<FieldChoice> choices;
  int maxLength = 0;       // 0: no limit
  bool upperCase = false;  // typed text is turned to upper case
  bool sorted = false;     // a List keeps its items in text order
  // The text shown for a stored text, and the stored text for what the user typed (the field's
  // own limits); null when the texts are the same.
  std::string (*shown)(std::string_view stored) = nullptr;
  std::string (*stored)(std::string_view shown) = nullptr;
};

// The items of a list key as the Syntax page shows them: up to the first empty item, each at
// most 6 characters, an item "'" after the first one standing for ",".
std::vector<std::string> ConfigListItems(std::string_view value);
// The list key's text for `items`: each item followed by ","; a "," item is written "'" and,
// since a first item "'" would mean itself, it never stands first.
std::string ConfigListText(const std::vector<std::string>& items);
// Puts a sorted list in order: by the text before the first digit, then by the number ("G2"
// before "G10", "9" before "19"), then by the whole text.
void SortConfigList(std::vector<std::string>& items);
// Adds a typed item to a list: cut to 6 characters, "," inside it dropped (a lone "," kept);
// nothing for an empty or repeated item, or beyond 50 items. A sorted list is put in order.
// False when nothing was added.
bool AddConfigListItem(std::vector<std::string>& items, std::string_view typed, bool sorted);

// The fourteen pages, in order: "Directories", "Format", ... "Views".
const std::vector<std::string_view>& ConfigurationPages();
// The help topic of a page ("idh_directories" ...).
std::string_view ConfigurationHelpTopic(std::string_view page);
// Every field of every page, in page order.
const std::vector<ConfigField>& ConfigurationFields();

// The dialog's working copy: the texts of every field, taken from a record and turned back into
// one. The record the copy came from is never changed.
class ConfigurationCopy {
public:
  ConfigurationCopy(const MachineFormat& format, std::string userDataDir);

  // The text the field shows.
  std::string Value(const ConfigField& field) const;
  // Takes what the user typed or chose; the field's own limits apply when the copy is turned
  // into a record.
  void SetValue(const ConfigField& field, std::string_view shown);
  // The edited record: every edited key read back with the reader's rules; what the dialog does
  // not show (the second letter table, the last run's values, the editor font, keys without a
  // control) stays as it was.
  MachineFormat Result() const;

private:
  MachineFormat m_original;
  std::string m_userDataDir;
  IniFile m_texts;
};

// "Link AutoCad" takes the link options from the dialog before it links: "Display Tool in
// AutoCad", "Use Subtract Solids" and "Rotary".
void TakeCadLinkOptions(MachineFormat& current, const MachineFormat& edited);

// "&Temporary": the edited record becomes the current one and the window follows it.
void ApplyConfiguration(MachineFormat& current, const MachineFormat& edited, FormatObserver* observer);

// "&Save": applies, then writes to the machine file only the keys whose text differs from what
// the record held before (and keys missing from the file). Comments and unknown keys stay; the
// file is replaced whole or not at all. False (after "Can't Open ini File: " + path) when the
// file cannot be read or written; the record keeps the changes.
bool SaveConfiguration(MachineFormat& current, const MachineFormat& edited, const std::string& path,
                       FormatObserver* observer, Ui& ui);

// Writes to `path` the keys whose saved text differs between `before` and `after`, and the keys
// of `after` that the file lacks.
bool SaveChangedKeys(const MachineFormat& before, const MachineFormat& after, const std::string& path,
                     Ui& ui);

}  // namespace varnek
