#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

#include "app/cad_commands.h"
#include "app/cad_link_commands.h"
#include "app/calculator_window.h"
#include "app/cam_commands.h"
#include "app/configuration_dialog.h"
#include "app/data_folders.h"
#include "app/dnc_commands.h"
#include "app/help_window.h"
#include "app/layers_dialog.h"
#include "app/nc_editor.h"
#include "app/nc_lexer.h"
#include "app/twin_layout.h"
#include "app/ncedit_commands.h"
#include "app/output_commands.h"
#include "app/plot_area.h"
#include "app/plug_in_commands.h"
#include "app/pre_processor_host.h"
#include "app/print_commands.h"
#include "app/recovery.h"
#include "app/scintilla_buffer.h"
#include "app/script_window.h"
#include "app/time_dialog.h"
#include "app/tool_picture_window.h"
#include "base/ini_file.h"
#include "cadfiles/drawing_files.h"
#include "files/paths.h"
#include "files/text_file.h"
#include "format/machine_file.h"
#include "prefs/shell.h"
#include "render/qt_colour.h"
#include "varnek_version.h"

// The icons are compiled into the static library; their resource is registered once here.
static void initIconResource() {
  Q_INIT_RESOURCE(icons);
}

namespace varnek {

namespace {

// A status line field that reports clicks.
class ClickLabel : public QLabel {
public:
  explicit ClickLabel(QWidget* parent) : QLabel(parent) {}
  std::function<void()> onClick;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (onClick) onClick();
  }
};

// The named lock "VarnekMutex" lives in the runtime folder.
QString lockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder + QStringLiteral("/VarnekMutex");
}

// The line-number margin as wide as the last line's number needs (at least three digits).
void fitLineNumbers(QsciScintilla& editor) {
  const int digits = static_cast<int>(QString::number(std::max(1, editor.lines())).size());
  editor.setMarginWidth(0, QString(std::max(3, digits) + 1, QLatin1Char('0')));
}

// Key of the machine file that holds the tool bar positions ("SaveToolbarPos").
constexpr std::string_view kToolbarKey = "ToolbarState";

}  // namespace

TVnForm1::TVnForm1(QWidget* parent)
    : QMainWindow(parent), m_dialogs(std::make_unique<Dialogs>()), m_ctx(m_ui), m_lock(lockPath()) {
  initIconResource();
  setObjectName(QStringLiteral("TVnForm1"));
  setWindowTitle(QStringLiteral("Varnek"));
  m_abortTimer.setSingleShot(true);
  m_abortTimer.setInterval(4000);
  connect(&m_abortTimer, &QTimer::timeout, this, &TVnForm1::AbortTimerFired);
  connect(&m_folderWatch, &QFileSystemWatcher::directoryChanged, this,
          [this](const QString&) { FolderChanged(); });
  connect(&m_folderWatch, &QFileSystemWatcher::fileChanged, this,
          [this](const QString&) { FolderChanged(); });
  buildLayout();
  buildStatusLine();
  buildMenus();
  buildToolBars();
  buildEditorMenu();
  m_plot->Connect(m_ctx);
  // "TL " and "TM " of a plot, a script or the automation interface show in the status line.
  m_plot->SetToolChanged([this](int) { RefreshToolFields(); });
  m_plot->ConnectCommands(this);
  new LayerCommands(*this);
  new CalculatorCommands(*this);
  new PrintCommands(*this);
  new CadCommands(*this);
  new CamCommands(*this);
  new ToolPictureWindow(*this);
  m_ui.Bind(this, m_fields[0], m_fields[1], m_dialogs.get(), &m_ctx.flags);
  m_ui.SetEscapeHandler([this] {
    ResetCommandState();
    if (m_editors[1] != nullptr) m_editors[1]->setFocus();
  });
  m_ui.SetCommandColourRule(
      [this] { return CommandShownNavy(m_ctx.format, m_ctx.engine.shared.programOffset); });
  m_ui.AllowDuringLoops(m_stopButton);
  new TimeCommands(*this);
  new OutputCommands(*this);
  new CadLinkCommands(*this);
  new PlugInCommands(*this);
  new DncCommands(*this);
  new NcEditCommands(*this);
  auto* scripts = new ScriptCommands(*this);
  new PreProcessorHost(*this, *scripts);
  new RecoveryKeeper(*this);
}

TVnForm1::~TVnForm1() {
  // The time commands and the Plot Status window hook into the context: they go first.
  delete findChild<TimeCommands*>(QStringLiteral("timeCommands"), Qt::FindDirectChildrenOnly);
  // The pre-processor runs its script in the script window's engine: it goes before the window.
  delete findChild<PreProcessorHost*>(QStringLiteral("preProcessor"), Qt::FindDirectChildrenOnly);
  // The open macout.nc listens to the plot of the context: it is closed before that goes.
  delete findChild<OutputCommands*>(QStringLiteral("outputCommands"), Qt::FindDirectChildrenOnly);
  // The CAM session follows the plot of the context to know where the tool stands.
  delete findChild<CamCommands*>(QStringLiteral("camCommands"), Qt::FindDirectChildrenOnly);
  // The solid-cut listeners and the CAD link hook into the context too.
  delete findChild<CadLinkCommands*>(QStringLiteral("cadLinkCommands"), Qt::FindDirectChildrenOnly);
  // The script window holds the script editor's slot and the script engine on the context.
  delete findChild<Tscript4*>(QStringLiteral("script"), Qt::FindDirectChildrenOnly);
  // The editors go before the context that their buffers are registered in.
  for (int slot = 1; slot <= 2; ++slot) m_ctx.editors.SetSlot(slot, nullptr);
  m_plot->Disconnect();
}

void TVnForm1::SetDialogs(std::unique_ptr<Dialogs> dialogs) {
  m_dialogs = std::move(dialogs);
  m_ui.Bind(this, m_fields[0], m_fields[1], m_dialogs.get(), &m_ctx.flags);
}

NcEditor* TVnForm1::Editor(int slot) const {
  return slot == 1 || slot == 2 ? m_editors[slot] : nullptr;
}
ScintillaBuffer* TVnForm1::Buffer(int slot) const {
  return slot == 1 || slot == 2 ? m_buffers[slot] : nullptr;
}
QLabel* TVnForm1::Field(StatusField field) const {
  return m_fields[static_cast<size_t>(field)];
}

QAction* TVnForm1::Action(const QString& name) const {
  return findChild<QAction*>(name);
}

QToolBar* TVnForm1::ToolBar(const QString& caption) const {
  for (QToolBar* bar : findChildren<QToolBar*>()) {
    if (bar->windowTitle() == caption) return bar;
  }
  return nullptr;
}

// ---- Layout --------------------------------------------------------------------------------

void TVnForm1::buildLayout() {
  m_splitter = new QSplitter(Qt::Horizontal, this);
  m_splitter->setObjectName(QStringLiteral("mainSplitter"));
  m_plot = new PlotArea(m_splitter);
  m_editorPane = new QWidget(m_splitter);
  m_editorPane->setObjectName(QStringLiteral("editorPane"));
  auto* layout = new QHBoxLayout(m_editorPane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);  // two editors stand 5 pixels apart
  for (int slot = 1; slot <= 2; ++slot) {
    auto* editor = new NcEditor(slot, m_editorPane);
    editor->setObjectName(QStringLiteral("editor%1").arg(slot));
    m_editors[slot] = editor;
    m_buffers[slot] = new ScintillaBuffer(editor, slot);
    m_lexers[slot] = new NcLexer(editor, m_ctx.lexer);
    editor->setLexer(m_lexers[slot]);
    // Line styles: breakpoints red, the plot line green in slot 1 and maroon in slot 2.
    editor->markerDefine(QsciScintilla::Background, ScintillaBuffer::kMarkBreakpoint);
    editor->setMarkerBackgroundColor(QColor(255, 0, 0), ScintillaBuffer::kMarkBreakpoint);
    editor->markerDefine(QsciScintilla::Circle, ScintillaBuffer::kMarkBreakpointDot);
    editor->setMarkerBackgroundColor(QColor(255, 0, 0), ScintillaBuffer::kMarkBreakpointDot);
    editor->setMarkerForegroundColor(QColor(128, 0, 0), ScintillaBuffer::kMarkBreakpointDot);
    editor->markerDefine(QsciScintilla::Background, ScintillaBuffer::kMarkPlotLine);
    editor->setMarkerBackgroundColor(slot == 1 ? QColor(0, 128, 0) : QColor(128, 0, 0),
                                     ScintillaBuffer::kMarkPlotLine);
    editor->markerDefine(QsciScintilla::RightArrow, ScintillaBuffer::kMarkSequence);
    editor->setMarkerBackgroundColor(QColor(0, 0, 160), ScintillaBuffer::kMarkSequence);
    editor->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, ScintillaBuffer::kIndicatorWhiteText,
                          QsciScintillaBase::INDIC_TEXTFORE);
    editor->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, ScintillaBuffer::kIndicatorWhiteText,
                          QColor(Qt::white));
    // The gutter: a symbol margin for breakpoints and marks, clicked to toggle a breakpoint.
    editor->setMarginType(1, QsciScintilla::SymbolMargin);
    // Line numbers in the gutter, as wide as the last line's number needs.
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginLineNumbers(0, true);
    fitLineNumbers(*editor);
    connect(editor, &QsciScintilla::linesChanged, editor, [editor] { fitLineNumbers(*editor); });
    editor->setMarginWidth(1, 0);
    editor->setMarginSensitivity(1, true);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(editor);
    m_buffers[slot]->SetModifiedListener([this] { updateModifiedField(); });
    m_ctx.editors.SetSlot(slot, m_buffers[slot]);
    connectEditor(editor);
  }
  m_editors[2]->hide();
  m_twinLayout = new TwinEditorLayout(*m_editors[1], *m_editors[2], this);
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  // A share the user sets by moving the splitter is kept from then on.
  connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
    const QList<int> sizes = m_splitter->sizes();
    const int width = sizes.value(0) + sizes.value(1);
    if (!m_applyingShare && width > 0) m_editorShare = static_cast<double>(sizes.value(1)) / width;
  });
  setCentralWidget(m_splitter);
  m_ctx.editors.SetCurrentNcEditor(1);
}

void TVnForm1::connectEditor(NcEditor* editor) {
  connect(editor, &NcEditor::focused, this, [this](int slot) { setCurrentNcEditor(slot); });
  connect(editor, &NcEditor::letterReleased, this, &TVnForm1::AutoSpaceCurrentLine);
  connect(editor, &NcEditor::motionCodeKey, this, &TVnForm1::MotionCode);
  connect(editor, &NcEditor::plotLineUpKey, this, &TVnForm1::PlotLineUp);
  connect(editor, &NcEditor::stepKey, this, [this](int) { Plot(PlotMode::Step); });
  connect(editor, &NcEditor::breakpointClicked, this, &TVnForm1::ToggleBreakpoint);
  connect(editor, &NcEditor::filesDropped, this, &TVnForm1::DropFiles);
  connect(editor, &QsciScintilla::marginClicked, this, [this, editor](int, int line, Qt::KeyboardModifiers) {
    if (editor->slot() == 1) ToggleBreakpoint(1, line + 1);
  });
  connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& at) {
    setCurrentNcEditor(editor->slot());
    if (m_editorMenu != nullptr) m_editorMenu->popup(editor->mapToGlobal(at));
  });
}

void TVnForm1::buildStatusLine() {
  static const char* const kNames[] = {"fieldCommand",  "fieldPrompt", "fieldSystype", "fieldFormat",
                                       "fieldModified", "fieldLayer",  "fieldTool",    "fieldTool2"};
  static const int kWidths[] = {200, 0, 60, 110, 70, 60, 70, 70};
  for (size_t i = 0; i < m_fields.size(); ++i) {
    auto* field = new ClickLabel(statusBar());
    field->setObjectName(QString::fromLatin1(kNames[i]));
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    field->setText(QStringLiteral(" "));
    if (kWidths[i] > 0) field->setMinimumWidth(kWidths[i]);
    statusBar()->addWidget(field, i == 1 ? 1 : 0);
    m_fields[i] = field;
  }
  m_fields[0]->setStyleSheet(QStringLiteral("color: red;"));
  m_fields[5]->setText(QStringLiteral("Lay 1"));
  // A click on the Format field opens the configuration dialog, one on the Tool field the Lathe
  // Tools dialog. The Layer field opens the Layers dialog.
  m_fields[3]->setToolTip(QStringLiteral("Machine format"));
  static_cast<ClickLabel*>(m_fields[3])->onClick = [this] { OpenConfiguration(); };
  m_fields[6]->setToolTip(QStringLiteral("Lathe Tools"));
  static_cast<ClickLabel*>(m_fields[6])->onClick = [this] { OpenLatheTools(); };
}

void TVnForm1::layoutEditors() {
  const bool two = m_ctx.format.TwoEditorsInUse() || m_ctx.format.twinTurrets;
  m_editors[2]->setVisible(two);
  m_twinLayout->Apply(m_ctx.format.twinTurrets, m_ctx.format.noSyncEditors);
  const int width = std::max(200, m_splitter->width());
  // Room for 40 characters of NC text in each editor, with its gutter.
  const NcEditor& editor = *m_editors[1];
  const int text = QFontMetrics(m_lexers[1]->font(0)).horizontalAdvance(QString(40, QLatin1Char('0'))) +
                   editor.marginWidth(0) + editor.marginWidth(1) + 24;
  const int pane = EditorPaneWidth(width, m_ctx.format.editWindowSize, two ? 2 * text + 5 : text);
  m_editorShare = static_cast<double>(pane) / width;
  applyEditorShare();
}

void TVnForm1::applyEditorShare() {
  const int width = m_splitter->width();
  if (width <= 0) return;
  const int pane = static_cast<int>(std::lround(width * m_editorShare));
  m_applyingShare = true;
  m_splitter->setSizes({width - pane, pane});
  m_applyingShare = false;
}

void TVnForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The editor pane keeps its share of the width as the window grows or shrinks.
  if (m_shownOnce) applyEditorShare();
}

void TVnForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The editor pane takes its share of the width the window really has.
  if (!m_shownOnce) {
    m_shownOnce = true;
    layoutEditors();
  }
}

// ---- Start-up ------------------------------------------------------------------------------

void TVnForm1::readPreferences() {
  m_userData = UserDataFolderOfThisRun();
  m_ctx.userDataDir = m_userData;
  m_shippedData = ShippedDataFolder();
  m_firstStart = SeedUserData(m_userData, m_shippedData + "machines");
  IniFile ini;
  ini.Load(m_userData + std::string(kPreferencesFile));
  m_prefs = ReadPreferences(ini, m_userData, [](const std::string& p) { return FileExists(p); });
  if (auto* links =
          findChild<CadLinkCommands*>(QStringLiteral("cadLinkCommands"), Qt::FindDirectChildrenOnly))
    links->Configure(m_prefs);
  const int current = m_machines.current;
  m_machines = m_prefs.machines;
  m_machines.current = current;
  if (m_prefs.lastFormat >= 1) m_machines.current = m_prefs.lastFormat;
  m_recent = m_prefs.recent;
  buildRecentMenu();
  buildFormatsMenu();
  if (QAction* merge = Action(QStringLiteral("actionMerge")); merge != nullptr && !m_prefs.mergeKey.empty()) {
    merge->setShortcut(QKeySequence(FromCore(m_prefs.mergeKey)));
  }
  if (auto* plugIns = findChild<PlugInCommands*>(QStringLiteral("plugInCommands"), Qt::FindDirectChildrenOnly))
    plugIns->Reload();
  if (auto* dnc = findChild<DncCommands*>(QStringLiteral("dncCommands"), Qt::FindDirectChildrenOnly))
    dnc->Configure(m_prefs);
}

std::string TVnForm1::editorFile(int slot) const {
  if (m_ctx.format.TwoEditorsInUse()) return m_editorFiles[static_cast<size_t>(slot == 2 ? 2 : 1)];
  return slot == 1 ? m_ncFile : std::string();
}

void TVnForm1::Start(const QStringList& arguments) {
  // The named lock; a second running copy goes on without it.
  m_lock.setStaleLockTime(0);
  m_lock.tryLock(0);
  // A machine number as the first argument.
  const std::string first = arguments.isEmpty() ? std::string() : ToCore(arguments.first());
  m_args = ParseStartupArgument(first);
  // Slot 1 is the current NC editor.
  setCurrentNcEditor(1);
  // Preferences and the recent-file menu.
  readPreferences();
  // The command line overrides the last machine.
  if (m_args.machine != 0) m_machines.current = m_args.machine;
  if (!m_args.ncFile.empty()) m_ncFile = m_args.ncFile;
  if (!m_args.drawingFile.empty()) m_drawingFile = m_args.drawingFile;
  // The machine format, recalling the last files when asked.
  LoadMachine(m_machines.current, true);
  // Editor pane, background, drops, machine name.
  layoutEditors();
  m_plot->SetBackground(RgbColour(BackgroundRgb(m_ctx.format.backGroundColor)));
  setAcceptDrops(true);
  if (m_ctx.format.saveToolbarPos) {
    IniFile machine;
    if (machine.Load(m_machines.Path(m_machines.current))) {
      const std::string state = machine.ReadString("VARNEK", kToolbarKey, "");
      if (!state.empty()) restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
    }
  }
  // Block cursor in the editors with "SolidCursor".
  for (int slot = 1; slot <= 2; ++slot) {
    m_editors[slot]->SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE,
                                   m_ctx.format.solidCursor ? 2 /* block */ : 1 /* line */);
  }
  // Window placement.
  restoreWindow();
  // Highlight rules.
  ApplyHighlight();
  // 11, 12. The NC program and the drawing.
  openStartupFiles();
  // Caption, undo, Modified field, version.
  UpdateTitle();
  clearUndo();
  for (int slot = 1; slot <= 2; ++slot) m_buffers[slot]->SetModified(false);
  updateModifiedField();
  m_ui.SetCommand(std::string("version ") + VARNEK_VERSION);
  m_started = true;
}

void TVnForm1::LoadMachine(int number, bool startUp) {
  LoadEnvironment env{
      m_ui, m_userData, startUp, !m_args.drawingFile.empty() && startUp, !m_args.ncFile.empty() && startUp,
      this};
  m_recalledValid = false;
  const LoadResult result = LoadMachineFormat(m_ctx.format, m_machines, number, env);
  if (result == LoadResult::BadNumber) return;
  m_machines.current = number;
  m_ctx.lexer.RebuildDirectives();
  m_ctx.elements.layers().ApplySolidLayerSetting(m_ctx.format.solidLayer);
  if (m_recalledValid) {
    if (!m_recalled.cadFile.empty()) m_drawingFile = m_recalled.cadFile;
    if (!m_recalled.ncFile.empty()) m_ncFile = m_recalled.ncFile;
    if (!m_recalled.ncFile1.empty()) m_editorFiles[1] = m_recalled.ncFile1;
    if (!m_recalled.ncFile2.empty()) m_editorFiles[2] = m_recalled.ncFile2;
  }
  m_fields[static_cast<size_t>(StatusField::Systype)]->setText(FromCore(SystemTypeText(m_ctx.format)));
  m_fields[static_cast<size_t>(StatusField::Format)]->setText(
      FromCore(MachineDisplayName(m_machines.Path(number))));
  for (size_t i = 0; i < m_machineActions.size(); ++i) {
    m_machineActions[i]->setChecked(static_cast<int>(i) + 1 == number);
  }
  if (m_started) {
    layoutEditors();
    ApplyHighlight();
    m_plot->SetBackground(RgbColour(BackgroundRgb(m_ctx.format.backGroundColor)));
  }
}

void TVnForm1::restoreWindow() {
  const std::string& path = m_machines.Path(m_machines.current);
  IniFile ini;
  const QRect screen = QGuiApplication::primaryScreen() != nullptr
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1280, 800);
  // The first window (or one whose stored size is unusable) opens centred at a size that fits.
  auto placeDefault = [this, &screen] {
    const WindowPlacement place = DefaultWindowPlacement(screen.width(), screen.height());
    resize(place.width, place.height);
    // Centred as the window really is (it may not go below the size its tool bars need).
    const QSize frame = frameGeometry().size().expandedTo(size());
    move(screen.left() + std::max(0, (screen.width() - frame.width()) / 2),
         screen.top() + std::max(0, (screen.height() - frame.height()) / 2));
  };
  if (!ini.Load(path) && !ini.Load(path)) {
    m_ui.Inform("Can't Open ini File: " + path);
    placeDefault();
    return;
  }
  if (!MachineList::ValidNumber(m_machines.current)) return;
  const WindowPlacement place = PlaceWindow(ini, screen.width(), screen.height(), isMaximized());
  if (!isMaximized()) {
    if (place.useDefault) {
      placeDefault();
    } else {
      move(place.left, place.top);
      resize(place.width, place.height);
    }
  }
  if (place.maximised) setWindowState(windowState() | Qt::WindowMaximized);
  layoutEditors();
}

void TVnForm1::openStartupFiles() {
  const NcFileOptions options = fileOptions();
  if (m_ctx.format.TwoEditorsInUse()) {
    for (int slot = 1; slot <= 2; ++slot) {
      std::string& file = m_editorFiles[static_cast<size_t>(slot)];
      if (file.empty()) continue;
      file = CompletePath(file, options.extension, options.folder);
      if (!LoadIntoEditor(m_ctx.editors, slot, file, options, m_ui, true)) file.clear();
    }
  }
  if (!m_ncFile.empty()) {
    m_ncFile = CompletePath(m_ncFile, options.extension, options.folder);
    if (loadProgram(m_ncFile, true)) {
      m_editorFiles[1] = m_ncFile;
      watchFile(m_ncFile);
    } else {
      m_ncFile.clear();
    }
  }
  // 12. The drawing, by its extension; one that does not load is forgotten.
  m_drawingFile = DrawingPathIn(m_drawingFile, m_ctx.format);
  if (!m_drawingFile.empty() && !OpenDrawingFile(m_drawingFile, false)) m_drawingFile.clear();
}

// ---- Shutdown ------------------------------------------------------------------------------

namespace {
// How long the window waits to close while a pre-processor object is being released.
constexpr int kPreProcessorCloseDelayMs = 2000;
}  // namespace

bool TVnForm1::askToSave(const QString& title, const QString& text) {
  return m_dialogs->Ask(this, title, text, Dialogs::YesNo) == Dialogs::Yes;
}

bool TVnForm1::quitQuestions() {
  auto ask = [this](int slot, const std::string& what) -> bool {
    const Dialogs::Answer a = m_dialogs->Ask(this, QStringLiteral("Quit"),
                                             MessageText(QuitQuestionText(what)), Dialogs::YesNoCancel);
    if (a == Dialogs::Cancel) return false;
    if (a == Dialogs::No) return true;
    setCurrentNcEditor(slot);
    if (slot == 2 || m_ctx.format.TwoEditorsInUse()) return saveEditorFile(slot);
    return m_ncFile.empty() ? SaveAs() : SaveNC();
  };
  if (m_ctx.format.TwoEditorsInUse()) {
    if (m_buffers[1]->IsModified() && !ask(1, "NC Edit1 File: " + m_editorFiles[1])) return false;
    if (m_buffers[2]->IsModified() && !ask(2, "NC Edit2 File: " + m_editorFiles[2])) return false;
  } else if (m_ctx.editors.ProgramModified()) {
    if (!ask(1, "NC File: " + m_ncFile)) return false;
  }
  return true;
}

void TVnForm1::closeEvent(QCloseEvent* event) {
  if (!m_closeConfirmed) {
    m_ui.SetCommand("QUIT");
    if (!quitQuestions() || !askSaveDrawing("CAD File: ")) {
      event->ignore();
      return;
    }
    m_closeConfirmed = true;
    // A pre-processor object is told the program is closing and released; while it goes, this
    // close is refused and the window closes a moment later.
    auto* pre = findChild<PreProcessorHost*>(QStringLiteral("preProcessor"), Qt::FindDirectChildrenOnly);
    if (pre != nullptr && pre->Release()) {
      m_ui.SetPrompt("Closing Script");
      event->ignore();
      QTimer::singleShot(kPreProcessorCloseDelayMs, this, &QWidget::close);
      return;
    }
  }
  if (m_started) {
    LastRun values;
    values.cadFile = m_drawingFile;
    values.ncFile = m_ncFile;
    values.twoEditors = m_ctx.format.TwoEditorsInUse();
    values.ncFile1 = m_editorFiles[1];
    values.ncFile2 = m_editorFiles[2];
    values.maximised = isMaximized();
    const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    values.width = r.width();
    values.height = r.height();
    values.top = r.top();
    values.left = r.left();
    SaveLastRun(m_machines.current, m_machines.Path(m_machines.current), values, m_recent, m_userData, m_ui);
    if (m_ctx.format.saveToolbarPos && FileExists(m_machines.Path(m_machines.current))) {
      IniFile machine;
      if (machine.Load(m_machines.Path(m_machines.current))) {
        machine.WriteString("VARNEK", kToolbarKey, saveState().toBase64().toStdString());
        machine.Save(m_machines.Path(m_machines.current));
      }
    }
    SaveLastMachine(m_machines.current, m_userData, m_ui);
  }
  m_folderWatch.removePaths(m_folderWatch.directories());
  m_watchOn = false;
  if (m_lock.isLocked()) m_lock.unlock();
  // An orderly close: what was not saved was not wanted, so its recovered copy goes too.
  if (auto* recovery = findChild<RecoveryKeeper*>()) recovery->Clear();
  event->accept();
}

// ---- Shell operations ----------------------------------------------------------------------

void TVnForm1::ResetCommandState() {
  m_ctx.flags.abort = true;
  m_ui.ClearCommand();
  m_ui.ClearPrompt();
  QApplication::restoreOverrideCursor();
  unsetCursor();
  emit CommandStateReset();
}

void TVnForm1::UpdateTitle() {
  // The application title is what the task bar shows for the program: the window's icon text. It
  // is not Qt's application display name, which the platform would append to the title bar of
  // every window and dialog (" — name").
  setWindowIconText(FromCore(ApplicationTitle(m_ncFile)));
  setWindowTitle(FromCore(WindowCaption(m_ctx.format, m_drawingFile, m_ncFile, m_editorFiles[2])));
}

void TVnForm1::ShowPosition(double x, double y, double z) {
  m_ui.SetCommand(PositionText(m_ctx.format, x, y, z));
}

void TVnForm1::ApplyHighlight() {
  const bool on = m_ctx.format.Use(kOptUseHighlight);
  for (int slot = 1; slot <= 2; ++slot) {
    QFont font(FromCore(m_ctx.format.fontName), m_ctx.format.fontSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(m_ctx.format.fontStyle[0]);
    font.setItalic(m_ctx.format.fontStyle[1]);
    font.setUnderline(m_ctx.format.fontStyle[2]);
    font.setStrikeOut(m_ctx.format.fontStyle[3]);
    // With two editors the current one shows black text and the other blue.
    QColor text = StoredColour(m_ctx.format.fontColor);
    if (m_ctx.format.TwoEditorsInUse()) text = slot == currentNcSlot() ? QColor(Qt::black) : QColor(Qt::blue);
    m_lexers[slot]->ApplyHighlight(m_ctx.format, on, font, text);
    m_editors[slot]->setMarginWidth(1, m_ctx.format.showGutter ? 16 : 0);
    fitLineNumbers(*m_editors[slot]);
    m_editors[slot]->SetUpperCaseOnly(m_ctx.format.Use(kOptUpperCaseOnly));
    m_editors[slot]->SetCtrlClickBreakpoints(m_ctx.format.Use(kOptBreakpoints));
  }
}

void TVnForm1::setCurrentNcEditor(int slot) {
  const int before = m_ctx.editors.currentNcEditor();
  m_ctx.editors.SetCurrentNcEditor(slot);
  if (before != m_ctx.editors.currentNcEditor() && m_started && m_ctx.format.TwoEditorsInUse())
    ApplyHighlight();
}

void TVnForm1::updateModifiedField() {
  const bool modified = m_buffers[1] != nullptr && m_buffers[1]->IsModified();
  m_fields[static_cast<size_t>(StatusField::Modified)]->setText(modified ? QStringLiteral("modified")
                                                                         : QStringLiteral(" "));
}

void TVnForm1::clearUndo() {
  for (int slot = 1; slot <= 2; ++slot) m_buffers[slot]->ClearUndo();
}

bool TVnForm1::SaveScreenshot(const QString& path) {
  return grab().save(path);
}

// ---- FormatObserver ------------------------------------------------------------------------

void TVnForm1::DefaultScriptLoaded(const std::string& script) {
  if (m_defaultScript) m_defaultScript(script);
}

void TVnForm1::PreProcessorChanged(const std::string& name, int type) {
  if (m_preProcessor) m_preProcessor(name, type);
}

void TVnForm1::AnimationSpeedChanged(int plotSpeed, double) {
  if (m_animationSlider != nullptr) m_animationSlider->setValue(std::clamp(101 - plotSpeed, 1, 100));
}

void TVnForm1::SecondEditorShown(bool shown) {
  m_editors[2]->setVisible(shown || m_ctx.format.twinTurrets);
  if (!shown) m_editors[1]->setReadOnly(false);
}

void TVnForm1::RecallLastFiles(const RecalledFiles& files) {
  m_recalled = files;
  m_recalledValid = true;
}

void TVnForm1::EditorFontChanged(const MachineFormat&) {
  // Fonts are part of the highlight styles; ApplyHighlight sets them after every load.
}

void TVnForm1::FolderWatchEnabled(bool enabled) {
  m_watchOn = enabled;
  if (!enabled && !m_folderWatch.directories().isEmpty())
    m_folderWatch.removePaths(m_folderWatch.directories());
  if (enabled && !m_ncFile.empty()) watchFile(m_ncFile);
}

void TVnForm1::FormatLoaded(const MachineFormat& format) {
  if (m_configuration != nullptr) m_configuration->Refresh(format);
  if (QAction* sync = Action(QStringLiteral("actionSyncTurrets"))) sync->setEnabled(format.twinTurrets);
  // A new tool folder gets the shipped catalogue; the format's default tool shapes are drawn.
  seedToolFolder();
  RefreshToolFields();
}

}  // namespace varnek
