/*
 * Connects the main window's print entries to printing routines that all share one high-resolution
 * QPrinter owned here. Every print path first calls Ready. With a PDF printer and no file name
 * yet, Ready asks for one and stops the job if none is given; the chosen name then holds for later
 * jobs. NC listings take lines from the current editor, plus the other turret's buffer on
 * twin-turret machines. They take fonts and stamp from the machine format and a margin read again
 * from the machine file, then pass the job to PrintListing. The two small dialogs run through
 * m_runColumns and m_runScale, which the constructor sets to a plain exec. The script printer is
 * made on first use over the same printer.
 */
#include "app/print_commands.h"

#include <Qsci/qsciprinter.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <algorithm>

#include "app/main_window.h"
#include "app/menu_entry.h"
#include "app/nc_editor.h"
#include "app/plot_area.h"
#include "app/scintilla_buffer.h"
#include "base/ini_file.h"
#include "cadfiles/tool_library.h"
#include "calc/calc_number.h"
#include "files/paths.h"
#include "print/catalogue_print.h"
#include "print/drawing_print.h"
#include "print/nc_listing.h"
#include "print/script_printer.h"
#include "render/qimage_canvas.h"
#include "view/plot_view.h"

namespace varnek {

namespace {

QDialogButtonBox* okCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// Lines are taken from first to last inclusive and stop at the buffer's last line. A range
// reaching past the end is cut short, and first greater than last gives no lines.
std::vector<std::string> bufferLines(const TextBuffer& buffer, int first, int last) {
  std::vector<std::string> lines;
  for (int n = first; n <= last && n <= buffer.LineCount(); ++n) lines.emplace_back(buffer.GetLine(n));
  return lines;
}

}  // namespace

TPrintColumnsDialog::TPrintColumnsDialog(const ListingOptions& start, bool pictures, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Print Columns"));
  auto* form = new QFormLayout(this);
  m_columns = new QComboBox(this);
  m_columns->setObjectName(QStringLiteral("columns"));
  for (int n = 1; n <= 4; ++n) m_columns->addItem(QString::number(n));
  // A stored column count outside 1 to 4 is clamped before it becomes an index. For example 0
  // shows as 1 and 7 as 4, and the combo index is that value minus 1.
  m_columns->setCurrentIndex(std::clamp(start.columns, 1, 4) - 1);
  form->addRow(QStringLiteral("Number of Columns:"), m_columns);
  m_pictures = new QCheckBox(QStringLiteral("Print Pictures"), this);
  m_pictures->setObjectName(QStringLiteral("pictures"));
  m_pictures->setChecked(pictures);
  m_stamp = new QCheckBox(QStringLiteral("Stamp"), this);
  m_stamp->setObjectName(QStringLiteral("stamp"));
  m_stamp->setChecked(start.stamp);
  m_highlight = new QCheckBox(QStringLiteral("Highlight"), this);
  m_highlight->setObjectName(QStringLiteral("highlight"));
  m_highlight->setChecked(start.highlight);
  form->addRow(m_pictures);
  form->addRow(m_stamp);
  form->addRow(m_highlight);
  form->addRow(okCancel(this));
}

// Combo index 0 to 3 maps back to 1 to 4 columns. The braces follow ListingOptions' member order
// (columns, highlight, stamp, pictures), the same order PrintColumns uses.
ListingOptions TPrintColumnsDialog::options() const {
  return {m_columns->currentIndex() + 1, m_highlight->isChecked(), m_stamp->isChecked(),
          m_pictures->isChecked()};
}

bool TPrintColumnsDialog::pictures() const {
  return m_pictures->isChecked();
}

TPrintScaleDialog::TPrintScaleDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Print at Scale"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  m_scale = new QLineEdit(QStringLiteral("1"), this);
  m_scale->setObjectName(QStringLiteral("scale"));
  row->addWidget(new QLabel(QStringLiteral("Scale ="), this));
  row->addWidget(m_scale);
  row->addWidget(new QLabel(QStringLiteral(":1.0"), this));
  layout->addLayout(row);
  layout->addWidget(okCancel(this));
}

double TPrintScaleDialog::scale() const {
  // The text is read by FieldValue; PrintToScale refuses a result of exactly 0.
  return FieldValue(ToCore(m_scale->text()));
}

PrintCommands::PrintCommands(TVnForm1& window)
    : QObject(&window), m_window(window), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("printCommands"));
  // Without a printer on the system, listings and drawings go to a PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) m_printer->setOutputFormat(QPrinter::PdfFormat);
  // Both dialogs run modally by default.
  m_runColumns = [](TPrintColumnsDialog& d) { return d.exec(); };
  m_runScale = [](TPrintScaleDialog& d) { return d.exec(); };
  // Entries given nullptr are only enabled here. They need a lambda or a handler with arguments or
  // a return value, which connectEntry's void() member slot cannot take, so they are connected
  // below.
  connectEntry(QStringLiteral("&Edit Window"), QStringLiteral("&Print NC"), "actionPrintNC", nullptr);
  connectEntry(QStringLiteral("&Edit Window"), QStringLiteral("Print &W/Tools"), "actionPrintWTools",
               nullptr);
  if (QAction* a = window.findChild<QAction*>(QStringLiteral("actionPrintWTools")))
    connect(a, &QAction::triggered, this, [this] { PrintWithTools(); });
  connectEntry(QStringLiteral("&Edit Window"), QStringLiteral("Print &Editor"), "actionPrintEditor",
               &PrintCommands::PrintEditor);
  connectEntry(QStringLiteral("Utilities&1"), QStringLiteral("&Print Columns..."), "actionPrintColumns",
               &PrintCommands::PrintColumns);
  connectEntry(QStringLiteral("&Plot Window"), QStringLiteral("&Print CAD"), "actionPrintCAD", nullptr);
  connectEntry(QStringLiteral("Utilities&2"), QStringLiteral("&Print To Scale..."), "actionPrintToScale",
               &PrintCommands::PrintToScale);
  connectEntry(QStringLiteral("&Plot Window"), QStringLiteral("Print &Bitmap"), "actionPrintBitmap", nullptr);
  connectEntry(QStringLiteral("&File"), QStringLiteral("Se&t Printer..."), "actionSetPrinter",
               &PrintCommands::SetPrinter);
  auto printNc = [this] { PrintNc(ListingOptions{}); };
  if (QAction* a = window.findChild<QAction*>(QStringLiteral("actionPrintNC")))
    connect(a, &QAction::triggered, this, printNc);
  // The toolbar's print button is enabled here and prints the plain listing, the same as "Print
  // NC".
  if (QAction* a = window.findChild<QAction*>(QStringLiteral("tool_print"))) {
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, printNc);
  }
  if (QAction* a = window.findChild<QAction*>(QStringLiteral("actionPrintCAD"))) {
    connect(a, &QAction::triggered, this, [this] { PrintCad(); });
  }
  if (QAction* a = window.findChild<QAction*>(QStringLiteral("actionPrintBitmap"))) {
    connect(a, &QAction::triggered, this, [this] { PrintBitmap(); });
  }
}

PrintCommands::~PrintCommands() {
  // A script's job still open is ended before its printer goes.
  m_scriptPrinter.reset();
}

void PrintCommands::connectEntry(const QString& menu, const QString& caption, const char* name,
                                 void (PrintCommands::*slot)()) {
  QAction* a = EnableMenuEntry(m_window, menu, caption, QString::fromLatin1(name));
  if (a != nullptr && slot != nullptr) connect(a, &QAction::triggered, this, slot);
}

bool PrintCommands::Ready() {
  // A real printer, or a PDF printer that already has a file name, is ready at once. Only the
  // first PDF job asks for a file.
  if (m_printer->outputFormat() != QPrinter::PdfFormat || !m_printer->outputFileName().isEmpty()) return true;
  const QString file = m_window.dialogs().SaveFileName(&m_window, QStringLiteral("Print to PDF"),
                                                       FromCore(m_window.userDataFolder()),
                                                       QStringLiteral("PDF Files (*.pdf)"));
  if (file.isEmpty()) return false;
  m_printer->setOutputFileName(file);
  return true;
}

int PrintCommands::PrintNc(const ListingOptions& options) {
  if (!Ready()) return 0;
  Context& ctx = m_window.context();
  const int slot = ctx.editors.currentNcEditor();
  const TextBuffer* buffer = m_window.Buffer(slot);
  if (buffer == nullptr) return 0;
  const MachineFormat& f = ctx.format;
  ListingJob job;
  // With a selection the listing covers the selected lines. Without one, ListingRange gets 0 for
  // both ends along with the line count.
  const LineRange range =
      buffer->HasSelection()
          ? ListingRange(buffer->SelectionFirstLine(), buffer->SelectionLastLine(), buffer->LineCount())
          : ListingRange(0, 0, buffer->LineCount());
  job.lines = bufferLines(*buffer, range.first, range.last);
  // Twin turrets are printed only when the format asks for them and buffer 2 exists. The other
  // turret's lines cover the same range.
  job.twinTurrets = f.twinTurrets && m_window.Buffer(2) != nullptr;
  if (job.twinTurrets)
    job.turretB = bufferLines(*m_window.Buffer(slot == 2 ? 1 : 2), range.first, range.last);
  // The swap always leaves turret 1 in lines. From slot 2, lines first gets buffer 2 and turretB
  // buffer 1; after the swap lines holds buffer 1 and turretB buffer 2.
  if (job.twinTurrets && slot == 2) std::swap(job.lines, job.turretB);
  // chars counts the whole buffer even when only a selection is printed, adding 2 per line. Three
  // lines of 10 characters give 36.
  for (int n = 1; n <= buffer->LineCount(); ++n)
    job.chars += static_cast<long long>(buffer->GetLine(n).size()) + 2;
  job.fileName = std::string(FileNamePart(m_window.ncFile()));
  // The C locale keeps day names and digits the same whatever the system locale is.
  job.dateTime =
      ToCore(QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dddd MM/dd/yyyy hh:mm:ss")));
  job.options = options;
  job.fontName = f.printFontName;
  job.fontSize = f.printFontSize;
  job.fontBold = f.printFontBold;
  job.fontItalic = f.printFontItalic;
  job.fontColour = f.printFontColor;
  job.marginLines = marginLines();
  job.commentChar = f.commentChar;
  job.directives = ctx.lexer.directiveTable();
  job.stamp = f.stamp;
  job.stampColour = f.stampColor;
  job.pictures = pictureSource();
  return PrintListing(*m_printer, job, ctx.ui);
}

PictureSource PrintCommands::pictureSource() const {
  const Context& ctx = m_window.context();
  const MachineFormat& f = ctx.format;
  PictureSource source;
  source.commentChar = f.commentChar;
  source.endCommentChar = f.endCommentChar;
  source.multiCommentChar = f.multiCommentChar;
  source.toolFolder = ToolFolder(ctx);
  source.solidLayer = f.solidLayer;
  source.reverseX = f.Use(kOptPrintToolsReverseX);
  // Without a view, the picture folder and the black-background flag keep their defaults.
  if (const PlotView* view = m_window.plotArea()->view()) {
    source.pictureFolder = view->PictureFolder();
    // Only the low 24 bits are compared, so any value whose RGB part is zero, such as 0xFF000000,
    // counts as black.
    source.blackBackground = (view->background() & 0xFFFFFF) == 0;
  }
  return source;
}

int PrintCommands::PrintWithTools() {
  ListingOptions o;
  o.pictures = true;
  return PrintNc(o);
}

int PrintCommands::PrintEditorList() {
  ListingOptions o;
  o.columns = 3;
  o.pictures = true;
  o.commentLines = true;
  return PrintNc(o);
}

int PrintCommands::PrintCatalogue(const ToolCatalogue& catalogue) {
  if (!Ready()) return 0;
  CatalogueJob job;
  job.catalogue = catalogue;
  job.pictures = pictureSource();
  job.dateTime =
      ToCore(QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MM/dd/yyyy hh:mm:ss")));
  job.marginLines = marginLines();
  return PrintToolCatalogue(*m_printer, job, m_window.context().ui);
}

int PrintCommands::marginLines() const {
  // The margin is read again from the machine file at the start of every listing and catalogue.
  IniFile ini;
  const std::string machineFile = m_window.machines().Path(m_window.machineNumber());
  // The margin falls back to 10 when the machine file cannot be loaded. Otherwise ListingMargin
  // decides, and it gets an empty string when the key is absent.
  return ini.Load(machineFile) ? ListingMargin(ini.ReadString("VARNEK", "PrintMargin", "")) : 10;
}

ScriptPrinter& PrintCommands::scriptPrinter() {
  // The script printer is built once, with the font that is current at that moment; later font
  // changes in the format do not reach it.
  if (!m_scriptPrinter) {
    const MachineFormat& f = m_window.context().format;
    m_scriptPrinter = std::make_unique<ScriptPrinter>(*m_printer, f.printFontName, f.printFontSize);
  }
  return *m_scriptPrinter;
}

void PrintCommands::PrintColumns() {
  MachineFormat& f = m_window.context().format;
  // The dialog starts from the format's current print settings.
  TPrintColumnsDialog dialog({f.printColumns, f.printHighlight, f.printStamp}, f.printPictures, &m_window);
  if (m_runColumns(dialog) != QDialog::Accepted) return;
  const ListingOptions o = dialog.options();
  // The dialog's state is what the machine file stores next time it is saved.
  f.printColumns = o.columns;
  f.printHighlight = o.highlight;
  f.printStamp = o.stamp;
  f.printPictures = dialog.pictures();
  // Ready is checked inside PrintNc, so the settings are saved to the format even when the print
  // is then cancelled.
  PrintNc(o);
}

void PrintCommands::PrintEditor() {
  PrintEditor(m_window.Editor(m_window.context().editors.currentNcEditor()));
}

void PrintCommands::PrintEditor(QsciScintilla* editor) {
  // The editor component's own print, through the same printer: the selected lines when there is
  // a selection, else the whole text.
  if (editor == nullptr || !Ready()) return;
  // A separate QsciPrinter copies only the output format, file name, printer name and page layout
  // from the shared printer.
  QsciPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(m_printer->outputFormat());
  printer.setOutputFileName(m_printer->outputFileName());
  printer.setPrinterName(m_printer->printerName());
  printer.setPageLayout(m_printer->pageLayout());
  int line1 = -1, index1 = -1, line2 = -1, index2 = -1;
  // Only the line numbers of the selection are used, so a selection that starts or ends mid-line
  // prints whole lines.
  editor->getSelection(&line1, &index1, &line2, &index2);
  if (editor->hasSelectedText())
    printer.printRange(editor, line1, line2);
  else
    printer.printRange(editor);
}

bool PrintCommands::PrintCad() {
  return Ready() && PrintDrawingFitted(*m_printer, *m_window.plotArea()->view());
}

void PrintCommands::PrintToScale() {
  TPrintScaleDialog dialog(&m_window);
  if (m_runScale(dialog) != QDialog::Accepted) return;
  PrintToScale(dialog.scale());
}

bool PrintCommands::PrintToScale(double scale) {
  // A scale of 0 prints nothing.
  if (scale == 0.0) return false;
  return Ready() && PrintDrawingToScale(*m_printer, *m_window.plotArea()->view(), scale);
}

bool PrintCommands::PrintBitmap() {
  if (!Ready()) return false;
  PlotView* view = m_window.plotArea()->view();
  // The third argument to PrintPicture is true for any background other than pure white in its low
  // 24 bits.
  const bool white = (view->background() & 0xFFFFFF) == 0xFFFFFF;
  return PrintPicture(*m_printer, m_window.plotArea()->canvas()->image(), !white);
}

void PrintCommands::SetPrinter() {
  // The dialog works on the shared printer itself, so its choices hold for every later job. Its
  // return value is not used.
  QPrintDialog dialog(m_printer.get(), &m_window);
  dialog.setWindowTitle(QStringLiteral("Set Printer"));
  dialog.exec();
}

}  // namespace varnek
