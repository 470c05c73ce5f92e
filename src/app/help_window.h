#pragma once

#include <QWidget>
#include <string_view>

class QTextBrowser;

namespace varnek {

// The help pages of the shipped data folder in a browser window of their own. One per main
// window; every help button, F1 in a dialog and the Help menu show their topic in it.
class THelpWindow : public QWidget {
  Q_OBJECT

public:
  THelpWindow(QWidget* owner, const QString& helpFolder);
  // Shows the page of the topic, scrolled to its anchor.
  void ShowTopic(std::string_view topic);
  QTextBrowser* browser() const { return m_browser; }

private:
  QString m_folder;
  QTextBrowser* m_browser = nullptr;
};

// Shows a topic in the help window of the main window that `from` belongs to.
void ShowHelp(QWidget* from, std::string_view topic);

// Gives a dialog its help topic: F1 anywhere in it and a Help button in its button box show it.
void AttachHelp(QWidget* dialog, std::string_view topic);

}  // namespace varnek
