#pragma once

#include <QDialog>
#include <QObject>
#include <string>
#include <vector>

#include "script/keystroke_macro.h"

class QAction;
class QPushButton;
class QSpinBox;

namespace varnek {

class TVnForm1;
class ScriptCommands;

// The external script host: text handed to an interpreter program named by the key "ScriptHost"
// of varnek.ini's VARNEK section (or the program of the script host's plug-in, once that ran),
// run with the text's file as its one argument (never through a shell). Without one: "Unable to
// Link to Vnscript".
class ExternalScriptHost {
public:
  explicit ExternalScriptHost(TVnForm1& window) : m_window(window) {}
  // False when no host is set or it cannot be started.
  bool Send(const std::string& text);
  std::string Interpreter() const;
  // The host's program from now on, in place of the "ScriptHost" key.
  void SetProgram(std::string program) { m_program = std::move(program); }

private:
  TVnForm1& m_window;
  std::string m_program;
};

// "&Keyboard Macro" of the File menu: recording the keys of NC editor 1 into "varnek.key" of the
// script folder, playing them back as key events, saving and loading named macros.
class KeyMacroCommands : public QObject {
  Q_OBJECT

public:
  explicit KeyMacroCommands(TVnForm1& window);
  void StartRecording();
  void EndRecording();
  // Plays the working macro into NC editor 1; false when it cannot be read.
  bool Play();
  void UntilBreakpoint();
  void Save();
  void Load();
  bool recording() const { return m_recorder.recording(); }
  std::string WorkingMacro() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TVnForm1& m_window;
  MacroRecorder m_recorder;
  QAction* m_start = nullptr;
  QAction* m_end = nullptr;
  int m_lineCounter = 0;
  int m_rangeEnd = 0;
};

// The ToolBox window: 20 buttons showing the 40 "ToolBox" entries of the machine file a page at
// a time. Buttons are named "tool1".."tool20", the page control "page", the help button "Help".
class TToolBox : public QDialog {
  Q_OBJECT

public:
  TToolBox(TVnForm1& window, KeyMacroCommands& macros, ScriptCommands& scripts, ExternalScriptHost& host);
  void ShowPage(int page);
  // The page on view again, with the commands the machine format holds now.
  void Refresh();
  void RunAction(const std::string& text);
  QPushButton* Button(int n) const;
  // The right button: the configuration dialog at its Toolbox page; the buttons are read again
  // when it closes.
  void Configure();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void reloadPage();

  TVnForm1& m_window;
  KeyMacroCommands& m_macros;
  ScriptCommands& m_scripts;
  ExternalScriptHost& m_host;
  std::vector<QPushButton*> m_buttons;
  QSpinBox* m_page = nullptr;
};

// Virtual key code and shift byte of a Qt key event, and back (0 for keys without a code).
int VirtualKeyOf(int qtKey);
int QtKeyOf(int virtualKey);

}  // namespace varnek
