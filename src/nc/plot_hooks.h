#pragma once

#include <string>
#include <string_view>

namespace varnek {

class Context;

// What the plot driver asks of the program around it: the view, the tool library, the
// script window and the output text file. One object (the desktop program's,
// or a test's) is installed at a time; it is not a chain. Every call does nothing here (or
// answers "not available"). What follows the plot (cycle time, the status window) listens to the
// engine's events instead.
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
  // Both editors are repainted between the steps of "Plot Auto".
  virtual void RepaintEditors(Context&) {}
  // The Time command switches the view's solid display off before its run.
  virtual void SolidDisplayOff(Context&) {}

  // ---- Commands of the dispatcher that belong to other parts ----
  // 6 to 13: CAD pick commands; 20 to 24: insert the input point's values; 26: insert the arc.
  virtual void PickCommand(Context&, int /*kind*/) {}
  virtual void InsertCommand(Context&, int /*kind*/) {}
};

// The Time command's writer between the lines of its run: the time of the block just run goes in
// front of its line, and report lines above the next one (moving the plot line and the end line
// down when it inserts lines).
class LineTimeReport {
public:
  virtual ~LineTimeReport() = default;
  virtual void AfterLine(Context& ctx, int& plotLine, int& endLine) = 0;
};

}  // namespace varnek
