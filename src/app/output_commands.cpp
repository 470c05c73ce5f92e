/*
 * Adds the APT Output and Macro Out commands to the main window's menus and runs them against the
 * window's context. The constructor finds existing menu entries by their exact captions, turns the
 * Macro Out Absolute and Incremental entries into checkable toggles, inserts an APT Output action
 * and connects the Utilities2 "Macro Out..." entry. The toggles go through the m_macout recorder,
 * whose on state drives both check marks, and the destructor closes it. AptOutput and MacroOut
 * each refuse while a plot is running, clear the command line, and reset the abort flag before
 * handing the file to the core.
 */
#include "app/output_commands.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/qt_ui.h"
#include "output/apt_command.h"

namespace varnek {

namespace {

// A sub-menu of the menu bar by its path of titles; nullptr when there is none.
QMenu* subMenu(QWidget& window, std::initializer_list<const char*> titles) {
  // Only the first QMenuBar child found is searched.
  QMenuBar* bar = window.findChild<QMenuBar*>();
  if (bar == nullptr) return nullptr;
  QList<QAction*> actions = bar->actions();
  QMenu* menu = nullptr;
  for (const char* title : titles) {
    menu = nullptr;
    for (QAction* a : actions) {
      // Titles are compared exactly, including the '&' mnemonic. When several menus match, the
      // last one wins. A step with no match ends the search with nullptr.
      if (a->menu() != nullptr && a->text() == QString::fromLatin1(title)) menu = a->menu();
    }
    if (menu == nullptr) return nullptr;
    actions = menu->actions();
  }
  return menu;
}

QAction* entry(QMenu* menu, const char* caption) {
  if (menu == nullptr) return nullptr;
  // The first action whose text matches exactly, ampersand included, is returned.
  for (QAction* a : menu->actions())
    if (a->text() == QString::fromLatin1(caption)) return a;
  return nullptr;
}

// The "Qt" form of a filter list "Caption (*.A)|*.A|..." (each pattern in both cases).
QString qtFilters(const std::string& filters) {
  // Takes caption/pattern pairs, and a trailing caption without a pattern is dropped. "NC Files
  // (*.NC)|*.NC" gives "NC Files (*.NC *.nc)", and "*.*" becomes "(*)". A caption with no '(' is
  // kept whole before the added parenthesis.
  const QStringList parts = FromCore(filters).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    if (pattern == QStringLiteral("*.*"))
      pattern = QStringLiteral("*");
    else if (pattern.toLower() != pattern)
      pattern += QLatin1Char(' ') + pattern.toLower();
    out << parts[i].left(parts[i].indexOf(QLatin1Char('('))) + QLatin1Char('(') + pattern + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

std::string ncFolder(const Context& ctx) {
  // An empty NC path falls back to the process's current directory.
  return ctx.format.ncPathName.empty() ? QDir::currentPath().toStdString() : ctx.format.ncPathName;
}

}  // namespace

TMacroOutDialog::TMacroOutDialog(TVnForm1& window, const QString& file) : QDialog(&window) {
  setObjectName(QStringLiteral("macroOutDialog"));
  setWindowTitle(QStringLiteral("Macro Out"));
  auto* layout = new QVBoxLayout(this);
  auto* fileRow = new QHBoxLayout;
  m_file = new QLineEdit(file, this);
  m_file->setObjectName(QStringLiteral("macroOutFile"));
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  fileRow->addWidget(m_file, 1);
  fileRow->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Filename"), fileRow);
  layout->addLayout(form);
  auto* type = new QGroupBox(QStringLiteral("Output Type"), this);
  auto* typeLayout = new QVBoxLayout(type);
  m_absolute = new QRadioButton(QStringLiteral("Absolute"), type);
  m_incremental = new QRadioButton(QStringLiteral("Incremental"), type);
  m_absolute->setChecked(true);
  typeLayout->addWidget(m_absolute);
  typeLayout->addWidget(m_incremental);
  layout->addWidget(type);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The browse dialog starts in the folder of the current text and filters on the format's NC
  // extension. Cancelling it leaves the field unchanged.
  connect(browse, &QPushButton::clicked, this, [this, &window] {
    const std::string ext = window.context().format.ncExtension;
    const QString chosen = window.dialogs().SaveFileName(this, QStringLiteral("Filename"),
                                                         QFileInfo(m_file->text()).absolutePath(),
                                                         qtFilters(MacroOutFileFilter(ext)));
    if (!chosen.isEmpty()) m_file->setText(chosen);
  });
}

QString TMacroOutDialog::file() const {
  // Trimmed, so a field of only spaces counts as empty and MacroOut declines to run.
  return m_file->text().trimmed();
}

MacroOutType TMacroOutDialog::type() const {
  // Absolute is the default; only the Incremental button is tested.
  return m_incremental->isChecked() ? MacroOutType::Incremental : MacroOutType::Absolute;
}

OutputCommands::OutputCommands(TVnForm1& window) : QObject(&window), m_window(window) {
  setObjectName(QStringLiteral("outputCommands"));
  // By default the dialog is run with exec(); m_run is the single place where that happens.
  m_run = [](TMacroOutDialog& dialog) { return dialog.exec(); };
  QMenu* editWindow = subMenu(window, {"&File", "&Edit Window"});
  QMenu* macroOut = subMenu(window, {"&File", "&Edit Window", "Macro &Out"});
  m_absolute = entry(macroOut, "&Absolute");
  m_incremental = entry(macroOut, "&Incremental");
  const struct {
    QAction* action;
    const char* name;
    MacroOutType type;
  } switches[] = {{m_absolute, "actionMacroOutAbsolute", MacroOutType::Absolute},
                  {m_incremental, "actionMacroOutIncremental", MacroOutType::Incremental}};
  for (const auto& s : switches) {
    // Entries missing from the menu are skipped. Each entry found calls ToggleMacroOut with its
    // own type.
    if (s.action == nullptr) continue;
    s.action->setObjectName(QString::fromLatin1(s.name));
    s.action->setEnabled(true);
    s.action->setCheckable(true);
    const MacroOutType type = s.type;
    connect(s.action, &QAction::triggered, this, [this, type] { ToggleMacroOut(type); });
  }
  if (editWindow != nullptr) {
    QAction* apt = new QAction(QStringLiteral("APT Output..."), editWindow);
    apt->setObjectName(QStringLiteral("actionAptOutput"));
    // Placed before the Macro Out sub-menu; with a null action insertAction appends at the end
    // instead.
    editWindow->insertAction(macroOut != nullptr ? macroOut->menuAction() : nullptr, apt);
    connect(apt, &QAction::triggered, this, [this] { AptOutput(); });
  }
  if (QAction* dialog = entry(subMenu(window, {"Utilities&2"}), "Macro Out...")) {
    dialog->setObjectName(QStringLiteral("actionMacroOutDialog"));
    dialog->setEnabled(true);
    connect(dialog, &QAction::triggered, this, [this] { MacroOut(); });
  }
}

OutputCommands::~OutputCommands() {
  // Closes any macro recording still open when the commands object goes away with the window.
  m_macout.Close(m_window.context());
}

bool OutputCommands::AptOutput() {
  Context& ctx = m_window.context();
  if (ctx.plot.running) return false;
  m_window.ui().ClearCommand();
  QString chosen = m_window.dialogs().SaveFileName(&m_window, QStringLiteral("APT Output"),
                                                   FromCore(ncFolder(ctx)), qtFilters(kAptFileFilter));
  if (chosen.isEmpty()) return false;
  // A name with no suffix gets the default APT extension: "part" becomes "part." plus that
  // extension, while "part.txt" is kept.
  if (QFileInfo(chosen).suffix().isEmpty())
    chosen += QLatin1Char('.') + QString::fromLatin1(kAptDefaultExtension);
  // Cleared just before the run, so an earlier stop request does not end this one at once.
  ctx.flags.abort = false;
  return RunAptOutput(ctx, ToCore(chosen));
}

void OutputCommands::ToggleMacroOut(MacroOutType type) {
  m_macout.Toggle(m_window.context(), ToCore(QDir::currentPath()), type);
  updateChecks();
}

void OutputCommands::updateChecks() {
  const bool on = m_macout.on();
  // Both entries take the same checked state, whichever type started the recording.
  if (m_absolute != nullptr) m_absolute->setChecked(on);
  if (m_incremental != nullptr) m_incremental->setChecked(on);
}

bool OutputCommands::MacroOut() {
  Context& ctx = m_window.context();
  if (ctx.plot.running) return false;
  m_window.ui().ClearCommand();
  const std::string ext = ctx.format.ncExtension;
  // The proposed file is the default macro name inside the NC folder.
  const QString file = QDir(FromCore(ncFolder(ctx))).filePath(FromCore(MacroOutDefaultName(ext)));
  TMacroOutDialog dialog(m_window, file);
  // Cancelling or leaving the file name blank returns false without calling the core.
  if (m_run(dialog) != QDialog::Accepted || dialog.file().isEmpty()) return false;
  ctx.flags.abort = false;
  return RunMacroOut(ctx, ToCore(dialog.file()), dialog.type());
}

}  // namespace varnek
