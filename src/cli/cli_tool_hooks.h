#pragma once

#include <cstdio>
#include <string_view>

#include "base/headless_ui.h"
#include "cadfiles/tool_hooks.h"
#include "nc/plot_hooks.h"

namespace varnek::cli {

// The tool library's directives for every command that plots: "TL " and "TM " load and define
// the turrets' tools, so compensation, cycle time and the outputs see the same tool as the plot.
// A tool command reports in the Prompt field ("Cannot open " and a missing tool drawing); with
// `show` that text goes to stderr as "prompt: " + text.
class CliToolHooks : public ToolLibraryHooks<PlotHooks> {
public:
  CliToolHooks(HeadlessUi& ui, bool show) : m_ui(ui), m_show(show) {}
  void LoadTool(Context& ctx, int channel, std::string_view comment) override {
    m_ui.ClearPrompt();
    ToolLibraryHooks<PlotHooks>::LoadTool(ctx, channel, comment);
    show();
  }
  void DefineTool(Context& ctx, int channel, std::string_view comment) override {
    m_ui.ClearPrompt();
    ToolLibraryHooks<PlotHooks>::DefineTool(ctx, channel, comment);
    show();
  }

private:
  void show() {
    if (m_show && !m_ui.prompt().empty()) std::fprintf(stderr, "prompt: %s\n", m_ui.prompt().c_str());
  }
  HeadlessUi& m_ui;
  bool m_show;
};

}  // namespace varnek::cli
