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

// Checks that PluginNotifier tells companion objects about CAM picks over D-Bus, using a recording
// partner registered under the companion's program id. Each test starts the partner, builds a
// notifier whose factory creates companion objects, sets a notify id, calls Notify and compares
// the lines the partner wrote. cleanup stops the partner after every test function.
class CompanionDBusTest : public QObject {
  Q_OBJECT

private:
  QTemporaryDir m_dir;

  QString record() const { return m_dir.filePath(QStringLiteral("partner.txt")); }
  QStringList recorded() const {
    QFile f(record());
    if (!f.open(QIODevice::ReadOnly)) return {};
    // A missing file gives an empty list; SkipEmptyParts drops the piece after the final newline,
    // so "notify 1\nnotify 2\n" yields two entries.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QProcess m_partner;
  QString m_service;

  // Starts the recording partner under the companion's program id.
  bool startCompanion(std::string_view progId) {
    m_service = QString::fromLatin1(progId.data(), static_cast<qsizetype>(progId.size()));
    // The partner appends to this file, so removing it keeps an earlier test's calls out of this
    // one.
    QFile::remove(record());
    return testing_bus::StartBusService(m_partner, QStringLiteral(VARNEK_PARTNER), {m_service, record()},
                                        m_service);
  }
  static PluginNotifier notifier() {
    // Each companion object gets a 120000 ms timeout.
    return PluginNotifier([](std::string_view progId) { return CreateCompanionObject(progId, 120000); });
  }

private slots:
  void cleanup() { testing_bus::StopBusService(m_partner, m_service); }

  void roughingCompanionIsToldTheEvent() {
    QVERIFY(startCompanion(kRoughingObject));
    PluginNotifier n = notifier();
    n.SetNotifyId(kNotifyRoughing);
    QVERIFY(n.Notify(CamPickEvent::ContourFinished));
    QVERIFY(n.Notify(CamPickEvent::EndElementChosen));
    QCOMPARE(recorded(), (QStringList{QStringLiteral("notify 1"), QStringLiteral("notify 2")}));
  }

  void rotateCompanionGetsTheArcArray() {
    QVERIFY(startCompanion(kRotateObject));
    PluginNotifier n = notifier();
    int ended = 0;
    // The end command must run exactly once after an arc pick, and the notify id must go back to
    // 0.
    n.SetEndCommand([&ended] { ++ended; });
    CadElement arc;
    arc.type = ElementType::Arc;
    arc.p = {1.5, -2.0, 0.25, 3.0, 30.0, 200.0};
    n.SetNotifyId(kNotifyRotate);
    QVERIFY(n.Notify(CamPickEvent::ArcPicked, &arc));
    QCOMPARE(recorded(), QStringList{QStringLiteral("notify 6 [ 1.5 -2 0.25 3 0 30 200 ]")});
    QCOMPARE(ended, 1);
    QCOMPARE(n.notifyId(), 0);
  }

  void aCompanionThatIsNotThereIsNotTold() {
    PluginNotifier n = notifier();
    n.SetNotifyId(kNotifyRoughing);
    QVERIFY(!n.Notify(CamPickEvent::ContourFinished));
    // With no partner registered, no companion object can be created.
    QVERIFY(CreateCompanionObject(kRotateObject) == nullptr);
  }
};

QTEST_GUILESS_MAIN(CompanionDBusTest)
#include "companion_dbus_test.moc"
