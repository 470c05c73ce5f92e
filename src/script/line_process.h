#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

// A program that rewrites text a line at a time: each line written to its standard input gives
// one line back on its standard output. It is started without a shell (the arguments reach it as
// they are), and no exchange waits longer than its timeout, so a program that hangs or dies
// cannot hang the caller.
class LineProcess {
public:
  enum class Result { Ok, Ended, Silent };

  LineProcess() = default;
  LineProcess(const LineProcess&) = delete;
  LineProcess& operator=(const LineProcess&) = delete;
  ~LineProcess();

  // Starts `program` (looked up on PATH when it names no folder) with `args`. False, with the
  // reason in `error`, when it cannot be started.
  bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error);
  // Writes `line` and a line end, then reads one line back (without its line end). Ended: the
  // program closed its end or has ended; Silent: no whole line came within `timeoutMs`.
  Result Exchange(std::string_view line, std::string& answer, int timeoutMs);
  // Closes the program's input and waits a moment for it to end; ends it when it does not.
  void Stop();
  bool running() const { return m_fd >= 0; }

private:
  Result writeAll(std::string_view data, int timeoutMs);
  int m_fd = -1;
  pid_t m_pid = -1;
  std::string m_pending;  // read past the last line handed out
};

}  // namespace varnek
