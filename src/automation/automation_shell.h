#pragma once

#include <string>

namespace varnek {

class Context;

// What the automation object needs from the desktop program beyond the shared Context: the
// window-level operations of the menus (files, plot buttons, view, prompt). The program
// implements it with the same methods its menus call, so a client and a user reach one
// operation. Every call runs on the user-interface thread.
class AutomationShell {
public:
  virtual ~AutomationShell() = default;

  virtual Context& context() = 0;

  // Files of the active NC editor; false when the file could not be read or written.
  virtual bool LoadNc(const std::string& path) = 0;
  virtual bool SaveNc(int slot, const std::string& path) = 0;
  virtual bool MergeNc(const std::string& path, bool append) = 0;
  virtual std::string NcFileName() const = 0;
  // Drawing files (CDL, DXF or IGES by the extension).
  virtual bool LoadDrawing(const std::string& path) = 0;
  virtual bool SaveDrawing(const std::string& path) = 0;

  // The plot buttons: "Reset NC", "Plot Run " to the end, one step; "Plot Stop".
  virtual void ResetPlot() = 0;
  virtual void RunPlot() = 0;
  virtual void StepPlot() = 0;
  // The plot view: redraw, zoom to the extents, show view 1..4, the current view.
  virtual void Redraw() = 0;
  virtual void ZoomAll() = 0;
  virtual void ShowView(int view) = 0;
  virtual int CurrentView() const = 0;
  // Total cycle time of the last timed run, in minutes (0 when no run was timed).
  virtual double TotalTime() const = 0;

  virtual void Prompt(const std::string& text) = 0;
  virtual void CloseWindow() = 0;
  // "DNC..." > "Close": the link to the DNC server is dropped.
  virtual void ReleaseDnc() = 0;

  // The script window: load a script (shown meanwhile when hidden; false when it cannot be read),
  // its Reset and Run buttons, one script command as the toolbox runs it (no control flow), and
  // the MESSAGE command (a host message selects its script line, others are shown).
  virtual bool ScriptLoad(const std::string& path) = 0;
  virtual void ScriptReset() = 0;
  virtual void ScriptRun() = 0;
  virtual void ScriptCommand(const std::string& statement) = 0;
  virtual void ScriptMessage(const std::string& text) = 0;
};

}  // namespace varnek
