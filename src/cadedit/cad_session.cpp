// The command machinery: steps, picks, typed values and the results' drawing.

#include "cadedit/cad_session.h"

#include <algorithm>
#include <cmath>

#include "cad/element_geometry.h"
#include "cad/geo_report.h"
#include "cadedit/lathe_points.h"
#include "engine/context.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

constexpr std::string_view kNoElements = "No Elements Defined";
constexpr std::string_view kSecondEntity = "Pick Second Entity";
// The hover preview looks at the first slots only, so that it keeps up with the mouse.
constexpr int kHoverSlots = 100;

enum class PointPick { Done, Pending, Miss, Failed };

// Tests by address whether def lies inside the construction table's storage. It therefore holds
// only for pointers taken from that table, such as FindCommand's, and never for m_pickDef.
bool isConstruction(const CommandDef* def) {
  if (def == nullptr) return false;
  const auto& list = ConstructionCommands();
  return def >= list.data() && def < list.data() + list.size();
}

}  // namespace

// Searches construction commands before editing commands and returns the first key match, or
// nullptr. The pointer returned points into the table itself, which isConstruction relies on.
const CommandDef* FindCommand(std::string_view key) {
  for (const auto* list : {&ConstructionCommands(), &EditingCommands()})
    for (const CommandDef& def : *list)
      if (def.key == key) return &def;
  return nullptr;
}

CadSession::CadSession(Context& ctx, PlotView& view)
    : m_ctx(ctx), m_view(view), m_reporter(std::make_unique<GeoReporter>(ctx.ui, ctx.flags)) {}

CadSession::~CadSession() = default;

// Uses the view's own store when it has one, else the context's elements; picker and snapPoint
// repeat this choice on the const path.
ElementStore& CadSession::store() {
  return m_view.store() != nullptr ? *m_view.store() : m_ctx.elements;
}

Picker CadSession::picker() const {
  const ElementStore& s = m_view.store() != nullptr ? *m_view.store() : m_ctx.elements;
  return Picker(s, m_view.views(), m_ctx.format.pickTolerance);
}

// ---- Commands ------------------------------------------------------------------------------

bool CadSession::Start(std::string_view key) {
  return startDef(FindCommand(key));
}

bool CadSession::StartRotate() {
  // Deleted group members do not count; one live element in the Group state selects ROTATE GROUP.
  bool group = false;
  store().ForEach(
      [&](int, const CadElement& e) { group = group || (e.live() && e.state == ElementState::Group); });
  return Start(group ? "ROTATE GROUP" : "ROTATE ELEMENT");
}

void CadSession::StartPointPick(std::string_view name, std::string_view prompt, PickDone done) {
  startPick(name, MakeStep(StepKind::Point, prompt), std::move(done));
}

void CadSession::StartElementPick(std::string_view name, std::string_view prompt, PickKind kind,
                                  PickDone done) {
  startPick(name, MakeStep(StepKind::Element, prompt, kind), std::move(done));
}

void CadSession::startPick(std::string_view name, CommandStep step, PickDone done) {
  Escape();  // a pick still waiting hears that it ended without input
  // The definition is held in a member because startDef keeps only a pointer to it. By the time
  // startDef calls Escape again, m_def is already null, so that call returns at once and leaves
  // the new m_pickDone alone.
  m_pickDef = MakeCommand(name, name, {step}, &CadSession::finishPick);
  m_pickDone = std::move(done);
  startDef(&m_pickDef);
}

bool CadSession::finishPick(CadSession& s, const std::vector<CommandInput>& in) {
  if (!s.m_pickDone || in.empty()) return false;
  const CommandInput input = in.back();  // Escape clears the inputs
  // The callback is moved out and cleared before Escape, so Escape does not also report an empty
  // pick. done runs last, on an idle session, so it may start another command or pick.
  PickDone done = std::move(s.m_pickDone);
  s.m_pickDone = nullptr;
  s.Escape();
  done(input);
  return true;
}

bool CadSession::startDef(const CommandDef* def) {
  if (def == nullptr) return false;
  Escape();
  if (m_onStart) m_onStart();
  m_def = def;
  m_command = std::string(def->name);
  m_ctx.ui.SetCommand(m_command);
  // An element-only command falls back from any snap mode to cursor mode, as does a construction
  // command from window mode; cursorMode forces cursor mode whatever was chosen.
  if (def->elementsOnly && IsSnapMode(m_mode)) m_mode = PickMode::Cursor;
  if ((isConstruction(def) && m_mode == PickMode::Window) || def->cursorMode) m_mode = PickMode::Cursor;
  m_pick.firstEntity = 0;
  m_textLines.clear();
  // Step 0's prompt is shown before onStart runs, so onStart can replace it through SetStepPrompt.
  enterStep(0);
  // When onStart refuses, the command ends at once, yet startDef still returns true for the known
  // key.
  if (def->onStart != nullptr && !def->onStart(*this)) Escape();
  return true;
}

void CadSession::Escape() {
  // Does nothing when no command is active. Whether this was the one-off pick is read before m_def
  // is cleared.
  if (m_def == nullptr) return;
  const bool pick = m_def == &m_pickDef;
  m_def = nullptr;
  m_inputs.clear();
  m_step = 0;
  m_pick.firstEntity = 0;
  m_command.clear();
  m_prompt.clear();
  m_ctx.ui.ClearCommand();
  m_ctx.ui.ClearPrompt();
  setMark(0, std::nullopt);
  if (pick && m_pickDone) {
    // The callback is nulled before it is called, so a new pick started inside done keeps its own
    // callback.
    PickDone done = std::move(m_pickDone);
    m_pickDone = nullptr;
    done(std::nullopt);
  }
}

const CommandStep* CadSession::currentStep() const {
  if (m_def == nullptr || m_step >= static_cast<int>(m_def->steps.size())) return nullptr;
  return &m_def->steps[static_cast<std::size_t>(m_step)];
}

StepKind CadSession::waitingFor() const {
  const CommandStep* step = currentStep();
  return step ? step->kind : StepKind::None;
}

std::optional<ValueAsk> CadSession::valueAsked() const {
  const CommandStep* step = currentStep();
  if (step == nullptr || step->kind != StepKind::Value) return std::nullopt;
  return step->ask;
}

void CadSession::showPrompt(std::string_view prompt) {
  m_prompt = std::string(prompt);
  m_ctx.ui.SetPrompt(m_prompt);
}

void CadSession::SetStepPrompt(std::string_view prompt) {
  showPrompt(prompt);
}

void CadSession::enterStep(int step) {
  m_step = step;
  // Truncates the inputs to the step index. For example, repeatFrom 1 in a three-step command
  // keeps input 0 and asks step 1 again.
  m_inputs.resize(static_cast<std::size_t>(step));
  if (const CommandStep* s = currentStep()) showPrompt(s->prompt);
}

void CadSession::afterInput() {
  // Moves to the next step while inputs are missing. Once there is one input per step, it runs
  // finish.
  const int steps = static_cast<int>(m_def->steps.size());
  const int have = static_cast<int>(m_inputs.size());
  if (have < steps) {
    enterStep(have);
    return;
  }
  const CommandDef* def = m_def;
  const bool made = def->finish(*this, m_inputs);
  if (m_def != def) return;  // the finisher ended the command
  if (made) {
    // Inputs from repeatFrom onward are dropped, so a command with repeatFrom 1 reuses its first
    // input for the next element.
    enterStep(def->repeatFrom);
    if (!def->againPrompt.empty()) showPrompt(def->againPrompt);
    return;
  }
  // Nothing made: a typed value starts the element again, a pick waits at its step.
  if (def->steps.back().kind == StepKind::Value || def->steps.back().kind == StepKind::Text) {
    enterStep(def->repeatFrom);
  } else {
    // Only the last input is discarded, so the user picks just the final point or element again.
    enterStep(steps - 1);
  }
}

void CadSession::miss() {
  // Misses are counted even when no beep hook is set.
  ++m_misses;
  if (m_beep) m_beep();
}

// ---- Input ---------------------------------------------------------------------------------

bool CadSession::Click(int areaX, int areaY) {
  const ViewSet& views = m_view.views();
  // The coordinates are converted to the pane's window. For example, area pixel (410, 120) over a
  // window at offset (400, 0) reaches ClickInView as (10, 120).
  const int view = views.WindowAt(areaX, areaY);
  const PixelPoint off = views.WindowOffset(view);
  return ClickInView(view, areaX - off.x, areaY - off.y);
}

std::optional<Point2> CadSession::snapPoint(const Picker& pk, int view, double x, double y,
                                            const Point2& cursor, int lastSlot, int& slot) const {
  // Maps the pick mode to the element kind it snaps to and returns the snap on the element hit.
  // slot reports that element, or 0. lastSlot is passed through to PickElement: kHoverSlots from
  // Hover, 0 from a real pick.
  PickKind kind = PickKind::Any;  // end and closest
  if (m_mode == PickMode::Points) kind = PickKind::Point;
  if (m_mode == PickMode::Mid) kind = PickKind::LineOrArc;
  if (m_mode == PickMode::Centre) kind = PickKind::Arc;
  slot = pk.PickElement(view, x, y, kind, m_mode == PickMode::Points, lastSlot);
  if (slot == 0) return std::nullopt;
  const ElementStore& s = m_view.store() != nullptr ? *m_view.store() : m_ctx.elements;
  return pk.SnapOnElement(*s.Get(slot), m_mode, cursor);
}

bool CadSession::Hover(int view, double x, double y) {
  const bool snapping = m_mode == PickMode::Centre || m_mode == PickMode::End || m_mode == PickMode::Mid ||
                        m_mode == PickMode::Points || m_mode == PickMode::Closest;
  // Other modes and the isometric pane keep the mark of the last pick.
  if (!snapping || (view == kViewUser && m_view.views().Rotated(view))) return false;
  const Picker pk = picker();
  int slot = 0;
  // The cursor in drawing units serves as the snap reference. A result of nothing clears the mark,
  // so moving off an element removes the preview without a beep.
  return setMark(view, snapPoint(pk, view, x, y, pk.ToDrawing(view, x, y), kHoverSlots, slot));
}

bool CadSession::setMark(int view, const std::optional<Point2>& p) {
  // A change is reported only when presence, coordinates or pane differ, so repeated hovers over
  // the same snap do not fire m_changed. A cleared mark always stores pane 0.
  const bool same =
      p.has_value() == m_mark.has_value() &&
      (!p || (p->x == m_mark->x && p->y == m_mark->y && p->z == m_mark->z && view == m_markView));
  if (same) return false;
  m_mark = p;
  m_markView = p ? view : 0;
  if (m_changed) m_changed();
  return true;
}

// Produces the point for the current mode without touching lastPoint or the mark; callers do that
// after success. Only an empty snap or cursor result counts as a miss. Intersection mode returns
// false silently while it has no point.
bool CadSession::pointPick(int view, double x, double y, Point2& out) {
  const Picker pk = picker();
  Point2 cursor = pk.ToDrawing(view, x, y);
  if (view != kViewUser || !m_view.views().Rotated(view)) {
    // Flat panes: the third coordinate is the pane's working depth.
    const double depth = m_view.drawDepth(view);
    if (view == kViewFront && m_view.views().Rotated(view)) {
      cursor.y = depth;
    } else if (view == kViewRight && m_view.views().Rotated(view)) {
      cursor.x = depth;
    } else {
      cursor.z = depth;
    }
  }
  std::optional<Point2> p;
  switch (m_mode) {
    case PickMode::Cursor:
    case PickMode::KeyIn:
    case PickMode::Window:
      p = cursor;
      break;
    case PickMode::Points:
    case PickMode::End:
    case PickMode::Closest:
    case PickMode::Mid:
    case PickMode::Centre: {
      int slot = 0;
      p = snapPoint(pk, view, x, y, cursor, 0, slot);
      if (slot != 0) m_pick.lastSlot = slot;
      break;
    }
    case PickMode::Intersection: {
      const int slot = pk.PickElement(view, x, y, PickKind::LineOrArc);
      // Hitting nothing, or the first element again, is ignored without a beep and keeps the first
      // element.
      if (slot == 0 || slot == m_pick.firstEntity) return false;
      // The first element and where it was clicked are remembered; a point comes only with the
      // second pick.
      if (m_pick.firstEntity == 0) {
        m_pick.firstEntity = slot;
        m_pick.firstEntityAt = cursor;
        showPrompt(kSecondEntity);
        return false;
      }
      const CadElement& e1 = *store().Get(m_pick.firstEntity);
      const CadElement& e2 = *store().Get(slot);
      // The first element is forgotten before intersecting, so a failed intersection starts the
      // pair over.
      m_pick.firstEntity = 0;
      GeoResult<Point2> cut;
      if (e1.type == ElementType::Line && e2.type == ElementType::Line) {
        cut = IntersectLineElements(e1, e2, m_reporter.get());
      } else {
        // Pairs other than two lines use the cursor and the maximum arc error, and their failure
        // code is reported here.
        cut = IntersectElements(e1, e2, cursor, m_ctx.format.maxArcError);
        if (!cut.ok()) m_reporter->Report(cut.code);
      }
      // Restores the step's prompt that "Pick Second Entity" replaced, whether or not a point
      // results.
      if (const CommandStep* s = currentStep()) showPrompt(s->prompt);
      if (!cut.ok()) return false;
      p = cut.value;
      // The intersection takes its depth from the second click's cursor.
      p->z = cursor.z;
      m_pick.lastSlot = slot;
      break;
    }
  }
  if (!p) {
    miss();
    return false;
  }
  out = *p;
  return true;
}

std::optional<Point2> CadSession::PointPick(int view, double x, double y) {
  Point2 p;
  // Behaves as a point step but adds no input. Previous point, last point and mark change only on
  // success.
  if (!pointPick(view, x, y, p)) return std::nullopt;
  m_pick.previousPoint = m_pick.lastPoint;
  m_pick.lastPoint = p;
  setMark(view, p);
  return p;
}

bool CadSession::ClickInView(int view, double x, double y) {
  // Point steps take a point by pick mode, and element steps take the slot of the step's kind plus
  // the raw cursor point. Value and text steps refuse clicks. Each accepted input is appended, and
  // afterInput advances the command.
  const CommandStep* step = currentStep();
  if (step == nullptr) return false;
  m_pane = view;
  CommandInput in;
  if (step->kind == StepKind::Point) {
    // A one-off pick in key-in mode takes its point from the Key In dialog only.
    if (m_def == &m_pickDef && m_mode == PickMode::KeyIn) return false;
    // This is read before pointPick can set firstEntity. The click that took an intersection's
    // first element then returns true, although no input was added.
    const bool firstOfTwo = m_mode == PickMode::Intersection && m_pick.firstEntity == 0;
    if (!pointPick(view, x, y, in.point)) return firstOfTwo && m_pick.firstEntity != 0;
    m_pick.previousPoint = m_pick.lastPoint;
    m_pick.lastPoint = in.point;
    setMark(view, in.point);
  } else if (step->kind == StepKind::Element) {
    const Picker pk = picker();
    in.slot = pk.PickElement(view, x, y, step->pickKind);
    if (in.slot == 0) {
      miss();
      return false;
    }
    in.point = pk.ToDrawing(view, x, y);
    m_pick.lastSlot = in.slot;
  } else {
    return false;
  }
  m_inputs.push_back(in);
  afterInput();
  return true;
}

bool CadSession::TypePoint(const Point2& p) {
  // The mode switches to key-in even when no point is awaited, so a one-off point pick afterwards
  // ignores clicks. Typed points set no mark.
  m_mode = PickMode::KeyIn;
  if (waitingFor() != StepKind::Point) return false;
  CommandInput in;
  in.point = p;
  m_pick.previousPoint = m_pick.lastPoint;
  m_pick.lastPoint = p;
  m_inputs.push_back(in);
  afterInput();
  return true;
}

bool CadSession::KeyIn(double x, double y, double z) {
  return TypePoint(KeyInPoint(m_ctx.format, x, y, z));
}

bool CadSession::TypeValue(double value) {
  if (waitingFor() != StepKind::Value) return false;
  // A non-finite value is swallowed and the step keeps waiting. With valueZeroEnds, 0 or a
  // non-finite value ends the command instead. Both cases return true.
  if (!std::isfinite(value) || (m_def->valueZeroEnds && value == 0.0)) {
    if (m_def->valueZeroEnds) Escape();
    return true;
  }
  CommandInput in;
  in.value = value;
  m_inputs.push_back(in);
  afterInput();
  return true;
}

void CadSession::CancelValue() {
  if (m_def == nullptr) return;
  if (m_def->valueZeroEnds) {
    Escape();
    return;
  }
  // Without valueZeroEnds, Cancel returns to repeatFrom and drops the inputs from there, so the
  // element starts again rather than the command ending.
  enterStep(m_def->repeatFrom);
}

bool CadSession::TypeText(const std::vector<std::string>& lines) {
  if (waitingFor() != StepKind::Text) return false;
  m_textLines.clear();
  // An empty line ends the input; at most six lines.
  for (const std::string& line : lines) {
    if (line.empty() || m_textLines.size() == 6) break;
    m_textLines.push_back(line);
  }
  // An empty first line cancels the whole command rather than just the step.
  if (m_textLines.empty()) {
    Escape();
    return true;
  }
  // The text travels in m_textLines, which the finisher reads through textLines(); this empty
  // input only fills the step.
  m_inputs.push_back({});
  afterInput();
  return true;
}

// ---- Pick modes ----------------------------------------------------------------------------

bool CadSession::SetPickMode(PickMode mode) {
  // The command's own flags can refuse a mode only while a command is active; the guard can refuse
  // at any time. A refusal does not call m_modeChosen.
  if (m_def != nullptr && IsSnapMode(mode) &&
      (m_def->elementsOnly || (mode == PickMode::Window && isConstruction(m_def)))) {
    m_mode = PickMode::Cursor;
    return false;
  }
  if (m_modeGuard && !m_modeGuard(mode)) {
    m_mode = PickMode::Cursor;
    return false;
  }
  m_mode = mode;
  // Any mode change that is accepted drops a half-done intersection pick.
  m_pick.firstEntity = 0;
  const std::string_view prompt = PickModePrompt(mode);
  if (!prompt.empty()) showPrompt(prompt);
  if (m_modeChosen) m_modeChosen(mode);
  return true;
}

int CadSession::WindowPick(int view, double x1, double y1, double x2, double y2) {
  // Cursor mode is restored even when the window pick is refused.
  m_mode = PickMode::Cursor;
  const CommandStep* step = currentStep();
  if (step == nullptr || step->kind != StepKind::Element || m_def->steps.size() != 1) return 0;
  const Picker pk = picker();
  // Pixel corners are paired with y swapped and the drawing box is normalised again, so the box
  // does not depend on drag direction or axis orientation.
  const Point2 a = pk.ToDrawing(view, std::min(x1, x2), std::max(y1, y2));
  const Point2 b = pk.ToDrawing(view, std::max(x1, x2), std::min(y1, y2));
  const double lx = std::min(a.x, b.x), hx = std::max(a.x, b.x);
  const double ly = std::min(a.y, b.y), hy = std::max(a.y, b.y);
  auto inside = [&](const Point2& p) { return p.x >= lx && p.x <= hx && p.y >= ly && p.y <= hy; };
  std::vector<int> slots;
  ElementStore& s = store();
  s.ForEach([&](int slot, const CadElement& e) {
    if (!s.IsShown(e) || !KindAccepts(step->pickKind, e.type)) return;
    bool in = false;
    // Lines need both ends inside, arcs both ends and their midpoint, and other elements their
    // single point.
    if (IsLineLike(e.type)) {
      const Line2 l = LineOf(e);
      in = inside(l.start) && inside(l.end);
    } else if (IsArcLike(e.type)) {
      const Arc2 arc = ArcOf(e);
      const PointPair ends = ArcEnds(arc);
      in = inside(ends.first) && inside(ends.second) && inside(ArcMidpoint(arc));
    } else {
      in = inside(PointOf(e));
    }
    if (in) slots.push_back(slot);
  });
  const CommandDef* def = m_def;
  // Slots are collected first and finished afterwards, so finishers do not edit the store during
  // its traversal. Each element goes to finish alone, its result is ignored, and the command stays
  // at its step.
  for (int slot : slots) {
    CommandInput in;
    in.slot = slot;
    in.point = PointOf(*s.Get(slot));
    def->finish(*this, {in});
  }
  return static_cast<int>(slots.size());
}

// ---- Operations without picks --------------------------------------------------------------

int CadSession::MirrorGroup(bool aboutXAxis, bool copy) {
  const int n = varnek::MirrorGroup(store(), aboutXAxis, copy);
  RedrawAll();
  return n;
}

int CadSession::ScaleGroup(double factor) {
  const int n = varnek::ScaleGroup(store(), factor);
  RedrawAll();
  return n;
}

int CadSession::ShiftGroup(double dx, double dy, double dz) {
  const int n = MoveGroup(store(), dx, dy, dz);
  RedrawAll();
  return n;
}

int CadSession::ShiftGroupKeyIn(double x, double y, double z) {
  const Point2 d = KeyInPoint(m_ctx.format, x, y, z);
  return ShiftGroup(d.x, d.y, d.z);
}

void CadSession::DeleteToolpath() {
  // The kept path and the scratch-layer elements are cleared together. Extents are then recomputed
  // before the redraw, so they no longer include the removed elements.
  m_ctx.engine.toolPath.Clear();
  store().DeleteScratchLayer();
  store().RecomputeExtents();
  RedrawAll();
}

int CadSession::UndeleteLast() {
  const int slot = store().UndeleteLast();
  // Only the restored element is drawn, not the whole picture.
  if (slot != 0) DrawSlot(slot);
  return slot;
}

int CadSession::UndeleteAll() {
  const int n = static_cast<int>(store().UndeleteAll().size());
  RedrawAll();
  return n;
}

int CadSession::DeleteGroup() {
  const int n = store().DeleteGroup();
  RedrawAll();
  return n;
}

int CadSession::DeleteResult() {
  const int n = store().DeleteResultSet();
  RedrawAll();
  return n;
}

int CadSession::DeleteCurrentColour() {
  const int n = store().DeleteCurrentColour();
  RedrawAll();
  return n;
}

int CadSession::DeleteCurrentLayer() {
  const int n = store().DeleteCurrentLayer();
  RedrawAll();
  return n;
}

int CadSession::GroupBy(int (ElementStore::*group)()) {
  // Any ElementStore member that returns a count can be passed, so every group filter shares this
  // empty-drawing check.
  if (!store().HasElements()) {
    Inform(kNoElements);
    return 0;
  }
  const int n = (store().*group)();
  RedrawAll();
  return n;
}

// ---- For the finishers ---------------------------------------------------------------------

int CadSession::MakeElement(ElementType type, const std::array<double, 6>& p, std::string_view text) {
  ElementStore& s = store();
  NewElement n;
  n.type = type;
  n.colour = s.currentColour();
  n.text = text;
  // Arcs are always made in view 1; other types take the current view.
  n.view = type == ElementType::Arc ? 1 : s.currentView();
  n.layer = s.currentLayer();
  n.p = p;
  const int slot = s.Make(n);
  if (slot != 0) DrawSlot(slot);
  return slot;
}

int CadSession::MakeLine(const Point2& a, const Point2& b) {
  if (Distance(a, b) < 1e-9 && std::fabs(a.z - b.z) < 1e-9) return 0;  // no zero-length lines
  return MakeElement(ElementType::Line, {a.x, a.y, a.z, b.x, b.y, b.z});
}

int CadSession::MakeCircle(const Point2& centre, double radius) {
  // The negated test also rejects NaN, since NaN > 0 is false. A circle is stored as an arc from 0
  // to 360 degrees.
  if (!(radius > 0.0) || !std::isfinite(radius)) return 0;
  return MakeElement(ElementType::Arc, {centre.x, centre.y, centre.z, radius, 0.0, 360.0});
}

void CadSession::DrawSlot(int slot) {
  // Draws incrementally in each visible pane instead of redrawing everything. An unknown slot
  // draws nothing and fires no change.
  const CadElement* e = store().Get(slot);
  if (e == nullptr) return;
  for (int v = 1; v <= kViewCount; ++v)
    if (m_view.views().Visible(v)) m_view.DrawElement(v, *e);
  if (m_changed) m_changed();
}

void CadSession::RedrawAll() {
  m_view.Redraw();
  if (m_changed) m_changed();
}

double CadSession::ConstructionLength() const {
  return m_view.views().WindowWidthUnits(m_pane) / 2.0;
}

void CadSession::Inform(std::string_view text) {
  m_ctx.ui.Inform(text);
}

void CadSession::Analysis(const std::vector<std::string>& lines, int sourceLine) {
  const int slot = m_ctx.editors.currentNcEditor();
  if (m_goto && sourceLine > 0 && m_ctx.editors.HasSlot(slot) &&
      sourceLine <= m_ctx.editors.LineCount(slot)) {
    m_ctx.editors.SelectLines(slot, sourceLine, sourceLine);
    m_ctx.editors.ScrollToTop(slot, std::max(1, sourceLine - 5));
  }
  if (m_analysis) m_analysis(lines);
}

}  // namespace varnek
