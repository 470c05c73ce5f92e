/*
 * Keeps one help window per top-level window. It is found again by object name among that window's
 * direct children, or created on first use over the shipped help folder. ShowTopic turns a topic
 * into a page and anchor, loads the page or shows a not-found message, then brings the window to
 * the front. AttachHelp routes F1 and the button-box Help buttons of a dialog through ShowHelp.
 */
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/data_folders.h"
#include "app/qt_ui.h"
#include "prefs/help_topics.h"

namespace varnek {

namespace {

// The window that owns the others: dialogs and tool windows are children of the main window.
QWidget* ownerOf(QWidget* from) {
  QWidget* w = from;
  while (w->parentWidget() != nullptr) w = w->parentWidget();
  return w;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* owner, const QString& helpFolder)
    : QWidget(owner, Qt::Window), m_folder(helpFolder) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Varnek Help"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("helpBrowser"));
  // Links are not handed to the system browser; followed links load in this browser.
  m_browser->setOpenExternalLinks(false);
  // Relative links and images inside the pages resolve against the help folder.
  m_browser->setSearchPaths({helpFolder});
  layout->addWidget(m_browser);
  resize(640, 720);
}

void THelpWindow::ShowTopic(std::string_view topic) {
  const HelpLocation where = FindHelpTopic(topic);
  const QString page = m_folder + QLatin1Char('/') + FromCore(where.page);
  if (!QFile::exists(page)) {
    m_browser->setHtml(
        QStringLiteral("<p>The help pages were not found in %1.</p>").arg(m_folder.toHtmlEscaped()));
  } else {
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(FromCore(where.anchor));
    m_browser->setSource(url);
  }
  show();
  raise();
  activateWindow();
}

void ShowHelp(QWidget* from, std::string_view topic) {
  QWidget* owner = ownerOf(from);
  // FindDirectChildrenOnly works because the constructor makes the help window a direct child of
  // the owner.
  auto* help = owner->findChild<THelpWindow*>(QStringLiteral("helpWindow"), Qt::FindDirectChildrenOnly);
  if (help == nullptr) help = new THelpWindow(owner, FromCore(ShippedDataFolder() + "help"));
  help->ShowTopic(topic);
}

void AttachHelp(QWidget* dialog, std::string_view topic) {
  const QString id = FromCore(topic);
  dialog->setProperty("helpTopic", id);
  // The topic is copied into a QString, so the lambda holds its own text rather than a string_view
  // that could outlive its source.
  auto show = [dialog, id] { ShowHelp(dialog, ToCore(id)); };
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
  // WidgetWithChildrenShortcut makes F1 fire whichever child of the dialog has focus.
  f1->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(f1, &QShortcut::activated, dialog, show);
  // Every button box in the dialog, nested ones included, gets its own Help button. A dialog with
  // no button box gets only F1.
  for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
    QPushButton* button = box->addButton(QDialogButtonBox::Help);
    button->setObjectName(QStringLiteral("helpButton"));
    QObject::connect(box, &QDialogButtonBox::helpRequested, dialog, show);
  }
}

}  // namespace varnek
