/*
 * Connects NC editor 1 and the machine format's ToolBox entries to keyboard macros, scripts and an
 * external script host. KeyMacroCommands records editor 1's keys through an event filter, as
 * virtual key codes and a shift byte, into the working macro in the script folder. Playing posts
 * those keys back to the editor as Qt key events, and the helper functions at the top translate in
 * both directions. ExternalScriptHost writes text to vnscript.txt in the user data folder and
 * starts the interpreter detached. TToolBox shows 20 of the format's toolBox strings per page, and
 * RunAction sends a clicked string to a macro, the script engine, the host or the editor text.
 */
#include "app/macro_toolbox.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include "app/configuration_dialog.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/menu_entry.h"
#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "app/script_window.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "files/text_file.h"
#include "script/script_engine.h"
#include "script/toolbox.h"

namespace varnek {

namespace {

// Latin-1 maps each byte to one character, so paths and entries go through byte for byte, with no
// UTF-8 decoding.
QString fromBytes(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// kKeys holds one translation pair per row. The parenthesis keys map to 0, so VirtualKeyOf gives 0
// and eventFilter does not record them. QtKeyOf skips 0, so those rows never map back.
struct KeyPair {
  int qt;
  int vk;
};
// Keys whose virtual code differs from the Qt key (letters, digits and blank are the same).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Backspace, 8},     {Qt::Key_Tab, 9},
    {Qt::Key_Escape, 27},       {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},     {Qt::Key_End, 35},
    {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},           {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},         {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},       {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
    {Qt::Key_Semicolon, 186},   {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},       {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},      {Qt::Key_Slash, 191},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BracketRight, 221},
    {Qt::Key_ParenLeft, 0},     {Qt::Key_ParenRight, 0},
};

// Packs the modifiers into bits: Shift 1, Control 2, Alt 4. For example, Ctrl+Shift gives 3. Any
// other modifier is dropped, and modifiersOf unpacks the same bits.
uint8_t shiftByte(Qt::KeyboardModifiers m) {
  return static_cast<uint8_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                              (m & Qt::AltModifier ? 4 : 0));
}

Qt::KeyboardModifiers modifiersOf(uint8_t shift) {
  Qt::KeyboardModifiers m;
  if (shift & 1) m |= Qt::ShiftModifier;
  if (shift & 2) m |= Qt::ControlModifier;
  if (shift & 4) m |= Qt::AltModifier;
  return m;
}

// Builds the text of a played key event. A letter is lower case unless bit 1 is set: Key_B with
// shift 0 gives 'b' (Key_B - Key_A + 'a'), and with shift 1 gives 'B', since Qt's letter codes
// equal upper-case ASCII. Keys with no case here get empty text.
QString keyText(int qtKey, uint8_t shift) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
    return QString(QChar(shift & 1 ? qtKey : qtKey - Qt::Key_A + 'a'));
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Space) return QString(QChar(qtKey));
  switch (qtKey) {
    case Qt::Key_Period:
      return QStringLiteral(".");
    case Qt::Key_Minus:
      return QStringLiteral("-");
    case Qt::Key_Comma:
      return QStringLiteral(",");
    case Qt::Key_Slash:
      return QStringLiteral("/");
    case Qt::Key_Semicolon:
      return QStringLiteral(";");
    case Qt::Key_Equal:
      return QStringLiteral("=");
    case Qt::Key_BracketLeft:
      return QStringLiteral("[");
    case Qt::Key_BracketRight:
      return QStringLiteral("]");
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QStringLiteral("\r");
    default:
      return QString();
  }
}

}  // namespace

// Letters, digits and blank keep their Qt code. F1 to F12 become 112 to 123, so Key_F5 gives 116.
// Other keys come from kKeys, and anything else gives 0.
int VirtualKeyOf(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
      qtKey == Qt::Key_Space)
    return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  return 0;
}

// The reverse of VirtualKeyOf. The first matching row wins, so 13 gives Key_Return and never
// Key_Enter.
int QtKeyOf(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == ' ') return vk;
  if (vk >= 112 && vk <= 123) return Qt::Key_F1 + (vk - 112);
  for (const KeyPair& k : kKeys)
    if (k.vk == vk && vk != 0) return k.qt;
  return 0;
}

// ---- ExternalScriptHost ---------------------------------------------------------------------

std::string ExternalScriptHost::Interpreter() const {
  // A program set through SetProgram wins. Otherwise varnek.ini is read again on every call, so a
  // changed ScriptHost key counts from the next send.
  if (!m_program.empty()) return m_program;
  IniFile ini;
  ini.Load(m_window.userDataFolder() + "varnek.ini");
  return ini.ReadString("VARNEK", "ScriptHost", "");
}

bool ExternalScriptHost::Send(const std::string& textIn) {
  const std::string interpreter = Interpreter();
  // A host that is missing or not executable is refused before anything is written, and the prompt
  // says which of the two it was.
  if (interpreter.empty() || !QFileInfo(fromBytes(interpreter)).isExecutable()) {
    m_window.ui().Inform("Unable to Link to Vnscript");
    m_window.ui().SetPrompt(interpreter.empty() ? "No script host: set ScriptHost in varnek.ini"
                                                : "Script host not found: " + interpreter);
    return false;
  }
  // One leading '*' is dropped before writing, so "*run x" is written as "run x".
  const std::string text = !textIn.empty() && textIn[0] == '*' ? textIn.substr(1) : textIn;
  const std::string file = m_window.userDataFolder() + "vnscript.txt";
  std::string error;
  // The write goes through WriteFileAtomic, and its error text is shown as it comes back.
  if (!WriteFileAtomic(file, text, error)) {
    m_window.ui().Inform(error);
    return false;
  }
  // The host runs the text's file as one argument, in the script folder; never a shell.
  return QProcess::startDetached(fromBytes(interpreter), {fromBytes(file)},
                                 fromBytes(m_window.context().format.scriptPathName));
}

// ---- KeyMacroCommands -----------------------------------------------------------------------

KeyMacroCommands::KeyMacroCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("keyMacroCommands"));
  const QString menu = QStringLiteral("&Keyboard Macro");
  m_start = EnableMenuEntry(window, menu, QStringLiteral("&Start Recording"),
                            QStringLiteral("actionStartRecording"));
  m_end =
      EnableMenuEntry(window, menu, QStringLiteral("&End Recording"), QStringLiteral("actionEndRecording"));
  QAction* play = EnableMenuEntry(window, menu, QStringLiteral("&Play"), QStringLiteral("actionPlayMacro"));
  QAction* until = EnableMenuEntry(window, menu, QStringLiteral("&Until Breakpoint"),
                                   QStringLiteral("actionUntilBreakpoint"));
  QAction* save =
      EnableMenuEntry(window, menu, QStringLiteral("S&ave..."), QStringLiteral("actionSaveMacro"));
  QAction* load =
      EnableMenuEntry(window, menu, QStringLiteral("&Load..."), QStringLiteral("actionLoadMacro"));
  // Each action is checked for null before use, so a missing menu entry only loses that command.
  if (m_start) {
    m_start->setCheckable(true);
    connect(m_start, &QAction::triggered, this, &KeyMacroCommands::StartRecording);
  }
  if (m_end) {
    m_end->setCheckable(true);
    // Ctrl+F4 ends recording and F4 plays.
    m_end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(m_end, &QAction::triggered, this, &KeyMacroCommands::EndRecording);
  }
  if (play) {
    play->setShortcut(QKeySequence(Qt::Key_F4));
    // Play returns a bool, so it is wrapped in a lambda for the triggered signal.
    connect(play, &QAction::triggered, this, [this] { Play(); });
  }
  if (until) connect(until, &QAction::triggered, this, &KeyMacroCommands::UntilBreakpoint);
  if (save) connect(save, &QAction::triggered, this, &KeyMacroCommands::Save);
  if (load) connect(load, &QAction::triggered, this, &KeyMacroCommands::Load);
  // Only editor 1 is filtered, so keys typed in editor 2 are never recorded.
  if (NcEditor* editor = window.Editor(1)) editor->installEventFilter(this);
}

std::string KeyMacroCommands::WorkingMacro() const {
  // The path follows the current format's script folder, so it changes when a machine with another
  // folder loads.
  return m_window.context().format.scriptPathName + kWorkingMacro;
}

void KeyMacroCommands::StartRecording() {
  if (m_start) m_start->setChecked(true);
  if (m_end) m_end->setChecked(false);
  m_window.ui().SetCommand("RECORDING MACRO");
  // A false return from the recorder's Start is reported with the path. The menu check marks stay
  // as they were set above.
  if (!m_recorder.Start(WorkingMacro())) m_window.ui().Inform("Can't Write File " + WorkingMacro());
}

void KeyMacroCommands::EndRecording() {
  m_recorder.Stop();
  if (m_start) m_start->setChecked(false);
  m_window.ui().SetCommand("END MACRO RECORDING");
}

bool KeyMacroCommands::eventFilter(QObject* watched, QEvent* event) {
  // Presses and releases are both recorded, with a flag telling them apart. Auto-repeats and keys
  // without a code are skipped. The event is then passed on, so recording never swallows a key.
  if (m_recorder.recording() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int vk = VirtualKeyOf(key->key());
    if (vk != 0 && !key->isAutoRepeat())
      m_recorder.Record(static_cast<uint8_t>(vk), shiftByte(key->modifiers()),
                        event->type() == QEvent::KeyPress);
  }
  return QObject::eventFilter(watched, event);
}

bool KeyMacroCommands::Play() {
  // Recording is ended before playing, so the played keys are not recorded into the file being
  // read.
  if (m_recorder.recording()) EndRecording();
  NcEditor* editor = m_window.Editor(1);
  if (editor == nullptr) return false;
  editor->setFocus();
  std::vector<KeyRecord> records;
  if (!ReadMacroFile(WorkingMacro(), records)) return false;
  int last = 0;
  uint8_t lastShift = 0;
  for (const KeyRecord& r : records) {
    const int qtKey = QtKeyOf(r.key);
    // Records whose code has no Qt key are skipped before CountPlayedKey, so they are not counted
    // either.
    if (qtKey == 0) continue;
    // Each played record is given to CountPlayedKey with the line counter and range end that
    // UntilBreakpoint set up.
    CountPlayedKey(r, m_lineCounter, m_rangeEnd);
    const QEvent::Type type = r.kind == kKeyPressed ? QEvent::KeyPress : QEvent::KeyRelease;
    QCoreApplication::postEvent(editor,
                                new QKeyEvent(type, qtKey, modifiersOf(r.shift), keyText(qtKey, r.shift)));
    last = qtKey;
    lastShift = r.shift;
  }
  // After the records, one more release of the last played key is posted with its modifiers.
  // Nothing is posted when no key was played.
  if (last != 0)
    QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, last, modifiersOf(lastShift)));
  // The posted keys are handled before Play returns, so what follows sees their effect.
  QCoreApplication::sendPostedEvents(editor);
  return true;
}

void KeyMacroCommands::UntilBreakpoint() {
  Context& ctx = m_window.context();
  m_window.ui().SetCommand("PLAY MACRO");
  int first = ctx.editors.SelectionFirstLine(1), last = ctx.editors.SelectionLastLine(1);
  if (first == last) last = ctx.editors.LineCount(1);
  m_lineCounter = first;
  m_rangeEnd = last;
  // abort is cleared so that an Escape from before, which sets it through ResetCommandState, does
  // not stop this run at once.
  ctx.flags.abort = false;
  if (first == last) {
    Play();
  } else {
    ctx.editors.GoToLine(1, first);
    // The loop ends on abort, on Escape, when the counter passes the range end, when Play fails,
    // or when Play leaves the counter where it was.
    while (!ctx.flags.abort && m_lineCounter <= m_rangeEnd) {
      if (ctx.ui.CheckEscape()) break;
      const int before = m_lineCounter;
      if (!Play() || m_lineCounter == before) break;  // a macro that moves no line would never end
    }
  }
  m_window.ui().ClearCommand();
}

void KeyMacroCommands::Save() {
  const QString filters = QStringLiteral("Macro Files (*.Key);;Text files (*.TXT);;All files (*)");
  QString path =
      m_window.dialogs().SaveFileName(&m_window, QStringLiteral("Save Current Macro As"),
                                      fromBytes(m_window.context().format.scriptPathName), filters);
  if (path.isEmpty()) return;
  // ".Key" is added only when the file name has no suffix at all, so "a.txt" keeps its own.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".Key");
  // toLatin1 turns characters outside Latin-1 into '?', so such a name reaches the copy with those
  // characters changed.
  if (!CopyMacroFile(WorkingMacro(), path.toLatin1().toStdString()))
    m_window.ui().Inform("Can't Write File " + path.toLatin1().toStdString());
}

void KeyMacroCommands::Load() {
  const QString filters = QStringLiteral("Macro Files (*.Key);;Text files (*.TXT);;All files (*)");
  const QString path = m_window.dialogs().OpenFileName(
      &m_window, QStringLiteral("Load Macro"), fromBytes(m_window.context().format.scriptPathName), filters);
  // The chosen file is copied over the working macro, which the next Play reads.
  if (!path.isEmpty() && !CopyMacroFile(path.toLatin1().toStdString(), WorkingMacro()))
    m_window.ui().Inform("Can't Open File " + path.toLatin1().toStdString());
}

// ---- TToolBox -------------------------------------------------------------------------------

TToolBox::TToolBox(TVnForm1& window, KeyMacroCommands& macros, ScriptCommands& scripts,
                   ExternalScriptHost& host)
    : QDialog(&window, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_window(window),
      m_macros(macros),
      m_scripts(scripts),
      m_host(host) {
  setObjectName(QStringLiteral("toolBox"));
  setWindowTitle(QStringLiteral("ToolBox"));
  auto* grid = new QGridLayout(this);
  // Twenty buttons fill rows 0 to 4, four to a row. The page box takes row 5 and Help takes row 6,
  // each across all four columns.
  for (int i = 0; i < 20; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("tool%1").arg(i + 1));
    b->setAutoDefault(false);
    grid->addWidget(b, i / 4, i % 4);
    connect(b, &QPushButton::clicked, this, [this, i] {
      // The page is read at click time. For example, tool4 on page 2 runs entry (2 - 1) * 20 + 3 =
      // 23.
      const int entry = (m_page->value() - 1) * 20 + i;
      RunAction(m_window.context().format.toolBox[static_cast<size_t>(entry)]);
    });
    m_buttons.push_back(b);
  }
  m_page = new QSpinBox(this);
  m_page->setObjectName(QStringLiteral("page"));
  // Two pages of 20 cover entries 0 to 39.
  m_page->setRange(1, 2);
  grid->addWidget(m_page, 5, 0, 1, 4);
  connect(m_page, &QSpinBox::valueChanged, this, &TToolBox::ShowPage);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("Help"));
  help->setAutoDefault(false);
  grid->addWidget(help, 6, 0, 1, 4);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelp(this, "IDH_Toolbox"); });
  // A right click anywhere in the window (on a button or between them) configures the buttons.
  installEventFilter(this);
  // The buttons get the filter as well as the dialog, because a press on a button goes to the
  // button and not to the dialog.
  for (QPushButton* b : m_buttons) b->installEventFilter(this);
  ShowPage(1);
}

bool TToolBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    Configure();
    // The right press is consumed after Configure runs.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TToolBox::Configure() {
  m_window.OpenConfiguration(QStringLiteral("Toolbox"));
  // UniqueConnection keeps repeated right clicks on the same configuration dialog from reloading
  // the page more than once per close.
  if (TConfiguration* dialog = m_window.configuration())
    connect(dialog, &QDialog::finished, this, &TToolBox::reloadPage, Qt::UniqueConnection);
}

void TToolBox::reloadPage() {
  ShowPage(m_page->value());
}

QPushButton* TToolBox::Button(int n) const {
  // n counts from 1. Any number outside 1 to 20 gives null.
  return n >= 1 && n <= 20 ? m_buttons[static_cast<size_t>(n) - 1] : nullptr;
}

void TToolBox::ShowPage(int page) {
  // Called from outside, for example as ShowPage(2) while on page 1, setValue emits valueChanged,
  // and that calls ShowPage again. The inner call finds the value equal and only fills, so the
  // buttons are filled twice and there is no loop.
  if (m_page->value() != page) m_page->setValue(page);
  for (int i = 0; i < 20; ++i) {
    const std::string& text = m_window.context().format.toolBox[static_cast<size_t>((page - 1) * 20 + i)];
    m_buttons[static_cast<size_t>(i)]->setText(fromBytes(text));
    // A tooltip is set only for entries of six or more characters.
    m_buttons[static_cast<size_t>(i)]->setToolTip(text.size() >= 6 ? fromBytes(text) : QString());
  }
}

void TToolBox::Refresh() {
  ShowPage(m_page->value());
}

void TToolBox::RunAction(const std::string& text) {
  // An empty entry does nothing.
  if (text.empty()) return;
  Context& ctx = m_window.context();
  const std::string folder = ctx.format.scriptPathName;
  switch (ToolboxActionOf(text)) {
    case ToolboxAction::Macro: {
      // The macro name is the entry without its first character, plus ".key". It is copied over
      // the working macro unless it already is that file, compared without case. The copy's result
      // is not checked, so Play runs whatever the working macro then holds.
      const std::string name = text.substr(1) + ".key";
      if (!EqualsNoCase(name, kWorkingMacro)) CopyMacroFile(folder + name, m_macros.WorkingMacro());
      m_macros.Play();
      break;
    }
    case ToolboxAction::Statement:
      m_scripts.Window()->engine().ExecuteStatement(text.substr(1));
      break;
    case ToolboxAction::HostScript:
      // The whole entry is passed on, and Send drops a leading '*'.
      m_host.Send(text);
      break;
    case ToolboxAction::ScriptFile: {
      Tscript4* script = m_scripts.Window();
      // Reset and Run happen only when the script file loads.
      if (script->LoadFile(folder + text.substr(1) + ".scr")) {
        script->Reset();
        script->Run();
      }
      break;
    }
    case ToolboxAction::AppendText: {
      const int n = ctx.editors.CurrentLine(1);
      // The first and last characters of the entry are dropped and the rest is appended to the
      // current line, so "xABy" appends "AB". This needs a current line within the file and an
      // entry of at least two characters.
      if (n >= 1 && n <= ctx.editors.LineCount(1) && text.size() >= 2)
        ctx.editors.ReplaceLine(1, n,
                                std::string(ctx.editors.GetLine(1, n)) + text.substr(1, text.size() - 2));
      break;
    }
    case ToolboxAction::ReplaceSelection:
      // The whole entry, marker included, goes to the helper.
      ReplaceSelectionWithText(ctx, 1, text);
      break;
    case ToolboxAction::MergeWord:
      MergeToolboxWordIntoLine(ctx, 1, text);
      break;
  }
}

}  // namespace varnek
