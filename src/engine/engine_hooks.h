#pragma once

#include <string_view>

#include "engine/path_segment.h"

namespace varnek {

class Context;
struct ArcGeometry;

// APT statements that the block interpreter raises; the writer reads the values it needs from
// the machine state of the channel.
enum class AptEvent { Coolant, End, CycleDrill, CycleOff, Feed, Spindle, ToolLoad };

// The engine's calls into the parts that come around it: compensation, lathe cycles and rotary
// moves, subprograms, cycle time, APT, the plotted-moves file, solid-cut output and tool display.
// Every call does nothing here; each of those parts overrides what it needs.
class EngineHooks {
public:
  virtual ~EngineHooks() = default;

  // Start of a block: string times (only called while the time calculation is on).
  virtual void TimeStrings(Context&, int /*channel*/, std::string_view /*block*/) {}
  // A G code of 100 or more found in the macro call table becomes a call; true when it did.
  virtual bool MacroCallForG(Context&, int /*channel*/, std::string_view /*block*/) { return false; }
  // A program number (O or ":") was read.
  virtual void ProgramNumberSeen(Context&, int /*channel*/, double /*number*/) {}
  // G4 (only called while the time calculation is on).
  virtual void TimeDwell(Context&, int /*channel*/, double /*seconds*/) {}
  // A, B or C in a block while the "Rotary" option or the time calculation is on.
  virtual void RotaryWords(Context&, int /*channel*/, std::string_view /*block*/) {}
  // A pending rotary move reached the motion routine: draw it; true when it was handled.
  virtual bool RotaryMove(Context&, int /*channel*/, const Point3& /*start*/, const Point3& /*end*/) {
    return false;
  }
  // Cutter compensation: G40 (reset), G41 / G42 (start on side 41 or 42).
  virtual void CompensationReset(Context&, int /*channel*/) {}
  virtual void CompensationStart(Context&, int /*channel*/, int /*side*/) {}
  // Called for every move while "Cutter Comp" or the Comp NC mode is on: replaces the start of
  // the move by the previous compensated end and its end by the compensated corner; for an arc
  // (`arc` not null) also its radius.
  virtual void CompensateMove(Context&, int /*channel*/, Point3& /*start*/, Point3& /*end*/,
                              ArcGeometry* /*arc*/) {}
  // Lathe cycles of the block (threading, chamfer, contour, grooving); true when the block ends.
  virtual bool ExpandLatheCycle(Context&, int /*channel*/, std::string_view /*block*/) { return false; }
  // Subprogram and macro calls and M99 returns after the motion of a block.
  virtual void CallAndReturn(Context&, int /*channel*/, std::string_view /*block*/) {}
  // End of a block: block time to the running level, modal macro call body.
  virtual void BlockDone(Context&, int /*channel*/, std::string_view /*block*/) {}
  // A mill move about to be made, for the solid-cut output.
  virtual void SolidCutMove(Context&, int /*channel*/, const Point3& /*start*/, const Point3& /*end*/) {}
  // One finished move as the consumers see it (not split for the 45-degree rapid display):
  // cycle time, the plotted-moves file, APT moves.
  virtual void MoveDone(Context&, int /*channel*/, const PathSegment& /*move*/) {}
  // APT statements of the block interpreter (only called while APT output is on).
  virtual void Apt(Context&, int /*channel*/, AptEvent /*event*/) {}
  // Tool display along a drawn move (animation, or the outline moved to its end).
  virtual void ShowTool(Context&, int /*channel*/, const PathSegment& /*move*/) {}
  // The tool outline drawn at one point (crash point, home position).
  virtual void DrawToolAt(Context&, int /*channel*/, const Point3& /*at*/) {}
  // Model point to pixel of the current view, for the crash check; false without a view.
  virtual bool ModelToPixel(Context&, const Point3& /*at*/, int& /*x*/, int& /*y*/) { return false; }
};

// Hooks that pass every call on to the hooks installed before them; a part derives from it and
// overrides only the calls it answers (calling next() where it wants the others to see them too).
class ChainedEngineHooks : public EngineHooks {
public:
  explicit ChainedEngineHooks(EngineHooks* next = nullptr) { SetNext(next); }
  ChainedEngineHooks(const ChainedEngineHooks&) = delete;
  ChainedEngineHooks& operator=(const ChainedEngineHooks&) = delete;
  void SetNext(EngineHooks* next) { m_next = next ? next : &m_none; }
  EngineHooks* next() const { return m_next; }

  void TimeStrings(Context& c, int ch, std::string_view b) override { m_next->TimeStrings(c, ch, b); }
  bool MacroCallForG(Context& c, int ch, std::string_view b) override { return m_next->MacroCallForG(c, ch, b); }
  void ProgramNumberSeen(Context& c, int ch, double n) override { m_next->ProgramNumberSeen(c, ch, n); }
  void TimeDwell(Context& c, int ch, double s) override { m_next->TimeDwell(c, ch, s); }
  void RotaryWords(Context& c, int ch, std::string_view b) override { m_next->RotaryWords(c, ch, b); }
  bool RotaryMove(Context& c, int ch, const Point3& s, const Point3& e) override {
    return m_next->RotaryMove(c, ch, s, e);
  }
  void CompensationReset(Context& c, int ch) override { m_next->CompensationReset(c, ch); }
  void CompensationStart(Context& c, int ch, int side) override { m_next->CompensationStart(c, ch, side); }
  void CompensateMove(Context& c, int ch, Point3& s, Point3& e, ArcGeometry* arc) override {
    m_next->CompensateMove(c, ch, s, e, arc);
  }
  bool ExpandLatheCycle(Context& c, int ch, std::string_view b) override {
    return m_next->ExpandLatheCycle(c, ch, b);
  }
  void CallAndReturn(Context& c, int ch, std::string_view b) override { m_next->CallAndReturn(c, ch, b); }
  void BlockDone(Context& c, int ch, std::string_view b) override { m_next->BlockDone(c, ch, b); }
  void SolidCutMove(Context& c, int ch, const Point3& s, const Point3& e) override {
    m_next->SolidCutMove(c, ch, s, e);
  }
  void MoveDone(Context& c, int ch, const PathSegment& m) override { m_next->MoveDone(c, ch, m); }
  void Apt(Context& c, int ch, AptEvent e) override { m_next->Apt(c, ch, e); }
  void ShowTool(Context& c, int ch, const PathSegment& m) override { m_next->ShowTool(c, ch, m); }
  void DrawToolAt(Context& c, int ch, const Point3& at) override { m_next->DrawToolAt(c, ch, at); }
  bool ModelToPixel(Context& c, const Point3& at, int& x, int& y) override {
    return m_next->ModelToPixel(c, at, x, y);
  }

protected:
  EngineHooks* m_next = nullptr;

private:
  EngineHooks m_none;
};

}  // namespace varnek
