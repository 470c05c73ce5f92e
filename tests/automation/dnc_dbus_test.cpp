// The link to the DNC server on a private session bus (dbus-run-session): a recording partner
// object stands in for the server. A program arrives as its calls, in order, with its values; a
// server that is missing or ends gives "Unable to Link to DNC Server" and no link.
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "automation/dnc_link.h"
#include "base/headless_ui.h"
#include "bus_service.h"

using namespace varnek;

namespace {

const QString kDnc = QStringLiteral("org.example.Dnc");
constexpr int kGenerousMs = 120000;

}  // namespace

class DncDBusTest : public QObject {
  Q_OBJECT

private:
  QTemporaryDir m_dir;
  QProcess m_partner;
  HeadlessUi m_ui;

  QString record() const { return m_dir.filePath(QStringLiteral("dnc.txt")); }
  QByteArray recorded() const {
    QFile f(record());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool startPartner(const QString& mode = {}) {
    testing_bus::StopBusService(m_partner, kDnc);
    QFile::remove(record());
    QStringList arguments = {kDnc, record()};
    if (!mode.isEmpty()) arguments << mode;
    return testing_bus::StartBusService(m_partner, QStringLiteral(VARNEK_PARTNER), arguments, kDnc);
  }
  QByteArray partnerCalls() {
    return testing_bus::RecordedCalls(kDnc, QString::fromLatin1(kDncInterface), record());
  }
  std::vector<std::string> infos() const { return m_ui.infos(); }

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
  }
  void init() { m_ui.ClearMessages(); }
  void cleanup() { testing_bus::StopBusService(m_partner, kDnc); }

  void openThenSendHandsTheProgramOverInOrder() {
    QVERIFY(startPartner());
    DncLink link(m_ui, kDnc.toStdString(), kGenerousMs);
    QVERIFY(!link.linked());
    QVERIFY(link.Open());
    QVERIFY(link.linked());
    QVERIFY(link.Send({"%\nO1000 (PART, ONE)\nG0 X1.\nM30\n", "/nc/part one.nc", "FANUC MILL"}));
    QCOMPARE(partnerCalls(), QByteArray("SetProgram \"%\nO1000 (PART, ONE)\nG0 X1.\nM30\n\"\n"
                                        "SetFileName \"/nc/part one.nc\"\n"
                                        "TakeProgram \"FANUC MILL\"\n"
                                        "ShowWindow\n"));
    QVERIFY(infos().empty());
    link.Close();
    QVERIFY(!link.linked());
  }

  void sendLinksFirstWhenNotLinked() {
    QVERIFY(startPartner());
    DncLink link(m_ui, kDnc.toStdString(), kGenerousMs);
    QVERIFY(link.Send({"G1 X2.\n", "b.nc", "LATHE"}));
    QVERIFY(link.linked());
    QCOMPARE(
        partnerCalls(),
        QByteArray("SetProgram \"G1 X2.\n\"\nSetFileName \"b.nc\"\nTakeProgram \"LATHE\"\nShowWindow\n"));
  }

  void missingServerCannotBeLinked() {
    DncLink link(m_ui, "org.example.NoSuchDnc", kGenerousMs);
    QVERIFY(!link.Open());
    QVERIFY(!link.linked());
    QCOMPARE(infos(), std::vector<std::string>{"Unable to Link to DNC Server"});
    // Send tries to link first and fails the same way, sending nothing.
    QVERIFY(!link.Send({"G0 X1.\n", "a.nc", "MILL"}));
    QCOMPARE(infos().size(), 2u);
    QVERIFY(!link.linked());
    // An empty service name is no server either.
    DncLink none(m_ui, "", kGenerousMs);
    QVERIFY(!none.Open());
  }

  void serverThatEndsDropsTheLink() {
    QVERIFY(startPartner(QStringLiteral("die:TakeProgram")));
    DncLink link(m_ui, kDnc.toStdString(), kGenerousMs);
    QVERIFY(link.Open());
    QVERIFY(!link.Send({"G0 X1.\n", "a.nc", "MILL"}));
    QVERIFY(!link.linked());
    QCOMPARE(infos(), std::vector<std::string>{"Unable to Link to DNC Server"});
    // The calls before the end arrived in order.
    QVERIFY(recorded().startsWith("SetProgram \"G0 X1.\n\"\nSetFileName \"a.nc\"\nTakeProgram \"MILL\""));
  }

  void anotherServiceDropsTheLink() {
    QVERIFY(startPartner());
    DncLink link(m_ui, kDnc.toStdString(), kGenerousMs);
    QVERIFY(link.Open());
    link.SetService(kDnc.toStdString());  // the same: the link stays
    QVERIFY(link.linked());
    link.SetService("org.example.Other");
    QVERIFY(!link.linked());
    QCOMPARE(link.service(), std::string("org.example.Other"));
  }
};

QTEST_GUILESS_MAIN(DncDBusTest)
#include "dnc_dbus_test.moc"
