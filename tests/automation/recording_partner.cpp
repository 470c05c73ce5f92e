// A partner object for the tests: the D-Bus service named by its first argument, object "/", any
// interface and any member. Every call is appended to the file named by the second argument as
// one line: the member and its arguments (numbers to four decimals, texts in quotes, arrays in
// brackets), then answered with the number 1. A third argument "silent:MEMBER" makes it answer
// nothing from the first call of MEMBER on (it still records); "die:MEMBER" ends it at that call
// without an answer.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QList>
#include <cmath>
#include <cstdlib>

namespace {

QString number(double value) {
  return QString::number(std::round(value * 10000.0) / 10000.0 + 0.0, 'g', 12);
}

QString text(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) return QLatin1Char('"') + value.toString() + QLatin1Char('"');
  if (value.typeId() == QMetaType::Bool)
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.canConvert<QDBusArgument>()) {
    QList<double> values;
    value.value<QDBusArgument>() >> values;
    QString out = QStringLiteral("[");
    for (double v : values) out += QLatin1Char(' ') + number(v);
    return out + QStringLiteral(" ]");
  }
  return number(value.toDouble());
}

class Partner : public QDBusVirtualObject {
public:
  Partner(QString record, QString mode) : m_record(std::move(record)), m_mode(std::move(mode)) {}

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    QString line = message.member();
    for (const QVariant& a : message.arguments()) line += QLatin1Char(' ') + text(a);
    QFile f(m_record);
    if (f.open(QIODevice::Append)) f.write((line + QLatin1Char('\n')).toUtf8());
    f.close();
    if (m_mode == QStringLiteral("die:") + message.member()) std::_Exit(0);
    if (m_mode == QStringLiteral("silent:") + message.member()) m_silent = true;
    if (m_silent) return true;  // never answered
    connection.send(message.createReply(QVariant(1.0)));
    return true;
  }

private:
  QString m_record;
  QString m_mode;
  bool m_silent = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 2;
  Partner partner(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(QStringLiteral("/"), &partner)) return 1;
  if (!bus.registerService(QString::fromLocal8Bit(argv[1]))) return 1;
  return app.exec();
}
