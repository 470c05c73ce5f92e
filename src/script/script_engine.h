#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cad/palette.h"
#include "format/machine_list.h"
#include "script/script_port.h"

namespace varnek {

class Context;

// The messages of the script language.
inline constexpr std::string_view kBadJump = "Bad JUMP in  ";
inline constexpr std::string_view kGosubOverflow = "Over Max Gosub Levels. Check for Unequal Pairs";
inline constexpr std::string_view kMismatchedBrackets = "Missmatched Brackes";
inline constexpr std::string_view kCantFindScript = "Can't Find Script File ";
inline constexpr std::string_view kCantOpenScript = "Can't Open Script File ";
inline constexpr std::string_view kMaxChainLevels = "Max Script Chain Levels";
inline constexpr std::string_view kChainFileNotFound = "File Not Found";
inline constexpr std::string_view kPauseQuestion = "Press OK to continue\r\n  or Cancel to stop";

// One statement split into its command word and its comma fields. A field that starts with "'"
// runs to the next "'" that ends a field, so a quoted text may hold commas; a field that is a
// single "'" stands for a comma.
struct ScriptStatement {
  std::string text;                 // trimmed, command word upper-cased
  std::string word;                 // the command word: the text before the first comma
  std::vector<std::string> fields;  // the texts after each comma, quotes still in place
  bool hasComma = false;
};
void ParseStatement(std::string_view line, ScriptStatement& out);

// The script language: runs the script held in editor slot 3 against NC editor 1. The script
// line pointer is the caret line of slot 3. Numeric variables #1..#699 are those of the NC
// interpreter (the locals of the main program and the common variables); numbers from 700 up to
// the limit set by MEMVAR are kept here.
class ScriptEngine {
public:
  static constexpr int kScriptSlot = 3;
  static constexpr int kNcSlot = 1;
  static constexpr int kDefaultLimit = 699;
  static constexpr int kGosubDepth = 10;
  static constexpr int kMaxChain = 5;
  static constexpr int kRegisters = 9;

  ScriptEngine(Context& ctx, ScriptPort& port);
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // The folder CHAIN, MERGE and the file names of scripts start from (with a trailing "/").
  void SetScriptFolder(std::string folder);
  const std::string& scriptFolder() const { return m_folder; }
  // Loads a script file into the script editor as Load does (pointer to line 1). On failure the
  // abort flag is set and "Can't Find Script File " / "Can't Open Script File " + name is shown
  // in the Prompt field.
  bool LoadScript(const std::string& path);
  // The file of the current chain level ("" when the script was never loaded from a file).
  const std::string& scriptFile() const { return m_file; }
  void SetScriptFile(std::string path) { m_file = std::move(path); }

  // Executes the statement at the pointer and advances it.
  void Step();
  // Steps until Escape, the end of the script, an abort or EXIT. With `maxStatements` above 0 the
  // run stops after that many statements; gives the number of statements executed.
  long long Run(long long maxStatements = 0);
  // Pointer to line 1, gosub stack and chain resume lines cleared, registers emptied.
  void Reset();
  // Executes one statement that is not a script line (the toolbox, automation). Control-flow
  // statements are executed as well unless `commandsOnly`.
  void ExecuteStatement(std::string_view line, bool commandsOnly = false);

  bool running() const { return m_running; }
  // The last step executed EXIT (the run stops).
  bool exited() const { return m_exit; }
  bool stoppedAtLimit() const { return m_stoppedAtLimit; }
  int pointer() const { return m_pointer; }

  // Numeric variables: below 1 or above the limit read 0.
  double GetVar(int n) const;
  // False (with "Script Variable n Out of Range") when n is outside 1..limit.
  bool SetVar(int n, double value);
  int varLimit() const { return m_limit; }
  void SetVarLimit(int n);
  // Register 0 is the accumulator, 1..9 the string registers.
  const std::string& Register(int k) const;
  void SetRegister(int k, std::string text);
  // The numbers of the variables holding a value other than 0, ascending.
  std::vector<int> UsedVariables() const;

  // The hint of a script line: "#n=value," for each variable it uses, and the registers and
  // NC line it names.
  std::string LineHint(std::string_view line) const;

  // --- the value rules, used by the commands ---
  // Each "#" followed by digits replaced by its variable's value.
  std::string SubstituteVars(std::string_view text) const;
  // A numeric argument text: "#n" replaced and "[" "]" turned into "(" ")" when it holds a "#",
  // then evaluated; text that does not evaluate is 0.
  double NumberOf(std::string_view text) const;
  // The text with its bracket expression (first "[" to last "]") replaced by its value.
  std::string EvaluateBrackets(std::string_view text);
  // The value of one bracket expression's inside (comparisons give 1 or 0).
  std::string BracketValue(std::string_view inside);
  // "&", "&[n]", "&[n@k]", "$", "$[k]", "$[k@c]": the text they name; other text unchanged.
  std::string ResolveReference(std::string_view text) const;

  Context& ctx() { return m_ctx; }
  ScriptPort& port() { return m_port; }

  // The machine list REFORMAT takes its destination from (none: only the current machine).
  void SetMachines(const MachineList* machines) { m_machines = machines; }
  const MachineList* machines() const { return m_machines; }
  // The drawing colour of the DRAW and MAKE commands: the palette entry set by SET,COLOR, else the
  // drawing's current colour.
  Rgb DrawColour() const;
  void SetDrawColour(int paletteIndex);

  // Argument access of the statement being executed.
  std::string RawArg(int position) const;
  std::string TextArg(int position) const;
  double NumArg(int position) const;
  int IntArg(int position) const;
  // Comma field k (1-based) after the command word, processed like TextArg.
  std::string Field(int k) const;
  int FieldCount() const { return static_cast<int>(m_st.fields.size()); }
  const ScriptStatement& statement() const { return m_st; }
  // Register target of the statement: -1 none, 0 the accumulator, 1..9 a register.
  int registerTarget() const { return m_target; }
  // The text a string command works on: the target register or the current NC line.
  std::string TargetText() const;
  void SetTargetText(std::string_view text);

  // The while loop's last line, moved by commands that insert lines.
  void MoveLoopEnd(int lines);
  // Sets the abort flag (the run stops).
  void Abort();
  // Text output file of FILEOPEN.
  bool OpenOutput(const std::string& path);
  void CloseOutput();
  bool WriteOutput(std::string_view text, bool lineEnd);
  // A script-relative file name: the script folder in front when it names no folder.
  std::string InScriptFolder(std::string_view name) const;

private:
  struct ChainLevel {
    std::string file;
    int resume = 0;
    std::vector<std::string> lines;  // the calling script's text
  };
  struct WhileLoop {
    int first = 0, last = 0, line = 0, scriptLine = 0;
    bool active = false;
  };

  void execute(std::string_view line, bool commandsOnly);
  bool controlFlow();
  bool assignment();
  void numericAssignment(std::string_view left, std::string_view right);
  void stringAssignment(std::string_view left, std::string_view right);
  bool jumpTo(std::string_view labelText, bool gosub);
  int findLabel(int n) const;
  void goTarget(std::string_view target);
  bool condition(std::string_view cond);
  void chain(std::string_view name);
  void leaveChain();
  bool loadIntoEditor(const std::string& path);
  void setPointer(int line);
  int scriptLines() const;
  int currentLine() const;
  std::string_view currentText() const;

  Context& m_ctx;
  ScriptPort& m_port;
  std::string m_folder;
  std::string m_file;
  std::unordered_map<int, double> m_extra;  // variables 700 up to the limit
  int m_limit = kDefaultLimit;
  std::array<std::string, kRegisters + 1> m_registers;
  std::array<int, kGosubDepth + 1> m_gosub{};
  int m_gosubTop = 1;
  std::array<int, 10> m_markers{};
  WhileLoop m_loop;
  std::vector<ChainLevel> m_chain;  // the outer levels of a running chain
  int m_pointer = 1;
  bool m_exit = false;
  bool m_running = false;
  bool m_stoppedAtLimit = false;
  int m_target = -1;
  ScriptStatement m_st;
  std::ofstream m_output;
  const MachineList* m_machines = nullptr;
  int m_drawColour = -1;  // palette index; -1 until SET,COLOR
};

// The command set: executes the statement held by `engine` (its command word already parsed);
// false when no command matched.
bool DispatchCommand(ScriptEngine& engine);

}  // namespace varnek
