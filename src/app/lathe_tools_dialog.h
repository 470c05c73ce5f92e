#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "cadfiles/tool_catalogue.h"
#include "cadfiles/tool_drawing.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnek {

class Context;
class Dialogs;
class TextBuffer;

// The preview of a tool drawing: its outline (solid-layer records as the filled silhouette)
// scaled to fit, the tool point marked; with the vertical lathe orientation the text "Vertical
// Lathe Orientation" in the corner.
class ToolPreview : public QWidget {
  Q_OBJECT

public:
  explicit ToolPreview(QWidget* parent = nullptr);
  void Show(const ToolDrawing* drawing, bool vertical);
  bool showing() const { return m_shown; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ToolDrawing m_drawing;
  bool m_shown = false;
  bool m_vertical = false;
};

// "Lathe Tools": the catalogue of the tool folder as a tree of categories and tools, a preview of
// the chosen tool, catalogue maintenance, "Insert to Editor" and OK, which rewrites a changed
// catalogue and loads the chosen tool (or defines the "TM " cutter) for the current turret. It
// collects values; the tool library does the work.
class TLathe_Tools : public QDialog {
  Q_OBJECT

public:
  // What the dialog needs of the window: the turret's new tool shape for the plot view, and the
  // editor that "Insert to Editor" writes into.
  struct Host {
    std::function<void(int turret, ToolShape shape)> toolLoaded;
    std::function<TextBuffer*()> editor;
    // "Print Editor List" and "Print Catalog" (the catalogue in the order of the tree).
    std::function<void()> printEditorList;
    std::function<void(const ToolCatalogue&)> printCatalogue;
  };
  TLathe_Tools(Context& ctx, Dialogs& dialogs, Host host, QWidget* parent = nullptr);

  // Reads the catalogue of the tool folder again and fills the tree.
  void Reload();
  const ToolCatalogue& catalogue() const { return m_catalogue; }
  QTreeWidget* tree() const { return m_tree; }
  QLineEdit* fileNameField() const { return m_file; }
  QLineEdit* descriptionField() const { return m_description; }
  ToolPreview* preview() const { return m_preview; }
  int orientation() const;
  void SetOrientation(int orientation);

  // The buttons.
  void View();
  void AddNew();
  void Update();
  void RemoveSelected();
  void NewCategory(const std::string& name, int picture);
  void InsertToEditor();
  void Accept();
  void PrintEditorList();
  void PrintCatalogue();
  // The catalogue in the order the tree shows it (sorted categories, sorted tools).
  ToolCatalogue treeCatalogue() const;

  // Files dropped on the preview: the first is named in "File Name:" and previewed. Dropped on the
  // tree: each becomes a tool (its name as the description, the current orientation) of the
  // category of the entry `at` (else of the selected entry); gives the number added.
  void DropOnPreview(const std::string& path);
  int DropOnTree(const std::vector<std::string>& paths, const QTreeWidgetItem* at);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fillTree();
  void itemChosen(QTreeWidgetItem* item);
  void preview(const std::string& name);
  void askFile();
  void askCategory();
  std::string cataloguePath() const;
  // The name "File Name:" shows for a file: without its folder when it lies in the tool folder.
  std::string fileFieldName(const std::string& path) const;
  CatalogueTool toolOfFields() const;
  // The selected tree entry: its category and tool index (tool -1 for a category); false if none.
  bool selected(int& category, int& tool) const;

  Context& m_ctx;
  Dialogs& m_dialogs;
  Host m_host;
  ToolCatalogue m_catalogue;
  QTreeWidget* m_tree = nullptr;
  ToolPreview* m_preview = nullptr;
  QLabel* m_radius = nullptr;
  QLabel* m_width = nullptr;
  QLabel* m_angle = nullptr;
  QLabel* m_name = nullptr;
  QLineEdit* m_description = nullptr;
  QLineEdit* m_file = nullptr;
  QButtonGroup* m_orientations = nullptr;
};

}  // namespace varnek
