#include "app/tool_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>

namespace varnek {

namespace {

constexpr int kFirstCategory = 13;
constexpr int kLastCategory = 19;
const QColor kInsert(150, 150, 160);
const QColor kTip(220, 0, 0);
const QColor kWork(205, 175, 120);

QPointF along(double degrees, double length) {
  const double a = degrees * std::numbers::pi / 180.0;
  // Screen y grows downwards: +X (up) is -y.
  return {std::cos(a) * length, -std::sin(a) * length};
}

QPixmap blank(int size) {
  QPixmap p(size, size);
  p.fill(Qt::white);
  return p;
}

void outlined(QPainter& painter, const QColor& fill) {
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(fill);
}

// An insert with a 60 degree tip at `tip` pointing at `angle`, reaching back `length`.
void insertAt(QPainter& painter, const QPointF& tip, double angle, double length) {
  const QPointF side1 = tip + QPointF(along(angle + 180.0 - 30.0, length));
  const QPointF side2 = tip + QPointF(along(angle + 180.0 + 30.0, length));
  const QPointF far = side1 + side2 - tip;
  outlined(painter, kInsert);
  painter.drawPolygon(QPolygonF({tip, side1, far, side2}));
}

void tipDot(QPainter& painter, const QPointF& at, double size) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kTip);
  const double r = std::max(1.5, size / 12.0);
  painter.drawEllipse(at, r, r);
}

// A blade of `width` whose cutting end is at `end`, running back the other way from `direction`
// (90: cuts upwards, 270: downwards).
void bladeAt(QPainter& painter, const QPointF& end, double direction, double width, double length) {
  const QPointF back = along(direction + 180.0, length);
  const QPointF across = along(direction + 90.0, width / 2.0);
  outlined(painter, kInsert);
  painter.drawPolygon(QPolygonF({end + across, end - across, end - across + back, end + across + back}));
}

void threadingAt(QPainter& painter, const QPointF& tip, double size) {
  // A 60 degree form pointing down, on a short shank.
  const double h = size * 0.3;
  const double w = h * std::tan(std::numbers::pi / 6.0);
  outlined(painter, kInsert);
  painter.drawPolygon(QPolygonF({tip, tip + QPointF(w, -h), tip + QPointF(w, -h - size * 0.3),
                                 tip + QPointF(-w, -h - size * 0.3), tip + QPointF(-w, -h)}));
}

}  // namespace

double OrientationTipAngle(int orientation) {
  if (orientation >= 1 && orientation <= 4) return 45.0 + 90.0 * (orientation - 1);
  if (orientation >= 5 && orientation <= 8) return 90.0 * (orientation - 5);
  return -1.0;
}

QPixmap OrientationPicture(int orientation, int size) {
  QPixmap picture = blank(size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(size / 2.0, size / 2.0);
  const double s = size;
  const double angle = OrientationTipAngle(orientation);
  if (angle >= 0.0) {
    // The tip a little off the centre towards where it cuts, the insert behind it.
    const QPointF tip = centre + along(angle, s * 0.3);
    insertAt(painter, tip, angle, s * 0.42);
    tipDot(painter, tip, s);
  } else if (orientation == 9) {
    outlined(painter, kInsert);
    painter.drawEllipse(centre, s * 0.3, s * 0.3);
    tipDot(painter, centre + QPointF(0, s * 0.3), s);
  } else if (orientation == 10 || orientation == 11) {
    const double direction = orientation == 10 ? 270.0 : 90.0;
    const QPointF end = centre + along(direction, s * 0.35);
    bladeAt(painter, end, direction, s * 0.25, s * 0.7);
    tipDot(painter, end, s);
  } else if (orientation == 12) {
    const QPointF tip = centre + QPointF(0, s * 0.35);
    threadingAt(painter, tip, s);
    tipDot(painter, tip, s);
  }
  return picture;
}

QPixmap CategoryPicture(int picture, int size) {
  if (picture < kFirstCategory || picture > kLastCategory) return {};
  QPixmap out = blank(size);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  const QPointF centre(s / 2.0, s / 2.0);
  // The work piece as a band along the bottom (a hole for boring).
  auto work = [&](double top) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWork);
    painter.drawRect(QRectF(0, top, s, s - top));
  };
  switch (picture) {
    case 13:  // turning: a diamond on the outside diameter
      work(s * 0.7);
      insertAt(painter, QPointF(s * 0.45, s * 0.7), 225.0, s * 0.45);
      break;
    case 14:  // boring: a bar inside a hole
      work(0);
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(0, s * 0.25, s, s * 0.5));
      outlined(painter, kInsert);
      painter.drawRect(QRectF(s * 0.35, s * 0.4, s * 0.65, s * 0.15));
      insertAt(painter, QPointF(s * 0.2, s * 0.58), 225.0, s * 0.2);
      break;
    case 15:  // grooving: a square blade in a groove
      work(s * 0.6);
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(s * 0.38, s * 0.6, s * 0.24, s * 0.2));
      bladeAt(painter, QPointF(s * 0.5, s * 0.8), 270.0, s * 0.24, s * 0.75);
      break;
    case 16:  // threading
      work(s * 0.7);
      threadingAt(painter, QPointF(s * 0.5, s * 0.75), s);
      break;
    case 17: {  // drilling: a drill with its point down
      work(s * 0.75);
      outlined(painter, kInsert);
      const double w = s * 0.18;
      painter.drawPolygon(
          QPolygonF({QPointF(s * 0.5, s * 0.9), QPointF(s * 0.5 + w, s * 0.72), QPointF(s * 0.5 + w, 0),
                     QPointF(s * 0.5 - w, 0), QPointF(s * 0.5 - w, s * 0.72)}));
      break;
    }
    case 18:  // parting off: a thin blade through the work
      work(s * 0.55);
      bladeAt(painter, QPointF(s * 0.5, s * 0.95), 270.0, s * 0.12, s * 0.95);
      break;
    case 19:  // round inserts
      work(s * 0.75);
      outlined(painter, kInsert);
      painter.drawEllipse(centre + QPointF(0, s * 0.05), s * 0.3, s * 0.3);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace varnek
