/*
 * Runs macro statements while the plot walks a program: conditions, numbered-variable assignments,
 * jumps, WHILE loops, G10 and work offsets, and it builds the variable hover hint. Compare is the
 * condition evaluator behind IF ... GOTO, IF ... THEN and WHILE, and RunAssignment is the only
 * code here that writes variables. Jumps and loops act through line numbers of the walked editor,
 * which are returned or stored in ctx.plot.plotLine. A missing loop partner sets ctx.flags.abort.
 */
#include "engine/flow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/evaluator.h"
#include "base/text.h"
#include "engine/context.h"
#include "engine/flow_support.h"

namespace varnek {

namespace {

constexpr size_t npos = std::string_view::npos;

int countOf(std::string_view text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

void eraseFirst(std::string& text, char c) {
  size_t p = text.find(c);
  if (p != std::string::npos) text.erase(p, 1);
}

void bracketsToParentheses(std::string& text) {
  for (char& c : text) {
    if (c == '[') c = '(';
    else if (c == ']') c = ')';
  }
}

// Substitution runs before the bracket change, and only the value of EvaluateCompact's result is
// kept.
double evaluateOperand(Context& ctx, std::string_view operand) {
  std::string text = ctx.lexer.SubstituteVariables(operand);
  bracketsToParentheses(text);
  return EvaluateCompact(text).value;
}

// Searching resumes past the inserted text, so a replacement that holds `from` is not replaced
// again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
}

void removeChars(std::string& text, std::string_view chars) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [&](char c) { return chars.find(c) != std::string_view::npos; }),
             text.end());
}

}  // namespace

bool Compare(Context& ctx, std::string_view condition) {
  // The first operator in this list that is found anywhere in the text wins, not the leftmost one;
  // its index selects the switch case below.
  static constexpr std::string_view kOperators[] = {"EQ", "NE", "GE", "GT", "LT", "LE"};
  size_t opPos = npos;
  int op = -1;
  for (int i = 0; i < 6; ++i) {
    opPos = condition.find(kOperators[i]);
    if (opPos != npos) {
      op = i;
      break;
    }
  }
  if (op < 0) return false;

  // The left operand runs from after "IF" (or from the start) up to the operator; the right one
  // runs from after the operator up to "GOTO" (or the end). "IF [#1 GT 2] GOTO 10" gives " [#1 "
  // and " 2] ".
  size_t ifPos = condition.find("IF");
  size_t leftStart = ifPos == npos ? 0 : ifPos + 2;
  std::string left(leftStart < opPos ? condition.substr(leftStart, opPos - leftStart) : std::string_view());
  size_t rightStart = opPos + 2;
  size_t rightEnd = condition.find("GOTO", rightStart);
  if (rightEnd == npos) rightEnd = condition.size();
  std::string right(rightStart < rightEnd ? condition.substr(rightStart, rightEnd - rightStart) : std::string_view());

  // One surplus '[' on the left or ']' on the right is erased, which turns that example into " #1
  // " and " 2 "; a surplus the other way round is a mismatch.
  bool mismatched = false;
  int open = countOf(left, '['), close = countOf(left, ']');
  if (open > close)
    eraseFirst(left, '[');
  else if (close > open)
    mismatched = true;
  open = countOf(right, '[');
  close = countOf(right, ']');
  if (close > open)
    eraseFirst(right, ']');
  else if (open > close)
    mismatched = true;
  // A mismatch is reported only under the subprograms option; the condition is false either way.
  if (mismatched) {
    if (ctx.format.Use(kOptSubprograms))
      AskFlowWarning(ctx, std::string("Mismatched Brackets in ") + std::string(condition));
    return false;
  }

  const double a = evaluateOperand(ctx, left);
  const double b = evaluateOperand(ctx, right);
  switch (op) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a >= b;
    case 3: return a > b;
    case 4: return a < b;
    default: return a <= b;
  }
}

void RunAssignment(Context& ctx, std::string_view lineIn) {
  std::string line(TrimRight(lineIn));
  if (line.find(',') != std::string::npos) {
    size_t bracket = line.find('[');
    if (bracket != std::string::npos) line.erase(bracket, 4);
  }
  const std::string& prefix = ctx.format.varPrefix;
  size_t prefixPos = prefix.empty() ? std::string::npos : line.find(prefix);
  size_t eq = line.find('=');
  // Nothing is assigned without a non-empty prefix and an '=' after it. With prefix "#", "#12 =
  // #3+1" gives the number text "12 ".
  if (prefixPos == std::string::npos || eq == std::string::npos || eq < prefixPos + prefix.size()) return;
  std::string_view numberText = std::string_view(line).substr(prefixPos + prefix.size(), eq - prefixPos - prefix.size());
  // The number is a plain integer (blanks around it allowed); anything else names no variable.
  while (!numberText.empty() && (numberText.front() == ' ' || numberText.front() == '\t')) numberText.remove_prefix(1);
  numberText = TrimRight(numberText);
  if (numberText.empty()) return;
  // Only digits are allowed, with a sign allowed as the first character: "12" or "-3" pass, while
  // "1A" leaves the line unassigned.
  for (size_t i = 0; i < numberText.size(); ++i) {
    char c = numberText[i];
    if (!((c >= '0' && c <= '9') || (i == 0 && (c == '-' || c == '+')))) return;
  }
  const int number = LeadingInt(numberText, 0);
  // The value text keeps its '=' so AddressValue can read the '=' address from it.
  std::string value = ctx.lexer.SubstituteVariables(std::string_view(line).substr(eq));
  double v = ctx.lexer.AddressValue("=", value, kModePlain);
  ctx.variables.SetVariable(number, v);
}

// Fanuc lines are assigned and never become a block; formats other than Fanuc, Heidenhain and
// Okuma do nothing, and so do lines without '='.
bool RunAssignmentForFormat(Context& ctx, std::string_view line, CodeFormat codeFormat, std::string& block) {
  if (codeFormat == CodeFormat::Fanuc) {
    RunAssignment(ctx, line);
    return false;
  }
  if (codeFormat != CodeFormat::Heidenhain && codeFormat != CodeFormat::Okuma) return false;
  size_t eq = line.find('=');
  if (eq == npos) return false;
  const std::string& prefix = ctx.format.varPrefix;
  size_t prefixPos = prefix.empty() ? npos : line.find(prefix);
  if (prefixPos != npos && prefixPos < eq) {
    // A variable before the "=": an assignment in Okuma programs; code format 1 has no variables.
    if (codeFormat == CodeFormat::Okuma) RunAssignment(ctx, line);
    return false;
  }
  if (codeFormat == CodeFormat::Heidenhain) {
    // Q-parameter words ("G200 Q203=0 Q200=2 ...") are the cycle's parameters, not variable
    // assignments: such a line runs as a normal block so the cycle can read them.
    block = ctx.lexer.SubstituteVariables(line);
    return true;
  }
  // Okuma's axis form needs a letter right before the first '='; "1=2" stays untouched.
  if (eq == 0 || !std::isalpha(static_cast<unsigned char>(line[eq - 1]))) return false;
  // X=5 Y=6 becomes X[5]Y[6]: each "=" opens a bracket that the next blank (or the end) closes.
  std::string text(line);
  // The blank that closes a value is itself overwritten by ']', so only the last value, with no
  // blank after it, makes the text longer.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') continue;
    text[i] = '[';
    size_t blank = text.find(' ', i + 1);
    if (blank == std::string::npos) {
      text += ']';
      break;
    }
    text[blank] = ']';
  }
  block = ctx.lexer.SubstituteVariables(text);
  return true;
}

int FindSequenceLine(Context& ctx, int target) {
  const int slot = WalkedSlot(ctx);
  const int count = ctx.editors.LineCount(slot);
  for (int n = std::max(1, ctx.calls.CurrentStartLine()); n <= count; ++n) {
    std::string_view s = ctx.editors.GetLine(slot, n);
    // The search starts at the current call level's first line (never below 1). The N may stand
    // first or second on a line, as in "N20" or "/N20", and its value must equal the target
    // exactly.
    if ((!s.empty() && s[0] == 'N') || (s.size() > 1 && s[1] == 'N')) {
      if (ctx.lexer.AddressValue('N', s, kModePlain) == static_cast<double>(target)) return n;
    }
    // The M30 line is checked for N before the stop, so a target on that line is still found.
    if (s.find("M30") != npos) break;
  }
  return 0;
}

// Returns the target line when the jump is taken, else the unchanged current line, so the caller
// can store the result either way.
int RunGoto(Context& ctx, std::string_view lineIn) {
  const int current = ctx.plot.plotLine;
  if (!ctx.format.Use(kOptSubprograms)) return current;
  std::string line(TrimRight(lineIn));
  // The comma form "GO," becomes "GOTO", and every '[', ']' and '.' is stripped.
  if (line.find(',') != std::string::npos) {
    replaceAll(line, "GO,", "GOTO");
    removeChars(line, "[].");
  }
  size_t gotoPos = line.find("GOTO");
  if (gotoPos == std::string::npos) return current;
  // Five characters after GOTO are read, blanks and N included: "GOTO 120" gives 120, and "GOTO
  // N35" gives 35.
  std::string_view targetText = std::string_view(line).substr(gotoPos + 4, 5);
  while (!targetText.empty() && targetText.front() == ' ') targetText.remove_prefix(1);
  if (!targetText.empty() && targetText.front() == 'N') targetText.remove_prefix(1);
  const int target = LeadingInt(targetText, 0);

  // A conditional jump needs a '[' and a true condition; otherwise no jump is made.
  if (line.find("IF") != std::string::npos) {
    if (line.find('[') == std::string::npos) return current;
    if (ctx.plot.statusShown) ctx.plot.lastBlockText = ctx.lexer.SubstituteVariables(line);
    if (!Compare(ctx, line)) return current;
  }
  if (int found = FindSequenceLine(ctx, target)) return found;
  // A missing target warns only under the no-subprogram check; the current line is returned.
  if (ctx.format.SyntaxActive(kWarnNoSubprogram))
    AskFlowWarning(ctx, "Block " + FormatInteger(target) + " not found");
  return current;
}

// "IF [#1 EQ 1] THEN #2=5" tests "[#1 EQ 1]" (first '[' through the next ']') and, when it is
// true, assigns " #2=5".
void RunIfThen(Context& ctx, std::string_view line) {
  size_t open = line.find('[');
  if (open == npos) return;
  size_t close = line.find(']', open);
  std::string_view condition = close == npos ? line.substr(open) : line.substr(open, close - open + 1);
  if (!Compare(ctx, condition)) return;
  size_t then = line.find("THEN");
  if (then == npos) return;
  RunAssignment(ctx, line.substr(then + 4));
}

void RunWhile(Context& ctx, std::string_view line) {
  size_t open = line.find('[');
  size_t close = line.rfind(']');
  std::string_view condition;
  // The condition lies between the first '[' and the last ']'; without them it is empty, Compare
  // fails and the loop is skipped.
  if (open != npos && close != npos && close > open) condition = line.substr(open + 1, close - open - 1);
  if (Compare(ctx, condition)) return;  // the loop body runs
  size_t doPos = line.find("DO");
  // "DO2" gives 2 and the key "END2"; a line with no DO gives "END0".
  int loop = doPos == npos ? 0 : LeadingInt(line.substr(doPos + 2), 0);
  std::string key = "END" + std::to_string(loop);
  const int slot = WalkedSlot(ctx);
  // The caret is set on the WHILE line before FindNext runs; a result above 0 becomes the plot
  // line.
  if (TextBuffer* buffer = ctx.editors.Slot(slot)) buffer->SetCaret(ctx.plot.plotLine, 0);
  int found = ctx.editors.FindNext(slot, key);
  if (found > 0) {
    ctx.plot.plotLine = found;
    return;
  }
  // InformFlow's default shows this message even with warnings suppressed, while RunEnd passes
  // false and stays silent then; both abort.
  InformFlow(ctx, std::string("Can't Find End of While Loop\r\n") + std::string(line));
  ctx.flags.abort = true;
}

void RunEnd(Context& ctx, std::string_view line) {
  // The D address of "END1" reads as 1 after rounding, so the key is "DO1".
  int loop = static_cast<int>(std::lround(ctx.lexer.AddressValue('D', line, kModePlain)));
  std::string key = "DO" + std::to_string(loop);
  const int slot = WalkedSlot(ctx);
  // Searches upward from the current line (clamped to the line count), so the nearest DO line
  // above wins; the line just above it becomes the plot line.
  for (int n = std::min(ctx.plot.plotLine, ctx.editors.LineCount(slot)); n >= 1; --n) {
    if (ctx.editors.GetLine(slot, n).find(key) != npos) {
      ctx.plot.plotLine = n - 1;
      return;
    }
  }
  InformFlow(ctx, std::string("Can't Find Start of While Loop\r\n") + std::string(line), false);
  ctx.flags.abort = true;
}

// Only L2 with a whole P of 1 to 6 is taken. Axes missing from the block keep their values: "G10
// L2 P3 X10" changes only X of entry 3.
void RunG10(Context& ctx, std::string_view line) {
  std::string text = ctx.lexer.SubstituteVariables(line);
  if (ctx.lexer.AddressValue('L', text, kModePlain) != 2.0) return;
  double p = ctx.lexer.AddressValue('P', text, kModePlain);
  if (p < 1.0 || p > 6.0 || p != std::floor(p)) return;
  const int entry = static_cast<int>(p);
  AxisOffset offset = ctx.variables.G10Offset(entry);
  if (Lexer::HasAddress('X', text)) offset.x = ctx.lexer.AddressValue('X', text, kModePlain);
  if (Lexer::HasAddress('Y', text)) offset.y = ctx.lexer.AddressValue('Y', text, kModePlain);
  if (Lexer::HasAddress('Z', text)) offset.z = ctx.lexer.AddressValue('Z', text, kModePlain);
  ctx.variables.SetG10Offset(entry, offset);
  // Entry P of G10 L2 is the work offset G53+P (P1 = G54 ... P6 = G59): the plot uses it from
  // the next block on, as the machine would.
  ctx.engine.shared.workOffsets[static_cast<size_t>(entry - 1)] = {offset.x, offset.y, offset.z};
}

// Unlike G10, there is no variable substitution and all three axes are written even when absent;
// the first code in G54..G59 order wins, and index 0 is G54.
void RunWorkOffset(Context& ctx, std::string_view line) {
  static constexpr std::string_view kCodes[] = {"G54", "G55", "G56", "G57", "G58", "G59"};
  for (int i = 0; i < 6; ++i) {
    if (line.find(kCodes[i]) == npos) continue;
    auto& offset = ctx.engine.shared.workOffsets[static_cast<size_t>(i)];
    offset[0] = ctx.lexer.AddressValue('X', line, kModePlain);
    offset[1] = ctx.lexer.AddressValue('Y', line, kModePlain);
    offset[2] = ctx.lexer.AddressValue('Z', line, kModePlain);
    return;
  }
}

namespace {

// Reads the variable number after the first "#" of `text` and appends its entry to the hint.
void appendHintEntry(Context& ctx, std::string_view text, std::string& hint) {
  // For "#[" the read runs with syntax checking off; "#," gives 0 and so adds no entry.
  double e;
  if (text.find("#[") != npos) {
    // The bracket reading may fail on a half-typed expression: no warnings while hovering.
    bool& check = ctx.format.use[kOptCheckSyntax];
    const bool saved = check;
    check = false;
    e = ctx.lexer.AddressValue("#", text, kModeVariable);
    check = saved;
  } else if (text.find("#,") != npos) {
    e = 0.0;
  } else {
    e = ctx.lexer.AddressValue("#", text, kModeVariable);
  }
  // Only numbers above 0 and below 1e9 add an entry: "#n=", the variable's text and a comma.
  if (e > 0.0 && e < 1e9) {
    const int number = static_cast<int>(e);
    hint += '#';
    hint += FormatInteger(e);
    hint += '=';
    hint += ctx.variables.VariableText(number);
    hint += ',';
  }
}

}  // namespace

std::string VariableHint(Context& ctx, std::string_view lineIn, int column) {
  if (!ctx.format.Syntax(kWarnVariableHints)) return {};
  const std::string line = ctx.lexer.StripComment(lineIn);
  const size_t hash = line.find('#');
  if (hash == std::string::npos) return {};
  const size_t closeBracket = line.find(']');
  size_t spanEnd;
  // The hint shows only with the mouse between the first '#' and the first ']', or, without a ']',
  // up to three characters past the '#': for "#100=5" that means columns 0..3.
  if (closeBracket != std::string::npos)
    spanEnd = closeBracket;
  else
    spanEnd = std::min(hash + 3, line.empty() ? 0 : line.size() - 1);
  if (column < 0 || static_cast<size_t>(column) < hash || static_cast<size_t>(column) > spanEnd) return {};

  std::string text = line;
  // Without brackets, "#1+#2" is read as "#1~#2".
  if (text.find('[') == std::string::npos) {
    for (char& c : text)
      if (c == '+' || c == '-' || c == '*' || c == '/') c = '~';
  }
  std::string hint;
  const int hashes = countOf(text, '#');
  // There is one entry per '#': each read takes the first '#' left, then the text through it is
  // cut, so "#1=#2" yields 1 and then 2.
  for (int i = 0; i < hashes; ++i) {
    appendHintEntry(ctx, text, hint);
    size_t p = text.find('#');
    if (p == std::string::npos) break;
    text.erase(0, p + 1);
  }
  // A "#[...]" line adds one more entry, read from '#' plus its substituted bracket text.
  if (line.find("#[") != std::string::npos) {
    size_t open = line.find('[');
    size_t close = line.find(']', open);
    std::string_view inner = close == std::string::npos ? std::string_view(line).substr(open)
                                                         : std::string_view(line).substr(open, close - open + 1);
    std::string bracket = "#" + ctx.lexer.SubstituteVariables(inner);
    appendHintEntry(ctx, bracket, hint);
  }
  return hint;
}

}  // namespace varnek
