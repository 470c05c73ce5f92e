// The plot's pre-processor as an outside object on a private session bus (dbus-run-session): the
// plotted segments are those of the rewritten program; closedll at shutdown; a silent or dead
// object stops the plot with a message and never hangs it.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <string>

#include "automation/pre_processor_object.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "bus_service.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "engine/segment_text.h"
#include "script/script_engine.h"

using namespace varnek;

namespace {

const QString kService = QStringLiteral("org.example.Translator");
constexpr const char* kForeign = "g0 x0. y0.\nlin x10. y5. f100.\ng0 x20.\nlin x30. y-5.\nm30\n";
constexpr const char* kRewritten = "G0 X0. Y0.\nG01 X10. Y5. F100.\nG0 X20.\nG01 X30. Y-5.\nM30\n";

}  // namespace

class PreProcessorDBusTest : public QObject {
  Q_OBJECT

private:
  QTemporaryDir m_dir;
  QProcess m_service;
  HeadlessUi m_ui;
  Context m_ctx{m_ui};
  ScriptPort m_port;
  MemoryTextBuffer m_program, m_script;
  ScriptEngine m_engine{m_ctx, m_port};
  DBusPreProcessorObjects m_objects;

  QString record() const { return m_dir.filePath(QStringLiteral("record.txt")); }

  bool startService() {
    stopService();
    return testing_bus::StartBusService(m_service, QStringLiteral(VARNEK_SERVICE), {kService, record()},
                                        kService);
  }
  void stopService() { testing_bus::StopBusService(m_service, kService); }
  std::string plot(const char* text) {
    m_program.LoadText(text);
    ResetPlot(m_ctx);
    m_ctx.engine.toolPath.Clear();
    RunPlot(m_ctx, PlotMode::All);
    std::string out;
    for (size_t i = 0; i < m_ctx.engine.toolPath.size(); ++i)
      out += SegmentLine(m_ctx.engine.toolPath.Get(i)) + "\n";
    return out;
  }
  std::string plotPlain(const char* text) {
    LinePreProcessor* pre = m_ctx.plot.preProcessor;
    m_ctx.plot.SetPreProcessor(nullptr);
    std::string out = plot(text);
    m_ctx.plot.SetPreProcessor(pre);
    return out;
  }
  std::string lastInfo() const {
    const auto infos = m_ui.infos();
    return infos.empty() ? std::string() : infos.back();
  }

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    m_ctx.editors.SetSlot(1, &m_program);
    m_ctx.editors.SetSlot(ScriptEngine::kScriptSlot, &m_script);
    m_objects.timeoutMs = 120000;  // a busy machine may hold a call up; only the silent case waits less
  }
  void cleanupTestCase() { stopService(); }

  void objectRewritesEachLineAndHearsClosedll() {
    QVERIFY(startService());
    PreProcessor pre(m_engine, m_objects);
    QVERIFY(pre.Setup(kService.toStdString(), kPreProcessorObject));
    QVERIFY(pre.objectConnected());
    m_ctx.plot.SetPreProcessor(&pre);
    const std::string want = plotPlain(kRewritten);
    QVERIFY(!want.empty());
    QCOMPARE(plot(kForeign), want);
    QVERIFY(!pre.failed());
    pre.Shutdown();
    m_ctx.plot.SetPreProcessor(nullptr);
    QVERIFY(m_service.waitForFinished(30000));  // closedll ends the test service
    QFile f(record());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("closedll\n"));
  }

  void missingObjectIsNotLoaded() {
    stopService();
    PreProcessor pre(m_engine, m_objects);
    QVERIFY(!pre.Setup("org.example.Nobody", kPreProcessorObject));
    QVERIFY(!pre.loaded());
    QVERIFY(lastInfo().rfind(std::string(kPreProcessorNotLoaded) + "org.example.Nobody", 0) == 0);
  }

  // The dead object answers its first line and ends at the second (it has all the time it wants);
  // the silent one never answers, so how short its wait is does not matter.
  void silentOrDeadObjectStopsThePlot_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("answered");
    QTest::addColumn<QString>("message");
    QTest::newRow("silent") << QStringLiteral("G0 X2. (SILENT)\nG0 X3.\n") << 300 << QString()
                            << QString::fromLatin1(kPreProcessorSilent.data());
    QTest::newRow("dead") << QStringLiteral("G0 X1.\nG0 X2. (DIE)\nG0 X3.\n") << 120000
                          << QStringLiteral("G0 X1.\n") << QString::fromLatin1(kPreProcessorEnded.data());
  }
  void silentOrDeadObjectStopsThePlot() {
    QFETCH(QString, program);
    QFETCH(int, timeoutMs);
    QFETCH(QString, answered);
    QFETCH(QString, message);
    QVERIFY(startService());
    m_objects.timeoutMs = timeoutMs;
    PreProcessor pre(m_engine, m_objects);
    QVERIFY(pre.Setup(kService.toStdString(), kPreProcessorObject));
    m_ctx.plot.SetPreProcessor(&pre);
    const std::string want = plotPlain(answered.toStdString().c_str());
    QCOMPARE(plot(program.toStdString().c_str()), want);
    QCOMPARE(QString::fromStdString(lastInfo()), message);
    QVERIFY(pre.failed());
    QVERIFY(!pre.loaded());
    m_ctx.plot.SetPreProcessor(nullptr);
    stopService();
  }
};

QTEST_GUILESS_MAIN(PreProcessorDBusTest)
#include "pre_processor_dbus_test.moc"
