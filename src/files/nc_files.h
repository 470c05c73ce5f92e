#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"

namespace varnek {

class Editors;
class TextBuffer;
class Ui;
struct MachineFormat;

// What opening and saving programs needs of the machine format.
struct NcFileOptions {
  std::string extension = "nc";  // "NCExtension", without "."
  std::string folder;            // "NCPathName", with a trailing "/"
  std::string backupFolder;      // "BackupPathName"; empty: backups go beside the file
  bool saveBackup = false;       // "Save Backup Files"
  bool useRevisions = false;     // "Use Revisions"
  bool skipNulls = false;        // "Skip Null Characters"
  LineBreakStyle lineBreaks = LineBreakStyle::CrLf;  // "FileSaveStyle"
  char commentChar = '(';
  char endCommentChar = ')';  // '\0' when none
};

NcFileOptions NcFileOptionsFrom(const MachineFormat& format);

// One filter of a file dialog: caption and pattern ("NC Files (*.nc)", "*.nc").
struct FileFilter {
  std::string caption;
  std::string pattern;
};
// The filters of the NC file dialogs: NC files of the extension ("*" when it is empty), text
// files, all files.
std::vector<FileFilter> NcFileFilters(std::string_view extension);
// A name chosen in a save dialog: "." and the extension appended when the name has no "." and the
// extension is set and not "*".
std::string WithNcExtension(std::string_view name, std::string_view extension);

// The text of lines first..last of a buffer, each followed by the line break.
std::string BufferText(const TextBuffer& buffer, int first, int last, LineBreakStyle style,
                       bool skipEmptyLines = false);

// Reads a program file into an editor slot, replacing its text; the editor keeps its text when
// the file cannot be read. A file that does not exist gives false silently during start-up;
// otherwise a failure shows the system's file error text. The caret goes to line 1 and the
// modified flag is cleared.
bool LoadIntoEditor(Editors& editors, int slot, const std::string& path, const NcFileOptions& options, Ui& ui,
                    bool startup);

// Date stamp: in the first lines of the buffer (all of them when there are 10 or fewer, else the
// first 11) a line containing the comment start and "TDT " becomes the comment start, "TDT ",
// the stamp and the comment end. Caret, selection and view stay where they were. Gives the
// number of lines stamped.
int StampDate(TextBuffer& buffer, char commentChar, char endCommentChar, std::string_view stamp);

// Backup copy before a file is overwritten: into the backup folder under its own name, or beside
// it as the name without extension plus ".bak". A read-only backup is reported and skipped.
void MakeBackup(const std::string& path, const NcFileOptions& options, Ui& ui);

// The save of the main program (slot 1): read-only check, date stamp, backup, revision name,
// writing with the line-break style. `path` becomes the revision name when revisions are on.
// On success the buffer's modified flag is cleared. `stamp` is the date and time text
// ("date, time").
bool SaveFile(std::string& path, TextBuffer& buffer, const NcFileOptions& options, Ui& ui, std::string_view stamp);

// Save As after the name was chosen: backup, read-only check, writing.
bool SaveAsFile(const std::string& path, TextBuffer& buffer, const NcFileOptions& options, Ui& ui);

// Writes the selected lines to a file (backup first). Escape stops it and nothing is written.
bool SaveSelection(const std::string& path, TextBuffer& buffer, const NcFileOptions& options, Ui& ui);

// Inserts the lines of a file after the caret line (or at the end with `append`). The name is
// completed with the NC extension and folder.
bool MergeFile(std::string_view name, TextBuffer& buffer, const NcFileOptions& options, Ui& ui, bool append);

// Writes every non-empty line of an editor, each followed by a line break, and clears its
// modified flag.
bool WriteEditorFile(TextBuffer& buffer, const std::string& path, const NcFileOptions& options, Ui& ui);

// Texts shown by the file operations.
inline constexpr std::string_view kReadOnlyTarget = "Existing File is Read Only\r\nMust Save by Different Name";
inline constexpr std::string_view kReadOnlyBackup = "Error: Backup File is Set To Read Only";
inline constexpr std::string_view kNoLinesSelected = "No Lines Selected in Editor";

// The change notification of the open program: a folder change is reported to the user only
// when the file is newer than the age remembered at the last load or save, no question is open
// and no save happened in the last 4 seconds.
class ChangeWatch {
public:
  void Remember(long long age) { m_age = age; }
  long long age() const { return m_age; }
  // A save started: notifications are ignored until SaveWindowEnded.
  void SaveStarted() { m_saving = true; }
  void SaveWindowEnded() { m_saving = false; }
  bool saving() const { return m_saving; }
  // True when the user should be asked about a file of age `currentAge`.
  bool ShouldAsk(long long currentAge) const { return !m_saving && !m_handling && currentAge > m_age; }
  void SetHandling(bool handling) { m_handling = handling; }

private:
  long long m_age = 0;
  bool m_saving = false;
  bool m_handling = false;
};

}  // namespace varnek
