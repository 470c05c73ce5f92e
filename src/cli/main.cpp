// varnek-cli: the core operations from the command line, without a window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "varnek_version.h"

namespace {

// Lists every subcommand on stderr; both callers return 2 after it.
void usage() {
  std::fputs(
      "usage: varnek-cli COMMAND [options]\n"
      "  calc EXPR                     evaluate an expression\n"
      "  plot PROGRAM [options]        plot a program (--machine, --set, --segments, --on-warning,\n"
      "                                --max-blocks)\n"
      "  check PROGRAM [options]       syntax check of a program (--machine, --set)\n"
      "  time PROGRAM [options]        the program with time reports (--machine, --set, --report,\n"
      "                                --every-line, --no-total, -o)\n"
      "  compare A B                   compare two programs: same|added|deleted|modified LINE1 LINE2\n"
      "                                records and Changes=N; exit 1 when they differ\n"
      "  drawing FILE [options]        load a drawing (--machine, --set, --list, --save, --png,\n"
      "                                --size, --view)\n"
      "  script SCRIPT PROGRAM [options]  run a script over a program (--machine, --set, --caret,\n"
      "                                --select, --answer, --on-warning, --vars, --max-statements, -o)\n"
      "  turrets PROGRAM [options]     two turret programs lined up (--turret-b, --sync, --join)\n"
      "  apt PROGRAM [options]         APT cutter-location output of a program (--machine, --set, -o)\n"
      "  macro-out PROGRAM [options]   every plotted move as an NC block (--machine, --set,\n"
      "                                --incremental, -o)\n"
      "  --version                     print the version\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  // Warnings and messages stream to standard error as they arrive; a run with one on every block
  // writes them in large pieces instead of one system call per line (flushed at exit).
  static char errorBuffer[1 << 16];
  // The buffer is static so it outlives main until the exit flush; setvbuf has to run before
  // anything is written to stderr.
  std::setvbuf(stderr, errorBuffer, _IOFBF, sizeof errorBuffer);
  // argv[0], the program's own name, is left out.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    usage();
    return 2;
  }
  // --version is recognised only as the first argument; it prints to standard output and exits 0.
  if (args[0] == "--version") {
    std::printf("varnek-cli %s\n", VARNEK_VERSION);
    return 0;
  }
  // Each subcommand sees only its own arguments: for "check a.nc --machine lathe" that is {"a.nc",
  // "--machine", "lathe"}.
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "calc") return varnek::cli::RunCalc(rest);
  if (args[0] == "plot") return varnek::cli::RunPlot(rest);
  if (args[0] == "check") return varnek::cli::RunCheck(rest);
  if (args[0] == "time") return varnek::cli::RunTime(rest);
  if (args[0] == "compare") return varnek::cli::RunCompare(rest);
  if (args[0] == "drawing") return varnek::cli::RunDrawing(rest);
  if (args[0] == "script") return varnek::cli::RunScript(rest);
  if (args[0] == "turrets") return varnek::cli::RunTurrets(rest);
  if (args[0] == "apt") return varnek::cli::RunApt(rest);
  if (args[0] == "macro-out") return varnek::cli::RunMacroOutCommand(rest);
  // An unknown command name gets the same usage text and status 2 as an empty command line.
  usage();
  return 2;
}
