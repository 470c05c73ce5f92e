/*
 * Runs a filter program with one end of a Unix socket pair as its standard input and output, and
 * exchanges lines with it under deadlines. Start spawns the program with posix_spawnp and keeps
 * the parent's end. Exchange sends the line through writeAll with non-blocking sends, then reads
 * until m_pending holds a line end; any bytes past that line wait for the next Exchange. Stop
 * closes the socket, then reaps the child or kills it. Start calls Stop first, so one object owns
 * at most one child.
 */
#include "script/line_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

extern char** environ;

namespace varnek {

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // A deadline already passed gives 0, so poll only checks and returns at once.
  return left < 0 ? 0 : static_cast<int>(left);
}

// Waits for `events` on `fd` until the deadline; false on timeout.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    // An interrupted poll retries with the time recomputed; POLLHUP and POLLERR also return true,
    // and the following send or recv then reports the end.
    const int r = ::poll(&p, 1, remainingMs(deadline));
    if (r > 0) return true;
    if (r == 0) return false;
    if (errno != EINTR) return false;
  }
}

}  // namespace

LineProcess::~LineProcess() {
  Stop();
}

bool LineProcess::Start(const std::string& program, const std::vector<std::string>& args,
                        std::string& error) {
  Stop();
  // One socket pair serves as the program's standard input and output; a socket (unlike a pipe)
  // lets a write to a program that died fail with EPIPE instead of raising SIGPIPE here.
  int sv[2];
  // SOCK_CLOEXEC keeps both ends out of the child; only the dup2 copies on descriptors 0 and 1
  // survive the exec.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
    error = std::strerror(errno);
    return false;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sv[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, sv[1], STDOUT_FILENO);
  pid_t pid = -1;
  // posix_spawnp returns its error number instead of setting errno, which is why rc goes to
  // strerror.
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(sv[1]);
  if (rc != 0) {
    ::close(sv[0]);
    error = program + ": " + std::strerror(rc);
    return false;
  }
  m_fd = sv[0];
  m_pid = pid;
  m_pending.clear();
  return true;
}

LineProcess::Result LineProcess::writeAll(std::string_view data, int timeoutMs) {
  // Writing and reading each get their own deadline, so one Exchange can take up to twice
  // timeoutMs.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!data.empty()) {
    const ssize_t n = ::send(m_fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(m_fd, POLLOUT, deadline)) return Result::Silent;
      continue;
    }
    // A zero-byte send or any other error, EPIPE included, means the program is gone.
    return Result::Ended;
  }
  return Result::Ok;
}

LineProcess::Result LineProcess::Exchange(std::string_view line, std::string& answer, int timeoutMs) {
  answer.clear();
  if (m_fd < 0) return Result::Ended;
  std::string out(line);
  out += '\n';
  if (const Result written = writeAll(out, timeoutMs); written != Result::Ok) return written;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  char buffer[4096];
  for (;;) {
    // A line already buffered from an earlier read is handed out before any waiting.
    const size_t end = m_pending.find('\n');
    if (end != std::string::npos) {
      answer.assign(m_pending, 0, end);
      // A CR before the LF is dropped, so CRLF output gives the same answer.
      if (!answer.empty() && answer.back() == '\r') answer.pop_back();
      m_pending.erase(0, end + 1);
      return Result::Ok;
    }
    if (!waitFor(m_fd, POLLIN, deadline)) return Result::Silent;
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      m_pending.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      return Result::Ended;
    }
  }
}

void LineProcess::Stop() {
  if (m_fd >= 0) {
    ::close(m_fd);  // the program reads the end of its input
    m_fd = -1;
  }
  if (m_pid > 0) {
    // A filter ends when its input ends; one that does not within half a second is ended.
    for (int i = 0; i < 50; ++i) {
      // A pid (the child exited) or -1 (it can no longer be waited for) both end the wait; 0 means
      // it is still running.
      if (::waitpid(m_pid, nullptr, WNOHANG) != 0) {
        m_pid = -1;
        break;
      }
      ::usleep(10000);
    }
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }
  m_pending.clear();
}

}  // namespace varnek
