#pragma once

#include <string>
#include <string_view>

namespace varnek {

class Context;

// What the plot driver asks of the parts around it: the view, the tool library, cycle time, APT,
// the script window, the pre-processor and the output text file. Every call does nothing here
// (or answers "not available"); the desktop program and each of those parts override what they
// provide.
class PlotHooks {
public:
  virtual ~PlotHooks() = default;

  // ---- Directive effects ----
  // "TL ": load a tool shape for the channel from the comment. "TM ": define a tool from it.
  virtual void LoadTool(Context&, int /*channel*/, std::string_view /*comment*/) {}
  virtual void DefineTool(Context&, int /*channel*/, std::string_view /*comment*/) {}
  // "TRD ": clear the plot area and redraw it.
  virtual void Redraw(Context&) {}
  // "TW ": plot window width W. "TC ": plot window centre (h, v of the drawing).
  virtual void SetViewWidth(Context&, double /*width*/) {}
  virtual void SetViewCentre(Context&, double /*h*/, double /*v*/) {}
  // "TSW ": the two axes of a swapped-axis view ('X', 'Y' or 'Z'), or '\0' twice to switch it off.
  virtual void SwapViewAxes(Context&, char /*first*/, char /*second*/) {}
  // "TAR ": direction arrows on feed moves and arcs.
  virtual void DirectionArrows(Context&, bool /*on*/) {}
  // "APT ": the comment text for the APT file (only called with APT output on).
  virtual void AptText(Context&, std::string_view /*text*/) {}
  // "TTM ": minutes added to the block time and the total time.
  virtual void AddMinutes(Context&, double /*minutes*/) {}
  // "TOR ": tool radius offset from the comment.
  virtual void ToolRadiusOffset(Context&, std::string_view /*comment*/) {}
  // "CDL ": load the drawing file; false when it is missing.
  virtual bool LoadDrawing(Context&, const std::string& /*path*/) { return false; }
  // The folder of drawings of the default drawing type (with a trailing "/").
  virtual std::string DrawingFolder(Context&) { return {}; }
  // "TMC ", "TMO ": one line for the open output text file.
  virtual void WriteOutputText(Context&, std::string_view /*text*/) {}

  // ---- Driver ----
  // Twin turrets with animation: the two moves just made are animated together.
  virtual void AnimatePair(Context&) {}
  // The plot status window is refreshed after a run.
  virtual void RefreshStatus(Context&) {}
  // Both editors are repainted between the steps of "Plot Auto".
  virtual void RepaintEditors(Context&) {}
  // A cycle-time run after a line: block time comments and segment time lines (which move the
  // plot line and the end line down when lines are inserted).
  virtual void TimeRunAfterLine(Context&, int& /*plotLine*/, int& /*endLine*/) {}
  // "Reset NC" (or the end of the program) put the plot back at the top: running times restart.
  virtual void PlotReset(Context&) {}

  // ---- Pre-processor ----
  // An ActiveX pre-processor object connected to the plot: each line goes through its `step`
  // and the returned text is plotted. False when there is none.
  virtual bool PreProcessorConnected(Context&) { return false; }
  virtual std::string PreProcessorStep(Context&, std::string_view line) { return std::string(line); }
  // A pre-processor script: the script window is reset and runs with the line.
  virtual void RunPreProcessorScript(Context&, std::string_view /*line*/) {}
  // The pre-processor script is handed to the script window again ("Reset NC" after a change).
  virtual void ReloadPreProcessorScript(Context&) {}

  // ---- Commands of the dispatcher that belong to other parts ----
  // 6 to 13: CAD pick commands; 20 to 24: insert the input point's values; 26: insert the arc.
  virtual void PickCommand(Context&, int /*kind*/) {}
  virtual void InsertCommand(Context&, int /*kind*/) {}
};

}  // namespace varnek
