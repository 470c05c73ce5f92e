// The script language: Step, Run and Reset, variables and registers, the control-flow
// statements, assignments and chained script files.
#include "script/script_engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "base/text.h"
#include "engine/context.h"
#include "engine/flow_support.h"
#include "files/text_file.h"
#include "nc/lexer.h"

namespace varnek {

namespace {

// True when s begins with p; substr clamps at the end of s, so a shorter s never matches, and an
// empty p matches any s.
bool startsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

// Strips spaces and tabs from both ends, and a carriage return only from the end, so a line split
// from CRLF text loses its trailing "\r".
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Only ASCII letters count; a numeric assignment's left side containing one is handed on to the
// command set instead.
bool hasLetter(std::string_view s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

ScriptEngine::ScriptEngine(Context& ctx, ScriptPort& port) : m_ctx(ctx), m_port(port) {}
ScriptEngine::~ScriptEngine() = default;

// The trailing slash lets InScriptFolder join folder and name directly; an empty folder stays
// empty, so bare names then resolve against the working directory.
void ScriptEngine::SetScriptFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  m_folder = std::move(folder);
}

// Backslashes become slashes first; a name holding any slash, or starting with "~", is used as
// given, otherwise the folder goes in front: folder "scripts/" and " part2.scr" give
// "scripts/part2.scr".
std::string ScriptEngine::InScriptFolder(std::string_view name) const {
  std::string n(trimmed(name));
  std::replace(n.begin(), n.end(), '\\', '/');
  if (n.find('/') != std::string::npos || (!n.empty() && n[0] == '~')) return n;
  return m_folder + n;
}

// --- variables and registers ---

double ScriptEngine::GetVar(int n) const {
  // Numbers up to kLocalCount are the main program's locals, up to kCommonLast the common
  // variables, and the rest live in m_extra, where an absent entry reads 0.
  if (n < 1 || n > m_limit) return 0.0;
  if (n <= VariableStore::kLocalCount) return m_ctx.variables.GetLocal(0, n);
  if (n <= VariableStore::kCommonLast) return m_ctx.variables.GetVariable(n);
  const auto it = m_extra.find(n);
  return it == m_extra.end() ? 0.0 : it->second;
}

bool ScriptEngine::SetVar(int n, double value) {
  if (n < 1 || n > m_limit) {
    m_ctx.ui.Inform("Script Variable " + std::to_string(n) + " Out of Range");
    return false;
  }
  // Storing 0 above kCommonLast erases the entry, so m_extra keeps only nonzero values.
  if (n <= VariableStore::kLocalCount)
    m_ctx.variables.SetLocal(0, n, value);
  else if (n <= VariableStore::kCommonLast)
    m_ctx.variables.SetVariable(n, value);
  else if (value == 0.0)
    m_extra.erase(n);
  else
    m_extra[n] = value;
  return true;
}

void ScriptEngine::SetVarLimit(int n) {
  // Any limit below 700, including 0 or a negative MEMVAR argument, restores the default and drops
  // every extra variable; otherwise entries above the new limit are dropped, so MEMVAR,800 then
  // MEMVAR,750 loses #760.
  if (n < 700) {
    m_limit = kDefaultLimit;
    m_extra.clear();
  } else {
    m_limit = n;
    std::erase_if(m_extra, [n](const auto& v) { return v.first > n; });
  }
}

std::vector<int> ScriptEngine::UsedVariables() const {
  std::vector<int> used;
  // Goes through GetVar, so a variable above the current limit is not listed; the extras are
  // appended unsorted and then sorted together.
  for (int n = 1; n <= VariableStore::kCommonLast; ++n)
    if (GetVar(n) != 0.0) used.push_back(n);
  for (const auto& [n, v] : m_extra)
    if (v != 0.0) used.push_back(n);
  std::sort(used.begin(), used.end());
  return used;
}

const std::string& ScriptEngine::Register(int k) const {
  // An index outside 0..kRegisters falls back to 0, so a bad register number reads or writes the
  // accumulator.
  return m_registers[static_cast<size_t>(k >= 0 && k <= kRegisters ? k : 0)];
}

void ScriptEngine::SetRegister(int k, std::string text) {
  m_registers[static_cast<size_t>(k >= 0 && k <= kRegisters ? k : 0)] = std::move(text);
}

// --- editors ---

int ScriptEngine::scriptLines() const {
  return m_ctx.editors.LineCount(kScriptSlot);
}

int ScriptEngine::currentLine() const {
  return m_ctx.editors.CurrentLine(kNcSlot);
}

std::string_view ScriptEngine::currentText() const {
  return m_ctx.editors.GetLine(kNcSlot, currentLine());
}

void ScriptEngine::setPointer(int line) {
  // The raw line is kept even past the end (Run stops on that), but the caret is clamped into
  // 1..count; an empty script moves no caret.
  m_pointer = line;
  const int count = scriptLines();
  if (count == 0) return;
  const int shown = std::clamp(line, 1, count);
  m_ctx.editors.GoToLine(kScriptSlot, shown);
  m_ctx.editors.ShowPlotLine(kScriptSlot, shown);
}

void ScriptEngine::MoveLoopEnd(int lines) {
  // Only an active WHILE has an end line to move.
  if (m_loop.active) m_loop.last += lines;
}

void ScriptEngine::Abort() {
  m_ctx.flags.abort = true;
}

// --- files ---

namespace {

// The file itself, or a file of the same name but for case in its folder: statements are matched
// in upper case, so "CHAIN,part2" asks for "PART2.scr" however the file is written.
std::string existingFile(const std::string& path) {
  // The exact path is tried first; a folder that cannot be read leaves the iterator empty through
  // ec, and with no match the path comes back unchanged so the caller's FileExists check fails.
  if (FileExists(path)) return path;
  std::error_code ec;
  const std::filesystem::path p(path);
  const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (EqualsNoCase(entry.path().filename().string(), p.filename().string()) && entry.is_regular_file(ec))
      return entry.path().string();
  }
  return path;
}

}  // namespace

bool ScriptEngine::loadIntoEditor(const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) return false;
  TextBuffer* script = m_ctx.editors.Slot(kScriptSlot);
  if (script == nullptr) return false;
  // Clearing and inserting inside one undo group makes the load a single undo step; the buffer is
  // then marked unmodified since it matches the file.
  script->BeginUndoGroup();
  script->Clear();
  int n = 1;
  for (const std::string& line : SplitLines(bytes, true)) script->InsertLine(n++, line);
  script->EndUndoGroup();
  script->SetModified(false);
  return true;
}

bool ScriptEngine::LoadScript(const std::string& path) {
  if (!FileExists(path)) {
    Abort();
    m_ctx.ui.SetPrompt(std::string(kCantFindScript) + path);
    return false;
  }
  if (!loadIntoEditor(path)) {
    Abort();
    m_ctx.ui.SetPrompt(std::string(kCantOpenScript) + path);
    return false;
  }
  m_file = path;
  // A fresh load forgets any chain callers, so the end of this script does not return into an
  // earlier one.
  m_chain.clear();
  setPointer(1);
  return true;
}

bool ScriptEngine::OpenOutput(const std::string& path) {
  // Only one output file is open at a time; opening another closes the first.
  CloseOutput();
  m_output.open(path, std::ios::binary | std::ios::trunc);
  if (!m_output) m_ctx.ui.Inform("Can't Write File " + path);
  return static_cast<bool>(m_output);
}

void ScriptEngine::CloseOutput() {
  if (m_output.is_open()) m_output.close();
  // Clearing the error state keeps a failed open or write from leaving the stream failing for the
  // next file.
  m_output.clear();
}

bool ScriptEngine::WriteOutput(std::string_view text, bool lineEnd) {
  if (!m_output.is_open()) return false;
  m_output.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Lines end in CR LF whatever the platform (the stream is binary); text written without a line
  // end is flushed so it shows at once.
  if (lineEnd)
    m_output.write("\r\n", 2);
  else
    m_output.flush();
  return static_cast<bool>(m_output);
}

// --- Step, Run, Reset ---

void ScriptEngine::Step() {
  // Both flags are per step, so an earlier abort or EXIT does not stop a new Step.
  m_ctx.flags.abort = false;
  m_exit = false;
  const int count = scriptLines();
  const int caret = m_ctx.editors.CurrentLine(kScriptSlot);
  // The caret is the pointer: placing it on a line makes the next step start there.
  if (m_pointer > count || m_pointer < 1 || (caret != m_pointer && count > 0)) m_pointer = std::max(1, caret);
  const std::string line(m_ctx.editors.GetLine(kScriptSlot, m_pointer));
  // Commands act on NC editor 1, so it is made current before each statement.
  m_ctx.editors.SetCurrentNcEditor(kNcSlot);
  execute(line, false);
  if (!m_ctx.flags.abort && m_ctx.ui.CheckEscape()) Abort();
  if (m_ctx.flags.abort) return;
  // Outside a chain the pointer moves on unless EXIT ran; in a chained script EXIT or its last
  // line returns to the caller instead. Jumps leave the pointer on the target line, so this +1
  // runs the line after the label, GOSUB or WHILE.
  if (m_chain.empty() || (m_pointer < scriptLines() && !m_exit)) {
    if (!m_exit) setPointer(m_pointer + 1);
    m_port.AfterStep();
  } else {
    leaveChain();
  }
}

long long ScriptEngine::Run(long long maxStatements) {
  m_running = true;
  m_stoppedAtLimit = false;
  long long done = 0;
  const int caret = m_ctx.editors.CurrentLine(kScriptSlot);
  // Same caret resync as Step, done once before the loop.
  if (m_pointer > scriptLines() || caret != m_pointer) m_pointer = std::max(1, caret);
  while (m_pointer <= scriptLines()) {
    // A maxStatements of 0 or below means no limit.
    if (maxStatements > 0 && done >= maxStatements) {
      m_stoppedAtLimit = true;
      break;
    }
    Step();
    ++done;
    if (m_ctx.flags.abort || m_exit) break;
  }
  m_running = false;
  return done;
}

void ScriptEngine::Reset() {
  // Variables, markers and the output file are left as they are.
  setPointer(1);
  m_gosubTop = 1;
  m_chain.clear();
  m_running = false;
  m_loop = WhileLoop{};
  for (auto& r : m_registers) r.clear();
  m_ctx.flags.abort = false;
  ScriptCall call;
  call.keyword = "RESET";
  m_port.Call(call);  // the print row goes back to 1
}

void ScriptEngine::ExecuteStatement(std::string_view line, bool commandsOnly) {
  m_ctx.editors.SetCurrentNcEditor(kNcSlot);
  execute(line, commandsOnly);
}

void ScriptEngine::execute(std::string_view line, bool commandsOnly) {
  ParseStatement(line, m_st);
  const std::string& t = m_st.text;
  // Empty lines, lines starting "(" and label lines starting ":" do nothing, and m_target keeps
  // its last value.
  if (t.empty() || t[0] == '(' || t[0] == ':') return;
  m_target = -1;
  if (t[0] == '&') {
    // The register target: the value in the first brackets, cut at "@" and the first comma;
    // above 9 (or without brackets) the accumulator.
    m_target = 0;
    // A "[" only counts before the first comma; with no comma find gives npos, so any "[" counts.
    // "&[2@5],..." targets register 2, "&[12],..." the accumulator.
    const size_t open = t.find('[');
    if (open != std::string::npos && open < t.find(',')) {
      size_t close = t.find(']', open);
      std::string inside = t.substr(open + 1, (close == std::string::npos ? t.size() : close) - open - 1);
      inside = inside.substr(0, inside.find_first_of("@,"));
      const double k = std::nearbyint(NumberOf(inside));
      m_target = k >= 1 && k <= kRegisters ? static_cast<int>(k) : 0;
    }
  }
  // Control flow is tried first, then assignments, then the command set; with commandsOnly jumps
  // and loops are skipped.
  if (!commandsOnly && controlFlow()) return;
  if (assignment()) return;
  DispatchCommand(*this);
}

// --- control flow ---

int ScriptEngine::findLabel(int n) const {
  // A line whose trimmed text does not start with ":" matches at the first ":n" ahead of its
  // comment character; a label line matches only when the number after its colon equals n, so
  // ":12" is not label 1. The first matching line wins; 0 means none.
  const std::string needle = ":" + std::to_string(n);
  const char comment = m_ctx.format.commentChar;
  const int count = scriptLines();
  for (int i = 1; i <= count; ++i) {
    const std::string_view line = m_ctx.editors.GetLine(kScriptSlot, i);
    const size_t commentAt = line.find(comment);
    const std::string_view t = trimmed(line);
    for (size_t at = line.find(needle); at != std::string_view::npos; at = line.find(needle, at + 1)) {
      if (commentAt != std::string_view::npos && at > commentAt) break;
      if (t.empty() || t[0] != ':') return i;
      if (LeadingInt(t.substr(1), -1) == n) return i;
    }
  }
  return 0;
}

bool ScriptEngine::jumpTo(std::string_view labelText, bool gosub) {
  // The label is an evaluated number, rounded; a value outside the int range looks for label 0.
  const double v = std::nearbyint(NumberOf(trimmed(labelText)));
  const int n = v > -2e9 && v < 2e9 ? static_cast<int>(v) : 0;
  const int target = findLabel(n);
  if (target == 0) {
    AskFlowWarning(m_ctx, std::string(kBadJump) + std::string(m_ctx.editors.GetLine(kScriptSlot, m_pointer)));
    Abort();
    return false;
  }
  if (gosub) {
    // Slots 1..kGosubDepth hold return lines; the eleventh GOSUB resets the stack to empty with a
    // warning, and the jump still happens.
    m_gosub[static_cast<size_t>(m_gosubTop)] = m_pointer;
    if (++m_gosubTop > kGosubDepth) {
      m_gosubTop = 1;
      AskFlowWarning(m_ctx, kGosubOverflow);
    }
  }
  m_pointer = target;
  return true;
}

void ScriptEngine::goTarget(std::string_view target) {
  std::string_view t = trimmed(target);
  // "GOSUB 20" and "GOSUB,20" both call label 20; any other target text is a plain jump.
  if (startsWith(t, "GOSUB")) {
    t.remove_prefix(5);
    while (!t.empty() && (t.front() == ' ' || t.front() == ',')) t.remove_prefix(1);
    jumpTo(t, true);
  } else {
    jumpTo(t, false);
  }
}

bool ScriptEngine::condition(std::string_view cond) {
  const size_t lineCompare = cond.find("[$=");
  // "[$=text]" compares text, with every apostrophe removed, against the whole current NC line.
  if (lineCompare != std::string_view::npos) {
    std::string_view want = cond.substr(lineCompare + 3);
    const size_t close = want.rfind(']');
    if (close != std::string_view::npos) want = want.substr(0, close);
    std::string text;
    for (char c : want)
      if (c != '\'') text += c;
    return text == currentText();
  }
  // "[c]=d" compares two single characters, with "'" standing for a space: "[ ]='" is true.
  if (cond.size() >= 5 && cond[0] == '[' && cond.substr(2, 2) == "]=") {
    const char d = cond[4] == '\'' ? ' ' : cond[4];
    return cond[1] == d;
  }
  // Otherwise the bracket expression must come out exactly 1.
  return NumberOf(EvaluateBrackets(cond)) == 1.0;
}

bool ScriptEngine::controlFlow() {
  const std::string& w = m_st.word;
  const std::string& t = m_st.text;
  // Command words match by prefix, and each handled word returns true so no assignment or command
  // also runs.
  if (startsWith(w, "IFFIND")) {
    std::string subject = TargetText();
    const std::string text = Field(1);
    // When the last field is 0 and no register is targeted, the NC line's first comment is removed
    // before searching.
    if (NumberOf(Field(FieldCount())) == 0.0 && m_target < 0)
      subject = m_ctx.lexer.RemoveFirstComment(subject);
    if (subject.find(text) != std::string::npos) goTarget(RawArg(2));
    return true;
  }
  if (startsWith(w, "IFEOF")) {
    // True on the last NC line or beyond it.
    if (currentLine() >= m_ctx.editors.LineCount(kNcSlot)) jumpTo(RawArg(1), false);
    return true;
  }
  if (w == "IF" || startsWith(w, "IF[") || startsWith(w, "IF ")) {
    std::string_view rest = std::string_view(t).substr(2);
    if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
    // The last comma splits condition from target: "IF,[#1 GT 3],10" tests "[#1 GT 3]" and goes to
    // 10; with no comma nothing happens.
    const size_t last = rest.rfind(',');
    if (last == std::string_view::npos) return true;
    if (condition(trimmed(rest.substr(0, last)))) goTarget(rest.substr(last + 1));
    return true;
  }
  if (startsWith(w, "JUMP")) {
    jumpTo(RawArg(1), false);
    return true;
  }
  if (startsWith(w, "GOSUB")) {
    jumpTo(RawArg(1), true);
    return true;
  }
  if (startsWith(w, "RSUB")) {
    // With an empty stack RSUB does nothing and execution continues on the next line.
    if (m_gosubTop > 1) m_pointer = m_gosub[static_cast<size_t>(--m_gosubTop)];
    return true;
  }
  if (startsWith(w, "STRCMP")) {
    // A field of just "$" stands for the current NC line.
    auto side = [this](int k) {
      return trimmed(m_st.fields.size() >= static_cast<size_t>(k) ? m_st.fields[static_cast<size_t>(k) - 1]
                                                                  : "") == "$"
                 ? std::string(currentText())
                 : Field(k);
    };
    if (side(1) == side(2)) goTarget(RawArg(3));
    return true;
  }
  // STRCAT is accepted here with no effect, so it never reaches the command set.
  if (startsWith(w, "STRCAT")) return true;
  if (startsWith(w, "WHILE")) {
    int a = IntArg(1), b = IntArg(2);
    // WHILE,0,0 loops over the NC editor's work range; the first line is never below 1.
    if (a == 0 && b == 0) {
      const LineRange r = m_ctx.editors.WorkRange(kNcSlot);
      a = r.first;
      b = r.last;
    }
    // Only one loop is kept, so a second WHILE replaces the first.
    m_loop = WhileLoop{std::max(1, a), b, std::max(1, a), m_pointer, true};
    m_ctx.editors.GoToLine(kNcSlot, m_loop.line);
    return true;
  }
  if (startsWith(w, "WEND")) {
    if (!m_loop.active) return true;
    // Each WEND moves to the next NC line; passing the last line or the editor's end ends the
    // loop, otherwise the pointer goes back to the WHILE line.
    if (++m_loop.line > m_loop.last || m_loop.line > m_ctx.editors.LineCount(kNcSlot)) {
      m_loop.active = false;
    } else {
      m_ctx.editors.GoToLine(kNcSlot, m_loop.line);
      m_pointer = m_loop.scriptLine;
    }
    return true;
  }
  if (startsWith(w, "MARKER")) {
    const int n = IntArg(1);
    // Markers 1..9 hold NC line numbers; 0 means unset, so RETURN on an unset marker does nothing.
    if (n >= 1 && n <= 9) m_markers[static_cast<size_t>(n)] = currentLine();
    return true;
  }
  if (startsWith(w, "RETURN")) {
    const int n = IntArg(1);
    if (n >= 1 && n <= 9 && m_markers[static_cast<size_t>(n)] > 0)
      m_ctx.editors.GoToLine(kNcSlot, m_markers[static_cast<size_t>(n)]);
    return true;
  }
  if (startsWith(w, "MEMVAR")) {
    SetVarLimit(IntArg(1));
    return true;
  }
  if (startsWith(w, "STATUS")) {
    m_ctx.ui.SetPrompt(m_st.hasComma ? TextArg(3) : std::string());
    return true;
  }
  if (startsWith(w, "EXIT")) {
    // Step then does not advance, Run stops, and inside a chain the caller resumes.
    m_exit = true;
    return true;
  }
  if (startsWith(w, "CHAIN")) {
    chain(Field(1));
    return true;
  }
  return false;
}

// --- chained scripts ---

void ScriptEngine::chain(std::string_view nameIn) {
  if (m_exit || m_ctx.flags.abort) return;
  std::string name(trimmed(nameIn));
  std::replace(name.begin(), name.end(), '\\', '/');
  const size_t slash = name.rfind('/');
  // Only a dot in the last path component counts as an extension, so "sub.d/part2" becomes
  // "sub.d/part2.scr".
  if (name.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) name += ".scr";
  const std::string path = existingFile(InScriptFolder(name));
  // At most kMaxChain callers are stacked; a deeper CHAIN aborts.
  if (m_chain.size() >= static_cast<size_t>(kMaxChain)) {
    m_ctx.ui.Inform(kMaxChainLevels);
    Abort();
    return;
  }
  if (!FileExists(path)) {
    m_ctx.ui.SetPrompt(kChainFileNotFound);
    Abort();
    return;
  }
  // The calling script is kept as text, so returning to it does not depend on its file.
  ChainLevel level{m_file, m_pointer, {}};
  // The caller's lines are copied before the new file replaces them in the editor.
  for (int i = 1; i <= scriptLines(); ++i) level.lines.emplace_back(m_ctx.editors.GetLine(kScriptSlot, i));
  if (!loadIntoEditor(path)) {
    m_ctx.ui.SetPrompt(std::string(kCantOpenScript) + path);
    Abort();
    return;
  }
  m_chain.push_back(std::move(level));
  m_file = path;
  m_pointer = 0;  // the step moves on to line 1
}

void ScriptEngine::leaveChain() {
  // Each level restores its caller's text and resumes after its CHAIN line; a caller whose CHAIN
  // was its last line is left too, climbing further out.
  while (!m_chain.empty()) {
    ChainLevel level = std::move(m_chain.back());
    m_chain.pop_back();
    TextBuffer* script = m_ctx.editors.Slot(kScriptSlot);
    if (script != nullptr) {
      script->BeginUndoGroup();
      script->Clear();
      for (size_t i = 0; i < level.lines.size(); ++i)
        script->InsertLine(static_cast<int>(i) + 1, level.lines[i]);
      script->EndUndoGroup();
      script->SetModified(false);
    }
    m_file = level.file;
    // An EXIT in the inner script ends only that level.
    m_exit = false;
    setPointer(level.resume + 1);
    if (m_pointer <= scriptLines()) return;
  }
}

// --- assignments ---

bool ScriptEngine::assignment() {
  const std::string& t = m_st.text;
  // Left sides start with "#", "$" or "&"; a statement holding NUMBEROF goes to the command set.
  if (t.empty() || (t[0] != '#' && t[0] != '$' && t[0] != '&')) return false;
  if (t.find("NUMBEROF") != std::string::npos) return false;
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  const std::string_view left = trimmed(std::string_view(t).substr(0, eq));
  const std::string_view right = std::string_view(t).substr(eq + 1);
  // left is never empty: its first character is the "#", "$" or "&" of the text.
  if (left[0] == '#') {
    if (hasLetter(left)) return false;
    numericAssignment(left, right);
    return true;
  }
  // $, $[k], $[k,c], &, &[n], &[n,c]: nothing but a bracket after the sign.
  if (left.size() > 1 && (left[1] != '[' || left.back() != ']')) return false;
  stringAssignment(left, right);
  return true;
}

void ScriptEngine::numericAssignment(std::string_view left, std::string_view right) {
  std::string_view index = trimmed(left.substr(1));
  // "#[#1+2]=5" takes its number from the bracket expression; a number outside the int range
  // becomes -1, which SetVar rejects with its out-of-range message.
  double nv = index.size() > 1 && index[0] == '[' ? NumberOf(EvaluateBrackets(index)) : NumberOf(index);
  nv = std::nearbyint(nv);
  const int n = nv > -2e9 && nv < 2e9 ? static_cast<int>(nv) : -1;
  const std::string_view r = trimmed(right);
  double value;
  // The keywords are found anywhere in the right side and the first match wins, in this order.
  if (r.find("STARTSEL") != std::string_view::npos) {
    value = m_ctx.editors.SelectionFirstLine(kNcSlot);
  } else if (r.find("ENDSEL") != std::string_view::npos) {
    value = m_ctx.editors.SelectionLastLine(kNcSlot);
  } else if (r.find("LASTLINE") != std::string_view::npos) {
    value = m_ctx.editors.LineCount(kNcSlot);
  } else if (r.find("LINENO") != std::string_view::npos) {
    value = currentLine();
  } else if (r.find("LENGTH") != std::string_view::npos) {
    // "&LEN" gives the accumulator's length, any other LENGTH the current NC line's.
    value = static_cast<double>(r.find("&LEN") != std::string_view::npos ? Register(0).size()
                                                                         : currentText().size());
  } else {
    std::string text = "=";
    text += SubstituteVars(r);
    // Otherwise variables are substituted and the text is evaluated as an NC address value after
    // "=".
    value = m_ctx.lexer.AddressValue("=", text, kModePlain);
  }
  SetVar(n, value);
}

void ScriptEngine::stringAssignment(std::string_view left, std::string_view rightIn) {
  std::string right(trimmed(rightIn));
  // A right side of just "$" copies the current NC line; other text naming a register or line is
  // resolved, then one leading and one trailing apostrophe are removed.
  if (right == "$")
    right = std::string(currentText());
  else if (right.find_first_of("&$") != std::string::npos)
    right = ResolveReference(right);
  if (right.size() >= 1 && right.front() == '\'') right.erase(0, 1);
  if (!right.empty() && right.back() == '\'') right.pop_back();

  // The target and an optional character position: $[k,c], &[n,c].
  int number = -1;
  int column = 0;
  if (left.size() > 1) {
    const std::string_view inside = left.substr(2, left.size() - 3);
    const size_t comma = inside.find(',');
    // Both numbers are clamped to -1..2e9 before rounding so the int conversion cannot overflow.
    number = static_cast<int>(std::nearbyint(std::clamp(NumberOf(inside.substr(0, comma)), -1.0, 2e9)));
    if (comma != std::string_view::npos)
      column = static_cast<int>(std::nearbyint(std::clamp(NumberOf(inside.substr(comma + 1)), -1.0, 2e9)));
  }
  auto withChar = [&](std::string text) {
    if (column >= 1 && static_cast<size_t>(column) <= text.size() && !right.empty())
      text[static_cast<size_t>(column) - 1] = right[0];
    return text;
  };
  if (left[0] == '$') {
    // "$" or "$[0]" means the current NC line; a line number outside the editor is ignored.
    const int line = number <= 0 ? currentLine() : number;
    if (line < 1 || line > m_ctx.editors.LineCount(kNcSlot)) return;
    m_ctx.editors.ReplaceLine(
        kNcSlot, line, column > 0 ? withChar(std::string(m_ctx.editors.GetLine(kNcSlot, line))) : right);
    return;
  }
  // A register number outside 0..kRegisters writes the accumulator.
  const int reg = number >= 0 && number <= kRegisters ? number : 0;
  SetRegister(reg, column > 0 ? withChar(Register(reg)) : right);
}

// --- hints ---

std::string ScriptEngine::LineHint(std::string_view line) const {
  std::string hint;
  for (size_t i = 0; i < line.size(); ++i) {
    // Each occurrence adds an entry, so "#5=#5+1" lists #5 twice; a "#" not followed by digits is
    // skipped.
    if (line[i] == '#') {
      size_t j = i + 1;
      while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
      if (j == i + 1) continue;
      const int n = LeadingInt(line.substr(i + 1, j - i - 1), 0);
      hint += "#" + std::to_string(n) + "=" + FormatGeneral(GetVar(n)) + ",";
    } else if (line[i] == '&') {
      int k = 0;
      // Only one digit 1..9 after "&[" selects a register; any other "&" lists the accumulator.
      if (i + 2 < line.size() && line[i + 1] == '[' && line[i + 2] >= '1' && line[i + 2] <= '9')
        k = line[i + 2] - '0';
      hint += "&[" + std::to_string(k) + "]=" + Register(k) + ",";
    } else if (line[i] == '$') {
      hint += "$[0]=" + std::string(currentText()) + ",";
    }
  }
  return hint;
}

}  // namespace varnek
