#pragma once

namespace varnek {

class TVnForm1;
struct ScriptCall;

// The script print commands (PRINTBEGIN, PRINTEND, PRINTFF, PRINTMARG, PRINTSIZE, PRINTFONT,
// PRINTDATE, PRINT, PRINTH, PRINTLN, PRINTLNH) on the window's printer. The script's Reset sets
// the print row back to 1 and is left to the other handlers. False for any other command.
bool ScriptPrint(TVnForm1& window, ScriptCall& call);

}  // namespace varnek
