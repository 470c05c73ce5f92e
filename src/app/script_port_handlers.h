#pragma once

#include <string>

namespace varnek {

struct CadElement;
struct ScriptCall;
class TVnForm1;

// The desktop's script commands by group, each false when the keyword is not its own. The
// script window's port asks them in turn.

// Editor 1: the clipboard commands, its gutter and bookmarks (MARK), the NC file name.
bool CallEditorCommand(TVnForm1& window, ScriptCall& call);
// The plot view and the drawing: DRAW* (temporary graphics), MAKE* (drawing the new element),
// INPUTX (the last point pick into the current line) and PICKPOINT (the "Input Point" wait).
bool CallCadCommand(TVnForm1& window, ScriptCall& call);
// Temporary graphics: the element drawn in every visible window, not stored, so the next redraw
// takes it away (DRAW* and the automation drawing members).
void DrawTemporaryElement(TVnForm1& window, const CadElement& element);
// Other programs and devices: EXECUTE, VBSCRIPT (the external script host), DPRNT (a serial
// port).
bool CallProgramCommand(TVnForm1& window, ScriptCall& call);

// The serial port DPRNT writes to: a number n is COM port n ("/dev/ttyS" + (n - 1)); a name
// under "/dev/" (in any case) is taken as it is; anything else names no port ("").
std::string SerialPortName(const std::string& port);

}  // namespace varnek
