/*
 * Builds the calculator's tabs and connects their widgets to the core calculator code. The
 * constructor adds the first formula page, then the triangle page, then the remaining formula
 * pages and the running-total page, and shows the running-total page first. Formula and triangle
 * pages store no values of their own: each press reads every field's text, passes the texts to the
 * core, writes the results back and marks the used inputs red. Widgets are found again by their
 * object names, so those names must stay as they are built. The running-total page keeps its lines
 * in the tape member and rebuilds its list from the tape after each change.
 */
#include "app/calculator_window.h"

#include "app/help_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/main_window.h"
#include "app/menu_entry.h"
#include "app/qt_ui.h"
#include "calc/calc_number.h"
#include "calc/calc_pages.h"
#include "calc/shop_formulas.h"
#include "calc/triangle.h"

namespace varnek {

namespace {

// Builds names such as "field3" or "find2"; every later lookup by name depends on this exact form.
QString indexed(const char* name, int n) {
  return QString::fromLatin1(name) + QString::number(n);
}

// Both colour roles are set so one call colours a label's text (WindowText) and a button's caption
// (ButtonText).
void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  w->setPalette(p);
}

// A row of the page: label "label<n>" and field "field<n>".
QLineEdit* addField(QWidget* page, QGridLayout* grid, int n, const QString& caption, const QString& initial) {
  auto* label = new QLabel(caption, page);
  label->setObjectName(indexed("label", n));
  auto* field = new QLineEdit(initial, page);
  field->setObjectName(indexed("field", n));
  field->setAlignment(Qt::AlignRight);
  // The buddy links the label's mnemonic to its field.
  label->setBuddy(field);
  grid->addWidget(label, n, 0);
  grid->addWidget(field, n, 1);
  return field;
}

// Returns null when the page has no "field<n>", and callers use the result unchecked, so n must be
// a row that addField built.
QLineEdit* field(QWidget* page, int n) {
  return page->findChild<QLineEdit*>(indexed("field", n));
}

}  // namespace

TCalculator::TCalculator(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("calculator"));
  setWindowTitle(QStringLiteral("Calculator"));
  m_tabs = new QTabWidget(this);
  // formulas[0] is always added under the literal title "RPM-SFM", and the loop below starts at 1,
  // so the table must have at least one page.
  const auto& formulas = FormulaPages();
  auto add = [this](QWidget* page, const QString& title) {
    page->setObjectName(title);
    m_tabs->addTab(page, title);
  };
  add(formulaPage(formulas[0]), QStringLiteral("RPM-SFM"));
  add(trianglePage(), QStringLiteral("Triangle"));
  for (size_t i = 1; i < formulas.size(); ++i) add(formulaPage(formulas[i]), FromCore(formulas[i].title));
  add(calcPage(), QStringLiteral("Calc"));
  // Page matches the tab text, so this selects the page added as "Calc" as the one shown on
  // opening.
  m_tabs->setCurrentWidget(Page(QStringLiteral("Calc")));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  AttachHelp(this, "IDH_calculator");
}

// Linear search over the tab texts: the first match wins, and null is returned when no tab
// matches.
QWidget* TCalculator::Page(const QString& title) const {
  for (int i = 0; i < m_tabs->count(); ++i) {
    if (m_tabs->tabText(i) == title) return m_tabs->widget(i);
  }
  return nullptr;
}

QWidget* TCalculator::formulaPage(const CalcPage& def) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  for (size_t i = 0; i < def.fields.size(); ++i) {
    addField(page, grid, static_cast<int>(i), FromCore(def.fields[i].caption),
             FromCore(def.fields[i].initial));
  }
  for (const CalcFind& find : def.finds) {
    auto* button = new QPushButton(FromCore(find.caption), page);
    // Each Find button is named after the field it writes and sits in that field's row, in column
    // 2.
    button->setObjectName(indexed("find", find.target));
    grid->addWidget(button, find.target, 2);
    // The lambda keeps references to def and find, so the page table they come from must stay
    // alive for as long as the button can be pressed.
    connect(button, &QPushButton::clicked, this, [this, page, &def, &find] { pressFind(page, def, find); });
  }
  // Only the page titled "RPM-SFM" gets the slider, in the row after its last field.
  if (def.title == "RPM-SFM") addSfmSlider(page, grid, static_cast<int>(def.fields.size()));
  // A stretching empty row below the last used row keeps the rows packed at the top.
  grid->setRowStretch(grid->rowCount(), 1);
  return page;
}

void TCalculator::addSfmSlider(QWidget* page, QGridLayout* grid, int row) {
  grid->addWidget(new QLabel(QStringLiteral("SFM Adjustment"), page), row, 0);
  m_sfmSlider = new QSlider(Qt::Horizontal, page);
  m_sfmSlider->setObjectName(QStringLiteral("sfmAdjustment"));
  m_sfmSlider->setToolTip(QStringLiteral("SFM Adjustment"));
  // Until the SFM field is edited, the slider's range and position are set for a value of 100.
  const SfmSlider start = SfmSliderFor(100);
  m_sfmSlider->setRange(start.minimum, start.maximum);
  m_sfmSlider->setValue(start.position);
  grid->addWidget(m_sfmSlider, row, 1, 1, 2);
  // Fields: 0 Diameter, 1 Surface Feet, 2 RPM.
  QLineEdit* sfm = field(page, 1);
  // After an edit, the range and position are recomputed around the typed value. The blocker stops
  // valueChanged, which would otherwise overwrite the field with the slider value and press Find.
  connect(sfm, &QLineEdit::editingFinished, this, [this, sfm] {
    const SfmSlider s = SfmSliderFor(FieldValue(ToCore(sfm->text())));
    const QSignalBlocker block(m_sfmSlider);
    m_sfmSlider->setRange(s.minimum, s.maximum);
    m_sfmSlider->setValue(s.position);
  });
  // Moving the slider writes its value into field 1 and clicks "find2", the button that writes
  // RPM. Example: slider moved to 250, so the field reads "250" and the RPM is computed again.
  connect(m_sfmSlider, &QSlider::valueChanged, this, [this, page, sfm](int value) {
    sfm->setText(QString::number(value));
    if (auto* rpm = page->findChild<QPushButton*>(indexed("find", 2))) rpm->click();
  });
}

void TCalculator::pressFind(QWidget* page, const CalcPage& def, const CalcFind& find) {
  // Every field's text is collected in row order. PressFind fills texts[find.target], and only
  // that field is written back.
  std::vector<std::string> texts;
  for (size_t i = 0; i < def.fields.size(); ++i)
    texts.push_back(ToCore(field(page, static_cast<int>(i))->text()));
  PressFind(find, texts);
  field(page, find.target)->setText(FromCore(texts[static_cast<size_t>(find.target)]));
  markUsed(page, find.inputs, page->findChild<QAbstractButton*>(indexed("find", find.target)));
}

QWidget* TCalculator::trianglePage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The order here is the index order of Triangle::values used in solveTriangle.
  const char* captions[] = {"Hypotonuse", "Opposite", "Adjacent", "Angle"};
  for (int i = 0; i < 4; ++i) addField(page, grid, i, QString::fromLatin1(captions[i]), QStringLiteral("0"));
  auto* calc = new QPushButton(QStringLiteral("Calc"), page);
  calc->setObjectName(QStringLiteral("calc"));
  grid->addWidget(calc, 4, 1);
  auto* error = new QLabel(page);
  error->setObjectName(QStringLiteral("error"));
  setTextColour(error, Qt::red);
  grid->addWidget(error, 5, 0, 1, 3);
  grid->setRowStretch(6, 1);
  connect(calc, &QPushButton::clicked, this, [this, page] { solveTriangle(page); });
  return page;
}

void TCalculator::solveTriangle(QWidget* page) {
  auto* error = page->findChild<QLabel*>(QStringLiteral("error"));
  // The old message is cleared first so it does not stay after a solve that succeeds.
  error->clear();
  Triangle known;
  for (int i = 0; i < 4; ++i)
    known.values[static_cast<size_t>(i)] = FieldValue(ToCore(field(page, i)->text()));
  const TriangleSolution s = SolveTriangle(known);
  std::vector<int> used;
  for (int i = 0; i < 4; ++i) {
    // Only values that the solver marks as solved are rewritten, with four decimals; the other
    // fields keep the text as typed.
    if (s.solved[static_cast<size_t>(i)]) {
      field(page, i)->setText(FromCore(FormatFixed4(s.triangle.values[static_cast<size_t>(i)])));
    }
    if (s.used[static_cast<size_t>(i)]) used.push_back(i);
  }
  error->setText(FromCore(s.error));
  markUsed(page, used, page->findChild<QAbstractButton*>(QStringLiteral("calc")));
}

QWidget* TCalculator::calcPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  m_list = new QListWidget(page);
  m_list->setObjectName(QStringLiteral("list"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(m_list);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Enter:"), page);
  m_entry = new QLineEdit(page);
  m_entry->setObjectName(QStringLiteral("entry"));
  label->setBuddy(m_entry);
  row->addWidget(label);
  row->addWidget(m_entry);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto button = [page, buttons](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromLatin1(caption), page);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, Return in the entry reaches only returnPressed and does not also press
    // a button as the dialog's default.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* calc = button("Calc", "calc");
  QPushButton* clear = button("Clear", "clear");
  QPushButton* copy = button("Copy", "copy");
  layout->addLayout(buttons);
  connect(calc, &QPushButton::clicked, this, &TCalculator::enterCalc);
  connect(m_entry, &QLineEdit::returnPressed, this, &TCalculator::enterCalc);
  connect(clear, &QPushButton::clicked, this, [this] {
    m_tape.Clear();
    showTape();
  });
  // The list rows match the tape's lines one for one because showTape rebuilds the list from them,
  // so selected row indices can be passed to the tape directly.
  connect(copy, &QPushButton::clicked, this, [this] {
    std::vector<int> rows;
    for (int i = 0; i < m_list->count(); ++i) {
      if (m_list->item(i)->isSelected()) rows.push_back(i);
    }
    QApplication::clipboard()->setText(FromCore(m_tape.CopyText(rows)));
  });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // A double-click loads the entry text taken from that line back into the entry field.
    m_entry->setText(FromCore(CalcTape::EntryFromLine(ToCore(item->text()))));
  });
  return page;
}

void TCalculator::enterCalc() {
  // Enter reports whether the tape changed, and the list is rebuilt only then. In both cases the
  // text stays selected and focused, ready to be overwritten.
  if (m_tape.Enter(ToCore(m_entry->text()))) showTape();
  m_entry->selectAll();
  m_entry->setFocus();
}

void TCalculator::showTape() {
  // The list is rebuilt from scratch, so it never keeps lines the tape no longer has.
  m_list->clear();
  for (const std::string& line : m_tape.lines()) m_list->addItem(FromCore(line));
  // The list scrolls to its end, so that its last lines show.
  m_list->scrollToBottom();
}

void TCalculator::markUsed(QWidget* page, const std::vector<int>& used, QAbstractButton* pressed) {
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (!label->objectName().startsWith(QStringLiteral("label"))) continue;
    // mid(5) drops "label" to get the row: "label2" gives 2, which is red when 2 is among the used
    // inputs. Labels whose names do not start with "label", such as "error" and the unnamed slider
    // caption, are skipped.
    const int n = label->objectName().mid(5).toInt();
    const bool red = std::find(used.begin(), used.end(), n) != used.end();
    setTextColour(label, red ? Qt::red : Qt::black);
  }
  // Every button on the page, the pressed one excepted, goes black, so only the latest press stays
  // marked.
  for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
    setTextColour(button, button == pressed ? Qt::red : Qt::black);
  }
}

CalculatorCommands::CalculatorCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("calculatorCommands"));
  // When no menu entry is returned, nothing is connected and the menu cannot open the calculator.
  if (QAction* action = EnableMenuEntry(window, QStringLiteral("CA&M"), QStringLiteral("Calc&ulator..."),
                                        QStringLiteral("actionCalculator"))) {
    connect(action, &QAction::triggered, this, &CalculatorCommands::Open);
  }
}

TCalculator* CalculatorCommands::Open() {
  // One dialog, parented to the window, is made on first use. Later calls show it again with its
  // fields and tape as they were left.
  if (m_calculator == nullptr) m_calculator = new TCalculator(&m_window);
  m_calculator->show();
  m_calculator->raise();
  m_calculator->activateWindow();
  return m_calculator;
}

}  // namespace varnek
