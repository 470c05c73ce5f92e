// The drawing commands of File > Plot Window: Load CAD, Merge, Save CAD, Save As, New; the
// drawing opened at start-up, dropped drawing files and the drawing's question at shutdown.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "app/main_window.h"
#include "app/plot_area.h"
#include "cadfiles/drawing_context.h"
#include "cadfiles/drawing_files.h"
#include "files/paths.h"
#include "prefs/shell.h"

namespace varnek {

namespace {

// Qt dialog filter form: entries separated by ";;", each caption followed by its patterns in
// parentheses.
const QString kOpenFilters =
    QStringLiteral("CDL Files (*.cdl);;DXF Files (*.dxf);;IGES Files (*.igs);;ALL Files (*.*)");
const QString kSaveFilters =
    QStringLiteral("CADL Files (*.CDL);;DXF files (*.DXF);;IGES files (*.IGS);;ALL files (*.*)");

// The wait cursor while a drawing is read or written.
struct WaitCursor {
  // Override cursors stack in Qt, so each constructor pairs with one restore; leaving the scope,
  // early returns included, puts back the previous cursor.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// With no folder in the current drawing's name, the format's folder for its CAD type is used, CDL
// for any type other than DXF and IGES. Example: no drawing loaded and cadFileType Dxf gives
// dxfPathName.
QString TVnForm1::drawingFolder() const {
  const std::string_view folder = FolderPart(m_drawingFile);
  if (!folder.empty()) return FromCore(folder);
  switch (m_ctx.format.cadFileType) {
    case CadFileType::Dxf:
      return FromCore(m_ctx.format.dxfPathName);
    case CadFileType::Iges:
      return FromCore(m_ctx.format.igesPathName);
    default:
      return FromCore(m_ctx.format.cdlPathName);
  }
}

bool TVnForm1::OpenDrawingFile(const std::string& path, bool merge) {
  m_ui.SetPrompt("Loading CAD file:" + path);
  DrawingIo io = DrawingIoFor(m_ctx);
  bool ok = false;
  {
    WaitCursor wait;
    ok = LoadDrawing(io, path, merge);
  }
  // On failure the "Loading" prompt stays and m_drawingFile is unchanged.
  if (!ok) return false;
  // A merge adds to the current drawing, so its file name and view stay and only a redraw follows;
  // a fresh load becomes the current drawing and is zoomed to fit.
  if (!merge) m_drawingFile = path;
  m_ui.SetPrompt("Loaded CAD file");
  if (merge) {
    m_plot->Redraw();
  } else {
    m_plot->ZoomAll();
  }
  UpdateTitle();
  return true;
}

void TVnForm1::LoadCad() {
  m_ui.SetCommand("Load CAD");
  m_ui.SetPrompt("Get CAD drawing file name");
  const QString name =
      m_dialogs->OpenFileName(this, QStringLiteral("Open CAD"), drawingFolder(), kOpenFilters);
  // A cancelled dialog gives an empty name and nothing is loaded.
  if (name.isEmpty()) return;
  OpenDrawingFile(ToCore(name), false);
}

void TVnForm1::MergeCad() {
  const QString name =
      m_dialogs->OpenFileName(this, QStringLiteral("Merge CAD"), drawingFolder(), kOpenFilters);
  if (name.isEmpty()) return;
  OpenDrawingFile(ToCore(name), true);
}

bool TVnForm1::SaveCad() {
  m_ui.SetCommand("SAVE CAD");
  // A drawing that was never saved or loaded has no name yet, so Save As asks for one.
  if (m_drawingFile.empty()) return SaveCadAs();
  DrawingIo io = DrawingIoFor(m_ctx);
  WaitCursor wait;
  if (!SaveDrawing(io, m_drawingFile)) return false;
  m_ui.SetPrompt("Saved Cad:" + m_drawingFile);
  return true;
}

bool TVnForm1::SaveCadAs() {
  m_ui.SetCommand("Save CAD As");
  m_ui.SetPrompt("Get CAD file name");
  const QString name =
      m_dialogs->SaveFileName(this, QStringLiteral("Save CAD As"), drawingFolder(), kSaveFilters);
  if (name.isEmpty()) return false;
  // WithDrawingExtension gives the name the extension of the configured CAD file type.
  return SaveDrawingAs(WithDrawingExtension(ToCore(name), m_ctx.format.cadFileType));
}

bool TVnForm1::SaveDrawingAs(const std::string& path) {
  DrawingIo io = DrawingIoFor(m_ctx);
  {
    WaitCursor wait;
    if (!SaveDrawing(io, path)) return false;
  }
  // The name, prompt and title change only after a successful write.
  m_drawingFile = path;
  m_ui.SetPrompt("Saved Cad:" + path);
  UpdateTitle();
  return true;
}

// True means the caller may go on: nothing modified, or No. Cancel gives false, and Yes gives
// SaveCad's result, so a failed or cancelled save stops the caller as well.
bool TVnForm1::askSaveDrawing(const std::string& what) {
  if (!m_ctx.elements.modified()) return true;
  const Dialogs::Answer a =
      m_dialogs->Ask(this, QStringLiteral("Quit"), MessageText(QuitQuestionText(what + m_drawingFile)),
                     Dialogs::YesNoCancel);
  if (a == Dialogs::Cancel) return false;
  if (a == Dialogs::No) return true;
  return SaveCad();
}

void TVnForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; the drop keeps only local files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TVnForm1::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  // Alt held asks for a merge; DropFiles uses only the first path and does nothing for an empty
  // list.
  DropFiles(1, paths, (event->modifiers() & Qt::AltModifier) != 0);
  event->acceptProposedAction();
}

}  // namespace varnek
