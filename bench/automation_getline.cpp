// Whole-process benchmark of the automation object: the program runs offscreen on the session
// bus, and this client makes 10,000 GetLine calls one after the other, as a script would.
// Prints the time of all calls and per call. Run it inside dbus-run-session (bench/automation.sh).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString service = QStringLiteral("org.varnek.Varnek");
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "no session bus: run inside dbus-run-session\n");
    return 2;
  }
  QTemporaryDir folder;
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VARNEK_DATA"), folder.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(env);
  // The program to read, opened at the start.
  const QString nc = folder.filePath(QStringLiteral("lines.nc"));
  {
    QFile file(nc);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    for (int i = 1; i <= 1000; ++i)
      file.write(QStringLiteral("N%1 G01 X%2. Y%3. F200\r\n").arg(i).arg(i % 50).arg(i % 7).toLatin1());
  }
  program.start(QStringLiteral(VARNEK_PROGRAM), {nc});
  for (int i = 0; i < 600 && !bus.interface()->isServiceRegistered(service); ++i) QThread::msleep(100);
  if (!bus.interface()->isServiceRegistered(service)) {
    std::fprintf(stderr, "the program did not take the name\n");
    return 1;
  }
  auto call = [&](const QString& member, const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, QStringLiteral("/Varnekx"),
                                                    QStringLiteral("org.varnek.IVarnekx"), member);
    m.setArguments(args);
    return bus.call(m);
  };
  constexpr int kCalls = 10000;
  QElapsedTimer clock;
  clock.start();
  int errors = 0;
  for (int i = 0; i < kCalls; ++i)
    if (call(QStringLiteral("GetLine"), {i % 1000 + 1}).type() != QDBusMessage::ReplyMessage) ++errors;
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::printf("GetLine x %d: %.0f ms (%.1f us per call), %d errors\n", kCalls, ms, ms * 1000.0 / kCalls,
              errors);
  // For comparison: the same number of Peer.Ping calls, which the bus library answers without
  // reaching the automation object (the cost of the round trip alone on this machine).
  QDBusMessage ping =
      QDBusMessage::createMethodCall(service, QStringLiteral("/Varnekx"),
                                     QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
  clock.restart();
  for (int i = 0; i < kCalls; ++i) bus.call(ping);
  const double pingMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::printf("Peer.Ping x %d: %.0f ms (%.1f us per call)\n", kCalls, pingMs, pingMs * 1000.0 / kCalls);
  program.terminate();
  program.waitForFinished(30000);
  return errors == 0 ? 0 : 1;
}
