#pragma once

// The CAD command machinery: one active command at a time, a small state machine that sets its
// command name and prompts, takes point picks, element picks and typed values, makes or edits
// elements, and stays active for the next one. The plot area, scripts and automation drive it
// through the same plain entry points: Start a command by name, feed it a click (or a typed
// point, value or text), Escape, and read its prompt.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/canvas.h"
#include "cad/element_store.h"
#include "cad/group_edit.h"
#include "cadedit/pick.h"

namespace varnek {

class Context;
class PlotView;
class GeoReporter;

// What the active command waits for.
enum class StepKind { None, Point, Element, Value, Text };

// A dialog asked for a typed value: its caption and field label ("Radius", "Radius:").
struct ValueAsk {
  std::string_view caption;
  std::string_view label;
};
inline constexpr ValueAsk kAskRadius{"Radius", "Radius:"};
inline constexpr ValueAsk kAskAngle{"Angle", "Angle:"};
inline constexpr ValueAsk kAskOffset{"Offset Element", "Offset Distance:"};
inline constexpr ValueAsk kAskChamfer{"Chamfer", "Chamfer Size:"};

// One step of a command.
struct CommandStep {
  StepKind kind = StepKind::Point;
  std::string_view prompt;
  PickKind pickKind = PickKind::Any;  // element steps
  ValueAsk ask{};                     // value steps
};

// One input gathered by a step.
struct CommandInput {
  Point2 point;  // point steps: the snapped point; element steps: the cursor in drawing units
  int slot = 0;  // element steps
  double value = 0;
};

class CadSession;
// Makes the command's result from its inputs; false when nothing could be made (the command
// then waits again at its last step).
using CommandFinish = bool (*)(CadSession& session, const std::vector<CommandInput>& in);

struct CommandDef {
  std::string_view key;   // the name Start takes (unique)
  std::string_view name;  // the Command field
  std::vector<CommandStep> steps;
  CommandFinish finish = nullptr;
  int repeatFrom = 0;            // the step the command returns to after a result
  std::string_view againPrompt;  // the prompt after a result, when not the step's own
  bool elementsOnly = false;     // refuses the snapping pick modes
  bool valueZeroEnds = false;    // a typed 0 (or Cancel) ends the command
  bool cursorMode = false;       // sets cursor pick mode when started
  // Runs when the command starts; false ends it at once.
  bool (*onStart)(CadSession& session) = nullptr;
};

inline CommandStep MakeStep(StepKind kind, std::string_view prompt, PickKind pickKind = PickKind::Any,
                            ValueAsk ask = {}) {
  CommandStep step;
  step.kind = kind;
  step.prompt = prompt;
  step.pickKind = pickKind;
  step.ask = ask;
  return step;
}

inline CommandDef MakeCommand(std::string_view key, std::string_view name, std::vector<CommandStep> steps,
                              CommandFinish finish, int repeatFrom = 0, std::string_view againPrompt = {}) {
  CommandDef def;
  def.key = key;
  def.name = name;
  def.steps = std::move(steps);
  def.finish = finish;
  def.repeatFrom = repeatFrom;
  def.againPrompt = againPrompt;
  return def;
}

// The construction and editing commands, by key.
const std::vector<CommandDef>& ConstructionCommands();
const std::vector<CommandDef>& EditingCommands();
const CommandDef* FindCommand(std::string_view key);

// The pick state: the last element and point picks.
struct PickState {
  int lastSlot = 0;
  Point2 lastPoint;
  Point2 previousPoint;
  int firstEntity = 0;  // intersection mode: the first element picked
  Point2 firstEntityAt;
};

class CadSession {
public:
  CadSession(Context& ctx, PlotView& view);

  // ---- Commands ------------------------------------------------------------------------------
  // Starts the command (ending the previous one); false for an unknown key.
  bool Start(std::string_view key);
  // Xform > Rotate: ROTATE GROUP when a group exists, else ROTATE ELEMENT.
  bool StartRotate();
  // A one-off pick for a caller outside the command tables (a script's point pick, automation):
  // the Command field shows `name` and the Prompt field `prompt`; a point pick (by the current
  // pick mode, or a Key In point) or an element pick of `kind`. `done` gets the input once, or
  // nothing when the pick ends without one (Escape, another command); the pick then ends.
  using PickDone = std::function<void(std::optional<CommandInput> input)>;
  void StartPointPick(std::string_view name, std::string_view prompt, PickDone done);
  void StartElementPick(std::string_view name, std::string_view prompt, PickKind kind, PickDone done);
  // Ends the active command; a half-done element is dropped.
  void Escape();
  bool active() const { return m_def != nullptr; }
  std::string_view activeKey() const { return m_def ? m_def->key : std::string_view(); }
  const std::string& command() const { return m_command; }
  const std::string& prompt() const { return m_prompt; }
  StepKind waitingFor() const;
  // The dialog of the value the command waits for.
  std::optional<ValueAsk> valueAsked() const;

  // ---- Input ---------------------------------------------------------------------------------
  // A left click at a pixel of the plot area (the window under it is the pane). False when the
  // click was not taken (a miss beeps).
  bool Click(int areaX, int areaY);
  // A click at a pixel of the given pane's window.
  bool ClickInView(int view, double x, double y);
  // A point from the Key In dialog, delivered as if clicked.
  bool TypePoint(const Point2& p);
  // The numbers of the Key In dialog (a lathe's X a diameter: see KeyInPoint), as TypePoint.
  bool KeyIn(double x, double y, double z);
  // A value from the command's dialog; false when the command waits for none.
  bool TypeValue(double value);
  // Cancel in the command's dialog: the step ends without making anything.
  void CancelValue();
  // The lines of the text dialog (empty: cancelled).
  bool TypeText(const std::vector<std::string>& lines);

  // ---- Pick modes ----------------------------------------------------------------------------
  // Switches the mode; false (and cursor mode kept) when the active command refuses it.
  bool SetPickMode(PickMode mode);
  PickMode pickMode() const { return m_mode; }
  const PickState& pickState() const { return m_pick; }
  Picker picker() const;

  // Window pick: every shown element inside the pixel rectangle of the pane goes to the active
  // command's per-element action; the mode returns to cursor. Returns how many were handed on.
  int WindowPick(int view, double x1, double y1, double x2, double y2);

  // ---- Operations without picks (menus, scripts) ---------------------------------------------
  int MirrorGroup(bool aboutXAxis, bool copy);
  int ScaleGroup(double factor);
  int ShiftGroup(double dx, double dy, double dz);
  // Shift: the group moved by the Key In numbers (lathe X a diameter).
  int ShiftGroupKeyIn(double x, double y, double z);
  // Delete > Toolpath: the drawn tool path (the kept path and its scratch elements) taken away.
  void DeleteToolpath();
  // Circles > Ramp On/Off switches ARC: TANGENT THROUGH POINT between whole circles and two
  // quarter arcs either side of the touch point.
  bool rampMode() const { return m_ramp; }
  void SetRampMode(bool on) { m_ramp = on; }
  int UndeleteLast();
  int UndeleteAll();
  // Delete by filter: "&Group", "&Result", "Current &Color", "Current &Layer".
  int DeleteGroup();
  int DeleteResult();
  int DeleteCurrentColour();
  int DeleteCurrentLayer();
  // Group by filter; "No Elements Defined" on an empty drawing.
  int GroupBy(int (ElementStore::*group)());

  // ---- Hooks ---------------------------------------------------------------------------------
  // Called on a miss (the desktop beeps).
  void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }
  // Called when a command starts (another command machinery ends its own then).
  void SetOnStart(std::function<void()> onStart) { m_onStart = std::move(onStart); }
  // Asked before a pick mode is chosen (false refuses it: cursor mode then) and told after.
  void SetPickModeGuard(std::function<bool(PickMode)> guard) { m_modeGuard = std::move(guard); }
  void SetPickModeChosen(std::function<void(PickMode)> chosen) { m_modeChosen = std::move(chosen); }
  // A point pick at a pixel of the pane by the current pick mode, as a point step takes it;
  // nothing on a miss (which beeps) or while an intersection pick waits for its second element.
  std::optional<Point2> PointPick(int view, double x, double y);
  // A pick that hit nothing: counted, and the desktop beeps.
  void Miss() { miss(); }
  int misses() const { return m_misses; }
  // Asks the Rotate CAD dialog with the centre preset; false when cancelled.
  using RotateAsker = std::function<bool(RotateParams& params)>;
  void SetRotateAsker(RotateAsker asker) { m_askRotate = std::move(asker); }
  // Receives the lines of an analysis.
  using AnalysisSink = std::function<void(const std::vector<std::string>& lines)>;
  void SetAnalysisSink(AnalysisSink sink) { m_analysis = std::move(sink); }
  // "Goto" of the analysis window: an analysed element with a source line scrolls the NC editor
  // to five lines above that line and selects it.
  void SetAnalyseGoto(bool on) { m_goto = on; }
  bool analyseGoto() const { return m_goto; }

  // ---- Snap preview --------------------------------------------------------------------------
  // The mouse over a pane: in centre, end, mid, points or closest mode over a flat pane, the
  // snap point under the cursor (the first 100 slots, no beep) becomes the shown mark, or none
  // when nothing is under it; true when the mark changed. Other modes and the isometric pane
  // leave the mark of the last point pick.
  bool Hover(int view, double x, double y);
  // The yellow mark of the snapped point: the hover preview or the last point picked; nothing
  // when none is shown. The pane it belongs to.
  const std::optional<Point2>& mark() const { return m_mark; }
  int markView() const { return m_markView; }
  // Called after every change of the drawing or the picture (the desktop repaints).
  void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

  // ---- For the command finishers -------------------------------------------------------------
  Context& context() { return m_ctx; }
  PlotView& view() { return m_view; }
  ElementStore& store();
  int pane() const { return m_pane; }
  GeoReporter& reporter() { return *m_reporter; }
  // Makes an element in the current colour, layer and view and draws it; its slot or 0.
  int MakeElement(ElementType type, const std::array<double, 6>& p, std::string_view text = {});
  int MakeLine(const Point2& a, const Point2& b);
  int MakeCircle(const Point2& centre, double radius);
  // Draws the element of the slot in every visible pane.
  void DrawSlot(int slot);
  // Redraws the whole picture.
  void RedrawAll();
  // Half the pane's visible width: the length of lines made from a point and a direction.
  double ConstructionLength() const;
  void Inform(std::string_view text);
  // Shows an analysis; a source line above 0 is where "Goto" takes the editor.
  void Analysis(const std::vector<std::string>& lines, int sourceLine = 0);
  bool AskRotate(RotateParams& params) { return m_askRotate && m_askRotate(params); }
  void SetStepPrompt(std::string_view prompt);
  ~CadSession();

private:
  bool startDef(const CommandDef* def);
  void startPick(std::string_view name, CommandStep step, PickDone done);
  static bool finishPick(CadSession& s, const std::vector<CommandInput>& in);
  bool setMark(int view, const std::optional<Point2>& p);
  std::optional<Point2> snapPoint(const Picker& pk, int view, double x, double y, const Point2& cursor,
                                  int lastSlot, int& slot) const;
  void enterStep(int step);
  void afterInput();
  void miss();
  bool pointPick(int view, double x, double y, Point2& out);
  void showPrompt(std::string_view prompt);
  const CommandStep* currentStep() const;

  Context& m_ctx;
  PlotView& m_view;
  std::unique_ptr<GeoReporter> m_reporter;
  const CommandDef* m_def = nullptr;
  int m_step = 0;
  std::vector<CommandInput> m_inputs;
  std::vector<std::string> m_textLines;
  std::string m_command;
  std::string m_prompt;
  PickMode m_mode = PickMode::Cursor;
  PickState m_pick;
  int m_pane = kViewTop;
  int m_misses = 0;
  std::function<void()> m_beep;
  std::function<void()> m_onStart;
  std::function<bool(PickMode)> m_modeGuard;
  std::function<void(PickMode)> m_modeChosen;
  RotateAsker m_askRotate;
  AnalysisSink m_analysis;
  std::function<void()> m_changed;
  bool m_ramp = false;
  bool m_goto = false;
  std::optional<Point2> m_mark;
  int m_markView = 0;
  CommandDef m_pickDef;  // the one-off pick
  PickDone m_pickDone;

public:
  const std::vector<std::string>& textLines() const { return m_textLines; }
};

}  // namespace varnek
