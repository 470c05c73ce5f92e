/*
 * Builds the desktop Script window: a QScintilla editor coloured by ScriptLexer, whose text lives
 * in a ScintillaBuffer placed in the context's script editor slot, where the ScriptEngine works on
 * it. Buttons and a context menu drive load, save, find and print, and the engine's Step, Run and
 * Reset. AppScriptPort answers the engine's INPUT prompts with a dialog and hands every other
 * command to the print, editor, CAD and program groups in that order. ScriptCommands makes one
 * script window and one toolbox on first use and wires the menu entries and the default script
 * handler to them. The constructor puts the buffer into the slot and the destructor empties it, so
 * the context is not left pointing at a destroyed buffer.
 */
#include "app/script_window.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/help_window.h"
#include "app/main_window.h"
#include "app/menu_entry.h"
#include "app/nc_editor.h"
#include "app/print_commands.h"
#include "app/scintilla_buffer.h"
#include "app/script_port_handlers.h"
#include "app/script_print.h"
#include "files/text_file.h"
#include "script/script_colouring.h"
#include "script/script_engine.h"

namespace varnek {

namespace {

// Latin-1 maps each byte to one character and back, which matches the editor's non-UTF-8 mode.
QString fromBytes(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Characters outside Latin-1 cannot round-trip through this conversion.
std::string toBytes(const QString& s) {
  return s.toLatin1().toStdString();
}

// Shared by the Load and Save As dialogs; the first filter is the one offered first.
const QString kScriptFilters = QStringLiteral("Script Files (*.scr);;Text files (*.TXT);;All files (*)");

}  // namespace

// ---- ScriptLexer ----------------------------------------------------------------------------

ScriptLexer::ScriptLexer(QObject* parent) : QsciLexerCustom(parent) {
  // Style numbers are the values ColorScriptLine writes per character; style 0 keeps the lexer's
  // default colour.
  setColor(Qt::darkBlue, 1);
  setColor(Qt::darkGreen, 2);
  setColor(Qt::darkMagenta, 3);
  setColor(Qt::darkRed, 4);
  setColor(Qt::gray, 9);
}

QString ScriptLexer::description(int style) const {
  // A non-empty description marks the style as one the lexer uses, so styles 0 to 9 are reported.
  return style >= 0 && style <= 9 ? QStringLiteral("Style %1").arg(style) : QString();
}

void ScriptLexer::SetRules(bool enabled, bool parenComments) {
  m_enabled = enabled;
  m_parenComments = parenComments;
  // Recolouring the whole document makes the new rules take effect at once, not only on the next
  // edit.
  if (editor() != nullptr) editor()->recolor();
}

// Splits the range at '\n' and has ColorScriptLine fill one style byte per character of each line,
// then sends runs of equal style to Scintilla. Example: styles 1,1,1,0,2 give setStyling(3,1),
// setStyling(1,0), setStyling(1,2).
void ScriptLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  // No editor or an empty range: nothing is styled.
  if (ed == nullptr || end <= start) return;
  const QByteArray bytes = ed->bytes(start, end);
  const std::string_view text(bytes.constData(), static_cast<size_t>(end - start));
  // Resetting to 0 leaves the newlines, and all the text when colouring is off, in the default
  // style.
  m_styles.assign(text.size(), 0);
  if (m_enabled) {
    size_t from = 0;
    while (from < text.size()) {
      size_t to = text.find('\n', from);
      // The last line may have no '\n'; it runs to the end of the range, and from then passes the
      // end and stops the loop.
      if (to == std::string_view::npos) to = text.size();
      ColorScriptLine(text.substr(from, to - from), m_parenComments, m_styles.data() + from);
      from = to + 1;
    }
  }
  // Runs are laid down in order from start, so their lengths must add up to end - start, which the
  // loop below ensures.
  startStyling(start);
  size_t i = 0;
  while (i < m_styles.size()) {
    size_t j = i;
    while (j < m_styles.size() && m_styles[j] == m_styles[i]) ++j;
    setStyling(static_cast<int>(j - i), m_styles[i]);
    i = j;
  }
}

// ---- AppScriptPort --------------------------------------------------------------------------

bool AppScriptPort::InputValue(std::string_view prompt, std::string& answer) {
  // On Cancel, false is returned and answer is left as it was.
  bool ok = false;
  const QString text = QInputDialog::getText(&m_window, QStringLiteral("Input Value"), fromBytes(prompt),
                                             QLineEdit::Normal, QString(), &ok);
  if (!ok) return false;
  answer = toBytes(text);
  return true;
}

// The first group that takes the command wins, so the order decides which handler a keyword shared
// by groups reaches; RESET is accepted here without doing anything.
bool AppScriptPort::Call(ScriptCall& call) {
  if (ScriptPrint(m_window, call)) return true;
  if (call.keyword == "RESET") return true;
  if (CallEditorCommand(m_window, call)) return true;
  if (CallCadCommand(m_window, call)) return true;
  if (CallProgramCommand(m_window, call)) return true;
  return false;
}

// ---- Tscript4 -------------------------------------------------------------------------------

Tscript4::Tscript4(TVnForm1& window)
    : QDialog(&window, Qt::Tool | Qt::WindowStaysOnTopHint), m_window(window), m_port(window) {
  setObjectName(QStringLiteral("script"));
  m_editor = new QsciScintilla(this);
  m_editor->setObjectName(QStringLiteral("scriptEditor"));
  // Byte-per-character text matches the Latin-1 conversions used throughout this window.
  m_editor->setUtf8(false);
  // The buffer then holds '\n' line ends only; writeTo adds the '\r' when saving.
  m_editor->setEolMode(QsciScintilla::EolUnix);
  m_editor->setMarginLineNumbers(0, true);
  m_editor->setMarginWidth(0, QStringLiteral("0000"));
  // The script line pointer shows as the plot line does in the NC editors.
  m_editor->markerDefine(QsciScintilla::Background, ScintillaBuffer::kMarkPlotLine);
  m_editor->setMarkerBackgroundColor(QColor(0x90, 0xee, 0x90), ScintillaBuffer::kMarkPlotLine);
  m_lexer = new ScriptLexer(m_editor);
  m_editor->setLexer(m_lexer);
  // The buffer wraps the editor under the engine's script slot, so the engine sees the window's
  // text as that slot's editor.
  m_buffer = std::make_unique<ScintillaBuffer>(m_editor, ScriptEngine::kScriptSlot);
  Context& ctx = window.context();
  ctx.editors.SetSlot(ScriptEngine::kScriptSlot, m_buffer.get());
  m_engine = std::make_unique<ScriptEngine>(ctx, m_port);
  m_engine->SetScriptFolder(ctx.format.scriptPathName);
  m_engine->SetMachines(&window.machines());
  // Parenthesis comments are coloured when the last highlight rule's letter is '('.
  m_lexer->SetRules(true, ctx.format.highlight[kHighlightRuleCount - 1].letter == '(');

  auto* buttons = new QHBoxLayout;
  struct ButtonDef {
    const char* caption;
    const char* name;
    void (Tscript4::*slot)();
  };
  // Entries with no slot are wired below the loop: Save and SaveAs return bool, which does not fit
  // the void() member pointer, and Close and Help go to other targets.
  const ButtonDef defs[] = {{"Load", "Load", &Tscript4::Load}, {"Save", "Save", nullptr},
                            {"Save As", "SaveAs", nullptr},    {"Step", "Step", &Tscript4::Step},
                            {"Run", "Run", &Tscript4::Run},    {"Reset", "Reset", &Tscript4::Reset},
                            {"Close", "Close", nullptr},       {"Help", "Help", nullptr}};
  for (const ButtonDef& d : defs) {
    auto* b = new QPushButton(QString::fromLatin1(d.caption), this);
    b->setObjectName(QString::fromLatin1(d.name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
    if (d.slot != nullptr) connect(b, &QPushButton::clicked, this, d.slot);
  }
  // The buttons are found by object name, so these names must match the names in defs.
  connect(Button(QStringLiteral("Save")), &QPushButton::clicked, this, [this] { Save(); });
  connect(Button(QStringLiteral("SaveAs")), &QPushButton::clicked, this, [this] { SaveAs(); });
  connect(Button(QStringLiteral("Close")), &QPushButton::clicked, this, &QWidget::close);
  connect(Button(QStringLiteral("Help")), &QPushButton::clicked, this,
          [this] { ShowHelp(this, "IDH_SCRIPT"); });
  // Step repeats while the button is held down.
  Button(QStringLiteral("Step"))->setAutoRepeat(true);

  // The editor's context menu; its actions carry object names ("scriptFind", ...) for tests.
  struct MenuDef {
    const char* caption;
    const char* name;
    std::function<void()> run;
  };
  const MenuDef menuDefs[] = {
      {"Undo", "scriptUndo", [this] { m_editor->undo(); }},
      {"Cut", "scriptCut", [this] { m_editor->cut(); }},
      {"Copy", "scriptCopy", [this] { m_editor->copy(); }},
      {"Paste", "scriptPaste", [this] { m_editor->paste(); }},
      {"Select All", "scriptSelectAll", [this] { m_editor->selectAll(); }},
      {"Delete", "scriptDelete", [this] { m_editor->removeSelectedText(); }},
      {"Find...", "scriptFind", [this] { Find(); }},
      {"Find Again", "scriptFindAgain", [this] { FindAgain(); }},
      {"Print", "scriptPrint", [this] { Print(); }},
  };
  for (const MenuDef& d : menuDefs) {
    auto* action = new QAction(QString::fromLatin1(d.caption), this);
    action->setObjectName(QString::fromLatin1(d.name));
    connect(action, &QAction::triggered, this, d.run);
    m_menuActions.push_back(action);
  }
  m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
  // A fresh menu is built on each request from the persistent actions, which the dialog owns.
  connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addActions(m_menuActions);
    menu.exec(m_editor->mapToGlobal(at));
  });
  // The filter on the viewport lets a right click stop a script and lets the tooltip show a line
  // hint.
  m_editor->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_editor);
  layout->addLayout(buttons);
  resize(520, 360);
  updateCaption();
}

Tscript4::~Tscript4() {
  // Empties the slot so the context keeps no pointer to the buffer that m_buffer is about to
  // destroy.
  m_window.context().editors.SetSlot(ScriptEngine::kScriptSlot, nullptr);
}

QPushButton* Tscript4::Button(const QString& name) const {
  return findChild<QPushButton*>(name);
}

QString Tscript4::folder() const {
  return fromBytes(m_engine->scriptFolder());
}

void Tscript4::updateCaption() {
  const std::string& file = m_engine->scriptFile();
  setWindowTitle(file.empty() ? QStringLiteral("Script") : QStringLiteral("Script:") + fromBytes(file));
}

bool Tscript4::offerSave() {
  // Returns true when the caller may go on. No goes on without saving, Yes goes on only if Save
  // succeeds, and Cancel stops.
  if (!m_buffer->IsModified()) return true;
  const Dialogs::Answer a = m_window.dialogs().Ask(
      this, QStringLiteral("Save?"), QStringLiteral("Script File: ") + fromBytes(m_engine->scriptFile()),
      Dialogs::YesNoCancel);
  if (a == Dialogs::Cancel) return false;
  return a != Dialogs::Yes || Save();
}

bool Tscript4::LoadFile(const std::string& path) {
  // The folder is read from the format again on each load, so a folder changed since the window
  // was made is used.
  m_engine->SetScriptFolder(m_window.context().format.scriptPathName);
  const bool ok = m_engine->LoadScript(path);
  // Clearing undo keeps the load from being undone back into the previous script.
  m_buffer->ClearUndo();
  updateCaption();
  return ok;
}

void Tscript4::Load() {
  if (!offerSave()) return;
  const QString path =
      m_window.dialogs().OpenFileName(this, QStringLiteral("Load Script"), folder(), kScriptFilters);
  if (!path.isEmpty()) LoadFile(toBytes(path));
}

bool Tscript4::writeTo(const std::string& path) {
  // Converts '\n' to "\r\n" and ends non-empty text with "\r\n": "A\nB" is written as
  // "A\r\nB\r\n", and empty text as an empty file.
  std::string text = m_buffer->Text();
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  if (!text.empty()) bytes += "\r\n";
  std::string error;
  if (!WriteFileAtomic(path, bytes, error)) {
    m_window.ui().Inform(error);
    return false;
  }
  // The written path becomes the script's file, so the next Save goes there and the caption shows
  // it.
  m_engine->SetScriptFile(path);
  m_buffer->SetModified(false);
  updateCaption();
  return true;
}

bool Tscript4::Save() {
  // A script with no file yet asks for a name first.
  if (m_engine->scriptFile().empty()) return SaveAs();
  return writeTo(m_engine->scriptFile());
}

bool Tscript4::SaveAs() {
  QString path =
      m_window.dialogs().SaveFileName(this, QStringLiteral("Save Script As"), folder(), kScriptFilters);
  if (path.isEmpty()) return false;
  // A name typed without an extension gets ".scr".
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".scr");
  return writeTo(toBytes(path));
}

bool Tscript4::Find() {
  // The question starts from the last search text.
  QString text = m_findText;
  if (m_findAsker) {
    if (!m_findAsker(text)) return false;
  } else {
    bool ok = false;
    text = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Find:"), QLineEdit::Normal,
                                 m_findText, &ok);
    if (!ok) return false;
  }
  // An empty answer counts as cancelled and keeps the old search text.
  if (text.isEmpty()) return false;
  m_findText = text;
  return FindAgain();
}

bool Tscript4::FindAgain() {
  // With no text yet, FindAgain asks for one; Find only calls back with non-empty text, so the two
  // cannot loop.
  if (m_findText.isEmpty()) return Find();
  // Forward from the caret, ignoring case, without wrapping round.
  if (m_editor->findFirst(m_findText, false, false, false, false, true)) return true;
  m_window.ui().Inform(toBytes(m_findText) + " Not Found");
  return false;
}

void Tscript4::Print() {
  // Nothing is printed when the main window has no PrintCommands child.
  if (auto* print = m_window.findChild<PrintCommands*>()) print->PrintEditor(m_editor);
}

void Tscript4::Step() {
  m_engine->Step();
}

void Tscript4::Run() {
  m_engine->Run();
}

void Tscript4::Reset() {
  m_engine->Reset();
}

void Tscript4::closeEvent(QCloseEvent* event) {
  // Closing goes ahead only when unsaved changes are saved or discarded.
  if (offerSave())
    event->accept();
  else
    event->ignore();
}

bool Tscript4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_editor->viewport()) {
    // The right press is not consumed, so the context menu still opens after the abort is set.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      // A right click stops a running script.
      m_window.context().flags.abort = true;
    } else if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      // lineAt gives a 0-based line, or -1 off the text; GetLine takes 1-based numbers, hence the
      // + 1.
      const int line = m_editor->lineAt(help->pos());
      const std::string hint = line < 0 ? std::string() : m_engine->LineHint(m_buffer->GetLine(line + 1));
      if (hint.empty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), fromBytes(hint), m_editor);
      // Tooltip events are always consumed so Qt shows no other tooltip.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- ScriptCommands -------------------------------------------------------------------------

ScriptCommands::ScriptCommands(TVnForm1& window) : QObject(&window), m_window(window), m_host(window) {
  m_macros = new KeyMacroCommands(window);
  // The toolbox is hooked up only when the CAM menu entry exists.
  if (QAction* action = EnableMenuEntry(window, QStringLiteral("CA&M"), QStringLiteral("Tool&Box..."),
                                        QStringLiteral("actionToolBox"))) {
    connect(action, &QAction::triggered, this, &ScriptCommands::OpenToolBox);
  }
  setObjectName(QStringLiteral("scriptCommands"));
  if (QAction* action = EnableMenuEntry(window, QStringLiteral("&File"), QStringLiteral("&Script..."),
                                        QStringLiteral("actionScript"))) {
    connect(action, &QAction::triggered, this, &ScriptCommands::Open);
  }
  // The machine file's default script loads into the window, making it hidden if needed, without
  // showing it.
  window.SetDefaultScriptHandler([this](const std::string& script) { Window()->LoadFile(script); });
}

Tscript4* ScriptCommands::Window() {
  // Made once, parented to the main window, and reused afterwards.
  if (m_script == nullptr) m_script = new Tscript4(m_window);
  return m_script;
}

TToolBox* ScriptCommands::OpenToolBox() {
  // Made on first use with the shared macros, this object and the script host.
  if (m_toolBox == nullptr) m_toolBox = new TToolBox(m_window, *m_macros, *this, m_host);
  // Each opening turns to page 1.
  m_toolBox->ShowPage(1);
  m_toolBox->show();
  m_toolBox->raise();
  return m_toolBox;
}

Tscript4* ScriptCommands::Open() {
  Tscript4* w = Window();
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace varnek
