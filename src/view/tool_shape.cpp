#include "view/tool_shape.h"

#include <cmath>

#include "engine/arc_math.h"
#include "engine/frame.h"
#include "format/machine_format.h"

namespace varnek {

namespace {

ToolOutlineRecord lineRecord(double h1, double v1, double h2, double v2) {
  ToolOutlineRecord r;
  r.kind = kToolOutlineLine;
  r.p = {h1, v1, 0.0, h2, v2, 0.0};
  return r;
}

}  // namespace

ToolShape DefaultToolShape(const MachineFormat& format) {
  ToolShape shape;
  const double size = format.metric ? 12.0 : 0.5;
  if (!IsLathe(format)) {
    ToolOutlineRecord circle;
    circle.kind = kToolOutlineCircle;
    circle.p = {0.0, 0.0, 0.0, size / 2.0, 0.0, 360.0};
    shape.outline.push_back(circle);
    shape.silhouette.circles.push_back({0.0, 0.0, size / 2.0});
  } else {
    // Diamond: the nose at the control point, the long diagonal along +h, the corners at the
    // nose and its opposite holding 80 degrees, the two side corners 100 degrees.
    const double half = size / 2.0;
    const double across = half * SinDegrees(40.0) / CosDegrees(40.0);
    const ToolSilhouette::Corner corners[4] = {{0.0, 0.0}, {half, across}, {size, 0.0}, {half, -across}};
    for (int i = 0; i < 4; ++i) {
      const auto& a = corners[i];
      const auto& b = corners[(i + 1) % 4];
      shape.outline.push_back(lineRecord(a.h, a.v, b.h, b.v));
      shape.silhouette.polygon.push_back(a);
    }
  }
  ToolOutlineRecord end;
  end.kind = kToolOutlineEnd;
  shape.outline.push_back(end);
  return shape;
}

}  // namespace varnek
