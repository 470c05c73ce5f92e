// The outside solid modellers in the main window: "Link AutoCad" with no CAD program there, and
// the solid cuts of a desktop plot reaching the Scheme program the preferences name.
#include <QAction>
#include <QtTest>

#include "app/cad_link_commands.h"
#include "automation/solid_links.h"
#include "engine/frame.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

class CadLinkTest : public QObject {
  Q_OBJECT

private slots:
  void linkingWithoutTheCadProgramOnlySaysSo() {
    Session s;
    Session::write(s.path("varnek.ini"), "[Acad]\nObject=org.example.Nobody\n");
    TVnForm1& w = s.start();
    QAction* link = w.Action(QStringLiteral("actionLinkAutoCad"));
    QVERIFY(link != nullptr);
    const bool animation = w.context().plot.animation;
    link->trigger();
    QCOMPARE(s.dialogs->informed.last(),
             QString::fromLatin1(kCadLinkNotInstalled.data()) + QStringLiteral("org.example.Nobody"));
    QVERIFY(!w.context().engine.cadLink.active);
    QCOMPARE(w.context().plot.animation, animation);
  }

  void latheCutsOfThePlotReachTheSchemeProgram() {
    Session s;
    const QString record = s.path(QStringLiteral("scheme.txt"));
    Session::write(s.path("varnek.ini"), "[Acis]\nProgram=" VARNEK_SOURCE_DIR
                                         "/tests/automation/recording_scheme.sh\nArguments=\"" +
                                             record.toUtf8() + "\"\n");
    Session::write(s.path("nc/p.nc"), "G0 X2. Z0.\nG1 Z-1. F.1\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.LoadMachine(2, false);  // the shipped lathe
    QVERIFY(IsLathe(w.context().format));
    w.context().format.scheme = true;
    w.context().format.use[kOptSubtractSolids] = true;
    w.Action(QStringLiteral("tool_plot_reset"))->trigger();
    w.Action(QStringLiteral("tool_plot_run"))->trigger();
    const QList<QByteArray> texts = Session::read(record).split('\n');
    // The feed move's cut: its four edges, the sweep, the subtraction, the tool moved by -1 in Z.
    QVERIFY(texts.contains("(define cutpoly (wire-body (list cutline1 cutline2 cutline3 cutline4)))"));
    QVERIFY(texts.contains("(entity:move tool -1 0 0)"));
    QVERIFY(texts.contains("(solid:subtract stock cutsweep)"));
    // The swept edges have the width of the lathe's insert: not a line of no width.
    const int first = static_cast<int>(texts.indexOf("(entity:move tool -1 0 0)")) - 7;
    QVERIFY(first >= 0);
    QVERIFY2(texts[first].startsWith("(define cutline1 (edge:linear (position "), texts[first].constData());
    // cutline2 crosses the insert at the end of the move: its two ends differ.
    const QByteArray across = texts[first + 1];
    const qsizetype a = across.indexOf("(position"), b = across.indexOf("(position", a + 1);
    QVERIFY2(b > a && across.mid(a, b - a).trimmed() != across.mid(b).chopped(2), across.constData());
    for (const QString& m : s.dialogs->informed)
      QVERIFY2(!m.startsWith(QString::fromLatin1(kSchemeStopped.data())), qPrintable(m));
  }
};

QTEST_MAIN(CadLinkTest)
#include "cad_link_test.moc"
