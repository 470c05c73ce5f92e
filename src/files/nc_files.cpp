/*
 * Loads, merges and saves NC programs between files and editor text buffers, using options that
 * NcFileOptionsFrom takes from the machine format. Every write joins the buffer's lines with the
 * chosen line break (BufferText or an inline loop) and goes through WriteFileAtomic. A write first
 * refuses a read-only target, and results are shown through Ui prompts and messages. SaveFile also
 * rewrites the comment-plus-"TDT " lines near the top, copies the old file to a backup when asked,
 * and can switch to a revision name before writing.
 */
#include "files/nc_files.h"

#include <algorithm>

#include "base/text_buffer.h"
#include "base/ui.h"
#include "files/paths.h"
#include "format/machine_format.h"
#include "nc/program_text.h"

namespace varnek {

NcFileOptions NcFileOptionsFrom(const MachineFormat& format) {
  NcFileOptions options;
  options.extension = format.ncExtension;
  options.folder = format.ncPathName;
  options.backupFolder = format.backupPathName;
  options.lineBreaks = LineBreakStyleFrom(format.fileSaveStyle);
  options.saveBackup = format.Use(kOptSaveBackup);
  options.useRevisions = format.Use(kOptUseRevisions);
  options.skipNulls = format.Use(kOptSkipNulls);
  options.commentChar = format.commentChar;
  options.endCommentChar = format.endCommentChar;
  return options;
}

std::vector<FileFilter> NcFileFilters(std::string_view extension) {
  // An empty extension becomes "*", so the first filter is "*.*".
  const std::string ext = extension.empty() ? std::string("*") : std::string(extension);
  return {{"NC Files (*." + ext + ")", "*." + ext},
          {"Text files (*.TXT)", "*.TXT"},
          {"All files (*.*)", "*.*"}};
}

std::string WithNcExtension(std::string_view name, std::string_view extension) {
  std::string out(name);
  // "PART" with "NC" becomes "PART.NC"; a name whose file part already has a dot, such as
  // "PART.TXT", is left alone.
  if (FileNamePart(out).find('.') == std::string_view::npos && !extension.empty() && extension != "*") {
    out += '.';
    out += extension;
  }
  return out;
}

std::string BufferText(const TextBuffer& buffer, int first, int last, LineBreakStyle style, bool skipEmptyLines) {
  const std::string_view eol = LineBreakText(style);
  first = std::max(first, 1);
  // The range is clamped to the buffer; when last is below first the result is empty.
  last = std::min(last, buffer.LineCount());
  size_t size = 0;
  // The size is summed first so the string is reserved once; with skipEmptyLines this can reserve
  // more than is used.
  for (int n = first; n <= last; ++n) size += buffer.GetLine(n).size() + eol.size();
  std::string text;
  text.reserve(size);
  for (int n = first; n <= last; ++n) {
    const std::string_view line = buffer.GetLine(n);
    if (skipEmptyLines && line.empty()) continue;
    text += line;
    text += eol;
  }
  return text;
}

bool LoadIntoEditor(Editors& editors, int slot, const std::string& path, const NcFileOptions& options, Ui& ui,
                    bool startup) {
  TextBuffer* buffer = editors.Slot(slot);
  if (buffer == nullptr) return false;
  // At startup a missing file fails quietly, with no message.
  if (startup && !FileExists(path)) return false;
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) {
    ui.Inform(FileErrorText(path, error));
    return false;
  }
  std::vector<std::string> lines = SplitLines(bytes, options.skipNulls);
  // Swapping with an empty string frees the file bytes, and later each line, as soon as it is
  // copied, so the text is not held twice.
  std::string().swap(bytes);
  editors.ClearText(slot);
  buffer->BeginUndoGroup();
  for (size_t i = 0; i < lines.size(); ++i) {
    buffer->InsertLine(static_cast<int>(i) + 1, lines[i]);
    std::string().swap(lines[i]);
  }
  buffer->EndUndoGroup();
  buffer->SetCaret(1, 0);
  buffer->SetTopVisibleLine(1);
  buffer->SetModified(false);
  return true;
}

int StampDate(TextBuffer& buffer, char commentChar, char endCommentChar, std::string_view stamp) {
  std::string directive(1, commentChar);
  directive += "TDT ";
  const int count = buffer.LineCount();
  // Looks at most at the first 11 lines.
  const int last = count <= 10 ? count : 11;
  const bool selection = buffer.HasSelection();
  const int caretLine = buffer.CaretLine();
  const int caretColumn = buffer.CaretColumn();
  const int top = buffer.TopVisibleLine();
  int stamped = 0;
  for (int n = 1; n <= last; ++n) {
    if (buffer.GetLine(n).find(directive) == std::string_view::npos) continue;
    std::string text = directive;
    text += stamp;
    if (endCommentChar != '\0') text += endCommentChar;
    // The whole line is replaced by the directive, the stamp and the end comment character; any
    // text around the directive is lost.
    buffer.SetLine(n, text);
    ++stamped;
  }
  if (stamped > 0) {
    // The caret is put back only when there is no selection; the top visible line is always put
    // back.
    if (!selection) buffer.SetCaret(caretLine, caretColumn);
    buffer.SetTopVisibleLine(top);
  }
  return stamped;
}

void MakeBackup(const std::string& path, const NcFileOptions& options, Ui& ui) {
  if (!FileExists(path)) return;
  std::string backup;
  if (!options.backupFolder.empty()) {
    // With a backup folder the copy keeps the file's own name there; otherwise BackupName chooses
    // it.
    backup = WithTrailingSlash(options.backupFolder) + std::string(FileNamePart(path));
  } else {
    backup = BackupName(path);
  }
  if (IsReadOnlyFile(backup)) {
    ui.Inform(kReadOnlyBackup);
    return;
  }
  std::string bytes, error;
  // If the old file cannot be read, no backup is made and nothing is reported.
  if (!ReadFileBytes(path, bytes, error)) return;
  // The copy is written whole or not at all, like every save.
  WriteFileAtomic(backup, bytes, error);
}

namespace {

bool writeProgram(const std::string& path, const TextBuffer& buffer, LineBreakStyle style) {
  std::string error;
  return WriteFileAtomic(path, BufferText(buffer, 1, buffer.LineCount(), style), error);
}

}  // namespace

bool SaveFile(std::string& path, TextBuffer& buffer, const NcFileOptions& options, Ui& ui, std::string_view stamp) {
  ui.SetPrompt("Save NC File");
  if (FileExists(path) && IsReadOnlyFile(path)) {
    ui.Inform(kReadOnlyTarget);
    ui.ClearPrompt();
    return false;
  }
  // Stamps the text, then backs up the old file before it is overwritten. With revisions, `path`
  // is changed to the revision name before writing, so the caller gets the name actually written.
  StampDate(buffer, options.commentChar, options.endCommentChar, stamp);
  if (options.saveBackup) MakeBackup(path, options, ui);
  if (options.useRevisions) path = RevisionName(path);
  if (!writeProgram(path, buffer, options.lineBreaks)) {
    ui.SetPrompt("Error Saving:" + path);
    return false;
  }
  buffer.SetModified(false);
  ui.SetPrompt("Saved NC:" + path);
  return true;
}

bool SaveAsFile(const std::string& path, TextBuffer& buffer, const NcFileOptions& options, Ui& ui) {
  // Unlike SaveFile, the backup comes before the read-only check, and no date stamp is written.
  if (options.saveBackup) MakeBackup(path, options, ui);
  if (FileExists(path) && IsReadOnlyFile(path)) {
    ui.Inform(kReadOnlyTarget);
    ui.ClearPrompt();
    return false;
  }
  if (!writeProgram(path, buffer, options.lineBreaks)) {
    ui.SetPrompt("Error Saving:" + path);
    return false;
  }
  buffer.SetModified(false);
  ui.SetPrompt("Saved NC: " + path);
  return true;
}

bool SaveSelection(const std::string& path, TextBuffer& buffer, const NcFileOptions& options, Ui& ui) {
  ui.SetPrompt("Saving Selection");
  const int first = buffer.HasSelection() ? buffer.SelectionFirstLine() : buffer.CaretLine();
  const int last = buffer.HasSelection() ? buffer.SelectionLastLine() : buffer.CaretLine();
  // When the first and last lines are the same, including when there is no selection, nothing is
  // saved.
  if (first == last) {
    ui.Inform(kNoLinesSelected);
    return false;
  }
  if (options.saveBackup) MakeBackup(path, options, ui);
  if (FileExists(path) && IsReadOnlyFile(path)) {
    ui.Inform(kReadOnlyTarget);
    ui.ClearPrompt();
    return false;
  }
  const std::string_view eol = LineBreakText(options.lineBreaks);
  std::string text;
  for (int n = first; n <= last; ++n) {
    // Escape stops the save before anything is written.
    if (ui.CheckEscape()) return false;
    text += buffer.GetLine(n);
    text += eol;
  }
  std::string error;
  if (!WriteFileAtomic(path, text, error)) {
    ui.SetPrompt("Error Saving:" + path);
    return false;
  }
  ui.SetPrompt("Saved: " + path);
  return true;
}

bool MergeFile(std::string_view name, TextBuffer& buffer, const NcFileOptions& options, Ui& ui, bool append) {
  const std::string path = CompletePath(name, options.extension, options.folder);
  if (!FileExists(path)) {
    ui.Inform(path + "\r\nNot Found");
    return false;
  }
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) {
    ui.Inform(FileErrorText(path, error));
    return false;
  }
  const std::vector<std::string> lines = SplitLines(bytes, options.skipNulls);
  int at = append || buffer.LineCount() == 0 ? buffer.LineCount() : std::max(buffer.CaretLine(), 1);
  buffer.BeginUndoGroup();
  for (const std::string& line : lines) {
    // Escape stops the merge; lines already inserted stay, inside the undo group.
    if (ui.CheckEscape()) break;
    ++at;
    buffer.InsertLine(at, line);
  }
  buffer.EndUndoGroup();
  if (at >= 1) buffer.SetCaret(at, 0);
  return true;
}

bool WriteEditorFile(TextBuffer& buffer, const std::string& path, const NcFileOptions& options, Ui& ui) {
  if (FileExists(path) && IsReadOnlyFile(path)) {
    ui.Inform(kReadOnlyTarget);
    ui.ClearPrompt();
    return false;
  }
  // Empty lines are left out of this file.
  const std::string text = BufferText(buffer, 1, buffer.LineCount(), options.lineBreaks, true);
  std::string error;
  // The write is tried a second time before it is reported as failed.
  if (!WriteFileAtomic(path, text, error) && !WriteFileAtomic(path, text, error)) {
    ui.SetPrompt("Error Saving:" + path);
    return false;
  }
  buffer.SetModified(false);
  return true;
}

}  // namespace varnek
