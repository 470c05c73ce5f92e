// The two editors side by side: two turret programs stand 5 pixels apart in equal halves of the
// editor pane, and turret B's editor follows every scroll of turret A's unless the machine lets
// them scroll independently; two editors that are not turrets always scroll alone.
#include <QScrollBar>
#include <QtTest>

#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

int firstVisibleLine(NcEditor* editor) {
  return static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
}

bool hasScrollBars(NcEditor* editor) {
  return editor->SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR) != 0 &&
         editor->SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR) != 0;
}

}  // namespace

class TwinLayoutTest : public QObject {
  Q_OBJECT

private slots:
  void editorsSideBySide_data() {
    QTest::addColumn<QString>("twinTurrets");
    QTest::addColumn<QString>("twinEditors");
    QTest::addColumn<QString>("noSyncEditors");
    QTest::addColumn<bool>("follows");
    QTest::newRow("two turrets") << "1"
                                 << "0"
                                 << "0" << true;
    QTest::newRow("two turrets, independent") << "1"
                                              << "0"
                                              << "1" << false;
    QTest::newRow("two editors") << "0"
                                 << "1"
                                 << "0" << false;
  }
  void editorsSideBySide() {
    QFETCH(QString, twinTurrets);
    QFETCH(QString, twinEditors);
    QFETCH(QString, noSyncEditors);
    QFETCH(bool, follows);
    Session s;
    const QString machine = s.path(QStringLiteral("mill.ini"));
    Session::write(machine, "[VARNEK]\nSystemType=1\nCodeFormat=0\n");
    Session::setKey(machine, QStringLiteral("TwinTurrets"), twinTurrets);
    Session::setKey(machine, QStringLiteral("TwinEditors"), twinEditors);
    Session::setKey(machine, QStringLiteral("NoSyncEditors"), noSyncEditors);
    TVnForm1& w = s.start();
    w.resize(1400, 800);
    QCoreApplication::processEvents();
    NcEditor* a = w.Editor(1);
    NcEditor* b = w.Editor(2);
    QVERIFY(a->isVisible() && b->isVisible());
    // Side by side, 5 pixels apart, each half of the pane.
    QCOMPARE(a->y(), b->y());
    QCOMPARE(b->x() - (a->x() + a->width()), 5);
    QVERIFY(qAbs(a->width() - b->width()) <= 1);
    QCOMPARE(hasScrollBars(b), !follows);

    std::string lines;
    for (int n = 1; n <= 400; ++n) lines += "N" + std::to_string(n) + " X1.\n";
    w.Editor(1)->setText(QString::fromLatin1(lines.data(), static_cast<int>(lines.size())));
    w.Editor(2)->setText(QString::fromLatin1(lines.data(), static_cast<int>(lines.size())));
    QCoreApplication::processEvents();
    QVERIFY(w.Buffer(1)->LineCount() > 300);
    a->verticalScrollBar()->setValue(120);
    QCOMPARE(firstVisibleLine(a), 120);
    QCOMPARE(firstVisibleLine(b), follows ? 120 : 0);
    a->verticalScrollBar()->setValue(100);
    QCOMPARE(firstVisibleLine(b), follows ? 100 : 0);
    // Turret B scrolled on its own keeps its distance when turret A moves again.
    b->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 110);
    a->verticalScrollBar()->setValue(90);
    QCOMPARE(firstVisibleLine(b), follows ? 100 : 110);
    QCOMPARE(firstVisibleLine(a), 90);
  }

  // Switching two turrets off in the configuration hides turret B's editor; on again, it
  // stands beside turret A's with the same top line.
  void configurationSwitchesTheLayout() {
    Session s;
    const QString machine = s.path(QStringLiteral("mill.ini"));
    Session::write(machine, "[VARNEK]\nSystemType=1\nCodeFormat=0\nTwinTurrets=1\n");
    TVnForm1& w = s.start();
    QVERIFY(w.Editor(2)->isVisible());
    MachineFormat edited = w.context().format;
    edited.twinTurrets = false;
    QVERIFY(w.ApplyConfigurationEdits(edited, false));
    QVERIFY(!w.Editor(2)->isVisible());
    std::string lines;
    for (int n = 1; n <= 300; ++n) lines += "X" + std::to_string(n) + "\n";
    w.Editor(1)->setText(QString::fromLatin1(lines.data(), static_cast<int>(lines.size())));
    w.Editor(2)->setText(QString::fromLatin1(lines.data(), static_cast<int>(lines.size())));
    QCoreApplication::processEvents();
    w.Editor(1)->verticalScrollBar()->setValue(40);
    edited.twinTurrets = true;
    QVERIFY(w.ApplyConfigurationEdits(edited, false));
    QVERIFY(w.Editor(2)->isVisible());
    QCOMPARE(firstVisibleLine(w.Editor(2)), 40);
    QVERIFY(!hasScrollBars(w.Editor(2)));
  }
};

QTEST_MAIN(TwinLayoutTest)
#include "twin_layout_test.moc"
