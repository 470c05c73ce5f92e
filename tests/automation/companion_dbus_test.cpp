// The companion plug-ins told about CAM picks, on a private session bus (dbus-run-session): a
// recording partner stands in for each companion under its program id.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "automation/companion_objects.h"
#include "bus_service.h"
#include "cad/element.h"
#include "cam/cam_session.h"
#include "cam/plugin_notify.h"

using namespace varnek;

class CompanionDBusTest : public QObject {
  Q_OBJECT

private:
  QTemporaryDir m_dir;

  QString record() const { return m_dir.filePath(QStringLiteral("partner.txt")); }
  QStringList recorded() const {
    QFile f(record());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  static PluginNotifier notifier() {
    return PluginNotifier([](std::string_view progId) { return CreateCompanionObject(progId, 120000); });
  }

private slots:
  void roughingCompanionIsToldTheEvent() {
    const QString service = QString::fromLatin1(kRoughingObject.data(), kRoughingObject.size());
    QProcess partner;
    QVERIFY(testing_bus::StartBusService(partner, QStringLiteral(VARNEK_PARTNER), {service, record()}, service));
    PluginNotifier n = notifier();
    n.SetNotifyId(kNotifyRoughing);
    QVERIFY(n.Notify(CamPickEvent::ContourFinished));
    QVERIFY(n.Notify(CamPickEvent::EndElementChosen));
    QCOMPARE(recorded(), (QStringList{QStringLiteral("notify 1"), QStringLiteral("notify 2")}));
    testing_bus::StopBusService(partner, service);
    QFile::remove(record());
  }

  void rotateCompanionGetsTheArcArray() {
    const QString service = QString::fromLatin1(kRotateObject.data(), kRotateObject.size());
    QProcess partner;
    QVERIFY(testing_bus::StartBusService(partner, QStringLiteral(VARNEK_PARTNER), {service, record()}, service));
    PluginNotifier n = notifier();
    int ended = 0;
    n.SetEndCommand([&ended] { ++ended; });
    CadElement arc;
    arc.type = ElementType::Arc;
    arc.p = {1.5, -2.0, 0.25, 3.0, 30.0, 200.0};
    n.SetNotifyId(kNotifyRotate);
    QVERIFY(n.Notify(CamPickEvent::ArcPicked, &arc));
    QCOMPARE(recorded(), QStringList{QStringLiteral("notify 6 [ 1.5 -2 0.25 3 0 30 200 ]")});
    QCOMPARE(ended, 1);
    QCOMPARE(n.notifyId(), 0);
    testing_bus::StopBusService(partner, service);
    QFile::remove(record());
  }

  void aCompanionThatIsNotThereIsNotTold() {
    PluginNotifier n = notifier();
    n.SetNotifyId(kNotifyRoughing);
    QVERIFY(!n.Notify(CamPickEvent::ContourFinished));
    QVERIFY(CreateCompanionObject(kRotateObject) == nullptr);
  }
};

QTEST_GUILESS_MAIN(CompanionDBusTest)
#include "companion_dbus_test.moc"
