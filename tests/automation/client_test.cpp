// The automation object as a client uses it: the real program runs offscreen on the private
// session bus of dbus-run-session, and every member is called through D-Bus.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// Well-known name the program owns on the bus; every call, and the owner checks in initTestCase
// and oneProgramOwnsTheName, go to it.
const QString kService = QStringLiteral("org.varnek.Varnek");
// Object path of the automation object; all method and property calls are addressed here.
const QString kPath = QStringLiteral("/Varnekx");
const QString kInterface = QStringLiteral("org.varnek.IVarnekx");
// Five lines with CR LF endings, the fourth empty; init loads it before each test and checks
// LastLineNumber is 5, and the rows count on that (DeleteLine 4 and Rblank both drop the empty
// line, leaving 4).
const QString kProgram = QStringLiteral("N1 G00 X0 Y0\r\nG01 X1.5 Y2 F100\r\nG01X3.\r\n\r\nM30");

// A member call: "Name" calls a method, "get:Name" reads a property, "set:Name" writes one.
struct Call {
  // The prefix picks the route in call(): "get:" and "set:" go through
  // org.freedesktop.DBus.Properties with the rest as property name, anything else is a method of
  // kInterface; "get_CurrentBlock" has an underscore, not a colon, so it is a method.
  QString member;
  // Method arguments in order; for "set:" only the first is used, as the new value, and "get:"
  // ignores them.
  QVariantList args;
};

// Wraps a value as a QDBusVariant so it travels with type "v"; Properties.Set needs this for its
// value, and members taking a variant (SetCurrentBlock, IsCommentCode, WindowMessage's data) are
// fed through it.
QVariant V(const QVariant& value) {
  return QVariant::fromValue(QDBusVariant(value));
}

// An array of reals as a client passes it: a variant holding "ad".
QVariant Reals(const QList<double>& values) {
  // QList<double> marshals as "ad", so the member sees an array of doubles inside the variant, not
  // a text or a single number.
  return V(QVariant::fromValue(values));
}

QString RealText(double value) {
  // Twelve significant digits in 'g' form drop trailing zeros: 5.0 gives "5", 1.0 gives "1", and
  // sqrt(5) gives "2.2360679775" as the ArcLineArc row expects.
  return QString::number(value, 'g', 12);
}

// The first value of a reply as text (a variant unwrapped; a double in its shortest form; an
// array of reals as its numbers joined by commas).
QString ReplyText(const QDBusMessage& reply) {
  // A reply with no arguments (void methods, Properties.Set) becomes an empty string, which rows
  // write as "" and init compares with QString().
  if (reply.arguments().isEmpty()) return QString();
  QVariant v = reply.arguments().first();
  while (v.userType() == qMetaTypeId<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
  // Doubles take the RealText path, so a reply of 5.0 reads "5".
  if (v.userType() == QMetaType::Double) return RealText(v.toDouble());
  // Arrays are not demarshalled on arrival; they come as a QDBusArgument that still has to be
  // read.
  if (v.userType() == qMetaTypeId<QDBusArgument>()) {
    const QDBusArgument arg = v.value<QDBusArgument>();
    // Any array other than one of doubles is shown as its signature in angle brackets, so a
    // comparison shows which type came back.
    if (arg.currentSignature() != QLatin1String("ad"))
      return QStringLiteral("<") + arg.currentSignature() + QLatin1Char('>');
    QList<double> values;
    arg >> values;
    QStringList texts;
    // A ToolNose reply of {1, 2, 0.4, 35, 0.1} becomes "1,2,0.4,35,0.1".
    for (double d : values) texts << RealText(d);
    return texts.join(QLatin1Char(','));
  }
  // Everything else goes through QVariant::toString: booleans give "true" or "false", integers
  // their digits, strings themselves.
  return v.toString();
}

}  // namespace

// Drives the running program as a D-Bus client; initTestCase starts it once, init resets the
// editor and plot before each test function and each data row, and state init does not touch
// (InputPoint, AniSpeed, Format, a loaded script) carries from one row to the next.
class ClientTest : public QObject {
  Q_OBJECT

private:
  // The session bus here is the private one of dbus-run-session, as initTestCase checks.
  QDBusConnection bus() { return QDBusConnection::sessionBus(); }

  // Builds one message from a Call and sends it synchronously; the reply, an error reply included,
  // is returned as is so callers can read errorName().
  QDBusMessage call(const Call& c) {
    QDBusMessage m;
    if (c.member.startsWith(QLatin1String("get:")) || c.member.startsWith(QLatin1String("set:"))) {
      const bool set = c.member.startsWith(QLatin1String("set:"));
      // Properties.Get takes (interface, name) and Set takes (interface, name, variant); mid(4)
      // strips the four-character "get:" or "set:" prefix.
      m = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                         set ? QStringLiteral("Set") : QStringLiteral("Get"));
      QVariantList args{kInterface, c.member.mid(4)};
      // With no args, value(0) yields an invalid QVariant, which is still wrapped and sent.
      if (set) args << V(c.args.value(0));
      m.setArguments(args);
    } else {
      m = QDBusMessage::createMethodCall(kService, kPath, kInterface, c.member);
      // Arguments pass unchanged, so their Qt types fix the call signature; a wrong type gives a
      // signature the object does not offer, as the "Wrong types" rows show.
      m.setArguments(c.args);
    }
    // Blocks up to two minutes; a timeout or a missing service comes back as an ErrorMessage, not
    // an exception.
    return bus().call(m, QDBus::Block, 120000);
  }

  // Calls and expects success; gives the reply's text.
  QString ok(const Call& c) {
    const QDBusMessage reply = call(c);
    // The warning carries the bus error text, which a bare comparison would hide.
    if (reply.type() == QDBusMessage::ErrorMessage)
      qWarning("%s failed: %s", qPrintable(c.member), qPrintable(reply.errorMessage()));
    // On error the text "<error>" is returned, so QCOMPARE shows a mismatch against the expected
    // reply.
    return reply.type() == QDBusMessage::ErrorMessage ? QStringLiteral("<error>") : ReplyText(reply);
  }

  // Holds start.nc, the program's data folder, scripts, saved files and the XDG tree; it is
  // removed with the test object.
  QTemporaryDir m_folder;
  // The program, started once in initTestCase and shared by every test; noTcpSockets and
  // oneProgramOwnsTheName check its process id.
  QProcess m_program;

private slots:
  // Starts the program on a one-line start file with its data in the temporary folder and the
  // offscreen platform, then waits up to 60 s for it to own kService.
  void initTestCase() {
    // Only ever on a private bus: dbus-run-session gives each run its own.
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run inside dbus-run-session");
    QVERIFY(bus().isConnected());
    QVERIFY(m_folder.isValid());
    QFile nc(m_folder.filePath(QStringLiteral("start.nc")));
    QVERIFY(nc.open(QIODevice::WriteOnly));
    nc.write("G00 X0\r\n");
    nc.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // VARNEK_DATA in the temporary folder keeps the run's data there; loadToolFromTheToolFolder
    // checks the tool folder the program reports lies under it.
    env.insert(QStringLiteral("VARNEK_DATA"), m_folder.filePath(QStringLiteral("data")));
    // The offscreen platform lets the GUI program run with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_program.setProcessEnvironment(env);
    // The program's standard error shows in the test log; its standard output stays captured and
    // is not read.
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // VARNEK_PROGRAM is a path literal fixed at build time; the start file is the only argument.
    m_program.start(QStringLiteral(VARNEK_PROGRAM), {nc.fileName()});
    QVERIFY(m_program.waitForStarted());
    // Polls while processing events and fails after 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(bus().interface()->isServiceRegistered(kService), 60000);
  }

  // Returns at once if the program already ended; otherwise asks it to quit and kills it if it has
  // not finished within 30 s.
  void cleanupTestCase() {
    if (m_program.state() == QProcess::NotRunning) return;
    m_program.terminate();
    if (!m_program.waitForFinished(30000)) m_program.kill();
  }

  // Every member starts from the same program in editor 1, caret on line 1, plot reset.
  void init() {
    // Each step answers with an empty reply on success; EditWindow comes first so the text, Home
    // and the rows that follow act on editor 1.
    QCOMPARE(ok({QStringLiteral("set:EditWindow"), {1}}), QString());
    QCOMPARE(ok({QStringLiteral("set:EditorText"), {kProgram}}), QString());
    QCOMPARE(ok({QStringLiteral("Home"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("Reset"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("set:PlotView"), {1}}), QString());
    // Clears an abort left by the Abort and "WindowMessage abort" rows or by
    // plotRunKeepsServingCalls.
    QCOMPARE(ok({QStringLiteral("set:Abort"), {false}}), QString());
    // Guards the common start: every row that checks LastLineNumber expects 5 unless its member
    // changed the line count.
    QCOMPARE(ok({QStringLiteral("get:LastLineNumber"), {}}), QStringLiteral("5"));
  }

  void introspectionIsThePublishedContract() {
    QDBusMessage m = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    // The Introspect reply is one string, so ReplyText passes it through toString.
    const QString xml = ReplyText(bus().call(m));
    // VARNEK_SOURCE_DIR is a string literal joined to the rest by adjacent-literal concatenation.
    QFile file(QStringLiteral(VARNEK_SOURCE_DIR "/data/dbus/org.varnek.IVarnekx.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString contract = QString::fromUtf8(file.readAll());
    // The interface element of each, compared without regard to layout.
    const QRegularExpression element(
        QStringLiteral("<interface name=\"org\\.varnek\\.IVarnekx\">.*?</interface>"),
        QRegularExpression::DotMatchesEverythingOption);
    // Takes the first matching element (the lazy .*? stops at the first closing tag), collapses
    // whitespace runs with simplified() and removes the space between tags, so indentation and
    // line breaks do not count but attribute order and spacing inside a tag do.
    auto squeeze = [&](const QString& text) {
      return element.match(text).captured(0).simplified().replace(QStringLiteral("> <"),
                                                                  QStringLiteral("><"));
    };
    // Fails when the contract file lacks the element, since two empty strings would otherwise
    // compare equal.
    QVERIFY(!squeeze(contract).isEmpty());
    QCOMPARE(squeeze(xml), squeeze(contract));
  }

  // One member call, its expected error (empty: success) and reply, then a read that shows its effect.
  void members_data() {
    // member and args are the call; error is the expected D-Bus error name (empty for success) and
    // reply the expected reply text; check, checkArgs and expected form a second call, made
    // through ok(), whose text shows the effect.
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QVariantList>("checkArgs");
    QTest::addColumn<QString>("expected");
    // Error names the object returns; a wrong argument type instead gets the bus's UnknownMethod,
    // as the last rows show.
    const QString lineError = QStringLiteral("org.varnek.IVarnekx.Error.LineOutOfRange");
    const QString notAvailable = QStringLiteral("org.varnek.IVarnekx.Error.NotAvailable");
    const QString invalid = QStringLiteral("org.varnek.IVarnekx.Error.InvalidArgs");
    // missing.nc is never created, so loading or merging it fails.
    const QString missing = m_folder.filePath(QStringLiteral("missing.nc"));
    const QString saved = m_folder.filePath(QStringLiteral("saved.nc"));
    // A name without extension, passed to SaveCAD as a variant.
    const QString drawing = m_folder.filePath(QStringLiteral("drawing"));
    const QString folder = m_folder.path();
    // Line count as a neutral check: rows that only read or must leave the text alone expect "5".
    const QString last = QStringLiteral("get:LastLineNumber");
    // A script that puts a line before the caret line (the caret is on line 1).
    const QString script = m_folder.filePath(QStringLiteral("insert.scr"));
    // The script is written while the rows are built, before any row runs.
    QFile scriptFile(script);
    QVERIFY(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.write("INSERT,(FROM A SCRIPT)\r\n");
    scriptFile.close();
    // clang-format off
    // Editor.
    QTest::newRow("GetLine") << "GetLine" << QVariantList{2} << "" << "G01 X1.5 Y2 F100" << last << QVariantList{} << "5";
    // 0 lies below the first line and 6 one past the fifth, so both are out of range.
    QTest::newRow("GetLine 0") << "GetLine" << QVariantList{0} << lineError << "" << last << QVariantList{} << "5";
    QTest::newRow("GetLine past the end") << "GetLine" << QVariantList{6} << lineError << "" << last << QVariantList{} << "5";
    QTest::newRow("SetLine") << "SetLine" << QVariantList{3, "G01 X4"} << "" << "" << "GetLine" << QVariantList{3} << "G01 X4";
    // An out-of-range write fails without touching the text, shown by reading it back whole.
    QTest::newRow("SetLine past the end") << "SetLine" << QVariantList{9, "X"} << lineError << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("DeleteLine") << "DeleteLine" << QVariantList{4} << "" << "" << last << QVariantList{} << "4";
    QTest::newRow("DeleteLine -1") << "DeleteLine" << QVariantList{-1} << lineError << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("AddLine") << "AddLine" << QVariantList{"M99"} << "" << "" << "GetLine" << QVariantList{6} << "M99";
    QTest::newRow("InsertAfter") << "InsertAfter" << QVariantList{"G04"} << "" << "" << "get:CursorLine" << QVariantList{} << "2";
    QTest::newRow("Selection 2 alone") << "Selection" << QVariantList{2, 0} << "" << "" << "get:EndSelection" << QVariantList{} << "2";
    QTest::newRow("SelectLine") << "SelectLine" << QVariantList{3} << "" << "" << "get:StartSelection" << QVariantList{} << "3";
    QTest::newRow("Forward") << "Forward" << QVariantList{2} << "" << "" << "get:CurrentLineString" << QVariantList{} << "G01X3.";
    // A property write the program cannot take is ignored (Properties.Set carries no error of ours).
    QTest::newRow("EditWindow 7") << "set:EditWindow" << QVariantList{7} << "" << "" << "get:EditWindow" << QVariantList{} << "1";
    QTest::newRow("EditorText not a text") << "set:EditorText" << QVariantList{5} << "" << "" << "get:EditorText" << QVariantList{} << kProgram;
    // Transformations.
    QTest::newRow("Aspace") << "Aspace" << QVariantList{} << "" << "" << "GetLine" << QVariantList{3} << "G01 X3.";
    // The blank fourth line is removed.
    QTest::newRow("Rblank") << "Rblank" << QVariantList{} << "" << "" << last << QVariantList{} << "4";
    // The line order is turned round, so M30 comes first.
    QTest::newRow("Reverse") << "Reverse" << QVariantList{} << "" << "" << "GetLine" << QVariantList{1} << "M30";
    QTest::newRow("Comment") << "Comment" << QVariantList{} << "" << "" << "GetLine" << QVariantList{5} << "(M30)";
    QTest::newRow("Renumber") << "Renumber" << QVariantList{10, 10, "N", false, false} << "" << "" << "GetLine" << QVariantList{2} << "N20G01 X1.5 Y2 F100";
    // X1.5 plus 1 is X2.5; the shifted word is rewritten without the space that followed it.
    QTest::newRow("ShiftNC") << "ShiftNC" << QVariantList{"X", 1.0} << "" << "" << "GetLine" << QVariantList{2} << "G01 X2.5Y2 F100";
    // Y2 without a decimal point is .0002 (see the note before FindStr), so doubling gives Y.0004;
    // the line is rewritten without spaces.
    QTest::newRow("Scale") << "Scale" << QVariantList{"y", 2.0} << "" << "" << "GetLine" << QVariantList{2} << "G01X1.5Y.0004F100";
    QTest::newRow("Switch") << "Switch" << QVariantList{"X", "Y", false, false} << "" << "" << "GetLine" << QVariantList{2} << "G01 Y1.5 X2 F100";
    // An empty address shifts nothing and the text stays.
    QTest::newRow("ShiftNC without address") << "ShiftNC" << QVariantList{"", 1.0} << "" << "" << "get:EditorText" << QVariantList{} << kProgram;
    // Unformat turns the text "1.5" into the double 1.5; FormatNum goes back, writing 2.0 as "2."
    // with its decimal point.
    QTest::newRow("Unformat") << "Unformat" << QVariantList{"X", "1.5"} << "" << "1.5" << last << QVariantList{} << "5";
    QTest::newRow("FormatNum") << "FormatNum" << QVariantList{"X", 2.0} << "" << "2." << last << QVariantList{} << "5";
    // Files.
    QTest::newRow("LoadNC missing") << "LoadNC" << QVariantList{missing} << "" << "2" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("SaveNC") << "SaveNC" << QVariantList{saved} << "" << "0" << "LoadNC" << QVariantList{saved} << "0";
    // Unlike LoadNC, Merge reports a missing file as a D-Bus error.
    QTest::newRow("Merge missing") << "Merge" << QVariantList{missing} << "org.varnek.IVarnekx.Error.FileError" << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("LoadCAD missing") << "LoadCAD" << QVariantList{missing} << "" << "2" << last << QVariantList{} << "5";
    // Plot and machine state.
    QTest::newRow("PlotRun") << "PlotRun" << QVariantList{} << "" << "" << "get:PlotString" << QVariantList{} << "M30";
    QTest::newRow("Step") << "Step" << QVariantList{} << "" << "" << "get:CurrentPlotLine" << QVariantList{} << "2";
    QTest::newRow("PlotSelect") << "PlotSelect" << QVariantList{3} << "" << "" << "get:CurrentPlotLine" << QVariantList{} << "3";
    // PlotView 9 is not taken; the value stays 1 from init.
    QTest::newRow("PlotView") << "set:PlotView" << QVariantList{2} << "" << "" << "get:PlotView" << QVariantList{} << "2";
    QTest::newRow("PlotView 9") << "set:PlotView" << QVariantList{9} << "" << "" << "get:PlotView" << QVariantList{} << "1";
    // An index with no block value answers 0, not an error.
    QTest::newRow("CurrentBlock out of range") << "get_CurrentBlock" << QVariantList{99} << "" << "0" << last << QVariantList{} << "5";
    // Per the row name 306 counts as the mill type, and the read-back is 305.
    QTest::newRow("SystemType 306 is mill") << "set:SystemType" << QVariantList{306} << "" << "" << "get:SystemType" << QVariantList{} << "305";
    // Setting Routput turns on option 343, read back through get_Options.
    QTest::newRow("Options 343 is Arc Output") << "set:Routput" << QVariantList{true} << "" << "" << "get_Options" << QVariantList{343} << "true";
    // The Abort property is what CheckErr reports.
    QTest::newRow("Abort") << "set:Abort" << QVariantList{true} << "" << "" << "CheckErr" << QVariantList{} << "true";
    // GetVar -4 answers the comment character "("; -50 is no item and is refused with InvalidArgs.
    QTest::newRow("GetVar comment character") << "GetVar" << QVariantList{-4} << "" << "(" << last << QVariantList{} << "5";
    QTest::newRow("GetVar -50") << "GetVar" << QVariantList{-50} << invalid << "" << last << QVariantList{} << "5";
    // CAD store and geometry.
    QTest::newRow("MakeLine") << "MakeLine" << QVariantList{0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 2, 0, 1} << "" << "" << "SaveCAD" << QVariantList{V(drawing)} << "1";
    QTest::newRow("MakeLine layer 0") << "MakeLine" << QVariantList{0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 2, 0, 0} << invalid << "" << last << QVariantList{} << "5";
    QTest::newRow("MakeArc") << "MakeArc" << QVariantList{0.0, 0.0, 0.0, 5.0, 0.0, 90.0, 2, 0, 1, 1} << "" << "" << "SaveCAD" << QVariantList{V(drawing)} << "1";
    // CadType 0 replaces the 2 that members() set, and SaveCAD then answers 0.
    QTest::newRow("SaveCAD with CadType 0") << "set:CadType" << QVariantList{0} << "" << "" << "SaveCAD" << QVariantList{V(drawing)} << "0";
    // From (0,0) to (3,4) is 5; in 3D, sqrt(1+4+4) is 3.
    QTest::newRow("Distance") << "Distance" << QVariantList{0.0, 0.0, 3.0, 4.0} << "" << "5" << last << QVariantList{} << "5";
    QTest::newRow("Distance3D") << "Distance3D" << QVariantList{0.0, 0.0, 0.0, 1.0, 2.0, 2.0} << "" << "3" << last << QVariantList{} << "5";
    // From (0,0) to (0,-1) points straight down, reported as 270, so angles run from 0 to 360.
    QTest::newRow("GetAngle") << "GetAngle" << QVariantList{0.0, 0.0, 0.0, -1.0} << "" << "270" << last << QVariantList{} << "5";
    // The script window: a command as the toolbox runs it, a script loaded and run, a missing one.
    QTest::newRow("DoCommand") << "DoCommand" << QVariantList{"INSERT,G04 P1"} << "" << "" << "GetLine" << QVariantList{1} << "G04 P1";
    // The check call ScriptRun answers with an empty reply.
    QTest::newRow("ScriptLoad") << "ScriptLoad" << QVariantList{script} << "" << "0" << "ScriptRun" << QVariantList{} << "";
    // init does not unload scripts and rows run in the order added, so this row runs the script
    // the ScriptLoad row left loaded.
    QTest::newRow("ScriptRun") << "ScriptRun" << QVariantList{} << "" << "" << "GetLine" << QVariantList{1} << "(FROM A SCRIPT)";
    // Y2 without a decimal point reads as .0002 on the mill (implied decimals), as Scale shows.
    QTest::newRow("FindStr") << "FindStr" << QVariantList{"X3", false} << "" << "" << "get:CursorLine" << QVariantList{} << "3";
    QTest::newRow("FindVal") << "FindVal" << QVariantList{"X", 1.5} << "" << "" << "get:StartSelection" << QVariantList{} << "2";
    // Turning (1.5, .0002) by 90 degrees about Z gives (-.0002, 1.5); the line is rewritten
    // without spaces.
    QTest::newRow("RotateNC") << "RotateNC" << QVariantList{90.0, "Z"} << "" << "" << "GetLine" << QVariantList{2} << "G01 X-.0002Y1.5F100";
    // With all zeros G01 becomes G1, Y2 is written Y.0002 and the feed "F100.".
    QTest::newRow("Reformat") << "Reformat" << QVariantList{0, 0, 0} << "" << "" << "GetLine" << QVariantList{2} << "G1 X1.5 Y.0002 F100.";
    // A relative name that does not exist answers code 2.
    QTest::newRow("ScriptLoad missing") << "ScriptLoad" << QVariantList{"a.scr"} << "" << "2" << last << QVariantList{} << "5";
    // Plot runs one block; item 7 of get_CurrentBlock is X (as currentBlockAfterPlotting shows),
    // so 2.5.
    QTest::newRow("Plot") << "Plot" << QVariantList{"G01 X2.5 Y1."} << "" << "" << "get_CurrentBlock" << QVariantList{7} << "2.5";
    // The block goes over as a text variant and the call answers 0; item 19 is the feed, 20.
    QTest::newRow("SetCurrentBlock") << "SetCurrentBlock" << QVariantList{V("G01 X4.5 Y1. F20.")} << "" << "0" << "get_CurrentBlock" << QVariantList{19} << "20";
    // A number in place of the text is refused and the editor stays.
    QTest::newRow("SetCurrentBlock of a number") << "SetCurrentBlock" << QVariantList{V(4)} << invalid << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("ReleaseScript") << "ReleaseScript" << QVariantList{} << "" << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("Message") << "Message" << QVariantList{"We're finished."} << "" << "" << last << QVariantList{} << "5";
    // Script commands of the same names. Values go over as decimal numbers (2 is "2.", not .0002).
    QTest::newRow("Changev") << "Changev" << QVariantList{"X", 1.5, 2.0} << "" << "" << "GetLine" << QVariantList{2} << "G01 X2. Y2 F100";
    QTest::newRow("Changev without address") << "Changev" << QVariantList{"", 1.5, 2.0} << "" << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("Replace") << "Replace" << QVariantList{"G01", "G1", false} << "" << "" << "GetLine" << QVariantList{3} << "G1X3.";
    // The replacement may hold a comma.
    QTest::newRow("Replace with a comma") << "Replace" << QVariantList{"X0 Y0", "X0,Y0", false} << "" << "" << "GetLine" << QVariantList{1} << "N1 G00 X0,Y0";
    // Each word keeps the space that followed it: "G01 ", "X1.5 ", "Y2 ", "F100" put in G, F, Y, X
    // order give "G01 F100Y2 X1.5 ".
    QTest::newRow("OrderNC") << "OrderNC" << QVariantList{"NGFYX", 0} << "" << "" << "GetLine" << QVariantList{2} << "G01 F100Y2 X1.5 ";
    // An absent address is appended upper-case with no space; a present one has its value replaced
    // in place, X0 becoming X4. in the next row.
    QTest::newRow("Add") << "Add" << QVariantList{"z", 2.0} << "" << "" << "GetLine" << QVariantList{1} << "N1 G00 X0 Y0Z2.";
    QTest::newRow("Add replaces") << "Add" << QVariantList{"X", 4.0} << "" << "" << "GetLine" << QVariantList{1} << "N1 G00 X4. Y0";
    // Removing Y2 leaves the spaces on both sides of it.
    QTest::newRow("Remove") << "Remove" << QVariantList{"Y", false} << "" << "" << "GetLine" << QVariantList{2} << "G01 X1.5  F100";
    QTest::newRow("Front") << "Front" << QVariantList{"/"} << "" << "" << "GetLine" << QVariantList{1} << "/N1 G00 X0 Y0";
    QTest::newRow("Rear") << "Rear" << QVariantList{" (A, B)"} << "" << "" << "GetLine" << QVariantList{1} << "N1 G00 X0 Y0 (A, B)";
    QTest::newRow("Delstr") << "Delstr" << QVariantList{"G00"} << "" << "" << "GetLine" << QVariantList{1} << "N1  X0 Y0";
    QTest::newRow("GoBlock") << "GoBlock" << QVariantList{1} << "" << "" << "get:CursorLine" << QVariantList{} << "1";
    // "(TL 3)" gives true, "(TL3)" false, and a number gives false rather than the error
    // SetCurrentBlock gives.
    QTest::newRow("IsCommentCode") << "IsCommentCode" << QVariantList{V("G00 (TL 3)")} << "" << "true" << last << QVariantList{} << "5";
    QTest::newRow("IsCommentCode without") << "IsCommentCode" << QVariantList{V("G00 (TL3)")} << "" << "false" << last << QVariantList{} << "5";
    QTest::newRow("IsCommentCode of a number") << "IsCommentCode" << QVariantList{V(3)} << "" << "false" << last << QVariantList{} << "5";
    // Marking changes no text; type 0 clears, while a line past the end and type 7 are refused.
    QTest::newRow("MarkLine") << "MarkLine" << QVariantList{2, 1} << "" << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("MarkLine clears") << "MarkLine" << QVariantList{0, 0} << "" << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("MarkLine past the end") << "MarkLine" << QVariantList{9, 1} << lineError << "" << last << QVariantList{} << "5";
    QTest::newRow("MarkLine type 7") << "MarkLine" << QVariantList{2, 7} << invalid << "" << last << QVariantList{} << "5";
    // Plot, machine and tool state.
    QTest::newRow("FeedColor") << "set:FeedColor" << QVariantList{255} << "" << "" << "get:FeedColor" << QVariantList{} << "255";
    QTest::newRow("AniSpeed") << "set:AniSpeed" << QVariantList{20} << "" << "" << "get:AniSpeed" << QVariantList{} << "20";
    // 0 is not taken; 20 stays from the row before, which init does not reset.
    QTest::newRow("AniSpeed 0 is kept out") << "set:AniSpeed" << QVariantList{0} << "" << "" << "get:AniSpeed" << QVariantList{} << "20";
    QTest::newRow("CalcTime") << "set:CalcTime" << QVariantList{true} << "" << "" << "get:CalcTime" << QVariantList{} << "true";
    QTest::newRow("CalcTime off") << "set:CalcTime" << QVariantList{false} << "" << "" << "get:CalcTime" << QVariantList{} << "false";
    QTest::newRow("SaveGeometry") << "set:SaveGeometry" << QVariantList{true} << "" << "" << "get:SaveGeometry" << QVariantList{} << "true";
    QTest::newRow("XRadius") << "set:XRadius" << QVariantList{true} << "" << "" << "get:XRadius" << QVariantList{} << "true";
    QTest::newRow("XRadius off") << "set:XRadius" << QVariantList{false} << "" << "" << "get:XRadius" << QVariantList{} << "false";
    // The file name shows in window-message item 34, the folder in GetVar -2.
    QTest::newRow("NCFilename") << "set:NCFilename" << QVariantList{saved} << "" << "" << "WindowMessage" << QVariantList{34, V(0)} << saved;
    QTest::newRow("NCPathname") << "set:NCPathname" << QVariantList{folder} << "" << "" << "GetVar" << QVariantList{-2} << folder;
    // Four numbers are not taken and the nose keeps its start value of five zeros; no earlier row
    // writes ToolNose.
    QTest::newRow("ToolNose of four numbers") << "set:ToolNose" << QVariantList{Reals({1, 2, 3, 4})} << "" << "" << "get:ToolNose" << QVariantList{} << "0,0,0,0,0";
    QTest::newRow("ToolNose") << "set:ToolNose" << QVariantList{Reals({1, 2, 0.4, 35, 0.1})} << "" << "" << "get:ToolNose" << QVariantList{} << "1,2,0.4,35,0.1";
    // InputPoint is X, Y, Z; ZCoord reads the third number.
    QTest::newRow("InputPoint") << "set:InputPoint" << QVariantList{Reals({1.5, 2.5, 3.5})} << "" << "" << "get:ZCoord" << QVariantList{} << "3.5";
    // YCoord replaces the middle number of the point set in the row before.
    QTest::newRow("InputPoint shows YCoord") << "set:YCoord" << QVariantList{7.0} << "" << "" << "get:InputPoint" << QVariantList{} << "1.5,7,3.5";
    // A text instead of an array of reals is ignored and the point stays.
    QTest::newRow("InputPoint of a text") << "set:InputPoint" << QVariantList{"1,2,3"} << "" << "" << "get:InputPoint" << QVariantList{} << "1.5,7,3.5";
    QTest::newRow("Format") << "set:Format" << QVariantList{1} << "" << "" << "get:Format" << QVariantList{} << "1";
    // 99 is not taken; 1 stays from the row before.
    QTest::newRow("Format 99") << "set:Format" << QVariantList{99} << "" << "" << "get:Format" << QVariantList{} << "1";
    // A missing tool answers 2 and leaves the nose from the ToolNose row.
    QTest::newRow("LoadTool missing") << "LoadTool" << QVariantList{"missing"} << "" << "2" << "get:ToolNose" << QVariantList{} << "1,2,0.4,35,0.1";
    // Picking: the notify id is set, then the pick starts; OnPlot shows and sets the id.
    QTest::newRow("OnPlot") << "set:OnPlot" << QVariantList{3} << "" << "" << "get:OnPlot" << QVariantList{} << "3";
    QTest::newRow("PickContour") << "PickContour" << QVariantList{4} << "" << "" << "get:OnPlot" << QVariantList{} << "4";
    QTest::newRow("PickEndContour") << "PickEndContour" << QVariantList{5} << "" << "" << "get:OnPlot" << QVariantList{} << "5";
    QTest::newRow("PickPoint") << "PickPoint" << QVariantList{6} << "" << "" << "get:OnPlot" << QVariantList{} << "6";
    QTest::newRow("PickArc") << "PickArc" << QVariantList{7} << "" << "" << "get:OnPlot" << QVariantList{} << "7";
    // Refused with NotAvailable, leaving the text.
    QTest::newRow("InsertContour") << "InsertContour" << QVariantList{0.5, 1} << notAvailable << "" << "get:EditorText" << QVariantList{} << kProgram;
    // StopAction leaves the id from PickArc.
    QTest::newRow("StopAction") << "StopAction" << QVariantList{} << "" << "" << "get:OnPlot" << QVariantList{} << "7";
    // Temporary drawing (not stored: see temporaryDrawingIsNotStored).
    QTest::newRow("DrawArc radius 0") << "DrawArc" << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0, 90.0, 4, 0, 1} << invalid << "" << last << QVariantList{} << "5";
    // Fillets: centre X, Y, Z, radius, start and end angle.
    const QVariant xAxis = Reals({0, 0, 0, 10, 0, 0}), yAxis = Reals({0, 0, 0, 0, 10, 0});
    // Radius 1 between the X and Y axes near (2,2): centre (1,1,0), touching the Y axis at 180
    // degrees and the X axis at 270.
    QTest::newRow("ArcLineLine") << "ArcLineLine" << QVariantList{xAxis, yAxis, 1.0, Reals({2, 2, 0})} << "" << "1,1,0,1,180,270" << last << QVariantList{} << "5";
    // Four numbers are two 2D lines and a 2D pick point; near (-2,2) the centre is (-1,1) and the
    // arc runs from 270 to 0.
    QTest::newRow("ArcLineLine of four numbers") << "ArcLineLine" << QVariantList{Reals({0, 0, 10, 0}), Reals({0, 0, 0, 10}), 1.0, Reals({-2, 2})} << "" << "-1,1,0,1,270,0" << last << QVariantList{} << "5";
    // Parallel lines have no fillet: the reply is empty, not an error.
    QTest::newRow("ArcLineLine parallel") << "ArcLineLine" << QVariantList{xAxis, Reals({0, 5, 0, 10, 5, 0}), 1.0, Reals({2, 2, 0})} << "" << "" << last << QVariantList{} << "5";
    // A text where an array belongs is refused.
    QTest::newRow("ArcLineLine of a text") << "ArcLineLine" << QVariantList{V("0,0,0,10,0,0"), yAxis, 1.0, Reals({2, 2, 0})} << invalid << "" << last << QVariantList{} << "5";
    // The fillet centre lies 1 above the X axis and 2+1=3 from the arc centre (0,3), so x*x + 2*2
    // = 9 and x = sqrt(5) = 2.2360679775; atan2(2, -2.236) = 138.19 degrees points to (0,3), and
    // 270 points down to the line.
    QTest::newRow("ArcLineArc") << "ArcLineArc" << QVariantList{Reals({-10, 0, 0, 10, 0, 0}), Reals({0, 3, 0, 2, 0, 360}), 1.0, Reals({3, 1, 0})} << "" << "2.2360679775,1,0,1,138.189685104,270" << last << QVariantList{} << "5";
    // With the arc at (0,9) a centre at height 1 lies 8 from it, more than 3, so there is no
    // fillet and the reply is empty.
    QTest::newRow("ArcLineArc too far") << "ArcLineArc" << QVariantList{xAxis, Reals({0, 9, 0, 2, 0, 360}), 1.0, Reals({3, 1, 0})} << "" << "" << last << QVariantList{} << "5";
    // A line whose ends coincide is refused, for both members.
    QTest::newRow("ArcLineArc of a point line") << "ArcLineArc" << QVariantList{Reals({1, 1, 0, 1, 1, 0}), Reals({0, 9, 0, 2, 0, 360}), 1.0, Reals({3, 1, 0})} << invalid << "" << last << QVariantList{} << "5";
    QTest::newRow("ArcLineLine of a point line") << "ArcLineLine" << QVariantList{Reals({1, 1, 1, 1}), yAxis, 1.0, Reals({3, 1})} << invalid << "" << last << QVariantList{} << "5";
    // Window-message items; where a message would pass an address the data itself travels.
    QTest::newRow("WindowMessage system type") << "WindowMessage" << QVariantList{38, V(0)} << "" << "305" << last << QVariantList{} << "5";
    QTest::newRow("WindowMessage view") << "set:PlotView" << QVariantList{3} << "" << "" << "WindowMessage" << QVariantList{33, V(0)} << "3";
    QTest::newRow("WindowMessage CadType") << "set:CadType" << QVariantList{3} << "" << "" << "WindowMessage" << QVariantList{48, V(0)} << "3";
    // Item 39 with 1 sets the abort flag CheckErr reports; setter items answer 0.
    QTest::newRow("WindowMessage abort") << "WindowMessage" << QVariantList{39, V(1)} << "" << "0" << "CheckErr" << QVariantList{} << "true";
    // Item 65 stores a client value and 62 reads it back.
    QTest::newRow("WindowMessage client value") << "WindowMessage" << QVariantList{65, V(2.5)} << "" << "0" << "WindowMessage" << QVariantList{62, V(0)} << "2.5";
    // The screen centre travels as two reals: 32 writes, 31 reads.
    QTest::newRow("WindowMessage screen centre") << "WindowMessage" << QVariantList{32, Reals({3, 4})} << "" << "0" << "WindowMessage" << QVariantList{31, V(0)} << "3,4";
    // One number or a NaN is refused, and the centre from the row before stays 3,4.
    QTest::newRow("WindowMessage screen centre of one number") << "WindowMessage" << QVariantList{32, Reals({3})} << invalid << "" << "WindowMessage" << QVariantList{31, V(0)} << "3,4";
    QTest::newRow("WindowMessage screen centre not a number") << "WindowMessage" << QVariantList{32, Reals({std::nan(""), 4})} << invalid << "" << "WindowMessage" << QVariantList{31, V(0)} << "3,4";
    QTest::newRow("WindowMessage NC extension") << "set:NCExtension" << QVariantList{"tap"} << "" << "" << "WindowMessage" << QVariantList{76, V(0)} << "tap";
    QTest::newRow("WindowMessage NC folder") << "set:NCPathname" << QVariantList{folder} << "" << "" << "WindowMessage" << QVariantList{75, V(0)} << folder;
    // Layer 1 answers 1 and layer 254 answers 0.
    QTest::newRow("WindowMessage layer 1") << "WindowMessage" << QVariantList{52, V(1)} << "" << "1" << last << QVariantList{} << "5";
    QTest::newRow("WindowMessage layer 254") << "WindowMessage" << QVariantList{52, V(254)} << "" << "0" << last << QVariantList{} << "5";
    // An unknown item answers 0, not an error.
    QTest::newRow("WindowMessage item 99") << "WindowMessage" << QVariantList{99, V(0)} << "" << "0" << last << QVariantList{} << "5";
    // No DNC link is open: dropping it changes nothing.
    QTest::newRow("ReleaseDNC") << "ReleaseDNC" << QVariantList{} << "" << "" << last << QVariantList{} << "5";
    // Wrong types: the bus refuses the call; the program and its text stay.
    QTest::newRow("GetLine of a text") << "GetLine" << QVariantList{"x"} << "org.freedesktop.DBus.Error.UnknownMethod" << "" << "get:EditorText" << QVariantList{} << kProgram;
    QTest::newRow("SetLine with two numbers") << "SetLine" << QVariantList{1, 2} << "org.freedesktop.DBus.Error.UnknownMethod" << "" << "get:EditorText" << QVariantList{} << kProgram;
    // clang-format on
  }

  // Runs one row: the member call, its reply text or error name, then the check call.
  void members() {
    QFETCH(QString, member);
    QFETCH(QVariantList, args);
    QFETCH(QString, error);
    QFETCH(QString, reply);
    QFETCH(QString, check);
    QFETCH(QVariantList, checkArgs);
    QFETCH(QString, expected);
    // init does not set CadType, so every row starts from 2; the SaveCAD and CadType rows rely on
    // it.
    QCOMPARE(ok({QStringLiteral("set:CadType"), {2}}), QString());
    const QDBusMessage answer = call({member, args});
    if (error.isEmpty()) {
      // On failure the message shows the bus error text.
      QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
      QCOMPARE(ReplyText(answer), reply);
    } else {
      QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
      QCOMPARE(answer.errorName(), error);
    }
    // The check goes through ok(), so an error there compares as "<error>".
    QCOMPARE(ok({check, checkArgs}), expected);
    // A member that brought the program down fails its own row here.
    QCOMPARE(m_program.state(), QProcess::Running);
  }

  // The clipboard members on the active editor, on the selected text of a line.
  void clipboardMembers() {
    QCOMPARE(ok({QStringLiteral("SelectLine"), {2}}), QString());
    QCOMPARE(ok({QStringLiteral("Cut"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("GetLine"), {2}}), QString());
    QCOMPARE(ok({QStringLiteral("SelectLine"), {1}}), QString());
    QCOMPARE(ok({QStringLiteral("Paste"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("GetLine"), {1}}), QStringLiteral("G01 X1.5 Y2 F100"));
    QCOMPARE(ok({QStringLiteral("SelectLine"), {3}}), QString());
    QCOMPARE(ok({QStringLiteral("Copy"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("Delete"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("GetLine"), {3}}), QString());
    QCOMPARE(ok({QStringLiteral("SelectLine"), {5}}), QString());
    QCOMPARE(ok({QStringLiteral("Paste"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("GetLine"), {5}}), QStringLiteral("G01X3."));
    QCOMPARE(ok({QStringLiteral("get:LastLineNumber"), {}}), QStringLiteral("5"));
  }

  // The drawing members draw in the plot and store nothing; the Make members store.
  void temporaryDrawingIsNotStored() {
    // ClearCAD empties the store so the count from item 36 starts from a known state.
    QCOMPARE(ok({QStringLiteral("ClearCAD"), {}}), QString());
    // Item 36 answers a count as text; each Draw member must leave it unchanged.
    const QString before = ok({QStringLiteral("WindowMessage"), {36, V(0)}});
    const QList<Call> draws = {
        {QStringLiteral("DrawLine"), {0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 4, 0}},
        {QStringLiteral("DrawArc"), {0.0, 0.0, 0.0, 1.0, 0.0, 90.0, 4, 0, 9}},
        {QStringLiteral("DrawPoint"), {1.0, 1.0, 0.0, 4}},
        {QStringLiteral("DrawTool"), {1.0, 1.0, 0.0}},
    };
    for (const Call& draw : draws) {
      QCOMPARE(ok(draw), QString());
      QCOMPARE(ok({QStringLiteral("WindowMessage"), {36, V(0)}}), before);
    }
    QCOMPARE(ok({QStringLiteral("MakePoint"), {1.0, 1.0, 0.0, 4, 1}}), QString());
    const QString after = ok({QStringLiteral("WindowMessage"), {36, V(0)}});
    // MakePoint stores one record, so the count rises by exactly one.
    QCOMPARE(after.toInt(), before.toInt() + 1);
    // The new slot holds a live record.
    QCOMPARE(ok({QStringLiteral("WindowMessage"), {35, V(after.toInt())}}), after);
  }

  // LoadTool reads a tool drawing from the tool folder (WindowMessage 40 names it) for the turret.
  void loadToolFromTheToolFolder() {
    // Item 40 gives the tool folder, which lies under the temporary folder because VARNEK_DATA
    // points there.
    const QString folder = ok({QStringLiteral("WindowMessage"), {40, V(0)}});
    QVERIFY2(folder.startsWith(m_folder.path()), qPrintable(folder));  // the test's own data folder
    // mkpath also succeeds when the folder exists.
    QVERIFY(QDir().mkpath(folder));
    const QString copy = QDir(folder).filePath(QStringLiteral("BTN6.CDL"));
    // QFile::copy does not overwrite, so an earlier copy is removed first.
    QFile::remove(copy);
    QVERIFY(QFile::copy(QStringLiteral(VARNEK_SOURCE_DIR "/data/tools/BTN6.CDL"), copy));
    // The turret is set before LoadTool fills it.
    QCOMPARE(ok({QStringLiteral("set:Turret"), {1}}), QString());
    // A tool name without extension; 0 means it was read.
    QCOMPARE(ok({QStringLiteral("LoadTool"), {QStringLiteral("BTN6")}}), QStringLiteral("0"));
    // Centre X, centre Z, nose radius, angle and width of the drawing's header.
    QCOMPARE(ok({QStringLiteral("get:ToolNose"), {}}), QStringLiteral("3,0,3,0,0"));
    // An unknown name answers 2 and keeps BTN6's nose.
    QCOMPARE(ok({QStringLiteral("LoadTool"), {QStringLiteral("NOSUCH")}}), QStringLiteral("2"));
    QCOMPARE(ok({QStringLiteral("get:ToolNose"), {}}), QStringLiteral("3,0,3,0,0"));
  }

  // SaveGIF writes the plot picture; a name without an extension is a GIF.
  void saveGifWritesThePicture() {
    const QString name = m_folder.filePath(QStringLiteral("plot"));
    // The name goes as a variant; success gives an empty reply.
    QCOMPARE(ok({QStringLiteral("SaveGIF"), {V(name)}}), QString());
    // A bare name gets the upper-case extension .GIF.
    QFile gif(name + QStringLiteral(".GIF"));
    QVERIFY(gif.open(QIODevice::ReadOnly));
    // Every GIF file starts with "GIF8" (GIF87a or GIF89a).
    QCOMPARE(gif.read(4), QByteArray("GIF8"));
    const QDBusMessage nowhere =
        call({QStringLiteral("SaveGIF"), {V(m_folder.filePath(QStringLiteral("no/such/folder/plot.gif")))}});
    QCOMPARE(nowhere.errorName(), QStringLiteral("org.varnek.IVarnekx.Error.FileError"));
    const QDBusMessage number = call({QStringLiteral("SaveGIF"), {V(5)}});
    QCOMPARE(number.errorName(), QStringLiteral("org.varnek.IVarnekx.Error.InvalidArgs"));
  }

  // The machine state of the active channel after a run.
  void currentBlockAfterPlotting() {
    // Y2. has a decimal point, so it reads 2, not .0002.
    QCOMPARE(ok({QStringLiteral("set:EditorText"), {QStringLiteral("G01 X1.5 Y2. F100")}}), QString());
    QCOMPARE(ok({QStringLiteral("Reset"), {}}), QString());
    QCOMPARE(ok({QStringLiteral("PlotRun"), {}}), QString());
    // Items 7, 8 and 19 of the active channel are X, Y and the feed after the one-block run.
    QCOMPARE(ok({QStringLiteral("get_CurrentBlock"), {7}}), QStringLiteral("1.5"));
    QCOMPARE(ok({QStringLiteral("get_CurrentBlock"), {8}}), QStringLiteral("2"));
    QCOMPARE(ok({QStringLiteral("get_CurrentBlock"), {19}}), QStringLiteral("100"));
  }

  // A long PlotRun returns when the run ends; meanwhile the program serves other calls, and one of
  // them (Abort) ends the run early.
  void plotRunKeepsServingCalls() {
    // A program that loops until it is stopped.
    const QString loop = QStringLiteral("N10 G01 X1.\r\nG01 X2.\r\nG01 X3.\r\nGOTO10");
    // GOTO10 jumps back to N10, so the run never ends on its own.
    QCOMPARE(ok({QStringLiteral("set:EditorText"), {loop}}), QString());
    QCOMPARE(ok({QStringLiteral("Reset"), {}}), QString());
    QDBusMessage run = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("PlotRun"));
    // Sent without waiting and with a ten-minute timeout, so the run, not the bus, decides when it
    // returns.
    QDBusPendingCall pending = bus().asyncCall(run, 600000);
    // Served while the run is in progress (the calls are answered in order, after PlotRun started).
    QCOMPARE(ok({QStringLiteral("GetLine"), {3}}), QStringLiteral("G01 X3."));
    // Editing members wait for the run: they answer Busy and leave the text.
    const QList<Call> edits = {
        {QStringLiteral("Replace"), {QStringLiteral("G01"), QStringLiteral("G1"), false}},
        {QStringLiteral("Changev"), {QStringLiteral("X"), 1.0, 5.0}},
        {QStringLiteral("Cut"), {}},
        {QStringLiteral("SetCurrentBlock"), {V(QStringLiteral("G01 X9."))}},
        {QStringLiteral("LoadTool"), {QStringLiteral("any")}}};
    // Each edit must be refused with Busy while the run lasts; the final text check shows none got
    // through.
    for (const Call& edit : edits) {
      const QDBusMessage busy = call(edit);
      QCOMPARE(busy.errorName(), QStringLiteral("org.varnek.IVarnekx.Error.Busy"));
    }
    // Setting Abort ends the loop, and only then does PlotRun answer.
    QCOMPARE(ok({QStringLiteral("set:Abort"), {true}}), QString());
    pending.waitForFinished();
    // A run ended by Abort still replies normally.
    QVERIFY(!pending.isError());
    QCOMPARE(ok({QStringLiteral("get:EditorText"), {}}), loop);
  }

  // The program listens on nothing but the session bus: none of its sockets is a TCP socket.
  void noTcpSockets() {
    // The /proc layout read here is Linux's.
    const QString pid = QString::number(m_program.processId());
    QSet<QString> tcpInodes;
    // Each table line is one socket; after spaces are collapsed, field 9 is its inode.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
      QFile f(QString::fromLatin1(table));
      // A table that cannot be opened, such as tcp6 without IPv6, is skipped.
      if (!f.open(QIODevice::ReadOnly)) continue;
      f.readLine();  // header
      while (!f.atEnd()) {
        const QStringList fields = QString::fromLatin1(f.readLine()).simplified().split(QLatin1Char(' '));
        if (fields.size() > 9) tcpInodes.insert(fields.at(9));
      }
    }
    const QDir fds(QStringLiteral("/proc/") + pid + QStringLiteral("/fd"));
    int sockets = 0;
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
      // A socket descriptor links to "socket:[inode]"; only the last path part is kept.
      const QString target = fd.symLinkTarget().section(QLatin1Char('/'), -1);
      if (!target.startsWith(QLatin1String("socket:["))) continue;
      ++sockets;
      // mid(8) drops "socket:[" and chopped(1) the closing bracket, leaving the inode to look up.
      QVERIFY2(!tcpInodes.contains(target.mid(8).chopped(1)), qPrintable(target));
    }
    QVERIFY(sockets > 0);  // the session bus connection itself
  }

  // --regserver writes the activation file for this program; --unregserver removes it.
  void regserverInstallsTheServiceFile() {
    // XDG_DATA_HOME points into the temporary folder, so the service file lands there rather than
    // in the user's data folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("xdg")));
    const QString file = m_folder.filePath(QStringLiteral("xdg/dbus-1/services/org.varnek.Varnek.service"));
    // Install first, then remove, so the second pass checks --unregserver deletes the file the
    // first wrote.
    for (const bool install : {true, false}) {
      QProcess p;
      p.setProcessEnvironment(env);
      p.start(QStringLiteral(VARNEK_PROGRAM),
              {install ? QStringLiteral("--regserver") : QStringLiteral("--unregserver")});
      QVERIFY(p.waitForFinished(60000));
      // Each run must exit by itself with code 0 within 60 s.
      QCOMPARE(p.exitCode(), 0);
      QCOMPARE(QFile::exists(file), install);
      if (install) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Exec holds the canonical path of the program, so a symbolic link in VARNEK_PROGRAM is
        // resolved.
        QCOMPARE(text, QStringLiteral("[D-BUS Service]\nName=org.varnek.Varnek\nExec=") +
                           QFileInfo(QStringLiteral(VARNEK_PROGRAM)).canonicalFilePath() +
                           QStringLiteral("\n"));
      }
    }
  }

  // A second program started while this one runs leaves the name to it.
  void oneProgramOwnsTheName() {
    // servicePid asks the bus daemon which process owns the name; it must be the one initTestCase
    // started.
    const QDBusReply<uint> owner = bus().interface()->servicePid(kService);
    QVERIFY(owner.isValid());
    QCOMPARE(qint64(owner.value()), m_program.processId());
  }
};

// The test itself gets a QCoreApplication only; the program it drives has its own GUI, offscreen.
QTEST_GUILESS_MAIN(ClientTest)
#include "client_test.moc"
