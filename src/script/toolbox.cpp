// Toolbox buttons: what an action text does, and the word merge into the current line.
#include "script/toolbox.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/context.h"
#include "ncedit/order_nc.h"
#include "ncedit/text_run.h"

namespace varnek {

ToolboxAction ToolboxActionOf(std::string_view text) {
  // An empty action text merges nothing useful but still counts as MergeWord.
  if (text.empty()) return ToolboxAction::MergeWord;
  switch (text[0]) {
    case '@':
      return ToolboxAction::Macro;
    case '~':
      return ToolboxAction::Statement;
    case '*':
      return ToolboxAction::HostScript;
    case '&':
      return ToolboxAction::ScriptFile;
    case '"':
      return ToolboxAction::AppendText;
    default:
      break;
  }
  // The first character is checked before ";", so "@a;b" is a Macro and not a selection
  // replacement.
  return text.find(';') != std::string_view::npos ? ToolboxAction::ReplaceSelection
                                                  : ToolboxAction::MergeWord;
}

namespace {

// The words of `letter` in the code: their start and end.
struct WordAt {
  // at is the index of the letter; end is where its value run stops.
  size_t at = 0, end = 0;
};

double valueOf(std::string_view code, const WordAt& w) {
  // The value text after the letter, read with atof: "G01" gives 1.
  return std::atof(std::string(code.substr(w.at + 1, w.end - w.at - 1)).c_str());
}

}  // namespace

std::string MergeToolboxWord(Context& ctx, std::string_view line, std::string_view word) {
  const char comment = ctx.format.commentChar;
  SplitLine split;
  SplitComment(line, comment, ctx.format.endCommentChar, split);
  if (!word.empty() && word[0] == comment) {
    // If the line has no comment, the comment word is appended to the whole line; otherwise it
    // replaces the old comment.
    std::string out = split.comment.empty() ? std::string(line) : split.code;
    return out + std::string(word);
  }
  std::string code = split.code;
  const char letter = word.empty() ? '\0' : word[0];
  std::vector<WordAt> found;
  if (IsUpperLetter(letter)) {
    for (size_t i = 0; i < code.size() && found.size() < 6; ++i) {
      // A letter counts only when it is not preceded by another upper-case letter. At most six
      // matches are collected.
      if (code[i] != letter || (i > 0 && IsUpperLetter(code[i - 1]))) continue;
      found.push_back({i, ValueRunEnd(code, i + 1, ValueChars::Word)});
    }
  }
  if (found.empty()) {
    // With no word of that letter, the new word is appended after a single blank.
    if (!code.empty() && code.back() != ' ') code += ' ';
    code += word;
  } else {
    WordAt target = found[0];
    if (letter == 'G') {
      const double now = std::atof(std::string(word.substr(1)).c_str());
      for (const WordAt& w : found) {
        const double old = valueOf(code, w);
        // For example, in "G90 G00 X1" the word "G01" skips G90 and replaces G00, because 0 turns
        // into 1, giving "G90 G01 X1". Without such a pair, the first G word is replaced.
        if ((old == 0 && now == 1) || (old == 1 && now == 0)) {
          target = w;
          break;
        }
      }
    }
    code.replace(target.at, target.end - target.at, word);
  }
  // The comment, if any, is put back after the changed code.
  return code + split.comment;
}

void ReplaceSelectionWithText(Context& ctx, int slot, std::string_view text) {
  TextBuffer* b = ctx.editors.Slot(slot);
  if (b == nullptr) return;
  b->BeginUndoGroup();
  int at = std::max(1, b->CaretLine());
  if (b->HasSelection()) {
    at = b->SelectionFirstLine();
    // Lines are deleted from the last to the first, so the numbers still to be deleted do not
    // shift.
    for (int n = b->SelectionLastLine(); n >= at; --n) b->DeleteLine(n);
  }
  size_t from = 0;
  for (int i = 0;; ++i) {
    const size_t semi = text.find(';', from);
    // Each ";" piece goes on the next line, clamped to one past the end. "a;b" becomes two lines,
    // and a trailing ";" adds an empty line.
    b->InsertLine(std::min(at + i, b->LineCount() + 1),
                  text.substr(from, semi == std::string_view::npos ? semi : semi - from));
    if (semi == std::string_view::npos) break;
    from = semi + 1;
  }
  b->EndUndoGroup();
}

void MergeToolboxWordIntoLine(Context& ctx, int slot, std::string_view word) {
  const int n = ctx.editors.CurrentLine(slot);
  // No valid current line means nothing is changed.
  if (n < 1 || n > ctx.editors.LineCount(slot)) return;
  const std::string merged = MergeToolboxWord(ctx, ctx.editors.GetLine(slot, n), word);
  TextBuffer* buffer = ctx.editors.Slot(slot);
  buffer->BeginUndoGroup();
  ctx.editors.ReplaceLine(slot, n, merged);
  // The words go into the format's address order as Order NC sorts them.
  ctx.editors.SelectLines(slot, n, n);
  OrderOptions options;
  options.order = ctx.format.addressOrder;
  OrderNc(ctx, slot, options);
  buffer->EndUndoGroup();
  // After ordering, the caret returns to the merged line.
  ctx.editors.GoToLine(slot, n);
}

}  // namespace varnek
