// Picks a client starts through the automation object, and the notify id that decides which
// companion plug-in hears of them.
#include "app/automation_host.h"

#include <QPointer>
#include <optional>
#include "app/cad_commands.h"
#include "app/cam_commands.h"
#include "app/main_window.h"
#include "cadedit/cad_session.h"
#include "cam/cam_session.h"

namespace varnek {

namespace {

CamCommands* camCommandsOf(const TVnForm1& window) {
  return window.findChild<CamCommands*>(QStringLiteral("camCommands"));
}

}  // namespace

// The notify id lives in the CAM commands' notifier, which tells the companion servers of picks.
int WindowAutomationShell::NotifyId() const {
  auto* cam = camCommandsOf(m_window);
  return cam != nullptr ? cam->notifyId() : 0;
}

void WindowAutomationShell::SetNotifyId(int id) {
  if (auto* cam = camCommandsOf(m_window))
    cam->SetNotifyId(id);
}

void WindowAutomationShell::StartPick(ClientPick pick) {
  auto* cam = camCommandsOf(m_window);
  if (pick == ClientPick::Arc) {
    auto* cad = m_window.findChild<CadCommands*>(QStringLiteral("cadCommands"));
    if (cad == nullptr) return;
    // The centre pick mode (its prompt is "Pick Arc"), and a pick of the arc itself: the arc
    // picked is what the companion plug-in that asked for it is told about.
    CadSession& session = cad->session();
    session.SetPickMode(PickMode::Centre);
    QPointer<CamCommands> notifier(cam);
    session.StartElementPick("PICK ARC", "Pick Arc", PickKind::Arc,
                             [notifier, &session](std::optional<CommandInput> input) {
                               if (!input || notifier.isNull()) return;
                               // The pick takes arcs and circles only.
                               if (const CadElement* arc = session.store().Get(input->slot))
                                 notifier->pluginNotifier().Notify(CamPickEvent::ArcPicked, arc);
                             });
    return;
  }
  if (cam == nullptr) return;
  cam->session().Start(pick == ClientPick::Contour      ? CamCommand::Contour
                       : pick == ClientPick::ContourEnd ? CamCommand::ContourEnd
                                                        : CamCommand::ToolPoint);
}

bool WindowAutomationShell::InsertContour(double toolRadius, bool right) {
  auto* cam = camCommandsOf(m_window);
  return cam != nullptr && cam->session().InsertContour(toolRadius, right ? ContourSide::Right : ContourSide::Left);
}

}  // namespace varnek
