/*
 * Builds the Time dialog and turns its controls into TimeReportOptions. TimeCommands finds the
 * Utilities "&Time..." and CAM "Plot &Status..." entries by title and caption and enables and
 * wires them. RunTime shows the dialog through a replaceable runner, then runs RunTimeCommand with
 * a progress text source, ends the progress and refreshes a visible Plot Status window. That
 * window is held through a QPointer, made on first use and deleted in the destructor.
 */
#include "app/time_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/plot_status_window.h"
#include "app/qt_ui.h"
#include "engine/context.h"

namespace varnek {

namespace {

// The menu entry with this caption in the menu with this title; nullptr when there is none.
QAction* menuEntry(QWidget& window, const QString& menuTitle, const QString& caption) {
  // Exact captions, '&' included, are compared; the first match in any menu with that title wins,
  // and entries that open submenus are skipped.
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    if (menu->title() != menuTitle) continue;
    for (QAction* action : menu->actions()) {
      if (action->text() == caption && action->menu() == nullptr) return action;
    }
  }
  return nullptr;
}

}  // namespace

TTimeDialog::TTimeDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TTimeDialog"));
  setWindowTitle(QStringLiteral("Time"));
  auto* layout = new QVBoxLayout(this);

  m_report = new QGroupBox(QStringLiteral("Insert Report After Every:"), this);
  // With the group left unchecked, options() leaves `after` at its default, so no report is
  // inserted after any line.
  m_report->setCheckable(true);
  m_report->setChecked(false);
  auto* choices = new QGridLayout(m_report);
  m_m06 = new QRadioButton(QStringLiteral("M06"), m_report);
  m_t = new QRadioButton(QStringLiteral("T"), m_report);
  m_userChoice = new QRadioButton(m_report);
  m_userChoice->setToolTip(QStringLiteral("User string"));
  m_text = new QLineEdit(m_report);
  m_text->setObjectName(QStringLiteral("timeReportText"));
  m_m06->setChecked(true);
  choices->addWidget(m_m06, 0, 0, 1, 2);
  choices->addWidget(m_t, 1, 0, 1, 2);
  choices->addWidget(m_userChoice, 2, 0);
  choices->addWidget(m_text, 2, 1);
  // Typing a string chooses it.
  connect(m_text, &QLineEdit::textEdited, this, [this] { m_userChoice->setChecked(true); });
  layout->addWidget(m_report);

  m_everyLine = new QCheckBox(QStringLiteral("Insert on Every Line"), this);
  m_totalAtEnd = new QCheckBox(QStringLiteral("Insert Total at End"), this);
  m_totalAtEnd->setChecked(true);
  layout->addWidget(m_everyLine);
  layout->addWidget(m_totalAtEnd);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

TimeReportOptions TTimeDialog::options() const {
  TimeReportOptions o;
  // The string is copied only when the user-string choice is taken; M06 is the initial choice.
  if (m_report->isChecked()) {
    if (m_m06->isChecked()) {
      o.after = TimeReportOptions::After::M06;
    } else if (m_t->isChecked()) {
      o.after = TimeReportOptions::After::T;
    } else {
      o.after = TimeReportOptions::After::Text;
      o.text = ToCore(m_text->text());
    }
  }
  o.everyLine = m_everyLine->isChecked();
  o.totalAtEnd = m_totalAtEnd->isChecked();
  return o;
}

TimeCommands::TimeCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("timeCommands"));
  // Runs the dialog modally; SetRunner can replace this.
  m_run = [](TTimeDialog& dialog) { return dialog.exec(); };
  if (QAction* time = menuEntry(window, QStringLiteral("Utilities&2"), QStringLiteral("&Time..."))) {
    time->setObjectName(QStringLiteral("actionTime"));
    time->setEnabled(true);
    connect(time, &QAction::triggered, this, [this] { RunTime(); });
  }
  if (QAction* status = menuEntry(window, QStringLiteral("CA&M"), QStringLiteral("Plot &Status..."))) {
    status->setObjectName(QStringLiteral("actionPlotStatus"));
    status->setEnabled(true);
    connect(status, &QAction::triggered, this, [this] { ShowPlotStatus(); });
  }
}

TimeCommands::~TimeCommands() {
  // The window hooks itself into the plot of the main window's context: it leaves before that goes.
  delete m_status.data();
}

bool TimeCommands::RunTime() {
  // No dialog while a plot is running.
  if (m_window.context().plot.running) return false;
  TTimeDialog dialog(&m_window);
  if (m_run(dialog) != QDialog::Accepted) return false;  // Cancel: nothing is switched on
  RunTime(dialog.options());
  return true;
}

void TimeCommands::RunTime(const TimeReportOptions& options) {
  Context& ctx = m_window.context();
  // Checked again because this overload can be called directly, without the dialog.
  if (ctx.plot.running) return;
  QtUi& ui = m_window.ui();
  ui.SetProgressSource([&ctx]() -> std::string {
    const PlotState& plot = ctx.plot;
    if (!plot.running || plot.endLine <= 0) return {};
    return "Time: Line " + std::to_string(plot.plotLine) + " of " + std::to_string(plot.endLine);
  });
  RunTimeCommand(ctx, options);
  // The progress ends once RunTimeCommand has returned.
  ui.EndProgress();
  if (m_status != nullptr && m_status->isVisible()) m_status->ShowPlotStatus();
}

TPlot_Status* TimeCommands::ShowPlotStatus() {
  // Made once and parented to the main window.
  if (m_status == nullptr) m_status = new TPlot_Status(m_window.context(), &m_window);
  m_status->show();
  m_status->raise();
  m_status->AttachToPlot();
  m_status->ShowPlotStatus();
  return m_status;
}

}  // namespace varnek
