// The Calculator window: typing into a page and pressing Find writes the result and marks the
// inputs used; the triangle solver's messages; the running-total page with Enter, double-click,
// Clear and Copy; the SFM slider; bad input never stops the window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include "app/calculator_window.h"
#include "gui_fixture.h"

using namespace varnek;
using namespace varnek::testing_gui;

namespace {

// Input fields are found by the object names field0, field1, and so on, counted from 0.
QLineEdit* field(QWidget* page, int n) {
  return page->findChild<QLineEdit*>(QStringLiteral("field%1").arg(n));
}

// Select-all and Delete clear the old text through key events, and the new text is typed key by
// key, so the field sees the same edits a user would make.
void type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// A missing button fails the check with its name as the message.
void press(QWidget* page, const QString& button) {
  auto* b = page->findChild<QPushButton*>(button);
  QVERIFY2(b != nullptr, qPrintable(button));
  QTest::mouseClick(b, Qt::LeftButton);
}

// Labels and Find buttons are marked red or black through their palette, so the colour is read
// from the palette role and not from the screen.
QColor textColour(QWidget* w) {
  return w->palette().color(QPalette::WindowText);
}

QColor labelColour(QWidget* page, int n) {
  return textColour(page->findChild<QLabel*>(QStringLiteral("label%1").arg(n)));
}

}  // namespace

class CalculatorTest : public QObject {
  Q_OBJECT

private slots:
  // Triggering the menu entry a second time must reuse the first window, not create another.
  void menuOpensOneWindowOnTheCalcPage() {
    Session s;
    TVnForm1& w = s.start();
    QAction* action = w.findChild<QAction*>(QStringLiteral("actionCalculator"));
    QVERIFY(action != nullptr);
    QVERIFY(action->isEnabled());
    action->trigger();
    auto* calc = w.findChild<TCalculator*>(QStringLiteral("calculator"));
    QVERIFY(calc != nullptr);
    QVERIFY(calc->isVisible());
    QCOMPARE(calc->windowTitle(), QStringLiteral("Calculator"));
    QVERIFY(calc->windowFlags() & Qt::WindowStaysOnTopHint);
    QStringList titles;
    for (int i = 0; i < calc->pages()->count(); ++i) titles << calc->pages()->tabText(i);
    QCOMPARE(titles,
             (QStringList{"RPM-SFM", "Triangle", "Tap", "Drill Point", "Convt", "Ipm-Ipr-Fpt", "Calc"}));
    // The window opens on the Calc page even though it is the last tab.
    QCOMPARE(calc->pages()->currentWidget(), calc->Page(QStringLiteral("Calc")));
    action->trigger();
    QCOMPARE(w.findChildren<TCalculator*>().size(), 1);
  }

  // The results fit 3.82 × field1 / field0: 3.82 × 100 / 2 = 191, and later 3.82 × 100 / 382 = 1.
  void typingAndFindWriteTheResultAndMarkTheInputs() {
    TCalculator calc;
    calc.show();
    QWidget* page = calc.Page(QStringLiteral("RPM-SFM"));
    calc.pages()->setCurrentWidget(page);
    QCOMPARE(field(page, 1)->text(), QStringLiteral("100"));
    type(field(page, 0), QStringLiteral("2"));
    press(page, QStringLiteral("find2"));
    QCOMPARE(field(page, 2)->text(), QStringLiteral("191.0000"));
    // After a Find the inputs it used turn red, its own result label stays black and the pressed
    // Find button turns red.
    QCOMPARE(labelColour(page, 0), QColor(Qt::red));
    QCOMPARE(labelColour(page, 1), QColor(Qt::red));
    QCOMPARE(labelColour(page, 2), QColor(Qt::black));
    auto* find = page->findChild<QPushButton*>(QStringLiteral("find2"));
    QCOMPARE(find->palette().color(QPalette::ButtonText), QColor(Qt::red));
    // Another Find turns the first one's marks black.
    type(field(page, 2), QStringLiteral("382"));
    press(page, QStringLiteral("find0"));
    QCOMPARE(field(page, 0)->text(), QStringLiteral("  1.0000"));
    QCOMPARE(labelColour(page, 0), QColor(Qt::black));
    QCOMPARE(find->palette().color(QPalette::ButtonText), QColor(Qt::black));
  }

  // Each row types text into one input field, presses one button and expects the text of one
  // target field; unreadable or overflowing input must give zero, not an error.
  void badInputGivesZero_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "RPM-SFM" << 0 << "two"
                          << "find2" << 2 << "  0.0000";
    QTest::newRow("1E999") << "Tap" << 1 << "1E999"
                           << "find2" << 2 << "  0.0000";
    QTest::newRow("divide by zero") << "Ipm-Ipr-Fpt" << 3 << "0"
                                    << "find2" << 2 << "  0.0000";
    // The expression evaluates to 25.4 and gives 1.0000, so a field accepts arithmetic as well as
    // plain numbers.
    QTest::newRow("expression") << "Convt" << 1 << "2 * 12.7"
                                << "find0" << 0 << "  1.0000";
    // Comma-separated parts are read as degrees, minutes and seconds: 10 + 30/60 + 0/3600 = 10.5,
    // written without padding.
    QTest::newRow("degrees") << "Convt" << 3 << "10,30,0"
                             << "find2" << 2 << "10.5";
  }

  // The window is never shown here, so the Find buttons work on a hidden calculator too.
  void badInputGivesZero() {
    QFETCH(QString, page);
    QFETCH(int, input);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(int, target);
    QFETCH(QString, expected);
    TCalculator calc;
    QWidget* p = calc.Page(page);
    QVERIFY(p != nullptr);
    type(field(p, input), text);
    press(p, button);
    QCOMPARE(field(p, target)->text(), expected);
  }

  // Field 0 is the hypotenuse and field 1 the opposite side: with 5 and 3 the solver writes 4 and
  // asin(3/5) = 36.8699 degrees.
  void triangleSolvesAndReports() {
    TCalculator calc;
    QWidget* page = calc.Page(QStringLiteral("Triangle"));
    auto* error = page->findChild<QLabel*>(QStringLiteral("error"));
    type(field(page, 0), QStringLiteral("5"));
    type(field(page, 1), QStringLiteral("3"));
    press(page, QStringLiteral("calc"));
    QCOMPARE(field(page, 2)->text(), QStringLiteral("  4.0000"));
    QCOMPARE(field(page, 3)->text(), QStringLiteral(" 36.8699"));
    QCOMPARE(error->text(), QString());
    QCOMPARE(labelColour(page, 0), QColor(Qt::red));
    QCOMPARE(labelColour(page, 2), QColor(Qt::black));

    // All four fields are zeroed first, so results from the first solve cannot feed the second.
    for (int i = 0; i < 4; ++i) type(field(page, i), QStringLiteral("0"));
    type(field(page, 0), QStringLiteral("3"));
    type(field(page, 1), QStringLiteral("5"));
    press(page, QStringLiteral("calc"));
    QCOMPARE(error->text(), QStringLiteral("Error: Opposite must be Less than Hypotenuse"));
    // Unreadable text in the opposite field leaves too few known values, which is reported instead
    // of the size error.
    type(field(page, 1), QStringLiteral("abc"));
    press(page, QStringLiteral("calc"));
    QCOMPARE(error->text(), QStringLiteral("Error: Not Enough Data"));
  }

  // Each accepted entry adds the entry line and a running-total line: 2 gives =2, *3 gives =6, and
  // two -1 entries give =5 and =4. Neither *0 nor junk adds a line, and junk stays selected in the
  // entry.
  void calcPageKeepsARunningTotal() {
    TCalculator calc;
    QWidget* page = calc.Page(QStringLiteral("Calc"));
    auto* entry = page->findChild<QLineEdit*>(QStringLiteral("entry"));
    auto* list = page->findChild<QListWidget*>(QStringLiteral("list"));
    for (const char* e : {"2", "*3", "-1", "-1", "*0", "junk"}) {
      type(entry, QString::fromLatin1(e));
      QTest::keyClick(entry, Qt::Key_Return);
    }
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    QCOMPARE(lines, (QStringList{"2", "=2", "*3", "=6", "-1", "=5", "-1", "=4"}));
    QCOMPARE(entry->selectedText(), QStringLiteral("junk"));
    // The Calc button does what Enter does.
    type(entry, QStringLiteral("+10"));
    press(page, QStringLiteral("calc"));
    QCOMPARE(list->item(list->count() - 1)->text(), QStringLiteral("=14"));

    // Double-click copies a line without its "=" into the entry.
    QListWidgetItem* six = list->item(3);
    // The signal is emitted directly rather than simulating a double-click at a position.
    emit list->itemDoubleClicked(six);
    QCOMPARE(entry->text(), QStringLiteral("6"));

    list->item(2)->setSelected(true);
    list->item(3)->setSelected(true);
    press(page, QStringLiteral("copy"));
    // Copy joins the selected lines with a CRLF after each one, the last included.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("*3\r\n=6\r\n"));
    press(page, QStringLiteral("clear"));
    QCOMPARE(list->count(), 0);
  }

  // The slider spans a quarter to twice the SFM field: 25 to 200 around 100, and after 400 is
  // entered, 100 to 800.
  void sfmSliderFollowsTheFieldAndRecomputesRpm() {
    TCalculator calc;
    calc.show();
    QWidget* page = calc.Page(QStringLiteral("RPM-SFM"));
    calc.pages()->setCurrentWidget(page);
    auto* slider = page->findChild<QSlider*>(QStringLiteral("sfmAdjustment"));
    QCOMPARE(slider->minimum(), 25);
    QCOMPARE(slider->maximum(), 200);
    QCOMPARE(slider->value(), 100);
    type(field(page, 1), QStringLiteral("400"));
    QTest::keyClick(field(page, 1), Qt::Key_Return);  // done with the field
    QCOMPARE(slider->minimum(), 100);
    QCOMPARE(slider->maximum(), 800);
    QCOMPARE(slider->value(), 400);
    type(field(page, 0), QStringLiteral("3.82"));
    // Moving the slider writes 500 into the SFM field, and with field 0 at 3.82 the RPM becomes
    // 3.82 × 500 / 3.82 = 500.
    slider->setValue(500);
    QCOMPARE(field(page, 1)->text(), QStringLiteral("500"));
    QCOMPARE(field(page, 2)->text(), QStringLiteral("500.0000"));
  }
};

QTEST_MAIN(CalculatorTest)
#include "calculator_test.moc"
