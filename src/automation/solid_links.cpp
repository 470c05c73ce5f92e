/*
 * Owns the clients of the outside modellers and the listeners that feed them cuts during a plot.
 * The constructor gives each client its lost handler and registers both cut listeners and this
 * object with the engine's events. PlotReset rearms the SolidWorks client and the Scheme process,
 * while the CAD link is rearmed only by LinkCad. The engine's cadLink.object is compared with
 * m_cadLink to decide whether this object's link must be stopped.
 */
#include "automation/solid_links.h"

#include <algorithm>

#include "engine/cad_link.h"
#include "engine/context.h"

namespace varnek {

SolidLinks::SolidLinks(Context& ctx, SolidLinkSettings settings)
    : m_ctx(ctx),
      m_cadLink(settings.cadLinkService, kCadLinkInterface, settings.timeoutMs),
      m_solidWorks(settings.solidWorksService, kSolidWorksInterface, settings.timeoutMs),
      m_scheme(settings.schemeProgram, settings.schemeArguments, settings.timeoutMs) {
  m_cadLink.SetLostHandler([this](const std::string& why) { cadLinkLost(why); });
  m_solidWorks.SetLostHandler([this](const std::string& why) {
    m_ctx.ui.Inform(std::string(kSolidWorksStopped) + m_solidWorks.service() + " " + why);
  });
  m_scheme.SetLostHandler(
      [this](const std::string& why) { m_ctx.ui.Inform(std::string(kSchemeStopped) + why); });
  m_cutsHandle = ctx.engine.events.Listen(m_cuts);
  m_solidWorksHandle = ctx.engine.events.Listen(m_solidWorksCuts);
  m_resetHandle = ctx.engine.events.Listen(*this);
}

SolidLinks::~SolidLinks() {
  if (m_ctx.engine.cadLink.object == &m_cadLink) StopCadLink(m_ctx);
}

double SolidLinks::LinkCad() {
  // A running link of ours is stopped first, so a second LinkCad starts over.
  if (m_ctx.engine.cadLink.object == &m_cadLink) StopCadLink(m_ctx);
  m_cadLink.Rearm();
  // A link object that does not answer "startacad" counts as one that is not installed.
  m_linking = true;
  const double answer = m_cadLink.Present() ? StartCadLink(m_ctx, m_cadLink) : -1.0;
  m_linking = false;
  if (answer == -1.0) m_ctx.ui.Inform(std::string(kCadLinkNotInstalled) + m_cadLink.service());
  return answer;
}

void SolidLinks::cadLinkLost(const std::string& why) {
  // A link that stops answering is cancelled at once: the engine sends it nothing more.
  if (m_ctx.engine.cadLink.object == &m_cadLink) StopCadLink(m_ctx);
  if (!m_linking) m_ctx.ui.Inform(std::string(kCadLinkStopped) + why);
}

bool SolidLinks::cadLinked() const {
  return m_ctx.engine.cadLink.active && m_ctx.engine.cadLink.object == &m_cadLink;
}

void SolidLinks::SetSilhouetteSource(SolidCutListener::SilhouetteSource source) {
  m_solidWorksCuts.SetToolRadius([source](const Context& ctx, int channel) {
    double radius = 0.0;
    if (source)
      for (const ToolSilhouette::Disc& d : source(channel).circles) radius = std::max(radius, d.radius);
    // Example: channel 2 with no silhouette circles takes tools[1].radius, and any other channel
    // falls back to tools[0].radius.
    return radius > 0.0 ? radius : ctx.engine.shared.tools[channel == 2 ? 1 : 0].radius;
  });
  m_cuts.SetSilhouetteSource(std::move(source));
}

void SolidLinks::PlotReset(Context&) {
  // A new plot tries the partners that were dropped during the last one.
  m_solidWorks.Rearm();
  m_scheme.Rearm();
}

}  // namespace varnek
