#pragma once

// A test's partner program on the private session bus: started, and stopped, only once the bus
// shows the change of its name (a condition with a generous bound, not a measured time).
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace varnek::testing_bus {

// Starts `program` and waits until `service` is on the bus; false when it never got there.
inline bool StartBusService(QProcess& process, const QString& program, const QStringList& arguments,
                            const QString& service) {
  process.start(program, arguments);
  if (!process.waitForStarted(30000)) return false;
  QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
  const QDeadlineTimer deadline(60000);
  while (!names->isServiceRegistered(service).value()) {
    if (deadline.hasExpired() || process.state() == QProcess::NotRunning) return false;
    QThread::msleep(20);
  }
  return true;
}

// Kills the program and waits until the bus has dropped `service`, so that the next start does not
// see the old owner's name.
inline void StopBusService(QProcess& process, const QString& service) {
  if (process.state() == QProcess::NotRunning) return;
  process.kill();
  process.waitForFinished(30000);
  QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
  const QDeadlineTimer deadline(60000);
  while (names->isServiceRegistered(service).value() && !deadline.hasExpired()) QThread::msleep(20);
}

// What the recording partner (recording_partner.cpp) of `service` has written to `record`: a call
// "last" made now comes behind every earlier call of this connection, so once it is recorded all
// are. The text without that last line.
inline QByteArray RecordedCalls(const QString& service, const QString& interface, const QString& record) {
  auto text = [&record] {
    QFile f(record);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  QDBusMessage last = QDBusMessage::createMethodCall(service, QStringLiteral("/"), interface, QStringLiteral("last"));
  last.setAutoStartService(false);
  QDBusConnection::sessionBus().send(last);
  const QDeadlineTimer deadline(60000);
  while (!text().endsWith("last\n") && !deadline.hasExpired()) QThread::msleep(20);
  QByteArray calls = text();
  if (calls.endsWith("last\n")) calls.chop(5);
  return calls;
}

}  // namespace varnek::testing_bus
