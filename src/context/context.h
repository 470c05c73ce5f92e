#pragma once

#include <string>

#include "base/run_flags.h"
#include "base/ui.h"
#include "format/machine_format.h"
#include "nc/lexer.h"
#include "nc/variables.h"

namespace varnek {

// Everything one running program holds: the machine format, macro variables, the lexer with its
// directive table, the run flags, and the ports to the outside. The desktop program, the
// command line and every test each own one; nothing of it is global.
class Context {
public:
  explicit Context(Ui& ui) : ui(ui), lexer(format, variables, ui, flags) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Ui& ui;
  RunFlags flags;
  MachineFormat format;
  VariableStore variables;
  Lexer lexer;
  // The user data folder, with a trailing "/".
  std::string userDataDir;
};

}  // namespace varnek
