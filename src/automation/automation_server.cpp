/*
 * Exports the Varnekx object on the session bus and claims its service name. The destructor undoes
 * each of the two steps that succeeded. Start needs a connected bus, and it returns true only when
 * both steps work.
 */
#include "automation/automation_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "automation/varnekx.h"

namespace varnek {

AutomationServer::AutomationServer(AutomationShell& shell, QObject* parent)
    : QObject(parent), m_object(new Varnekx(shell, this)) {}

AutomationServer::~AutomationServer() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The name is released before the object is unregistered.
  if (m_owner) bus.unregisterService(QLatin1String(Varnekx::kService));
  if (m_registered) bus.unregisterObject(QLatin1String(Varnekx::kPath));
}

bool AutomationServer::Start() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  m_registered =
      bus.registerObject(QLatin1String(Varnekx::kPath), m_object,
                         QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties);
  if (!m_registered) return false;
  // No queueing and no replacement: a second program started while one runs leaves the name to it.
  const auto reply = bus.interface()->registerService(QLatin1String(Varnekx::kService),
                                                      QDBusConnectionInterface::DontQueueService,
                                                      QDBusConnectionInterface::DontAllowReplacement);
  // Only ServiceRegistered counts. An invalid reply or a name already taken leaves m_owner false
  // while the object stays registered.
  m_owner = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
  return m_owner;
}

}  // namespace varnek
