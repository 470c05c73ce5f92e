#pragma once

#include <QColor>
#include <QWidget>

namespace varnek {

// The plot area left of the editors. It lays itself out and shows the background colour of the
// machine format; the drawing of tool paths and elements comes with the view.
class PlotArea : public QWidget {
  Q_OBJECT

public:
  explicit PlotArea(QWidget* parent = nullptr);
  void SetBackground(const QColor& colour);
  QColor background() const { return m_background; }
  QSize sizeHint() const override { return QSize(640, 480); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_background = Qt::black;
};

}  // namespace varnek
