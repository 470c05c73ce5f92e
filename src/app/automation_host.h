#pragma once

#include <memory>

#include "automation/automation_shell.h"

namespace varnek {

class AutomationServer;
class TVnForm1;

// The main window's side of the automation object: each shell operation is the window method
// its menu entry or tool button calls.
class WindowAutomationShell : public AutomationShell {
public:
  explicit WindowAutomationShell(TVnForm1& window) : m_window(window) {}

  Context& context() override;
  bool LoadNc(const std::string& path) override;
  bool SaveNc(int slot, const std::string& path) override;
  bool MergeNc(const std::string& path, bool append) override;
  std::string NcFileName() const override;
  void SetNcFileName(const std::string& path) override;
  bool LoadDrawing(const std::string& path) override;
  bool SaveDrawing(const std::string& path) override;
  void ResetPlot() override;
  void RunPlot() override;
  void StepPlot() override;
  void Redraw() override;
  void ZoomAll() override;
  void ShowView(int view) override;
  int CurrentView() const override;
  double TotalTime() const override;
  double BlockTime() const override;
  void Prompt(const std::string& text) override;
  void CloseWindow() override;
  void ReleaseDnc() override;
  bool ScriptLoad(const std::string& path) override;
  void ScriptReset() override;
  void ScriptRun() override;
  void ScriptCommand(const std::string& statement) override;
  void ScriptMessage(const std::string& text) override;
  int NotifyId() const override;
  void SetNotifyId(int id) override;
  void StartPick(ClientPick pick) override;
  bool InsertContour(double toolRadius, bool right) override;
  void StopAction() override;
  bool Clipboard(int slot, ClipboardCommand command) override;
  void MarkLine(int line, int mark) override;
  int MachineNumber() const override;
  bool LoadMachine(int number) override;
  bool LoadTool(int turret, const std::string& name) override;
  bool SavePicture(const std::string& path) override;
  void DrawTemporary(const CadElement& element) override;
  void DrawTool(int turret, double x, double y, double z) override;
  void StartAbortTimer() override;
  PlotAreaFacts PlotFacts() const override;
  void SetScreenCentre(double h, double v) override;

private:
  TVnForm1& m_window;
};

// Puts the window's automation object on the session bus (see AutomationServer); the server
// lives as a child of the window. False when another program owns the name or there is no bus.
bool StartAutomation(TVnForm1& window);

// "--regserver" / "--unregserver": installs or removes the session service file for the program
// at `executable` and prints what happened; the exit status of the program.
int RegisterServer(bool install, const std::string& executable);

}  // namespace varnek
