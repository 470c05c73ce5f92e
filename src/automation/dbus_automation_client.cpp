/*
 * Sends AutomationClient calls to an outside object on the session bus: Call converts each
 * argument with toWire, makes a blocking call with the client's timeout and reads the first answer
 * value with fromWire. Errors that show the partner gone or silent set the lost flag through lose,
 * and from then on Call returns an empty result at once until Rearm clears it.
 */
#include "automation/dbus_automation_client.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QList>
#include <QVariant>

namespace varnek {

namespace {

// Number leaves the switch and goes on the wire as a double.
QVariant toWire(const AutomationArg& arg) {
  switch (arg.kind) {
    case AutomationArg::Kind::Text:
      return QString::fromStdString(arg.text);
    case AutomationArg::Kind::Numbers:
      // An array of numbers goes as a list of doubles, which D-Bus carries as "ad".
      return QVariant::fromValue(QList<double>(arg.numbers.begin(), arg.numbers.end()));
    case AutomationArg::Kind::Number:
      break;
  }
  return arg.number;
}

// Any reply message counts as available, even one with no values, which keeps the default text and
// number. A text gives both its text and the number it reads as with blanks trimmed: " 12.5 "
// gives 12.5, and a text that is no number gives 0. Other values that convert to double, booleans
// included, give only the number.
AutomationResult fromWire(const QDBusMessage& reply) {
  AutomationResult r;
  r.available = true;
  if (reply.arguments().isEmpty()) return r;
  const QVariant value = reply.arguments().constFirst();
  if (value.typeId() == QMetaType::QString) {
    r.text = value.toString().toStdString();
    r.number = value.toString().trimmed().toDouble();
  } else if (value.canConvert<double>()) {
    r.number = value.toDouble();
  }
  return r;
}

}  // namespace

DBusAutomationClient::DBusAutomationClient(std::string service, std::string interface, int timeoutMs)
    : m_service(std::move(service)), m_interface(std::move(interface)), m_timeoutMs(timeoutMs) {}

// With no bus connection the answer is false; a name that is owned now or listed as activatable
// counts as present.
bool DBusAutomationClient::Present() const {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
  if (names == nullptr) return false;
  const QString service = QString::fromStdString(m_service);
  return names->isServiceRegistered(service).value() ||
         names->activatableServiceNames().value().contains(service);
}

// Only the first reason reaches the handler; later losses before Rearm are ignored.
void DBusAutomationClient::lose(const std::string& why) {
  if (m_lost) return;
  m_lost = true;
  if (m_onLost) m_onLost(why);
}

AutomationResult DBusAutomationClient::Call(std::string_view member, const std::vector<AutomationArg>& args) {
  if (m_lost) return {};
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    lose("no session bus");
    return {};
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromStdString(m_service), QString::fromLatin1(kOutsideObjectPath),
      QString::fromStdString(m_interface),
      QString::fromLatin1(member.data(), static_cast<qsizetype>(member.size())));
  QList<QVariant> wire;
  wire.reserve(static_cast<qsizetype>(args.size()));
  for (const AutomationArg& a : args) wire << toWire(a);
  call.setArguments(wire);
  // Blocking, without an event loop inside the call: nothing of the program runs again meanwhile.
  const QDBusMessage reply = bus.call(call, QDBus::Block, m_timeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return fromWire(reply);
  // A timeout is told apart by asking Present: a service still registered or activatable did not
  // answer, otherwise it ended. An unknown service or a dropped connection loses the client
  // outright.
  switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
      lose(Present() ? "no answer" : "ended");
      break;
    case QDBusError::ServiceUnknown:
      lose("not running");
      break;
    case QDBusError::Disconnected:
      lose("ended");
      break;
    default:
      break;  // this call failed; the object is still there
  }
  return {};
}

}  // namespace varnek
