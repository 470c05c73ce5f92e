/*
 * Hands NC programs to the DNC server through a DBusAutomationClient that DncLink creates in Open
 * and drops in Close or after a failed Send, so the next Send opens a fresh client.
 */
#include "automation/dnc_link.h"

#include "base/ui.h"

namespace varnek {

// The calls run in the header's order and stop at the first unanswered one, so the later ones are
// not made.
bool SendProgramToDnc(AutomationClient& server, const DncProgram& program) {
  if (!server.Call("SetProgram", {AutomationArg::Of(program.text)}).available) return false;
  if (!server.Call("SetFileName", {AutomationArg::Of(program.fileName)}).available) return false;
  if (!server.Call("TakeProgram", {AutomationArg::Of(program.machine)}).available) return false;
  return server.Call("ShowWindow", {}).available;
}

DncLink::DncLink(Ui& ui, std::string service, int timeoutMs)
    : m_ui(ui), m_service(std::move(service)), m_timeoutMs(timeoutMs) {}

DncLink::~DncLink() = default;

void DncLink::SetService(std::string service) {
  if (service == m_service) return;
  Close();
  m_service = std::move(service);
}

bool DncLink::Open() {
  if (m_server != nullptr) return true;
  auto server = std::make_unique<DBusAutomationClient>(m_service, kDncInterface, m_timeoutMs);
  // An empty service name, or one neither registered nor activatable, leaves no link, and the
  // client made here is discarded.
  if (m_service.empty() || !server->Present()) {
    m_ui.Inform(kDncUnableToLink);
    return false;
  }
  m_server = std::move(server);
  return true;
}

bool DncLink::Send(const DncProgram& program) {
  if (!Open()) return false;
  if (SendProgramToDnc(*m_server, program)) return true;
  Close();
  m_ui.Inform(kDncUnableToLink);
  return false;
}

void DncLink::Close() {
  m_server.reset();
}

}  // namespace varnek
