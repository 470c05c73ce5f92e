/*
 * A tool window for APT text. The constructor builds a QsciScintilla editor coloured by an NcLexer
 * in the machine format's font, and fills the File and Run menus from small tables of caption,
 * object name and action. File actions read the file through ReadFileBytes and SplitLines, and
 * write it through WriteFileAtomic using the format's line-break style. m_file, the current file,
 * is shared by loading, saving and the window title. Run copies the text into NC editor 1 as one
 * undo action. plainLines normalises the text on load, on save and on run, so every path sees "\n"
 * breaks with no trailing empty line.
 */
#include "app/apt_edit_window.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenuBar>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/nc_editor.h"
#include "app/nc_lexer.h"
#include "app/qt_ui.h"
#include "engine/context.h"
#include "files/paths.h"
#include "files/text_file.h"

namespace varnek {

namespace {

const QString kFilters = QStringLiteral("APT Files (*.apt *.APT);;Text files (*.txt *.TXT);;All files (*)");

// The editor's text with every line break as "\n" and without a last empty line.
QString plainLines(const QString& text) {
  // "\r\n" is replaced before lone "\r", so a CRLF becomes one "\n", not two. All trailing breaks
  // go: "A\r\nB\r\n\r\n" becomes "A\nB".
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  while (out.endsWith(QLatin1Char('\n'))) out.chop(1);
  return out;
}

}  // namespace

TAptEdit::TAptEdit(TVnForm1& window)
    : QMainWindow(&window, Qt::Tool | Qt::WindowStaysOnTopHint), m_window(window) {
  setObjectName(QStringLiteral("TAptEdit"));
  // With delete-on-close off, "Exit" only hides the window, and its text and file name are kept
  // for the next show.
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_editor = new QsciScintilla(this);
  m_editor->setObjectName(QStringLiteral("aptEditor"));
  m_editor->setUtf8(false);
  // Typed line breaks are "\n", the same form plainLines produces and saveTo converts.
  m_editor->setEolMode(QsciScintilla::EolUnix);
  m_lexer = new NcLexer(m_editor, window.context().lexer);
  m_editor->setLexer(m_lexer);
  const MachineFormat& format = window.context().format;
  QFont font(FromCore(format.fontName), format.fontSize);
  font.setStyleHint(QFont::TypeWriter);
  m_lexer->ApplyHighlight(format, format.Use(kOptUseHighlight), font, QColor(Qt::black));
  setCentralWidget(m_editor);

  QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
  // Each entry becomes a QAction with an object name, so it can be found by name, connected to its
  // lambda. Tying the connection to this drops it when the window is destroyed.
  const struct {
    const char* caption;
    const char* name;
    std::function<void()> run;
  } fileEntries[] = {
      {"&Load...", "actionAptLoad", [this] { Load(); }},
      {"&Save", "actionAptSave", [this] { Save(); }},
      {"Save &As...", "actionAptSaveAs", [this] { SaveAs(); }},
      {"&Exit", "actionAptExit", [this] { close(); }},
  };
  for (const auto& e : fileEntries) {
    QAction* a = file->addAction(QString::fromLatin1(e.caption));
    a->setObjectName(QString::fromLatin1(e.name));
    connect(a, &QAction::triggered, this, e.run);
  }
  QMenu* run = menuBar()->addMenu(QStringLiteral("Run"));
  const struct {
    const char* caption;
    const char* name;
    Into how;
  } runEntries[] = {{"&Replace", "actionAptReplace", Into::Replace},
                    {"&Insert", "actionAptInsert", Into::Insert},
                    {"&Append", "actionAptAppend", Into::Append}};
  for (const auto& e : runEntries) {
    QAction* a = run->addAction(QString::fromLatin1(e.caption));
    a->setObjectName(QString::fromLatin1(e.name));
    // how is captured by value because the table is local and is gone once the constructor
    // returns.
    connect(a, &QAction::triggered, this, [this, how = e.how] { Run(how); });
  }
  showFileName();
  resize(520, 420);
}

void TAptEdit::showFileName() {
  setWindowTitle(m_file.empty() ? QStringLiteral("APT Edit")
                                : QStringLiteral("APT Edit - ") + FromCore(FileNamePart(m_file)));
}

bool TAptEdit::Load() {
  const QString name = m_window.dialogs().OpenFileName(
      this, QStringLiteral("Load APT"), FromCore(m_window.context().format.ncPathName), kFilters);
  return !name.isEmpty() && LoadFile(ToCore(name));
}

bool TAptEdit::LoadFile(const std::string& path) {
  std::string bytes, error;
  // On a read error the editor and m_file stay as they were.
  if (!ReadFileBytes(path, bytes, error)) {
    m_window.ui().Inform(FileErrorText(path, error));
    return false;
  }
  QString text;
  // The lines are rejoined with "\n" before plainLines, whatever breaks the file used.
  for (const std::string& line : SplitLines(bytes, true)) text += FromCore(line) + QLatin1Char('\n');
  m_editor->setText(plainLines(text));
  // The freshly loaded text counts as unmodified.
  m_editor->setModified(false);
  m_file = path;
  showFileName();
  return true;
}

bool TAptEdit::Save() {
  return m_file.empty() ? SaveAs() : saveTo(m_file);
}

bool TAptEdit::SaveAs() {
  const QString name = m_window.dialogs().SaveFileName(
      this, QStringLiteral("Save APT As"),
      FromCore(m_file.empty() ? m_window.context().format.ncPathName : std::string(FolderPart(m_file))),
      kFilters);
  return !name.isEmpty() && saveTo(ToCore(name));
}

bool TAptEdit::saveTo(const std::string& path) {
  // Lines end as the machine's programs do ("FileSaveStyle").
  const QString eol = FromCore(LineBreakText(LineBreakStyleFrom(m_window.context().format.fileSaveStyle)));
  QString text = plainLines(m_editor->text());
  // replace changes text in place. With "\r\n" as the style, "A\nB" is written as "A\r\nB\r\n". An
  // empty editor writes an empty file with no break.
  if (!text.isEmpty()) text = text.replace(QLatin1Char('\n'), eol) + eol;
  std::string error;
  // On failure the modified flag and m_file are left as they were.
  if (!WriteFileAtomic(path, ToCore(text), error)) {
    m_window.ui().Inform(FileErrorText(path, error));
    return false;
  }
  m_editor->setModified(false);
  m_file = path;
  showFileName();
  return true;
}

void TAptEdit::Run(Into how) {
  NcEditor* target = m_window.Editor(1);
  if (target == nullptr) return;
  // The plot reads editor 1 line by line while it runs: its text stays as it is until the end.
  if (m_window.context().plot.running) {
    m_window.ui().SetPrompt("A plot is running: the APT text was not put into the editor");
    return;
  }
  // Trailing breaks are stripped so Replace leaves no empty last line. Insert adds exactly one
  // break of its own.
  const QString lines = plainLines(m_editor->text());
  // Everything up to endUndoAction is undone in editor 1 as one step.
  target->beginUndoAction();
  switch (how) {
    case Into::Replace:
      target->selectAll();
      target->replaceSelectedText(lines);
      break;
    case Into::Insert: {
      // Whole lines, in front of the caret's line.
      int line = 0, index = 0;
      // The caret's column is ignored. The text goes in at column 0, pushing the caret's line
      // down.
      target->getCursorPosition(&line, &index);
      target->insertAt(lines + QLatin1Char('\n'), line, 0);
      break;
    }
    case Into::Append: {
      const QString current = target->text();
      // When editor 1's last line has no break, one is added first so the APT text starts on its
      // own line. An empty editor gets none.
      const bool lineOpen =
          !current.isEmpty() && !current.endsWith(QLatin1Char('\n')) && !current.endsWith(QLatin1Char('\r'));
      target->append((lineOpen ? QStringLiteral("\n") : QString()) + lines);
      break;
    }
  }
  target->endUndoAction();
}

}  // namespace varnek
