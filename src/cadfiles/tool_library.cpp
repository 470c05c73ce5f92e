/*
 * Carries out the tool commands: a tool drawing loaded or a milling cutter defined for a turret,
 * and a tool drawing saved or read. Each command sets the turret's tool through SetTurretTool,
 * which writes the ToolNose into the drawing state and its compensation record into the engine's
 * shared tools, so the two change together. Channel numbers map to turrets through turretOf.
 * Callers with a view pass a ToolShape pointer to receive the shape the plot draws.
 * LoadToolForTurret is the common loader used by "TL " comments, the dialog choice and Save Tool.
 */
#include "cadfiles/tool_library.h"

#include <cmath>

#include "base/text.h"
#include "cadfiles/cdl_file.h"
#include "cadfiles/drawing_context.h"
#include "cadfiles/file_numbers.h"
#include "cadfiles/tool_drawing.h"
#include "engine/cad_link.h"
#include "engine/context.h"
#include "engine/interpret.h"
#include "files/paths.h"

namespace varnek {

namespace {

// Twice the corner radius must lie within this distance of the diameter for the cutter to count as
// a ball end.
constexpr double kBallEndTolerance = 0.001;

// Channel 2 drives turret 2; every other channel, 0 or 3 included, drives turret 1.
int turretOf(int channel) {
  return channel == 2 ? 2 : 1;
}

// Only the kind, the six numbers and the view are set; the layer keeps its default.
ToolOutlineRecord place(int kind, double h, double v, double d, double radius, double a1, double a2,
                        int view) {
  ToolOutlineRecord r;
  r.kind = kind;
  r.p = {h, v, d, radius, a1, a2};
  r.view = view;
  return r;
}

// The value of one comma-separated field of a "TM " comment; blanks ignored, 0 when not a number.
double fieldValue(std::string_view text) {
  std::string digits;
  // Blanks inside the field are removed too, so " 1 2.5" reads as 12.5.
  for (char c : text)
    if (c != ' ' && c != '\t') digits += c;
  double value = 0.0;
  return ParseFileNumber(digits, value) ? value : 0.0;
}

}  // namespace

MillCutter ParseMillCutter(std::string_view comment, char endCommentChar) {
  std::string_view text = comment;
  const size_t tm = text.find("TM");
  // Only "TM" is searched for, without the blank; when it is absent the text is empty and all
  // three values are 0.
  text = tm == std::string_view::npos ? std::string_view{} : text.substr(tm + 2);
  // The text is cut at the first ':' and then at the comment end, whichever comes first.
  for (char stop : {':', endCommentChar}) {
    if (stop == '\0') continue;
    const size_t at = text.find(stop);
    if (at != std::string_view::npos) text = text.substr(0, at);
  }
  double values[3] = {0.0, 0.0, 0.0};
  for (double& value : values) {
    const size_t comma = text.find(',');
    // Fields are taken in the order d, r, h; missing fields read as 0 and fields after the third
    // are ignored. Example: " 10, 2, 30)" cut at ')' gives 10, 2 and 30.
    value = fieldValue(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  MillCutter cutter{values[0], values[1], values[2]};
  // Negative diameters are left as they are.
  if (cutter.diameter > 0.0 && cutter.diameter < 0.005) cutter.diameter = 1.0;
  return cutter;
}

ToolShape MillCutterShape(const MillCutter& cutter) {
  ToolShape shape;
  const double d = cutter.diameter, r = cutter.cornerRadius, half = d / 2.0;
  auto& out = shape.outline;
  out.push_back(place(kToolOutlineCircle, 0, 0, 0, half, 0, 360, 1));
  // Ball end, e.g. d 10 and r 5, where 2r lies within 0.001 of d: two half arcs of radius 5 at the
  // centre.
  if (d != 0.0 && r > 0.0 && std::fabs(2.0 * r - d) <= kBallEndTolerance) {
    out.push_back(place(kToolOutlineArc, 0, 0, 0, half, 180, 360, -2));
    out.push_back(place(kToolOutlineArc, 0, 0, 0, half, 180, 360, -3));
    shape.ballRadius = half;
  } else if (d != 0.0 && r > 0.0 && half > r) {
    const double in = half - r;
    out.push_back(place(kToolOutlineArc, -in, 0, 0, r, 180, 270, -2));
    out.push_back(place(kToolOutlineArc, in, 0, 0, r, 270, 360, -2));
    out.push_back(place(kToolOutlineCircle, 0, 0, -r, in, 0, 360, 1));
    out.push_back(place(kToolOutlineArc, 0, -in, 0, r, 180, 270, -3));
    out.push_back(place(kToolOutlineArc, 0, in, 0, r, 270, 360, -3));
  }
  // A zero or negative diameter gives no silhouette circle.
  if (half > 0.0) shape.silhouette.circles.push_back({0.0, 0.0, std::fabs(half)});
  ToolOutlineRecord end;
  end.kind = kToolOutlineEnd;
  out.push_back(end);
  return shape;
}

ToolRecord CompensationRecord(const ToolNose& tool) {
  ToolRecord r;
  r.radius = tool.radius;
  r.width = tool.width;
  r.angle = tool.angle;
  // Example: orientation 3 gives tip type 3, while 7 or 0 give type 0.
  r.tipType = tool.orientation >= 1 && tool.orientation <= 4 ? tool.orientation : 0;
  return r;
}

std::string ToolPanelText(const ToolNose& tool) {
  if (tool.millCutter) return FormatPlain(tool.cutterDiameter) + "x" + FormatPlain(tool.cornerRadius);
  if (!tool.name.empty()) return tool.name;
  return std::string(FileNamePart(tool.file));
}

StatusToolRecord StatusRecord(const ToolNose& tool) {
  StatusToolRecord s;
  s.fileName = tool.file;
  s.comment = tool.name;
  s.radius = tool.radius;
  s.angle = tool.angle;
  s.width = tool.width;
  s.orientation = tool.orientation;
  s.centreX = tool.centreX;
  s.centreZ = tool.centreZ;
  return s;
}

void SetTurretTool(Context& ctx, int turret, const ToolNose& tool) {
  ctx.drawing.tools.Turret(turret) = tool;
  // Turret 2 fills the second compensation record; any other turret number fills the first.
  ctx.engine.shared.tools[turret == 2 ? 1 : 0] = CompensationRecord(tool);
}

std::string ToolFolder(const Context& ctx) {
  return WithTrailingSlash(ctx.format.toolPathName);
}

bool LoadToolForTurret(Context& ctx, int turret, std::string_view name, ToolShape* shape) {
  std::string trimmed(name);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  if (trimmed == "0") {
    // Clearing neither makes this turret the current one nor changes the tool file.
    SetTurretTool(ctx, turret, ToolNose{});
    if (shape != nullptr) *shape = DefaultToolShape(ctx.format);
    return true;
  }
  const std::string path = ToolDrawingPath(trimmed, ToolFolder(ctx));
  ToolDrawing drawing;
  // The path is built before the empty check, so an empty name still reports "Cannot open" with
  // the path built from it. Nothing has been set yet, so a failure leaves the turret's tool as it
  // was.
  if (trimmed.empty() || !ReadToolDrawing(path, ctx.format.solidLayer, drawing)) {
    ctx.ui.SetPrompt("Cannot open " + path);
    return false;
  }
  // The resolved path, not the name as written, is stored as the tool's file.
  drawing.nose.file = path;
  SetTurretTool(ctx, turret, drawing.nose);
  ctx.drawing.tools.current = turret;
  ctx.drawing.toolFile = path;
  if (drawing.segments == 0) {
    // Nothing to draw: the turret keeps the values of the header and is drawn as the default tool.
    ctx.ui.SetPrompt("No tool outline in " + path);
    if (shape != nullptr) *shape = DefaultToolShape(ctx.format);
    return true;
  }
  if (shape != nullptr) *shape = std::move(drawing.shape);
  return true;
}

bool RunToolLoadComment(Context& ctx, int channel, std::string_view comment, ToolShape* shape) {
  const std::string name = ToolNameOfComment(comment, ctx.format.commentChar, ctx.format.endCommentChar);
  // A failed load returns before the go-home step, while the "0" no-tool case still reaches it.
  if (!LoadToolForTurret(ctx, turretOf(channel), name, shape)) return false;
  // "Go Home For New Tool": the new tool starts at the reference position.
  GoHomeForNewTool(ctx, turretOf(channel));
  return true;
}

void RunToolDefineComment(Context& ctx, int channel, std::string_view comment, ToolShape* shape) {
  const MillCutter cutter = ParseMillCutter(comment, ctx.format.endCommentChar);
  const int turret = turretOf(channel);
  // The CAD link and the APT output are told of the cutter before the turret's tool is replaced,
  // and both get the cutter as parsed, even with diameter 0.
  if (ctx.engine.cadLink.active)
    CadLinkMakeToolMill(ctx, cutter.diameter, cutter.height, cutter.cornerRadius);
  if (ctx.engine.shared.aptOutput) {
    // The cutter goes into the APT file as the "APT " directive's text does.
    const std::string cutterText =
        "CUTTER/" + FormatPlain(cutter.diameter) + "," + FormatPlain(cutter.cornerRadius);
    ctx.engine.events.Send(&EngineListener::AptText, ctx, channel, std::string_view(cutterText));
  }
  // A fresh ToolNose replaces everything the turret held, such as a loaded drawing's name, file
  // and nose values.
  ToolNose tool;
  if (cutter.diameter != 0.0) {
    tool.millCutter = true;
    tool.cutterDiameter = cutter.diameter;
    tool.cornerRadius = cutter.cornerRadius;
    tool.cutterHeight = cutter.height;
    tool.radius = cutter.diameter / 2.0;
  }
  SetTurretTool(ctx, turret, tool);
  ctx.drawing.tools.current = turret;
  // Diameter 0 draws a default cutter: one circle of radius 0 and the end record.
  if (shape != nullptr) *shape = MillCutterShape(cutter.diameter != 0.0 ? cutter : MillCutter{});
}

bool ApplyToolChoice(Context& ctx, int turret, std::string_view text, ToolShape* shape) {
  if (text.find("TM ") != std::string_view::npos) {
    // The turret number is passed where a channel is expected; turretOf maps 2 to 2 and every
    // other number to 1, so turrets 1 and 2 are kept.
    RunToolDefineComment(ctx, turret, text, shape);
    return true;
  }
  // The text gets the comment character and "TL " but no comment end, so the name runs to the end
  // of the text unless it holds the end character.
  std::string comment(1, ctx.format.commentChar);
  comment += "TL ";
  comment += text;
  return RunToolLoadComment(ctx, turret, comment, shape);
}

bool GetToolDrawing(Context& ctx, const std::string& path) {
  DrawingIo io = DrawingIoFor(ctx);
  DrawingReadOptions options;
  options.tool = true;
  if (!ReadCdlFile(io, path, options)) return false;
  ToolNose& tool = ctx.drawing.tools.Current();
  tool.file = path;
  ctx.drawing.toolFile = path;
  // The header just read is pushed into the turret again so that the compensation record matches
  // it.
  SetTurretTool(ctx, ctx.drawing.tools.current, tool);
  return true;
}

bool SaveToolDrawing(Context& ctx, const std::string& path, const ToolNose& nose, ToolShape* shape) {
  const int turret = ctx.drawing.tools.current;
  ToolNose header = nose;
  header.name = header.name.substr(0, kMaxToolName);
  header.file = path;
  // Set before writing so that the written header carries `nose`; a failed write still leaves the
  // turret holding it.
  SetTurretTool(ctx, turret, header);
  DrawingIo io = DrawingIoFor(ctx);
  if (!WriteCdlFile(io, path, true)) return false;
  ctx.ui.SetPrompt("Saved Tool:" + path);
  // Reloading the saved file gives the shape the plot draws and makes it the current tool file.
  return LoadToolForTurret(ctx, turret, path, shape);
}

}  // namespace varnek
