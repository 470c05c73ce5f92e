#pragma once

#include "base/headless_ui.h"
#include "base/run_flags.h"
#include "format/machine_format.h"
#include "nc/lexer.h"
#include "nc/variables.h"

namespace varnek {

// A lexer on a default machine format with its own variables, headless Ui and run flags; a test
// changes the format before it reads lines (RebuildDirectives after a comment character change).
struct LexerSetup {
  MachineFormat format;
  VariableStore variables;
  HeadlessUi ui;
  RunFlags flags;
  Lexer lexer{format, variables, ui, flags};
};

}  // namespace varnek
