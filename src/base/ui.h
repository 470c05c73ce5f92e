#pragma once

#include <string>
#include <string_view>

namespace varnek {

// The answer to a warning: OK, Cancel, or the question was not asked at all
// (warnings suppressed, or the port answers nothing).
enum class WarningAnswer { Ok, Cancel, NotAsked };

// How the core talks to the person at the screen: the Command and Prompt fields of the
// status line, warnings with OK and Cancel, plain messages, and the Escape key.
// The desktop program implements it with widgets; HeadlessUi records everything.
class Ui {
public:
  virtual ~Ui() = default;

  virtual void SetCommand(std::string_view text) = 0;
  virtual void ClearCommand() = 0;
  virtual void SetPrompt(std::string_view text) = 0;
  virtual void ClearPrompt() = 0;
  // A problem that may stop an operation. The caller sets the abort flag on Cancel.
  virtual WarningAnswer AskWarning(std::string_view text) = 0;
  // A message that needs no answer.
  virtual void Inform(std::string_view text) = 0;
  // True when Escape (or another stop request) arrived since the last call.
  virtual bool CheckEscape() = 0;
  // Lets pending window events through; a no-op without a window.
  virtual void ProcessEvents() {}
};

}  // namespace varnek
