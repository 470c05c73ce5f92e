/*
 * Connects the plot's pre-processor to an outside object on the session bus. ConnectObject checks
 * that the named service is registered or activatable and then builds a DBusPreProcessorObject,
 * which holds a QDBusInterface set to the given timeout. Step sends one NC line as Latin-1 text
 * and gives back the first answer value as bytes, or false with an error text. Close sends
 * closedll at most once.
 */
#include "automation/pre_processor_object.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>

namespace varnek {

namespace {

// NC text is kept as bytes; each byte travels as one character so that any line comes back as
// it went, whatever its code page.
QString toWire(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

class DBusPreProcessorObject : public PreProcessorObject {
public:
  DBusPreProcessorObject(const QString& service, int timeoutMs)
      : m_iface(service, QString::fromLatin1(kPreProcessorPath), QString::fromLatin1(kPreProcessorInterface),
                QDBusConnection::sessionBus()) {
    m_iface.setTimeout(timeoutMs);
  }

  bool Step(std::string_view line, std::string& out, std::string& error) override {
    // Blocking (no event loop inside the call): the plot cannot be started again from within it.
    const QDBusMessage reply = m_iface.call(QDBus::Block, QStringLiteral("step"), toWire(line));
    // The answer comes back through Latin-1, so each character becomes one byte again, the reverse
    // of toWire.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      out = reply.arguments().constFirst().toString().toLatin1().toStdString();
      return true;
    }
    // A message that is not an error, such as a reply with no values, is treated as Other and
    // reaches the default case, giving "Pre-Processor Error: no text returned".
    switch (reply.type() == QDBusMessage::ErrorMessage ? QDBusError(reply).type() : QDBusError::Other) {
      case QDBusError::NoReply:
      case QDBusError::Timeout:
      case QDBusError::TimedOut:
        // No reply: the object either left the bus during the call or kept silent.
        error = serviceGone() ? kPreProcessorEnded : kPreProcessorSilent;
        break;
      case QDBusError::ServiceUnknown:
      case QDBusError::Disconnected:
        error = kPreProcessorEnded;
        break;
      default:
        // Any other error reports the object's own message, or "no text returned" when it has
        // none.
        error =
            "Pre-Processor Error: " + (reply.errorMessage().isEmpty() ? std::string("no text returned")
                                                                      : reply.errorMessage().toStdString());
        break;
    }
    return false;
  }

  // Only a current registration counts here, not activation: a timed-out service that still owns
  // its name is reported as silent.
  bool serviceGone() const {
    QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
    return names == nullptr || !names->isServiceRegistered(m_iface.service()).value();
  }

  void Close() override {
    // The flag makes repeated Close calls send closedll once; its answer is not read.
    if (m_closed) return;
    m_closed = true;
    m_iface.call(QDBus::Block, QStringLiteral("closedll"));
  }

private:
  QDBusInterface m_iface;
  bool m_closed = false;
};

}  // namespace

std::unique_ptr<PreProcessorObject> DBusPreProcessorObjects::ConnectObject(const std::string& name,
                                                                           std::string& error) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    error = "no session bus";
    return nullptr;
  }
  const QString service = QString::fromStdString(name);
  QDBusConnectionInterface* names = bus.interface();
  // A service that D-Bus can start also counts as present, so the first step call may be the one
  // that starts it.
  const bool present = names != nullptr && (names->isServiceRegistered(service).value() ||
                                            names->activatableServiceNames().value().contains(service));
  if (!present) {
    error = "no object " + name + " on the session bus";
    return nullptr;
  }
  return std::make_unique<DBusPreProcessorObject>(service, timeoutMs);
}

}  // namespace varnek
