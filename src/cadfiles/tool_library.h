#pragma once

#include <string>
#include <string_view>

#include "cad/drawing_state.h"
#include "engine/plot_status.h"
#include "engine/tool_record.h"
#include "view/tool_shape.h"

namespace varnek {

class Context;

// The tool commands of the tool library: a tool drawing loaded for a turret ("TL ", the Lathe
// Tools dialog, Save Tool), a milling cutter defined from a program comment ("TM "). Each fills
// the turret's tool information (the context's drawing state), the compensation record of its
// channel (the engine's shared plot state) and, when the caller has one, the shape the plot view
// draws the tool with.

// A milling cutter of a "TM " comment: diameter, corner radius and height.
struct MillCutter {
  double diameter = 0.0;
  double cornerRadius = 0.0;
  double height = 0.0;
};

// The values after "TM": d, r, h comma-separated, blanks ignored, the text from ":" on ignored
// (as is the comment end). A diameter above 0 but below 0.005 becomes 1.0.
MillCutter ParseMillCutter(std::string_view comment, char endCommentChar);

// The shape of a milling cutter: the circle of its diameter seen along its axis, and for a ball
// end two half arcs, for a corner radius four quarter arcs in the two profile planes and the
// circle where the corner radius ends. Ends with an end record.
ToolShape MillCutterShape(const MillCutter& cutter);

// The compensation record of a turret's tool: radius, width, angle and the tip type (orientations
// 1 to 4 are the tip types 1 to 4; every other orientation is type 0).
ToolRecord CompensationRecord(const ToolNose& tool);

// What the Tool / Tool2 fields of the status line show for a turret's tool: d + "x" + r for a
// milling cutter, else the tool's name, else its file name without folder; empty for no tool.
std::string ToolPanelText(const ToolNose& tool);

// The turret's tool as the status window shows it.
StatusToolRecord StatusRecord(const ToolNose& tool);

// Puts a turret's tool information in place: the record and its channel's compensation record.
void SetTurretTool(Context& ctx, int turret, const ToolNose& tool);

// Loads the tool drawing of `name` (see ToolDrawingPath; the tool folder is the machine format's)
// as `turret`'s tool. A file that cannot be opened: "Cannot open " and the path in the Prompt
// field, false, and the turret keeps its tool. A drawing with no outline record gives the message
// "No tool outline in " and the path, and the turret is drawn with the default tool. A stored name
// "0" means no tool: the turret's tool is cleared. `shape` (may be null) gets the tool's shape.
bool LoadToolForTurret(Context& ctx, int turret, std::string_view name, ToolShape* shape);

// "TL ": the tool named by the comment loaded for the channel's turret; with "Go Home For New
// Tool" on, the channel then stands at the reference position (see GoHomeForNewTool).
bool RunToolLoadComment(Context& ctx, int channel, std::string_view comment, ToolShape* shape);

// "TM ": a milling cutter from the comment for the channel's turret. With the CAD link active it
// is told "maketoolmill"; with APT output on "CUTTER/" d "," r is written. The turret is marked
// as holding a milling cutter, its tool information cleared and its radius set to d / 2. A
// diameter of 0 instead leaves no cutter: radius 0 and the shape's first place only.
void RunToolDefineComment(Context& ctx, int channel, std::string_view comment, ToolShape* shape);

// OK of the Lathe Tools dialog: a text holding "TM " defines a milling cutter from it, any other
// text names a tool drawing loaded ("TL ") for the turret. False when no tool was loaded.
bool ApplyToolChoice(Context& ctx, int turret, std::string_view text, ToolShape* shape);

// "Get Tool": the tool drawing read as the drawing, its header into the current turret's tool
// information; the file becomes the current tool file. False when it could not be read.
bool GetToolDrawing(Context& ctx, const std::string& path);

// "Save Tool": the turret's tool information takes `nose`, the drawing is written with it as the
// tool header (the file becomes the current tool file), "Saved Tool:" and the path go to the
// Prompt field, and the file is loaded as the turret's tool. False when it could not be written.
bool SaveToolDrawing(Context& ctx, const std::string& path, const ToolNose& nose, ToolShape* shape);

// The folder of tool drawings and the catalogue (the machine format's, with a trailing "/").
std::string ToolFolder(const Context& ctx);

}  // namespace varnek
