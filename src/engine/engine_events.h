#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/path_segment.h"

namespace varnek {

class Context;

// What the engine announces while it plots. A part that wants to follow the plot (the kept tool
// path, the drawing, cycle time, the plot status window, file outputs) derives from this class,
// overrides the events it needs and registers once with EngineEvents::Listen. Every event does
// nothing here.
class EngineListener {
public:
  virtual ~EngineListener() = default;

  // A block is about to be read (`block` is its text as the plot runs it), and it is done.
  virtual void BlockStart(Context&, int /*channel*/, std::string_view /*block*/) {}
  virtual void BlockEnd(Context&, int /*channel*/, std::string_view /*block*/) {}
  // One finished move as programmed (a rapid has feed 0), not split for display.
  virtual void Straight(Context&, int /*channel*/, const PathSegment& /*move*/) {}
  virtual void Arc(Context&, int /*channel*/, const PathSegment& /*move*/) {}
  // A rotary axis moved at the rotary rapid rate (a C move outside G1), in degrees.
  virtual void RotaryRapid(Context&, int /*channel*/, double /*from*/, double /*to*/) {}
  // G4: the dwell time in seconds. "TTM ": minutes the program adds to the cycle time.
  virtual void Dwell(Context&, int /*channel*/, double /*seconds*/) {}
  virtual void TimeAdded(Context&, int /*channel*/, double /*minutes*/) {}
  // Modal words of a block: a T word, an F word, an S word, coolant switched on or off.
  virtual void ToolChange(Context&, int /*channel*/, double /*tool*/) {}
  virtual void FeedChange(Context&, int /*channel*/, double /*feed*/) {}
  virtual void SpindleChange(Context&, int /*channel*/, double /*speed*/) {}
  virtual void CoolantChange(Context&, int /*channel*/, bool /*on*/) {}
  // M30 (or M2) ended the program.
  virtual void ProgramEnd(Context&, int /*channel*/) {}
  // A canned drilling cycle started (G73, G81..G89, an Okuma lathe cycle), announced once the
  // block's words have been read: its depth Z, feed F and clearance level R (the block's own
  // words, else the modal values) and the Z before the cycle. G80 cancelled the cycle.
  virtual void CycleStart(Context&, int /*channel*/, double /*depth*/, double /*feed*/, double /*clearance*/,
                          double /*startLevel*/) {}
  virtual void CycleOff(Context&, int /*channel*/) {}
  // An "APT " directive while APT output is on: the text that follows the keyword.
  virtual void AptText(Context&, int /*channel*/, std::string_view /*text*/) {}
  // A warning the engine raised (also when warnings are suppressed and nobody is asked).
  virtual void Message(Context&, int /*channel*/, std::string_view /*text*/) {}
  // Display: each piece as it is drawn (a rapid may be drawn in two legs), each cycle point
  // mark, the tool shown along a drawn move, and the tool outline drawn at one point.
  virtual void PathDrawn(Context&, int /*channel*/, const PathSegment& /*piece*/) {}
  virtual void MarkDrawn(Context&, int /*channel*/, const PointMark& /*mark*/) {}
  virtual void ToolShown(Context&, int /*channel*/, const PathSegment& /*move*/) {}
  virtual void ToolAt(Context&, int /*channel*/, const Point3& /*at*/) {}
  // The plot driver: the plot went back to the top ("Reset NC", the end of the program), and a
  // run or step stopped while the status window is shown.
  virtual void PlotReset(Context&) {}
  virtual void RunStopped(Context&) {}
};

class EngineEvents;

// A registration: the listener hears the events until the handle is destroyed or Reset. Moving
// the handle moves the registration. The EngineEvents must outlive its handles.
class [[nodiscard]] ListenerHandle {
public:
  ListenerHandle() = default;
  ListenerHandle(EngineEvents* events, EngineListener* listener) : m_events(events), m_listener(listener) {}
  ListenerHandle(ListenerHandle&& other) noexcept { *this = std::move(other); }
  ListenerHandle& operator=(ListenerHandle&& other) noexcept;
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;
  ~ListenerHandle() { Reset(); }

  // Unregisters the listener now (nothing when it is not registered).
  void Reset();
  bool active() const { return m_listener != nullptr; }

private:
  EngineEvents* m_events = nullptr;
  EngineListener* m_listener = nullptr;
};

// The registered listeners, called in the order they registered. A listener may be removed at
// any time, also while an event is being dispatched (by itself or by another listener): a
// removed listener hears nothing more, the others go on. A listener added during a dispatch
// hears the next event. Dispatching allocates nothing.
class EngineEvents {
public:
  EngineEvents() { m_listeners.reserve(8); }
  EngineEvents(const EngineEvents&) = delete;
  EngineEvents& operator=(const EngineEvents&) = delete;

  ListenerHandle Listen(EngineListener& listener);
  size_t size() const;

  // While muted (the compensation look-ahead reads blocks it does not make), nothing is sent.
  bool muted() const { return m_muted; }
  void SetMuted(bool muted) { m_muted = muted; }

  // Calls `event` (a member of EngineListener) on every listener with the arguments.
  template <typename... Params, typename... Args>
  void Send(void (EngineListener::*event)(Params...), Args&&... args) {
    if (m_muted || m_listeners.empty()) return;
    ++m_depth;
    const size_t count = m_listeners.size();
    for (size_t i = 0; i < count; ++i) {
      EngineListener* listener = m_listeners[i];
      if (listener != nullptr) (listener->*event)(args...);
    }
    if (--m_depth == 0 && m_removed) compact();
  }

private:
  friend class ListenerHandle;
  void remove(EngineListener* listener);
  void compact();

  std::vector<EngineListener*> m_listeners;
  int m_depth = 0;         // dispatches running (a listener may make the engine send more)
  bool m_removed = false;  // a listener was removed during a dispatch: its slot is empty
  bool m_muted = false;
};

}  // namespace varnek
