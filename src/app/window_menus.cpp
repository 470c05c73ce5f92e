// Menus, tool bars and the editor's context menu of the main window. Entries whose feature is
// not part of the program yet are present and disabled.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include "app/main_window.h"
#include "app/help_window.h"
#include "prefs/help_topics.h"
#include "app/nc_editor.h"
#include "app/scintilla_buffer.h"
#include "files/paths.h"
#include "varnek_version.h"

namespace varnek {

namespace {

// Builds the main window's menu bar, the editor's context menu, the Recent Files and machine
// entries of the File menu, and the tool bars. Each entry is wired to a TVnForm1 method or to an
// operation on the NC editor. Entries for features without a handler are added disabled, through
// later, laterAll, addEntry with a null slot, or button without a handler. Editor operations look
// up m_editors[currentNcSlot()] only when triggered, so they act on the editor that is current at
// the click, not the one current at build time. buildRecentMenu, buildFormatsMenu and
// buildToolBars fill m_recentMenu, m_fileMenu and m_toolbarsMenu, which buildMenus creates, so
// buildMenus comes first. icon prefers the desktop theme's icon named `theme` and falls back to
// the bundled ":/icons/<own>.svg"; a null `theme` gives the bundled icon alone.
QIcon icon(const char* theme, const char* own) {
  const QIcon fallback(QStringLiteral(":/icons/") + QString::fromLatin1(own) + QStringLiteral(".svg"));
  return theme == nullptr ? fallback : QIcon::fromTheme(QString::fromLatin1(theme), fallback);
}

// Turns a caption into a name part: every '&' mnemonic marker is removed, any run of trailing dots
// is chopped, and the rest is trimmed, so "Save &As.." becomes "Save As".
QString withoutAmpersand(QString caption) {
  caption.remove(QLatin1Char('&'));
  while (caption.endsWith(QLatin1Char('.'))) caption.chop(1);
  return caption.trimmed();
}

// A disabled entry for a feature that is not built yet.
QAction* later(QMenu* menu, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setEnabled(false);
  return action;
}

// Each caption is read as Latin-1 and added, in list order, as a disabled entry.
void laterAll(QMenu* menu, std::initializer_list<const char*> captions) {
  for (const char* caption : captions) later(menu, QString::fromLatin1(caption));
}

}  // namespace

// A null slot gives a disabled entry. Otherwise triggered is connected with this as the context
// object, so the connection ends with the window. The action is returned so a caller can chain a
// shortcut onto it, as Load CAD does with F7, or keep it, as m_formatsAction does.
QAction* TVnForm1::addEntry(QMenu* menu, const QString& caption, const char* name, void (TVnForm1::*slot)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (slot == nullptr) {
    action->setEnabled(false);
  } else {
    connect(action, &QAction::triggered, this, slot);
  }
  return action;
}

// The order of the addMenu calls is the order of the menus on the bar, and the order of the
// entries within each menu.
void TVnForm1::buildMenus() {
  QMenuBar* bar = menuBar();
  // Returns a slot that calls a no-argument QsciScintilla member through a member pointer. The
  // editor is fetched when the slot runs, not when it is made.
  auto editorCall = [this](void (QsciScintilla::*op)()) {
    return [this, op] { (m_editors[currentNcSlot()]->*op)(); };
  };

  // File.
  m_fileMenu = bar->addMenu(QStringLiteral("&File"));
  QMenu* plotWindow = m_fileMenu->addMenu(QStringLiteral("&Plot Window"));
  addEntry(plotWindow, QStringLiteral("&Load CAD"), "actionLoadCad", &TVnForm1::LoadCad)->setShortcut(Qt::Key_F7);
  // Save CAD gets Alt+F5 and is wired through a lambda instead of addEntry.
  QAction* saveCad = plotWindow->addAction(QStringLiteral("&Save CAD"));
  saveCad->setObjectName(QStringLiteral("actionSaveCad"));
  saveCad->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F5));
  connect(saveCad, &QAction::triggered, this, [this] { SaveCad(); });
  QAction* saveCadAs = plotWindow->addAction(QStringLiteral("Save &As.."));
  saveCadAs->setObjectName(QStringLiteral("actionSaveCadAs"));
  connect(saveCadAs, &QAction::triggered, this, [this] { SaveCadAs(); });
  addEntry(plotWindow, QStringLiteral("&Merge..."), "actionMergeCad", &TVnForm1::MergeCad);
  laterAll(plotWindow, {"&Print CAD", "Print &Bitmap"});
  QMenu* clip = plotWindow->addMenu(QStringLiteral("To &Clipboard"));
  laterAll(clip, {"Wmf-&All", "Wmf-&Group", "&Bitmap"});
  laterAll(plotWindow, {"Save Bitmap"});
  addEntry(plotWindow, QStringLiteral("&New"), "actionNewDrawing", &TVnForm1::NewDrawing);
  addEntry(plotWindow, QStringLiteral("&Get Tool..."), "actionGetTool", &TVnForm1::GetTool);
  // SaveTool and SaveToolAs return bool, which does not fit addEntry's void slot type, so lambdas
  // wrap them and drop the result.
  QAction* saveTool = plotWindow->addAction(QStringLiteral("Save &Tool"));
  saveTool->setObjectName(QStringLiteral("actionSaveTool"));
  connect(saveTool, &QAction::triggered, this, [this] { SaveTool(); });
  QAction* saveToolAs = plotWindow->addAction(QStringLiteral("Save Tool As..."));
  saveToolAs->setObjectName(QStringLiteral("actionSaveToolAs"));
  connect(saveToolAs, &QAction::triggered, this, [this] { SaveToolAs(); });

  QMenu* editWindow = m_fileMenu->addMenu(QStringLiteral("&Edit Window"));
  addEntry(editWindow, QStringLiteral("&Load NC..."), "actionLoadNC", &TVnForm1::OpenNC);
  QAction* save = editWindow->addAction(QStringLiteral("&Save NC"));
  save->setObjectName(QStringLiteral("actionSaveNC"));
  save->setShortcut(QKeySequence::Save);
  // Save NC and Save As clear the command line before saving, while Save Select does not.
  connect(save, &QAction::triggered, this, [this] {
    m_ui.ClearCommand();
    SaveNC();
  });
  QAction* saveAs = editWindow->addAction(QStringLiteral("Save &As..."));
  saveAs->setObjectName(QStringLiteral("actionSaveAs"));
  connect(saveAs, &QAction::triggered, this, [this] {
    m_ui.ClearCommand();
    SaveAs();
  });
  QAction* saveSel = editWindow->addAction(QStringLiteral("Save Selec&t..."));
  saveSel->setObjectName(QStringLiteral("actionSaveSelection"));
  connect(saveSel, &QAction::triggered, this, [this] { SaveSelectionAs(); });
  addEntry(editWindow, QStringLiteral("&Merge..."), "actionMerge", &TVnForm1::Merge);
  laterAll(editWindow, {"&Print NC", "Print &W/Tools", "Print &Editor"});
  QMenu* macroOut = editWindow->addMenu(QStringLiteral("Macro &Out"));
  laterAll(macroOut, {"&Absolute", "&Incremental"});

  m_fileMenu->addSeparator();
  laterAll(m_fileMenu, {"Se&t Printer...", "&Script..."});
  QMenu* keyMacro = m_fileMenu->addMenu(QStringLiteral("&Keyboard Macro"));
  laterAll(keyMacro,
           {"&Start Recording", "&End Recording", "&Play", "&Until Breakpoint", "S&ave...", "&Load..."});
  // This stays empty here; buildRecentMenu fills it and enables or disables it by the recent list.
  m_recentMenu = m_fileMenu->addMenu(QStringLiteral("&Recent Files"));
  m_recentMenu->setObjectName(QStringLiteral("menuRecent"));
  QMenu* dnc = m_fileMenu->addMenu(QStringLiteral("DNC..."));
  laterAll(dnc, {"Open", "Send Editor", "Close"});
  QAction* exitAction = m_fileMenu->addAction(QStringLiteral("E&xit"));
  exitAction->setObjectName(QStringLiteral("actionExit"));
  // QWidget::close sends the window a close event, so Exit goes through the same close handling as
  // the title-bar button.
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  QAction* configure = m_fileMenu->addAction(QStringLiteral("Con&figuration..."));
  configure->setObjectName(QStringLiteral("actionConfiguration"));
  connect(configure, &QAction::triggered, this, [this] { OpenConfiguration(); });
  // Formats is the last entry added to the File menu, so the machine entries that buildFormatsMenu
  // appends with addAction come after it.
  m_formatsAction = addEntry(m_fileMenu, QStringLiteral("&Formats..."), "actionFormats", &TVnForm1::OpenMachines);

  // Edit.
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  // One row of the Edit menu table. A null op marks Select All, because QsciScintilla::selectAll
  // takes a bool argument and cannot be held as a void() member pointer.
  struct EditOp {
    const char* caption;
    const char* name;
    void (QsciScintilla::*op)();
    QKeySequence key;
  };
  // Delete carries an empty QKeySequence, so it has no shortcut.
  const EditOp ops[] = {
      {"&Undo", "actionUndo", &QsciScintilla::undo, QKeySequence::Undo},
      {"&Redo", "actionRedo", &QsciScintilla::redo, QKeySequence::Redo},
      {"C&ut", "actionCut", &QsciScintilla::cut, QKeySequence::Cut},
      {"&Copy", "actionCopy", &QsciScintilla::copy, QKeySequence::Copy},
      {"&Paste", "actionPaste", &QsciScintilla::paste, QKeySequence::Paste},
      {"&Select All", "actionSelectAll", nullptr, QKeySequence::SelectAll},
      {"&Delete", "actionDelete", &QsciScintilla::removeSelectedText, QKeySequence()},
  };
  for (const EditOp& e : ops) {
    QAction* a = edit->addAction(QString::fromLatin1(e.caption));
    a->setObjectName(QString::fromLatin1(e.name));
    a->setShortcut(e.key);
    // These shortcuts use WidgetWithChildrenShortcut instead of the default window-wide context,
    // which ties them to the widget holding the action and its children.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (e.op != nullptr) {
      connect(a, &QAction::triggered, this, editorCall(e.op));
    } else {
      // Select All gets its own lambda so it can pass true to selectAll.
      connect(a, &QAction::triggered, this, [this] { m_editors[currentNcSlot()]->selectAll(true); });
    }
  }
  // Edit > New starts a new NC text through NewNC, unlike Plot Window > New, which calls
  // NewDrawing.
  addEntry(edit, QStringLiteral("&New"), "actionNew", &TVnForm1::NewNC);
  addEntry(edit, QStringLiteral("Undo All"), "actionUndoAll", &TVnForm1::UndoAll);
  laterAll(edit, {"&Find/Replace", "Find &Again"});
  addEntry(edit, QStringLiteral("Upper &Case"), "actionUpperCase", &TVnForm1::UpperCase);

  // View.
  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  QMenu* zoom = view->addMenu(QStringLiteral("Zoom"));
  laterAll(zoom, {"&Zoom Window", "Zoom &All", "&Last", "&Half", "Double"});
  laterAll(view, {"&Layers...", "&Solid", "&Redraw", "Re&set", "A&xis", "&Animation"});
  m_toolbarsMenu = view->addMenu(QStringLiteral("&Toolbars"));
  QMenu* millView = view->addMenu(QStringLiteral("Mill View"));
  laterAll(millView, {"Top", "Front", "Right", "User"});

  // CAM.
  QMenu* cam = bar->addMenu(QStringLiteral("CA&M"));
  laterAll(cam, {"&Point", "&Tangent", "&Arc", "Arc Intersect", "&Intersection", "Corne&r", "Tan&gent-Point",
                 "Tangent-&Drag", "Contour...", "&Offset...", "Corn&er Radius..."});
  QAction* latheTools = cam->addAction(QStringLiteral("&Lathe Tools..."));
  latheTools->setObjectName(QStringLiteral("actionLatheTools"));
  connect(latheTools, &QAction::triggered, this, [this] { OpenLatheTools(); });
  laterAll(cam, {"Plot &Status...", "Calc&ulator...", "Tool&Box..."});

  // CAD.
  QMenu* cad = bar->addMenu(QStringLiteral("&CAD"));
  // Points, Lines and Circles are empty submenus that are themselves disabled, so they cannot
  // open.
  for (const char* sub : {"&Points", "&Lines", "&Circles"})
    cad->addMenu(QString::fromLatin1(sub))->setEnabled(false);
  laterAll(cad, {"&Text...", "&Arrowhead", "Tr&im", "&Xform", "&Analyse", "&Delete", "&Undelete", "C&hange",
                 "&Group"});

  // Utilities.
  QMenu* util1 = bar->addMenu(QStringLiteral("Utilities&1"));
  laterAll(util1, {"&Change Value...", "Shift &NC...", "&Print Columns...", "R&eformat...",
                   "Re&move Address...", "Re&number...", "&Rotate NC...", "&Scale NC...", "S&witch X Y Z...",
                   "Switch A&ddress...", "Ord&er NC...", "Comp NC...", "Compare Files"});
  QMenu* util2 = bar->addMenu(QStringLiteral("Utilities&2"));
  laterAll(util2, {"&Time...", "&Remove Time", "&Add Spaces", "&Comment", "&Uncomment", "Remove &Blanks",
                   "&Print To Scale...", "Re&verse Lines", "Remove &Spaces", "Check Synta&x", "&Break Arcs"});
  // Sync Turrets is the only enabled entry in Utilities2.
  addEntry(util2, QStringLiteral("Sync Turrets"), "actionSyncTurrets", &TVnForm1::SyncTurretsCommand);
  laterAll(util2, {"Macro Out...", "Bolt Circle.."});

  // Plug-ins: "Install..." and the items of the list (app/plug_in_commands.h).
  QMenu* plugins = bar->addMenu(QStringLiteral("&Plug-ins"));
  // The object name lets the Plug-ins menu be found by name with findChild.
  plugins->setObjectName(QStringLiteral("menuPlugins"));
  later(plugins, QStringLiteral("Install..."));

  // Help.
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  // Each row pairs a Help caption and object name with the help topic its entry opens.
  const struct {
    const char* caption;
    const char* name;
    std::string_view topic;
  } helpEntries[] = {{"&Index", "actionHelpIndex", kHelpContents},
                     {"&Shortcuts", "actionHelpShortcuts", kHelpShortcuts},
                     {"&Utilities", "actionHelpUtilities", kHelpUtilities},
                     {"Comment Codes", "actionHelpCommentCodes", kHelpCommentCodes}};
  for (const auto& entry : helpEntries) {
    QAction* a = help->addAction(QString::fromLatin1(entry.caption));
    a->setObjectName(QString::fromLatin1(entry.name));
    // The topic is copied into the lambda because helpEntries is a local array that is gone when
    // buildMenus returns.
    connect(a, &QAction::triggered, this, [this, topic = entry.topic] { ShowHelp(this, topic); });
  }
  QAction* about = help->addAction(QStringLiteral("&About..."));
  about->setObjectName(QStringLiteral("actionAbout"));
  // The About box fills %1 with the VARNEK_VERSION string.
  connect(about, &QAction::triggered, this, [this] {
    QMessageBox::about(this, QStringLiteral("About Varnek"),
                       QStringLiteral("Varnek %1\nEditor and backplotter for NC programs.")
                           .arg(QString::fromLatin1(VARNEK_VERSION)));
  });
}

// The context menu is parented to the window, which owns it. Its op helper does the same job as
// editorCall, so these entries also act on whichever editor is current when clicked. This menu has
// no Redo.
void TVnForm1::buildEditorMenu() {
  m_editorMenu = new QMenu(this);
  m_editorMenu->setObjectName(QStringLiteral("menuEditor"));
  auto op = [this](const char* caption, void (QsciScintilla::*f)()) {
    QAction* a = m_editorMenu->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, [this, f] { (m_editors[currentNcSlot()]->*f)(); });
  };
  op("Undo", &QsciScintilla::undo);
  op("Cut", &QsciScintilla::cut);
  op("Copy", &QsciScintilla::copy);
  op("Paste", &QsciScintilla::paste);
  QAction* all = m_editorMenu->addAction(QStringLiteral("Select All"));
  connect(all, &QAction::triggered, this, [this] { m_editors[currentNcSlot()]->selectAll(true); });
  op("Delete", &QsciScintilla::removeSelectedText);
  laterAll(m_editorMenu, {"Find/Rep", "Find Again", "Print"});
  QMenu* file = m_editorMenu->addMenu(QStringLiteral("File"));
  addEntry(file, QStringLiteral("Load Text"), "actionLoadText", &TVnForm1::LoadEditorFile);
  QAction* saveText = file->addAction(QStringLiteral("Save Text"));
  saveText->setObjectName(QStringLiteral("actionSaveText"));
  connect(saveText, &QAction::triggered, this, [this] { SaveEditorFileAs(); });
  later(m_editorMenu, QStringLiteral("Hide"));
}

// Can run again whenever m_recent changes. clear() deletes the menu's old actions before they are
// rebuilt. Entries are numbered from 1, so m_recent[0] becomes entry 1, and that number goes to
// both RecentCaption and OpenRecent. An empty list leaves the menu disabled.
void TVnForm1::buildRecentMenu() {
  m_recentMenu->clear();
  for (size_t i = 0; i < m_recent.size(); ++i) {
    const int entry = static_cast<int>(i) + 1;
    QAction* a = m_recentMenu->addAction(FromCore(RecentCaption(entry, m_recent[i])));
    connect(a, &QAction::triggered, this, [this, entry] { OpenRecent(entry); });
  }
  m_recentMenu->setEnabled(!m_recent.empty());
}

// Rebuilds only the machine entries and leaves the rest of the File menu alone. deleteLater defers
// each deletion to the event loop, so this can run even from inside one of those actions' own
// triggered handler.
void TVnForm1::buildFormatsMenu() {
  for (QAction* a : m_machineActions) {
    m_fileMenu->removeAction(a);
    a->deleteLater();
  }
  m_machineActions.clear();
  // Machines without a path are skipped, so the numbers can have gaps. With machines 1 and 3 set,
  // the entries read "&1. <name>" and "&3. <name>", and each keeps its own n for LoadMachine.
  for (int n = 1; n <= kMaxMachines; ++n) {
    const std::string& path = m_machines.Path(n);
    if (path.empty()) continue;
    QAction* a = m_fileMenu->addAction(QStringLiteral("&%1. ").arg(n) + FromCore(FileNamePart(path)));
    a->setObjectName(QStringLiteral("actionMachine%1").arg(n));
    a->setCheckable(true);
    // Only the entry whose number equals m_machines.current starts checked.
    a->setChecked(n == m_machines.current);
    connect(a, &QAction::triggered, this, [this, n] { LoadMachine(n, false); });
    m_machineActions.push_back(a);
  }
}

// Each bar is added to the window in call order. Its toggleViewAction goes into View > Toolbars,
// so that menu can show or hide each bar.
void TVnForm1::buildToolBars() {
  auto makeBar = [this](const char* caption) {
    QToolBar* bar = addToolBar(QString::fromLatin1(caption));
    // The object name is "toolbar" plus the caption without '&' and spaces, so "Rotate View"
    // becomes "toolbarRotateView". QMainWindow's saveState and restoreState identify tool bars by
    // this name.
    bar->setObjectName(QStringLiteral("toolbar") +
                       withoutAmpersand(QString::fromLatin1(caption)).remove(QLatin1Char(' ')));
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(true);
    bar->setFloatable(true);
    m_toolbarsMenu->addAction(bar->toggleViewAction());
    return bar;
  };
  // Adds a button; without a handler it is disabled.
  auto button = [this](QToolBar* bar, const char* caption, const char* theme, const char* own,
                       std::function<void()> handler = nullptr) {
    QAction* a = bar->addAction(icon(theme, own), QString::fromLatin1(caption));
    a->setToolTip(QString::fromLatin1(caption));
    a->setObjectName(QStringLiteral("tool_") + QString::fromLatin1(own));
    if (handler) {
      connect(a, &QAction::triggered, this, std::move(handler));
    } else {
      a->setEnabled(false);
    }
    return a;
  };

  QToolBar* file = makeBar("File");
  button(file, "Load NC", "document-open", "open", [this] { OpenNC(); });
  button(file, "Save NC", "document-save", "save", [this] {
    m_ui.ClearCommand();
    SaveNC();
  });
  // A null theme name gives the bundled CAD icons with no theme lookup.
  button(file, "Load CAD", nullptr, "cad_open", [this] { LoadCad(); });
  button(file, "Save CAD", nullptr, "cad_save", [this] { SaveCad(); });
  button(file, "Print NC", "document-print", "print");

  QToolBar* edit = makeBar("Edit");
  button(edit, "Cut", "edit-cut", "cut", [this] { m_editors[currentNcSlot()]->cut(); });
  button(edit, "Copy", "edit-copy", "copy", [this] { m_editors[currentNcSlot()]->copy(); });
  button(edit, "Paste", "edit-paste", "paste", [this] { m_editors[currentNcSlot()]->paste(); });
  button(edit, "Undo", "edit-undo", "undo", [this] { m_editors[currentNcSlot()]->undo(); });
  button(edit, "Redo", "edit-redo", "redo", [this] { m_editors[currentNcSlot()]->redo(); });
  button(edit, "Find/Replace", "edit-find", "find");

  // The plot driver; the drawing of what it plots comes with the view.
  QToolBar* plot = makeBar("Plot");
  button(plot, "Reset NC", nullptr, "plot_reset", [this] { ResetNc(); });
  button(plot, "Plot Selected Text", nullptr, "plot_selected", [this] { Plot(PlotMode::Selected); });
  button(plot, "Step", nullptr, "plot_step", [this] { Plot(PlotMode::Step); });
  QAction* stop = button(plot, "Plot Stop", nullptr, "plot_stop", [this] { StopPlot(); });
  // The tool bar made a widget for the Stop action, and that widget is kept in m_stopButton.
  // qobject_cast yields null if the widget is not a QToolButton.
  m_stopButton = qobject_cast<QToolButton*>(plot->widgetForAction(stop));
  button(plot, "Plot Auto", nullptr, "plot_auto", [this] { Plot(PlotMode::Auto); });
  button(plot, "Plot Run ", nullptr, "plot_run", [this] { Plot(PlotMode::All); });

  QToolBar* insert = makeBar("Insert");
  // Auto Insert is checkable but has no handler, so it stays disabled.
  QAction* autoInsert = button(insert, "Auto Insert", nullptr, "insert_auto");
  autoInsert->setCheckable(true);
  button(insert, "Insert X Value", nullptr, "insert_x");
  button(insert, "Insert Y Value", nullptr, "insert_y");
  button(insert, "Insert Z Value", nullptr, "insert_z");
  button(insert, "Insert XY Value", nullptr, "insert_xy");
  button(insert, "Insert XZ Value", nullptr, "insert_xz");
  button(insert, "Insert Arc", nullptr, "insert_arc");
  button(insert, "Undo Edit", "edit-undo", "undo_edit", [this] { m_editors[currentNcSlot()]->undo(); });

  QToolBar* animation = makeBar("Animation");
  // The slider is parented to the Animation bar and placed on it by addWidget below.
  m_animationSlider = new QSlider(Qt::Horizontal, animation);
  m_animationSlider->setObjectName(QStringLiteral("animationSpeed"));
  m_animationSlider->setRange(1, 100);
  // setValue runs before the connect, so the starting value does not write plotSpeed.
  m_animationSlider->setValue(51);
  m_animationSlider->setToolTip(QStringLiteral("Animation Speed"));
  m_animationSlider->setMaximumWidth(120);
  connect(m_animationSlider, &QSlider::valueChanged, this,
          [this](int value) { m_ctx.format.plotSpeed = std::max(1, 101 - value); });
  animation->addWidget(m_animationSlider);
  QAction* animOn = button(animation, "Animation On/Off", nullptr, "animation",
                           [this] { m_ctx.plot.animation = !m_ctx.plot.animation; });
  animOn->setCheckable(true);

  // The bars added after a break start a new row of the top tool bar area.
  addToolBarBreak();
  QToolBar* zoom = makeBar("Zoom");
  button(zoom, "Zoom Window", nullptr, "zoom_window");
  button(zoom, "Zoom All", "zoom-fit-best", "zoom_all");
  button(zoom, "Zoom Last", nullptr, "zoom_last");
  button(zoom, "Zoom Half", "zoom-out", "zoom_half");
  button(zoom, "Zoom Double", "zoom-in", "zoom_double");

  QToolBar* camBar = makeBar("CAM");
  // Each pair is unpacked into a caption and an icon name. Having no handler, all of these buttons
  // are disabled.
  for (auto [caption, own] : {std::pair{"Point", "cam_point"},
                              {"Tangent", "cam_tangent"},
                              {"Arc", "cam_arc"},
                              {"Intersection", "cam_intersection"},
                              {"Corner", "cam_corner"},
                              {"Contour", "cam_contour"},
                              {"Offset", "cam_offset"}}) {
    button(camBar, caption, nullptr, own);
  }

  QToolBar* screen = makeBar("Screen");
  button(screen, "Redraw", "view-refresh", "redraw");
  button(screen, "Reset", nullptr, "view_reset");
  button(screen, "Axis", nullptr, "axis");
  button(screen, "Solid", nullptr, "solid");

  QToolBar* pick = makeBar("Pick");
  for (auto [caption, own] : {std::pair{"End Point", "pick_end"},
                              {"Mid Point", "pick_mid"},
                              {"Center", "pick_centre"},
                              {"Intersection", "pick_intersect"},
                              {"Nearest", "pick_nearest"}}) {
    button(pick, caption, nullptr, own);
  }

  QToolBar* viewBar = makeBar("View");
  button(viewBar, "Top", nullptr, "view_top");
  button(viewBar, "Front", nullptr, "view_front");
  button(viewBar, "Right", nullptr, "view_right");
  QAction* user = button(viewBar, "User", nullptr, "view_user");
  // A right click on "User View" opens the configuration page of the user view's angles.
  if (QWidget* userButton = viewBar->widgetForAction(user)) {
    // CustomContextMenu makes the button emit customContextMenuRequested instead of showing a
    // default menu. The lambda opens the "Views" configuration page.
    userButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(userButton, &QWidget::customContextMenuRequested, this,
            [this] { OpenConfiguration(QStringLiteral("Views")); });
  }

  QToolBar* rotate = makeBar("Rotate View");
  for (auto [caption, own] : {std::pair{"Rotate Left", "rotate_left"},
                              {"Rotate Right", "rotate_right"},
                              {"Rotate Up", "rotate_up"},
                              {"Rotate Down", "rotate_down"}}) {
    button(rotate, caption, nullptr, own);
  }

  addToolBarBreak();
  QToolBar* sequence = makeBar("Sequence");
  // Seq calls RebuildToolSequence.
  button(sequence, "Seq", nullptr, "seq", [this] { RebuildToolSequence(); });
  // The buttons are numbered 1..kButtons and start disabled. Each click passes its own number to
  // GoToSequenceEntry. m_sequenceButtons keeps them in order, so index i-1 holds button i.
  for (int i = 1; i <= ToolSequence::kButtons; ++i) {
    auto* b = new QToolButton(sequence);
    b->setObjectName(QStringLiteral("sequence%1").arg(i));
    b->setText(QString::number(i));
    b->setEnabled(false);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, i] { GoToSequenceEntry(i); });
    sequence->addWidget(b);
    m_sequenceButtons.push_back(b);
  }
  // Up scrolls the sequence by -1 and Down by +1.
  button(sequence, "Up", nullptr, "seq_up", [this] { ScrollSequence(-1); });
  button(sequence, "Down", nullptr, "seq_down", [this] { ScrollSequence(1); });

  QToolBar* cadBar = makeBar("Cad");
  for (auto [caption, own] : {std::pair{"Points", "cad_point"},
                              {"Lines", "cad_line"},
                              {"Circles", "cad_circle"},
                              {"Arcs", "cad_arc"},
                              {"Text", "cad_text"},
                              {"Trim", "cad_trim"},
                              {"Delete", "cad_delete"},
                              {"Analyse", "cad_analyse"}}) {
    button(cadBar, caption, nullptr, own);
  }
}

}  // namespace varnek
