#pragma once

#include <string>
#include <string_view>

namespace varnek {

class Context;

// The plot's pre-processor: what a shop puts in front of the interpreter to plot programs written
// for a control the machine file cannot describe. An object rewrites each line and the driver
// plots the text it gives back; a script takes each line and plots what it makes of it itself.
// This base is "no pre-processor": every line is plotted as it stands.
class LinePreProcessor {
public:
  enum class Kind { None, Object, Script };

  virtual ~LinePreProcessor() = default;
  virtual Kind kind() const { return Kind::None; }
  // An object: the text to plot in place of `line`. When the object fails, the abort flag is set,
  // the reason shown, and the text given back is empty.
  virtual std::string Step(Context&, std::string_view line) { return std::string(line); }
  // A script: the line is handed to it; it plots what it makes of the line.
  virtual void RunLine(Context&, std::string_view /*line*/) {}
  // "Reset NC": a script that changed since it was handed to the script window is handed again.
  virtual void Reload(Context&) {}
};

}  // namespace varnek
