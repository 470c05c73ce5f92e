// Picks a client starts through the automation object. Apart from the rest of the host: the CAM
// session's headers and the plot status window's cannot share a translation unit (each declares
// its own LastMove).
#include "app/automation_host.h"
#include "app/cad_commands.h"
#include "app/cam_commands.h"
#include "app/main_window.h"
#include "cadedit/cad_session.h"
#include "cam/cam_session.h"

namespace varnek {

// The notify id lives in the CAM commands' notifier, which tells the companion servers of picks.
int WindowAutomationShell::NotifyId() const {
  auto* cam = m_window.findChild<CamCommands*>(QStringLiteral("camCommands"));
  return cam != nullptr ? cam->notifyId() : 0;
}

void WindowAutomationShell::SetNotifyId(int id) {
  if (auto* cam = m_window.findChild<CamCommands*>(QStringLiteral("camCommands")))
    cam->SetNotifyId(id);
}

void WindowAutomationShell::StartPick(ClientPick pick) {
  if (pick == ClientPick::Arc) {
    // The centre pick mode: its prompt is "Pick Arc".
    if (auto* cad = m_window.findChild<CadCommands*>(QStringLiteral("cadCommands")))
      cad->session().SetPickMode(PickMode::Centre);
    return;
  }
  auto* cam = m_window.findChild<CamCommands*>(QStringLiteral("camCommands"));
  if (cam == nullptr) return;
  cam->session().Start(pick == ClientPick::Contour      ? CamCommand::Contour
                       : pick == ClientPick::ContourEnd ? CamCommand::ContourEnd
                                                        : CamCommand::ToolPoint);
}

}  // namespace varnek
