/*
 * Hooks the NC editing commands of the Utilities and Edit menus, the find tool and the insert tool
 * buttons to handlers that act on the current NC editor. Most handlers show a dialog through
 * m_run, read its fields and hand the core operation to run, which supplies a wait cursor, a line
 * progress readout and a right-button stop. TFind_Replace is a tool window whose buttons only emit
 * signals. ShowFindReplace creates it once and copies its fields into the shared m_find before
 * each button's action. Comparison and Mark All show their results as coloured line markers
 * defined at construction.
 */
#include "app/ncedit_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "app/cad_commands.h"
#include "app/cam_commands.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/nc_editor.h"
#include "app/ncedit_dialogs.h"
#include "app/qt_ui.h"
#include "app/scintilla_buffer.h"
#include "cadedit/cad_session.h"
#include "cam/cam_session.h"
#include "engine/context.h"
#include "files/paths.h"
#include "ncedit/compare.h"
#include "ncedit/reformat.h"
#include "ncedit/text_run.h"
#include "ncedit/tidy.h"

namespace varnek {

namespace {

// Same search as EnableMenuEntry but with no side effects: it returns the first entry with the
// caption that opens no sub-menu, in any menu with the title.
QAction* findEntry(QWidget& window, const QString& menuTitle, const QString& caption) {
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    if (menu->title() != menuTitle) continue;
    for (QAction* action : menu->actions())
      if (action->text() == caption && action->menu() == nullptr) return action;
  }
  return nullptr;
}

// The first character of the field's text as a one-character string, or empty when the field is
// empty; callers test for empty before using it.
std::string letterOf(const QLineEdit* field) {
  const std::string text = ToCore(field->text());
  return text.empty() ? std::string() : text.substr(0, 1);
}

// While a text run or a comparison goes on, a right button release anywhere in the program
// stops it between lines, as Escape does: it sets the abort flag that the run tests.
class RightButtonStop : public QObject {
public:
  // The filter is installed on the application object, so every widget's mouse release passes
  // through it until the destructor removes it.
  explicit RightButtonStop(RunFlags& flags) : m_flags(flags) { qApp->installEventFilter(this); }
  ~RightButtonStop() override { qApp->removeEventFilter(this); }
  // Copying is deleted so that each installation pairs with exactly one removal.
  RightButtonStop(const RightButtonStop&) = delete;
  RightButtonStop& operator=(const RightButtonStop&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      m_flags.abort = true;
    // The release is never swallowed and still reaches its target.
    return QObject::eventFilter(watched, event);
  }

private:
  RunFlags& m_flags;
};

}  // namespace

// A tool window that stays above other windows.
TFind_Replace::TFind_Replace(QWidget* parent, bool upperCase)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TFind_Replace"));
  setWindowTitle(QStringLiteral("Find and Replace"));
  auto* grid = new QGridLayout(this);
  m_find = new QLineEdit(this);
  m_find->setObjectName(QStringLiteral("find"));
  if (upperCase) ForceUpperCase(m_find);
  m_replace = new QPlainTextEdit(this);
  m_replace->setObjectName(QStringLiteral("replace"));
  m_replace->setMaximumHeight(80);
  m_comments = new QCheckBox(QStringLiteral("Include in Comments"), this);
  m_comments->setObjectName(QStringLiteral("includeComments"));
  grid->addWidget(new QLabel(QStringLiteral("Find:"), this), 0, 0);
  grid->addWidget(m_find, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Replace With:"), this), 1, 0);
  grid->addWidget(m_replace, 1, 1);
  grid->addWidget(m_comments, 2, 1);
  // Each row ties a caption and object name to the signal its click emits. The buttons fill column
  // 2 from row 0, and Close takes the next row.
  struct Button {
    const char* caption;
    const char* name;
    void (TFind_Replace::*signal)();
  } buttons[] = {{"&Find", "findButton", &TFind_Replace::findClicked},
                 {"&Replace", "replaceButton", &TFind_Replace::replaceClicked},
                 {"Replace All", "replaceAllButton", &TFind_Replace::replaceAllClicked},
                 {"Goto Top", "gotoTopButton", &TFind_Replace::gotoTopClicked},
                 {"Mark All", "markAllButton", &TFind_Replace::markAllClicked}};
  int row = 0;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    connect(button, &QPushButton::clicked, this, b.signal);
    grid->addWidget(button, row++, 2);
  }
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("closeButton"));
  // Close only hides the window, so its texts are kept for the next showing.
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  grid->addWidget(close, row, 2);
  if (upperCase) {
    // Unlike the find field, the replacement box is upper-cased here after each change. The early
    // return ends the loop that setPlainText starts by firing textChanged again. The caret is put
    // back because setPlainText moves it.
    connect(m_replace, &QPlainTextEdit::textChanged, this, [this] {
      const QString text = m_replace->toPlainText();
      if (text == text.toUpper()) return;
      QTextCursor cursor = m_replace->textCursor();
      const int at = cursor.position();
      m_replace->setPlainText(text.toUpper());
      cursor = m_replace->textCursor();
      cursor.setPosition(at);
      m_replace->setTextCursor(cursor);
    });
  }
  AttachHelp(this, "IDH_edit_find_replace");
}

void TFind_Replace::ReadInto(FindState& state) const {
  state.text = ToCore(m_find->text());
  QString replacement = m_replace->toPlainText();
  // Line breaks become CR LF, so typing G0, Enter, X1 is stored as "G0\r\nX1".
  replacement.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  state.replacement = ToCore(replacement);
  state.includeComments = m_comments->isChecked();
}

NcEditCommands::NcEditCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("ncEditCommands"));
  // Every dialog is shown through m_run, which by default runs it modally and returns its result
  // code.
  m_run = [](QDialog& dialog) { return dialog.exec(); };
  const char* u1 = "Utilities&1";
  const char* u2 = "Utilities&2";
  // A caption that is not found leaves the command unconnected, with no error.
  connectEntry(u1, "Re&number...", "actionRenumber", [this] { Renumber(); });
  connectEntry(u1, "&Scale NC...", "actionScaleNc", [this] { ScaleNc(); });
  connectEntry(u1, "Shift &NC...", "actionShiftNc", [this] { ShiftNc(); });
  connectEntry(u1, "&Change Value...", "actionChangeValue", [this] { ChangeValue(); });
  connectEntry(u1, "Re&move Address...", "actionRemoveAddress", [this] { RemoveAddress(); });
  connectEntry(u1, "Switch A&ddress...", "actionSwitchAddress", [this] { SwitchAddress(); });
  connectEntry(u1, "S&witch X Y Z...", "actionSwitchAxis", [this] { SwitchAxis(); });
  connectEntry(u1, "&Rotate NC...", "actionRotateNc", [this] { RotateNc(); });
  connectEntry(u1, "Comp NC...", "actionCompNc", [this] { CompNc(); });
  connectEntry(u1, "Ord&er NC...", "actionOrderNc", [this] { OrderNc(); });
  connectEntry(u1, "R&eformat...", "actionReformat", [this] { Reformat(); });
  connectEntry(u1, "Compare Files", "actionCompareFiles", [this] { CompareFiles(); });
  // Tidy commands need no dialog: each takes the context and a slot and is wrapped in run.
  struct Tidy {
    const char* caption;
    const char* name;
    void (*op)(Context&, int);
  } tidy[] = {{"&Add Spaces", "actionAddSpaces", AddSpaces},
              {"Remove &Spaces", "actionRemoveSpaces", RemoveSpaces},
              {"Remove &Blanks", "actionRemoveBlanks", RemoveBlankLines},
              {"&Comment", "actionComment", Comment},
              {"&Uncomment", "actionUncomment", Uncomment},
              {"Re&verse Lines", "actionReverseLines", ReverseLines},
              {"&Remove Time", "actionRemoveTime", RemoveTime}};
  for (const Tidy& t : tidy) {
    // The function pointer is copied because t lives only for one pass of the loop.
    auto op = t.op;
    connectEntry(u2, t.caption, t.name,
                 [this, op] { run([this, op](int s) { op(m_window.context(), s); }); });
  }
  connectEntry("&Edit", "&Find/Replace", "actionFindReplace", [this] { ShowFindReplace(); });
  connectEntry("&Edit", "Find &Again", "actionFindAgain", [this] { FindAgain(); });
  // These lookups use the object names that connectEntry gave just above, so they must come after
  // it.
  if (QAction* a = m_window.Action(QStringLiteral("actionFindReplace"))) a->setShortcut(QKeySequence::Find);
  if (QAction* a = m_window.Action(QStringLiteral("actionFindAgain")))
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  // The find tool button opens the same window as the menu entry.
  if (QAction* tool = m_window.Action(QStringLiteral("tool_find"))) {
    tool->setEnabled(true);
    connect(tool, &QAction::triggered, this, [this] { ShowFindReplace(); });
  }
  connectInsertButtons();
  defineMarkers();
}

void NcEditCommands::connectInsertButtons() {
  QToolBar* bar = m_window.ToolBar(QStringLiteral("Insert"));
  // Each insert tool button paired with the kind of value it writes.
  const std::pair<const char*, InsertKind> buttons[] = {{"tool_insert_x", InsertKind::X},
                                                        {"tool_insert_y", InsertKind::Y},
                                                        {"tool_insert_z", InsertKind::Z},
                                                        {"tool_insert_xy", InsertKind::XY},
                                                        {"tool_insert_xz", InsertKind::XZ}};
  for (const auto& [name, kind] : buttons) {
    QAction* action = m_window.Action(QString::fromLatin1(name));
    if (action == nullptr) continue;
    action->setEnabled(true);
    // The tool-path commands write their last move with the left button; without one the
    // button writes the input point.
    connect(action, &QAction::triggered, this, [this, k = kind] {
      auto* cam = m_window.findChild<CamCommands*>();
      if (cam == nullptr || !cam->session().lastMove().valid) InsertInputPoint(k, false);
    });
    // Only a button the toolbar shows gets the right-button handling; the action alone still works
    // by left click.
    QWidget* button = bar != nullptr ? bar->widgetForAction(action) : nullptr;
    if (button == nullptr) continue;
    // No context menu is raised, which leaves the right button free for the event filter.
    button->setContextMenuPolicy(Qt::PreventContextMenu);
    button->installEventFilter(this);
    m_insertButtons.emplace_back(button, kind);
  }
}

void NcEditCommands::InsertInputPoint(InsertKind kind, bool newLine) {
  Context& ctx = m_window.context();
  // Inserting is refused while a plot runs.
  if (ctx.plot.running) return;
  // The input point: the last move of a tool-path command, else the last point picked or keyed
  // in the plot area (drawing frame: a lathe's x along Z, y across as the radius).
  Point2 p;
  auto* cam = m_window.findChild<CamCommands*>();
  if (cam != nullptr && cam->session().lastMove().valid) {
    p = cam->session().lastMove().position;
  } else if (auto* cad = m_window.findChild<CadCommands*>()) {
    p = cad->session().pickState().lastPoint;
  }
  const int s = slot();
  // On a lathe p.y, p.z, p.x are passed where a mill passes p.x, p.y, p.z, so the drawing's radius
  // comes first and its along-axis value last.
  if (ctx.format.systemType == SystemType::Lathe)
    InsertValue(ctx, s, kind, p.y, p.z, p.x, newLine);
  else
    InsertValue(ctx, s, kind, p.x, p.y, p.z, newLine);
}

// A right-button press and release on an insert button are both consumed, so the button never acts
// on them. Only the release inserts, and it inserts with a new line. Every other event goes on as
// usual.
bool NcEditCommands::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
    return QObject::eventFilter(watched, event);
  for (const auto& [button, kind] : m_insertButtons) {
    if (button != watched) continue;
    if (type == QEvent::MouseButtonRelease) InsertInputPoint(kind, true);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void NcEditCommands::connectEntry(const char* menu, const char* caption, const char* name,
                                  std::function<void()> handler) {
  QAction* action = findEntry(m_window, QString::fromLatin1(menu), QString::fromLatin1(caption));
  if (action == nullptr) return;
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(true);
  connect(action, &QAction::triggered, this, std::move(handler));
}

// Both editors get the same four whole-line background markers; a missing editor is skipped.
void NcEditCommands::defineMarkers() {
  for (int slot : {1, 2}) {
    NcEditor* editor = m_window.Editor(slot);
    if (editor == nullptr) continue;
    const std::pair<int, QColor> marks[] = {{kMarkModified, QColor(255, 255, 150)},
                                            {kMarkAdded, QColor(170, 255, 170)},
                                            {kMarkDeleted, QColor(255, 190, 190)},
                                            {kMarkFound, QColor(170, 210, 255)}};
    for (const auto& [mark, colour] : marks) {
      editor->markerDefine(QsciScintilla::Background, mark);
      editor->setMarkerBackgroundColor(colour, mark);
    }
  }
}

int NcEditCommands::slot() const {
  return m_window.context().editors.currentNcEditor();
}

// Returns without acting while a plot runs; otherwise the operation runs on the slot that is
// current at the call.
void NcEditCommands::run(const std::function<void(int slot)>& op) {
  Context& ctx = m_window.context();
  if (ctx.plot.running) return;
  const int s = slot();
  QtUi& ui = m_window.ui();
  // The caret follows the line being changed: it is the progress shown.
  ui.SetProgressSource([&ctx, s]() -> std::string {
    return "Line " + std::to_string(ctx.editors.CurrentLine(s)) + " of " +
           std::to_string(ctx.editors.LineCount(s));
  });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    // The inner scope removes the right-button filter as soon as the operation returns, before the
    // cursor is restored.
    const RightButtonStop stop(ctx.flags);
    op(s);
  }
  QApplication::restoreOverrideCursor();
  ui.EndProgress();
}

bool NcEditCommands::Renumber() {
  Context& ctx = m_window.context();
  // The dialog starts from the format's start block, increment and N places. The accepted start
  // and increment are written back, so they become the next defaults.
  Trenumber dialog(&m_window, ctx.format.startBlock, ctx.format.blockIncrement,
                   ctx.format.Letter('N').integerPlaces, ctx.format.Use(kOptUpperCaseOnly));
  if (m_run(dialog) != QDialog::Accepted) return false;
  const RenumberOptions o = dialog.options();
  ctx.format.startBlock = o.start;
  ctx.format.blockIncrement = o.increment;
  run([&](int s) { varnek::Renumber(ctx, s, o); });
  return true;
}

bool NcEditCommands::ScaleNc() {
  Context& ctx = m_window.context();
  // The prompt is cleared whether the dialog is accepted or cancelled.
  ctx.ui.SetPrompt("Scale NC");
  TScale_Address dialog(&m_window, ctx.format.Use(kOptUpperCaseOnly));
  const bool ok = m_run(dialog) == QDialog::Accepted;
  ctx.ui.ClearPrompt();
  if (!ok) return false;
  const double factor = FieldValue(dialog.Field("factor"));
  const std::string letters = ToCore(dialog.Field("letters")->text());
  run([&](int s) {
    // Each letter that IsUpperLetter accepts gets its own Scale pass, and the abort flag is
    // checked before each one.
    for (char letter : letters)
      if (IsUpperLetter(letter) && !ctx.flags.abort) Scale(ctx, s, letter, factor);
  });
  return true;
}

bool NcEditCommands::ShiftNc() {
  Context& ctx = m_window.context();
  TOffset_NC dialog(&m_window, ctx.format.Use(kOptUpperCaseOnly));
  if (m_run(dialog) != QDialog::Accepted) return false;
  // Unlike Scale NC, the prompt is set only after the dialog is accepted.
  ctx.ui.SetPrompt("Offset NC");
  static const char* const kLetters[] = {"letter1", "letter2", "letter3"};
  static const char* const kValues[] = {"value1", "value2", "value3"};
  run([&](int s) {
    // The three rows are read during the run. A row with no letter or a zero amount is skipped, so
    // row X with 5 shifts X by 5 while row Y with 0 does nothing.
    for (int row = 0; row < 3 && !ctx.flags.abort; ++row) {
      const std::string letter = letterOf(dialog.Field(kLetters[row]));
      const double amount = FieldValue(dialog.Field(kValues[row]));
      if (!letter.empty() && amount != 0.0) Shift(ctx, s, letter[0], amount);
    }
  });
  ctx.ui.ClearPrompt();
  return true;
}

bool NcEditCommands::ChangeValue() {
  Context& ctx = m_window.context();
  TChange_Value dialog(&m_window);
  ChangeValueRule rule;
  // The dialog stays open until its texts make a change or it is cancelled.
  for (;;) {
    if (m_run(dialog) != QDialog::Accepted) return false;
    // A failed parse loops back and shows the same dialog again, with its texts kept.
    if (ParseChangeValue(ToCore(dialog.Field("find")->text()), ToCore(dialog.Field("changeTo")->text()),
                         rule))
      break;
  }
  run([&](int s) { varnek::ChangeValue(ctx, s, rule); });
  return true;
}

bool NcEditCommands::RemoveAddress() {
  Context& ctx = m_window.context();
  TRemove_Address dialog(&m_window, ctx.format.Use(kOptUpperCaseOnly));
  if (m_run(dialog) != QDialog::Accepted) return false;
  const std::string letters = ToCore(dialog.Field("letters")->text());
  // With the box unchecked, confirm stays default-constructed. With it checked, each question is
  // asked with Yes, No and Cancel.
  ConfirmRemoval confirm;
  if (dialog.Box("confirm")->isChecked()) {
    confirm = [this](std::string_view question) {
      const Dialogs::Answer a = m_window.dialogs().Ask(&m_window, QStringLiteral("Confirm"),
                                                       MessageText(question), Dialogs::YesNoCancel);
      // Any answer other than Yes or No counts as Cancel.
      return a == Dialogs::Yes ? ConfirmAnswer::Yes
                               : (a == Dialogs::No ? ConfirmAnswer::No : ConfirmAnswer::Cancel);
    };
  }
  run([&](int s) {
    // The letters are handled in order, and the first removal that returns false stops the rest.
    for (char letter : letters)
      if (!varnek::RemoveAddress(ctx, s, letter, confirm)) break;
  });
  return true;
}

bool NcEditCommands::SwitchAddress() {
  Context& ctx = m_window.context();
  TSwitch_Address dialog(&m_window, ctx.format.Use(kOptUpperCaseOnly));
  // Fields and boxes start from the last accepted values, which this object keeps between calls.
  dialog.Field("first")->setText(m_switchFirst);
  dialog.Field("second")->setText(m_switchSecond);
  dialog.Box("reverseFirst")->setChecked(m_switchReverseFirst);
  dialog.Box("reverseSecond")->setChecked(m_switchReverseSecond);
  if (m_run(dialog) != QDialog::Accepted) return false;
  m_switchFirst = dialog.Field("first")->text();
  m_switchSecond = dialog.Field("second")->text();
  m_switchReverseFirst = dialog.Box("reverseFirst")->isChecked();
  m_switchReverseSecond = dialog.Box("reverseSecond")->isChecked();
  const std::string p = letterOf(dialog.Field("first"));
  const std::string q = letterOf(dialog.Field("second"));
  // If either letter is empty, the command ends as accepted with no change.
  if (p.empty() || q.empty()) return true;
  run([&](int s) { varnek::SwitchAddress(ctx, s, p[0], q[0], m_switchReverseFirst, m_switchReverseSecond); });
  return true;
}

bool NcEditCommands::SwitchAxis() {
  Context& ctx = m_window.context();
  TSwitch_Axis dialog(&m_window);
  for (;;) {
    if (m_run(dialog) != QDialog::Accepted) return false;
    const AxisSwitch axes = dialog.axes();
    // The three axes must differ. A repeat beeps, reports the error and reopens the dialog until
    // the axes are fixed or the dialog is cancelled.
    if (axes.x != axes.y && axes.x != axes.z && axes.y != axes.z) {
      run([&](int s) { varnek::SwitchAxis(ctx, s, axes); });
      return true;
    }
    QApplication::beep();
    m_window.dialogs().Inform(&m_window, QStringLiteral("ERROR"), FromCore(kDuplicateAxes));
  }
}

bool NcEditCommands::RotateNc() {
  Context& ctx = m_window.context();
  TRotate_NC dialog(&m_window);
  if (m_run(dialog) != QDialog::Accepted) return false;
  const RotateOptions o = dialog.options();
  // The count is truncated to an integer and clamped at 0 from below, so -3 runs 0 times and 2.7
  // runs 2 times.
  const int times = static_cast<int>(FieldValue(dialog.Field("times")));
  const bool leave = dialog.Box("leaveOriginal")->isChecked();
  run([&](int s) { varnek::RotateNc(ctx, s, o, std::max(0, times), leave); });
  return true;
}

bool NcEditCommands::CompNc() {
  Context& ctx = m_window.context();
  TComp_NC dialog(&m_window);
  if (m_run(dialog) != QDialog::Accepted) return false;
  // The right button selects 42; otherwise 41 is used.
  const int side = dialog.rightButton()->isChecked() ? 42 : 41;
  const double offset = FieldValue(dialog.Field("offset"));
  const int times = static_cast<int>(FieldValue(dialog.Field("times")));
  const bool leave = dialog.Box("leaveOriginal")->isChecked();
  run([&](int s) { varnek::CompNc(ctx, s, side, offset, std::max(0, times), leave); });
  return true;
}

bool NcEditCommands::OrderNc() {
  Context& ctx = m_window.context();
  // The order field starts from the format's address order.
  TOrder_NC dialog(&m_window, FromCore(ctx.format.addressOrder));
  if (m_run(dialog) != QDialog::Accepted) return false;
  const std::string order = ToCore(dialog.Field("order")->text());
  const std::string strip = ToCore(dialog.Field("strip")->text());
  const OrderOptions o{order, strip, dialog.Box("sort")->isChecked(),
                       dialog.Box("stripRepeats")->isChecked()};
  run([&](int s) { varnek::OrderNc(ctx, s, o); });
  return true;
}

bool NcEditCommands::Reformat() {
  Context& ctx = m_window.context();
  const MachineList& machines = m_window.machines();
  QStringList names;
  // Names of machines 1 to kMaxMachines, each the file name part of its path; the dialog starts on
  // the current machine.
  for (int n = 1; n <= kMaxMachines; ++n) names << FromCore(FileNamePart(machines.Path(n)));
  TReformat dialog(&m_window, FromCore(FileNamePart(machines.Path(machines.current))), names,
                   machines.current);
  if (m_run(dialog) != QDialog::Accepted) return false;
  ReformatTarget target;
  // The target comes from the chosen machine's file, given the current format, and the rijk box
  // then sets whether arc words change.
  LoadReformatTarget(machines.Path(dialog.machine()), ctx.format, target);
  target.changeArcWords = dialog.Box("rijk")->isChecked();
  run([&](int s) {
    // A false result from the reformat only beeps.
    if (!varnek::Reformat(ctx, s, target)) QApplication::beep();
  });
  return true;
}

// Removes all four marker kinds from both buffers.
void NcEditCommands::clearMarks() {
  for (int s : {1, 2})
    for (int mark : {kMarkModified, kMarkAdded, kMarkDeleted, kMarkFound})
      m_window.Buffer(s)->ClearMarks(mark);
}

void NcEditCommands::CompareFiles() {
  Context& ctx = m_window.context();
  if (ctx.plot.running) return;
  // Comparing needs both editors, so twin editors are switched on and editor 2 is shown first.
  ctx.format.twinEditors = true;
  m_window.Editor(2)->setVisible(true);
  clearMarks();
  CompareResult result;
  // Unlike run, no progress readout is set here; there is only the wait cursor and the
  // right-button stop.
  std::vector<std::pair<int, LineMark>> marks;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    const RightButtonStop stop(ctx.flags);
    varnek::CompareFiles(ctx, result, marks);
  }
  QApplication::restoreOverrideCursor();
  // Marks go only to buffer 1, and any mark that is not Modified or Added is shown as Deleted.
  for (const auto& [line, mark] : marks) {
    const int marker =
        mark == LineMark::Modified ? kMarkModified : (mark == LineMark::Added ? kMarkAdded : kMarkDeleted);
    m_window.Buffer(1)->AddMark(line, marker);
  }
}

TFind_Replace* NcEditCommands::ShowFindReplace() {
  // The window is built and connected once, parented to the main window; later calls only show and
  // raise it.
  if (m_findWindow == nullptr) {
    Context& ctx = m_window.context();
    m_findWindow = new TFind_Replace(&m_window, ctx.format.Use(kOptUpperCaseOnly));
    // Wraps each button action so that the window's fields are read into m_find first and the
    // action then runs on the current slot.
    auto withState = [this](auto op) {
      return [this, op] {
        m_findWindow->ReadInto(m_find);
        op(m_window.context(), slot());
      };
    };
    connect(m_findWindow, &TFind_Replace::findClicked, this,
            withState([this](Context& c, int s) { FindNext(c, s, m_find); }));
    connect(m_findWindow, &TFind_Replace::replaceClicked, this, withState([this](Context& c, int s) {
              // With m_find.line at 0, Replace only searches; otherwise it replaces what was
              // found.
              if (m_find.line == 0)
                FindNext(c, s, m_find);
              else
                ReplaceFound(c, s, m_find);
            }));
    // Replace All goes through run for the progress readout and the right-button stop. The slot
    // that withState passes is unused, because run picks the current one itself.
    connect(m_findWindow, &TFind_Replace::replaceAllClicked, this,
            withState([this](Context& c, int) { run([this, &c](int s) { ReplaceAll(c, s, m_find); }); }));
    connect(m_findWindow, &TFind_Replace::gotoTopClicked, this,
            withState([](Context& c, int s) { c.editors.GoToLine(s, 1); }));
    connect(m_findWindow, &TFind_Replace::markAllClicked, this, withState([this](Context& c, int s) {
              // Earlier marks in both editors, comparison marks included, are cleared before the
              // found lines are marked.
              clearMarks();
              for (int line : MarkAll(c, s, m_find)) m_window.Buffer(s)->AddMark(line, kMarkFound);
            }));
  }
  m_findWindow->show();
  m_findWindow->raise();
  return m_findWindow;
}

void NcEditCommands::FindAgain() {
  // Without a window, the last m_find is searched again unchanged.
  if (m_findWindow != nullptr) m_findWindow->ReadInto(m_find);
  FindNext(m_window.context(), slot(), m_find);
}

}  // namespace varnek
