#pragma once

// The tool-path commands: one active at a time, each a small state machine over element and
// point picks in the plot view that computes the next tool position from the current one with
// the tool's offset distance, shows the position and its NC words, moves the drawn tool there
// and, with Auto Insert on, writes the move into the NC editor. The Contour command chains
// connected elements into a whole path. The desktop, scripts and tests drive it alike: Start a
// command, feed it clicks, Escape.

#include <functional>
#include <string>
#include <string_view>

#include "cadedit/pick.h"
#include "cam/cam_geometry.h"
#include "cam/contour.h"
#include "cam/nc_insert.h"
#include "engine/engine_events.h"

namespace varnek {

class CadSession;
class Context;

enum class CamCommand {
  None,
  ToolPoint,
  ToolTangent,
  ToolIntersection,
  ToolTangentPoint,
  AroundCorner,
  ToolArc,
  ToolArcIntersect,
  ToolDrag,
  MouseTool,
  Contour,     // waits for the first element of a contour
  ContourEnd,  // waits for the element at which the contour stops
};

// The command's name in the Command field ("TOOL TANGENT ").
std::string_view CamCommandName(CamCommand command);

// The contour dialog's settings, kept between uses.
struct ContourSettings {
  ContourSide side = ContourSide::Left;
  int endSlot = 0;  // 0: "End=Off"
  bool useZDepth = false;
  // The modes of the dialog's two hidden buttons: each clears the other; opening clears both.
  bool finishMode = false;
  bool stockMode = false;
};

// The CAM pick events told to a plug-in that asked for them (see PluginNotifier).
enum class CamPickEvent { ContourFinished = 1, EndElementChosen = 2, ArcPicked = 6 };

class CamSession {
public:
  explicit CamSession(CadSession& cad);
  // Takes its hooks back from the CAD session (which must still be there).
  ~CamSession();
  CamSession(const CamSession&) = delete;
  CamSession& operator=(const CamSession&) = delete;

  // ---- Commands ------------------------------------------------------------------------------
  // Starts the command, ending any CAD or CAM command first.
  void Start(CamCommand command);
  void Escape();
  CamCommand active() const { return m_command; }
  int step() const { return m_step; }
  const std::string& prompt() const { return m_prompt; }

  // A left click at a pixel of the plot area or of a pane's window; `shift` when the Shift key
  // was held. False when the click was not taken (a miss beeps).
  bool Click(int areaX, int areaY, bool shift = false);
  bool ClickInView(int view, double x, double y, bool shift = false);

  // The mouse in a pane's window for the drag modes (TOOL DRAG, MOUSE TOOL): the left button
  // pressed (`shift`, `ctrl`: the keys held), the mouse moved with it held, and released, which
  // makes the position the target. For the other commands a press is a click.
  bool Press(int view, double x, double y, bool shift = false, bool ctrl = false);
  void Drag(int view, double x, double y);
  bool Release();
  bool dragging() const { return m_dragHeld; }

  // ---- Tool and moves ------------------------------------------------------------------------
  // The start of the next move: the last target, or where the plot left the tool when the plot
  // has moved it since (a command start or a click takes the plot's position over).
  const Point2& toolPosition() const { return m_position; }
  void SetToolPosition(const Point2& p) {
    m_position = p;
    m_plotWatch.moved = false;
  }
  const LastCamMove& lastMove() const { return m_last; }
  // Set after a move that writes a complete block (arcs), so that inserts start a new line.
  bool insertAsNewLine() const { return m_newLine; }
  bool autoInsert() const { return m_autoInsert; }
  void SetAutoInsert(bool on) { m_autoInsert = on; }

  // An Insert button on the current NC editor.
  bool Insert(InsertWord what);

  // ---- Contour -------------------------------------------------------------------------------
  ContourSettings& contourSettings() { return m_contour; }
  // "End=Off", or "End=" and the end element's slot.
  std::string EndLabel() const;
  const ContourResult& contourResult() const { return m_contourResult; }
  // Insert at Cursor: the generated blocks into the current NC editor.
  bool InsertContour();
  // Insert at Cursor of the last contour built again with the tool on `side` and `toolRadius` as
  // the tool's radius for this once (the tool offset still added); false when no contour was
  // built or no editor takes it.
  bool InsertContour(double toolRadius, ContourSide side);

  // ---- Hooks ---------------------------------------------------------------------------------
  // Called after every change of the picture or the editor (the desktop repaints).
  void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }
  // Called when a contour is finished or its end element chosen.
  void SetContourDone(std::function<void()> done) { m_contourDone = std::move(done); }
  // Called for each CAM pick event, with the picked arc for ArcPicked (else null).
  using PickEventHook = std::function<void(CamPickEvent event, const CadElement* arc)>;
  void SetPickEvent(PickEventHook hook) { m_pickEvent = std::move(hook); }
  // The element drawn highlighted while the contour runs over it (0 when none).
  int highlightedSlot() const { return m_highlight; }

private:
  // Notes every move, tool placement and reset of the plot: the tool is then where the plot put
  // it, not where the last CAM move left it.
  struct PlotWatch : EngineListener {
    bool moved = true;
    void Straight(Context&, int, const PathSegment&) override { moved = true; }
    void Arc(Context&, int, const PathSegment&) override { moved = true; }
    void ToolAt(Context&, int, const Point3&) override { moved = true; }
    void PlotReset(Context&) override { moved = true; }
  };
  void takePlotPosition();
  void highlight(int slot);
  void pickEvent(CamPickEvent event, const CadElement* arc = nullptr);
  bool pickElement(int view, double x, double y, int& slot, Point2& at);
  bool modeAllowed(PickMode mode) const;
  void modeChosen(PickMode mode);
  Point2 dragTarget(const Point2& cursor) const;
  bool finishTwoPick(int slot, const Point2& at, bool shift);
  bool finishOnePick(int slot, const Point2& at, bool shift);
  void contourPick(int slot, const Point2& at);
  ContourResult buildContour(const ContourRequest& r, const std::function<void(int slot)>& traversed = {});
  // A straight move of the tool centre to the target, an arc move along the given arc.
  void moveTo(const Point2& centre, const Point2& shiftBy = {});
  void arcMove(CamMove move);
  void afterMove();
  void makeFillet(const CornerMoves& corner);
  bool failed(GeoCode code);
  void setPrompt(std::string_view prompt);
  void toFirstPick();
  bool lathe() const;
  CamTool tool() const;

  CadSession& m_cad;
  Context& m_ctx;
  CamCommand m_command = CamCommand::None;
  int m_step = 0;
  int m_firstSlot = 0;
  Point2 m_firstAt;
  std::string m_prompt;
  Point2 m_position;
  LastCamMove m_last;
  bool m_newLine = false;
  bool m_autoInsert = false;
  // The drag modes: the element followed (a temporary line for a Shift-click on empty space),
  // its side, the offset distance, and where the tool stands while the button is held.
  bool m_dragHeld = false;
  bool m_dragFollowsElement = false;
  CadElement m_dragElement;
  Point2 m_dragSide;
  double m_dragDistance = 0.0;
  Point2 m_dragAt;
  ContourSettings m_contour;
  ContourResult m_contourResult;
  ContourRequest m_contourRequest;  // what the last contour was built from (firstSlot 0: none)
  std::function<void()> m_changed;
  std::function<void()> m_contourDone;
  PickEventHook m_pickEvent;
  // The traversed element drawn highlighted, and its state before.
  int m_highlight = 0;
  ElementState m_highlightState = ElementState::Normal;
  PlotWatch m_plotWatch;
  ListenerHandle m_plotWatchHandle;
};

}  // namespace varnek
