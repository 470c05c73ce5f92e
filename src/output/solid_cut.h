#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/engine_events.h"
#include "view/tool_shape.h"

namespace varnek {

class AutomationClient;

// Where the Scheme command texts go: one text per call, its result line given back (not looked at).
class SchemeInterpreter {
public:
  virtual ~SchemeInterpreter() = default;
  virtual std::string Send(std::string_view command) = 0;
};

// A number in the Scheme texts: the shortest text that reads back as the same double.
std::string SchemeNumber(double value);

// The cut messages of solid subtraction, as the moves are made: with "Use Subtract Solids" on
// and the external CAD link active, a mill sends "ToolExtrudeLine" and "ToolRevolveArc", a lathe
// "LatheLine" / "LatheArc" and "LatheInsert"; with the machine's "Scheme" key on, a lathe's cuts
// go to the Scheme interpreter as command texts instead. The swept region of a lathe move is
// spanned by the two points of the channel's tool silhouette that lie furthest across the move.
class SolidCutListener : public EngineListener {
public:
  // Where the silhouette of a channel's tool comes from while the plot runs (the tool shown).
  using SilhouetteSource = std::function<const ToolSilhouette&(int channel)>;

  explicit SolidCutListener(SchemeInterpreter* scheme = nullptr) : m_scheme(scheme) {}
  void SetSilhouette(int channel, const ToolSilhouette& silhouette) {
    m_silhouettes[channel == 2 ? 1 : 0] = silhouette;
  }
  // Takes the silhouettes from `source` instead of those set.
  void SetSilhouetteSource(SilhouetteSource source) { m_source = std::move(source); }

  void Straight(Context& ctx, int channel, const PathSegment& move) override;
  void Arc(Context& ctx, int channel, const PathSegment& move) override;

private:
  // The silhouette's nearest and furthest offsets along the unit direction (h, v).
  void extremes(int channel, double h, double v, ToolSilhouette::Corner& low,
                ToolSilhouette::Corner& high) const;
  void latheLine(Context& ctx, int channel, const PathSegment& move);
  void latheArc(Context& ctx, int channel, const PathSegment& move);
  void scheme(std::string text);
  const ToolSilhouette& silhouette(int channel) const;

  SchemeInterpreter* m_scheme;
  std::array<ToolSilhouette, 2> m_silhouettes;
  SilhouetteSource m_source;
};

}  // namespace varnek
