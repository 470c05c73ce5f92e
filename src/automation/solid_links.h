#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "automation/dbus_automation_client.h"
#include "automation/scheme_process.h"
#include "engine/engine_events.h"
#include "output/solid_cut.h"
#include "output/solidworks_cut.h"

namespace varnek {

class Context;

// Messages of the outside solid modellers.
inline constexpr std::string_view kCadLinkNotInstalled = "CAD Plug-In Not Installed: ";
inline constexpr std::string_view kCadLinkStopped = "CAD Link cancelled: the CAD program ";
inline constexpr std::string_view kSolidWorksStopped = "SolidWorks not reached: ";
inline constexpr std::string_view kSchemeStopped = "Scheme interpreter stopped: ";

// Where the outside modellers are: the CAD link's and the SolidWorks partner's service names,
// the Scheme interpreter's program and its arguments, and how long one call may wait.
struct SolidLinkSettings {
  std::string cadLinkService;
  std::string solidWorksService;
  std::string schemeProgram;
  std::vector<std::string> schemeArguments;
  int timeoutMs = kOutsideCallTimeoutMs;
};

// The outside modellers of the desktop plot: the external CAD link and the SolidWorks partner on
// the session bus, the Scheme interpreter as a process, and the listeners that send them the
// cuts while the plot runs (each looks at its switches at every move: "Use Subtract Solids",
// the machine's Scheme key, "Move Assembly", "Cut Part in Solidworks").
//
// A partner that is missing, ends or stops answering costs the plot at most one timeout: it is
// dropped with one message (a lost CAD link is cancelled) and the plot goes on without it; the
// next plot tries the SolidWorks partner and the Scheme interpreter again.
class SolidLinks : public EngineListener {
public:
  SolidLinks(Context& ctx, SolidLinkSettings settings);
  ~SolidLinks() override;
  SolidLinks(const SolidLinks&) = delete;
  SolidLinks& operator=(const SolidLinks&) = delete;

  // "Link AutoCad": links the CAD program (the engine calls "startacad", switches animation off
  // and clears the rotary values). Gives the number "startacad" answered, or -1 with the message that
  // the plug-in is not installed when the link object is not there or does not answer.
  double LinkCad();
  bool cadLinked() const;

  // The silhouette of each channel's tool as shown (the cuts sweep it); the mill cutter radius
  // of SolidWorks cuts is its largest circle.
  void SetSilhouetteSource(SolidCutListener::SilhouetteSource source);

  void PlotReset(Context& ctx) override;

  DBusAutomationClient& cadLink() { return m_cadLink; }
  DBusAutomationClient& solidWorks() { return m_solidWorks; }
  SchemeProcess& scheme() { return m_scheme; }

private:
  void cadLinkLost(const std::string& why);

  Context& m_ctx;
  bool m_linking = false;
  DBusAutomationClient m_cadLink;
  DBusAutomationClient m_solidWorks;
  SchemeProcess m_scheme;
  SolidCutListener m_cuts{&m_scheme};
  SolidWorksListener m_solidWorksCuts{&m_solidWorks};
  ListenerHandle m_cutsHandle, m_solidWorksHandle, m_resetHandle;
};

}  // namespace varnek
