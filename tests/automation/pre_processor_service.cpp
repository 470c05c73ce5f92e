// A pre-processor object for the tests: the D-Bus service named by its first argument, object "/",
// interface org.varnek.PreProcessor. `step` upper-cases the line and writes the word LIN as G01; a
// line holding SILENT is never answered, one holding DIE ends the service without an answer.
// `closedll` writes "closedll" into the file named by the second argument and ends the service.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QThread>
#include <cstdlib>

class Translator : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.varnek.PreProcessor")

public:
  explicit Translator(QString record) : m_record(std::move(record)) {}

public slots:
  QString step(const QString& line) {
    if (line.contains(QStringLiteral("SILENT"))) QThread::sleep(600);
    if (line.contains(QStringLiteral("DIE"))) std::_Exit(0);
    return line.toUpper().replace(QStringLiteral("LIN"), QStringLiteral("G01"));
  }
  void closedll() {
    QFile f(m_record);
    if (f.open(QIODevice::WriteOnly)) f.write("closedll\n");
    f.close();
    QCoreApplication::quit();
  }

private:
  QString m_record;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 2;
  Translator translator{QString::fromLocal8Bit(argv[2])};
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject(QStringLiteral("/"), &translator, QDBusConnection::ExportAllSlots)) return 1;
  if (!bus.registerService(QString::fromLocal8Bit(argv[1]))) return 1;
  return app.exec();
}

#include "pre_processor_service.moc"
