// The machines and configuration commands of the main window, and the twin-turret commands:
// the dialogs collect values, the core operations apply them, and here the window follows.
#include <QAction>
#include <QLabel>

#include "app/configuration_dialog.h"
#include "app/machines_dialog.h"
#include "app/macro_toolbox.h"
#include "app/main_window.h"
#include "app/plot_area.h"
#include "app/pre_processor_host.h"
#include "app/scintilla_buffer.h"
#include "files/twin_turret.h"
#include "format/configuration.h"
#include "prefs/machines.h"
#include "prefs/shell.h"
#include "render/qt_colour.h"
#include "view/plot_view.h"

namespace varnek {

void TVnForm1::OpenConfiguration(const QString& page) {
  if (m_configuration == nullptr) {
    m_configuration = new TConfiguration(
        this, m_ctx.format, m_userData, m_machines.Path(m_machines.current),
        [this](const MachineFormat& edited, bool save) { return ApplyConfigurationEdits(edited, save); },
        [this] {
          // "Current" takes the angles the plot view shows now.
          const ViewSet& views = m_plot->view()->views();
          return std::array<double, 3>{views.angleX(), views.angleY(), views.angleZ()};
        });
    m_configuration->setAttribute(Qt::WA_DeleteOnClose);
    m_configuration->SetLinkCad(
        [this](const MachineFormat& edited) { return LinkCadFromConfiguration(edited); });
    m_configuration->SetPreProcessorState([this] {
      auto* pre = findChild<PreProcessorHost*>(QStringLiteral("preProcessor"), Qt::FindDirectChildrenOnly);
      return pre != nullptr && pre->loaded();
    });
  } else {
    m_configuration->Refresh(m_ctx.format);
  }
  if (!page.isEmpty()) m_configuration->ShowPage(ToCore(page));
  m_configuration->open();
}

bool TVnForm1::ApplyConfigurationEdits(const MachineFormat& edited, bool save) {
  const bool vertical = m_ctx.format.orientationVertical;
  bool ok = true;
  if (save) {
    ok = SaveConfiguration(m_ctx.format, edited, m_machines.Path(m_machines.current), this, m_ui);
  } else {
    ApplyConfiguration(m_ctx.format, edited, this);
  }
  // What the window derives from the settings.
  m_ctx.lexer.RebuildDirectives();
  m_ctx.elements.layers().ApplySolidLayerSetting(m_ctx.format.solidLayer);
  m_fields[static_cast<size_t>(StatusField::Systype)]->setText(FromCore(SystemTypeText(m_ctx.format)));
  layoutEditors();
  ApplyHighlight();
  UpdateTitle();
  m_plot->SetBackground(RgbColour(BackgroundRgb(m_ctx.format.backGroundColor)));
  // The tool-box window shows the edited commands.
  if (auto* toolBox = findChild<TToolBox*>(QStringLiteral("toolBox"))) toolBox->Refresh();
  if (vertical != m_ctx.format.orientationVertical) m_plot->Redraw();
  // After the dialog, a loaded pre-processor says so in the Command field.
  if (ok) {
    auto* pre = findChild<PreProcessorHost*>(QStringLiteral("preProcessor"), Qt::FindDirectChildrenOnly);
    if (pre != nullptr && pre->loaded()) m_ui.SetCommand("Pre-Processor");
  }
  // A failed write keeps the dialog open with the user's values; the record has them already.
  return ok;
}

double TVnForm1::LinkCadFromConfiguration(const MachineFormat& edited) {
  // Without the link object nothing else changes; a linker that found none has said so.
  if (!m_cadLinker) {
    m_ui.Inform("CAD Plug-In Not Installed: " + m_prefs.acadObject);
    return -1.0;
  }
  const double answer = m_cadLinker(m_prefs.acadObject);
  if (answer == -1.0) return answer;
  TakeCadLinkOptions(m_ctx.format, edited);
  return answer;
}

void TVnForm1::OpenMachines() {
  auto* dialog =
      new MachinesDialog(this, MachineEntries(m_machines), m_ctx.format, m_userData, *m_dialogs, m_ui,
                         [this](const std::vector<std::string>& entries) { CommitMachines(entries); });
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void TVnForm1::CommitMachines(const std::vector<std::string>& entries) {
  bool currentRemoved = false;
  if (!CommitMachineEntries(entries, m_userData, m_machines, currentRemoved, m_ui)) return;
  buildFormatsMenu();
  // The current machine's file left the list: the record follows the machine now numbered 1.
  if (currentRemoved && !m_machines.Path(1).empty()) LoadMachine(1, false);
  m_fields[static_cast<size_t>(StatusField::Format)]->setText(
      FromCore(MachineDisplayName(m_machines.Path(m_machines.current))));
}

void TVnForm1::SyncTurretsCommand() {
  if (!m_ctx.format.twinTurrets) return;
  m_ctx.flags.abort = false;
  SyncTurrets(turretParts());
  updateModifiedField();
}

TurretParts TVnForm1::turretParts() {
  return TurretParts{m_ctx.editors, m_ctx.lexer, m_ctx.format, m_ui, m_ctx.flags, &m_ctx.plot.plotLine};
}

}  // namespace varnek
