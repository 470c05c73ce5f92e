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

}  // namespace varnek
