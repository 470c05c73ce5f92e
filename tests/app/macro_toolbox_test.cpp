// Keystroke macros and the ToolBox: keys typed in NC editor 1 while recording play back into it;
// F4 is not recorded; toolbox buttons merge words, append text, run statements and macros; the
// external script host is reported missing when none is set.
#include "app/macro_toolbox.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "app/script_window.h"
#include "gui_fixture.h"
#include "script/keystroke_macro.h"
#include "script/script_engine.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

QString ncLine(TVnForm1& w, int n) {
  const std::string_view s = w.Buffer(1)->GetLine(n);
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

class MacroToolboxTest : public QObject {
  Q_OBJECT

private slots:
  void recordedKeysPlayBackIntoEditorOne() {
    Session s;
    Session::write(s.path("nc/part.nc"), "G0 X1\nG1 X2\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    auto* macros = w.findChild<KeyMacroCommands*>(QStringLiteral("keyMacroCommands"));
    QVERIFY(macros != nullptr);
    w.Action(QStringLiteral("actionStartRecording"))->trigger();
    QCOMPARE(fieldText(w, StatusField::Command).trimmed(), QStringLiteral("RECORDING MACRO"));
    w.Buffer(1)->SetCaret(1, 5);
    QTest::keyClicks(w.Editor(1), QStringLiteral(" M8"));
    QTest::keyClick(w.Editor(1), Qt::Key_F4);  // plays macros: never recorded
    w.Action(QStringLiteral("actionEndRecording"))->trigger();
    QCOMPARE(fieldText(w, StatusField::Command).trimmed(), QStringLiteral("END MACRO RECORDING"));
    std::vector<KeyRecord> records;
    // ReadMacroFile fills `records` from the working macro file; a false return fails here, before
    // the loop could pass on an empty list.
    QVERIFY(ReadMacroFile(macros->WorkingMacro(), records));
    for (const KeyRecord& r : records) QVERIFY(r.key != kVirtualKeyF4);

    QCOMPARE(ncLine(w, 1), QStringLiteral("G0 X1 M8"));
    w.Buffer(1)->SetCaret(2, 5);
    QVERIFY(macros->Play());
    QCOMPARE(ncLine(w, 2), QStringLiteral("G1 X2 M8"));
  }

  // The keys are written while the window is closed, between two starts, so the second start is
  // the one that reads them.
  void toolboxButtonsRunTheirActions() {
    Session s;
    s.start();
    s.window->close();
    Session::setKey(s.path("mill.ini"), QStringLiteral("ToolBox1"), QStringLiteral("M08"));
    Session::setKey(s.path("mill.ini"), QStringLiteral("ToolBox2"), QStringLiteral("\"(END)\""));
    Session::setKey(s.path("mill.ini"), QStringLiteral("ToolBox3"), QStringLiteral("~#7=LINENO"));
    Session::setKey(s.path("mill.ini"), QStringLiteral("ToolBox4"), QStringLiteral("*MsgBox 1"));
    Session::setKey(s.path("mill.ini"), QStringLiteral("ToolBox21"), QStringLiteral("G90"));
    // AddressOrder GXM puts the merged M word after G and X, so M08 takes the place of M09 at the
    // end of "G01 X1 M09".
    Session::setKey(s.path("mill.ini"), QStringLiteral("AddressOrder"), QStringLiteral("GXM"));
    Session::write(s.path("nc/part.nc"), "G01 X1 M09\n");
    TVnForm1& w = s.start({QStringLiteral("part.nc")});
    w.Action(QStringLiteral("actionToolBox"))->trigger();
    auto* box = w.findChild<TToolBox*>(QStringLiteral("toolBox"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("ToolBox"));
    QCOMPARE(box->Button(1)->text(), QStringLiteral("M08"));
    QCOMPARE(box->Button(1)->toolTip(), QString());  // hints only from six characters on
    // "~#7=LINENO" has ten characters, so its button carries the whole text as its hint.
    QCOMPARE(box->Button(3)->toolTip(), QStringLiteral("~#7=LINENO"));

    w.Buffer(1)->SetCaret(1, 0);
    QTest::mouseClick(box->Button(1), Qt::LeftButton);
    QCOMPARE(ncLine(w, 1), QStringLiteral("G01 X1 M08"));
    QTest::mouseClick(box->Button(2), Qt::LeftButton);
    // The quotes are dropped and "(END)" is appended with no space before it.
    QCOMPARE(ncLine(w, 1), QStringLiteral("G01 X1 M08(END)"));
    QTest::mouseClick(box->Button(3), Qt::LeftButton);
    auto* scripts = w.findChild<ScriptCommands*>(QStringLiteral("scriptCommands"));
    // The statement is run by the script window's engine: variable 7 holds 1.0 afterwards.
    QCOMPARE(scripts->Window()->engine().GetVar(7), 1.0);
    QTest::mouseClick(box->Button(4), Qt::LeftButton);
    QCOMPARE(s.dialogs->informed.last(), QStringLiteral("Unable to Link to Vnscript"));

    box->ShowPage(2);
    // Page 2 starts at ToolBox21: its first button shows that key's text.
    QCOMPARE(box->Button(1)->text(), QStringLiteral("G90"));
  }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(MacroToolboxTest)
#include "macro_toolbox_test.moc"
