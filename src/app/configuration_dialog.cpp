/*
 * Builds one tab per configuration page from the configuration table, with one control per field,
 * and binds each control to the working copy of the machine record in m_copy. Each control is kept
 * in m_controls with its field. showValue fills a control from the copy while m_filling is set;
 * the control's change handler writes back into the copy only when m_filling is clear. "&Save" and
 * "&Temporary" pass the copy's result to the Apply callback and close only when it returns true,
 * while Cancel discards the copy. Refresh rebuilds the copy from a new record and refills every
 * control.
 */
#include "app/configuration_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/help_window.h"
#include "app/qt_ui.h"
#include "base/text.h"
#include "format/machine_values.h"

namespace varnek {

namespace {

// Gives the same form of name as the controls' helper with no part, for example "cfg_Views_1".
QString controlName(std::string_view key, int item) {
  return QStringLiteral("cfg_%1_%2").arg(FromCore(key)).arg(item);
}

// Fields that stand on one line of a page share their row.
std::vector<std::vector<const ConfigField*>> rowsOf(std::string_view page) {
  // Only neighbouring fields with the same row caption share a row; a field that repeats an
  // earlier row caption after a different one starts a new row, so the table's order decides the
  // grouping.
  std::vector<std::vector<const ConfigField*>> rows;
  for (const ConfigField& f : ConfigurationFields()) {
    if (f.page != page) continue;
    if (rows.empty() || rows.back().front()->row != f.row) rows.emplace_back();
    rows.back().push_back(&f);
  }
  return rows;
}

}  // namespace

TConfiguration::TConfiguration(QWidget* parent, const MachineFormat& format, const std::string& userDataDir,
                               const std::string& machineFile, Apply apply, CurrentView currentView)
    : QDialog(parent),
      m_copy(format, userDataDir),
      m_userDataDir(userDataDir),
      m_apply(std::move(apply)),
      m_currentView(std::move(currentView)) {
  setObjectName(QStringLiteral("TConfiguration"));
  // Installs the platform colour and font dialogs; tests may replace them later with SetPickers.
  SetPickers(nullptr, nullptr);
  setWindowTitle(QStringLiteral("Configuration - ") + FromCore(FileNamePart(machineFile)));
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabWidget(this);
  layout->addWidget(m_tabs);
  for (std::string_view page : ConfigurationPages()) buildPage(page);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* save = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
  QPushButton* temporary = buttons->addButton(QStringLiteral("&Temporary"), QDialogButtonBox::ApplyRole);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
  save->setObjectName(QStringLiteral("buttonSave"));
  temporary->setObjectName(QStringLiteral("buttonTemporary"));
  // Help shows the topic of the page on view.
  connect(help, &QPushButton::clicked, this,
          [this] { ShowHelp(this, ConfigurationHelpTopic(ToCore(CurrentPage()))); });
  // Save and Temporary both go through finish; Cancel rejects without applying anything.
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  connect(temporary, &QPushButton::clicked, this, [this] { Temporary(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(720, 560);
}

void TConfiguration::buildPage(std::string_view page) {
  auto* scroll = new QScrollArea(m_tabs);
  scroll->setWidgetResizable(true);
  auto* content = new QWidget(scroll);
  auto* grid = new QGridLayout(content);
  int r = 0;
  for (const auto& row : rowsOf(page)) {
    // A row is "alone" when it has a single field whose label equals the row caption; such a field
    // gets no label beside its control, so the caption is not shown twice.
    const bool alone = row.size() == 1 && row.front()->label == row.front()->row;
    // A check box and a list of entries carry their own captions.
    const FieldKind kind = row.front()->kind;
    if (!(alone && kind == FieldKind::Check) && kind != FieldKind::Entry)
      grid->addWidget(new QLabel(FromCore(row.front()->row), content), r, 0);
    auto* line = new QHBoxLayout;
    if (kind == FieldKind::Entry) {
      line->addWidget(makeEntries(row, content));
    } else {
      for (const ConfigField* f : row) {
        // Check boxes and font buttons show their label themselves; every other field in a shared
        // row gets its label in front of it.
        if (!alone && f->kind != FieldKind::Check && f->kind != FieldKind::Font)
          line->addWidget(new QLabel(FromCore(f->label), content));
        line->addWidget(makeControl(*f, content));
      }
    }
    line->addStretch();
    grid->addLayout(line, r++, 1);
  }
  addExtras(page, content);
  // Stretching the row after the last one keeps the rows at the top of a tall page.
  grid->setRowStretch(grid->rowCount(), 1);
  scroll->setWidget(content);
  m_tabs->addTab(scroll, FromCore(page));
}

// List, colour and font controls are built and registered by their own helpers; the remaining
// kinds are registered at the end of this method.
QWidget* TConfiguration::makeControl(const ConfigField& field, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (field.kind) {
    case FieldKind::List:
      return makeList(field, parent);
    case FieldKind::Colour:
      return makeColourButton(field, parent);
    case FieldKind::Font:
      return makeFontButton(field, parent);
    case FieldKind::Entry:
      return nullptr;  // entries stand in their row's list
    case FieldKind::Check: {
      auto* box = new QCheckBox(FromCore(field.label), parent);
      connect(box, &QCheckBox::toggled, this, [this, &field](bool on) {
        if (!m_filling) m_copy.SetValue(field, on ? "1" : "0");
      });
      widget = box;
      break;
    }
    case FieldKind::Choice: {
      auto* combo = new QComboBox(parent);
      // Each item shows its caption and carries the stored text as data, which is what gets
      // written to the copy.
      for (const FieldChoice& c : field.choices) combo->addItem(FromCore(c.caption), FromCore(c.stored));
      connect(combo, &QComboBox::currentIndexChanged, this, [this, &field, combo](int) {
        if (!m_filling) m_copy.SetValue(field, ToCore(combo->currentData().toString()));
      });
      widget = combo;
      break;
    }
    case FieldKind::Edit:
    case FieldKind::Folder: {
      auto* edit = new QLineEdit(parent);
      if (field.maxLength > 0) edit->setMaxLength(field.maxLength);
      // Folders get 320 pixels, one-character fields 30 and all others 90.
      edit->setMinimumWidth(field.kind == FieldKind::Folder ? 320 : field.maxLength == 1 ? 30 : 90);
      connect(edit, &QLineEdit::textChanged, this, [this, &field, edit](const QString& text) {
        if (m_filling) return;
        // Lower-case input in an upper-case field is rewritten in capitals with the cursor kept in
        // place; the copy is written on the second pass, once the text already matches its
        // upper-case form.
        if (field.upperCase && text != text.toUpper()) {
          const int at = edit->cursorPosition();
          edit->setText(text.toUpper());  // comes back here with the upper-case text
          edit->setCursorPosition(at);
          return;
        }
        m_copy.SetValue(field, ToCore(text));
      });
      widget = edit;
      break;
    }
  }
  widget->setObjectName(controlName(field.key, field.item));
  m_controls.push_back({&field, widget});
  showValue(m_controls.back());
  if (field.kind != FieldKind::Folder) return widget;
  // A folder has a button that opens a folder chooser beside its field.
  auto* box = new QWidget(parent);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  // The line edit moves into the box, but m_controls still holds the line edit, so Control and
  // showValue reach the edit, not the box.
  widget->setParent(box);
  line->addWidget(widget);
  auto* browse = new QToolButton(box);
  browse->setText(QStringLiteral("..."));
  auto* edit = static_cast<QLineEdit*>(widget);
  connect(browse, &QToolButton::clicked, this, [this, edit] {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Folder"), edit->text());
    // A cancelled chooser gives an empty string and changes nothing; a chosen folder gets a
    // trailing slash, and setText writes it to the copy through textChanged.
    if (!folder.isEmpty()) edit->setText(folder + QLatin1Char('/'));
  });
  line->addWidget(browse);
  return box;
}

void TConfiguration::addExtras(std::string_view page, QWidget* content) {
  auto* grid = static_cast<QGridLayout*>(content->layout());
  // r is the first row after the field rows. Extra buttons go in column 1 of that row, and the
  // Views page's two folder labels span both columns in the two rows below it.
  const int r = grid->rowCount();
  auto* line = new QHBoxLayout;
  auto button = [this, content, line](const char* caption, std::function<void()> action) {
    auto* b = new QPushButton(QString::fromLatin1(caption), content);
    b->setObjectName(QStringLiteral("button") + QString::fromLatin1(caption));
    connect(b, &QPushButton::clicked, this, std::move(action));
    line->addWidget(b);
    return b;
  };
  if (page == "Plotting") {
    button("Check", [this] { checkPlotSpeed(); });
  } else if (page == "Views") {
    button("Current", [this] {
      // Fills Views items 1 to 3 with the view's angles through setField; the button is disabled
      // when no CurrentView was given.
      const std::array<double, 3> angles = m_currentView();
      for (int i = 0; i < 3; ++i)
        setField("Views", i + 1, FromCore(FormatPlain(angles[static_cast<size_t>(i)])));
    })->setEnabled(m_currentView != nullptr);
    button("Default", [this] {
      static constexpr const char* kDefault[3] = {"-70", "0", "-20"};
      for (int i = 0; i < 3; ++i) setField("Views", i + 1, QString::fromLatin1(kDefault[i]));
    });
    grid->addWidget(new QLabel(QStringLiteral("User Data: ") + FromCore(m_userDataDir), content), r + 1, 0, 1,
                    2);
    grid->addWidget(new QLabel(QStringLiteral("Install: ") + QCoreApplication::applicationDirPath(), content),
                    r + 2, 0, 1, 2);
  } else if (page == "Tools") {
    // Links the external CAD program; an answer of 1 closes the dialog.
    button("Link AutoCad", [this] {
      // Without a LinkCad callback the button does nothing.
      if (m_linkCad && m_linkCad(m_copy.Result()) == 1.0) reject();
    })->setObjectName(QStringLiteral("buttonLinkAutoCad"));
  } else if (page == "Toolbox") {
    // The state label exists only on the Toolbox page; until it is made, showPreProcessorState
    // does nothing.
    m_preProcessorState = new QLabel(content);
    m_preProcessorState->setObjectName(QStringLiteral("preProcessorState"));
    line->addWidget(m_preProcessorState);
    showPreProcessorState();
  }
  line->addStretch();
  grid->addLayout(line, r, 1);
}

// Lists, both whole lists and entries, are recognised by widget type; colour and font controls are
// both push buttons, so they are told apart by field kind. A font shows its stored text only as a
// tooltip.
void TConfiguration::showValue(const FieldControl& c) {
  const QString value = FromCore(m_copy.Value(*c.field));
  m_filling = true;
  if (auto* list = qobject_cast<QListWidget*>(c.widget)) {
    showListValue(c, list, value);
  } else if (c.field->kind == FieldKind::Colour) {
    showColour(c.widget, *c.field, value);
  } else if (c.field->kind == FieldKind::Font) {
    c.widget->setToolTip(value);
  } else if (auto* box = qobject_cast<QCheckBox*>(c.widget)) {
    box->setChecked(value == QStringLiteral("1"));
  } else if (auto* combo = qobject_cast<QComboBox*>(c.widget)) {
    // The combo box is matched on stored value, not caption.
    int index = combo->findData(value);
    if (index < 0) {
      // A value the file holds but the dialog does not offer stays as it is.
      combo->addItem(value, value);
      index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
  } else if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
    edit->setText(value);
  }
  m_filling = false;
}

void TConfiguration::setField(std::string_view key, int item, const QString& text) {
  // Only line edits are set, and a missing control is ignored; because m_filling is clear, setText
  // also writes the text into the copy.
  if (auto* edit = qobject_cast<QLineEdit*>(Control(key, item))) edit->setText(text);
}

void TConfiguration::Refresh(const MachineFormat& format) {
  m_copy = ConfigurationCopy(format, m_userDataDir);
  for (const FieldControl& c : m_controls) showValue(c);
  // The entry field shows the selected entry's new text.
  if (auto* entries = findChild<QListWidget*>(QStringLiteral("entryList"))) {
    const int row = entries->currentRow();
    // Clearing the selection first makes the restore a real change, so currentRowChanged fires and
    // reloads the edit field.
    entries->setCurrentRow(-1);
    entries->setCurrentRow(row);
  }
  showPreProcessorState();
}

void TConfiguration::ShowPage(std::string_view page) {
  for (int i = 0; i < m_tabs->count(); ++i)
    if (m_tabs->tabText(i) == FromCore(page)) m_tabs->setCurrentIndex(i);
}

QString TConfiguration::CurrentPage() const {
  return m_tabs->tabText(m_tabs->currentIndex());
}

QWidget* TConfiguration::Control(std::string_view key, int item) const {
  for (const FieldControl& c : m_controls)
    if (c.field->key == key && c.field->item == item) return c.widget;
  return nullptr;
}

void TConfiguration::finish(bool save) {
  // Without an Apply callback, or when it returns false, the dialog stays open with its edits.
  if (m_apply && m_apply(m_copy.Result(), save)) {
    showPreProcessorState();
    accept();
  }
}

void TConfiguration::SetPreProcessorState(std::function<bool()> loaded) {
  m_preProcessorLoaded = std::move(loaded);
  showPreProcessorState();
}

void TConfiguration::showPreProcessorState() {
  if (m_preProcessorState == nullptr) return;
  // With no callback given, the state reads "Not Loaded".
  const bool loaded = m_preProcessorLoaded && m_preProcessorLoaded();
  m_preProcessorState->setText(loaded ? QStringLiteral("Loaded") : QStringLiteral("Not Loaded"));
}

void TConfiguration::checkPlotSpeed() {
  // A measure of the computer's speed: an empty counting loop of 100,000 times 1,000 steps.
  QElapsedTimer timer;
  timer.start();
  volatile long count = 0;
  // The volatile counter keeps the empty loop from being optimised away.
  for (long i = 0; i < 100000L * 1000L; ++i) count = count + 1;
  const double ms = std::max<double>(1.0, static_cast<double>(timer.elapsed()));
  // The factor is 7 / (ms / 5000), which is 35000 / ms rounded: 5000 ms gives 7 and 2500 ms gives
  // 14. A time under 1 ms counts as 1, which avoids a division by zero and gives 35000.
  setField("PlotSpeedFactor", 0, QString::number(std::lround(7.0 / (ms / 5000.0))));
}

}  // namespace varnek
