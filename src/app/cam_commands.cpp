// The desktop side of the tool-path commands: menu entries, tool buttons, the mouse in the plot
// area and the small dialogs. Every rule is in the core CAM session.
#include "app/cam_commands.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/cad_commands.h"
#include "app/cam_contour_dialog.h"
#include "app/main_window.h"
#include "app/plot_area.h"
#include "automation/companion_objects.h"
#include "base/text.h"
#include "cadedit/cad_session.h"
#include "cam/cam_session.h"
#include "engine/context.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

// Each byte becomes one character; the size is passed, so no terminating null is needed.
QString latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// A dialog with one number under a group caption, and an optional line above it.
bool askNumber(QWidget* parent, const QString& title, const QString& group, const QString& info,
               const QString& label, double& value) {
  // The dialog lives on the stack and runs modally; its widgets are its children and are destroyed
  // with it.
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* box = new QGroupBox(group, &dialog);
  auto* form = new QFormLayout(box);
  if (!info.isEmpty()) form->addRow(new QLabel(info, box));
  auto* field = new QDoubleSpinBox(box);
  // A starting value outside -1000..1000 is clamped by the spin box, and OK then returns the
  // clamped value.
  field->setRange(-1000.0, 1000.0);
  field->setDecimals(4);
  field->setValue(value);
  form->addRow(label, field);
  layout->addWidget(box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // On cancel, value is left as the caller passed it.
  if (dialog.exec() != QDialog::Accepted) return false;
  value = field->value();
  return true;
}

}  // namespace

CamCommands::CamCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("camCommands"));
  // The CAD commands must already exist as a child of the window, because the result is used
  // unchecked. The CAM session is built on their session so that both share its picks.
  auto* cad = window.findChild<CadCommands*>();
  m_session = std::make_unique<CamSession>(cad->session());
  // Every change in the session repaints the plot area.
  m_session->SetChanged([this] { m_window.plotArea()->update(); });
  m_contour = new ContourDialog(&window, window.context(), *m_session);
  m_session->SetContourDone([this] { m_contour->ContourDone(); });
  // CAM picks go to the companion plug-in the notify id names; rotate mode ends the command.
  m_notifier.SetFactory([](std::string_view progId) { return CreateCompanionObject(progId); });
  // Ending the command resets the window's command state, and that reset (see the connection
  // below) escapes the CAM session.
  m_notifier.SetEndCommand([this] { m_window.ResetCommandState(); });
  m_session->SetPickEvent(
      [this](CamPickEvent event, const CadElement* arc) { m_notifier.Notify(event, arc); });
  // "Tool Radius Offset" gets its own group caption, shows the text as an information line and
  // uses a fixed "Amount to add:" label. Any other caption is used as both title and group, and
  // the text becomes the field's label.
  m_askValue = [this](const QString& caption, const QString& text, double& value) {
    if (caption == QStringLiteral("Tool Radius Offset"))
      return askNumber(&m_window, caption, QStringLiteral("Add Offset to Tool Radius"), text,
                       QStringLiteral("Amount to add:"), value);
    return askNumber(&m_window, caption, caption, QString(), text, value);
  };
  wireMenu();
  wireToolBars();
  // The filter sees plot-area events before the plot area does.
  window.plotArea()->installEventFilter(this);
  // Any reset of the window's command state ends the active CAM command.
  connect(&window, &TVnForm1::CommandStateReset, this, [this] { m_session->Escape(); });
}

CamCommands::~CamCommands() = default;

void CamCommands::PickContour(int notifyId) {
  m_notifier.SetNotifyId(notifyId);
  // Open reloads the radius, stock and end label, so it runs only when the dialog is hidden; a
  // dialog already shown keeps its edited values.
  if (!m_contour->isVisible()) m_contour->Open();
  m_contour->PickContour();
}

void CamCommands::PickEndContour(int notifyId) {
  m_notifier.SetNotifyId(notifyId);
  if (!m_contour->isVisible()) m_contour->Open();
  m_contour->PickEndEntity();
}

void CamCommands::wireMenu() {
  // Matching is by exact title, and the last match wins. Without a "CA&M" menu, no entry is wired.
  QMenu* cam = nullptr;
  for (QMenu* menu : m_window.findChildren<QMenu*>())
    if (menu->title() == QStringLiteral("CA&M")) cam = menu;
  if (cam == nullptr) return;
  auto start = [this](CamCommand c) { return [this, c] { m_session->Start(c); }; };
  const std::vector<std::pair<QString, std::function<void()>>> entries = {
      {QStringLiteral("&Point"), start(CamCommand::ToolPoint)},
      {QStringLiteral("&Tangent"), start(CamCommand::ToolTangent)},
      {QStringLiteral("&Arc"), start(CamCommand::ToolArc)},
      {QStringLiteral("Arc Intersect"), start(CamCommand::ToolArcIntersect)},
      {QStringLiteral("&Intersection"), start(CamCommand::ToolIntersection)},
      {QStringLiteral("Corne&r"), start(CamCommand::AroundCorner)},
      {QStringLiteral("Tan&gent-Point"), start(CamCommand::ToolTangentPoint)},
      {QStringLiteral("Tangent-&Drag"), start(CamCommand::ToolDrag)},
      {QStringLiteral("Contour..."), [this] { m_contour->Open(); }},
      {QStringLiteral("&Offset..."), [this] { ChangeOffset(); }},
      {QStringLiteral("Corn&er Radius..."), [this] { ChangeCornerRadius(); }},
  };
  // Actions are matched by their exact text, mnemonic included. The object name drops '&' and
  // trailing dots: "Corn&er Radius..." becomes "cam:Corner Radius". Actions not in the table are
  // left untouched.
  for (QAction* a : cam->actions()) {
    for (const auto& [caption, handler] : entries) {
      if (a->text() != caption) continue;
      QString name = caption;
      name.remove(QLatin1Char('&'));
      while (name.endsWith(QLatin1Char('.'))) name.chop(1);
      a->setObjectName(QStringLiteral("cam:") + name);
      a->setEnabled(true);
      connect(a, &QAction::triggered, this, handler);
    }
  }
}

void CamCommands::wireToolBars() {
  // Returns null and connects nothing when the window has no such action; a null hint keeps the
  // existing tooltip.
  auto wire = [this](const char* name, const char* hint, std::function<void()> f) -> QAction* {
    QAction* a = m_window.Action(QString::fromLatin1(name));
    if (a == nullptr) return nullptr;
    a->setEnabled(true);
    if (hint != nullptr) a->setToolTip(QString::fromLatin1(hint));
    connect(a, &QAction::triggered, this, std::move(f));
    return a;
  };
  auto start = [this](CamCommand c) { return [this, c] { m_session->Start(c); }; };
  wire("tool_cam_point", "Tool at Point", start(CamCommand::ToolPoint));
  wire("tool_cam_tangent", "Tool Tangent", start(CamCommand::ToolTangent));
  wire("tool_cam_arc", "Tool Around Arc", start(CamCommand::ToolArc));
  wire("tool_cam_intersection", "Tool Tangent at Intersection", start(CamCommand::ToolIntersection));
  wire("tool_cam_corner", "Tool Around Corner", start(CamCommand::AroundCorner));
  wire("tool_cam_contour", "Contour", [this] { m_contour->Open(); });
  m_offsetButton = wire("tool_cam_offset", nullptr, [this] { ChangeOffset(); });
  // These two commands have no prebuilt button, so new actions are appended to the CAM tool bar
  // when that bar exists.
  if (QToolBar* bar = m_window.ToolBar(QStringLiteral("CAM"))) {
    for (auto [caption, hint, command] :
         {std::tuple{"Tangent-Point", "Tool Tangent at Point", CamCommand::ToolTangentPoint},
          {"Arc Intersect", "Arc Intersection", CamCommand::ToolArcIntersect}}) {
      QAction* a = bar->addAction(QString::fromLatin1(caption));
      a->setToolTip(QString::fromLatin1(hint));
      connect(a, &QAction::triggered, this, start(command));
    }
  }
  // The offset button shows the current offset from the start, not only after the first change.
  showOffsetHint();

  QAction* autoInsert = m_window.Action(QStringLiteral("tool_insert_auto"));
  if (autoInsert != nullptr) {
    autoInsert->setEnabled(true);
    // toggled fires on checks made in code as well as on clicks, so the session follows every
    // change of the button's state.
    connect(autoInsert, &QAction::toggled, this, [this](bool on) { m_session->SetAutoInsert(on); });
  }
  auto insert = [this](InsertWord what) { return [this, what] { m_session->Insert(what); }; };
  wire("tool_insert_x", nullptr, insert(InsertWord::X));
  wire("tool_insert_y", nullptr, insert(InsertWord::Y));
  wire("tool_insert_z", nullptr, insert(InsertWord::Z));
  wire("tool_insert_xy", nullptr, insert(InsertWord::XY));
  wire("tool_insert_xz", nullptr, insert(InsertWord::XZ));
  wire("tool_insert_arc", nullptr, insert(InsertWord::Arc));
}

void CamCommands::showOffsetHint() {
  if (m_offsetButton == nullptr) return;
  const double offset = ToolForCam(m_window.context()).offset;
  // The button's picture tells an offset from none: checked while one is set.
  m_offsetButton->setToolTip(QStringLiteral("Tool Offset ") + latin1(FormatPlain(offset)));
  m_offsetButton->setCheckable(true);
  // An offset of exactly 0 leaves the button unchecked; any other value checks it.
  m_offsetButton->setChecked(offset != 0.0);
}

void CamCommands::ChangeOffset() {
  Context& ctx = m_window.context();
  const CamTool tool = ToolForCam(ctx);
  double offset = tool.offset;
  // The dialog starts at the current offset. A cancel returns here before anything is written.
  if (!m_askValue(QStringLiteral("Tool Radius Offset"),
                  QStringLiteral("Tool Radius is: ") + latin1(FormatPlain(tool.radius)), offset))
    return;
  SetCamToolOffset(ctx, offset);
  showOffsetHint();
}

void CamCommands::ChangeCornerRadius() {
  double radius = m_window.context().format.cornerRadius;
  // The value is stored only when OK is pressed.
  if (m_askValue(QStringLiteral("Corner Radius"), QStringLiteral("Corner Radius:"), radius))
    m_window.context().format.cornerRadius = radius;
}

bool CamCommands::eventFilter(QObject* watched, QEvent* event) {
  // Events from other objects, and all events while no CAM command is active, pass through
  // unchanged.
  if (watched != m_window.plotArea() || m_session->active() == CamCommand::None)
    return QObject::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    m_session->Escape();
    return true;
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint p = mouse->position().toPoint();
  // The pixel is made local to the view window under it. Example: a click at (420, 130) in a
  // window whose offset is (400, 0) reaches the session as (20, 130) in that view.
  const ViewSet& views = m_window.plotArea()->view()->views();
  const int view = views.WindowAt(p.x(), p.y());
  const PixelPoint off = views.WindowOffset(view);
  if (type == QEvent::MouseMove) {
    // Moves pass on to the plot area unless the session is dragging.
    if (!m_session->dragging()) return false;
    m_session->Drag(view, p.x() - off.x, p.y() - off.y);
    return true;
  }
  // Other buttons, and clicks while a zoom window is armed, go to the plot area.
  if (mouse->button() != Qt::LeftButton || m_window.plotArea()->zoomWindowArmed()) return false;
  // A release is consumed only when the session says it used it.
  if (type == QEvent::MouseButtonRelease) return m_session->Release();
  const Qt::KeyboardModifiers keys = mouse->modifiers();
  m_session->Press(view, p.x() - off.x, p.y() - off.y, keys.testFlag(Qt::ShiftModifier),
                   keys.testFlag(Qt::ControlModifier));
  return true;
}

}  // namespace varnek
