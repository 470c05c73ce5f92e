#pragma once

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

#include "print/listing_layout.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QsciScintilla;

namespace varnek {

class TVnForm1;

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

  // How the dialogs are run (exec); tests set the controls and give back the result instead.
  using ColumnsRunner = std::function<int(TPrintColumnsDialog&)>;
  using ScaleRunner = std::function<int(TPrintScaleDialog&)>;
  void SetRunners(ColumnsRunner columns, ScaleRunner scale) {
    m_runColumns = std::move(columns);
    m_runScale = std::move(scale);
  }

private:
  // A printer to print on: false when the user cancelled the choice of a PDF file.
  bool ready();
  void connectEntry(const QString& menu, const QString& caption, const char* name,
                    void (PrintCommands::*slot)());

  TVnForm1& m_window;
  std::unique_ptr<QPrinter> m_printer;
  ColumnsRunner m_runColumns;
  ScaleRunner m_runScale;
};

}  // namespace varnek
