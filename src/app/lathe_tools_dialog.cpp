/*
 * Builds the Lathe Tools dialog over a ToolCatalogue read from the tool folder. Each tree item
 * stores its catalogue category and tool indices in two data roles, so selection, edits and
 * printing map items back to m_catalogue whatever order the sorted tree shows. Choosing a tool
 * fills the fields, checks its orientation button and previews its drawing. The maintenance
 * buttons change m_catalogue and then rebuild the tree. Accept writes the catalogue only when it
 * changed, then applies the named tool to the current turret and hands its shape to the host.
 */
#include "app/lathe_tools_dialog.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/dialogs.h"
#include "app/qt_ui.h"
#include "app/tool_pictures.h"
#include "base/text.h"
#include "cadfiles/tool_library.h"
#include "engine/context.h"
#include "files/paths.h"
#include "print/tool_picture.h"

namespace varnek {

namespace {

// Category items store tool index -1 under kToolRole; tool items store their index within the
// category.
constexpr int kCategoryRole = Qt::UserRole;
constexpr int kToolRole = Qt::UserRole + 1;
// Orientation buttons run from 1 to this count and are laid out in rows of six.
constexpr int kOrientations = 12;

// Strips leading spaces here and trailing ones through TrimRight; for example "  a.cdl " becomes
// "a.cdl".
std::string trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(TrimRight(text));
}

QString plainText(double value) {
  return FromCore(FormatPlain(value));
}

}  // namespace

// ---- Preview ------------------------------------------------------------------------------------

ToolPreview::ToolPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("toolPreview"));
  setMinimumSize(200, 160);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void ToolPreview::Show(const ToolDrawing* drawing, bool vertical) {
  // A null drawing blanks the preview but keeps the last copy; only m_shown decides whether
  // anything is painted.
  m_shown = drawing != nullptr;
  if (drawing != nullptr) m_drawing = *drawing;
  m_vertical = vertical;
  update();
}

void ToolPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!m_shown) return;
  // The drawing is fitted into the widget inset by 10 pixels on each side.
  DrawToolDrawing(painter, m_drawing, QRectF(rect()).adjusted(10, 10, -10, -10), false, 1.0, true);
  if (m_vertical) {
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 14), QStringLiteral("Vertical Lathe Orientation"));
  }
}

// ---- Dialog -------------------------------------------------------------------------------------

TLathe_Tools::TLathe_Tools(Context& ctx, Dialogs& dialogs, Host host, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_dialogs(dialogs), m_host(std::move(host)) {
  setObjectName(QStringLiteral("latheTools"));
  setWindowTitle(QStringLiteral("Lathe Tools"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QGridLayout(this);

  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("toolTree"));
  m_tree->setHeaderHidden(true);
  // Sorting moves items away from catalogue order, which is why every item carries its own indices
  // instead of relying on its row.
  m_tree->setSortingEnabled(true);
  m_tree->sortByColumn(0, Qt::AscendingOrder);
  // itemChosen ignores a null item and category items.
  connect(m_tree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { itemChosen(item); });
  layout->addWidget(m_tree, 0, 0, 3, 1);

  auto* previewBox = new QVBoxLayout;
  m_preview = new ToolPreview(this);
  previewBox->addWidget(m_preview, 1);
  auto* figures = new QHBoxLayout;
  m_radius = new QLabel(QStringLiteral("Rad:"), this);
  m_width = new QLabel(QStringLiteral("Width:"), this);
  m_angle = new QLabel(QStringLiteral("Angle:"), this);
  for (QLabel* l : {m_radius, m_width, m_angle}) figures->addWidget(l);
  previewBox->addLayout(figures);
  m_name = new QLabel(this);
  m_name->setObjectName(QStringLiteral("toolName"));
  previewBox->addWidget(m_name);
  layout->addLayout(previewBox, 0, 1);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Descrip.:"), this), 0, 0);
  m_description = new QLineEdit(this);
  m_description->setObjectName(QStringLiteral("description"));
  fields->addWidget(m_description, 0, 1);
  auto* fileButton = new QToolButton(this);
  fileButton->setText(QStringLiteral("File Name:"));
  fileButton->setToolTip(QStringLiteral("Load Tool"));
  connect(fileButton, &QToolButton::clicked, this, [this] { askFile(); });
  fields->addWidget(fileButton, 1, 0);
  m_file = new QLineEdit(this);
  m_file->setObjectName(QStringLiteral("fileName"));
  fields->addWidget(m_file, 1, 1);
  layout->addLayout(fields, 1, 1);

  auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
  auto* orientationGrid = new QGridLayout(orientationBox);
  m_orientations = new QButtonGroup(this);
  m_orientations->setExclusive(true);
  // Button ids equal the orientation numbers, so checkedId gives the orientation directly. For
  // example n = 7 goes to row (7-1)/6 = 1, column (7-1)%6 = 0.
  for (int n = 1; n <= kOrientations; ++n) {
    auto* b = new QToolButton(orientationBox);
    b->setObjectName(QStringLiteral("orientation%1").arg(n));
    b->setText(QString::number(n));
    b->setToolTip(QString::number(n));
    b->setIcon(QIcon(OrientationPicture(n)));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setCheckable(true);
    m_orientations->addButton(b, n);
    orientationGrid->addWidget(b, (n - 1) / 6, (n - 1) % 6);
  }
  layout->addWidget(orientationBox, 2, 1);

  auto* buttons = new QHBoxLayout;
  // An empty handler would leave its button disabled; every button below is given a handler.
  auto add = [this, buttons](const char* caption, const char* name, std::function<void()> handler) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    if (handler) {
      connect(b, &QPushButton::clicked, this, std::move(handler));
    } else {
      b->setEnabled(false);
    }
    buttons->addWidget(b);
    return b;
  };
  add("Update", "update", [this] { Update(); });
  add("Add New", "addNew", [this] { AddNew(); });
  add("View", "view", [this] { View(); });
  add("Remove", "remove", [this] { RemoveSelected(); });
  add("New Category", "newCategory", [this] { askCategory(); });
  // "Delete" runs the same removal as "Remove".
  add("Delete", "delete", [this] { RemoveSelected(); });
  add("Print Editor List", "printEditorList", [this] { PrintEditorList(); });
  add("Print Catalog", "printCatalog", [this] { PrintCatalogue(); });
  QPushButton* insert = add("Insert", "insertToEditor", [this] { InsertToEditor(); });
  insert->setToolTip(QStringLiteral("Insert to Editor"));
  QPushButton* ok = add("OK", "ok", [this] { Accept(); });
  // With autoDefault off on all buttons, Enter in a field triggers OK rather than whichever button
  // last had focus.
  ok->setDefault(true);
  layout->addLayout(buttons, 3, 0, 1, 2);
  // Files dropped on the preview are previewed, on the tree added as tools.
  for (QWidget* target : {static_cast<QWidget*>(m_preview), m_tree->viewport()}) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
  }
  // The catalogue is read once all widgets exist, because fillTree writes into the tree.
  Reload();
}

bool TLathe_Tools::eventFilter(QObject* watched, QEvent* event) {
  const bool preview = watched == m_preview, tree = watched == m_tree->viewport();
  // Events of any other watched object go to the normal handling.
  if (!preview && !tree) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDropEvent*>(event);
    // A drag without URLs is left to the target's own handling instead of being accepted.
    if (!drag->mimeData()->hasUrls()) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() != QEvent::Drop) return QDialog::eventFilter(watched, event);
  auto* drop = static_cast<QDropEvent*>(event);
  std::vector<std::string> files;
  for (const QUrl& url : drop->mimeData()->urls())
    if (url.isLocalFile()) files.push_back(ToCore(url.toLocalFile()));
  // A drop with no local files is left unhandled.
  if (files.empty()) return false;
  drop->acceptProposedAction();
  if (preview) {
    // Only the first dropped file is used on the preview.
    DropOnPreview(files.front());
  } else {
    // The item under the drop point picks the category; dropping on empty space falls back to the
    // selected item.
    DropOnTree(files, m_tree->itemAt(drop->position().toPoint()));
  }
  return true;
}

std::string TLathe_Tools::fileFieldName(const std::string& path) const {
  // A drawing of the tool folder is named without its folder, as the catalogue names it.
  if (FolderPart(path) == ToolFolder(m_ctx)) return std::string(FileNamePart(path));
  return path;
}

void TLathe_Tools::DropOnPreview(const std::string& path) {
  m_file->setText(FromCore(fileFieldName(path)));
  View();
}

int TLathe_Tools::DropOnTree(const std::vector<std::string>& paths, const QTreeWidgetItem* at) {
  // The category of the entry under the drop, else of the selected entry.
  int category = -1, tool = 0;
  if (at != nullptr) {
    // Dropping onto a category or onto one of its tools both pick that category.
    category = at->data(0, kCategoryRole).toInt();
  } else if (!selected(category, tool)) {
    return 0;
  }
  // An index outside the catalogue adds nothing and returns 0.
  if (category < 0 || static_cast<size_t>(category) >= m_catalogue.categories.size()) return 0;
  int added = 0;
  for (const std::string& path : paths) {
    // The description is the file's name without its extension.
    std::string description(FileNamePart(path));
    // The dot > 0 test keeps a name such as ".cdl" whole. "bore.cdl" becomes "bore", and "a.b.cdl"
    // becomes "a.b".
    if (const size_t dot = description.rfind('.'); dot != std::string::npos && dot > 0)
      description.resize(dot);
    // AddTool can refuse a tool; only the accepted ones are counted.
    if (m_catalogue.AddTool(static_cast<size_t>(category), {description, orientation(), fileFieldName(path)}))
      ++added;
  }
  // The tree is rebuilt only when something was added, which also clears the current item.
  if (added > 0) fillTree();
  return added;
}

std::string TLathe_Tools::cataloguePath() const {
  const std::string& name = m_ctx.format.toolLibName;
  // A library name with its own folder is used as given; otherwise it is looked up in the tool
  // folder.
  return HasFolder(name) ? name : ToolFolder(m_ctx) + name;
}

void TLathe_Tools::Reload() {
  ReadToolCatalogue(cataloguePath(), m_catalogue);  // a missing catalogue leaves the tree empty
  fillTree();
}

void TLathe_Tools::fillTree() {
  // clear deletes every item, including the current one, so the fields keep their old text until
  // something is chosen again.
  m_tree->clear();
  for (size_t c = 0; c < m_catalogue.categories.size(); ++c) {
    const CatalogueCategory& category = m_catalogue.categories[c];
    auto* top = new QTreeWidgetItem(m_tree, QStringList(FromCore(category.name)));
    // A category whose picture has no pixmap gets no icon.
    if (const QPixmap picture = CategoryPicture(category.picture); !picture.isNull())
      top->setIcon(0, QIcon(picture));
    top->setData(0, kCategoryRole, static_cast<int>(c));
    top->setData(0, kToolRole, -1);
    for (size_t t = 0; t < category.tools.size(); ++t) {
      auto* item = new QTreeWidgetItem(top, QStringList(FromCore(category.tools[t].description)));
      const int orientation = category.tools[t].orientation;
      // An orientation outside 1 to 12, such as 0 for none, gets no icon.
      if (orientation >= 1 && orientation <= kOrientations)
        item->setIcon(0, QIcon(OrientationPicture(orientation, 16)));
      item->setData(0, kCategoryRole, static_cast<int>(c));
      item->setData(0, kToolRole, static_cast<int>(t));
    }
  }
  m_tree->expandAll();
}

bool TLathe_Tools::selected(int& category, int& tool) const {
  const QTreeWidgetItem* item = m_tree->currentItem();
  if (item == nullptr) return false;
  category = item->data(0, kCategoryRole).toInt();
  tool = item->data(0, kToolRole).toInt();
  return true;
}

int TLathe_Tools::orientation() const {
  // checkedId is -1 while no button is checked; max turns that into 0, meaning no orientation.
  return std::max(0, m_orientations->checkedId());
}

void TLathe_Tools::SetOrientation(int n) {
  // A number with no button, such as 0, finds nothing. Because the group is exclusive, the
  // previous check then stays in place.
  if (QAbstractButton* b = m_orientations->button(n)) b->setChecked(true);
}

void TLathe_Tools::itemChosen(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const int c = item->data(0, kCategoryRole).toInt(), t = item->data(0, kToolRole).toInt();
  // A category item (t = -1) is ignored, so the fields keep the values of the last tool.
  if (t < 0 || c < 0 || static_cast<size_t>(c) >= m_catalogue.categories.size()) return;
  const CatalogueTool& tool = m_catalogue.categories[static_cast<size_t>(c)].tools[static_cast<size_t>(t)];
  m_description->setText(FromCore(tool.description));
  m_file->setText(FromCore(tool.file));
  SetOrientation(tool.orientation);
  preview(tool.file);
}

void TLathe_Tools::preview(const std::string& name) {
  ToolDrawing drawing;
  // The name is trimmed before it is resolved as a drawing path against the tool folder.
  const std::string path = ToolDrawingPath(trimmed(name), ToolFolder(m_ctx));
  // On failure the prompt names the path, the preview and name are cleared, and the Rad, Width and
  // Angle labels keep their previous text.
  if (!ReadToolDrawing(path, m_ctx.format.solidLayer, drawing)) {
    m_ctx.ui.SetPrompt("Cannot open " + path);
    m_preview->Show(nullptr, false);
    m_name->clear();
    return;
  }
  // The vertical-lathe caption follows the format's orientationVertical setting.
  m_preview->Show(&drawing, m_ctx.format.orientationVertical);
  m_radius->setText(QStringLiteral("Rad: ") + plainText(drawing.nose.radius));
  m_width->setText(QStringLiteral("Width: ") + plainText(drawing.nose.width));
  m_angle->setText(QStringLiteral("Angle: ") + plainText(drawing.nose.angle));
  m_name->setText(FromCore(drawing.nose.name));
}

void TLathe_Tools::View() {
  preview(ToCore(m_file->text()));
}

CatalogueTool TLathe_Tools::toolOfFields() const {
  // The file name is trimmed but the description is kept exactly as typed.
  return {ToCore(m_description->text()), orientation(), ToCore(m_file->text().trimmed())};
}

void TLathe_Tools::AddNew() {
  int c = 0, t = 0;
  // Whether a tool or a category is selected, the new tool goes into that item's category.
  if (!selected(c, t)) return;
  if (m_catalogue.AddTool(static_cast<size_t>(c), toolOfFields())) fillTree();
}

void TLathe_Tools::Update() {
  int c = 0, t = 0;
  // Update needs a tool to be selected; with a category selected it does nothing.
  if (!selected(c, t) || t < 0) return;
  if (m_catalogue.UpdateTool(static_cast<size_t>(c), static_cast<size_t>(t), toolOfFields())) fillTree();
}

void TLathe_Tools::RemoveSelected() {
  int c = 0, t = 0;
  if (!selected(c, t)) return;
  // With a category selected, the whole category and all its tools are removed.
  const bool done = t < 0 ? m_catalogue.RemoveCategory(static_cast<size_t>(c))
                          : m_catalogue.RemoveTool(static_cast<size_t>(c), static_cast<size_t>(t));
  if (done) fillTree();
}

void TLathe_Tools::NewCategory(const std::string& name, int picture) {
  // The tree is rebuilt whatever AddCategory does.
  m_catalogue.AddCategory(name, picture);
  fillTree();
}

void TLathe_Tools::askCategory() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("New Category"), QStringLiteral("Name:"),
                                             QLineEdit::Normal, QString(), &ok);
  // Cancel or a blank name stops before the picture question.
  if (!ok || name.trimmed().isEmpty()) return;
  QStringList pictures{QStringLiteral("none")};
  // The choices are "none" and 13 to 19. "none".toInt() yields 0, which is passed as the picture.
  for (int n = 13; n <= 19; ++n) pictures << QString::number(n);
  const QString picture = QInputDialog::getItem(this, QStringLiteral("New Category"),
                                                QStringLiteral("Picture:"), pictures, 0, false, &ok);
  if (!ok) return;
  NewCategory(ToCore(name), picture.toInt());
}

void TLathe_Tools::askFile() {
  const QString name = m_dialogs.OpenFileName(this, QStringLiteral("Load Tool"), FromCore(ToolFolder(m_ctx)),
                                              QStringLiteral("CDL Files (*.cdl *.CDL);;All Files (*)"));
  // The chooser returns an empty name on cancel, and nothing changes.
  if (name.isEmpty()) return;
  DropOnPreview(ToCore(name));
}

void TLathe_Tools::InsertToEditor() {
  // The host's editor callback is optional. With no editor, or an empty file field, nothing is
  // inserted.
  TextBuffer* buffer = m_host.editor ? m_host.editor() : nullptr;
  if (buffer == nullptr || m_file->text().trimmed().isEmpty()) return;
  const std::string comment =
      ToolChangeComment(ToCore(m_file->text()), m_ctx.format.commentChar, m_ctx.format.endCommentChar);
  // The undo group makes the insertion a single undo step.
  buffer->BeginUndoGroup();
  InsertToolComment(*buffer, buffer->CaretLine(), comment);
  buffer->EndUndoGroup();
}

void TLathe_Tools::PrintEditorList() {
  if (m_host.printEditorList) m_host.printEditorList();
}

void TLathe_Tools::PrintCatalogue() {
  if (m_host.printCatalogue) m_host.printCatalogue(treeCatalogue());
}

// Walks the tree in its sorted display order and copies the catalogue entries its roles point to.
ToolCatalogue TLathe_Tools::treeCatalogue() const {
  ToolCatalogue shown;
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* top = m_tree->topLevelItem(i);
    const int c = top->data(0, kCategoryRole).toInt();
    // Items whose indices fall outside the catalogue are skipped rather than copied.
    if (c < 0 || static_cast<size_t>(c) >= m_catalogue.categories.size()) continue;
    const CatalogueCategory& category = m_catalogue.categories[static_cast<size_t>(c)];
    CatalogueCategory& out = shown.categories.emplace_back();
    out.name = category.name;
    out.picture = category.picture;
    for (int j = 0; j < top->childCount(); ++j) {
      const int t = top->child(j)->data(0, kToolRole).toInt();
      if (t >= 0 && static_cast<size_t>(t) < category.tools.size())
        out.tools.push_back(category.tools[static_cast<size_t>(t)]);
    }
  }
  return shown;
}

void TLathe_Tools::Accept() {
  // The catalogue is written only when an edit has changed it.
  if (m_catalogue.changed) WriteToolCatalogue(cataloguePath(), m_catalogue, m_ctx.ui);
  const std::string text = ToCore(m_file->text());
  // With an empty file field no tool is applied, but the dialog still closes as accepted.
  if (!trimmed(text).empty()) {
    const int turret = m_ctx.drawing.tools.current;
    ToolShape shape;
    // The host hears of the tool only when ApplyToolChoice succeeds and a toolLoaded callback is
    // set.
    if (ApplyToolChoice(m_ctx, turret, text, &shape) && m_host.toolLoaded)
      m_host.toolLoaded(turret, std::move(shape));
  }
  accept();
}

}  // namespace varnek
