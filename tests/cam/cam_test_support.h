#pragma once

#include <string>

#include "../cadedit/cad_test_support.h"
#include "base/memory_text_buffer.h"
#include "cam/cam_session.h"

namespace varnek {

// A mill drawing in the Top view at 100 pixels per unit (see CadSetup), an NC editor in slot 1,
// a tool of radius 0.25 with offset 0.01, G words written "G01" and coordinates with a point.
struct CamSetup : CadSetup {
  MemoryTextBuffer program;
  CamSession cam{session};

  CamSetup() {
    ctx.format.systemType = SystemType::Mill;
    ctx.format.xAxisDiameter = false;
    LetterFormat& g = ctx.format.letters1['G' - 'A'];
    g.integerPlaces = 2;
    g.decimalPlaces = 0;
    g.decimalPoint = false;
    g.leadingZeros = true;
    ctx.editors.SetSlot(1, &program);
    SetTool(0.25, 0.01);
  }
  void SetTool(double radius, double offset) {
    ctx.engine.shared.tools[0].radius = radius;
    ctx.engine.shared.toolRadiusOffset[0] = offset;
  }
  void Lathe(bool diameter = true) {
    ctx.format.systemType = SystemType::Lathe;
    ctx.format.xAxisDiameter = diameter;
  }
  bool click(double x, double y, bool shift = false) {
    return cam.ClickInView(kViewTop, px(x), py(y), shift);
  }
};

}  // namespace varnek
