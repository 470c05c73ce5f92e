#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

// A script command that the layers above the script layer carry out (printing, the plot view,
// CAD picks, the clipboard, the serial port, other programs, the spreadsheet, the external
// script host). `keyword` is the command's keyword ("PRINTLN", "DRAWLINE", "EXECUTE", ...);
// `args` holds its argument texts in order, references already resolved; a command that gives
// a value back (GET,NCFILENAME) has it appended to `args`.
struct ScriptCall {
  std::string keyword;
  std::vector<std::string> args;
  std::string statement;  // the whole statement as written
};

// What the script engine asks of the program around it. Every method has a default that
// does nothing and answers "not available": the engine then says so in the Prompt field, so a
// script run without a window (command line, tests) goes on.
class ScriptPort {
public:
  virtual ~ScriptPort() = default;

  // The "Input Value" dialog: false when it was cancelled (or there is no dialog).
  virtual bool InputValue(std::string_view prompt, std::string& answer) {
    (void)prompt;
    (void)answer;
    return false;
  }
  // A command of a layer above the script layer; false when nothing here implements it.
  virtual bool Call(ScriptCall& call) {
    (void)call;
    return false;
  }
  // Shown after each step so the window can follow the script line (the GUI refreshes the plot
  // status window there).
  virtual void AfterStep() {}
};

}  // namespace varnek
