#pragma once

#include <Qsci/qscilexercustom.h>

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/macro_toolbox.h"
#include "script/script_port.h"

class QAction;
class QPushButton;
class QsciScintilla;

namespace varnek {

class ScintillaBuffer;
class ScriptEngine;
class TVnForm1;

// The script editor's colouring (styles of the core's ColorScriptLine).
class ScriptLexer : public QsciLexerCustom {
  Q_OBJECT

public:
  explicit ScriptLexer(QObject* parent);
  const char* language() const override { return "Script"; }
  QString description(int style) const override;
  void styleText(int start, int end) override;
  void SetRules(bool enabled, bool parenComments);

private:
  bool m_enabled = true;
  bool m_parenComments = true;
  std::vector<unsigned char> m_styles;
};

// What the script commands of the layers above the core do in the desktop program: the INPUT
// dialog, and the commands of each group (script_port_handlers.h) asked in turn. A command no
// group takes is reported as not available.
class AppScriptPort : public ScriptPort {
public:
  explicit AppScriptPort(TVnForm1& window) : m_window(window) {}
  bool InputValue(std::string_view prompt, std::string& answer) override;
  bool Call(ScriptCall& call) override;

private:
  TVnForm1& m_window;
};

// The Script window: the script editor (slot 3) with Load, Save, Save As, Step (repeating while
// held), Run, Reset, Close and Help. The caption is "Script" or "Script:" + the file. Widgets
// carry object names for tests: "scriptEditor", the buttons "Load", "Save", "SaveAs", "Step",
// "Run", "Reset", "Close", "Help", and the context menu's actions "scriptUndo" .. "scriptPrint".
class Tscript4 : public QDialog {
  Q_OBJECT

public:
  explicit Tscript4(TVnForm1& window);
  ~Tscript4() override;

  ScriptEngine& engine() { return *m_engine; }
  QsciScintilla* editor() const { return m_editor; }
  QPushButton* Button(const QString& name) const;
  ScriptLexer* lexer() const { return m_lexer; }

  // Load without the dialog (the machine file's DefaultScript): false when the file is missing
  // or unreadable (the Prompt field says so).
  bool LoadFile(const std::string& path);
  void Load();
  bool Save();
  bool SaveAs();
  void Step();
  void Run();
  void Reset();
  // "Find...": asks the text, then finds it forward from the caret; "Find Again" finds the last
  // text again. A text not found is reported as text + " Not Found".
  bool Find();
  bool FindAgain();
  // The find text's question; tests answer it. False when cancelled.
  void SetFindAsker(std::function<bool(QString& text)> asker) { m_findAsker = std::move(asker); }
  // "Print": the editor component's own print of the selection, or of the whole script.
  void Print();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool offerSave();
  bool writeTo(const std::string& path);
  void updateCaption();
  QString folder() const;

  TVnForm1& m_window;
  QsciScintilla* m_editor = nullptr;
  ScriptLexer* m_lexer = nullptr;
  std::unique_ptr<ScintillaBuffer> m_buffer;
  AppScriptPort m_port;
  std::unique_ptr<ScriptEngine> m_engine;
  QList<QAction*> m_menuActions;
  QString m_findText;
  std::function<bool(QString& text)> m_findAsker;
};

// "&Script..." of the File menu, the DefaultScript of a machine file, the keyboard macros and
// "Tool&Box..." of the CAM menu; one script window and one toolbox, made on first use.
class ScriptCommands : public QObject {
  Q_OBJECT

public:
  explicit ScriptCommands(TVnForm1& window);
  Tscript4* Open();
  Tscript4* Window();  // made (hidden) when needed
  TToolBox* OpenToolBox();
  KeyMacroCommands& macros() { return *m_macros; }
  ExternalScriptHost& host() { return m_host; }

private:
  TVnForm1& m_window;
  Tscript4* m_script = nullptr;
  KeyMacroCommands* m_macros = nullptr;
  ExternalScriptHost m_host;
  TToolBox* m_toolBox = nullptr;
};

}  // namespace varnek
