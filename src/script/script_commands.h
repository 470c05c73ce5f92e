#pragma once

#include <string_view>

namespace varnek {

class ScriptEngine;
struct ScriptStatement;

inline constexpr std::string_view kNoSpreadsheet = "Cannot Find Running Excel Sheet";

// The keyword of the command set a statement matches ("" for none), in matching order.
std::string_view MatchCommand(const ScriptStatement& statement);

// SET item,value,index and GET item,n: IGNORE, NCFILENAME, FORMAT, COLOR, DECIMAL.
void RunSetCommand(ScriptEngine& engine);
void RunGetCommand(ScriptEngine& engine);

// TIME,n: the cycle time of editor 1's program (no report written into it) into #n.
void RunScriptTime(ScriptEngine& engine);
// REFORMAT,from,to,arcs: Reformat of editor 1 to machine `to` of the machine list (0: the current
// machine); arcs 1 lets the destination's arc output choice count.
void RunScriptReformat(ScriptEngine& engine);
// MAKELINE, MAKEARC, MAKEPOINT: an element in the drawing colour and the current layer.
void RunScriptMake(ScriptEngine& engine, std::string_view keyword);
// DRAWLINE, DRAWARC, DRAWPOINT: temporary graphics, through the port; its arguments are the
// numbers, then the drawing colour.
void RunScriptDraw(ScriptEngine& engine, std::string_view keyword);
// EXCEL, EXCELCOLOR: through the port; nothing without a spreadsheet connection.
void RunScriptCell(ScriptEngine& engine, std::string_view keyword);

// A message of the external script host: one that starts "CNC Quill-v:", or "We're finished.".
bool IsHostMessage(std::string_view text);
// Shows a message as a host message is shown: an error position selects its line of the
// script editor, "We're finished." shows nothing, any other text goes to a message box.
void ShowHostMessage(ScriptEngine& engine, std::string_view text);

}  // namespace varnek
