#pragma once

#include <string>

#include "base/run_flags.h"
#include "base/ui.h"
#include "cad/drawing_state.h"
#include "cad/element_store.h"
#include "engine/compensation.h"
#include "engine/lathe_rotary.h"
#include "engine/machine_state.h"
#include "engine/subprograms.h"
#include "format/machine_format.h"
#include "nc/call_stack.h"
#include "nc/lexer.h"
#include "nc/plot_state.h"
#include "nc/program_text.h"
#include "nc/variables.h"

namespace varnek {

// Everything one running program holds: the machine format, macro variables, the lexer with its
// directive table, the run flags, and the ports to the outside. The desktop program, the
// command line and every test each own one; nothing of it is global.
class Context {
public:
  explicit Context(Ui& userInterface) : ui(userInterface), lexer(format, variables, ui, flags) {
    engine.strategies.latheCycles = &latheRotary;
    engine.strategies.rotary = &latheRotary;
    engine.strategies.compensation = &compensation;
    engine.display = &display;
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Ui& ui;
  RunFlags flags;
  MachineFormat format;
  VariableStore variables;
  Lexer lexer;
  // Program flow: the editor slots, the subprogram call stack and the plot driver's state.
  Editors editors{format};
  CallStack calls;
  PlotState plot;
  // The backplot engine: machine state per channel, shared plot state, kept tool path, ports.
  Engine engine;
  // The engine's strategies: lathe cycles and rotary moves, compensation, and the program flow
  // (put in place by the runs of the plot driver, see ScopedProgramFlow).
  CutterCompensation compensation;
  LatheRotary latheRotary;
  SubprogramFlow flow;
  // The drawing: the CAD element store with its layers, drawn by the plot view under the path.
  ElementStore elements{ui};
  // The drawing's view table, its file name and the tool nose of tool drawings.
  DrawingState drawing;
  // The user data folder, with a trailing "/".
  std::string userDataDir;
  // The display settings the engine reads while no view is attached (the command line, tests);
  // an attached view points the engine at its own.
  DisplaySettings display;
};

}  // namespace varnek
