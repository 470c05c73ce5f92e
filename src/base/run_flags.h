#pragma once

namespace varnek {

// Process-wide run state shared by every long operation.
struct RunFlags {
  // Set by Escape, "Plot Stop" or a Cancel answer; every loop tests it, every run clears it.
  bool abort = false;
  // Set by the "TES " comment directive: warnings are not asked (answer NotAsked).
  bool warningsSuppressed = false;
  // A cycle-time run is in progress: the syntax check of the classifier is skipped.
  bool timeRunInProgress = false;
};

}  // namespace varnek
