// The configuration dialog's composite controls: the lists with "Add" and "Delete", the list of
// numbered entries with its one edit field, the colour buttons and the font buttons.
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/configuration_dialog.h"
#include "app/qt_ui.h"
#include "base/text.h"
#include "prefs/shell.h"
#include "render/qt_colour.h"

namespace varnek {

namespace {

// Object names take the form "cfg_<key>_<item><part>", so every control of a field can be told
// apart by name; for key "Tools", item 2 and part "_add" this gives "cfg_Tools_2_add".
QString controlName(const ConfigField& field, const char* part = "") {
  return QStringLiteral("cfg_%1_%2%3").arg(FromCore(field.key)).arg(field.item).arg(QLatin1String(part));
}

// A font from the font field's text "name,size,bold,italic,underline,strike-out".
QFont fontOf(const std::string& text) {
  // Items are counted from 1 here, with the family name first; a size that does not parse falls
  // back to 12, any size below 1 becomes 1, and each flag is set only by the exact text "1".
  QFont font(FromCore(ListItem(text, 1)));
  font.setPointSize(std::max(1, ParseInt(ListItem(text, 2), 12)));
  font.setBold(ListItem(text, 3) == "1");
  font.setItalic(ListItem(text, 4) == "1");
  font.setUnderline(ListItem(text, 5) == "1");
  font.setStrikeOut(ListItem(text, 6) == "1");
  return font;
}

// Writes the same six items fontOf reads, so a font survives the round trip; a bold 10-point
// "Mono" gives "Mono,10,1,0,0,0", and a pixel-sized font, whose pointSize() is -1, is stored with
// size 1.
std::string fontText(const QFont& font) {
  const auto flag = [](bool on) { return on ? ",1" : ",0"; };
  return ToCore(font.family()) + "," + std::to_string(std::max(1, font.pointSize())) + flag(font.bold()) +
         flag(font.italic()) + flag(font.underline()) + flag(font.strikeOut());
}

// The stored form of a colour: 0x00BBGGRR.
int storedColourValue(const QColor& c) {
  // Red goes in the low byte and blue in the third: red 255, green 128 and blue 0 give 0x0080FF,
  // which is 33023.
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace

// A null picker is replaced by the platform dialog, so SetPickers(nullptr, nullptr) restores the
// defaults. The default colour picker gives an invalid QColor on cancel; the default font picker
// changes `chosen` only when the user confirms.
void TConfiguration::SetPickers(ColourPicker colour, FontPicker font) {
  m_pickColour = colour ? std::move(colour) : [](QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent);
  };
  m_pickFont = font ? std::move(font) : [](QWidget* parent, QFont& chosen) {
    bool ok = false;
    const QFont picked = QFontDialog::getFont(&ok, chosen, parent);
    if (ok) chosen = picked;
    return ok;
  };
}

// Controls are matched by the field's address, not its key, so every control bound to this table
// entry is redrawn from the working copy.
void TConfiguration::refreshField(const ConfigField& field) {
  for (const FieldControl& c : m_controls)
    if (c.field == &field) showValue(c);
}

// Only the list widget is registered as the field's control, which lets showValue recognise it by
// type; Add and Delete rewrite the stored list text in m_copy and then redraw.
QWidget* TConfiguration::makeList(const ConfigField& field, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* list = new QListWidget(box);
  list->setObjectName(controlName(field));
  list->setMinimumWidth(120);
  list->setMaximumHeight(110);
  auto* typed = new QLineEdit(box);
  typed->setObjectName(controlName(field, "_item"));
  typed->setMaxLength(6);
  auto* add = new QPushButton(QStringLiteral("Add"), box);
  add->setObjectName(controlName(field, "_add"));
  auto* remove = new QPushButton(QStringLiteral("Delete"), box);
  remove->setObjectName(controlName(field, "_delete"));
  grid->addWidget(list, 0, 0, 3, 1);
  grid->addWidget(typed, 0, 1);
  grid->addWidget(add, 1, 1);
  grid->addWidget(remove, 2, 1);
  m_controls.push_back({&field, list});
  showValue(m_controls.back());
  connect(add, &QPushButton::clicked, this, [this, &field, typed] {
    std::vector<std::string> items = ConfigListItems(m_copy.Value(field));
    // An upper-case field takes the typed text in capitals.
    const QString text = field.upperCase ? typed->text().toUpper() : typed->text();
    // The field is emptied for the next item; an item the list holds already is not added twice.
    typed->clear();
    // When AddConfigListItem adds nothing, the working copy is left as it was.
    if (!AddConfigListItem(items, ToCore(text), field.sorted)) return;
    m_copy.SetValue(field, ConfigListText(items));
    refreshField(field);
  });
  // Return in the item field acts as a click on Add.
  connect(typed, &QLineEdit::returnPressed, add, &QPushButton::click);
  connect(remove, &QPushButton::clicked, this, [this, &field, list] {
    std::vector<std::string> items = ConfigListItems(m_copy.Value(field));
    const int row = list->currentRow();
    // With no selected row there is nothing to delete.
    if (row < 0) return;
    // The list shows a sorted list in order: the selected item is found by its text.
    const auto at = std::find(items.begin(), items.end(), ToCore(list->item(row)->text()));
    if (at == items.end()) return;
    items.erase(at);
    m_copy.SetValue(field, ConfigListText(items));
    refreshField(field);
    // The selection stays on the same row, or moves up to the new last row when the last item
    // went; an emptied list gets row -1, which means no selection.
    list->setCurrentRow(std::min(row, list->count() - 1));
  });
  return box;
}

// All fields of one row share one list, one list row per field, with FieldControl::entry giving
// that row; the single edit field below edits whichever entry is selected, and its caption is the
// row's name.
QWidget* TConfiguration::makeEntries(const std::vector<const ConfigField*>& row, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* list = new QListWidget(box);
  list->setObjectName(QStringLiteral("entryList"));
  list->setMinimumWidth(360);
  layout->addWidget(list);
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(FromCore(row.front()->row), box));
  auto* edit = new QLineEdit(box);
  edit->setObjectName(QStringLiteral("entryItem"));
  line->addWidget(edit);
  layout->addLayout(line);
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    // Empty list rows are added first so that showValue can fill each one through showListValue's
    // entry branch.
    list->addItem(QString());
    m_controls.push_back({row[static_cast<size_t>(i)], list, i});
    showValue(m_controls.back());
  }
  // The edit field shows and edits the selected entry.
  connect(list, &QListWidget::currentRowChanged, this, [this, row, edit](int r) {
    // While m_filling is set, the edit's textChanged handler does not write the text being loaded
    // back into the copy.
    m_filling = true;
    edit->setText(r >= 0 ? FromCore(m_copy.Value(*row[static_cast<size_t>(r)])) : QString());
    m_filling = false;
  });
  connect(edit, &QLineEdit::textChanged, this, [this, row, list](const QString& text) {
    const int r = list->currentRow();
    if (m_filling || r < 0) return;
    m_copy.SetValue(*row[static_cast<size_t>(r)], ToCore(text));
    refreshField(*row[static_cast<size_t>(r)]);
  });
  // Selecting the first row fills the edit field with the first entry.
  list->setCurrentRow(0);
  return box;
}

// An entry fills only its own list row, with its label followed by its value. A whole list field
// is rebuilt from the stored text, sorted first when the field is sorted, so the rows need not
// follow the stored order.
void TConfiguration::showListValue(const FieldControl& c, QListWidget* list, const QString& value) {
  if (c.entry >= 0) {
    list->item(c.entry)->setText(FromCore(c.field->label) + value);
    return;
  }
  std::vector<std::string> items = ConfigListItems(ToCore(value));
  if (c.field->sorted) SortConfigList(items);
  list->clear();
  for (const std::string& item : items) list->addItem(FromCore(item));
}

QWidget* TConfiguration::makeColourButton(const ConfigField& field, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(controlName(field));
  button->setIconSize(QSize(32, 16));
  m_controls.push_back({&field, button});
  showValue(m_controls.back());
  connect(button, &QPushButton::clicked, this, [this, &field, button] {
    // The button's "colour" property, set by showColour, holds the colour on show and is the
    // chooser's starting colour; an invalid result means the user cancelled.
    const QColor picked = m_pickColour(this, button->property("colour").value<QColor>());
    if (!picked.isValid()) return;
    m_copy.SetValue(field, std::to_string(storedColourValue(picked)));
    refreshField(field);
  });
  return button;
}

void TConfiguration::showColour(QWidget* button, const ConfigField& field, const QString& value) {
  // The background's numbers 0 to 3 stand for its four standard colours.
  const int stored = ParseInt(ToCore(value), 0);
  // Any other colour field's number goes to StoredColour.
  const QColor colour =
      field.key == "BackGroundColor" ? RgbColour(BackgroundRgb(stored)) : StoredColour(stored);
  QPixmap swatch(32, 16);
  swatch.fill(colour);
  // The painter is a temporary, so painting ends before the pixmap becomes the icon; the outline
  // at 31 by 15 stays inside the 32 by 16 swatch.
  QPainter(&swatch).drawRect(0, 0, 31, 15);
  static_cast<QPushButton*>(button)->setIcon(QIcon(swatch));
  button->setProperty("colour", colour);
}

QWidget* TConfiguration::makeFontButton(const ConfigField& field, QWidget* parent) {
  auto* button = new QPushButton(FromCore(field.label), parent);
  button->setObjectName(controlName(field));
  m_controls.push_back({&field, button});
  showValue(m_controls.back());
  connect(button, &QPushButton::clicked, this, [this, &field] {
    // The chooser starts from the stored font text; when it is cancelled the working copy is left
    // as it was.
    QFont font = fontOf(m_copy.Value(field));
    if (!m_pickFont(this, font)) return;
    m_copy.SetValue(field, fontText(font));
    refreshField(field);
  });
  return button;
}

}  // namespace varnek
