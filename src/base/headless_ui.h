#pragma once

#include <string>
#include <vector>

#include "base/ui.h"

namespace varnek {

// Ui without a window: keeps every message (or, echoing, prints it and keeps only the counts) and
// answers warnings by a fixed policy. Used by the command-line program and by the tests.
class HeadlessUi : public Ui {
public:
  struct Message {
    enum Kind { Command, Prompt, Warning, Info } kind;
    std::string text;
  };

  explicit HeadlessUi(WarningAnswer policy = WarningAnswer::Ok) : m_policy(policy) {}

  void SetCommand(std::string_view text) override;
  void ClearCommand() override { m_command.clear(); }
  void SetPrompt(std::string_view text) override;
  void ClearPrompt() override { m_prompt.clear(); }
  WarningAnswer AskWarning(std::string_view text) override;
  void Inform(std::string_view text) override;
  bool CheckEscape() override;

  void SetPolicy(WarningAnswer policy) { m_policy = policy; }
  // Makes the next CheckEscape (after `calls` more calls) report Escape, for tests of abort paths.
  void PressEscapeAfter(int calls) { m_escapeCountdown = calls; }
  // When set, warnings and messages are printed to standard error as they arrive instead of being
  // kept, so that a long run with a warning on every block holds no texts; only their counts are.
  void SetEcho(bool echo) { m_echo = echo; }

  const std::string& command() const { return m_command; }
  const std::string& prompt() const { return m_prompt; }
  const std::vector<Message>& messages() const { return m_messages; }
  std::vector<std::string> warnings() const;
  std::vector<std::string> infos() const;
  // Warnings asked and messages given, kept or echoed.
  long long warningCount() const { return m_warningCount; }
  long long infoCount() const { return m_infoCount; }
  void ClearMessages() { m_messages.clear(); }

private:
  WarningAnswer m_policy;
  std::string m_command;
  std::string m_prompt;
  std::vector<Message> m_messages;
  int m_escapeCountdown = -1;
  bool m_echo = false;
  long long m_warningCount = 0;
  long long m_infoCount = 0;
  std::string m_line;  // the echoed line, reused
  void echo(const char* prefix, std::string_view text);
};

// Message text shown on one line: every CR LF, lone CR or lone LF becomes " | ".
std::string OneLineMessage(std::string_view text);
// The same, appended to `out`.
void AppendOneLine(std::string& out, std::string_view text);

}  // namespace varnek
