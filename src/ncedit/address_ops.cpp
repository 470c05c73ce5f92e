// Address transformations: scale, shift, change, remove and switch the words of a letter.
#include "ncedit/address_ops.h"

#include <array>
#include <cmath>

#include "base/evaluator.h"
#include "engine/context.h"
#include "ncedit/text_run.h"

namespace varnek {

namespace {

// Rewrites the value of the first word of `letter` in `code` as fn(old value) into `out`
// (comment appended). False when the code has no such word, fn declines, or the value does not
// read as a number.
template <typename Fn>
bool rewriteFirstWord(const std::string& code, const std::string& comment, char letter, ValueChars set,
                      Lexer& lexer, Fn fn, std::string& out) {
  const size_t at = code.find(letter);
  if (at == std::string::npos) return false;
  const size_t end = ValueRunEnd(code, at + 1, set);
  double value = 0.0;
  if (!ReadLetterValue(lexer, letter, std::string_view(code).substr(at + 1, end - at - 1), value))
    return false;
  double result = 0.0;
  if (!fn(value, result) || !std::isfinite(result)) return false;
  out.assign(code, 0, at + 1);
  out += lexer.FormatForLetter(letter, result);
  out.append(code, end, std::string::npos);
  out += comment;
  return true;
}

// Deletes a "-" directly after position `at`, or inserts one there.
void reverseSignAfter(std::string& text, size_t at) {
  if (at < text.size() && text[at] == '-')
    text.erase(at, 1);
  else
    text.insert(at, 1, '-');
}

double evaluateOrZero(std::string_view text) {
  const EvalResult r = EvaluateCompact(text);
  return r.ok() ? r.value : 0.0;
}

}  // namespace

// A factor of 0 or a non-finite factor rewrites no line, but the range is still selected.
void Scale(Context& ctx, int slot, char letter, double factor) {
  TextRun run(ctx, slot);
  if (factor != 0.0 && std::isfinite(factor)) {
    run.ForEachSplitLine([&](int n, std::string_view line) {
      // Lines without the letter return before the blanks are removed, so they keep their spacing.
      if (line.find(letter) == std::string_view::npos) return;
      std::string& code = run.split.code;
      // The blanks are removed from the split code in place. If the rewrite then declines, Replace
      // is not called and the editor line stays as it was.
      std::erase(code, ' ');
      auto times = [factor](double v, double& r) {
        r = v * factor;
        return true;
      };
      if (rewriteFirstWord(code, run.split.comment, letter, ValueChars::Spaced, ctx.lexer, times, run.work))
        run.Replace(n, run.work);
    });
  }
  run.SelectRange();
}

void Shift(Context& ctx, int slot, char letter, double amount) {
  TextRun run(ctx, slot);
  if (amount != 0.0 && std::isfinite(amount)) {
    run.ForEachSplitLine([&](int n, std::string_view) {
      const std::string& code = run.split.code;
      // A code part that still holds the comment character is left untouched.
      if (code.find(ctx.format.commentChar) != std::string::npos) return;
      auto plus = [amount](double v, double& r) {
        r = v + amount;
        return true;
      };
      if (rewriteFirstWord(code, run.split.comment, letter, ValueChars::Spaced, ctx.lexer, plus, run.work))
        run.Replace(n, run.work);
    });
  }
  run.SelectRange();
}

// Markers are applied in the order '<', '>', '*', so a later one overrides an earlier one. For
// example, "X<5" gives Less, letter X, old value 5.
bool ParseChangeValue(std::string_view find, std::string_view changeTo, ChangeValueRule& rule) {
  if (find.empty() || changeTo.empty()) return false;
  std::string text(find);
  rule.mode = ChangeMode::Equal;
  if (const size_t at = text.find('<'); at != std::string::npos) {
    text.erase(at, 1);
    rule.mode = ChangeMode::Less;
  }
  if (const size_t at = text.find('>'); at != std::string::npos) {
    text.erase(at, 1);
    rule.mode = ChangeMode::Greater;
  }
  // '*' counts only in the second position, once '<' and '>' are gone. With Any the old value is
  // never compared.
  if (text.size() > 1 && text[1] == '*') {
    text.erase(1, 1);
    rule.mode = ChangeMode::Any;
  }
  if (text.empty() || !IsUpperLetter(text[0])) return false;
  rule.letter = text[0];
  rule.oldValue = evaluateOrZero(std::string_view(text).substr(1));
  // Any leading letter is dropped, not only the find letter, so "Y3" gives a new value of 3.
  if (IsUpperLetter(changeTo[0])) changeTo.remove_prefix(1);
  rule.newValue = evaluateOrZero(changeTo);
  return true;
}

namespace {

// The change of one split line: false when the line keeps its text.
bool changeSplitLine(Context& ctx, const SplitLine& split, const ChangeValueRule& rule, std::string& out) {
  if (split.code.find(ctx.format.commentChar) != std::string::npos) return false;
  // r is always the new value; the returned condition decides whether rewriteFirstWord uses it.
  auto change = [&rule](double v, double& r) {
    r = rule.newValue;
    switch (rule.mode) {
      case ChangeMode::Equal:
        return v == rule.oldValue;
      case ChangeMode::Any:
        return true;
      case ChangeMode::Less:
        return v < rule.oldValue;
      case ChangeMode::Greater:
        return v > rule.oldValue;
    }
    return false;
  };
  // Signed characters bound the value here, while Scale and Shift use Spaced.
  return rewriteFirstWord(split.code, split.comment, rule.letter, ValueChars::Signed, ctx.lexer, change, out);
}

}  // namespace

void ChangeValue(Context& ctx, int slot, const ChangeValueRule& rule) {
  TextRun run(ctx, slot);
  run.ForEachSplitLine([&](int n, std::string_view) {
    if (changeSplitLine(ctx, run.split, rule, run.work)) run.Replace(n, run.work);
  });
  // Unlike the other operations, ChangeValue clears the prompt instead of selecting the range.
  ctx.ui.ClearPrompt();
}

bool ChangeValueInText(Context& ctx, std::string_view text, const ChangeValueRule& rule, std::string& out) {
  SplitLine split;
  // The text is split with the same comment characters as editor lines, so script strings follow
  // the same rules.
  SplitComment(text, ctx.format.commentChar, ctx.format.endCommentChar, split);
  return changeSplitLine(ctx, split, rule, out);
}

std::string RemoveAddressQuestion(char letter, std::string_view line) {
  std::string q = "Remove Address ";
  q.push_back(letter);
  q += " in\r\n";
  q += line;
  q += " ?";
  return q;
}

bool RemoveAddress(Context& ctx, int slot, char letter, const ConfirmRemoval& confirm) {
  TextRun run(ctx, slot);
  const char commentChar = ctx.format.commentChar;
  bool cancelled = false;
  run.ForEachSplitLine([&](int n, std::string_view line) {
    if (cancelled) return;
    std::string& code = run.split.code;
    // With the comment character as the letter, the line is replaced by its code part alone, which
    // drops the split-off comment.
    if (letter == commentChar) {
      run.Replace(n, code);
      return;
    }
    if (code.find(commentChar) != std::string::npos || code.find(letter) == std::string::npos) return;
    // An N inside "END" or "NE" is not an address, so such lines are skipped unless the line
    // begins with N or /N.
    if (letter == 'N' && (code.find("END") != std::string::npos || code.find("NE") != std::string::npos) &&
        !code.starts_with("N") && !code.starts_with("/N"))
      return;
    if (confirm) {
      // The line is selected before asking, so the question refers to visible text.
      ctx.editors.SelectLines(slot, n, n);
      const ConfirmAnswer answer = confirm(RemoveAddressQuestion(letter, line));
      if (answer == ConfirmAnswer::Cancel) {
        cancelled = true;
        // Setting the abort flag tells later steps of the command to stop as well. The range is
        // then left unselected.
        ctx.flags.abort = true;
        return;
      }
      if (answer == ConfirmAnswer::No) return;
    }
    // The comment is appended before the search. The code part comes first, so find still lands on
    // the word there, never inside the comment.
    code += run.split.comment;
    const size_t at = code.find(letter);
    // The erasure runs from the letter through the end of its Word value run.
    code.erase(at, ValueRunEnd(code, at + 1, ValueChars::Word) - at);
    run.Replace(n, code);
  });
  if (!cancelled) run.SelectRange();
  return !cancelled;
}

void SwitchAddress(Context& ctx, int slot, char first, char second, bool reverseFirst, bool reverseSecond) {
  TextRun run(ctx, slot);
  // A '\0' or blank letter means the letter was not given.
  if (first != '\0' && second != '\0' && first != ' ' && second != ' ') {
    run.ForEachSplitLine([&](int n, std::string_view) {
      std::string& code = run.split.code;
      if (code.find(ctx.format.commentChar) != std::string::npos) return;
      const size_t p = code.find(first);
      const size_t q = code.find(second);
      if (p != std::string::npos && q != std::string::npos) {
        // Swapping only the letters moves each value under the other letter: "X1Y2" with first X
        // and second Y becomes "Y1X2".
        code[p] = second;
        code[q] = first;
        // The value that now follows the first letter starts at q+1.
        if (reverseFirst) reverseSignAfter(code, q + 1);
        // The first "second" letter of the changed text stands where the first letter was.
        if (reverseSecond) reverseSignAfter(code, code.find(second) + 1);
      } else if (p != std::string::npos) {
        code[p] = second;
        if (reverseFirst) reverseSignAfter(code, p + 1);
      }
      code += run.split.comment;
      run.Replace(n, code);
    });
  }
  run.SelectRange();
}

bool SwitchAxis(Context& ctx, int slot, const AxisSwitch& axes) {
  // Duplicates are rejected before the TextRun is made, so no undo step is started.
  if (axes.x == axes.y || axes.x == axes.z || axes.y == axes.z) {
    ctx.ui.Inform(kDuplicateAxes);
    return false;
  }
  const std::array<char, 3> from{'X', 'Y', 'Z'};
  const std::array<char, 3> to{axes.x, axes.y, axes.z};
  const std::array<bool, 3> reverse{axes.reverseX, axes.reverseY, axes.reverseZ};
  TextRun run(ctx, slot);
  run.ForEachSplitLine([&](int n, std::string_view) {
    const std::string& code = run.split.code;
    if (code.find(ctx.format.commentChar) != std::string::npos) return;
    // The first word of every moving axis is found before any letter changes, so X to Y and Y to
    // X do not meet; then the text is rebuilt with the new letters in one pass.
    std::array<size_t, 3> at{};
    bool any = false;
    for (size_t a = 0; a < 3; ++a) {
      // An axis mapped to itself keeps npos, so its word and sign pass through unchanged.
      at[a] = to[a] == from[a] ? std::string::npos : code.find(from[a]);
      any = any || at[a] != std::string::npos;
    }
    if (!any) return;
    std::string& out = run.work;
    out.clear();
    // Each character is copied, except that a recorded axis position gets its new letter. For
    // example, "X-5Y3" with X to Y reversed and Y to X becomes "Y5X3".
    for (size_t i = 0; i < code.size(); ++i) {
      size_t axis = 3;
      for (size_t a = 0; a < 3; ++a)
        if (at[a] == i) axis = a;
      if (axis == 3) {
        out.push_back(code[i]);
        continue;
      }
      out.push_back(to[axis]);
      if (!reverse[axis]) continue;
      // Reversal drops an existing '-' or adds one after the new letter.
      if (i + 1 < code.size() && code[i + 1] == '-')
        ++i;  // the sign goes
      else
        out.push_back('-');
    }
    out += run.split.comment;
    run.Replace(n, out);
  });
  run.SelectRange();
  return true;
}

}  // namespace varnek
