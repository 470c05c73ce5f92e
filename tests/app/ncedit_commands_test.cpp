// The text transformation commands of the main window: menu entries, dialogs, marks, undo.
#include "app/ncedit_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QtTest>

#include "app/cad_commands.h"
#include "app/nc_editor.h"
#include "app/ncedit_dialogs.h"
#include "app/scintilla_buffer.h"
#include "cadedit/cad_session.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// findChild returns nullptr when no child has this object name.
NcEditCommands* commands(TVnForm1& w) {
  return w.findChild<NcEditCommands*>(QStringLiteral("ncEditCommands"));
}

void setText(TVnForm1& w, int slot, const QStringList& lines) {
  ScintillaBuffer* b = w.Buffer(slot);
  b->Clear();
  for (int i = 0; i < lines.size(); ++i) b->InsertLine(i + 1, ToCore(lines[i]));
  b->SetCaret(1, 0);
}

}  // namespace

class NcEditCommandsTest : public QObject {
  Q_OBJECT

private slots:
  // Every entry must both exist and be enabled; QVERIFY2 names the one that fails.
  void entriesAreEnabled() {
    Session s;
    TVnForm1& w = s.start();
    for (const char* name : {"actionRenumber",    "actionScaleNc",       "actionShiftNc",
                             "actionChangeValue", "actionRemoveAddress", "actionSwitchAddress",
                             "actionSwitchAxis",  "actionRotateNc",      "actionCompNc",
                             "actionOrderNc",     "actionReformat",      "actionCompareFiles",
                             "actionAddSpaces",   "actionRemoveSpaces",  "actionRemoveBlanks",
                             "actionComment",     "actionUncomment",     "actionReverseLines",
                             "actionRemoveTime",  "actionFindReplace",   "actionFindAgain",
                             "tool_find"}) {
      QAction* a = w.Action(QString::fromLatin1(name));
      QVERIFY2(a != nullptr, name);
      QVERIFY2(a->isEnabled(), name);
    }
  }

  void renumberDialogStoresPreferencesAndOneUndoTakesItBack() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G0 X0\nG1 X1\n(NOTE)\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    const QStringList before = editorLines(w);
    // The runner gets each dialog the command opens and its return is the dialog's result; -1 is
    // neither Accepted nor Rejected, so a wrong title or label leaves the text checks to fail.
    commands(w)->SetRunner([](QDialog& d) {
      auto& r = static_cast<Trenumber&>(d);
      if (d.windowTitle() != QStringLiteral("Renumber")) return -1;
      if (!r.placesLabel()->text().startsWith(QStringLiteral("Address N is set Max "))) return -1;
      // The start is given as an expression: "50 * 2" is evaluated to 100, which is also the value
      // kept in the format settings.
      r.Field("Edit2")->setText(QStringLiteral("50 * 2"));
      r.Field("Edit3")->setText(QStringLiteral("10"));
      r.Box("CheckBox2")->setChecked(true);
      return static_cast<int>(QDialog::Accepted);
    });
    w.Action(QStringLiteral("actionRenumber"))->trigger();
    // Start 100 and step 10 give 100, 110, 120; the comment line is numbered too, with no space
    // after the N word.
    QCOMPARE(editorLines(w), (QStringList{"N100G0 X0", "N110G1 X1", "N120(NOTE)"}));
    QCOMPARE(w.context().format.startBlock, 100);
    QCOMPARE(w.context().format.blockIncrement, 10);
    // A single Undo restores all three lines, so the whole renumber is one undo step.
    w.Action(QStringLiteral("actionUndo"))->trigger();
    QCOMPARE(editorLines(w), before);
    s.dialogs->answers = {Dialogs::No};
  }

  void cancelledDialogChangesNothing() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G1 X1\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    commands(w)->SetRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    // With the dialog rejected both commands return false before touching the text.
    QVERIFY(!commands(w)->ScaleNc());
    QVERIFY(!commands(w)->Renumber());
    QCOMPARE(editorLines(w), QStringList{"G1 X1"});
  }

  void scaleEveryLetterTyped() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G1 X1. Y2.\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    commands(w)->SetRunner([](QDialog& d) {
      auto& dialog = static_cast<TNcEditDialog&>(d);
      dialog.Field("letters")->setText(QStringLiteral("XY"));
      dialog.Field("factor")->setText(QStringLiteral("SQRT(4)"));
      return static_cast<int>(QDialog::Accepted);
    });
    QVERIFY(commands(w)->ScaleNc());
    // SQRT(4) is 2: X1. becomes X2. and Y2. becomes Y4., G is left alone as it is not in the
    // letters, and the rewritten line loses its spaces.
    QCOMPARE(editorLines(w), QStringList{"G1X2.Y4."});
  }

  void switchAxisRefusesDuplicatesAndStaysOpen() {
    Session s;
    Session::write(s.path("nc/p.nc"), "X1 Y2 Z3\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    int shown = 0;
    // `shown` counts the runs: the refused first choice makes the command show the dialog a second
    // time.
    commands(w)->SetRunner([&shown](QDialog& d) {
      auto& dialog = static_cast<TSwitch_Axis&>(d);
      ++shown;
      if (shown == 1) {
        dialog.Choice('Y', 'Z')->setChecked(true);  // Y and Z both to Z
      } else {
        dialog.Choice('X', 'Y')->setChecked(true);
        dialog.Choice('Y', 'X')->setChecked(true);
        dialog.Choice('Z', 'Z')->setChecked(true);
      }
      return static_cast<int>(QDialog::Accepted);
    });
    // The second accept swaps X and Y and keeps Z, so "X1 Y2 Z3" becomes "Y1 X2 Z3" with its
    // spaces kept, and the command returns true.
    QVERIFY(commands(w)->SwitchAxis());
    QCOMPARE(shown, 2);
    QCOMPARE(s.dialogs->informed, QStringList{"Duplicate Address Choices Not Allowed"});
    QCOMPARE(editorLines(w), QStringList{"Y1 X2 Z3"});
  }

  void compareFilesLinesUpBothEditorsWithMarks() {
    Session s;
    TVnForm1& w = s.start();
    setText(w, 1, {"A", "B", "C", "D"});
    setText(w, 2, {"A", "X", "D", "E"});
    w.Action(QStringLiteral("actionCompareFiles"))->trigger();
    QVERIFY(w.Editor(2)->isVisible());
    QCOMPARE(editorLines(w, 1), (QStringList{"A", "B", "C", "D"}));
    // B against X is one change, C has no partner so editor 2 gets an empty line to keep D level,
    // and E is added: Changes=3.
    QCOMPARE(editorLines(w, 2), (QStringList{"A", "X", "", "D", "E"}));
    QCOMPARE(w.ui().lastPrompt(), std::string("Changes=3"));
    NcEditor* one = w.Editor(1);
    // markersAtLine takes 0-based indexes and returns a mask with one bit per marker number: index
    // 1 is B, index 2 is C, and index 4 lines up with E in editor 2.
    QVERIFY(one->markersAtLine(1) & (1u << NcEditCommands::kMarkModified));
    QVERIFY(one->markersAtLine(2) & (1u << NcEditCommands::kMarkDeleted));
    QVERIFY(one->markersAtLine(4) & (1u << NcEditCommands::kMarkAdded));
    // The unchanged first line A carries no modified mark.
    QCOMPARE(one->markersAtLine(0) & (1u << NcEditCommands::kMarkModified), 0u);
    s.dialogs->answers = {Dialogs::No, Dialogs::No};
  }

  void findAndReplaceWindow() {
    Session s;
    Session::write(s.path("nc/p.nc"), "X1. Y1\nX1. (X1.)\nM30\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.Action(QStringLiteral("actionFindReplace"))->trigger();
    TFind_Replace* f = w.findChild<TFind_Replace*>(QStringLiteral("TFind_Replace"));
    QVERIFY(f != nullptr);
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Find and Replace"));
    f->findField()->setText(QStringLiteral("X1."));
    // The replace field is a QPlainTextEdit, hence setPlainText.
    f->replaceField()->setPlainText(QStringLiteral("X2."));
    f->findChild<QPushButton*>(QStringLiteral("markAllButton"))->click();
    QVERIFY(w.Editor(1)->markersAtLine(1) & (1u << NcEditCommands::kMarkFound));
    // Mark All uses the same 0-based indexes: index 1, "X1. (X1.)", holds the text and index 2,
    // "M30", does not.
    QCOMPARE(w.Editor(1)->markersAtLine(2) & (1u << NcEditCommands::kMarkFound), 0u);
    f->findChild<QPushButton*>(QStringLiteral("gotoTopButton"))->click();
    f->findChild<QPushButton*>(QStringLiteral("replaceAllButton"))->click();
    // Text inside the parentheses stays "X1.", while each word outside is replaced.
    QCOMPARE(editorLines(w), (QStringList{"X2. Y1", "X2. (X1.)", "M30"}));
    w.Action(QStringLiteral("actionUndo"))->trigger();
    // The whole Replace All comes back with one Undo.
    QCOMPARE(editorLines(w), (QStringList{"X1. Y1", "X1. (X1.)", "M30"}));
    // Find Again runs the search without the window.
    f->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    QVERIFY(!f->isVisible());
    w.Buffer(1)->SetCaret(1, 0);
    w.Action(QStringLiteral("actionFindAgain"))->trigger();
    w.Action(QStringLiteral("actionFindAgain"))->trigger();
    QCOMPARE(w.Buffer(1)->CaretLine(), 2);
    s.dialogs->answers = {Dialogs::No};
  }

  void insertButtonsWriteTheKeyedInPoint() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G01 Y3\nG01 X1 Y3\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    // Without automatic spaces the appended word sits right after Y3, as in "G01 Y3X12.5".
    w.context().format.autoSpaces = false;
    CadSession& cad = w.findChild<CadCommands*>(QStringLiteral("cadCommands"))->session();
    QVERIFY(cad.Start("POINT X,Y"));
    // The point is typed as 12.5, -2.0, 0.25; Escape then ends the command, and the insert buttons
    // below still write this point.
    QVERIFY(cad.TypePoint(Point2{12.5, -2.0, 0.25}));
    cad.Escape();
    // Left button: the caret line's word is appended, or replaced where the line has one.
    w.Buffer(1)->SetCaret(1, 0);
    w.Action(QStringLiteral("tool_insert_x"))->trigger();
    w.Buffer(1)->SetCaret(2, 0);
    w.Action(QStringLiteral("tool_insert_x"))->trigger();
    QCOMPARE(editorLines(w), (QStringList{"G01 Y3X12.5", "G01 X12.5 Y3"}));
    // Right button: the words on a new line after the caret line, G1 in front of two words.
    QWidget* xy =
        w.ToolBar(QStringLiteral("Insert"))->widgetForAction(w.Action(QStringLiteral("tool_insert_xy")));
    QVERIFY(xy != nullptr);
    QTest::mouseClick(xy, Qt::RightButton);
    // The added line gets X and Y only; -2.0 is written as "-2." and 12.5 as it is.
    QCOMPARE(editorLines(w), (QStringList{"G01 Y3X12.5", "G01 X12.5 Y3", "G1X12.5Y-2."}));
    w.Action(QStringLiteral("actionUndo"))->trigger();
    // Undo removes only the added line; the two earlier inserts stay.
    QCOMPARE(editorLines(w), (QStringList{"G01 Y3X12.5", "G01 X12.5 Y3"}));
    s.dialogs->answers = {Dialogs::No};
  }

  void rightButtonStopsARunAfterTheLineInHand() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G01X1\nG01X2\nG01X3\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    // The release waits in the queue; the run lets events through at every chance.
    w.ui().SetPumpRule([] { return true; });
    const QPointF at(5, 5);
    QCoreApplication::postEvent(w.Editor(1), new QMouseEvent(QEvent::MouseButtonRelease, at, at,
                                                             Qt::RightButton, Qt::NoButton, Qt::NoModifier));
    w.Action(QStringLiteral("actionAddSpaces"))->trigger();
    w.ui().SetPumpRule({});
    QCOMPARE(editorLines(w), (QStringList{"G01 X1", "G01X2", "G01X3"}));
    QVERIFY(w.context().flags.abort);
    s.dialogs->answers = {Dialogs::No};
  }

  void escapeCancelsCompareAndLeavesBothEditors() {
    Session s;
    TVnForm1& w = s.start();
    // Programs without a common line: the comparison looks at the keyboard many times.
    QStringList one, two;
    // 800 lines each, with an empty line put in at index 1 of `one`, so the editors hold 801 and
    // 800 lines and no line is shared.
    for (int i = 0; i < 800; ++i) {
      one << QStringLiteral("X%1").arg(i);
      two << QStringLiteral("Y%1").arg(i);
    }
    one.insert(1, QString());
    setText(w, 1, one);
    setText(w, 2, two);
    w.ui().SetPumpRule([] { return true; });
    QCoreApplication::postEvent(w.Editor(1), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    w.Action(QStringLiteral("actionCompareFiles"))->trigger();
    w.ui().SetPumpRule({});
    // Neither editor gets padding lines, and no Changes= prompt is shown, as the comparison ended
    // on Escape.
    QCOMPARE(editorLines(w, 1), one);
    QCOMPARE(editorLines(w, 2), two);
    QVERIFY(w.context().flags.abort);
    QVERIFY(!w.ui().lastPrompt().starts_with("Changes="));
    s.dialogs->answers = {Dialogs::No, Dialogs::No};
  }

  // The block dialogs: each case fills its dialog's fields, runs the menu entry, checks the
  // editor text, and one Undo takes the whole run back.
  void blockDialogsRewriteTheProgramAsOneUndoStep_data() {
    // Each row's names are object names of widgets inside the dialog, looked up by the runner
    // below.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("selectTo");        // lines 1..selectTo selected; 0 none
    QTest::addColumn<QStringList>("fields");  // name=value
    QTest::addColumn<QStringList>("boxes");   // checked boxes and radio buttons
    QTest::addColumn<QStringList>("expected");
    // Rotating 90 degrees takes (1,0) to (0,1); X2. with Y 0 goes to (0,2). The rotated words are
    // written with no space between them.
    QTest::newRow("rotate 90 about Z")
        << "actionRotateNc"
        << "G01 X1. Y0\nG01 X2.\n"
        << 0 << QStringList{"angle=90"} << QStringList{} << QStringList{"G01 X0Y1.", "G01 X0Y2."};
    QTest::newRow("rotate copies leaving the original")
        << "actionRotateNc"
        << "G01 X1. Y0\n"
        << 1 << QStringList{"angle=90", "times=3"} << QStringList{"leaveOriginal"}
        << QStringList{"G01 X1. Y0", "G01 X0Y1.", "G01 X-1.Y0", "G01 X0Y-1."};
    // Offset .1 to the left of travel: along +X the left side is +Y, so Y0 becomes Y.1; along +Y
    // it is -X, so X1. becomes X.9. The G0 line is unchanged.
    QTest::newRow("comp left") << "actionCompNc"
                               << "G0 X0 Y0\nG1 X1. Y0\nG1 X1. Y1.\n"
                               << 3 << QStringList{"offset=.1"} << QStringList{}
                               << QStringList{"G0 X0 Y0", "G1 X1. Y.1", "G1 X.9 Y1."};
    QTest::newRow("order and strip") << "actionOrderNc"
                                     << "Y2. X1. G01\nX1. Y3.\n"
                                     << 0 << QStringList{"order=GXY", "strip=XY"}
                                     << QStringList{"stripRepeats"} << QStringList{"G01X1. Y2. ", "Y3."};
    QTest::newRow("reformat with R - IJK") << "actionReformat"
                                           << "G0 X0 Y0\nG2 X1. Y1. I1. J0\n"
                                           << 0 << QStringList{"destination=3"} << QStringList{"rijk"}
                                           << QStringList{"G0 X0 Y0", "G2 X1. Y1. R1."};
  }

  void blockDialogsRewriteTheProgramAsOneUndoStep() {
    QFETCH(QString, action);
    QFETCH(QString, program);
    QFETCH(int, selectTo);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, expected);
    Session s;
    s.start();
    // The first start is closed so that the edm.ini keys below are in place when the second start
    // reads them.
    s.window->close();
    // Machine 3 writes arcs with R and X with three decimals.
    Session::setKey(
        s.path("edm.ini"), QStringLiteral("Use"),
        QStringLiteral("1,1,1,1,0,1,1,0,0,0,1,0,0,0,1,0,1,1,1,1,0,1,0,0,0,0,0,0,1,0,0,1,0,1,0,0,0,0,0,"));
    Session::setKey(s.path("edm.ini"), QStringLiteral("X"), QStringLiteral("000.000,1,0,0"));
    Session::write(s.path("nc/p.nc"), program.toLatin1());
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    const QStringList before = editorLines(w);
    if (selectTo > 0) w.context().editors.SelectLines(1, 1, selectTo);
    // Each field is split at its first '='; a name matching no combo box or line edit, or a
    // missing button, returns -1, so the command is not Accepted and the checks fail.
    commands(w)->SetRunner([&](QDialog& d) {
      for (const QString& field : fields) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        const QString value = field.section(QLatin1Char('='), 1);
        if (auto* combo = d.findChild<QComboBox*>(name)) {
          // Combo boxes are set by their integer item data, not by the item text.
          combo->setCurrentIndex(combo->findData(value.toInt()));
        } else if (auto* edit = d.findChild<QLineEdit*>(name)) {
          edit->setText(value);
        } else {
          return -1;
        }
      }
      for (const QString& box : boxes) {
        // QAbstractButton covers both check boxes and radio buttons.
        auto* button = d.findChild<QAbstractButton*>(box);
        if (button == nullptr) return -1;
        button->setChecked(true);
      }
      return static_cast<int>(QDialog::Accepted);
    });
    w.Action(action)->trigger();
    QCOMPARE(editorLines(w), expected);
    w.Action(QStringLiteral("actionUndo"))->trigger();
    QCOMPARE(editorLines(w), before);
    s.dialogs->answers = {Dialogs::No};
  }

  void utilitiesTwoEntriesRunOnTheCurrentEditor() {
    Session s;
    Session::write(s.path("nc/p.nc"), "G01X1\n\nG01 X2\n");
    TVnForm1& w = s.start({QStringLiteral("p.nc")});
    w.Action(QStringLiteral("actionRemoveBlanks"))->trigger();
    w.Buffer(1)->SetCaret(1, 0);
    w.Action(QStringLiteral("actionAddSpaces"))->trigger();
    // The blank line is gone, and Add Spaces puts a space after G01 on the first line; "G01 X2"
    // already had one.
    QCOMPARE(editorLines(w), (QStringList{"G01 X1", "G01 X2"}));
    QCOMPARE(w.Field(StatusField::Command)->text().trimmed(), QString());  // "Add Spaces" shown while it ran
    s.dialogs->answers = {Dialogs::No};
  }
};

// QTEST_MAIN supplies main; the moc include is needed for the Q_OBJECT class declared here.
QTEST_MAIN(NcEditCommandsTest)
#include "ncedit_commands_test.moc"
