// The script command set: each statement's command word is matched against the keywords in
// order (a keyword matches anywhere in the word; the first one found wins) and the command
// calls the same operation as the menu. Commands of the layers above this one (printing, the
// plot view, picks, the clipboard, other programs, ports) go to the script port; when nothing
// implements them the Prompt field says so.
#include "script/script_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/text.h"
#include "engine/break_arcs.h"
#include "engine/context.h"
#include "engine/flow_support.h"
#include "engine/line_executor.h"
#include "engine/syntax_check.h"
#include "files/nc_files.h"
#include "ncedit/address_ops.h"
#include "ncedit/find_replace.h"
#include "ncedit/order_nc.h"
#include "ncedit/renumber.h"
#include "ncedit/rotate_nc.h"
#include "ncedit/text_run.h"
#include "ncedit/tidy.h"
#include "script/script_engine.h"
#include "script/toolbox.h"

namespace varnek {

namespace {

// The NC program's editor slot, which every editing command in this file acts on.
constexpr int kNc = ScriptEngine::kNcSlot;

// The first non-space character in upper case, or '\0' for empty or all-space text; " x5" gives
// 'X'. Callers check for '\0' or for A to Z themselves.
char letterOf(const std::string& s) {
  for (char c : s)
    if (c != ' ') return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return '\0';
}

int curLine(ScriptEngine& e) {
  return e.ctx().editors.CurrentLine(kNc);
}

std::string upper(std::string_view s) {
  return UpperText(s);
}

// Hands a command to the port with its comma fields; says so in the Prompt field when nothing
// implements it.
bool toPort(ScriptEngine& e, std::string_view keyword, std::vector<std::string> args) {
  // The call carries the keyword, the arguments and the whole statement text, so the port can read
  // the statement as written.
  ScriptCall call{std::string(keyword), std::move(args), e.statement().text};
  // Call returns false when nothing implements the keyword; the Prompt field then says so and
  // false is returned.
  if (e.port().Call(call)) return true;
  e.ctx().ui.SetPrompt(std::string(keyword) + " is not available here");
  return false;
}

// Comma fields 1 to FieldCount, in order.
std::vector<std::string> fields(ScriptEngine& e) {
  std::vector<std::string> out;
  for (int k = 1; k <= e.FieldCount(); ++k) out.push_back(e.Field(k));
  return out;
}

// Where the word of `letter` stands in the code part of a line (before its comment): the
// letter's index and the end of its value; false when the line has no such word.
bool findWord(const Context& ctx, std::string_view line, char letter, size_t& at, size_t& end) {
  // Without a comment character, substr(0, npos) keeps the whole line; the match on `letter` is
  // case-sensitive and takes its first occurrence.
  const size_t comment = line.find(ctx.format.commentChar);
  const std::string_view code = line.substr(0, comment);
  at = code.find(letter);
  if (at == std::string_view::npos) return false;
  // A "[" right after the letter runs the value to the closing "]" inclusive, or to the end of the
  // code if unclosed; "X[#1+2]Y5" for X gives at 0, end 7.
  if (at + 1 < code.size() && code[at + 1] == '[') {
    const size_t close = code.find(']', at + 1);
    end = close == std::string_view::npos ? code.size() : close + 1;
  } else {
    end = ValueRunEnd(code, at + 1, ValueChars::Signed);
  }
  return true;
}

// A bracketed value is evaluated by EvaluateBrackets before it becomes a number; any other text is
// converted directly.
double wordValue(ScriptEngine& e, std::string_view text) {
  if (!text.empty() && text[0] == '[') return e.NumberOf(e.EvaluateBrackets(text));
  return e.NumberOf(text);
}

// Lines of a text with ";" between them.
std::vector<std::string> splitAt(std::string_view text, std::string_view sep) {
  // Empty text gives one empty piece, and "a;;b" gives "a", "" and "b".
  std::vector<std::string> out;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(sep, from);
    out.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + sep.size();
  }
  return out;
}

void goLine(ScriptEngine& e, int n) {
  e.ctx().editors.GoToLine(kNc, n);
}

// --- the commands ---

void cmdPrint(ScriptEngine& e) {
  // Checked in this order against the command word, so PRINTLNH must come before PRINTLN, which it
  // contains; a word matching none of them is plain PRINT.
  static constexpr std::string_view kPrint[] = {"PRINTBEGIN", "PRINTEND",  "PRINTFF",   "PRINTMARG",
                                                "PRINTSIZE",  "PRINTFONT", "PRINTDATE", "PRINTLNH",
                                                "PRINTLN",    "PRINTH"};
  std::string_view keyword = "PRINT";
  for (std::string_view k : kPrint)
    if (e.statement().word.find(k) != std::string::npos) {
      keyword = k;
      break;
    }
  std::vector<std::string> args = {e.Field(1), e.Field(2)};
  // The size sent is at least 6: PRINTSIZE,4 sends "6".
  if (keyword == "PRINTSIZE") args[0] = std::to_string(std::max(6, e.IntArg(1)));
  // Only the forms that print text have brackets evaluated in their first field.
  if (keyword == "PRINT" || keyword == "PRINTH" || keyword == "PRINTLN" || keyword == "PRINTLNH")
    args[0] = e.EvaluateBrackets(args[0]);
  toPort(e, keyword, std::move(args));
}

// With field 2 equal to 1 the search is a plain substring scan that also sees comments; otherwise
// the editor's FindNext does it.
void cmdFindStr(ScriptEngine& e) {
  Context& ctx = e.ctx();
  const std::string text = e.TextArg(1);
  const bool inComments = e.IntArg(2) == 1;
  int found = 0;
  if (!text.empty()) {
    if (!inComments) {
      found = ctx.editors.FindNext(kNc, text);
    } else {
      TextBuffer* b = ctx.editors.Slot(kNc);
      // The scan starts at the caret column on the caret line and at column 0 on later lines; the
      // first hit is selected, and setting `found` ends the loop.
      for (int n = b->CaretLine(); n <= b->LineCount() && found == 0; ++n) {
        const std::string_view line = b->GetLine(n);
        const size_t from = n == b->CaretLine() ? static_cast<size_t>(b->CaretColumn()) : 0;
        // A caret column past the end of the line finds nothing on that line.
        const size_t at = from <= line.size() ? line.find(text, from) : std::string_view::npos;
        if (at != std::string_view::npos) {
          b->Select(n, static_cast<int>(at), n, static_cast<int>(at + text.size()));
          found = n;
        }
      }
    }
  }
  if (found > 0)
    ctx.plot.plotLine = std::max(1, found - 1);
  else
    goLine(e, ctx.editors.LineCount(kNc));
}

// Each ";"-separated piece of the text becomes one line at the caret; field 2 equal to 1 inserts
// them after the caret line instead.
void cmdInsert(ScriptEngine& e) {
  TextBuffer* b = e.ctx().editors.Slot(kNc);
  if (b == nullptr) return;
  const std::vector<std::string> lines = splitAt(e.TextArg(1), ";");
  const bool after = e.IntArg(2) == 1;
  const int cur = std::max(1, b->CaretLine());
  // One undo group, so the whole insert undoes in one step.
  b->BeginUndoGroup();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int at = (after && b->LineCount() > 0 ? cur + 1 : cur) + static_cast<int>(i);
    b->InsertLine(std::min(at, b->LineCount() + 1), lines[i]);
  }
  b->EndUndoGroup();
  // The engine is told how many lines were added.
  e.MoveLoopEnd(static_cast<int>(lines.size()));
}

void cmdMove(ScriptEngine& e, int sign) {
  int n = e.IntArg(1);
  if (n == 0) n = 1;
  goLine(e, curLine(e) + sign * n);
}

// A start or increment of 0 keeps the RenumberOptions default; fields 4 and 5 are flags that are
// set only when they equal 1, and O blocks are never renumbered.
void cmdRenumber(ScriptEngine& e) {
  RenumberOptions o;
  // Rounded to the nearest integer, so 9.6 gives 10.
  const int start = static_cast<int>(std::nearbyint(e.NumberOf(e.Field(1))));
  const int increment = static_cast<int>(std::nearbyint(e.NumberOf(e.Field(2))));
  if (start != 0) o.start = start;
  if (increment != 0) o.increment = increment;
  const std::string address = e.Field(3);
  if (!address.empty()) o.address = address;
  o.existingAddressOnly = e.NumberOf(e.Field(4)) == 1;
  o.includeComments = e.NumberOf(e.Field(5)) == 1;
  o.includeOBlocks = false;
  Renumber(e.ctx(), kNc, o);
}

// From line `from` (at least 1) to the end, comments are stripped and the first line whose
// `letter` value equals `value` exactly is selected and made the plot line; with no such line the
// caret goes to the last line.
void findValue(ScriptEngine& e, char letter, double value, int from) {
  Context& ctx = e.ctx();
  const int count = ctx.editors.LineCount(kNc);
  std::string code;
  for (int n = std::max(1, from); n <= count; ++n) {
    const std::string_view line = ctx.editors.GetLine(kNc, n);
    ctx.lexer.StripComment(line, code);
    // Lines without the letter are skipped before AddressValue is asked.
    if (code.find(letter) == std::string::npos) continue;
    if (ctx.lexer.AddressValue(letter, code, kModePlain) == value) {
      ctx.editors.SelectLines(kNc, n, n);
      ctx.plot.plotLine = n;
      return;
    }
  }
  goLine(e, count);
}

void cmdFindVal(ScriptEngine& e) {
  // A found line is left selected, so with a selection the search starts one line after the caret,
  // and a repeated FINDVAL goes on to the next match.
  const int from = curLine(e) + (e.ctx().editors.HasSelection(kNc) ? 1 : 0);
  findValue(e, letterOf(e.TextArg(1)), e.NumArg(2), from);
}

void cmdGoBlock(ScriptEngine& e) {
  goLine(e, 1);
  findValue(e, 'N', e.NumArg(1), 1);
}

// Change Value over the operation range of editor 1, or over the target register's text.
void changeValueRule(ScriptEngine& e, const ChangeValueRule& rule) {
  // A negative register target means none: Change Value works over the editor's operation range.
  // Otherwise the target register's text changes, and it is written back only when
  // ChangeValueInText reports success.
  if (e.registerTarget() < 0) {
    ChangeValue(e.ctx(), kNc, rule);
    return;
  }
  std::string changed;
  if (ChangeValueInText(e.ctx(), e.TargetText(), rule, changed)) e.SetTargetText(changed);
}

void cmdChangeValue(ScriptEngine& e) {
  // The address "*" applies the rule once per letter A to Z, each with `old` as its find text;
  // letters whose rule does not parse are skipped.
  const std::string address = upper(e.Field(1));
  const std::string old = e.Field(2), now = e.Field(3);
  ChangeValueRule rule;
  if (address == "*") {
    for (char c = 'A'; c <= 'Z'; ++c)
      if (ParseChangeValue(std::string(1, c) + old, now, rule)) changeValueRule(e, rule);
    return;
  }
  // "X*" and "X<" / "X>" carry their mode in the address itself.
  std::string find = address;
  // Address "X*" becomes find text "X*" and `old` is ignored; address "X" with old "10" becomes
  // "X10".
  if (find.size() >= 2 && find[1] == '*')
    find = find.substr(0, 2);
  else
    find += old;
  if (ParseChangeValue(find, now, rule)) changeValueRule(e, rule);
}

// The search goes on after the inserted text, so a replacement that contains `old` is not replaced
// again: old "a", now "aa" turns "a" into "aa". An empty `old` changes nothing.
void replaceAllIn(std::string& text, std::string_view old, std::string_view now) {
  if (old.empty()) return;
  for (size_t at = text.find(old); at != std::string::npos; at = text.find(old, at + now.size()))
    text.replace(at, old.size(), now);
}

void cmdReplace(ScriptEngine& e) {
  const std::string old = e.TextArg(1);
  std::string now = e.TextArg(2);
  if (e.registerTarget() >= 0) {
    std::string text = e.TargetText();
    replaceAllIn(text, old, now);
    e.SetTargetText(text);
    return;
  }
  // In the editor path ";;" in the replacement becomes a line break; the register path above keeps
  // it as written.
  replaceAllIn(now, ";;", "\n");
  FindState state;
  state.text = old;
  state.replacement = now;
  state.includeComments = e.FieldCount() >= 3 && e.NumberOf(e.TextArg(3)) == 1;
  const int before = e.ctx().editors.LineCount(kNc);
  ReplaceAll(e.ctx(), kNc, state);
  // The search ends at the end of the text, which is no reason to stop the script.
  e.ctx().flags.abort = false;
  // The loop end moves by the change in line count, which may be negative.
  e.MoveLoopEnd(e.ctx().editors.LineCount(kNc) - before);
}

// ADD,letter,value writes the value, formatted for that letter, into the target text: it replaces
// the value of the letter's first word, or appends the letter and value at the end of the text.
void cmdAdd(ScriptEngine& e) {
  const char letter = letterOf(e.TextArg(1));
  if (letter < 'A' || letter > 'Z') return;
  const std::string value = e.ctx().lexer.FormatForLetter(letter, e.NumArg(2));
  std::string line = e.TargetText();
  size_t at, end;
  // The letter stays and only its value characters, from at+1 to end, are replaced.
  if (findWord(e.ctx(), line, letter, at, end))
    line.replace(at + 1, end - at - 1, value);
  else
    line += std::string(1, letter) + value;
  e.SetTargetText(line);
}

// Used by OFFSET (Shift) and SCALE; letters outside A to Z do nothing.
void cmdLetterNumber(ScriptEngine& e, void (*op)(Context&, int, char, double)) {
  const char letter = letterOf(e.TextArg(1));
  if (letter >= 'A' && letter <= 'Z') op(e.ctx(), kNc, letter, e.NumArg(2));
}

// With a register target, the first word of the letter (the letter and its value) is erased from
// the target text. Otherwise RemoveAddress works on the editor, and a false result aborts the
// script.
void cmdRemove(ScriptEngine& e) {
  const char letter = letterOf(e.TextArg(1));
  // Only the '\0' from empty or all-space text is rejected here.
  if (letter == '\0') return;
  if (e.registerTarget() >= 0) {
    std::string text = e.TargetText();
    size_t at, end;
    if (findWord(e.ctx(), text, letter, at, end)) text.erase(at, end - at);
    e.SetTargetText(text);
    return;
  }
  ConfirmRemoval confirm;
  if (e.IntArg(2) == 1)
    confirm = [&e](std::string_view question) {
      return e.ctx().ui.AskWarning(question) == WarningAnswer::Cancel ? ConfirmAnswer::Cancel
                                                                      : ConfirmAnswer::Yes;
    };
  if (!RemoveAddress(e.ctx(), kNc, letter, confirm)) e.Abort();
}

// An empty order falls back to the machine's address order; the order is cut to 40 characters.
void cmdOrder(ScriptEngine& e) {
  std::string order = upper(e.TextArg(1));
  if (order.empty()) order = e.ctx().format.addressOrder;
  if (order.size() > 40) order.resize(40);
  OrderOptions o;
  o.order = order;
  OrderNc(e.ctx(), kNc, o);
}

void cmdPause(ScriptEngine& e) {
  // Cancelling the pause question aborts the script.
  if (AskFlowWarning(e.ctx(), kPauseQuestion) == WarningAnswer::Cancel) e.Abort();
}

void cmdRepSel(ScriptEngine& e) {
  ReplaceSelectionWithText(e.ctx(), kNc, e.TextArg(1));
}

// SAVEVAR,letter,n stores into variable n the value of the letter's word in the target text, or 0
// when the letter or the word is missing.
void cmdSaveVar(ScriptEngine& e) {
  const char letter = letterOf(e.TextArg(1));
  const std::string line = e.TargetText();
  size_t at, end;
  double value = 0.0;
  if (letter != '\0' && findWord(e.ctx(), line, letter, at, end))
    value = wordValue(e, std::string_view(line).substr(at + 1, end - at - 1));
  e.SetVar(e.IntArg(2), value);
}

// Only X or Y is taken as given; any other axis, or none, rotates about Z.
void cmdRotate(ScriptEngine& e) {
  RotateOptions o;
  o.angle = e.NumArg(1);
  const char axis = letterOf(e.TextArg(2));
  o.axis = axis == 'X' || axis == 'Y' ? axis : 'Z';
  RotateNc(e.ctx(), kNc, o);
}

// Only the first occurrence is erased; empty text or no match leaves the target unwritten.
void cmdDelStr(ScriptEngine& e) {
  const std::string text = e.TextArg(1);
  std::string line = e.TargetText();
  const size_t at = text.empty() ? std::string::npos : line.find(text);
  if (at == std::string::npos) return;
  line.erase(at, text.size());
  e.SetTargetText(line);
}

// A lone "[" or "]" is kept literally; any other text goes through EvaluateBrackets. A register
// target gets it as a prefix or suffix; otherwise each line from the first to the last selection
// line does, in one undo group.
void cmdFrontRear(ScriptEngine& e, bool front) {
  std::string text = e.TextArg(1);
  if (text != "[" && text != "]") text = e.EvaluateBrackets(text);
  if (e.registerTarget() >= 0) {
    e.SetTargetText(front ? text + e.TargetText() : e.TargetText() + text);
    return;
  }
  Context& ctx = e.ctx();
  const int first = ctx.editors.SelectionFirstLine(kNc), last = ctx.editors.SelectionLastLine(kNc);
  TextBuffer* b = ctx.editors.Slot(kNc);
  if (b == nullptr || b->LineCount() == 0) return;
  b->BeginUndoGroup();
  for (int n = first; n <= last; ++n) {
    const std::string line(ctx.editors.GetLine(kNc, n));
    ctx.editors.ReplaceLine(kNc, n, front ? text + line : line + text);
  }
  b->EndUndoGroup();
}

void cmdMerge(ScriptEngine& e) {
  Context& ctx = e.ctx();
  TextBuffer* b = ctx.editors.Slot(kNc);
  if (b == nullptr) return;
  const NcFileOptions options = NcFileOptionsFrom(ctx.format);
  // The name is given the NC extension from the machine format and resolved in the script folder.
  const std::string name = e.InScriptFolder(WithNcExtension(e.TextArg(1), options.extension));
  MergeFile(name, *b, options, ctx.ui, false);
}

// PLOT,text: the text runs as one block of the plot, as the plot driver runs a line. "&" is the
// accumulator and "$" the current NC line, taken as they stand (their "#" words belong to the NC
// interpreter); in any other text the script's "#n" references are replaced first.
void cmdPlot(ScriptEngine& e) {
  // PLOT without a comma does nothing.
  if (!e.statement().hasComma) return;
  const std::string raw = e.RawArg(3);
  const bool reference = !raw.empty() && (raw[0] == '&' || raw[0] == '$');
  const std::string text = reference ? e.ResolveReference(raw) : e.SubstituteVars(e.TextArg(3));
  if (!text.empty()) RunSplitLine(e.ctx(), text);
}

// Without a comma the message is empty. Messages from the external script host go to
// ShowHostMessage, which may select the error line in the script editor; all others are shown as
// they are.
void cmdMessage(ScriptEngine& e) {
  const std::string text = e.statement().hasComma ? e.TextArg(3) : std::string();
  if (IsHostMessage(text))
    ShowHostMessage(e, text);
  else
    e.ctx().ui.Inform(text);
}

// substr clips at the end of `text`, so a match running past the end fails.
bool equalsNoCaseAt(std::string_view text, size_t at, std::string_view what) {
  return EqualsNoCase(text.substr(at, what.size()), what);
}

// POS stores the 1-based position of the first case-insensitive match in the target text, or 0
// when there is none or the text is empty; POS,x,5 on "G1X5" sets #5 to 3.
void cmdPos(ScriptEngine& e) {
  const std::string text = e.TextArg(1), line = e.TargetText();
  int pos = 0;
  for (size_t i = 0; !text.empty() && i + text.size() <= line.size(); ++i)
    if (equalsNoCaseAt(line, i, text)) {
      pos = static_cast<int>(i) + 1;
      break;
    }
  e.SetVar(e.IntArg(2), pos);
}

// Only the first character of the text is counted, case-insensitively: NUMBEROF,xy on "X1X2" gives
// 2.
void cmdNumberOf(ScriptEngine& e) {
  const std::string what = e.TextArg(1), line = e.TargetText();
  int count = 0;
  if (!what.empty())
    for (char c : line)
      if (std::toupper(static_cast<unsigned char>(c)) == std::toupper(static_cast<unsigned char>(what[0])))
        ++count;
  e.SetVar(e.IntArg(2), count);
}

// The text goes in before 1-based position p: INSTR,Y2,3 on "G1X5" gives "G1Y2X5". A p outside 1
// to the length appends it instead.
void cmdInStr(ScriptEngine& e) {
  std::string line = e.TargetText();
  const int p = e.IntArg(2);
  const std::string text = e.TextArg(1);
  if (p >= 1 && static_cast<size_t>(p) <= line.size())
    line.insert(static_cast<size_t>(p) - 1, text);
  else
    line += text;
  e.SetTargetText(line);
}

// ITEM,k,text,n finds the k-th occurrence of the text and stores the value after it in variable n.
// On "X1X2X3", ITEM,2,X finds X at 0, then at 2, and stores 2. With k below 1, empty text or too
// few occurrences, 0 is stored.
void cmdItem(ScriptEngine& e) {
  const int k = e.IntArg(1);
  const std::string text = e.TextArg(2), line = e.TargetText();
  double value = 0.0;
  size_t at = std::string::npos;
  for (int i = 0, from = 0; i < k && !text.empty(); ++i, from = static_cast<int>(at + 1)) {
    at = line.find(text, static_cast<size_t>(from));
    if (at == std::string::npos) break;
  }
  if (k >= 1 && at != std::string::npos) {
    const size_t start = at + text.size();
    size_t end;
    // As in findWord, the value is either a bracket expression or a signed run.
    if (start < line.size() && line[start] == '[') {
      const size_t close = line.find(']', start);
      end = close == std::string::npos ? line.size() : close + 1;
    } else {
      end = ValueRunEnd(line, start, ValueChars::Signed);
    }
    value = wordValue(e, std::string_view(line).substr(start, end - start));
  }
  e.SetVar(e.IntArg(3), value);
}

// TRIM,p,count erases count characters from 1-based position p, clipped at the end: TRIM,2,10 on
// "G1X5" leaves "G". A p out of range or a count below 1 changes nothing.
void cmdTrim(ScriptEngine& e) {
  std::string line = e.TargetText();
  const int p = e.IntArg(1), count = e.IntArg(2);
  if (p < 1 || count < 1 || static_cast<size_t>(p) > line.size()) return;
  line.erase(static_cast<size_t>(p) - 1, static_cast<size_t>(count));
  e.SetTargetText(line);
}

// FORMULA replaces the first bracket expression of the target text, brackets included, with
// BracketValue of its inside.
void cmdFormula(ScriptEngine& e) {
  const std::string line = e.TargetText();
  const size_t open = line.find('[');
  if (open == std::string::npos) return;
  // The first bracket expression: from the first "[" to the "]" that closes it.
  int depth = 0;
  size_t close = std::string::npos;
  // Depth counting lets inner brackets nest: in "X[1+[2]]" the depth goes 1, 2, 1, 0, closing at
  // index 7. If the expression is never closed, nothing changes.
  for (size_t i = open; i < line.size(); ++i) {
    if (line[i] == '[') ++depth;
    if (line[i] == ']' && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) return;
  e.SetTargetText(line.substr(0, open) +
                  e.BracketValue(std::string_view(line).substr(open + 1, close - open - 1)) +
                  line.substr(close + 1));
}

// Fields 1 and 2 give the two letters; fields 3 and 4 are flags that are set only when they equal
// 1.
void cmdSwitch(ScriptEngine& e) {
  SwitchAddress(e.ctx(), kNc, letterOf(e.Field(1)), letterOf(e.Field(2)), e.NumberOf(e.Field(3)) == 1,
                e.NumberOf(e.Field(4)) == 1);
}

// The path is resolved in the script folder; `selection` saves just the selection.
void cmdSave(ScriptEngine& e, bool selection) {
  Context& ctx = e.ctx();
  TextBuffer* b = ctx.editors.Slot(kNc);
  if (b == nullptr) return;
  const std::string path = e.InScriptFolder(e.TextArg(1));
  const NcFileOptions options = NcFileOptionsFrom(ctx.format);
  if (selection)
    SaveSelection(path, *b, options, ctx.ui);
  else
    SaveAsFile(path, *b, options, ctx.ui);
}

// SELECT,a,b with both at 0 puts the caret back on its current line; with one at 0 it selects a
// single line, so SELECT,5 selects 5 to 5.
void cmdSelect(ScriptEngine& e) {
  int a = e.IntArg(1), b = e.IntArg(2);
  if (a == 0 && b == 0) {
    goLine(e, curLine(e));
    return;
  }
  if (a == 0) a = b;
  if (b == 0) b = a;
  e.ctx().editors.SelectLines(kNc, a, b);
}

// When the port gives no answer, nothing is stored.
void cmdInput(ScriptEngine& e) {
  const int n = e.IntArg(1);
  std::string prompt = e.FieldCount() >= 2 ? e.Field(2) : std::string();
  if (prompt.empty()) prompt = "Variable #" + std::to_string(n) + ":";
  std::string answer;
  if (!e.port().InputValue(prompt, answer)) return;
  // An answer starting with a quote is text: with all its quotes removed it goes into register n,
  // or register 0 when n is outside 1 to kRegisters; "'abc'" stores "abc". Any other answer is
  // stored as a number in variable n.
  if (!answer.empty() && answer[0] == '\'') {
    std::string text;
    for (char c : answer)
      if (c != '\'') text += c;
    e.SetRegister(n >= 1 && n <= ScriptEngine::kRegisters ? n : 0, text);
  } else {
    e.SetVar(n, e.NumberOf(answer));
  }
}

// An "&" in the raw field upper-cases register 0. Without a "$", a register target is upper-cased.
// Otherwise the caret line of the NC program is, when the program has lines.
void cmdUpper(ScriptEngine& e) {
  const std::string which = UpperText(e.RawArg(1));
  if (which.find('&') != std::string::npos)
    e.SetRegister(0, upper(e.Register(0)));
  else if (which.find('$') == std::string::npos && e.registerTarget() >= 0)
    e.SetTargetText(upper(e.TargetText()));
  else if (e.ctx().editors.LineCount(kNc) > 0)
    e.ctx().editors.ReplaceLine(kNc, curLine(e), upper(e.ctx().editors.GetLine(kNc, curLine(e))));
}

// 0 is FILEOPEN, 1 FILECLOSE, 2 FILEWRITELN and 3 FILEWRITE; only 2 passes true to WriteOutput.
// The text written is bracket-evaluated.
void cmdFile(ScriptEngine& e, int what) {
  switch (what) {
    case 0:
      e.OpenOutput(e.InScriptFolder(e.TextArg(1)));
      break;
    case 1:
      e.CloseOutput();
      break;
    default:
      e.WriteOutput(e.EvaluateBrackets(e.statement().hasComma ? e.TextArg(3) : std::string()), what == 2);
  }
}

// Without a port that starts the spreadsheet, the user is told and the script is aborted, where
// other port commands only set the Prompt field.
void cmdExcelStart(ScriptEngine& e) {
  ScriptCall call{"EXCELSTART", {}, e.statement().text};
  if (e.port().Call(call)) return;
  e.ctx().ui.Inform(kNoSpreadsheet);
  e.Abort();
}

// --- the table, in matching order ---

enum class Match { Anywhere, Statement, Start, FirstThree };
// A keyword, its matching rule (see matches) and the command it runs.
struct Command {
  std::string_view keyword;
  Match match;
  void (*run)(ScriptEngine&);
};

void portWithFields(ScriptEngine& e, std::string_view keyword) {
  toPort(e, keyword, fields(e));
}

// A command that hands every comma field to the port under keyword K.
#define PORT(K) [](ScriptEngine& e) { portWithFields(e, K); }

// The first match wins and Anywhere matches inside the word, so a keyword containing another must
// come first: UNCOMMENT before COMMENT, RTIME before TIME, INPUTX before INPUT, SAVESELECT before
// SELECT, FILEWRITELN before FILEWRITE, and EXCELSTART and EXCELCOLOR before EXCEL.
const Command kCommands[] = {
    {"PRINT", Match::Anywhere, cmdPrint},
    {"FINDSTR", Match::Anywhere, cmdFindStr},
    {"INSERT", Match::Anywhere, cmdInsert},
    {"BACK", Match::Anywhere, [](ScriptEngine& e) { cmdMove(e, -1); }},
    {"FORWARD", Match::Anywhere, [](ScriptEngine& e) { cmdMove(e, 1); }},
    {"RENUMBER", Match::Anywhere, cmdRenumber},
    {"FINDVAL", Match::Anywhere, cmdFindVal},
    {"HOME", Match::Anywhere, [](ScriptEngine& e) { goLine(e, 1); }},
    {"GOBLOCK", Match::Anywhere, cmdGoBlock},
    {"CHANGEV", Match::Anywhere, cmdChangeValue},
    {"REPLACE", Match::Anywhere, cmdReplace},
    {"ADD", Match::Anywhere, cmdAdd},
    {"OFFSET", Match::Statement, [](ScriptEngine& e) { cmdLetterNumber(e, Shift); }},
    {"EXIT", Match::Anywhere, [](ScriptEngine& e) { e.Abort(); }},
    {"EXECUTE", Match::Anywhere,
     [](ScriptEngine& e) {
       // EXECUTE forwards only the first three fields.
       toPort(e, "EXECUTE", {e.Field(1), e.Field(2), e.Field(3)});
     }},
    {"DELETE", Match::Anywhere, PORT("DELETE")},
    {"COPY", Match::Anywhere, PORT("COPY")},
    {"PASTE", Match::Anywhere, PORT("PASTE")},
    {"CUT", Match::Anywhere, PORT("CUT")},
    {"SCALE", Match::Anywhere, [](ScriptEngine& e) { cmdLetterNumber(e, Scale); }},
    {"MARK", Match::Anywhere, [](ScriptEngine& e) { toPort(e, "MARK", {FormatGeneral(e.NumArg(1))}); }},
    {"REMOVE", Match::Anywhere, cmdRemove},
    {"REFORMAT", Match::Anywhere, RunScriptReformat},
    {"ORDER", Match::Anywhere, cmdOrder},
    {"STRIP", Match::Anywhere, [](ScriptEngine&) {}},
    {"PAUSE", Match::Anywhere, cmdPause},
    {"REPSEL", Match::Anywhere, cmdRepSel},
    {"SAVEVAR", Match::Anywhere, cmdSaveVar},
    {"ROTATE", Match::Anywhere, cmdRotate},
    {"UNCOMMENT", Match::Anywhere, [](ScriptEngine& e) { Uncomment(e.ctx(), kNc); }},
    {"COMMENT", Match::Anywhere, [](ScriptEngine& e) { Comment(e.ctx(), kNc); }},
    {"RSPACE", Match::Anywhere, [](ScriptEngine& e) { RemoveSpaces(e.ctx(), kNc); }},
    {"REVERSE", Match::Anywhere, [](ScriptEngine& e) { ReverseLines(e.ctx(), kNc); }},
    {"RBLANK", Match::Anywhere, [](ScriptEngine& e) { RemoveBlankLines(e.ctx(), kNc); }},
    {"ASPACE", Match::Anywhere, [](ScriptEngine& e) { AddSpaces(e.ctx(), kNc); }},
    {"BREAKARC", Match::Anywhere,
     [](ScriptEngine& e) {
       // BREAKARC does nothing when the NC slot has no buffer.
       if (TextBuffer* b = e.ctx().editors.Slot(kNc)) BreakArcs(e.ctx(), *b);
     }},
    {"SYNTAX", Match::Anywhere, [](ScriptEngine& e) { CheckSyntaxCommand(e.ctx(), kNc); }},
    {"DELSTR", Match::Anywhere, cmdDelStr},
    {"FRONT", Match::Anywhere, [](ScriptEngine& e) { cmdFrontRear(e, true); }},
    {"REAR", Match::Anywhere, [](ScriptEngine& e) { cmdFrontRear(e, false); }},
    {"DELINE", Match::Anywhere, [](ScriptEngine& e) { e.ctx().editors.DeleteLine(kNc, curLine(e)); }},
    {"INPUTX", Match::Anywhere, PORT("INPUTX")},
    {"MERGE", Match::Anywhere, cmdMerge},
    {"MESSAGE", Match::Anywhere, cmdMessage},
    {"POS", Match::Anywhere, cmdPos},
    {"NUMBEROF", Match::Anywhere, cmdNumberOf},
    {"INSTR", Match::Anywhere, cmdInStr},
    {"ITEM", Match::Anywhere, cmdItem},
    {"TRIM", Match::Anywhere, cmdTrim},
    {"FORMULA", Match::Anywhere, cmdFormula},
    {"SWITCH", Match::Anywhere, cmdSwitch},
    {"SAVEFILE", Match::Anywhere, [](ScriptEngine& e) { cmdSave(e, false); }},
    {"SAVESELECT", Match::Anywhere, [](ScriptEngine& e) { cmdSave(e, true); }},
    {"SELECT", Match::Anywhere, cmdSelect},
    {"INPUT", Match::Anywhere, cmdInput},
    {"GUTTER", Match::Anywhere, PORT("GUTTER")},
    {"SET", Match::Anywhere, RunSetCommand},
    {"PLOT", Match::Start, cmdPlot},
    {"PICKPOINT", Match::Anywhere,
     [](ScriptEngine& e) {
       // The script is stopped before the pick is handed to the port with all its fields.
       e.Abort();
       portWithFields(e, "PICKPOINT");
     }},
    {"GET", Match::Anywhere, RunGetCommand},
    {"UPPER", Match::Anywhere, cmdUpper},
    {"VBSCRIPT", Match::Anywhere,
     [](ScriptEngine& e) { toPort(e, "VBSCRIPT", {e.statement().hasComma ? e.TextArg(3) : std::string()}); }},
    {"RTIME", Match::Anywhere, [](ScriptEngine& e) { RemoveTime(e.ctx(), kNc); }},
    {"TIME", Match::Anywhere, RunScriptTime},
    {"END", Match::Anywhere, [](ScriptEngine& e) { goLine(e, e.ctx().editors.LineCount(kNc)); }},
    {"DRAWLINE", Match::FirstThree, [](ScriptEngine& e) { RunScriptDraw(e, "DRAWLINE"); }},
    {"DRAWARC", Match::FirstThree, [](ScriptEngine& e) { RunScriptDraw(e, "DRAWARC"); }},
    {"DRAWPOINT", Match::FirstThree, [](ScriptEngine& e) { RunScriptDraw(e, "DRAWPOINT"); }},
    {"MAKELINE", Match::FirstThree, [](ScriptEngine& e) { RunScriptMake(e, "MAKELINE"); }},
    {"MAKEARC", Match::FirstThree, [](ScriptEngine& e) { RunScriptMake(e, "MAKEARC"); }},
    {"MAKEPOINT", Match::FirstThree, [](ScriptEngine& e) { RunScriptMake(e, "MAKEPOINT"); }},
    {"FILEOPEN", Match::Anywhere, [](ScriptEngine& e) { cmdFile(e, 0); }},
    {"FILECLOSE", Match::Anywhere, [](ScriptEngine& e) { cmdFile(e, 1); }},
    {"FILEWRITELN", Match::Anywhere, [](ScriptEngine& e) { cmdFile(e, 2); }},
    {"FILEWRITE", Match::Anywhere, [](ScriptEngine& e) { cmdFile(e, 3); }},
    {"EXCELSTART", Match::Anywhere, cmdExcelStart},
    {"EXCELCOLOR", Match::Anywhere, [](ScriptEngine& e) { RunScriptCell(e, "EXCELCOLOR"); }},
    {"EXCEL", Match::Anywhere, [](ScriptEngine& e) { RunScriptCell(e, "EXCEL"); }},
    {"DPRNT", Match::Anywhere, PORT("DPRNT")},
};

#undef PORT

// Anywhere: the command word contains the keyword. Statement, used only by OFFSET: the whole
// statement text does. Start, used only by PLOT: the word begins with it. FirstThree, used only by
// DRAW and MAKE: the keyword starts at index 0, 1 or 2 of the word.
bool matches(const Command& c, const ScriptStatement& st) {
  switch (c.match) {
    case Match::Anywhere:
      return st.word.find(c.keyword) != std::string::npos;
    case Match::Statement:
      return st.text.find(c.keyword) != std::string::npos;
    case Match::Start:
      return st.word.rfind(c.keyword, 0) == 0;
    case Match::FirstThree: {
      const size_t at = st.word.find(c.keyword);
      return at != std::string::npos && at < 3;
    }
  }
  // Reached only for a value outside the enum.
  return false;
}

}  // namespace

// Walks the same table in the same order as DispatchCommand, so both agree on the keyword; the
// view is empty when no entry matches.
std::string_view MatchCommand(const ScriptStatement& statement) {
  for (const Command& c : kCommands)
    if (matches(c, statement)) return c.keyword;
  return {};
}

// Only the first matching entry runs; false when none matches, with nothing run.
bool DispatchCommand(ScriptEngine& engine) {
  for (const Command& c : kCommands) {
    if (matches(c, engine.statement())) {
      c.run(engine);
      return true;
    }
  }
  return false;
}

}  // namespace varnek
