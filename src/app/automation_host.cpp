/*
 * Carries out automation commands by forwarding them to the main window and to child objects found
 * at call time, by object name ("scriptCommands", "cadCommands", "dncCommands") or by type. When
 * the target is absent, a command does nothing, returns false, or returns zero. AutomationHost is
 * parented to the window and owns both the shell and the AutomationServer that calls it, so both
 * live as long as the window. StartAutomation creates the host and starts the server.
 * RegisterServer installs or removes the service file from the command line and returns a process
 * exit code.
 */
#include "app/automation_host.h"

#include <QTimer>
#include <cstdio>

#include "app/cad_commands.h"
#include "app/dnc_commands.h"
#include "app/main_window.h"
#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/plot_status_window.h"
#include "app/script_port_handlers.h"
#include "app/script_window.h"
#include "automation/automation_server.h"
#include "automation/service_file.h"
#include "cadedit/cad_session.h"
#include "cadfiles/tool_library.h"
#include "engine/cycle_time.h"
#include "engine/plot_status.h"
#include "script/script_commands.h"
#include "script/script_engine.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// Gives null when no script commands object exists or Window() returns none. Callers then do
// nothing. ScriptLoad, by contrast, goes through Open().
Tscript4* scriptWindow(TVnForm1& window) {
  auto* scripts = window.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
  return scripts != nullptr ? scripts->Window() : nullptr;
}

}  // namespace

bool WindowAutomationShell::ScriptLoad(const std::string& path) {
  auto* scripts = m_window.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
  // Returns false when there are no script commands, Open() yields no window, or the file fails to
  // load.
  Tscript4* script = scripts != nullptr ? scripts->Open() : nullptr;
  return script != nullptr && script->LoadFile(path);
}

void WindowAutomationShell::ScriptReset() {
  if (Tscript4* script = scriptWindow(m_window)) script->Reset();
}

void WindowAutomationShell::ScriptRun() {
  if (Tscript4* script = scriptWindow(m_window)) script->Run();
}

void WindowAutomationShell::ScriptCommand(const std::string& statement) {
  if (Tscript4* script = scriptWindow(m_window)) script->engine().ExecuteStatement(statement, true);
}

void WindowAutomationShell::ScriptMessage(const std::string& text) {
  if (Tscript4* script = scriptWindow(m_window)) ShowHostMessage(script->engine(), text);
}

void WindowAutomationShell::StopAction() {
  m_window.ResetCommandState();
}

// For slot 3, when the window has no editor there, the script window's editor is used. The result
// is false only when no editor is found, and the command itself is not checked.
bool WindowAutomationShell::Clipboard(int slot, ClipboardCommand command) {
  QsciScintilla* editor = m_window.Editor(slot);
  if (editor == nullptr && slot == 3)
    if (Tscript4* script = scriptWindow(m_window)) editor = script->editor();
  if (editor == nullptr) return false;
  switch (command) {
    case ClipboardCommand::Delete:
      editor->removeSelectedText();
      break;
    case ClipboardCommand::Copy:
      editor->copy();
      break;
    case ClipboardCommand::Paste:
      editor->paste();
      break;
    case ClipboardCommand::Cut:
      editor->cut();
      break;
  }
  return true;
}

void WindowAutomationShell::MarkLine(int line, int mark) {
  NcEditor* editor = m_window.Editor(1);
  if (editor == nullptr) return;
  if (mark == 0) {
    for (int m = 0; m <= 5; ++m) editor->markerDeleteAll(m);
  } else if (line >= 1 && line <= editor->lines()) {
    if (mark > 0)
      editor->markerAdd(line - 1, mark);
    else
      editor->markerDelete(line - 1, -mark);
  }
}

int WindowAutomationShell::MachineNumber() const {
  return m_window.machineNumber();
}

bool WindowAutomationShell::LoadMachine(int number) {
  // Numbers below 1, or with no stored machine path, are refused. Success is read back from the
  // window's machine number after the load.
  if (number < 1 || m_window.machines().Path(number).empty()) return false;
  m_window.LoadMachine(number, false);
  return m_window.machineNumber() == number;
}

bool WindowAutomationShell::LoadTool(int turret, const std::string& name) {
  ToolShape shape;
  // The shape is handed to the window only when loading succeeded.
  if (!LoadToolForTurret(m_window.context(), turret, name, &shape)) return false;
  m_window.ToolLoaded(turret, std::move(shape));
  return true;
}

bool WindowAutomationShell::SavePicture(const std::string& path) {
  PlotView* view = m_window.plotArea()->view();
  return view != nullptr && view->SavePicture(path);
}

void WindowAutomationShell::DrawTemporary(const CadElement& element) {
  DrawTemporaryElement(m_window, element);
}

void WindowAutomationShell::DrawTool(int turret, double x, double y, double z) {
  PlotView* view = m_window.plotArea()->view();
  if (view == nullptr) return;
  // The tool is drawn and flushed, then update() schedules a repaint of the area.
  view->DrawToolAt(turret, Point3{x, y, z});
  view->FlushTool();
  m_window.plotArea()->update();
}

void WindowAutomationShell::StartAbortTimer() {
  m_window.StartAbortTimer();
}

PlotAreaFacts WindowAutomationShell::PlotFacts() const {
  PlotAreaFacts facts;
  const PlotArea* area = m_window.plotArea();
  facts.width = area->width();
  facts.height = area->height();
  const QColor bg = area->background();
  // Packed with red in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
  facts.background = static_cast<std::uint32_t>(bg.red()) | (static_cast<std::uint32_t>(bg.green()) << 8) |
                     (static_cast<std::uint32_t>(bg.blue()) << 16);
  // Without a view, centre, scale and origin keep their defaults. The mouse point is the CAD
  // session's last pick point, when CAD commands exist.
  if (const PlotView* view = area->view()) {
    const ViewState& v = view->views().state(view->views().current());
    facts.centre = {v.centreH, v.centreV};
    facts.scale = {v.scaleH, v.scaleV};
    facts.origin = {v.originH, v.originV};
  }
  if (auto* cad = m_window.findChild<CadCommands*>(QStringLiteral("cadCommands"))) {
    const Point2& p = cad->session().pickState().lastPoint;
    facts.mouse = {p.x, p.y};
  }
  return facts;
}

void WindowAutomationShell::SetScreenCentre(double h, double v) {
  PlotView* view = m_window.plotArea()->view();
  if (view == nullptr) return;
  // Only the current view changes. Recompute must follow the new centre before Redraw, so the view
  // draws from values derived from it.
  ViewState& state = view->views().state(view->views().current());
  state.centreH = h;
  state.centreV = v;
  view->views().Recompute(view->views().current());
  m_window.plotArea()->Redraw();
}

Context& WindowAutomationShell::context() {
  return m_window.context();
}

bool WindowAutomationShell::LoadNc(const std::string& path) {
  return m_window.LoadNcFile(path);
}

bool WindowAutomationShell::SaveNc(int slot, const std::string& path) {
  return m_window.SaveEditorAs(slot, path);
}

bool WindowAutomationShell::MergeNc(const std::string& path, bool append) {
  return m_window.MergeFileNamed(path, append);
}

std::string WindowAutomationShell::NcFileName() const {
  return m_window.ncFile();
}

void WindowAutomationShell::SetNcFileName(const std::string& path) {
  m_window.SetNcFileName(path);
}

bool WindowAutomationShell::LoadDrawing(const std::string& path) {
  return m_window.OpenDrawingFile(path, false);
}

bool WindowAutomationShell::SaveDrawing(const std::string& path) {
  return m_window.SaveDrawingAs(path);
}

void WindowAutomationShell::ResetPlot() {
  m_window.ResetNc();
}

void WindowAutomationShell::RunPlot() {
  m_window.Plot(PlotMode::All);
}

void WindowAutomationShell::StepPlot() {
  m_window.Plot(PlotMode::Step);
}

void WindowAutomationShell::Redraw() {
  m_window.plotArea()->Redraw();
}

void WindowAutomationShell::ZoomAll() {
  m_window.plotArea()->ZoomAll();
}

void WindowAutomationShell::ShowView(int view) {
  m_window.plotArea()->ShowView(view);
}

int WindowAutomationShell::CurrentView() const {
  return m_window.context().engine.display->view;
}

double WindowAutomationShell::TotalTime() const {
  // The running time is kept by the plot status window while it is attached to the plot.
  const auto* status = m_window.findChild<TPlot_Status*>();
  // 0.0 when no status window exists or it is detached from the plot.
  return status != nullptr && status->attached() ? status->tracker().times().total : 0.0;
}

double WindowAutomationShell::BlockTime() const {
  const auto* status = m_window.findChild<TPlot_Status*>();
  return status != nullptr && status->attached() ? status->tracker().times().block : 0.0;
}

void WindowAutomationShell::Prompt(const std::string& text) {
  m_window.ui().SetPrompt(text);
}

void WindowAutomationShell::ReleaseDnc() {
  if (auto* dnc = m_window.findChild<DncCommands*>(QStringLiteral("dncCommands"))) dnc->Close();
}

void WindowAutomationShell::CloseWindow() {
  // After the reply has gone out: the close may ask questions and end the program.
  QTimer::singleShot(0, &m_window, [w = &m_window] { w->close(); });
}

namespace {

// The shell and the server live as long as the window.
class AutomationHost : public QObject {
public:
  // m_shell is declared before m_server, so it is constructed first and is ready when the server
  // takes a reference to it. The window, as parent, deletes the host.
  explicit AutomationHost(TVnForm1& window) : QObject(&window), m_shell(window), m_server(m_shell, this) {
    setObjectName(QStringLiteral("automationHost"));
  }
  AutomationServer& server() { return m_server; }

private:
  WindowAutomationShell m_shell;
  AutomationServer m_server;
};

}  // namespace

bool StartAutomation(TVnForm1& window) {
  // The host stays a child of the window whether or not Start succeeds. The result is only
  // Start's.
  auto* host = new AutomationHost(window);
  return host->server().Start();
}

// install false removes the service file, and true writes it for executable. Either way it prints
// the file's path, to stdout on success with 0 returned, or to stderr on failure with 1 returned.
int RegisterServer(bool install, const std::string& executable) {
  const std::string path = ServiceFilePath();
  if (!install) {
    if (!RemoveServiceFile()) {
      std::fprintf(stderr, "Can't remove %s\n", path.c_str());
      return 1;
    }
    std::printf("Removed %s\n", path.c_str());
    return 0;
  }
  std::string error;
  if (!InstallServiceFile(executable, error)) {
    std::fprintf(stderr, "Can't write %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::printf("Installed %s\n", path.c_str());
  return 0;
}

}  // namespace varnek
