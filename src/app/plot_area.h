#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QFileDialog;
class QRubberBand;

namespace varnek {

class Context;
class PlotView;
class QImageCanvas;
class ViewPlotHooks;

// The save dialog of "Save Bitmap", not yet shown: its title, the four filters of the system with
// filter `filterIndex` (1-based) selected, in `folder` with `name` filled in.
QFileDialog* MakeSaveBitmapDialog(QWidget* parent, const QString& folder, const QString& name,
                                  int filterIndex);

// The plot area left of the editors: shows the view's picture (a QImage the plot is drawn into)
// and takes the mouse: the wheel zooms at the cursor, the middle button or Ctrl + left pans,
// Alt + left turns the view, a left drag after "Zoom Window" zooms to the box, and a right
// button release stops a running plot.
class PlotArea : public QWidget {
  Q_OBJECT

public:
  explicit PlotArea(QWidget* parent = nullptr);
  ~PlotArea() override;
  // A new machine format was read: its background, user-view angles and tool shapes.
  void SetBackground(const QColor& colour);
  QColor background() const { return m_background; }
  QSize sizeHint() const override { return QSize(640, 480); }

  // Connects the view to the program: the engine draws into it, the crash check reads it, the
  // plot driver's view directives reach it.
  void Connect(Context& ctx);
  // Lets go of the context before it goes away (the window's destructor).
  void Disconnect();
  // Wires the window's view commands: the Zoom and View menu entries with their keys, the
  // Zoom, Screen, View and Rotate tool buttons, "Save Bitmap", and a tool bar for the saved
  // screen views.
  void ConnectCommands(QWidget* window);
  PlotView* view() const { return m_view.get(); }
  // Called after each tool command of the plot driver ("TL ", "TM ") with the channel.
  void SetToolChanged(std::function<void(int channel)> changed) { m_toolChanged = std::move(changed); }
  QImageCanvas* canvas() const { return m_canvas.get(); }

  // View commands.
  void ArmZoomWindow();
  bool zoomWindowArmed() const { return m_zoomArmed; }
  void ZoomAll();
  void ZoomLast();
  void ZoomHalf();
  void ZoomDouble();
  void Redraw();
  // View > Reset: the tool path goes, the drawing stays.
  void ResetView();
  void ToggleSolid();
  void ToggleAxis();
  void ToggleAnimation();
  void ShowView(int view);
  void Rotate();
  void SaveScreenView();
  void LoadScreenView();
  int screenViewSlot() const { return m_slot; }
  void SetScreenViewSlot(int slot) { m_slot = slot; }
  // "Save Bitmap": asks for a name (the filter index given back by the dialog) and saves.
  void SaveBitmap();
  // Asks the name of the picture file; tests replace it. Empty: cancelled.
  using NameAsker = std::function<QString(const QString& folder, const QString& name, int& filterIndex)>;
  void SetNameAsker(NameAsker asker) { m_askName = std::move(asker); }
  const QString& lastPicture() const { return m_lastPicture; }
  // "Draw Depth" (a right click on the Top, Front or Right button): asks the drawing depth of the
  // view and shows it in the button's hint. The asker gives false when cancelled.
  void AskDrawDepth(int view);
  using DepthAsker = std::function<bool(const QString& caption, double& depth)>;
  void SetDepthAsker(DepthAsker asker) { m_askDepth = std::move(asker); }

protected:
  // Sees a right button release over the plot area even while a plot loop holds the mouse back.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  enum class Drag { None, Pan, Rotate, Box };
  void refresh();
  void showPicture();
  // Applies the pan and turn steps gathered from the mouse (see plot_area.cpp).
  void applyDragSteps();

  Context* m_ctx = nullptr;
  std::unique_ptr<QImageCanvas> m_canvas;
  std::unique_ptr<PlotView> m_view;
  std::unique_ptr<ViewPlotHooks> m_hooks;
  QColor m_background = Qt::black;
  QTimer m_refresh;
  unsigned long long m_shownChanges = 0;
  Drag m_drag = Drag::None;
  QPoint m_last;
  // Mouse steps not yet applied to the view: a pan from m_panFrom to m_panTo, a turn by m_turn.
  bool m_panPending = false;
  QPoint m_panFrom;
  QPoint m_panTo;
  bool m_turnPending = false;
  QPoint m_turn;
  bool m_applyingSteps = false;
  QPoint m_boxStart;
  QRubberBand* m_band = nullptr;
  bool m_zoomArmed = false;
  int m_slot = 1;
  QString m_lastPicture;
  NameAsker m_askName;
  DepthAsker m_askDepth;
  QWidget* m_window = nullptr;
  std::function<void(int)> m_toolChanged;
};

}  // namespace varnek
