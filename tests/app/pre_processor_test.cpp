// The plot's pre-processor in the window: set up by the configuration dialog, its state on the
// Toolbox page and in the Command field, a plot of a foreign program drawn as its rewriting, and
// the shutdown that releases a connected object before the window closes.
#include <QLabel>
#include <QtTest>

#include "app/configuration_dialog.h"
#include "app/nc_editor.h"
#include "engine/context.h"
#include "engine/segment_text.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

constexpr const char* kForeign = "g0 x0. y0.\nlin x10. y5. f100.\ng0 x20.\nlin x30. y-5.\nm30\n";
constexpr const char* kRewritten = "G0 X0. Y0.\nG01 X10. Y5. F100.\nG0 X20.\nG01 X30. Y-5.\nM30\n";

// The segments of a whole plot of `text` in editor 1.
std::string plotSegments(TVnForm1& w, const char* text) {
  w.Editor(1)->setText(QString::fromLatin1(text));
  w.ResetNc();
  w.context().engine.toolPath.Clear();
  w.Plot(PlotMode::All);
  std::string out;
  const ToolPath& path = w.context().engine.toolPath;
  for (size_t i = 0; i < path.size(); ++i) out += SegmentLine(path.Get(i)) + "\n";
  return out;
}

QString preProcessorState(TVnForm1& w) {
  w.OpenConfiguration(QStringLiteral("Toolbox"));
  auto* label = w.configuration()->findChild<QLabel*>(QStringLiteral("preProcessorState"));
  const QString text = label != nullptr ? label->text() : QStringLiteral("<none>");
  w.configuration()->reject();
  return text;
}

}  // namespace

class PreProcessorWindowTest : public QObject {
  Q_OBJECT

private slots:
  void scriptSetInTheConfigurationRewritesThePlot() {
    Session s;
    TVnForm1& w = s.start();
    const std::string plain = plotSegments(w, kRewritten);
    QVERIFY(!plain.empty());
    QCOMPARE(preProcessorState(w), QStringLiteral("Not Loaded"));

    Session::write(s.path(QStringLiteral("rewrite.scr")), "UPPER,&\n&REPLACE,LIN,G01\nPLOT,&\n");
    MachineFormat edited = w.context().format;
    edited.customScript = ToCore(s.path(QStringLiteral("rewrite.scr")));
    edited.customType = 0;
    QVERIFY(w.ApplyConfigurationEdits(edited, false));
    QCOMPARE(fieldText(w, StatusField::Command).trimmed(), QStringLiteral("Pre-Processor"));
    QCOMPARE(preProcessorState(w), QStringLiteral("Loaded"));
    QCOMPARE(plotSegments(w, kForeign), plain);

    // An empty name switches it off: the foreign program is plotted as it stands again.
    edited.customScript.clear();
    QVERIFY(w.ApplyConfigurationEdits(edited, false));
    QCOMPARE(preProcessorState(w), QStringLiteral("Not Loaded"));
    QVERIFY(plotSegments(w, kForeign) != plain);
  }

  // A connected object (here a line filter run by the external script host) is released at
  // shutdown: "Closing Script", this close refused, the window closed a moment later.
  void closingReleasesAConnectedObject() {
    Session s;
    Session::write(s.path(QStringLiteral("varnek.ini")), "[VARNEK]\nScriptHost=python3\n");
    TVnForm1& w = s.start();
    Session::write(s.path(QStringLiteral("filter.vbs")),
                   "import sys\nfor line in sys.stdin:\n"
                   "    print(line.rstrip('\\n').upper().replace('LIN', 'G01'), flush=True)\n");
    MachineFormat edited = w.context().format;
    edited.customScript = ToCore(s.path(QStringLiteral("filter.vbs")));
    QVERIFY(w.ApplyConfigurationEdits(edited, false));
    QCOMPARE(preProcessorState(w), QStringLiteral("Loaded"));
    const std::string plain = [&] {
      w.context().plot.SetPreProcessor(nullptr);
      std::string out = plotSegments(w, kRewritten);
      return out;
    }();
    QVERIFY(w.ApplyConfigurationEdits(edited, false));  // set up again after the look at the plain plot
    QCOMPARE(plotSegments(w, kForeign), plain);

    w.Buffer(1)->SetModified(false);
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(fieldText(w, StatusField::Prompt).trimmed(), QStringLiteral("Closing Script"));
    QCOMPARE(preProcessorState(w), QStringLiteral("Not Loaded"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 60000);
    QVERIFY(s.dialogs->asked.isEmpty());  // the quit questions were not asked twice
  }
};

QTEST_MAIN(PreProcessorWindowTest)
#include "pre_processor_test.moc"
