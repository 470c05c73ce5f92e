#pragma once

#include <QMainWindow>
#include <string>

class QsciScintilla;

namespace varnek {

class TVnForm1;
class NcLexer;

// "APT Edit": a small always-on-top window with an editor for APT text (coloured as the NC
// editors are). "File" loads and saves an APT text file; "Run" puts the editor's text into NC
// editor 1: "&Replace" its whole text, "&Insert" as lines before its caret's line, "&Append" after
// its last line, each as one undo step there (not while a plot runs).
class TAptEdit : public QMainWindow {
  Q_OBJECT

public:
  explicit TAptEdit(TVnForm1& window);

  QsciScintilla* editor() const { return m_editor; }
  const std::string& fileName() const { return m_file; }

  // File menu. Load and Save As ask for the file; Save asks only when the text has no file yet.
  bool Load();
  bool LoadFile(const std::string& path);
  bool Save();
  bool SaveAs();
  // Run menu.
  enum class Into { Replace, Insert, Append };
  void Run(Into how);

private:
  bool saveTo(const std::string& path);
  void showFileName();

  TVnForm1& m_window;
  QsciScintilla* m_editor = nullptr;
  NcLexer* m_lexer = nullptr;
  std::string m_file;
};

}  // namespace varnek
