// The tool-path commands over picks in the plot view.
#include "cam/cam_session.h"

#include <array>

#include "cad/element_geometry.h"
#include "cad/geo_report.h"
#include "cad/layers.h"
#include "cad/palette.h"
#include "cadedit/cad_session.h"
#include "cam/nc_words.h"
#include "engine/context.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// One row of the command table: the text shown in the Command field, the prompt and pick kind for
// step 0, and those for step 1. An empty secondPrompt is what ClickInView checks to finish a
// command on its first pick, and pickElement chooses firstKind or secondKind by m_step.
struct CommandInfo {
  CamCommand command;
  std::string_view name;
  std::string_view firstPrompt;
  PickKind firstKind;
  std::string_view secondPrompt;  // empty for one-pick commands
  PickKind secondKind;            // Point for a point pick
};

// Each CamCommand except None has a row, so infoOf gives null for None. Contour and ContourEnd
// share the name "CONTOUR" and differ only in their prompt.
constexpr std::array<CommandInfo, 11> kCommands{{
    {CamCommand::ToolPoint, "TOOL POINT ", "Pick Point", PickKind::Point, {}, PickKind::Any},
    {CamCommand::ToolTangent,
     "TOOL TANGENT ",
     "Pick End and Side of Element",
     PickKind::LineOrArc,
     {},
     PickKind::Any},
    {CamCommand::ToolIntersection, "TOOL INTERSECTION", "Pick First Element on Side", PickKind::LineOrArc,
     "Pick Element and Side", PickKind::LineOrArc},
    {CamCommand::ToolTangentPoint, "TOOL TANGENT-POINT", "Pick Element on Side", PickKind::LineOrArc,
     "Pick Point", PickKind::Point},
    {CamCommand::AroundCorner, "AROUND CORNER", "Pick Start Line", PickKind::Line, "Pick End Line",
     PickKind::Line},
    {CamCommand::ToolArc, "TOOL ARC", "Pick Start and Side of Arc", PickKind::Arc, {}, PickKind::Any},
    {CamCommand::ToolArcIntersect, "TOOL ARC INTERSECT", "Pick Side of Intersect Element",
     PickKind::LineOrArc, "Pick Side of Arc", PickKind::Arc},
    {CamCommand::ToolDrag, "TOOL DRAG", "Pick Side of Element", PickKind::LineOrArc, {}, PickKind::Any},
    {CamCommand::MouseTool, "MOUSE TOOL", "Drag Mouse with Left Button", PickKind::Any, {}, PickKind::Any},
    {CamCommand::Contour, "CONTOUR", "Pick Contour Element", PickKind::LineOrArc, {}, PickKind::Any},
    {CamCommand::ContourEnd, "CONTOUR", "Pick Ending Entity", PickKind::LineOrArc, {}, PickKind::Any},
}};

// A linear search over the table. Callers read null as "no command": ClickInView takes no click,
// Start escapes and toFirstPick sets no prompt.
const CommandInfo* infoOf(CamCommand command) {
  for (const CommandInfo& info : kCommands)
    if (info.command == command) return &info;
  return nullptr;
}

// A Shift-click on a lathe with a grooving tool switches the tool's orientation first.
bool switchesOrientation(CamCommand c) {
  // Only these four commands flip the orientation. TOOL TANGENT-POINT also takes Shift, but only
  // for its grooving shift.
  return c == CamCommand::ToolTangent || c == CamCommand::ToolArc || c == CamCommand::ToolIntersection ||
         c == CamCommand::ToolArcIntersect;
}

}  // namespace

std::string_view CamCommandName(CamCommand command) {
  const CommandInfo* info = infoOf(command);
  // None has no table row, so it gives an empty name.
  return info ? info->name : std::string_view();
}

// The CAD session calls Escape when it starts a command of its own, asks modeAllowed before
// changing the pick mode, and reports the chosen mode. The plot watch starts with moved set, so
// the first command or click takes the plot's tool position.
CamSession::CamSession(CadSession& cad) : m_cad(cad), m_ctx(cad.context()) {
  m_cad.SetOnStart([this] { Escape(); });
  m_cad.SetPickModeGuard([this](PickMode mode) { return modeAllowed(mode); });
  m_cad.SetPickModeChosen([this](PickMode mode) { modeChosen(mode); });
  m_plotWatchHandle = m_ctx.engine.events.Listen(m_plotWatch);
}

CamSession::~CamSession() {
  // Empty hooks keep the CAD session from calling into this object after it is gone.
  m_cad.SetOnStart({});
  m_cad.SetPickModeGuard({});
  m_cad.SetPickModeChosen({});
}

// The plot moved the tool, reset it or placed it since the last look: its position is the start
// of the next move.
void CamSession::takePlotPosition() {
  // The flag is cleared before the read, so later clicks keep m_position, the last target, until
  // the plot moves the tool again.
  if (!m_plotWatch.moved) return;
  m_plotWatch.moved = false;
  m_position = PlotToolPosition(m_ctx);
}

void CamSession::pickEvent(CamPickEvent event, const CadElement* arc) {
  if (m_pickEvent) m_pickEvent(event, arc);
}

// TOOL TANGENT takes element picks only; a window serves only the commands that follow an element.
bool CamSession::modeAllowed(PickMode mode) const {
  // TOOL TANGENT refuses snapping modes. A Window pick is allowed only when no command is active
  // or for TOOL DRAG, TOOL ARC and TOOL ARC INTERSECT.
  if (m_command == CamCommand::ToolTangent && IsSnapMode(mode)) return false;
  if (mode == PickMode::Window && m_command != CamCommand::None && m_command != CamCommand::ToolDrag &&
      m_command != CamCommand::ToolArc && m_command != CamCommand::ToolArcIntersect)
    return false;
  return true;
}

// Pick at Cursor Location while Tool at Point waits makes the tool follow the mouse; another mode
// goes back to Tool at Point.
void CamSession::modeChosen(PickMode mode) {
  // Choosing Cursor mode while TOOL POINT waits restarts as MOUSE TOOL, and any other mode during
  // MOUSE TOOL goes back to TOOL POINT.
  if (m_command == CamCommand::ToolPoint && mode == PickMode::Cursor) {
    Start(CamCommand::MouseTool);
  } else if (m_command == CamCommand::MouseTool && mode != PickMode::Cursor) {
    Start(CamCommand::ToolPoint);
  }
}

bool CamSession::lathe() const {
  return m_ctx.format.systemType == SystemType::Lathe;
}

CamTool CamSession::tool() const {
  return ToolForCam(m_ctx);
}

void CamSession::setPrompt(std::string_view prompt) {
  m_prompt = std::string(prompt);
  m_ctx.ui.SetPrompt(m_prompt);
}

void CamSession::Start(CamCommand command) {
  const CommandInfo* info = infoOf(command);
  // Start(None) ends the active CAM command.
  if (info == nullptr) {
    Escape();
    return;
  }
  // Any CAD command is ended first, then the plot position is taken, so the new command measures
  // from where the tool really stands.
  m_cad.Escape();
  takePlotPosition();
  m_command = command;
  m_dragHeld = false;
  // Element picks take the cursor position; the snapping modes serve the point picks only.
  if (command != CamCommand::ToolPoint && command != CamCommand::ToolTangentPoint &&
      m_cad.pickMode() != PickMode::Cursor)
    m_cad.SetPickMode(PickMode::Cursor);
  // Only the first-element command drops the last contour; ContourEnd keeps it, so choosing an end
  // element leaves the result shown.
  if (command == CamCommand::Contour) m_contourResult = {};
  m_ctx.ui.SetCommand(info->name);
  toFirstPick();
}

void CamSession::Escape() {
  // A repeated Escape does nothing, nor clears the UI again. Position, last move and contour
  // settings stay as they are.
  if (m_command == CamCommand::None) return;
  m_command = CamCommand::None;
  m_dragHeld = false;
  m_step = 0;
  m_firstSlot = 0;
  m_prompt.clear();
  m_ctx.ui.ClearCommand();
  m_ctx.ui.ClearPrompt();
}

void CamSession::toFirstPick() {
  m_step = 0;
  m_firstSlot = 0;
  // A pick event may have ended the command (a plug-in in rotate mode).
  if (const CommandInfo* info = infoOf(m_command)) setPrompt(info->firstPrompt);
}

// Area pixels are made relative to the pane's window: a click at (250, 120) in a window offset by
// (200, 100) reaches ClickInView as (50, 20).
bool CamSession::Click(int areaX, int areaY, bool shift) {
  const ViewSet& views = m_cad.view().views();
  const int view = views.WindowAt(areaX, areaY);
  const PixelPoint off = views.WindowOffset(view);
  return ClickInView(view, areaX - off.x, areaY - off.y, shift);
}

bool CamSession::pickElement(int view, double x, double y, int& slot, Point2& at) {
  const CommandInfo* info = infoOf(m_command);
  const Picker pk = m_cad.picker();
  // Slot 0 means nothing of the wanted kind lies under the cursor. `at` is the cursor in drawing
  // coordinates, which the geometry uses as the side and end pick.
  slot = pk.PickElement(view, x, y, m_step == 0 ? info->firstKind : info->secondKind);
  if (slot == 0) {
    m_cad.Miss();
    return false;
  }
  at = pk.ToDrawing(view, x, y);
  return true;
}

bool CamSession::ClickInView(int view, double x, double y, bool shift) {
  const CommandInfo* info = infoOf(m_command);
  if (info == nullptr) return false;
  takePlotPosition();
  // In the drag modes a click is a press and an immediate release: the tool goes to the target
  // under the click at once.
  if (m_command == CamCommand::ToolDrag || m_command == CamCommand::MouseTool)
    return Press(view, x, y, shift) && Release();
  // The point steps go through the CAD point pick, so the snapping modes apply to them only.
  const bool pointStep =
      m_command == CamCommand::ToolPoint || (m_command == CamCommand::ToolTangentPoint && m_step == 1);
  if (pointStep) {
    const auto p = m_cad.PointPick(view, x, y);
    if (!p) return false;
    // For TOOL TANGENT-POINT the slot passed is 0; finishTwoPick reads only the first slot for
    // that command.
    return m_command == CamCommand::ToolPoint ? (moveTo(*p), true) : finishTwoPick(0, *p, shift);
  }
  int slot = 0;
  Point2 at;
  if (!pickElement(view, x, y, slot, at)) return false;
  // The switch comes before the finish step, which reads tool() afresh, so this move already uses
  // the new orientation.
  if (shift && lathe() && switchesOrientation(m_command) && tool().width > 0.0)
    SetCamToolOrientation(m_ctx, SwitchedOrientation(tool().orientation));
  if (m_command == CamCommand::Contour || m_command == CamCommand::ContourEnd) {
    contourPick(slot, at);
    return true;
  }
  if (info->secondPrompt.empty()) return finishOnePick(slot, at, shift);
  // The first pick is kept by slot and point; only the second pick computes a move.
  if (m_step == 0) {
    m_firstSlot = slot;
    m_firstAt = at;
    m_step = 1;
    setPrompt(info->secondPrompt);
    return true;
  }
  return finishTwoPick(slot, at, shift);
}

bool CamSession::Press(int view, double x, double y, bool shift, bool ctrl) {
  // Commands other than the drag modes treat a press as a click.
  if (m_command != CamCommand::ToolDrag && m_command != CamCommand::MouseTool)
    return ClickInView(view, x, y, shift);
  takePlotPosition();
  const Picker pk = m_cad.picker();
  const Point2 cursor = pk.ToDrawing(view, x, y);
  // TOOL DRAG slides the tool along an element; MOUSE TOOL puts the tool centre at the cursor.
  m_dragFollowsElement = m_command == CamCommand::ToolDrag;
  if (m_dragFollowsElement) {
    const int slot = pk.PickElement(view, x, y, PickKind::LineOrArc);
    if (slot != 0) {
      // The element and the offset distance are copied at the press and kept while the button is
      // held.
      m_dragElement = *m_cad.store().Get(slot);
      m_dragDistance = tool().distance();
    } else if (shift) {
      // A temporary drag line through the click: horizontal, vertical with Ctrl too.
      const double reach = 4.0 * m_cad.ConstructionLength();
      const Point2 a = ctrl ? Point2{cursor.x, cursor.y - reach} : Point2{cursor.x - reach, cursor.y};
      const Point2 b = ctrl ? Point2{cursor.x, cursor.y + reach} : Point2{cursor.x + reach, cursor.y};
      m_dragElement = CadElement{};
      m_dragElement.type = ElementType::Line;
      m_dragElement.p = {a.x, a.y, 0.0, b.x, b.y, 0.0};
      m_dragDistance = 0.0;
    } else {
      m_cad.Miss();
      return false;
    }
    // The press point fixes which side of the element the tool keeps during the drag.
    m_dragSide = cursor;
  }
  m_dragHeld = true;
  // Drawing at once shows the tool at the press before any mouse movement.
  Drag(view, x, y);
  return true;
}

Point2 CamSession::dragTarget(const Point2& cursor) const {
  if (!m_dragFollowsElement) return cursor;
  return TangentPointTarget(m_dragElement, m_dragSide, cursor, m_dragDistance);
}

void CamSession::Drag(int view, double x, double y) {
  if (!m_dragHeld) return;
  // m_dragAt keeps the tool centre. The drawn tool and the Command field show the programmed
  // point, but m_last changes only on release.
  m_dragAt = dragTarget(m_cad.picker().ToDrawing(view, x, y));
  const Point2 p = ProgrammedPoint(m_dragAt, tool(), lathe());
  m_cad.view().DrawToolAt(CamTurret(m_ctx), Point3{p.x, p.y, p.z});
  m_ctx.ui.SetCommand(CamWords(m_ctx.lexer, m_ctx.format).Position(p));
  if (m_changed) m_changed();
}

bool CamSession::Release() {
  // A release without a held press is not taken.
  if (!m_dragHeld) return false;
  m_dragHeld = false;
  moveTo(m_dragAt);
  return true;
}

// A failed geometry step still counts as a taken click: the error is reported and the command
// waits for its first pick again.
bool CamSession::failed(GeoCode code) {
  m_cad.reporter().Report(code);
  toFirstPick();
  return true;
}

// Only TOOL TANGENT and TOOL ARC reach here; the other one-pick commands are handled earlier in
// ClickInView.
bool CamSession::finishOnePick(int slot, const Point2& at, bool shift) {
  const CadElement& e = *m_cad.store().Get(slot);
  const CamTool t = tool();
  if (m_command == CamCommand::ToolTangent) {
    moveTo(TangentTarget(e, at, t.distance()), GroovingShift(t, GroovingRule::Tangent, shift, 0.0));
  } else {  // TOOL ARC: the tool goes to the start of the offset arc first when it is elsewhere
    CamMove m = ToolArcMove(e, at, t.distance(), m_position);
    // A straight lead to the arc's start is written only when the tool is more than 0.0001 away
    // from it.
    if (Distance(m.start, m_position) > 0.0001)
      moveTo(m.start, GroovingShift(t, GroovingRule::Tangent, shift, 0.0));
    m.start = m_position;
    arcMove(m);
    // Plug-ins get the picked arc from the drawing.
    pickEvent(CamPickEvent::ArcPicked, &e);
  }
  return true;
}

bool CamSession::finishTwoPick(int slot, const Point2& at, bool shift) {
  const CadElement& first = *m_cad.store().Get(m_firstSlot);
  const Point2 firstAt = m_firstAt;
  const CamTool t = tool();
  const double d = t.distance();
  // The arc tolerance serves as the slack for the cuts.
  const double slack = m_ctx.format.maxArcError;
  switch (m_command) {
    case CamCommand::ToolIntersection: {
      const CadElement& second = *m_cad.store().Get(slot);
      const auto target = IntersectionTarget(first, firstAt, second, at, d, slack);
      if (!target.ok()) return failed(target.code);
      // The corner is the cut of the unoffset elements. Its direction to the target picks the sign
      // of the grooving shift, and 0 is used when they do not cut.
      const auto corner = IntersectElements(first, second, at, slack);
      const double direction = corner.ok() ? Angle(corner.value, target.value) : 0.0;
      moveTo(target.value, GroovingShift(t, GroovingRule::Intersection, shift, direction));
      break;
    }
    case CamCommand::ToolTangentPoint:
      moveTo(TangentPointTarget(first, firstAt, at, d),
             GroovingShift(t, GroovingRule::TangentPoint, shift, 0.0));
      break;
    case CamCommand::AroundCorner: {
      const auto moves =
          AroundCorner(first, firstAt, *m_cad.store().Get(slot), at, m_ctx.format.cornerRadius, d);
      if (!moves.ok()) return failed(moves.code);
      // The fillet is drawn first; then a straight move to the lead point and the arc from there.
      makeFillet(moves.value);
      moveTo(moves.value.lead);
      arcMove(moves.value.arc);
      break;
    }
    case CamCommand::ToolArcIntersect: {
      // The arc starts at the current position, which ArcIntersectMove uses to choose the arc's
      // direction.
      const auto move = ArcIntersectMove(first, firstAt, *m_cad.store().Get(slot), at, d, m_position, slack);
      if (!move.ok()) return failed(move.code);
      arcMove(move.value);
      pickEvent(CamPickEvent::ArcPicked, m_cad.store().Get(slot));
      break;
    }
    default:
      break;
  }
  // A finished two-pick command starts over with its first prompt.
  toFirstPick();
  return true;
}

void CamSession::moveTo(const Point2& centre, const Point2& shiftBy) {
  // The shift is added after the conversion, so m_position and the NC words hold the shifted
  // programmed point, not the tool centre.
  Point2 p = ProgrammedPoint(centre, tool(), lathe());
  p.x += shiftBy.x;
  p.y += shiftBy.y;
  const CamWords words(m_ctx.lexer, m_ctx.format);
  m_position = p;
  m_last.valid = true;
  m_last.arc = false;
  m_last.position = p;
  m_last.text = words.Linear(p);
  // A straight move leaves the insert on the current line.
  m_newLine = false;
  m_ctx.ui.SetCommand(words.Position(p));
  afterMove();
}

void CamSession::arcMove(CamMove move) {
  const CamTool t = tool();
  const bool latheTool = lathe();
  // The arc starts at the current position whatever start it was given; end and centre become
  // programmed points, while radius and direction are kept.
  move.start = m_position;
  move.end = ProgrammedPoint(move.end, t, latheTool);
  move.centre = ProgrammedPoint(move.centre, t, latheTool);
  const CamWords words(m_ctx.lexer, m_ctx.format);
  m_position = move.end;
  m_last.valid = true;
  m_last.arc = true;
  m_last.position = move.end;
  m_last.text = words.Arc(move);
  // Arc words form a whole block, so the next insert begins a new line.
  m_newLine = true;
  m_ctx.ui.SetCommand(m_last.text + words.ArcCentreNote(move));
  afterMove();
}

// The fillet of AROUND CORNER is kept on the scratch layer, from the start line to the end line.
void CamSession::makeFillet(const CornerMoves& corner) {
  // The arc runs from a1 to a2 when Sweep(a1, a2, false) is at most 180, else from a2 to a1; its
  // radius is the centre's distance to the first tangent point.
  const double a1 = Angle(corner.filletCentre, corner.tangent1);
  const double a2 = Angle(corner.filletCentre, corner.tangent2);
  const bool ccw = Sweep(a1, a2, false) <= 180.0;
  NewElement e;
  e.type = ElementType::Arc;
  e.colour = m_cad.store().currentColour();
  e.layer = kScratchLayer;
  e.p = {corner.filletCentre.x, corner.filletCentre.y,
         corner.filletCentre.z, Distance(corner.filletCentre, corner.tangent1),
         ccw ? a1 : a2,         ccw ? a2 : a1};
  // Slot 0 means the element was not made, and nothing is drawn.
  const int slot = m_cad.store().Make(e);
  if (slot != 0) m_cad.DrawSlot(slot);
}

void CamSession::afterMove() {
  // The tool and a yellow point at its new position are drawn in every visible view. With Auto
  // Insert on, the move is then written to the current NC editor.
  m_cad.view().DrawToolAt(CamTurret(m_ctx), Point3{m_position.x, m_position.y, m_position.z});
  // A yellow mark at the new position.
  CadElement mark;
  mark.type = ElementType::Point;
  mark.colour = kPalette[kPaletteYellow];
  mark.view = 1;
  mark.p = {m_position.x, m_position.y, m_position.z, 0.0, 0.0, 0.0};
  for (int v = 1; v <= kViewCount; ++v)
    if (m_cad.view().views().Visible(v)) m_cad.view().DrawElement(v, mark);
  if (m_autoInsert) AutoInsertMove(m_ctx, m_ctx.editors.currentNcEditor(), m_last);
  if (m_changed) m_changed();
}

bool CamSession::Insert(InsertWord what) {
  // Inserts the last move into the current NC editor, on a new line when the last move was an arc;
  // the changed hook runs only when something was inserted.
  const bool done = InsertLastMove(m_ctx, m_ctx.editors.currentNcEditor(), what, m_last, m_newLine);
  if (done && m_changed) m_changed();
  return done;
}

// ---- Contour --------------------------------------------------------------------------------

std::string CamSession::EndLabel() const {
  // An end element in slot 7 gives "End=7".
  return m_contour.endSlot == 0 ? std::string("End=Off") : "End=" + std::to_string(m_contour.endSlot);
}

void CamSession::contourPick(int slot, const Point2& at) {
  // Choosing the end element only stores its slot and returns to waiting for the contour's first
  // element.
  if (m_command == CamCommand::ContourEnd) {
    m_contour.endSlot = slot;
    m_command = CamCommand::Contour;
    toFirstPick();
    if (m_contourDone) m_contourDone();
    pickEvent(CamPickEvent::EndElementChosen);
    return;
  }
  ContourRequest r;
  r.firstSlot = slot;
  r.pick = at;
  r.side = m_contour.side;
  r.endSlot = m_contour.endSlot;
  r.distance = tool().distance();
  // Z depth applies only on a milling system.
  r.useZDepth = m_contour.useZDepth && m_ctx.format.systemType == SystemType::Mill;
  // The request is kept so that InsertContour can rebuild the same contour with another side or
  // radius.
  m_contourRequest = r;
  m_contourResult = buildContour(r, [this](int reached) { highlight(reached); });
  // Highlight 0 restores the last traversed element.
  highlight(0);
  // The end element serves one contour; the label then shows End=Off again.
  m_contour.endSlot = 0;
  // An empty result leaves the position and last move alone. The contour skips afterMove, so Auto
  // Insert does not write it.
  if (!m_contourResult.blocks.empty()) {
    // The contour's end is the last position; its blocks are complete lines.
    m_position = m_contourResult.end;
    m_last.valid = true;
    m_last.arc = false;
    m_last.position = m_position;
    m_last.text = m_contourResult.blocks.back();
    m_newLine = true;
    m_cad.view().DrawToolAt(CamTurret(m_ctx), Point3{m_position.x, m_position.y, m_position.z});
  }
  if (m_contourDone) m_contourDone();
  if (m_changed) m_changed();
  pickEvent(CamPickEvent::ContourFinished);
}

// Each element the contour runs over is drawn highlighted until the next one is reached (the
// desktop shows it as the events are let through); the last goes back when the contour ends.
void CamSession::highlight(int slot) {
  ElementStore& store = m_cad.store();
  // The element highlighted before gets its own state back before the next is marked Picked; slot
  // 0 or an element that is not live leaves nothing highlighted.
  if (m_highlight != 0) {
    store.SetState(m_highlight, m_highlightState);
    m_cad.DrawSlot(m_highlight);
  }
  m_highlight = 0;
  if (const CadElement* e = slot != 0 ? store.Get(slot) : nullptr; e != nullptr && e->live()) {
    m_highlight = slot;
    m_highlightState = e->state;
    store.SetState(slot, ElementState::Picked);
    m_cad.DrawSlot(slot);
  }
  // Letting the events through shows each step while the contour is still being built.
  m_ctx.ui.ProcessEvents();
}

// Builds a contour from the drawing with the program's words; Escape or the abort flag stops it.
ContourResult CamSession::buildContour(const ContourRequest& r, const std::function<void(int slot)>& traversed) {
  const CamWords words(m_ctx.lexer, m_ctx.format);
  // The abort flag is cleared before each build, so an earlier abort does not stop this one.
  m_ctx.flags.abort = false;
  return BuildContour(m_cad.store(), r, words, m_ctx.format.maxArcError, &m_cad.reporter(),
                      [this] { return m_ctx.ui.CheckEscape() || m_ctx.flags.abort; }, traversed);
}

bool CamSession::InsertContour() {
  // Inserts the blocks of the last contour built.
  const bool done = InsertContourText(m_ctx, m_ctx.editors.currentNcEditor(), m_contourResult.blocks);
  if (done && m_changed) m_changed();
  return done;
}

bool CamSession::InsertContour(double toolRadius, ContourSide side) {
  // A first slot of 0 means no contour has been built since the session started.
  if (m_contourRequest.firstSlot == 0) return false;
  ContourRequest r = m_contourRequest;
  r.side = side;
  // The radius is changed in a copy of the tool, so its distance is recomputed for this build
  // only. The stored result and the highlight stay untouched.
  CamTool once = tool();
  once.radius = toolRadius;
  r.distance = once.distance();
  const ContourResult built = buildContour(r);
  if (built.blocks.empty()) return false;
  const bool done = InsertContourText(m_ctx, m_ctx.editors.currentNcEditor(), built.blocks);
  if (done && m_changed) m_changed();
  return done;
}

}  // namespace varnek
