/*
 * Shows the program's text to the user without a window. In the default mode the command and every
 * warning and message go into one ordered list. In echo mode warnings and messages are written to
 * standard error as single lines, and the command is neither listed nor printed. Both modes count
 * warnings and messages, and every warning is answered with the stored policy.
 */
#include "base/headless_ui.h"

#include <cstdio>

namespace varnek {

void HeadlessUi::SetCommand(std::string_view text) {
  m_command.assign(text);
  // The command is listed only when not echoing, so a long echoed run keeps no command texts.
  if (!m_echo) m_messages.push_back({Message::Command, m_command});
}

void HeadlessUi::SetPrompt(std::string_view text) {
  // Prompts change very often during long runs; keep only the current one.
  m_prompt.assign(text);
}

WarningAnswer HeadlessUi::AskWarning(std::string_view text) {
  ++m_warningCount;
  if (m_echo)
    echo("warning: ", text);
  else
    m_messages.push_back({Message::Warning, std::string(text)});
  return m_policy;
}

void HeadlessUi::Inform(std::string_view text) {
  ++m_infoCount;
  if (m_echo)
    echo("message: ", text);
  else
    m_messages.push_back({Message::Info, std::string(text)});
}

void HeadlessUi::echo(const char* prefix, std::string_view text) {
  m_line.assign(prefix);
  AppendOneLine(m_line, text);
  m_line += '\n';
  std::fwrite(m_line.data(), 1, m_line.size(), stderr);
}

// A countdown of -1 means no escape is armed. PressEscapeAfter(2) gives false, false, true, and
// then false from then on, because firing disarms the countdown.
bool HeadlessUi::CheckEscape() {
  if (m_escapeCountdown < 0) return false;
  if (m_escapeCountdown == 0) {
    m_escapeCountdown = -1;
    return true;
  }
  --m_escapeCountdown;
  return false;
}

std::vector<std::string> HeadlessUi::warnings() const {
  std::vector<std::string> out;
  for (const auto& m : m_messages)
    if (m.kind == Message::Warning) out.push_back(m.text);
  return out;
}

std::vector<std::string> HeadlessUi::infos() const {
  std::vector<std::string> out;
  for (const auto& m : m_messages)
    if (m.kind == Message::Info) out.push_back(m.text);
  return out;
}

std::string OneLineMessage(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendOneLine(out, text);
  return out;
}

void AppendOneLine(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF is one break: the LF is skipped so it does not add a second " | ".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += " | ";
    } else {
      out += c;
    }
  }
}

}  // namespace varnek
