// The tool library in the main window: the Lathe Tools dialog, Get Tool and Save Tool, and the
// Tool / Tool2 fields of the status line.
#include <QLabel>
#include <QPointer>

#include "app/dialogs.h"
#include "app/lathe_tools_dialog.h"
#include "app/main_window.h"
#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/plot_status_window.h"
#include "app/print_commands.h"
#include "app/qt_ui.h"
#include "app/scintilla_buffer.h"
#include "app/toolnose_dialog.h"
#include "cadfiles/tool_catalogue.h"
#include "cadfiles/tool_library.h"
#include "files/paths.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// Links the main window to the tool library: opening the Lathe Tools dialog, loading a tool
// drawing (Get Tool), saving the current tool nose, and keeping the Tool and Tool2 status fields
// and the plot status window in step. Each path first copies the shipped "tools" data into the
// tool folder through seedToolFolder, and ends by refreshing the tool fields. A successful save or
// a dialog load also passes the new shape to the plot through ToolLoaded. The file dialogs filter
// for CDL files in either case.
const QString kToolFilters = QStringLiteral("CDL Files (*.cdl *.CDL);;All Files (*)");

}  // namespace

void TVnForm1::seedToolFolder() {
  SeedToolFolder(ToolFolder(m_ctx), m_shippedData + "tools", m_ctx.format.toolLibName);
}

// Turret 1 maps to the Tool field and turret 2 to Tool2. A missing field skips that turret
// entirely, including the plot status update.
void TVnForm1::RefreshToolFields() {
  for (int turret = 1; turret <= 2; ++turret) {
    const ToolNose& tool = m_ctx.drawing.tools.Turret(turret);
    QLabel* field = Field(turret == 1 ? StatusField::Tool : StatusField::Tool2);
    if (field == nullptr) continue;
    const QString text = FromCore(ToolPanelText(tool));
    // Empty panel text becomes a single space, so the field is never set to an empty string.
    field->setText(text.isEmpty() ? QStringLiteral(" ") : text);
    field->setToolTip(FromCore(tool.file));
    if (auto* status = findChild<TPlot_Status*>()) status->SetToolRecord(turret, StatusRecord(tool));
  }
}

void TVnForm1::ToolLoaded(int turret, ToolShape shape) {
  if (PlotView* view = m_plot->view()) {
    view->SetToolShape(turret, std::move(shape));
    view->FlushTool();
  }
  m_plot->update();
  RefreshToolFields();
}

TLathe_Tools* TVnForm1::latheTools() const {
  return m_latheTools;
}

// The dialog is made once and reused. Later calls reload it instead of building it again. The
// print callbacks are set only if a PrintCommands child named "printCommands" exists when the
// dialog is first created.
TLathe_Tools* TVnForm1::OpenLatheTools() {
  seedToolFolder();
  if (m_latheTools == nullptr) {
    TLathe_Tools::Host host;
    host.toolLoaded = [this](int turret, ToolShape shape) { ToolLoaded(turret, std::move(shape)); };
    host.editor = [this]() -> TextBuffer* { return m_buffers[currentNcSlot()]; };
    if (auto* printing = findChild<PrintCommands*>(QStringLiteral("printCommands"))) {
      host.printEditorList = [printing] { printing->PrintEditorList(); };
      host.printCatalogue = [printing](const ToolCatalogue& catalogue) {
        printing->PrintCatalogue(catalogue);
      };
    }
    m_latheTools = new TLathe_Tools(m_ctx, *m_dialogs, std::move(host), this);
  } else {
    m_latheTools->Reload();
  }
  m_latheTools->show();
  m_latheTools->raise();
  return m_latheTools;
}

void TVnForm1::GetTool() {
  m_ui.SetCommand("Open Tool");
  seedToolFolder();
  const QString name =
      m_dialogs->OpenFileName(this, QStringLiteral("Open Tool"), FromCore(ToolFolder(m_ctx)), kToolFilters);
  if (name.isEmpty()) return;
  if (!GetToolDrawing(m_ctx, ToCore(name))) return;
  m_ui.SetPrompt("Loaded: " + ToCore(name));
  m_plot->ZoomAll();
  RefreshToolFields();
}

// When m_askToolnose is set it replaces the dialog, and false from either one abandons the save.
// The shape goes to the plot only if the save succeeded, but the status fields are refreshed
// either way.
bool TVnForm1::SaveToolNamed(const std::string& path) {
  ToolNose nose = m_ctx.drawing.tools.Current();
  if (m_askToolnose) {
    if (!m_askToolnose(nose, path)) return false;
  } else {
    TToolnoseDialog dialog(nose, path, this);
    if (dialog.exec() != QDialog::Accepted) return false;  // Cancel abandons the save
    nose = dialog.Values();
  }
  ToolShape shape;
  const bool saved = SaveToolDrawing(m_ctx, path, nose, &shape);
  if (saved) ToolLoaded(m_ctx.drawing.tools.current, std::move(shape));
  RefreshToolFields();
  return saved;
}

bool TVnForm1::SaveTool() {
  m_ui.SetCommand("SAVE TOOL");
  // With no tool file named yet, Save Tool falls through to Save As.
  if (m_ctx.drawing.toolFile.empty()) return SaveToolAs();
  return SaveToolNamed(m_ctx.drawing.toolFile);
}

bool TVnForm1::SaveToolAs() {
  m_ui.SetCommand("Save Tool As");
  const QString name = m_dialogs->SaveFileName(this, QStringLiteral("Save Tool As"),
                                               FromCore(ToolFolder(m_ctx)), kToolFilters);
  if (name.isEmpty()) return false;
  std::string path = ToCore(name);
  // A name without an extension gets ".CDL", so "tool1" is saved as "tool1.CDL".
  if (FileExtension(path).empty()) path += ".CDL";
  return SaveToolNamed(path);
}

}  // namespace varnek
