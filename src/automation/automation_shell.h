#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace varnek {

class Context;
struct CadElement;

// The picks a client can start (each after setting the notify id): the contour command's
// "Pick Contour" and "End Entity", a point pick ("Pick Point") and an arc pick ("Pick Arc").
enum class ClientPick { Contour, ContourEnd, Point, Arc };

// The editor clipboard commands.
enum class ClipboardCommand { Delete, Copy, Paste, Cut };

// The plot area as a client sees it: the current view's window centre, scale and origin, the
// area's size and background, and the last mouse position in drawing units.
struct PlotAreaFacts {
  std::array<double, 2> mouse{};
  std::array<double, 2> centre{};
  std::array<double, 2> scale{};
  std::array<std::int64_t, 2> origin{};
  int width = 0;
  int height = 0;
  std::uint32_t background = 0;
};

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
  // Names editor 1's file (the window caption follows).
  virtual void SetNcFileName(const std::string& path) = 0;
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
  // Total cycle time of the last timed run, and the time of its last block, in minutes (0 when
  // no run was timed).
  virtual double TotalTime() const = 0;
  virtual double BlockTime() const = 0;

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

  // The notify id that picking reports to (OnPlot, the Value of the pick members).
  virtual int NotifyId() const = 0;
  virtual void SetNotifyId(int id) = 0;
  // Starts a pick in the plot; StopAction ends the current interactive command as Escape does.
  virtual void StartPick(ClientPick pick) = 0;
  // The contour's Insert at Cursor with the tool on the right (else the left) and `toolRadius`
  // as its radius for this call; false when there is no contour to insert.
  virtual bool InsertContour(double toolRadius, bool right) = 0;
  virtual void StopAction() = 0;

  // The clipboard commands of the Edit menu on editor `slot`; false when the slot has no editor.
  virtual bool Clipboard(int slot, ClipboardCommand command) = 0;
  // Line marks of NC editor 1: `mark` 1..3 on line n; 0 clears marks 0..5 on every line; a
  // negative mark clears line n's marks.
  virtual void MarkLine(int line, int mark) = 0;

  // The current machine number, and loading machine `number` as the Formats menu does (false
  // when there is no such machine).
  virtual int MachineNumber() const = 0;
  virtual bool LoadMachine(int number) = 0;
  // A tool drawing from the tool folder for a turret, shown in the plot (false when it cannot be
  // read).
  virtual bool LoadTool(int turret, const std::string& name) = 0;
  // The plot picture written as "Save Bitmap" writes it (the format by the extension).
  virtual bool SavePicture(const std::string& path) = 0;
  // Temporary drawing in the plot: gone at the next redraw. The tool of a turret at a point.
  virtual void DrawTemporary(const CadElement& element) = 0;
  virtual void DrawTool(int turret, double x, double y, double z) = 0;
  // The abort timer of long operations switched on.
  virtual void StartAbortTimer() = 0;

  virtual PlotAreaFacts PlotFacts() const = 0;
  // Moves the current view's window centre to (h, v) and redraws.
  virtual void SetScreenCentre(double h, double v) = 0;
};

}  // namespace varnek
