#include "app/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "varnek_version.h"

namespace varnek {

namespace {

// A signal handler can reach nothing but process-wide storage, and may call only
// async-signal-safe functions: the report's path is prepared here beforehand, and the handler
// writes with write(2) and backtrace_symbols_fd(3), which allocate nothing.
char g_reportPath[4096];
volatile std::sig_atomic_t g_handling = 0;
// Room to run the handler when the stack itself overflowed.
alignas(16) char g_alternateStack[64 * 1024];

void writeText(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (invalid memory access)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic error)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGABRT:
      return "SIGABRT (abort)";
    default:
      return "a fatal signal";
  }
}

void onFatalSignal(int sig) {
  if (g_handling == 0) {
    g_handling = 1;
    const int fd = ::open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      writeText(fd, "Varnek " VARNEK_VERSION " stopped on ");
      writeText(fd, signalName(sig));
      writeText(fd, ".\n\nBacktrace:\n");
      void* frames[64];
      const int count = ::backtrace(frames, 64);
      ::backtrace_symbols_fd(frames, count, fd);
      ::close(fd);
    }
  }
  // The default action ends the program with the signal, so the system sees the crash as it was.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void InstallCrashHandler(const std::string& folder) {
  const std::string path = folder + kCrashReportFile;
  std::strncpy(g_reportPath, path.c_str(), sizeof g_reportPath - 1);
  g_reportPath[sizeof g_reportPath - 1] = '\0';
  // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
  void* frames[4];
  ::backtrace(frames, 4);
  stack_t stack{};
  stack.ss_sp = g_alternateStack;
  stack.ss_size = sizeof g_alternateStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigaction(sig, &action, nullptr);
}

}  // namespace varnek
