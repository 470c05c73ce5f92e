// The file commands of the main window: opening, saving, merging and dropping NC programs,
// the per-editor files, the recent list and the change notification.
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include "app/main_window.h"
#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/scintilla_buffer.h"
#include "files/paths.h"
#include "files/text_file.h"
#include "files/twin_turret.h"
#include "prefs/shell.h"
#include "view/plot_view.h"

namespace varnek {

// Built from the format on each call, so a configuration change applies to the next file command.
NcFileOptions TVnForm1::fileOptions() const {
  return NcFileOptionsFrom(m_ctx.format);
}

// Local date and time, joined by a comma and a space; SaveFile receives it.
std::string TVnForm1::dateStamp() const {
  const QDateTime now = QDateTime::currentDateTime();
  return ToCore(now.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(", ") +
                now.toString(QStringLiteral("HH:mm:ss")));
}

// Rewrites each filter into Qt form. Example: caption "ALL Files (*.*)" with pattern "*.*" becomes
// "ALL Files (*)". A caption without "(" keeps its whole text, since left(-1) returns the full
// string.
QString TVnForm1::ncFilters() const {
  QStringList parts;
  for (const FileFilter& f : NcFileFilters(m_ctx.format.ncExtension)) {
    QString pattern = FromCore(f.pattern);
    if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    QString caption = FromCore(f.caption);
    caption.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    // Text files in either case.
    if (pattern == QStringLiteral("*.TXT")) pattern = QStringLiteral("*.TXT *.txt");
    parts << caption.left(caption.indexOf(QLatin1Char('('))) + QLatin1Char('(') + pattern + QLatin1Char(')');
  }
  return parts.join(QStringLiteral(";;"));
}

// A file with no folder part, the empty name included, opens the dialog in the format's
// ncPathName.
QString TVnForm1::dialogFolder(const std::string& file) const {
  const std::string_view folder = FolderPart(file);
  return FromCore(folder.empty() ? std::string_view(m_ctx.format.ncPathName) : folder);
}

// Empty paths are ignored; the menu is rebuilt after every addition.
void TVnForm1::addRecent(const std::string& path) {
  if (path.empty()) return;
  AddRecentFile(m_recent, path);
  buildRecentMenu();
}

// Nothing happens when change notification is off or there is no path.
void TVnForm1::watchFile(const std::string& path) {
  if (!m_ctx.format.notifyEditor || path.empty()) return;
  m_watchOn = true;
  // Every earlier path is removed, so only this file and its folder are watched.
  if (!m_folderWatch.directories().isEmpty()) m_folderWatch.removePaths(m_folderWatch.directories());
  if (!m_folderWatch.files().isEmpty()) m_folderWatch.removePaths(m_folderWatch.files());
  const std::string folder(FolderPart(path));
  if (!folder.empty()) m_folderWatch.addPath(FromCore(folder));
  // The file is added only when it exists; its age is remembered so FolderChanged can compare
  // against it.
  if (FileExists(path)) m_folderWatch.addPath(FromCore(path));
  m_watch.Remember(FileAge(path));
}

bool TVnForm1::loadProgram(const std::string& path, bool startup) {
  const MachineFormat& f = m_ctx.format;
  // Single-turret programs and Fanuc's go straight into editor 1.
  if (!f.twinTurrets || f.IsFanuc())
    return LoadIntoEditor(m_ctx.editors, 1, path, fileOptions(), m_ui, startup);
  // A one-file program of both turrets is split into the two editors; other dialects have no
  // twin-turret files.
  if (!f.IsOkuma() || (startup && !FileExists(path))) return false;
  // A stale abort flag is cleared so it cannot stop the split at once.
  m_ctx.flags.abort = false;
  return SplitTurretFile(turretParts(), path, fileOptions().skipNulls);
}

// Only renames: nothing is loaded, and the recent list and watch stay as they were.
void TVnForm1::SetNcFileName(const std::string& path) {
  m_ncFile = path;
  m_editorFiles[1] = path;
  UpdateTitle();
}

bool TVnForm1::LoadNcFile(const std::string& path) {
  m_ui.SetPrompt("Loading NC");
  // On failure the file names stay unchanged.
  if (!loadProgram(path, false)) {
    m_ui.SetPrompt("Cant Load: " + path);
    return false;
  }
  m_ncFile = path;
  m_editorFiles[1] = path;
  m_ui.SetPrompt("Loaded: " + path);
  addRecent(path);
  watchFile(path);
  UpdateTitle();
  clearUndo();
  updateModifiedField();
  return true;
}

void TVnForm1::OpenNC() {
  m_ui.ClearCommand();  // a new command: the last one's name goes
  // askToSave true means Yes; the dialog opens afterwards whether or not the save worked.
  if (m_buffers[1]->IsModified() &&
      askToSave(QStringLiteral("Edit Text Modified,"),
                QStringLiteral("Editor File Has Not Been Saved\nDo You Want to Save?"))) {
    SaveNC();
  }
  const QString name =
      m_dialogs->OpenFileName(this, QStringLiteral("Open NC"), dialogFolder(m_ncFile), ncFilters());
  if (name.isEmpty()) return;
  LoadNcFile(ToCore(name));
}

bool TVnForm1::SaveNC() {
  bool ok = false;
  // The && short-circuits: if editor 1 fails to save, editor 2 is not written.
  if (m_ctx.format.twinTurrets && m_ctx.format.IsFanuc()) {
    // Each turret's program in its own file.
    ok = saveEditorFile(1) && saveEditorFile(2);
  } else if (m_ctx.format.twinTurrets) {
    // Both turrets joined into one file; other dialects have no twin-turret files.
    if (!m_ctx.format.IsOkuma()) return false;
    if (m_ncFile.empty()) return SaveAs();
    // SaveStarted before the write and the timer started after it bracket the save for m_watch;
    // AbortTimerFired later calls SaveWindowEnded.
    m_watch.SaveStarted();
    ok = JoinTurretFile(turretParts(), m_ncFile, fileOptions());
    m_abortTimer.start();
  } else if (!m_ncFile.empty()) {
    m_watch.SaveStarted();
    ok = SaveFile(m_ncFile, *m_buffers[1], fileOptions(), m_ui, dateStamp());
    // The editor 1 name is set even when the write failed.
    m_editorFiles[1] = m_ncFile;
    if (ok) {
      m_watch.Remember(FileAge(m_ncFile));
      clearUndo();
      UpdateTitle();
    }
    m_abortTimer.start();
  } else {
    return SaveAs();
  }
  updateModifiedField();
  // In the Fanuc branch m_ncFile may be empty; addRecent then does nothing.
  if (ok) addRecent(m_ncFile);
  return ok;
}

bool TVnForm1::SaveAs() {
  const QString chosen =
      m_dialogs->SaveFileName(this, QStringLiteral("Save NC As"), dialogFolder(m_ncFile), ncFilters());
  if (chosen.isEmpty()) return false;
  return SaveEditorAs(1, WithNcExtension(ToCore(chosen), m_ctx.format.ncExtension));
}

bool TVnForm1::SaveEditorAs(int slot, const std::string& path) {
  // Editors 2 and 3 are only written: no file name, watch or recent entry changes.
  if (slot != 1) {
    if (slot < 1 || slot > 3 || m_ctx.editors.Slot(slot) == nullptr) return false;
    return SaveAsFile(path, *m_ctx.editors.Slot(slot), fileOptions(), m_ui);
  }
  m_watch.SaveStarted();
  bool ok = false;
  if (m_ctx.format.twinTurrets) {
    // The twin-turret path takes a backup first, then joins both turrets into the file.
    MakeBackup(path, fileOptions(), m_ui);
    ok = JoinTurretFile(turretParts(), path, fileOptions());
  } else {
    ok = SaveAsFile(path, *m_buffers[1], fileOptions(), m_ui);
  }
  m_abortTimer.start();
  if (!ok) return false;  // the old name stays
  m_ncFile = path;
  m_editorFiles[1] = path;
  m_watch.Remember(FileAge(path));
  watchFile(path);
  addRecent(path);
  clearUndo();
  UpdateTitle();
  updateModifiedField();
  return true;
}

// Saves from whichever editor is current, with the abort flag cleared first.
bool TVnForm1::SaveSelectionAs() {
  m_ui.ClearCommand();  // a new command: the last one's name goes
  const QString chosen =
      m_dialogs->SaveFileName(this, QStringLiteral("Save NC As"), dialogFolder(m_ncFile), ncFilters());
  if (chosen.isEmpty()) return false;
  const std::string path = WithNcExtension(ToCore(chosen), m_ctx.format.ncExtension);
  m_ctx.flags.abort = false;
  return SaveSelection(path, *m_buffers[currentNcSlot()], fileOptions(), m_ui);
}

void TVnForm1::Merge() {
  m_ui.ClearCommand();  // a new command: the last one's name goes
  const QString chosen =
      m_dialogs->OpenFileName(this, QStringLiteral("Merge NC File"), dialogFolder(m_ncFile), ncFilters());
  if (chosen.isEmpty()) return;
  MergeFileNamed(ToCore(chosen), false);
}

// The modified field is updated whether or not the merge worked.
bool TVnForm1::MergeFileNamed(const std::string& path, bool append) {
  m_ctx.flags.abort = false;
  const bool ok = MergeFile(path, *m_buffers[currentNcSlot()], fileOptions(), m_ui, append);
  updateModifiedField();
  return ok;
}

void TVnForm1::NewNC() {
  m_ui.ClearCommand();  // a new command: the last one's name goes
  if (m_buffers[1]->IsModified() &&
      askToSave(QStringLiteral("Editor Modified"),
                QStringLiteral("Edit File Has Changed\nDo You Want to Save?"))) {
    // The text is cleared after the question whatever the save's outcome; a failed save still
    // loses the editor text.
    SaveNC();
  }
  m_ctx.editors.ClearText(1);
  m_ncFile.clear();
  m_editorFiles[1].clear();
  clearUndo();
  // Clearing the text marks it modified; this resets the flag so the empty editor does not ask to
  // be saved.
  m_buffers[1]->SetModified(false);
  updateModifiedField();
  UpdateTitle();
}

void TVnForm1::NewDrawing() {
  m_ui.ClearCommand();
  // Cancel in the drawing's question keeps the drawing.
  if (!askSaveDrawing("CAD FIle: ")) return;
  m_ctx.drawing.views.Reset();
  // Clears the elements and the kept tool path and redraws every pane.
  if (m_plot->view() != nullptr) m_plot->view()->NewDrawing();
  m_plot->update();
  m_drawingFile.clear();
  UpdateTitle();
}

void TVnForm1::OpenRecent(int entry) {
  // Entries count from 1; out-of-range numbers are ignored.
  if (entry < 1 || entry > static_cast<int>(m_recent.size())) return;
  const std::string path = RecentPath(RecentCaption(entry, m_recent[static_cast<size_t>(entry - 1)]));
  m_ui.SetCommand("Load NC: " + path);
  // A drawing file skips the NC question entirely.
  if (IsDrawingFile(path)) {
    OpenDrawingFile(path, false);
    return;
  }
  if (m_ctx.editors.ProgramModified() &&
      askToSave(QStringLiteral("Edit Text Modified,"),
                QStringLiteral("Editor File Has Not Been Saved\nDo You Want to Save?"))) {
    // Yes here goes through SaveAs, which always asks for a file name.
    SaveAs();
  }
  LoadNcFile(path);
}

// ---- Per-editor files ----------------------------------------------------------------------

bool TVnForm1::saveEditorFile(int slot) {
  // Reference into m_editorFiles; an empty name sends the slot to Save As.
  const std::string& file = m_editorFiles[static_cast<size_t>(slot)];
  if (file.empty()) {
    // SaveEditorFileAs saves the current editor, so this slot must be made current first.
    setCurrentNcEditor(slot);
    return SaveEditorFileAs();
  }
  MakeBackup(file, fileOptions(), m_ui);
  const bool ok = WriteEditorFile(*m_buffers[slot], file, fileOptions(), m_ui);
  updateModifiedField();
  return ok;
}

void TVnForm1::LoadEditorFile() {
  m_ui.ClearCommand();  // a new command: the last one's name goes
  const int slot = currentNcSlot();
  if (m_buffers[slot]->IsModified() &&
      askToSave(QStringLiteral("Edit Text Modified,"),
                QStringLiteral("Editor File Has Not Been Saved\nDo You Want to Save?"))) {
    saveEditorFile(slot);
  }
  const QString chosen =
      m_dialogs->OpenFileName(this, QStringLiteral("Open Edit%1 NC").arg(slot),
                              dialogFolder(m_editorFiles[static_cast<size_t>(slot)]), ncFilters());
  if (chosen.isEmpty()) return;
  const std::string path = ToCore(chosen);
  // The name is recorded before loading, so a failed load still keeps the chosen file for this
  // editor.
  m_editorFiles[static_cast<size_t>(slot)] = path;
  m_ui.SetPrompt("Loading NC");
  if (LoadIntoEditor(m_ctx.editors, slot, path, fileOptions(), m_ui, false)) {
    m_ui.SetPrompt("Loaded: " + path);
    if (slot == 1) m_ncFile = path;
  } else {
    m_ui.SetPrompt("Cant Load: " + path);
  }
  UpdateTitle();
  // Marks and the modified flag are cleared even when the load failed.
  m_buffers[slot]->ClearMarks(ScintillaBuffer::kMarkSequence);
  m_buffers[slot]->SetModified(false);
  updateModifiedField();
}

bool TVnForm1::SaveEditorFileAs() {
  const int slot = currentNcSlot();
  const QString chosen =
      m_dialogs->SaveFileName(this, QStringLiteral("Save Edit%1 As").arg(slot),
                              dialogFolder(m_editorFiles[static_cast<size_t>(slot)]), ncFilters());
  if (chosen.isEmpty()) return false;
  const std::string path = WithNcExtension(ToCore(chosen), m_ctx.format.ncExtension);
  // The backup is made of the chosen target before it is overwritten; names change only after a
  // successful write.
  MakeBackup(path, fileOptions(), m_ui);
  if (!WriteEditorFile(*m_buffers[slot], path, fileOptions(), m_ui)) return false;
  m_editorFiles[static_cast<size_t>(slot)] = path;
  if (slot == 1) m_ncFile = path;
  UpdateTitle();
  updateModifiedField();
  return true;
}

void TVnForm1::DropFiles(int slot, const QStringList& paths, bool merge) {
  // Only drops on editor 1 are handled, and only the first file.
  if (paths.isEmpty() || slot != 1) return;
  const std::string path = ToCore(paths.first());
  if (IsDrawingFile(path)) {
    OpenDrawingFile(path, merge);  // Alt held merges the drawing
  } else if (merge) {
    // Editor 1 is made current because MergeFileNamed merges into the current editor.
    setCurrentNcEditor(1);
    MergeFileNamed(path, false);
  } else {
    LoadNcFile(path);
  }
  // The path goes to the recent list even when loading failed.
  addRecent(path);
}

// ---- Change notification -------------------------------------------------------------------

void TVnForm1::FolderChanged() {
  // Ignored until watchFile has turned watching on, or when no NC file is open.
  if (!m_watchOn || m_ncFile.empty()) return;
  const long long age = FileAge(m_ncFile);
  // SetHandling brackets the question for m_watch while the dialog is up.
  if (!m_watch.ShouldAsk(age)) return;
  m_watch.SetHandling(true);
  const bool reload =
      m_dialogs->Ask(this, QStringLiteral("Varnek File Changed"),
                     QStringLiteral("File has been changed by another user.\nDo you want to reload?"),
                     Dialogs::YesNo) == Dialogs::Yes;
  if (reload) {
    LoadIntoEditor(m_ctx.editors, 1, m_ncFile, fileOptions(), m_ui, false);
    clearUndo();
    updateModifiedField();
  }
  // The new age is remembered whether or not the user reloads.
  m_watch.Remember(FileAge(m_ncFile));
  m_watch.SetHandling(false);
  // Some editors replace the file: watch its new incarnation.
  if (FileExists(m_ncFile) && !m_folderWatch.files().contains(FromCore(m_ncFile))) {
    m_folderWatch.addPath(FromCore(m_ncFile));
  }
}

void TVnForm1::AbortTimerFired() {
  m_watch.SaveWindowEnded();
  // Sets the shared abort flag; several commands clear it before long work (split, save selection,
  // merge).
  m_ctx.flags.abort = true;
}

}  // namespace varnek
