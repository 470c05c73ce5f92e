/*
 * Draws a tool's silhouette and outline, scaled uniformly to fit and centred in a box. extentOf
 * first gathers the extent of every outline record and silhouette corner, with the X sign already
 * applied. DrawToolDrawing derives one scale and offset from that extent and maps every point
 * through a single lambda that flips V so it grows upward. It then paints the grey fill, the black
 * outline and, on request, a red cross at the origin. The painter's state is saved and restored
 * around the drawing.
 */
#include "print/tool_picture.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "cadfiles/tool_drawing.h"

namespace varnek {

namespace {

// The outline's extent, the control point always inside it.
struct Extent {
  // Starting from zero rather than from the first point keeps the control point (0,0) inside the
  // extent.
  double h1 = 0, v1 = 0, h2 = 0, v2 = 0;
  void widen(double h, double v) {
    h1 = std::min(h1, h);
    h2 = std::max(h2, h);
    v1 = std::min(v1, v);
    v2 = std::max(v2, v);
  }
};

Extent extentOf(const ToolShape& shape, double sign) {
  Extent e;
  for (const ToolOutlineRecord& r : shape.outline) {
    if (r.kind == kToolOutlineLine) {
      e.widen(sign * r.p[0], r.p[1]);
      e.widen(sign * r.p[3], r.p[4]);
    } else if (r.kind == kToolOutlineArc || r.kind == kToolOutlineCircle) {
      // Arcs and circles count with their whole bounding square, whatever their sweep or view.
      e.widen(sign * r.p[0] - r.p[3], r.p[1] - r.p[3]);
      e.widen(sign * r.p[0] + r.p[3], r.p[1] + r.p[3]);
    } else if (r.kind == kToolOutlinePoint) {
      e.widen(sign * r.p[0], r.p[1]);
    }
  }
  for (const auto& c : shape.silhouette.polygon) e.widen(sign * c.h, c.v);
  return e;
}

}  // namespace

void DrawToolDrawing(QPainter& painter, const ToolDrawing& drawing, const QRectF& box, bool mirrorX,
                     double penWidth, bool markOrigin) {
  const ToolShape& shape = drawing.shape;
  const double sign = mirrorX ? -1.0 : 1.0;
  const Extent e = extentOf(shape, sign);
  // The minimum span avoids dividing by zero when every point lies on one line.
  const double spanH = std::max(e.h2 - e.h1, 1e-6), spanV = std::max(e.v2 - e.v1, 1e-6);
  // Taking the smaller scale keeps the proportions; for a 200 by 100 box and a 40 by 10 extent the
  // scale is min(5, 10) = 5.
  const double scale = std::min(box.width() / spanH, box.height() / spanV);
  // Centres the extent across the box; with the numbers above the slack is 0, and e.h1 = -10 puts
  // ox at left + 50, so h1 lands on the box's left edge.
  const double ox = box.left() + (box.width() - spanH * scale) / 2.0 - e.h1 * scale;
  // v1 maps to the bottom of the centred area: for a height of 100, spanV 10, scale 5 and v1 0, V
  // 0 lands at top + 75 and V 10 at top + 25.
  const double oy = box.top() + (box.height() + spanV * scale) / 2.0 + e.v1 * scale;
  auto at = [&](double h, double v) { return QPointF(ox + sign * h * scale, oy - v * scale); };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const ToolSilhouette& s = shape.silhouette;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(192, 192, 192));
  if (!s.polygon.empty()) {
    QPolygonF polygon;
    for (const auto& c : s.polygon) polygon << at(c.h, c.v);
    painter.drawPolygon(polygon);
  }
  for (const auto& d : s.circles) painter.drawEllipse(at(d.h, d.v), d.radius * scale, d.radius * scale);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, penWidth));
  for (const ToolOutlineRecord& r : shape.outline) {
    if (r.kind == kToolOutlineLine) {
      painter.drawLine(at(r.p[0], r.p[1]), at(r.p[3], r.p[4]));
    } else if (r.kind == kToolOutlineCircle && r.view == 1) {
      painter.drawEllipse(at(r.p[0], r.p[1]), r.p[3] * scale, r.p[3] * scale);
    } else if (r.kind == kToolOutlineArc && r.view == 1) {
      const QPointF centre = at(r.p[0], r.p[1]);
      const double radius = r.p[3] * scale;
      const QRectF arcBox(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
      // A 350 to 10 arc gives fmod(-340, 360) = -340, raised to 20; equal angles give 0, raised to
      // 360, a full circle.
      double sweep = std::fmod(r.p[5] - r.p[4], 360.0);
      if (sweep <= 0) sweep += 360.0;
      // Mirrored, an arc from a1 to a2 runs from 180 - a2 to 180 - a1.
      const double start = mirrorX ? 180.0 - r.p[5] : r.p[4];
      // Qt takes angles in sixteenths of a degree, counter-clockwise on screen, which matches the
      // upward V of at().
      painter.drawArc(arcBox, static_cast<int>(std::lround(start * 16)),
                      static_cast<int>(std::lround(sweep * 16)));
    }
  }
  if (markOrigin) {
    painter.setPen(QPen(Qt::red, penWidth));
    const QPointF origin = at(0, 0);
    // The arms are at least 4 pixels long and grow with thick pens.
    const double arm = std::max(4.0, 4 * penWidth);
    painter.drawLine(origin - QPointF(arm, 0), origin + QPointF(arm, 0));
    painter.drawLine(origin - QPointF(0, arm), origin + QPointF(0, arm));
  }
  painter.restore();
}

}  // namespace varnek
