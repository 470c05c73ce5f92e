#pragma once

#include <QProcess>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dbus_automation_client.h"
#include "output/solid_cut.h"

namespace varnek {

// The Scheme interpreter of solid cutting as a program of its own, started with an argument list
// (never through a shell) when the first command text is sent. Each command text goes to its
// standard input as one line; one line of its standard output is read back as the result. A
// program that cannot be started, ends, or gives no line within the timeout is "lost": later
// texts are dropped at once and the lost handler hears why, once.
class SchemeProcess : public SchemeInterpreter {
public:
  using LostHandler = std::function<void(const std::string& why)>;

  SchemeProcess(std::string program, std::vector<std::string> arguments,
                int timeoutMs = kOutsideCallTimeoutMs);
  ~SchemeProcess() override;
  SchemeProcess(const SchemeProcess&) = delete;
  SchemeProcess& operator=(const SchemeProcess&) = delete;

  std::string Send(std::string_view command) override;

  bool lost() const { return m_lost; }
  // Texts are sent again; the program is started anew when it is not running.
  void Rearm() { m_lost = false; }
  void SetLostHandler(LostHandler handler) { m_onLost = std::move(handler); }
  const std::string& program() const { return m_program; }

private:
  bool start();
  void lose(const std::string& why);
  void stop();

  std::string m_program;
  std::vector<std::string> m_arguments;
  int m_timeoutMs;
  QProcess m_process;
  bool m_lost = false;
  LostHandler m_onLost;
};

}  // namespace varnek
