#pragma once

#include "engine/path_segment.h"

namespace varnek {

// What radius compensation keeps from one move to the next (channel 1 only).
struct CompensationState {
  int side = 40;              // 41 left, 42 right, 40 none
  bool startFlag = false;     // set by G41 / G42: the next move is the approach
  bool cancelFlag = false;    // the look-ahead met G40: the corner is a perpendicular offset
  bool endFlag = false;       // no further move: the corner is a perpendicular offset
  bool havePrevious = false;  // a compensated move was made since the start
  Point3 previous;            // its compensated end
  bool departure = false;     // after G40: the next move starts at `previous`
  double centreH = 0.0;       // compensated centre offsets of the last arc (from its start)
  double centreV = 0.0;
  double offsetRadius = 0.0;  // offset radius of the last arc
};

}  // namespace varnek
