#include "app/automation_host.h"

#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "app/plot_area.h"
#include "app/plot_status_window.h"
#include "app/script_window.h"
#include "automation/automation_server.h"
#include "automation/service_file.h"
#include "engine/cycle_time.h"
#include "engine/plot_status.h"
#include "script/script_commands.h"
#include "script/script_engine.h"

namespace varnek {

namespace {

Tscript4* scriptWindow(TVnForm1& window) {
  auto* scripts = window.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
  return scripts != nullptr ? scripts->Window() : nullptr;
}

}  // namespace

bool WindowAutomationShell::ScriptLoad(const std::string& path) {
  auto* scripts = m_window.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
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
  return status != nullptr && status->attached() ? status->tracker().times().total : 0.0;
}

void WindowAutomationShell::Prompt(const std::string& text) {
  m_window.ui().SetPrompt(text);
}

void WindowAutomationShell::CloseWindow() {
  // After the reply has gone out: the close may ask questions and end the program.
  QTimer::singleShot(0, &m_window, [w = &m_window] { w->close(); });
}

namespace {

// The shell and the server live as long as the window.
class AutomationHost : public QObject {
public:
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
  auto* host = new AutomationHost(window);
  return host->server().Start();
}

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
