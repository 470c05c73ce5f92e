#pragma once

namespace varnek {

// What compensation needs to know of the tool a channel holds. The tool library fills it when a
// tool is loaded or defined; until then every field is 0 (no radius, no tool-nose correction).
// The offset distance of cutter compensation is `radius` plus the channel's tool radius offset,
// which the "TOR " comment directive sets from its R value.
struct ToolRecord {
  double radius = 0.0;  // nose radius (lathe) or cutter radius (mill)
  double width = 0.0;   // nose width; tool-nose correction only when it is above 0
  double angle = 0.0;   // orientation angle of the width, degrees from +h
  int tipType = 0;      // 0..4
};

}  // namespace varnek
