#include "engine/syntax_check.h"

#include <algorithm>
#include <string>

#include "base/evaluator.h"
#include "base/text.h"
#include "engine/context.h"
#include "engine/flow_support.h"

namespace varnek {

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr size_t kHeadLength = 30;

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != npos; }

// Asks one warning of the check: 1 after OK (or when warnings are suppressed), 2 after Cancel.
int warn(Context& ctx, const std::string& text) {
  if (ctx.flags.warningsSuppressed) return kSyntaxWarned;
  return ctx.ui.AskWarning(text) == WarningAnswer::Cancel ? kSyntaxCancel : kSyntaxWarned;
}

// True when `value` is one of the codes of a code list ("0,1,2,3,").
bool inCodeList(std::string_view list, double value) {
  for (int n = 1; n <= 50; ++n) {
    std::string item = ListItem(list, n);
    if (item.empty()) break;
    EvalResult r = EvaluateCompact(item);
    if (r.ok() && r.value == value) return true;
  }
  return false;
}

// The value text after position `at` (the letter): blank, "*", "+", "-", ".", "/" and digits.
std::string_view valueTextAfter(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size()) {
    char c = text[end];
    if (c == ' ' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9'))
      ++end;
    else
      break;
  }
  return text.substr(at + 1, end - at - 1);
}

bool commentMismatched(const MachineFormat& f, std::string_view line) {
  if (f.endCommentChar == '\0') return false;
  size_t s = line.find(f.commentChar);
  size_t e = line.find(f.endCommentChar);
  if (s == npos && e == npos) return false;
  if (s == npos || e == npos) return true;
  return e < s;
}

// "No Value": a letter directly followed by another letter. Returns -1 when the check of the
// line ends without a warning, 0 when there is no problem, else the warning's result.
int checkNoValue(Context& ctx, std::string_view rest, std::string_view line, const std::string& head) {
  const MachineFormat& f = ctx.format;
  for (size_t i = 0; i + 1 < rest.size(); ++i) {
    if (!isLetter(rest[i]) || !isLetter(rest[i + 1])) continue;
    if (f.varPrefix.size() > 1 && rest[i] == f.varPrefix[0]) return -1;
    if (f.IsOkuma() && rest[i] == 'R' && contains(line, "RTS")) return -1;
    return warn(ctx, std::string("Address ") + rest[i] + " Without Value in" + "\r" + "\n" + head);
  }
  return 0;
}

// "G0 with Feed" and "G-Code Range", each G of the line in turn.
int checkGCodes(Context& ctx, std::string_view rest, const std::string& head) {
  const MachineFormat& f = ctx.format;
  const bool feedCheck = f.SyntaxActive(kWarnG0WithFeed);
  const bool rangeCheck = f.SyntaxActive(kWarnGCodeRange);
  if (!feedCheck && !rangeCheck) return 0;
  std::string_view t = rest;
  for (size_t p = t.find('G'); p != npos; p = t.find('G')) {
    const double g = ctx.lexer.AddressValue('G', t, kModePlain);
    t.remove_prefix(p + 1);
    if (feedCheck && g == 0.0 && ctx.lexer.AddressValue('F', rest, kModePlain) > 0.0)
      return warn(ctx, "Feed on G0 Line in\r\n" + head);
    if (rangeCheck && !inCodeList(f.gCodes, g)) return warn(ctx, "Bad G Code in\r\n" + head);
  }
  return 0;
}

int checkDoubleAddresses(Context& ctx, std::string_view rest, const std::string& head) {
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (!isLetter(c) || c == 'G' || ctx.format.multiAddress.find(c) != std::string::npos) continue;
    if (rest.find(c, i + 1) != npos)
      return warn(ctx, std::string("Double Address ") + c + " in" + "\r" + "\n" + head);
  }
  return 0;
}

// "No Subprogram" of the menu check: G65 P must name an O number further down.
int checkSubprogram(Context& ctx, int slot, int lineNumber, std::string_view rest, std::string_view line) {
  if (!Lexer::HasAddress('G', rest) || ctx.lexer.AddressValue('G', rest, kModePlain) != 65.0) return 0;
  const double p = ctx.lexer.AddressValue('P', rest, kModePlain);
  const int count = ctx.editors.LineCount(slot);
  for (int n = lineNumber + 1; n <= count; ++n) {
    std::string candidate = ctx.lexer.RemoveFirstComment(ctx.editors.GetLine(slot, n));
    // Only an O with a number counts (so the O of a GOTO is passed over without a question).
    const size_t o = candidate.find('O');
    if (o == std::string::npos || o + 1 >= candidate.size() || candidate[o + 1] < '0' || candidate[o + 1] > '9')
      continue;
    if (ctx.lexer.AddressValue('O', candidate, kModePlain) == p) return 0;
  }
  return warn(ctx, "Subprogram " + FormatInteger(p) + " not found" + "\r\n" + std::string(line));
}

int checkDecimalPoints(Context& ctx, std::string_view rest, std::string_view line) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    size_t at = rest.find(c);
    if (at == npos) continue;
    const std::string_view value = valueTextAfter(rest, at);
    const auto points = std::count(value.begin(), value.end(), '.');
    if (ctx.format.Letter(c).decimalPoint) {
      if (points > 1)
        return warn(ctx, std::string("Too Many Decimal Points in Address ") + c + "\r" + "\n" + std::string(line));
    } else if (points > 0) {
      return warn(ctx, std::string("Illegal Decimal Point in Address ") + c + "\r" + "\n" + std::string(line));
    }
  }
  return 0;
}

}  // namespace

int CheckLine(Context& ctx, int slot, int lineNumber, std::string_view line) {
  const MachineFormat& f = ctx.format;
  if (!f.Use(kOptCheckSyntax)) return kSyntaxOk;
  // Empty lines and flow statements.
  if (line.empty()) return kSyntaxOk;
  for (std::string_view word : {"IF", "GOTO", "THEN", "WHILE", "END"})
    if (contains(line, word)) return kSyntaxOk;
  // Ignored lines.
  if (f.SyntaxActive(kWarnUseIgnore) && ctx.lexer.IsIgnoredLine(line)) return kSyntaxOk;

  const std::string head(line.substr(0, kHeadLength));
  // Comment characters that do not pair up.
  if (f.SyntaxActive(kWarnMismatchedComment) && commentMismatched(f, line))
    return warn(ctx, "Missmatched \"()\" in\r\n" + head);
  // The rest without the comment.
  const std::string rest = ctx.lexer.StripComment(line);
  if (rest.empty()) return kSyntaxOk;

  int result = kSyntaxOk;
  // The letter O inside a block: the empty-address, feed and G-code checks are then skipped.
  bool letterO = false;
  if (f.SyntaxActive(kWarnLetterO) && rest.find('O', 1) != std::string::npos) {
    if (f.IsOkuma() && contains(line, "CALL")) return kSyntaxOk;
    result = warn(ctx, "Letter O Not Allowed in\r\n" + head);
    letterO = true;
  }
  if (!letterO) {
    // Addresses without a value.
    if (f.SyntaxActive(kWarnNoValue)) {
      int r = checkNoValue(ctx, rest, line, head);
      if (r < 0) return result;
      if (r > 0) return std::max(result, r);
    }
    // Feed on G0, G codes outside the list.
    if (int r = checkGCodes(ctx, rest, head)) return std::max(result, r);
  }
  // Square brackets that do not pair up.
  if (f.SyntaxActive(kWarnMismatchedBrackets) && rest.find('[') != std::string::npos &&
      std::count(rest.begin(), rest.end(), '[') != std::count(rest.begin(), rest.end(), ']'))
    return std::max(result, warn(ctx, "Missmatched \"[]\" in\r\n" + head));
  // Letters given twice.
  if (f.SyntaxActive(kWarnDoubleAddresses)) {
    if (int r = checkDoubleAddresses(ctx, rest, head)) return std::max(result, r);
  }
  // M codes outside the list.
  if (f.SyntaxActive(kWarnMCodeRange) && rest.find('M') != std::string::npos &&
      !inCodeList(f.mCodes, ctx.lexer.AddressValue('M', rest, kModePlain)))
    return std::max(result, warn(ctx, "Bad M Code in\r\n" + head));
  // Macro calls of missing programs (menu check only).
  if (lineNumber > 0 && f.SyntaxActive(kWarnNoSubprogram)) {
    if (int r = checkSubprogram(ctx, slot, lineNumber, rest, line)) return std::max(result, r);
  }
  // Decimal points that do not fit the letter's format.
  if (f.SyntaxActive(kWarnDecimalPoint)) {
    if (int r = checkDecimalPoints(ctx, rest, line)) return std::max(result, r);
  }
  return result;
}

void InstallSyntaxCheck(Context& ctx) {
  ctx.lexer.SetSyntaxCheck([&ctx](std::string_view line) {
    const int result = CheckLine(ctx, WalkedSlot(ctx), 0, line);
    if (result == kSyntaxCancel) ctx.flags.abort = true;
    return result != kSyntaxOk;
  });
}

bool CheckTurretPairing(Context& ctx, int first, int last, int pairLine, const SyntaxLineObserver& observer) {
  const std::string other = ctx.lexer.StripComment(ctx.editors.GetLine(2, pairLine));
  if (!Lexer::HasAddress('P', other)) return false;
  bool warned = false;
  const double otherP = ctx.lexer.AddressValue('P', other, kModePlain);
  const double otherM = ctx.lexer.AddressValue('M', other, kModePlain);
  for (int n = first; n <= last; ++n) {
    std::string_view full = ctx.editors.GetLine(1, n);
    const std::string block = ctx.lexer.StripComment(full);
    if (!Lexer::HasAddress('P', block)) continue;
    if (ctx.lexer.AddressValue('P', block, kModePlain) != otherP) continue;
    if (ctx.lexer.AddressValue('M', block, kModePlain) == otherM) continue;
    if (observer) observer(n);
    warn(ctx, "M Numbers Do Not Match in\r\n" + std::string(full) + "\r\n" +
                  std::string(ctx.editors.GetLine(2, pairLine)));
    warned = true;
  }
  return warned;
}

bool CheckSyntaxCommand(Context& ctx, int slot, const SyntaxLineObserver& observer) {
  ctx.ui.SetCommand("CHECK SYNTAX");
  const LineRange range = ctx.editors.WorkRange(slot);
  bool warned = false;
  bool stopped = false;
  for (int n = std::max(1, range.first); n <= range.last; ++n) {
    if (ctx.ui.CheckEscape()) {
      stopped = true;
      break;
    }
    // The line is copied: a warning's answer may let events through that change the editor.
    const std::string line(ctx.editors.GetLine(slot, n));
    if (observer) observer(n);
    if (CheckLine(ctx, slot, n, line) != kSyntaxOk) warned = true;
  }
  if (!stopped && ctx.format.twinTurrets && ctx.format.IsOkuma()) {
    if (CheckTurretPairing(ctx, std::max(1, range.first), range.last, range.last + 1, observer)) warned = true;
  }
  ctx.editors.GoToLine(slot, range.last + 1);
  ctx.editors.SelectLines(slot, range.first, range.last);
  ctx.ui.ClearCommand();
  return warned;
}

}  // namespace varnek
