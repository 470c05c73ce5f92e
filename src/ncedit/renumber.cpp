// Renumbering of NC blocks.
#include "ncedit/renumber.h"

#include <charconv>
#include <cstdint>

#include "engine/context.h"
#include "ncedit/text_run.h"

namespace varnek {

namespace {

int32_t wrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void appendInteger(std::string& out, int32_t value) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

enum class Outcome { Skip, Keep, Rewritten };

// Inserts `letter` at the start of the code, after a leading "/".
void insertAtStart(std::string& code, char letter) {
  code.insert(code[0] == '/' ? 1 : 0, 1, letter);
}

// Keeps "NE" and "END" words (IF [#1 NE 2], END) from being taken for the N address: when their
// N is the first N of the line, an N goes in front. With existing address only such lines are
// not renumbered at all.
bool guardWordsWithN(std::string& code, bool existingOnly) {
  for (std::string_view word : {std::string_view("NE"), std::string_view("END")}) {
    const size_t at = code.find(word);
    if (at == std::string::npos) continue;
    if (existingOnly) return false;
    const size_t n = word[0] == 'N' ? at : at + 1;
    if (code.find('N') == n) insertAtStart(code, 'N');
  }
  return true;
}

// Builds the renumbered code part into `out`.
Outcome renumberCode(std::string& code, char letter, int32_t counter, const RenumberOptions& o, Lexer& lexer,
                     std::string& out) {
  out.clear();
  if (o.includeOBlocks && code[0] == 'O') {
    const size_t end = ValueRunEnd(code, 1, ValueChars::Word);
    out.push_back('O');
    appendInteger(out, counter);
    out.append(code, end, std::string::npos);
    return Outcome::Rewritten;
  }
  if (code[0] == '/' && code.find(letter) == std::string::npos) code.insert(1, 1, letter);
  if (letter == 'N' && !guardWordsWithN(code, o.existingAddressOnly)) return Outcome::Skip;
  const size_t at = code.find(letter);
  // Without the letter the number goes in front, and digits already there are taken as the old value.
  const size_t valueStart = at == std::string::npos ? 0 : at + 1;
  const size_t valueEnd = ValueRunEnd(code, valueStart, ValueChars::Word);
  if (at != std::string::npos) out.append(code, 0, at);
  out.push_back(letter);
  out += lexer.FormatForLetter(letter, counter);
  out.append(code, valueEnd, std::string::npos);
  return Outcome::Rewritten;
}

}  // namespace

int RenumberWrapLimit(int integerPlaces) {
  int places = integerPlaces < 1 ? 4 : (integerPlaces > 6 ? 6 : integerPlaces);
  int limit = 1;
  while (places-- > 0) limit *= 10;
  return limit;
}

void Renumber(Context& ctx, int slot, const RenumberOptions& o) {
  const char letter = o.address.empty() ? 'N' : o.address[0];
  ctx.ui.SetPrompt("Status: Renumber Blocks");
  TextRun run(ctx, slot);
  const char commentChar = ctx.format.commentChar;
  const int limit = RenumberWrapLimit(ctx.format.Letter('N').integerPlaces);
  int32_t counter = o.start;
  std::string rewritten;
  const LineRange range = run.range();
  for (int n = range.first; run.valid() && n <= range.last && !run.aborted(); ++n) {
    const std::string_view line = run.Line(n);
    if (!run.Ignored(line)) {
      SplitComment(line, commentChar, ctx.format.endCommentChar, run.split);
      std::string& code = run.split.code;
      const std::string& comment = run.split.comment;
      if (!comment.empty() && code.empty() && o.includeComments) code.assign(1, letter);
      bool skip = code.empty() || code[0] == '%' || code[0] == ' ' || code[0] == '$' || code[0] == ':';
      if (!skip && letter == 'N') {
        skip = (code[0] == 'O' && !o.includeOBlocks) || (code[0] == commentChar && !o.includeComments);
      }
      if (!skip && o.existingAddressOnly && code.find(letter) == std::string::npos) {
        if (!comment.empty()) run.Replace(n, code + comment);
        skip = true;
      }
      if (!skip && renumberCode(code, letter, counter, o, ctx.lexer, rewritten) == Outcome::Rewritten) {
        rewritten += comment;
        run.Replace(n, rewritten);
        counter = wrappingAdd(counter, o.increment);
        if (letter == 'N' && counter >= limit) counter = o.start;
      }
    }
    run.CheckEscape();
  }
  if (run.aborted())
    ctx.ui.SetPrompt("Status: Run Interupted.");
  else
    ctx.ui.ClearPrompt();
  run.SelectRange();
}

}  // namespace varnek
