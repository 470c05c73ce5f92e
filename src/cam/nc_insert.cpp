// NC output of the tool-path commands into the editor.
#include "cam/nc_insert.h"

#include "base/text_buffer.h"
#include "cam/nc_words.h"
#include "engine/context.h"
#include "ncedit/text_run.h"

namespace varnek {

namespace {

// Makes the changes of one insert a single undo step.
class UndoStep {
public:
  // Every edit of one insert is bracketed between BeginUndoGroup and EndUndoGroup, and the
  // destructor closes the group on each return path. A null buffer makes both ends do nothing.
  explicit UndoStep(TextBuffer* b) : m_buffer(b) {
    if (m_buffer) m_buffer->BeginUndoGroup();
  }
  ~UndoStep() {
    if (m_buffer) m_buffer->EndUndoGroup();
  }
  // Copying is deleted so that one group is never closed twice.
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

private:
  TextBuffer* m_buffer;
};

// Gives the index where the comment begins, or the whole length when the line has none. A comment
// character of '\0' means the format has no comments. Example: "G1X5;c" with ';' gives 4.
size_t codeEnd(std::string_view line, char commentChar) {
  const size_t at = commentChar == '\0' ? std::string_view::npos : line.find(commentChar);
  return at == std::string_view::npos ? line.size() : at;
}

// The value text of the first word of `letter` in the code part; empty when there is none.
bool findWord(std::string_view code, char letter, size_t& at, size_t& end) {
  // Only the first occurrence of the letter counts, and the word spans [at, end), with its value
  // from at + 1.
  at = code.find(letter);
  if (at == std::string_view::npos) return false;
  end = ValueRunEnd(code, at + 1, ValueChars::Signed);
  return true;
}

// The words of the position that a button writes.
std::string wordsFor(const CamWords& words, const Point2& p, char letter) {
  // Goes through Machine(), so on a lathe the X word is a diameter or negated as the format asks.
  // Any letter other than X or Y writes Z.
  const MachinePosition m = words.Machine(p);
  switch (letter) {
    case 'X':
      return words.Word('X', m.x);
    case 'Y':
      return words.Word('Y', m.y);
    default:
      return words.Word('Z', m.z);
  }
}

std::string_view lettersOf(InsertWord what) {
  switch (what) {
    case InsertWord::X:
      return "X";
    case InsertWord::Y:
      return "Y";
    case InsertWord::Z:
      return "Z";
    case InsertWord::XY:
      return "XY";
    case InsertWord::XZ:
      return "XZ";
    // Arc has no letters, because Insert Arc is handled by arcLine.
    case InsertWord::Arc:
      break;
  }
  return {};
}

// Insert Arc on one line: the move's block between the line's own N and F words.
std::string arcLine(Lexer& lexer, std::string_view line, const LastCamMove& last, char commentChar) {
  // Only the code part is searched, and the output is built from N, the move's text and F alone,
  // so the line's comment is not carried over.
  const std::string_view code = line.substr(0, codeEnd(line, commentChar));
  std::string out;
  size_t at = 0, end = 0;
  double value = 0.0;
  // The N and F values are reread and written in their letter's format; a word whose value cannot
  // be read is left out.
  if (findWord(code, 'N', at, end) && ReadLetterValue(lexer, 'N', code.substr(at + 1, end - at - 1), value))
    out = "N" + lexer.FormatForLetter('N', value);
  out += last.text;
  if (findWord(code, 'F', at, end) && ReadLetterValue(lexer, 'F', code.substr(at + 1, end - at - 1), value))
    out += "F" + lexer.FormatForLetter('F', value);
  return out;
}

}  // namespace

std::string SetWordInLine(std::string_view line, std::string_view word, char commentChar) {
  // An empty word returns the line unchanged; word[0] below needs at least one character.
  if (word.empty()) return std::string(line);
  const size_t split = codeEnd(line, commentChar);
  const std::string_view code = line.substr(0, split);
  std::string out;
  size_t at = 0, end = 0;
  // The old word and its value text are replaced in place, so the words around it keep their
  // order. When the letter is absent, the word goes at the end of the code part, before the
  // comment.
  if (findWord(code, word[0], at, end)) {
    out.assign(code.substr(0, at));
    out += word;
    out += code.substr(end);
  } else {
    out.assign(code);
    out += word;
  }
  out += line.substr(split);
  return out;
}

bool InsertLastMove(Context& ctx, int slot, InsertWord what, const LastCamMove& last, bool asNewLine) {
  TextBuffer* b = ctx.editors.Slot(slot);
  if (b == nullptr || !last.valid) return false;
  UndoStep step(b);
  const CamWords words(ctx.lexer, ctx.format);
  const char comment = ctx.format.commentChar;
  if (asNewLine) {
    // For the X/Y and X/Z inserts, the line at the caret is replaced by the G1 word, so the
    // coordinates set below follow it.
    ctx.editors.OpenLineAfterCurrent(slot);
    if (what == InsertWord::XY || what == InsertWord::XZ)
      ctx.editors.ReplaceLine(slot, b->CaretLine(), words.Word('G', 1));
  }
  // An empty buffer gets one line so that GetLine has a line to read.
  if (b->LineCount() == 0) ctx.editors.AppendLine(slot, {});
  // The caret line is clamped into 1..LineCount.
  const int n = std::max(1, std::min(b->CaretLine(), b->LineCount()));
  std::string line(b->GetLine(n));
  if (what == InsertWord::Arc) {
    line = arcLine(ctx.lexer, line, last, comment);
  } else {
    // Letters are applied one after another on the same line: XY sets X, then Y.
    for (char letter : lettersOf(what))
      line = SetWordInLine(line, wordsFor(words, last.position, letter), comment);
  }
  ctx.editors.ReplaceLine(slot, n, line);
  return true;
}

bool AutoInsertMove(Context& ctx, int slot, const LastCamMove& last) {
  TextBuffer* b = ctx.editors.Slot(slot);
  if (b == nullptr || !last.valid) return false;
  UndoStep step(b);
  const CamWords words(ctx.lexer, ctx.format);
  // An arc move already holds its whole G2/G3 block, so it is inserted as it stands.
  if (last.arc) {
    ctx.editors.InsertAfterCurrent(slot, last.text);
    return true;
  }
  ctx.editors.InsertAfterCurrent(slot, words.Word('G', 1));
  // The G1 line is inserted first; the coordinates are then set into the caret line with asNewLine
  // false, so no second line is opened.
  const InsertWord what = words.lathe() ? InsertWord::XZ : InsertWord::XY;
  return InsertLastMove(ctx, slot, what, last, false);
}

std::vector<std::string> TidyContour(const std::vector<std::string>& blocks, const Lexer& lexer) {
  std::vector<std::string> out;
  for (const std::string& block : blocks)
    if (block != "G1" && block != "G01") out.push_back(block);
  // Example: a first block "X1Z2" becomes "G" fmt(G, 0) "X1Z2"; a first block "G0X1Y2" stays as it
  // is.
  if (!out.empty() && !Lexer::HasAddress('G', out.front()))
    out.front() = "G" + lexer.FormatForLetter('G', 0) + out.front();
  return out;
}

bool InsertContourText(Context& ctx, int slot, const std::vector<std::string>& blocks) {
  TextBuffer* b = ctx.editors.Slot(slot);
  const std::vector<std::string> lines = TidyContour(blocks, ctx.lexer);
  if (b == nullptr || lines.empty()) return false;
  UndoStep step(b);
  // Inserted bottom up before the cursor line, so that they read top down.
  ctx.editors.InsertBeforeCurrent(slot, {});
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) ctx.editors.InsertBeforeCurrent(slot, *it);
  // Moves the caret past the inserted blocks plus the empty line.
  ctx.editors.GoToLine(slot, b->CaretLine() + static_cast<int>(lines.size()) + 1);
  return true;
}

}  // namespace varnek
