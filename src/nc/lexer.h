#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/run_flags.h"
#include "base/ui.h"
#include "format/machine_format.h"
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

  // Syntax check hook run by ClassifyBlock (step 4); returns true when it reported a problem.
  using SyntaxCheck = std::function<bool(std::string_view line)>;
  void SetSyntaxCheck(SyntaxCheck check) { m_syntaxCheck = std::move(check); }

  std::string StripComment(std::string_view line) const;
  std::string CommentText(std::string_view line) const;
  std::string RemoveFirstComment(std::string_view line) const;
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

  double ParseFormatted(char letter, std::string_view text);
  std::string FormatForLetter(char letter, double value, int copy = 1) const;
  std::string SubstituteVariables(std::string_view text) const;

private:
  const MachineFormat& m_format;
  const VariableStore& m_variables;
  Ui& m_ui;
  RunFlags& m_flags;
  std::array<std::string, 42> m_directives;
  SyntaxCheck m_syntaxCheck;
};

}  // namespace varnek
