#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "cadfiles/tool_library.h"
#include "nc/plot_hooks.h"

namespace varnek {

// The plot driver's tool directives carried out by the tool library, on top of any driver hooks
// `Base` (PlotHooks itself for the command line, the view's hooks for the desktop program):
// "TL " loads the named tool drawing for the channel's turret, "TM " defines a milling cutter.
// shapeChanged hands a view the shape the channel's tool is now drawn with; `changed` is called
// after each tool command (the status line shows the tools).
template <class Base>
class ToolLibraryHooks : public Base {
public:
  using Base::Base;

  void LoadTool(Context& ctx, int channel, std::string_view comment) override {
    ToolShape shape;
    if (RunToolLoadComment(ctx, channel, comment, &shape)) shapeChanged(channel, std::move(shape));
    if (changed) changed(channel);
  }
  void DefineTool(Context& ctx, int channel, std::string_view comment) override {
    ToolShape shape;
    RunToolDefineComment(ctx, channel, comment, &shape);
    shapeChanged(channel, std::move(shape));
    if (changed) changed(channel);
  }

  std::function<void(int channel)> changed;

protected:
  virtual void shapeChanged(int /*channel*/, ToolShape&& /*shape*/) {}
};

}  // namespace varnek
