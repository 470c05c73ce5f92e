#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../engine/engine_test_support.h"
#include "cad/element_store.h"
#include "view/pixel_canvas.h"
#include "view/plot_view.h"

namespace varnek {

// Colours as the canvas holds them (red in the low byte).
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;

// A Ui that also counts how often events were let through (one per animation step) and how
// often the element store said it is full.
class CountingUi : public HeadlessUi {
public:
  void ProcessEvents() override { ++events; }
  void SetCommand(std::string_view text) override {
    if (text == kStoreFullMessage) ++storeFullMessages;
    HeadlessUi::SetCommand(text);
  }
  int events = 0;
  int storeFullMessages = 0;
};

// A canvas that records its lines besides drawing them.
class RecordingCanvas : public PixelCanvas {
public:
  using PixelCanvas::PixelCanvas;
  struct Call {
    int x1, y1, x2, y2;
  };
  void Line(int x1, int y1, int x2, int y2) override {
    calls.push_back({x1, y1, x2, y2});
    PixelCanvas::Line(x1, y1, x2, y2);
  }
  std::vector<Call> calls;
};

// A mill plotting into an 800 x 600 pixel canvas at 30 pixels per unit (plot height 10, the
// model origin in the middle), the view attached to the engine. The tool is not shown (option
// "Tools" off) unless a test turns it on.
struct ViewSetup {
  CountingUi ui;
  Context ctx{ui};
  RecordingCanvas canvas{800, 600};
  ElementStore store{ui};
  PlotView view{ctx, &canvas, &store};
  int line = 0;

  explicit ViewSetup(SystemType type = SystemType::Mill) {
    ctx.format.systemType = type;
    ctx.format.rapidCutoff = 0.0;
    ctx.format.feedCutoff = 0.0;
    ctx.format.home = {0.0, 0.0, 0.0};
    ctx.format.use[kOptTools] = false;
    ResetMachineState(ctx, 1);
    ResetMachineState(ctx, 2);
    view.FormatChanged();
    view.Attach();
    view.Redraw();
    canvas.calls.clear();
  }
  void Run(std::initializer_list<const char*> blocks) {
    for (const char* b : blocks) Run(std::string(b));
  }
  void Run(const std::string& block) {
    ctx.plot.plotLine = ++line;
    InterpretBlock(ctx, 1, block);
  }
  // Pixel of a model point in the Top view.
  std::uint32_t At(double h, double v) const {
    const ScreenPoint p = view.views().ProjectPoint(kViewTop, {h, v, 0});
    return canvas.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  int Count(std::uint32_t colour) const {
    int n = 0;
    for (std::uint32_t p : canvas.pixels()) n += p == colour;
    return n;
  }
};

}  // namespace varnek
