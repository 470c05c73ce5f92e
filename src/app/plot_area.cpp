/*
 * Keeps a QImageCanvas that a PlotView draws into, and paints that image. A 40 ms timer repaints
 * only when the canvas's change count differs from the one last painted. Connect builds the view
 * and the driver hooks for a Context and installs the hooks in the plot; Disconnect removes them
 * and drops the view and context. Mouse handlers turn presses, moves and releases into pan, turn
 * and zoom-box drags, gathering pan and turn steps that arrive while a redraw is in progress.
 * ConnectCommands wires tool buttons and menu entries, found by object name or caption, to the
 * view commands, and adds a screen-view tool bar.
 */
#include "app/plot_area.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "app/qt_ui.h"
#include "cadfiles/tool_hooks.h"
#include "engine/context.h"
#include "render/qimage_canvas.h"
#include "view/picture_files.h"
#include "view/plot_view.h"
#include "view/view_hooks.h"

namespace varnek {

namespace {

// How often the picture is shown again while something draws into it.
constexpr int kRefreshMs = 40;

// Packs the colour as 0x00BBGGRR, with red in the low byte, then green, then blue, and alpha
// dropped; red 255, green 128, blue 0 gives 0x000080FF.
std::uint32_t drawingColour(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

// Asks the picture's name in the dialog of "Save Bitmap"; filterIndex comes back as chosen.
QString askPictureName(QWidget* parent, const QString& folder, const QString& name, int& filterIndex) {
  // The dialog has a parent but is owned here and deleted on return; deleting a parented QObject
  // takes it out of its parent.
  std::unique_ptr<QFileDialog> dialog(MakeSaveBitmapDialog(parent, folder, name, filterIndex));
  // A cancel, or no file chosen, gives an empty string, which callers take as cancelled;
  // filterIndex is then left as it was.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return QString();
  // indexOf is 0-based and gives -1 when the filter is not found, so +1 makes the result 1-based,
  // with 0 for an unknown filter; "PNG files (*.PNG)" at index 2 gives 3.
  filterIndex = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
  return dialog->selectedFiles().first();
}

// The driver's hooks of the plot area: the view's, and the tool library's "TL " and "TM ", whose
// tool shapes the view draws.
class AreaPlotHooks : public ToolLibraryHooks<ViewPlotHooks> {
public:
  using ToolLibraryHooks<ViewPlotHooks>::ToolLibraryHooks;

protected:
  // Hands the tool shape of the channel on to the view, moving it rather than copying it.
  void shapeChanged(int channel, ToolShape&& shape) override {
    view().SetToolShape(channel, std::move(shape));
  }
};

}  // namespace

QFileDialog* MakeSaveBitmapDialog(QWidget* parent, const QString& folder, const QString& name,
                                  int filterIndex) {
  // The system's filters in Qt's form; Qt drops the blanks the system's filter text has inside, so
  // the names here have none, or the filter to select would not be found.
  const QStringList filters = {QStringLiteral("Bitmap Files (*.GIF)"), QStringLiteral("BMP files (*.BMP)"),
                               QStringLiteral("PNG files (*.PNG)"), QStringLiteral("ALL files (*.*)")};
  // Made with new and returned unshown; the caller owns it, as askPictureName does through its
  // unique_ptr.
  auto* dialog = new QFileDialog(parent, FromCore(kSaveBitmapTitle), folder);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilters(filters);
  // value() falls back to the default filter for an index outside 1..4; filterIndex 0 or 5 selects
  // filter kSaveBitmapDefaultFilter. The default is read with [] in every case, so it must itself
  // lie in 1..4.
  dialog->selectNameFilter(filters.value(filterIndex - 1, filters[kSaveBitmapDefaultFilter - 1]));
  // With an empty name, the dialog's name field is left as the dialog sets it.
  if (!name.isEmpty()) dialog->selectFile(name);
  return dialog;
}

PlotArea::PlotArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("plotArea"));
  setMinimumSize(100, 100);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  // width() and height() can be zero before the first layout, so the canvas starts at 1 by 1 at
  // least; resizeEvent gives it the real size later.
  m_canvas = std::make_unique<QImageCanvas>(std::max(1, width()), std::max(1, height()));
  // Installed after the window's own filter, so it comes first.
  qApp->installEventFilter(this);
  // The timer runs for the whole life of the widget, also while no view is connected; showPicture
  // repaints only on a change.
  m_refresh.setInterval(kRefreshMs);
  connect(&m_refresh, &QTimer::timeout, this, [this] { showPicture(); });
  m_refresh.start();
  // The real dialogs are the defaults; SetNameAsker and SetDepthAsker replace them.
  m_askName = [this](const QString& folder, const QString& name, int& filterIndex) {
    return askPictureName(this, folder, name, filterIndex);
  };
  m_askDepth = [this](const QString& caption, double& depth) {
    bool ok = false;
    const double value =
        QInputDialog::getDouble(this, QStringLiteral("Draw Depth"), caption, depth, -1e9, 1e9, 4, &ok);
    // The depth changes only on OK, within ±1e9 and with 4 decimals; Cancel returns false and
    // leaves it as it was.
    if (ok) depth = value;
    return ok;
  };
}

PlotArea::~PlotArea() {
  // qApp can already be null when the widget is destroyed after the application object, hence the
  // check.
  if (qApp != nullptr) qApp->removeEventFilter(this);
  // Disconnect takes the hooks out of the plot before the view and hooks they refer to are freed.
  Disconnect();
}

bool PlotArea::eventFilter(QObject* watched, QEvent* event) {
  // Only a right button release on this widget counts, and only during a run. The event is not
  // eaten: the base filter's result is returned, so normal delivery goes on.
  if (watched == this && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && m_ctx != nullptr &&
      m_ctx->plot.running) {
    m_ctx->flags.abort = true;  // a right button release over the plot area stops the plot
  }
  return QWidget::eventFilter(watched, event);
}

void PlotArea::Disconnect() {
  // The hooks are removed from the plot only if they are still the ones installed there, so hooks
  // set in the meantime by other code stay in place.
  if (m_ctx != nullptr && m_hooks != nullptr && m_ctx->plot.hooks == m_hooks.get())
    m_ctx->plot.SetHooks(nullptr);
  m_view.reset();
  m_hooks.reset();
  m_ctx = nullptr;
}

void PlotArea::Connect(Context& ctx) {
  m_ctx = &ctx;
  // The view is given a raw pointer to the canvas, which this widget keeps owning; resizeEvent
  // passes it again through SetCanvas.
  m_view = std::make_unique<PlotView>(ctx, m_canvas.get());
  // The background is set before the first Redraw at the end of Connect, so the first picture uses
  // it.
  m_view->SetBackground(drawingColour(m_background));
  m_view->Attach();
  auto hooks = std::make_unique<AreaPlotHooks>(*m_view);
  // m_toolChanged is checked at each call, so a callback set later through SetToolChanged is still
  // reached.
  hooks->changed = [this](int channel) {
    if (m_toolChanged) m_toolChanged(channel);
  };
  m_hooks = std::move(hooks);
  // The plot gets a raw pointer, and m_hooks keeps ownership. m_ctx, m_view and m_hooks are set
  // together here and cleared together in Disconnect, so a non-null m_view means m_ctx is set.
  ctx.plot.SetHooks(m_hooks.get());
  m_view->Redraw();
  update();
}

void PlotArea::SetBackground(const QColor& colour) {
  m_background = colour;
  // With a view, the picture is redrawn in the new colour; before Connect, the bare canvas is only
  // filled, so the widget still shows the colour.
  if (m_view != nullptr) {
    m_view->FormatChanged();
    m_view->SetBackground(drawingColour(colour));
    m_view->Redraw();
  } else {
    m_canvas->Fill(drawingColour(colour));
  }
  update();
}

void PlotArea::showPicture() {
  // The tool outline follows the tool once per repaint.
  if (m_view != nullptr) m_view->FlushTool();
  // update() only queues a paint. Comparing change counts keeps the timer from repainting an
  // unchanged picture every 40 ms.
  if (m_canvas->changes() != m_shownChanges) update();
}

void PlotArea::refresh() {
  update();
}

void PlotArea::paintEvent(QPaintEvent*) {
  // The tool outline is brought up to date before the image is copied, so the paint shows where
  // the tool is now.
  if (m_view != nullptr) m_view->FlushTool();
  QPainter painter(this);
  painter.drawImage(0, 0, m_canvas->image());
  // The count painted is remembered, so showPicture skips repaints until the canvas changes again.
  m_shownChanges = m_canvas->changes();
  // A restored picture stays as it is: the repaint that follows it is not a redraw.
  if (m_view != nullptr && m_view->skipNextRepaint()) m_view->SetSkipNextRepaint(false);
}

void PlotArea::resizeEvent(QResizeEvent*) {
  // A resize to the same size does nothing. Otherwise the canvas is resized and filled with the
  // background, and the view is given the canvas again and redrawn at the new size.
  if (width() == m_canvas->Width() && height() == m_canvas->Height()) return;
  m_canvas->Resize(width(), height(), drawingColour(m_background));
  if (m_view != nullptr) {
    m_view->SetCanvas(m_canvas.get());
    m_view->Redraw();
  }
  update();
}

// ---- Mouse -------------------------------------------------------------------------------------

void PlotArea::wheelEvent(QWheelEvent* event) {
  // Horizontal-only wheel turns (y delta 0) and turns with no view connected are ignored.
  if (m_view == nullptr || event->angleDelta().y() == 0) return;
  const QPoint p = event->position().toPoint();
  // Turned away from the user: in; towards the user: out.
  m_view->ZoomAtPoint(p.x(), p.y(), event->angleDelta().y() > 0);
  refresh();
  event->accept();
}

void PlotArea::applyDragSteps() {
  // A redraw of a long path lets events through, so a mouse step can arrive while the view is
  // still being drawn for the step before. Such steps are gathered and applied together, as one
  // step and one redraw, once that redraw is done; a redraw never starts inside another.
  if (m_applyingSteps || m_view == nullptr) return;
  // Guards against re-entry: a move that arrives during Pan or RotateBy below only records its
  // step and returns, and this loop picks the step up in its next round. The loop ends only when
  // no step is left pending.
  m_applyingSteps = true;
  while (m_panPending || m_turnPending) {
    if (m_panPending) {
      // Copies are taken and the flag is cleared before Pan, because moves arriving during Pan
      // write new values that must not be lost.
      const QPoint from = m_panFrom, to = m_panTo;
      m_panPending = false;
      m_view->Pan(from.x(), from.y(), to.x(), to.y());
    }
    if (m_turnPending) {
      const QPoint turn = m_turn;
      // The turn is zeroed before RotateBy, so turns added during it start a fresh total.
      m_turn = QPoint();
      m_turnPending = false;
      m_view->RotateBy(turn.x(), turn.y());
    }
    refresh();
  }
  m_applyingSteps = false;
}

void PlotArea::mousePressEvent(QMouseEvent* event) {
  if (m_view == nullptr) return;
  const QPoint p = event->position().toPoint();
  // m_last is set on every press, also on presses that start no drag, so the first move measures
  // from the press point.
  m_last = p;
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Tests run in this order: Ctrl + left pans even with Alt held or Zoom Window armed, Alt + left
  // turns, and a plain left press starts a box only while armed. Any other press leaves m_drag as
  // it is.
  if (event->button() == Qt::MiddleButton ||
      (event->button() == Qt::LeftButton && (mods & Qt::ControlModifier))) {
    m_drag = Drag::Pan;
  } else if (event->button() == Qt::LeftButton && (mods & Qt::AltModifier)) {
    m_drag = Drag::Rotate;
  } else if (event->button() == Qt::LeftButton && m_zoomArmed) {
    m_drag = Drag::Box;
    m_boxStart = p;
    // One rubber band is made on first use and reused; as a child of this widget it is deleted
    // with it.
    if (m_band == nullptr) m_band = new QRubberBand(QRubberBand::Rectangle, this);
    m_band->setGeometry(QRect(p, QSize()));
    m_band->show();
  }
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
  if (m_view == nullptr) return;
  const QPoint p = event->position().toPoint();
  // The step is taken from m_last before anything else happens: the redraw it starts lets events
  // through, and the steps that come in then go on from this one.
  const QPoint from = m_last;
  m_last = p;
  switch (m_drag) {
    case Drag::Pan:
      // m_panFrom is kept while a pan is pending, so steps merge. A move from (10,10) to (15,10)
      // starts Pan; during that Pan, moves to (20,10) and then (25,12) set from (15,10) and to
      // (25,12), and the next round makes one Pan from (15,10) to (25,12).
      if (!m_panPending) m_panFrom = from;
      m_panTo = p;
      m_panPending = true;
      applyDragSteps();
      break;
    case Drag::Rotate:
      // Turn steps add up: moves of (+3,0) and (+4,-1) that arrive during a redraw become one
      // RotateBy(7,-1).
      m_turn += p - from;
      m_turnPending = true;
      applyDragSteps();
      break;
    case Drag::Box:
      // normalized() keeps the rectangle's size positive when the drag goes up or to the left of
      // the start.
      m_band->setGeometry(QRect(m_boxStart, p).normalized());
      break;
    case Drag::None:
      break;
  }
}

void PlotArea::mouseReleaseEvent(QMouseEvent* event) {
  if (m_view == nullptr) return;
  const QPoint p = event->position().toPoint();
  // Returning here skips the reset below, so a right release leaves a pan, turn or box drag going
  // on.
  if (event->button() == Qt::RightButton) return;  // stopping a plot is the event filter's
  if (m_drag == Drag::Box) {
    m_band->hide();
    // Arming lasts for one box only; the next box needs Zoom Window again. ZoomWindow gets the raw
    // corners, not a normalized rectangle.
    m_zoomArmed = false;
    m_view->ZoomWindow(m_boxStart.x(), m_boxStart.y(), p.x(), p.y());
    refresh();
  }
  m_drag = Drag::None;
}

// ---- Commands ----------------------------------------------------------------------------------

void PlotArea::ArmZoomWindow() {
  // Only sets the flag; the next plain left press in the area starts the box.
  m_zoomArmed = true;
}

void PlotArea::ZoomAll() {
  if (m_view == nullptr) return;
  m_view->ZoomAll();
  refresh();
}

void PlotArea::ZoomLast() {
  if (m_view == nullptr) return;
  m_view->Zoom(kZoomLast);
  refresh();
}

void PlotArea::ZoomHalf() {
  if (m_view == nullptr) return;
  m_view->Zoom(kZoomHalf);
  refresh();
}

void PlotArea::ZoomDouble() {
  if (m_view == nullptr) return;
  m_view->Zoom(kZoomDouble);
  refresh();
}

void PlotArea::Redraw() {
  if (m_view == nullptr) return;
  m_view->Redraw();
  refresh();
}

void PlotArea::ResetView() {
  if (m_view == nullptr) return;
  m_view->ResetView();
  refresh();
}

void PlotArea::ToggleSolid() {
  if (m_view == nullptr) return;
  m_view->ToggleSolid();
  refresh();
}

void PlotArea::ToggleAxis() {
  if (m_view == nullptr) return;
  m_view->ToggleAxisCross();
  refresh();
}

void PlotArea::ToggleAnimation() {
  if (m_ctx == nullptr) return;
  // Only turning Animation on is refused while the CAD link is active; turning it off always
  // works.
  if (!m_ctx->plot.animation && m_ctx->engine.cadLink.active) {
    m_ctx->ui.Inform("Can't use Animation when Linked to AutoCAD\r\nCancel Link with View Reset");
    return;
  }
  m_ctx->plot.animation = !m_ctx->plot.animation;
  // The flag changes even without a window; the button's check mark is synced only once
  // ConnectCommands has given the window.
  if (m_window == nullptr) return;
  if (QAction* button = m_window->findChild<QAction*>(QStringLiteral("tool_animation")); button != nullptr)
    button->setChecked(m_ctx->plot.animation);
}

void PlotArea::ShowView(int view) {
  if (m_view == nullptr) return;
  m_view->SetView(view);
  // setChecked emits toggled, not triggered, so the Four Views handler, which is connected to
  // triggered, does not run; only the check mark changes.
  if (m_window != nullptr)
    if (QAction* four = m_window->findChild<QAction*>(QStringLiteral("tool_four_views")); four != nullptr)
      four->setChecked(false);  // a view command shows one window
  refresh();
}

void PlotArea::Rotate() {
  if (m_view == nullptr) return;
  m_view->RotateAboutDepth();
  refresh();
}

void PlotArea::SaveScreenView() {
  // Saving a view changes nothing on screen, so no refresh follows.
  if (m_view != nullptr) m_view->SaveScreenView(m_slot);
}

void PlotArea::LoadScreenView() {
  if (m_view == nullptr) return;
  m_view->LoadScreenView(m_slot);
  refresh();
}

void PlotArea::SaveBitmap() {
  if (m_view == nullptr || !m_askName) return;
  const QString folder =
      m_lastPicture.isEmpty() ? FromCore(m_view->PictureFolder()) : QFileInfo(m_lastPicture).path();
  // Each save starts from the default filter; the asker writes back the filter that was chosen.
  int filter = kSaveBitmapDefaultFilter;
  const QString typed = m_askName(folder, QFileInfo(m_lastPicture).fileName(), filter);
  if (typed.isEmpty()) return;
  // The typed name and the chosen filter go through PictureFileName; its result is both remembered
  // and written.
  const std::string path = PictureFileName(ToCore(typed), filter);
  m_lastPicture = FromCore(path);
  if (!m_view->SavePicture(path)) m_ctx->ui.Inform("Cannot write " + path);
  refresh();
}

void PlotArea::AskDrawDepth(int view) {
  // Only the Top, Front and Right views are taken. The caption and button arrays below are indexed
  // by view - 1, in that order.
  if (m_view == nullptr || view < kViewTop || view > kViewRight || !m_askDepth) return;
  static const char* const kCaptions[3] = {"Top View:", "Front View:", "Right View:"};
  // The dialog starts at the current depth; on Cancel the view's depth is not touched.
  double depth = m_view->drawDepth(view);
  if (!m_askDepth(QStringLiteral("Drawing Depth in ") + QString::fromLatin1(kCaptions[view - 1]), depth))
    return;
  m_view->SetDrawDepth(view, depth);
  static const char* const kButtons[3] = {"tool_view_top", "tool_view_front", "tool_view_right"};
  if (m_window == nullptr) return;
  if (QAction* button = m_window->findChild<QAction*>(QString::fromLatin1(kButtons[view - 1]));
      button != nullptr)
    button->setToolTip(FromCore(m_view->DepthHint(view)));
}

void PlotArea::ConnectCommands(QWidget* window) {
  // Kept so that ToggleAnimation, ShowView and AskDrawDepth can find their buttons later.
  m_window = window;
  // Tool buttons by their object names.
  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"tool_zoom_window", [this] { ArmZoomWindow(); }},
      {"tool_zoom_all", [this] { ZoomAll(); }},
      {"tool_zoom_last", [this] { ZoomLast(); }},
      {"tool_zoom_half", [this] { ZoomHalf(); }},
      {"tool_zoom_double", [this] { ZoomDouble(); }},
      {"tool_redraw", [this] { Redraw(); }},
      {"tool_view_reset", [this] { ResetView(); }},
      {"tool_axis", [this] { ToggleAxis(); }},
      {"tool_solid", [this] { ToggleSolid(); }},
      {"tool_view_top", [this] { ShowView(kViewTop); }},
      {"tool_view_front", [this] { ShowView(kViewFront); }},
      {"tool_view_right", [this] { ShowView(kViewRight); }},
      {"tool_view_user", [this] { ShowView(kViewUser); }},
      {"tool_rotate_left", [this] { Rotate(); }},
      {"tool_rotate_right", [this] { Rotate(); }},
      {"tool_rotate_up",
       [this] {
         m_view->RotateBy(0, 80);
         refresh();
       }},
      {"tool_rotate_down",
       [this] {
         m_view->RotateBy(0, -80);
         refresh();
       }},
  };
  // Buttons the window lacks are skipped; each one found is enabled and connected. With this as
  // the context object, the connection ends when the plot area is destroyed.
  for (const auto& [name, handler] : buttons) {
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) continue;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, handler);
  }
  if (QAction* rotate = window->findChild<QAction*>(QStringLiteral("tool_rotate_left")); rotate != nullptr)
    rotate->setToolTip(QStringLiteral("Rotate"));
  // "Rotate" repeats while it is held down.
  for (const char* name : {"tool_rotate_left", "tool_rotate_right"}) {
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) continue;
    // Every tool bar is searched, since widgetForAction gives null on bars without the action;
    // qobject_cast skips widgets that are not tool buttons. autoRepeat keeps firing clicks, and so
    // triggered, while the button is held down.
    for (QToolBar* bar : window->findChildren<QToolBar*>())
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)); button != nullptr)
        button->setAutoRepeat(true);
  }
  // A right click on the Top, Front or Right button asks the drawing depth of that view.
  const std::pair<const char*, int> depthButtons[] = {
      {"tool_view_top", kViewTop}, {"tool_view_front", kViewFront}, {"tool_view_right", kViewRight}};
  for (const auto& [name, view] : depthButtons) {
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) continue;
    action->setToolTip(FromCore(m_view->DepthHint(view)));
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
      QWidget* button = bar->widgetForAction(action);
      if (button == nullptr) continue;
      // With CustomContextMenu, a right click emits customContextMenuRequested instead of opening
      // a context menu; each button found on any bar gets this.
      button->setContextMenuPolicy(Qt::CustomContextMenu);
      const int v = view;
      connect(button, &QWidget::customContextMenuRequested, this, [this, v] { AskDrawDepth(v); });
    }
  }

  // Menu entries by menu and caption, with their keys.
  struct Entry {
    const char* menu;
    const char* caption;
    const char* name;
    QKeySequence keys;
    std::function<void()> handler;
  };
  const Entry entries[] = {
      {"Zoom", "&Zoom Window", "actionZoomWindow", QKeySequence(Qt::Key_F1), [this] { ArmZoomWindow(); }},
      {"Zoom", "Zoom &All", "actionZoomAll", QKeySequence(Qt::ALT | Qt::Key_F1), [this] { ZoomAll(); }},
      {"Zoom", "&Last", "actionZoomLast", QKeySequence(Qt::Key_F2), [this] { ZoomLast(); }},
      {"Zoom", "&Half", "actionZoomHalf", QKeySequence(Qt::ALT | Qt::Key_F2), [this] { ZoomHalf(); }},
      {"Zoom", "Double", "actionZoomDouble", QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { ZoomDouble(); }},
      {"&View", "&Redraw", "actionRedraw", QKeySequence(Qt::Key_F3), [this] { Redraw(); }},
      {"&View", "Re&set", "actionViewReset", QKeySequence(), [this] { ResetView(); }},
      {"&View", "&Solid", "actionSolid", QKeySequence(Qt::ALT | Qt::Key_F3), [this] { ToggleSolid(); }},
      {"&View", "A&xis", "actionAxis", QKeySequence(Qt::Key_F9), [this] { ToggleAxis(); }},
      {"&View", "&Animation", "actionAnimation", QKeySequence(Qt::Key_F8), [this] { ToggleAnimation(); }},
      {"Mill View", "Top", "actionViewTop", QKeySequence(), [this] { ShowView(kViewTop); }},
      {"Mill View", "Front", "actionViewFront", QKeySequence(), [this] { ShowView(kViewFront); }},
      {"Mill View", "Right", "actionViewRight", QKeySequence(), [this] { ShowView(kViewRight); }},
      {"Mill View", "User", "actionViewUser", QKeySequence(), [this] { ShowView(kViewUser); }},
      {"&Plot Window", "Save Bitmap", "actionSaveBitmap", QKeySequence(), [this] { SaveBitmap(); }},
  };
  const QList<QMenu*> menus = window->findChildren<QMenu*>();
  // An entry matches on the exact menu title and caption, & included, and is wired to every
  // matching action in every matching menu. Actions that open submenus are skipped, and an empty
  // key sequence keeps the action's existing shortcut.
  for (const Entry& e : entries) {
    for (QMenu* menu : menus) {
      if (menu->title() != QString::fromLatin1(e.menu)) continue;
      for (QAction* action : menu->actions()) {
        if (action->text() != QString::fromLatin1(e.caption) || action->menu() != nullptr) continue;
        action->setObjectName(QString::fromLatin1(e.name));
        action->setEnabled(true);
        if (!e.keys.isEmpty()) action->setShortcut(e.keys);
        connect(action, &QAction::triggered, this, e.handler);
      }
    }
  }

  // Saved screen views: a slot list and the two buttons.
  auto* main = qobject_cast<QMainWindow*>(window);
  // The screen-view tool bar is added only when the window is a QMainWindow.
  if (main == nullptr) return;
  QToolBar* bar = main->addToolBar(QStringLiteral("Screen Views"));
  bar->setObjectName(QStringLiteral("toolbarScreenViews"));
  QAction* save = bar->addAction(QStringLiteral("Save Screen View"), this, [this] { SaveScreenView(); });
  save->setObjectName(QStringLiteral("tool_save_view"));
  QAction* load = bar->addAction(QStringLiteral("Load Screen View"), this, [this] { LoadScreenView(); });
  load->setObjectName(QStringLiteral("tool_load_view"));
  // The four-window layout: Top, Front, Right and User side by side.
  QAction* four = bar->addAction(QStringLiteral("Four Views"), this, [this](bool on) {
    if (m_view == nullptr) return;
    m_view->SetFourWindows(on);
    refresh();
  });
  four->setObjectName(QStringLiteral("tool_four_views"));
  four->setCheckable(true);
  auto* slotList = new QComboBox(bar);
  slotList->setObjectName(QStringLiteral("screenViewSlot"));
  for (int i = 1; i <= 9; ++i) slotList->addItem(QString::number(i));
  // The list holds slots 1 to 9 and its index is 0-based, so index 0 gives slot 1, the slot m_slot
  // starts at.
  connect(slotList, &QComboBox::currentIndexChanged, this, [this](int index) { m_slot = index + 1; });
  bar->addWidget(slotList);
}

}  // namespace varnek
