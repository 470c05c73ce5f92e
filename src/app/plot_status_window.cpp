/*
 * A non-modal, always-on-top tool window shows the plot status of turret 1 or 2 on three tabs:
 * Status, Movement and Watch. The page builders make the value labels and register them in
 * m_values by object name. ShowPlotStatus takes the texts from StatusPage, MovementPage and
 * WatchLine for the current channel and writes them through set. A tracker attached to the plot
 * calls ShowPlotStatus on its refresh. While the window is shown, a timer attaches the tracker
 * once a run is over and refreshes during a run; hiding stops the timer and detaches.
 */
#include "app/plot_status_window.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/qt_ui.h"
#include "cadfiles/tool_library.h"
#include "engine/context.h"

namespace varnek {

namespace {

// The watch field takes upper-case text only.
class UpperLineEdit : public QLineEdit {
public:
  explicit UpperLineEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited fires only on user edits, not on setText, so the setText below does not fire it
    // again. The cursor is put back so that typing in the middle does not jump to the end.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      const QString upper = text.toUpper();
      if (upper == text) return;
      const int at = cursorPosition();
      setText(upper);
      setCursorPosition(at);
    });
  }
};

}  // namespace

TPlot_Status::TPlot_Status(Context& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
  setObjectName(QStringLiteral("TPlot_Status"));
  setWindowTitle(QStringLiteral("Plot Status"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  // The turrets' tools as they are now; later tool commands update them (SetToolRecord).
  for (int turret = 1; turret <= 2; ++turret)
    m_tools[static_cast<size_t>(turret - 1)] = StatusRecord(ctx.drawing.tools.Turret(turret));

  auto* layout = new QVBoxLayout(this);
  auto* turrets = new QHBoxLayout;
  m_turret1 = new QRadioButton(QStringLiteral("Turret 1"), this);
  m_turret2 = new QRadioButton(QStringLiteral("Turret 2"), this);
  // Checked before the toggled signals are connected, so construction does not call SetChannel.
  m_turret1->setChecked(true);
  turrets->addWidget(m_turret1);
  turrets->addWidget(m_turret2);
  turrets->addStretch();
  layout->addLayout(turrets);
  connect(m_turret1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetChannel(1);
  });
  connect(m_turret2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetChannel(2);
  });

  m_pages = new QTabWidget(this);
  m_pages->addTab(buildStatusPage(), QStringLiteral("Status"));
  m_pages->addTab(buildMovementPage(), QStringLiteral("Movement"));
  m_pages->addTab(buildWatchPage(), QStringLiteral("Watch"));
  layout->addWidget(m_pages);

  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("plotStatusOk"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_ok);
  layout->addLayout(buttons);
  // close() hides the dialog, and hideEvent then stops the timer and detaches from the plot.
  connect(m_ok, &QPushButton::clicked, this, &QDialog::close);

  m_tracker.SetRefresh([this] { ShowPlotStatus(); });
  m_timer.setInterval(kRefreshMs);
  connect(&m_timer, &QTimer::timeout, this, &TPlot_Status::RefreshTick);
  // Fills the labels once, so they show values before the first show.
  ShowPlotStatus();
}

TPlot_Status::~TPlot_Status() {
  // Ends the link made by AttachToPlot before the dialog, which the tracker's refresh callback
  // captures, goes away.
  DetachFromPlot();
}

QWidget* TPlot_Status::buildStatusPage() {
  auto* page = new QWidget(this);
  auto* columns = new QHBoxLayout(page);
  auto* tool = new QFormLayout;
  auto* plot = new QFormLayout;
  columns->addLayout(tool);
  columns->addLayout(plot);
  // The form layouts need a parent widget for their labels.
  auto field = [this, page](QFormLayout* form, const char* caption, const char* name) {
    auto* value = new QLabel(QStringLiteral("---"), page);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest value the page shows (a total time of thousands of hours).
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("9999 Hr 59 Min 59 Sec")) +
                           8);
    form->addRow(QString::fromLatin1(caption), value);
    m_values.insert(QString::fromLatin1(name), value);
  };
  field(tool, "Tool File Name:", "status.toolFileName");
  field(tool, "Comment:", "status.comment");
  field(tool, "Radius:", "status.radius");
  field(tool, "Angle:", "status.angle");
  field(tool, "Width:", "status.width");
  field(tool, "Orientation:", "status.orientation");
  field(tool, "Center X:", "status.centreX");
  field(tool, "Center Z:", "status.centreZ");
  field(tool, "Plot Offset:", "status.plotOffset");
  field(plot, "RPM:", "status.rpm");
  field(plot, "SFM:", "status.sfm");
  field(plot, "Sub Level:", "status.subLevel");
  field(plot, "Prog#:", "status.programNumber");
  field(plot, "Blocktime:", "status.blockTime");
  field(plot, "Total Time:", "status.totalTime");
  field(plot, "X:", "status.x");
  field(plot, "Y:", "status.y");
  field(plot, "Z:", "status.z");
  return page;
}

QWidget* TPlot_Status::buildMovementPage() {
  auto* page = new QWidget(this);
  auto* columns = new QHBoxLayout(page);
  auto* left = new QFormLayout;
  auto* right = new QFormLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto field = [this, page](QFormLayout* form, const char* caption, const char* name) {
    auto* value = new QLabel(QStringLiteral("---"), page);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for a coordinate as long as -99999.9999, plus 8 pixels.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-99999.9999")) + 8);
    form->addRow(QString::fromLatin1(caption), value);
    m_values.insert(QString::fromLatin1(name), value);
  };
  field(left, "Line:", "movement.line");
  field(left, "From X:", "movement.fromX");
  field(left, "Y:", "movement.fromY");
  field(left, "Z:", "movement.fromZ");
  field(left, "To X:", "movement.toX");
  field(left, "Y:", "movement.toY");
  field(left, "Z:", "movement.toZ");
  field(left, "Feedrate:", "movement.feedrate");
  field(left, "Radius:", "movement.radius");
  field(left, "Start Angle:", "movement.startAngle");
  field(left, "End Angle:", "movement.endAngle");
  field(right, "Distance:", "movement.distance");
  field(right, "From A:", "movement.fromA");
  field(right, "B:", "movement.fromB");
  field(right, "C:", "movement.fromC");
  field(right, "To A:", "movement.toA");
  field(right, "B:", "movement.toB");
  field(right, "C:", "movement.toC");
  // A heading row with no value, above the three rotation fields.
  right->addRow(new QLabel(QStringLiteral("Plot Rotated Around:"), page));
  field(right, "X:", "movement.rotatedX");
  field(right, "Y:", "movement.rotatedY");
  field(right, "Z:", "movement.rotatedZ");
  return page;
}

QWidget* TPlot_Status::buildWatchPage() {
  auto* page = new QWidget(this);
  auto* layout = new QGridLayout(page);
  m_watchList = new QListWidget(page);
  m_watchList->setObjectName(QStringLiteral("watchList"));
  m_watchEdit = new UpperLineEdit(page);
  m_watchEdit->setObjectName(QStringLiteral("watchEdit"));
  QString hint = FromCore(kWatchHint);
  // The hint's CRLF line ends become LF for the tooltip.
  hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_watchEdit->setToolTip(hint);
  m_add = new QPushButton(QStringLiteral("Add"), page);
  m_add->setObjectName(QStringLiteral("watchAdd"));
  m_delete = new QPushButton(QStringLiteral("Delete"), page);
  m_delete->setObjectName(QStringLiteral("watchDelete"));
  layout->addWidget(m_watchList, 0, 0, 1, 3);
  layout->addWidget(m_watchEdit, 1, 0);
  layout->addWidget(m_add, 1, 1);
  layout->addWidget(m_delete, 1, 2);
  connect(m_add, &QPushButton::clicked, this, &TPlot_Status::addWatch);
  // Return in the field adds the watch just as the Add button does.
  connect(m_watchEdit, &QLineEdit::returnPressed, this, &TPlot_Status::addWatch);
  connect(m_delete, &QPushButton::clicked, this, &TPlot_Status::deleteWatch);
  return page;
}

void TPlot_Status::set(const char* name, const std::string& text) {
  // An unknown name is ignored. Equal text is not set again, so the timer's refresh does not
  // repaint unchanged labels.
  QLabel* label = m_values.value(QString::fromLatin1(name));
  if (label == nullptr) return;
  const QString shown = FromCore(text);
  if (label->text() != shown) label->setText(shown);
}

void TPlot_Status::ShowPlotStatus() {
  // Channel 2 reads m_tools[1]; any other channel reads m_tools[0].
  const StatusPageTexts s = StatusPage(m_ctx, m_channel, m_tracker.times(), m_tools[m_channel == 2 ? 1 : 0]);
  set("status.toolFileName", s.toolFileName);
  set("status.comment", s.comment);
  set("status.radius", s.radius);
  set("status.angle", s.angle);
  set("status.width", s.width);
  set("status.orientation", s.orientation);
  set("status.centreX", s.centreX);
  set("status.centreZ", s.centreZ);
  set("status.plotOffset", s.plotOffset);
  set("status.rpm", s.rpm);
  set("status.sfm", s.sfm);
  set("status.subLevel", s.subLevel);
  set("status.programNumber", s.programNumber);
  set("status.blockTime", s.blockTime);
  set("status.totalTime", s.totalTime);
  set("status.x", s.x);
  set("status.y", s.y);
  set("status.z", s.z);

  const MovementPageTexts m = MovementPage(m_ctx, m_channel, m_tracker.lastMove(m_channel));
  set("movement.line", m.line);
  set("movement.fromX", m.fromX);
  set("movement.fromY", m.fromY);
  set("movement.fromZ", m.fromZ);
  set("movement.toX", m.toX);
  set("movement.toY", m.toY);
  set("movement.toZ", m.toZ);
  set("movement.feedrate", m.feedrate);
  set("movement.radius", m.radius);
  set("movement.startAngle", m.startAngle);
  set("movement.endAngle", m.endAngle);
  set("movement.distance", m.distance);
  set("movement.fromA", m.fromA);
  set("movement.fromB", m.fromB);
  set("movement.fromC", m.fromC);
  set("movement.toA", m.toA);
  set("movement.toB", m.toB);
  set("movement.toC", m.toC);
  set("movement.rotatedX", m.rotatedX);
  set("movement.rotatedY", m.rotatedY);
  set("movement.rotatedZ", m.rotatedZ);
  showWatches();
}

void TPlot_Status::showWatches() {
  const std::vector<std::string>& entries = m_watches.entries();
  // With no script-string callback set, an empty script is passed to WatchLine.
  const std::string script = m_scriptString ? m_scriptString() : std::string();
  // The list is trimmed from the end or padded with empty items to the number of entries, then the
  // texts are updated in place, which keeps the selected row. takeItem hands the item over, so it
  // is deleted here.
  while (m_watchList->count() > static_cast<int>(entries.size()))
    delete m_watchList->takeItem(m_watchList->count() - 1);
  while (m_watchList->count() < static_cast<int>(entries.size())) m_watchList->addItem(QString());
  for (size_t i = 0; i < entries.size(); ++i) {
    const QString line = FromCore(WatchLine(m_ctx, m_channel, entries[i], script));
    QListWidgetItem* item = m_watchList->item(static_cast<int>(i));
    if (item->text() != line) item->setText(line);
  }
}

void TPlot_Status::addWatch() {
  // Upper-cased again, since text set through code does not pass through the field's edit handler.
  m_watches.Add(ToCore(m_watchEdit->text().toUpper()));
  m_watchEdit->clear();
  showWatches();
}

void TPlot_Status::deleteWatch() {
  // currentRow is -1 when nothing is selected; the list is shown again only when Delete reports a
  // change.
  const int row = m_watchList->currentRow();
  if (m_watches.Delete(row)) showWatches();
}

void TPlot_Status::SetChannel(int channel) {
  // Any channel but 2 becomes 1. For SetChannel(2) called while turret 1 is checked, setChecked
  // emits toggled, which calls SetChannel(2) again. That inner call finds the button checked and
  // only refreshes, so the status is shown twice.
  m_channel = channel == 2 ? 2 : 1;
  QRadioButton* button = turretButton(m_channel);
  if (!button->isChecked()) button->setChecked(true);
  ShowPlotStatus();
}

void TPlot_Status::SetToolRecord(int channel, const StatusToolRecord& tool) {
  // The record is stored and shown whether or not its channel is the one on view.
  m_tools[channel == 2 ? 1 : 0] = tool;
  ShowPlotStatus();
}

QString TPlot_Status::Value(const QString& name) const {
  const QLabel* label = m_values.value(name);
  // An unknown name gives an empty string.
  return label == nullptr ? QString() : label->text();
}

void TPlot_Status::AttachToPlot() {
  // Hooks put in front in the middle of a run would be taken out with the run's own; the timer
  // tries again once the run is over.
  if (m_ctx.plot.running) return;
  m_tracker.Attach(m_ctx);
}

void TPlot_Status::DetachFromPlot() {
  m_tracker.Detach();
}

void TPlot_Status::RefreshTick() {
  // Attaching is tried on each tick while not attached; AttachToPlot declines during a run, so it
  // succeeds on the first tick after the run ends.
  if (!attached()) AttachToPlot();
  // Outside a run, only the tracker's refresh and explicit calls update the labels.
  if (m_ctx.plot.running) ShowPlotStatus();
}

void TPlot_Status::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Attached first, so the refresh below and the timer see the current plot.
  AttachToPlot();
  m_timer.start();
  ShowPlotStatus();
}

void TPlot_Status::hideEvent(QHideEvent* event) {
  // The timer is stopped before detaching, so a tick cannot attach again after the detach.
  m_timer.stop();
  DetachFromPlot();
  QDialog::hideEvent(event);
}

void TPlot_Status::changeEvent(QEvent* event) {
  // Becoming active also attaches, for instance when an attach was declined during a run.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) AttachToPlot();
  QDialog::changeEvent(event);
}

}  // namespace varnek
