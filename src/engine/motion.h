#pragma once

#include "engine/path_segment.h"

namespace varnek {

class Context;

// How a move's feed classifies it.
enum class MoveFeed {
  // A feed of 0 makes the move a rapid, and the rapid and high-feed cut-offs apply to the feed.
  Programmed,
  // The cutting pass of a threading cycle: the feed is the thread's lead, and the pass is drawn
  // as a feed move in the feed colour whatever the cut-offs say.
  ThreadingPass,
};

// The motion routine: one move of a channel from `start` to `end` (engine frame) at `feed`, the
// one value its colour, its kept feed and its time come from. Applies the display axis switch,
// the axis rotations and compensation, classifies the move, draws it (an arc while G2 or G3 is
// active), keeps it in the tool path and hands it to the consumers.
void MoveTool(Context& ctx, int channel, double feed, Point3 end, Point3 start,
              MoveFeed kind = MoveFeed::Programmed);

}  // namespace varnek
