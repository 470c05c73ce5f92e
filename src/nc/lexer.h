#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/run_flags.h"
#include "base/ui.h"
#include "format/machine_format.h"
#include "nc/block.h"
#include "nc/variables.h"

namespace varnek {

// The kind of one program line, decided by ClassifyBlock.
enum class BlockKind {
  Empty,
  Skip,            // ignored by the ignore lists
  BlockDelete,     // starts with "/"
  Normal,
  BlockWithComment,
  CommentOnly,
  Directive,       // a comment directive; which one is in BlockClass::directive
  Goto,
  IfThen,
  While,
  End,
  Assignment,
  VariableBlock,
  DataSetting,     // G10
};

// The comment directives that ClassifyBlock can report.
enum class Directive {
  None, TRS, TRZ, TRY, TRX, TRD, TL, TM, TOF, TIB, TIE, TW, TC, TSP, TBT, TBF, TXT, APT, TTM,
  TOR, TSW, TG, CDL, TMC, TMO, TPC, TAR, TAS, TES, TPR, TS,
};

struct BlockClass {
  BlockKind kind = BlockKind::Empty;
  Directive directive = Directive::None;  // set for directive lines (also when flow checks changed the kind)
};

// Address value reading modes.
enum AddressMode : int { kModePlain = 0, kModeCoordinate = 1, kModeVariable = 4 };

// Reads NC lines the way the current machine format says: comments, ignored lines, block kinds,
// address values, and numbers written in each letter's format. Holds the table of the 42 comment
// directives, rebuilt by RebuildDirectives when a machine format is loaded.
class Lexer {
public:
  Lexer(const MachineFormat& format, const VariableStore& variables, Ui& ui, RunFlags& flags);

  // Rebuilds the comment directive table from the current comment start character.
  void RebuildDirectives();
  // The 42 directive texts: comment start + keyword ("(TL ").
  const std::array<std::string, 42>& directiveTable() const { return m_directives; }

  // Syntax check hook that ClassifyBlock runs on a line that is neither ignored nor block-deleted,
  // before it looks at comments; returns true when it reported a problem.
  using SyntaxCheck = std::function<bool(std::string_view line)>;
  void SetSyntaxCheck(SyntaxCheck check) { m_syntaxCheck = std::move(check); }

  // The line without everything from its first comment start to its last comment end
  // (or to the end of the line when no comment end follows).
  std::string StripComment(std::string_view line) const;
  // The same into out, reusing its storage (no allocation once out is large enough).
  void StripComment(std::string_view line, std::string& out) const;
  // The comment of a line from its first start through its first end, delimiters included;
  // the whole line when there is no such comment.
  std::string CommentText(std::string_view line) const;
  // The line without its first complete (or unclosed) comment.
  std::string RemoveFirstComment(std::string_view line) const;
  // True when "Check Syntax" and "Use Ignore" are on and the ignore lists match the line.
  bool IsIgnoredLine(std::string_view line) const;
  // May rewrite `line` (comment removed) as the classification says.
  BlockClass ClassifyBlock(std::string& line, bool actOnDirectives);
  static bool HasAddress(char letter, std::string_view line);
  bool HasAddress(std::string_view address, std::string_view line) const;

  // The number after `address` (a letter, "=", ":" or a text such as "TPR") in `line`.
  double AddressValue(std::string_view address, std::string_view line, int mode);
  double AddressValue(char letter, std::string_view line, int mode) {
    return AddressValue(std::string_view(&letter, 1), line, mode);
  }

  // The value of the letter's first word in a block record, read as AddressValue(letter,
  // block.text(), mode) reads it; a plain number is read once and kept in the record.
  double WordValue(Block& block, char letter, int mode);

  // Reads a number written in the letter's format (copy 1), implied decimals included.
  double ParseFormatted(char letter, std::string_view text);
  // Writes a number in the letter's format from copy 1 or 2; the plain form outside "A".."Z".
  std::string FormatForLetter(char letter, double value, int copy = 1) const;
  // Every variable reference (prefix + digits) replaced by the variable's value text.
  std::string SubstituteVariables(std::string_view text) const;
  // The same into buf (no allocation); the text is cut at size - 1 characters, and *truncated
  // (when given) tells whether that happened. Returns the length written.
  size_t SubstituteVariablesTo(std::string_view text, char* buf, size_t size, bool* truncated = nullptr) const;

private:
  // A value read as a plain number: the number before implied decimals, and whether it had a point.
  struct PlainValue {
    bool read = false;
    double number = 0.0;
    bool point = false;
  };
  // The value at the start of `rest` (the text after `address` in `line`), with AddressValue's
  // messages; `plain`, when given, is told whether the value was a plain number.
  double readValue(std::string_view address, std::string_view line, std::string_view rest, int mode,
                   PlainValue* plain);
  // A coordinate written without a point in a letter with implied decimals, scaled.
  double impliedDecimals(char letter, double number, bool point, int mode) const;
  // Asks a warning unless warnings are suppressed; Cancel sets the abort flag.
  WarningAnswer askWarning(std::string_view text);
  // The first comment start and the end of the comment StripComment removes: [start, end).
  bool stripRange(std::string_view line, size_t& start, size_t& end) const;
  // The first comment start and the first comment end (or the last character): [start, end).
  bool firstCommentRange(std::string_view line, size_t& start, size_t& end) const;
  // The bracketed value at the start of rest, ready for the evaluator, written into buf.
  std::string_view bracketValue(std::string_view rest, char* buf, size_t size) const;
  Directive findDirective(std::string_view line, bool& otherTr) const;
  BlockKind flowKind(std::string_view text, BlockKind found) const;

  const MachineFormat& m_format;
  const VariableStore& m_variables;
  Ui& m_ui;
  RunFlags& m_flags;
  std::array<std::string, 42> m_directives;
  SyntaxCheck m_syntaxCheck;
};

}  // namespace varnek
