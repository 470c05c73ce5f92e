#pragma once

#include <functional>

namespace varnek {

class Context;

struct RotateOptions {
  char axis = 'Z';  // 'X', 'Y' or 'Z'; anything else means Z
  double centreX = 0.0, centreY = 0.0, centreZ = 0.0;
  double angle = 0.0;  // degrees, counter-clockwise from the first axis of the plane to the second
};

// Rotates the coordinates of the move lines of lines first..last of editor `slot` about the axis:
// Z turns X, Y about the centre and I, J about 0 (X: Y, Z and J, K; Y: X, Z and I, K). Words
// missing from a move line are appended with the value the program has there; arc centre words
// are not appended to a line that holds R. The comment stays at the end. Escape stops it.
void RotateLines(Context& ctx, int slot, int first, int last, const RotateOptions& options);

// The copy-and-transform loop of Rotate NC and Comp NC: with `times` 0 the operation range is
// transformed once. Otherwise (only with a selection) the selected block is copied `times` times,
// each copy after the previous one and transformed once more than it; with `leaveOriginal` off
// the selected lines themselves are the first copy. One undo step.
using BlockTransform = std::function<void(int first, int last)>;
void CopyAndTransform(Context& ctx, int slot, int times, bool leaveOriginal, const BlockTransform& transform);

// Rotate NC: RotateLines through the copy-and-transform loop. "Rotate NC" in the Prompt field
// while it runs.
void RotateNc(Context& ctx, int slot, const RotateOptions& options, int times = 0,
              bool leaveOriginal = false);

// Comp NC: the program's cutter compensation run over the block in compensation output mode,
// writing the compensated coordinates into its move lines; side 41 left or 42 right. "COMP NC"
// in the Command field while it runs.
void CompNc(Context& ctx, int slot, int side, double offset, int times = 0, bool leaveOriginal = false);

}  // namespace varnek
