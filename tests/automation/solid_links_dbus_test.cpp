// The outside solid modellers of the plot on a private session bus (dbus-run-session): a recording
// partner object stands in for the CAD link and for SolidWorks, a recording program for the
// Scheme interpreter. The cuts arrive in order with their values; a partner that is missing, never
// answers or ends during the plot gets one message and the plot goes on to its end.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <string>

#include "automation/solid_links.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "bus_service.h"
#include "engine/context.h"
#include "engine/plot_driver.h"
#include "engine/segment_text.h"

using namespace varnek;

namespace {

// Bus names the partner registers under. settings() hands them to SolidLinks, and partnerCalls
// addresses its closing "last" call to the same name.
const QString kLink = QStringLiteral("org.example.CadLink");
const QString kSolidWorks = QStringLiteral("org.example.SolidWorks");
// How long a call may take in the tests where the partner answers: far beyond any load.
constexpr int kGenerousMs = 120000;
// A rapid down to Z -.5, a feed, a counter-clockwise arc and two more feeds. The lost-link cases
// compare its plot with the link against the plain one.
constexpr const char* kMill = "G0 X1. Y1. Z-.5\nG1 X2. F10.\nG3 X3. Y2. I0. J1.\nG1 X4.\nG1 X5.\n";
// The lathe axis is in diameters, so X2. is radius 1. The feed then runs from Z 0 to Z -1 at that
// radius.
constexpr const char* kLathe = "G0 X2. Z0.\nG1 Z-1. F.1\n";

// Adjacent string literals join, so each element is one text line. With the 0.25 nose the cut band
// runs from radius 0.75 to 1.25 over Z 0 to -1. It is swept a full turn and subtracted, then tool
// and insert move by -1 and the insert is swept and subtracted again.
const std::vector<std::string> kSchemeLine = {
    "(define cutline1 (edge:linear (position 0 1.25 0) (position -1 1.25 0)))",
    "(define cutline2 (edge:linear (position -1 1.25 0) (position -1 0.75 0)))",
    "(define cutline3 (edge:linear (position -1 0.75 0) (position 0 0.75 0)))",
    "(define cutline4 (edge:linear (position 0 0.75 0) (position 0 1.25 0)))",
    "(define cutpoly (wire-body (list cutline1 cutline2 cutline3 cutline4)))",
    "(define cutsweep (sweep:law cutpoly (position 0 0 0) (gvector 1 0 0)(sweep:options \"sweep_angle\" "
    "360)))",
    "(solid:subtract stock cutsweep)",
    "(entity:move tool -1 0 0)",
    "(entity:move insert_poly -1 0 0)",
    "(define temp_insert_poly (entity:copy insert_poly))",
    "(define cutsweep (sweep:law temp_insert_poly (position 0 0 0) (gvector 1 0 0)(sweep:options "
    "\"sweep_angle\" "
    "360)))",
    "(solid:subtract stock cutsweep)",
};

}  // namespace

// Each slot starts from the private session bus. startPartner restarts the recording partner for
// the test and cleanup stops it. m_ctx is built on m_ui, so every message the plot raises lands in
// infos().
class SolidLinksDBusTest : public QObject {
  Q_OBJECT

private:
  // Holds both record files, so each test's files are removed with the folder.
  QTemporaryDir m_dir;
  QProcess m_partner;
  QString m_partnerService;
  HeadlessUi m_ui;
  // Members are built in declaration order, so m_ui must stay above m_ctx, which takes it.
  Context m_ctx{m_ui};
  MemoryTextBuffer m_program;
  // One circle of radius 0.25 at the origin, added in initTestCase and handed to the lathe links
  // as every tool's silhouette.
  ToolSilhouette m_nose;

  QString partnerRecord() const { return m_dir.filePath(QStringLiteral("partner.txt")); }
  QString schemeRecord() const { return m_dir.filePath(QStringLiteral("scheme.txt")); }

  // Splits at '\n' and drops empty pieces. A missing or unreadable file gives an empty list, which
  // partnerCalls treats as nothing recorded yet.
  static std::vector<std::string> lines(const QString& file) {
    QFile f(file);
    std::vector<std::string> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (!l.isEmpty()) out.push_back(l.toStdString());
    return out;
  }

  // Starts the partner under `service` (stopping the one before).
  bool startPartner(const QString& service, const QString& mode = {}) {
    // Stopping before removing the record keeps an earlier partner's calls out of this test's
    // file.
    stopPartner();
    QFile::remove(partnerRecord());
    QStringList arguments = {service, partnerRecord()};
    if (!mode.isEmpty()) arguments << mode;
    // The name is kept before starting, so stopPartner in cleanup can reach the service even if
    // the start fails.
    m_partnerService = service;
    return testing_bus::StartBusService(m_partner, QStringLiteral(VARNEK_PARTNER), arguments, service);
  }
  void stopPartner() { testing_bus::StopBusService(m_partner, m_partnerService); }
  // Everything the running partner has received: a last call made after the plot comes behind
  // all the plot's calls (one connection keeps its order), so once it is recorded all are.
  std::vector<std::string> partnerCalls(const QString& service, const QString& interface) {
    QDBusMessage last =
        QDBusMessage::createMethodCall(service, QStringLiteral("/"), interface, QStringLiteral("last"));
    // Without auto-start the bus does not try to launch a service for the name. The call is sent
    // without waiting for a reply.
    last.setAutoStartService(false);
    QDBusConnection::sessionBus().send(last);
    // Polls every 20 ms for up to 60 s. On timeout it returns what was recorded without "last", so
    // the comparison fails and shows what did arrive.
    const QDeadlineTimer deadline(60000);
    std::vector<std::string> calls = lines(partnerRecord());
    while ((calls.empty() || calls.back() != "last") && !deadline.hasExpired()) {
      QThread::msleep(20);
      calls = lines(partnerRecord());
    }
    if (!calls.empty() && calls.back() == "last") calls.pop_back();
    return calls;
  }

  // The Scheme program's first argument is its record path, followed by any extra arguments. For
  // example, "3" makes it end at its third text.
  SolidLinkSettings settings(QStringList schemeArguments = {}) const {
    SolidLinkSettings s;
    s.cadLinkService = kLink.toStdString();
    s.solidWorksService = kSolidWorks.toStdString();
    s.schemeProgram = VARNEK_SCHEME;
    s.schemeArguments = {schemeRecord().toStdString()};
    for (const QString& a : schemeArguments) s.schemeArguments.push_back(a.toStdString());
    s.timeoutMs = kGenerousMs;
    return s;
  }
  // Each call starts from a fresh format. Only a lathe reads X as a diameter, and tool 0 gets
  // radius 0.25, which the expected cut shapes depend on.
  void machine(SystemType type) {
    m_ctx.format = MachineFormat{};
    m_ctx.format.systemType = type;
    m_ctx.format.xAxisDiameter = type == SystemType::Lathe;
    m_ctx.format.home = {0.0, 0.0, 0.0};
    m_ctx.format.use[kOptSubtractSolids] = true;
    m_ctx.engine.shared.tools[0].radius = 0.25;
    ResetPlot(m_ctx);
  }
  // Gives one line per tool-path segment, so plots with and without the links can be compared as
  // text.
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
  std::vector<std::string> infos() const { return m_ui.infos(); }
  void clearInfos() { m_ui.ClearMessages(); }

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // plot() loads its text into m_program, which sits in editor slot 1.
    m_ctx.editors.SetSlot(1, &m_program);
    m_nose.circles.push_back({0.0, 0.0, 0.25});
  }
  void init() {
    // Each test counts the Scheme texts from zero and expects its own messages only.
    QFile::remove(schemeRecord());
    clearInfos();
  }
  void cleanup() { stopPartner(); }

  void millCutsReachTheLinkInOrder() {
    QVERIFY(startPartner(kLink));
    machine(SystemType::Mill);
    SolidLinks links(m_ctx, settings());
    // 1.0 from LinkCad means the link answered and is active.
    QCOMPARE(links.LinkCad(), 1.0);
    QVERIFY(links.cadLinked());
    QVERIFY(!m_ctx.plot.animation);
    plot("G0 X1. Y1. Z-.5\nG1 X2. F10.\nG3 X3. Y2. I0. J1.\n");
    // The rapid runs from home (0,0,0) to (1,1,-0.5). The G3 from (2,1) with I0 J1 has centre
    // (2,2) and radius 1, and turns from 270 to 0 degrees.
    const std::vector<std::string> want = {"startacad", "ToolExtrudeLine 0 0 0 1 1 -0.5",
                                           "ToolExtrudeLine 1 1 -0.5 2 1 -0.5",
                                           "ToolRevolveArc 2 2 -0.5 1 270 0"};
    QCOMPARE(partnerCalls(kLink, QString::fromLatin1(kCadLinkInterface)), want);
    QVERIFY(infos().empty());
  }

  void latheCutReachesTheLinkWithItsSweptQuad() {
    QVERIFY(startPartner(kLink));
    machine(SystemType::Lathe);
    SolidLinks links(m_ctx, settings());
    links.SetSilhouetteSource([this](int) -> const ToolSilhouette& { return m_nose; });
    QCOMPARE(links.LinkCad(), 1.0);
    plot(kLathe);
    const std::vector<std::string> calls = partnerCalls(kLink, QString::fromLatin1(kCadLinkInterface));
    // Only the last two calls are pinned, and the earlier ones are not. X2. is radius 1, and the
    // 0.25 nose widens it to 1.25 and 0.75 between Z 0 and Z -1.
    QVERIFY(calls.size() >= 3);
    const std::vector<std::string> cut(calls.end() - 2, calls.end());
    QCOMPARE(cut, (std::vector<std::string>{"LatheLine 0 1 [ 0 1.25 -1 1.25 -1 0.75 0 0.75 ]",
                                            "LatheInsert 0 1 -1 1"}));
  }

  void latheCutGoesToTheSchemeProgramOneTextALine() {
    machine(SystemType::Lathe);
    m_ctx.format.scheme = true;
    SolidLinks links(m_ctx, settings());
    links.SetSilhouetteSource([this](int) -> const ToolSilhouette& { return m_nose; });
    plot(kLathe);
    std::vector<std::string> texts = lines(schemeRecord());
    QVERIFY(texts.size() >= kSchemeLine.size());
    // Keeps only the last kSchemeLine.size() texts, since earlier ones are not pinned.
    texts.erase(texts.begin(), texts.end() - static_cast<long>(kSchemeLine.size()));
    QCOMPARE(texts, kSchemeLine);
    QVERIFY(infos().empty());
  }

  void straightCutReachesSolidWorksInOrder() {
    QVERIFY(startPartner(kSolidWorks));
    machine(SystemType::Mill);
    m_ctx.format.use[kOptSubtractSolids] = false;
    m_ctx.format.use[kOptCutPartInSolidModeller] = true;
    SolidLinks links(m_ctx, settings());
    // Values arrive scaled by 0.0254. X1 gives 0.0254, the .5 depth 0.0127, and the 0.25 radius
    // 0.0064 at four places.
    plot("G0 X1. Y1. Z0.\nG1 Z-.5 F10.\n");
    const std::vector<std::string> want = {"ActiveDoc",  // the rapid is above Z 0: nothing is cut
                                           "ActiveDoc",
                                           "SetAddToDB 1",
                                           "SelectByID \"PlaneZero\" \"PLANE\" 0 0 0",
                                           "CreateCircleVB 0.0254 0.0254 0 0.0064",
                                           "featurecut 1 0 0 0 0 0.0127 0 0 0 0 0 0 0",
                                           "GetActiveSketch",
                                           "DeleteSelection 0",
                                           "InsertSketch"};
    QCOMPARE(partnerCalls(kSolidWorks, QString::fromLatin1(kSolidWorksInterface)), want);
  }

  // None of the outside modellers is there: one message each, and the plot is the plain one.
  void missingPartnersLeaveThePlotAsItIs() {
    // No service holds any of the names now. The plain plot is taken before SolidLinks exists.
    stopPartner();
    machine(SystemType::Mill);
    const std::string plain = plot(kMill);
    m_ctx.format.use[kOptCutPartInSolidModeller] = true;
    SolidLinkSettings s = settings();
    s.cadLinkService = "org.example.Nobody";
    s.schemeProgram = m_dir.filePath(QStringLiteral("no-such-program")).toStdString();
    SolidLinks links(m_ctx, s);
    // -1.0 means the link service was not found. The link stays inactive and the plot must match
    // the plain one.
    QCOMPARE(links.LinkCad(), -1.0);
    QVERIFY(!m_ctx.engine.cadLink.active);
    QCOMPARE(plot(kMill), plain);
    // The SolidWorks message came from the mill plot. The lathe plot with Scheme on now brings the
    // third one, which keeps the expected order.
    m_ctx.format = MachineFormat{};
    machine(SystemType::Lathe);
    m_ctx.format.scheme = true;
    const std::string lathe = plot(kLathe);
    QVERIFY(!lathe.empty());
    const std::vector<std::string> want = {
        std::string(kCadLinkNotInstalled) + "org.example.Nobody",
        std::string(kSolidWorksStopped) + kSolidWorks.toStdString() + " not running",
        std::string(kSchemeStopped) + "cannot start " + s.schemeProgram};
    QCOMPARE(infos(), want);
  }

  // The link answers until the first cut, then never again or ends: one message, the link is
  // cancelled and sent nothing more, the plot is drawn to its end.
  void linkLostMidPlot_data() {
    // The mode is passed to the partner, the timeout is set once linked, and `ends` says whether
    // the partner process exits.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("ends");
    // The silent partner never answers, so how short its wait is does not matter.
    QTest::newRow("silent") << QStringLiteral("silent:ToolExtrudeLine") << 300 << false;
    QTest::newRow("dead") << QStringLiteral("die:ToolExtrudeLine") << kGenerousMs << true;
  }
  void linkLostMidPlot() {
    QFETCH(QString, mode);
    QFETCH(int, timeoutMs);
    QFETCH(bool, ends);
    machine(SystemType::Mill);
    const std::string plain = plot(kMill);
    QVERIFY(startPartner(kLink, mode));
    SolidLinks links(m_ctx, settings());
    QCOMPARE(links.LinkCad(), 1.0);
    // The timeout is set only after LinkCad, so startacad is still answered within the generous
    // wait.
    links.cadLink().SetTimeout(timeoutMs);
    QCOMPARE(plot(kMill), plain);
    QVERIFY(!m_ctx.engine.cadLink.active);
    QCOMPARE(infos().size(), size_t{1});
    QVERIFY(infos()[0].rfind(std::string(kCadLinkStopped), 0) == 0);
    const std::vector<std::string> want = {"startacad", "ToolExtrudeLine 0 0 0 1 1 -0.5"};
    // A partner that has ended cannot answer "last", so its record is read once the process has
    // finished.
    if (ends) {
      QVERIFY(m_partner.waitForFinished(60000));
      QCOMPARE(lines(partnerRecord()), want);
    } else {
      QCOMPARE(partnerCalls(kLink, QString::fromLatin1(kCadLinkInterface)), want);
    }
  }

  // The Scheme program ends at its third text: one message, the plot goes on; the next plot
  // starts it again.
  void schemeProgramEndingMidPlot() {
    machine(SystemType::Lathe);
    m_ctx.format.scheme = true;
    const std::string plain = plot(kLathe);
    // The record is not removed between the two plots. The restarted program's three texts bring
    // it from three to six.
    SolidLinks links(m_ctx, settings({QStringLiteral("3")}));
    links.SetSilhouetteSource([this](int) -> const ToolSilhouette& { return m_nose; });
    QCOMPARE(plot(kLathe), plain);
    QCOMPARE(lines(schemeRecord()).size(), size_t{3});
    QCOMPARE(infos(), std::vector<std::string>{std::string(kSchemeStopped) + "ended"});
    QCOMPARE(plot(kLathe), plain);
    QCOMPARE(lines(schemeRecord()).size(), size_t{6});
  }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(SolidLinksDBusTest)
#include "solid_links_dbus_test.moc"
