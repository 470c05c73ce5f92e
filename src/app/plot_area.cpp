#include "app/plot_area.h"

#include <QPainter>

namespace varnek {

PlotArea::PlotArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("plotArea"));
  setMinimumSize(100, 100);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotArea::SetBackground(const QColor& colour) {
  m_background = colour;
  update();
}

void PlotArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_background);
}

}  // namespace varnek
