#pragma once

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

#include "print/listing_layout.h"
#include "print/listing_pictures.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QsciScintilla;

namespace varnek {

class ScriptPrinter;
class TVnForm1;
struct ToolCatalogue;

// The "Print Columns" dialog: number of columns, pictures, stamp and highlighting.
class TPrintColumnsDialog : public QDialog {
  Q_OBJECT

public:
  TPrintColumnsDialog(const ListingOptions& start, bool pictures, QWidget* parent = nullptr);
  ListingOptions options() const;
  bool pictures() const;

private:
  QComboBox* m_columns = nullptr;
  QCheckBox* m_pictures = nullptr;
  QCheckBox* m_stamp = nullptr;
  QCheckBox* m_highlight = nullptr;
};

// The "Print at Scale" dialog: "Scale =" a value (an expression; text counts as 0) ":1.0".
class TPrintScaleDialog : public QDialog {
  Q_OBJECT

public:
  explicit TPrintScaleDialog(QWidget* parent = nullptr);
  double scale() const;

private:
  QLineEdit* m_scale = nullptr;
};

// The print commands of the menus and the "Print NC" tool-bar button. They print to the printer
// chosen with "Se&t Printer..."; without any printer the output is a PDF file whose name is asked
// for once.
class PrintCommands : public QObject {
  Q_OBJECT

public:
  explicit PrintCommands(TVnForm1& window);
  ~PrintCommands() override;

  QPrinter& printer() { return *m_printer; }
  // The listing of the current NC editor (both turrets with twin turrets). Returns the pages printed.
  int PrintNc(const ListingOptions& options);
  // "Print &W/Tools": one column with the tool drawings and pictures of the lines.
  int PrintWithTools();
  // "Print Editor List" of the Lathe Tools dialog: three columns of the comment lines with their
  // tool drawings and captions.
  int PrintEditorList();
  // "Print Catalog" of the Lathe Tools dialog: the catalogue in the order of its tree.
  int PrintCatalogue(const ToolCatalogue& catalogue);
  // "&Print Columns...": the dialog, then the listing with its choices.
  void PrintColumns();
  void PrintEditor();
  // The same for another editor (the script editor).
  void PrintEditor(QsciScintilla* editor);
  bool PrintCad();
  void PrintToScale();
  bool PrintToScale(double scale);
  bool PrintBitmap();
  void SetPrinter();
  // The printer of the script print commands (made on first use with the printer font).
  ScriptPrinter& scriptPrinter();
  // A printer to print on: false when the user cancelled the choice of a PDF file.
  bool Ready();

  // How the dialogs are run (exec); tests set the controls and give back the result instead.
  using ColumnsRunner = std::function<int(TPrintColumnsDialog&)>;
  using ScaleRunner = std::function<int(TPrintScaleDialog&)>;
  void SetRunners(ColumnsRunner columns, ScaleRunner scale) {
    m_runColumns = std::move(columns);
    m_runScale = std::move(scale);
  }

private:
  PictureSource pictureSource() const;
  int marginLines() const;
  void connectEntry(const QString& menu, const QString& caption, const char* name,
                    void (PrintCommands::*slot)());

  TVnForm1& m_window;
  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<ScriptPrinter> m_scriptPrinter;
  ColumnsRunner m_runColumns;
  ScaleRunner m_runScale;
};

}  // namespace varnek
