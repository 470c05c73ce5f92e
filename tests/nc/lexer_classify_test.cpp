// Block classification and the comment directive table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "lexer_test_support.h"
#include "nc/lexer.h"

namespace varnek {
namespace {

// Keywords in the order the directive table holds them, without the comment start that the table
// puts in front. "TR" and "TPR" are the only ones without a trailing blank, so any text may follow
// them.
const char* const kKeywords[42] = {
    "TRS ", "TRZ ", "TRY ", "TRX ", "TRD ", "TL ",  "TM ",  "TOF ", "TIB ",  "TIE ", "TW ",
    "TC ",  "TSP ", "TBT ", "TBF ", "TXT ", "TTM ", "TS ",  "TDT ", "TR",    "APT ", "TRT ",
    "TRO ", "TOR ", "TSW ", "TG ",  "CDL ", "TMC ", "TMO ", "TPB ", "TPI ",  "TPM ", "PCDL ",
    "TPT ", "TPC ", "TAR ", "TAS ", "TMR ", "TPD ", "TPL ", "TES ", "TPR",
};

// The table is held by reference, so the checks after RebuildDirectives see the rebuilt entries
// through the same reference.
TEST(LexerDirectives, TableFollowsTheCommentStart) {
  LexerSetup s;
  const auto& table = s.lexer.directiveTable();
  for (int i = 0; i < 42; ++i) EXPECT_EQ(table[i], std::string("(") + kKeywords[i]) << i;

  // Setting commentChar alone does not touch the table. Only RebuildDirectives puts the new start
  // in front of each keyword.
  s.format.commentChar = '[';
  EXPECT_EQ(table[5], "(TL ");  // unchanged until the table is rebuilt
  s.lexer.RebuildDirectives();
  for (int i = 0; i < 42; ++i) EXPECT_EQ(table[i], std::string("[") + kKeywords[i]) << i;

  std::string line = "[TL 5]";
  // "[TL 5]" is found only because ClassifyBlock matches against the rebuilt table rather than a
  // fixed "(".
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).directive, Directive::TL);
}

// These are the 30 keywords ClassifyBlock looks for. Each is wrapped as "N10 (<keyword>1)", so the
// match does not depend on the comment being at the start of the line.
TEST(LexerDirectives, EveryTestedKeywordGivesItsDirective) {
  struct Case {
    const char* keyword;
    Directive directive;
  };
  const Case cases[] = {
      {"TRS ", Directive::TRS}, {"TRZ ", Directive::TRZ}, {"TRY ", Directive::TRY}, {"TRX ", Directive::TRX},
      {"TRD ", Directive::TRD}, {"TL ", Directive::TL},   {"TM ", Directive::TM},   {"TOF ", Directive::TOF},
      {"TIB ", Directive::TIB}, {"TIE ", Directive::TIE}, {"TW ", Directive::TW},   {"TC ", Directive::TC},
      {"TSP ", Directive::TSP}, {"TBT ", Directive::TBT}, {"TBF ", Directive::TBF}, {"TXT ", Directive::TXT},
      {"APT ", Directive::APT}, {"TTM ", Directive::TTM}, {"TOR ", Directive::TOR}, {"TSW ", Directive::TSW},
      {"TG ", Directive::TG},   {"CDL ", Directive::CDL}, {"TMC ", Directive::TMC}, {"TMO ", Directive::TMO},
      {"TPC ", Directive::TPC}, {"TAR ", Directive::TAR}, {"TAS ", Directive::TAS}, {"TES ", Directive::TES},
      {"TPR", Directive::TPR},  {"TS ", Directive::TS},
  };
  // One setup serves every case, so a classification must leave nothing behind that changes the
  // next line's result.
  LexerSetup s;
  for (const auto& c : cases) {
    std::string line = std::string("N10 (") + c.keyword + "1)";
    const std::string before = line;
    // ClassifyBlock takes the line by reference and may rewrite it, so the original is copied into
    // `before` for comparison.
    BlockClass k = s.lexer.ClassifyBlock(line, true);
    EXPECT_EQ(k.kind, BlockKind::Directive) << before;
    EXPECT_EQ(k.directive, c.directive) << before;
    EXPECT_EQ(line, before) << "a directive line keeps its text";
  }
}

// The nine remaining keywords are in the table but never tested. Their lines fall through to the
// comment rules, come out CommentOnly and are cleared to "".
TEST(LexerDirectives, KeywordsThatAreNotTestedAreComments) {
  for (const char* keyword : {"TDT ", "TPB ", "TPI ", "TPM ", "PCDL ", "TPT ", "TMR ", "TPD ", "TPL "}) {
    LexerSetup s;
    std::string line = std::string("(") + keyword + "1)";
    BlockClass k = s.lexer.ClassifyBlock(line, true);
    EXPECT_EQ(k.kind, BlockKind::CommentOnly) << keyword;
    EXPECT_EQ(k.directive, Directive::None) << keyword;
    EXPECT_EQ(line, "");
  }
}

// When a line holds two directives, the fixed test order decides which one wins, not their
// position in the line. For example, in "(TS 1)(TL 2)" TL wins because it is tested first.
TEST(LexerDirectives, OrderDecides) {
  struct Case {
    const char* line;
    BlockKind kind;
    Directive directive;
  };
  const Case cases[] = {
      {"(TS 1)(TL 2)", BlockKind::Directive, Directive::TL},     // TL is tested before TS
      {"(TPR 5)(TES )", BlockKind::Directive, Directive::TES},   // TES before TPR
      {"(TL 1)(TRX 2)", BlockKind::Directive, Directive::TRX},   // the TR group before TL
      {"(TRX 1)(TRS 2)", BlockKind::Directive, Directive::TRS},  // TRS first of all
      {"(TRD 1)(TRZ 2)", BlockKind::Directive, Directive::TRZ},  // TRZ before TRD
      // Any other comment start followed by "TR" is a normal block and nothing else is tested.
      {"(TL 1)(TRT 2)", BlockKind::Normal, Directive::None},
      {"(TRO 1)", BlockKind::Normal, Directive::None},
      {"(TR)", BlockKind::Normal, Directive::None},
      {"(TRACE) GOTO 5", BlockKind::Normal, Directive::None},
      // Keywords need their blank.
      {"(TLX 1)", BlockKind::CommentOnly, Directive::None},
      {"TL 1 (X)", BlockKind::BlockWithComment, Directive::None},  // keyword without comment start
      {"G01 X1 (TM 5)", BlockKind::Directive, Directive::TM},      // anywhere in the line
  };
  for (const auto& c : cases) {
    LexerSetup s;
    // Subprograms are on so that "GOTO" would count as a flow statement, which shows that a "TR"
    // start still makes "(TRACE) GOTO 5" a plain Normal block.
    s.format.use[kOptSubprograms] = true;
    std::string line = c.line;
    BlockClass k = s.lexer.ClassifyBlock(line, true);
    EXPECT_EQ(k.kind, c.kind) << c.line;
    EXPECT_EQ(k.directive, c.directive) << c.line;
  }
}

TEST(LexerDirectives, PositionDirectivesKeepTheFlowChecks) {
  LexerSetup s;
  s.format.use[kOptSubprograms] = true;
  std::string line = "(TRX 1) #1=2";
  BlockClass k = s.lexer.ClassifyBlock(line, true);
  EXPECT_EQ(k.kind, BlockKind::Assignment);
  EXPECT_EQ(k.directive, Directive::TRX);
  EXPECT_EQ(line, "(TRX 1) #1=2");

  line = "(TRZ 1) GOTO 5";
  k = s.lexer.ClassifyBlock(line, true);
  EXPECT_EQ(k.kind, BlockKind::Goto);
  EXPECT_EQ(k.directive, Directive::TRZ);

  // Other directives end the classification.
  line = "(TL 1) #1=2";
  k = s.lexer.ClassifyBlock(line, true);
  EXPECT_EQ(k.kind, BlockKind::Directive);
  EXPECT_EQ(k.directive, Directive::TL);
}

// A case for the kind table. `after` is the text ClassifyBlock leaves in the line, which has its
// comments removed only when directives are acted on.
struct KindCase {
  const char* line;
  bool actOnDirectives;
  bool subprograms;
  CodeFormat codeFormat;
  BlockKind kind;
  const char* after;  // the line after classification
};

// Between the two code formats, Okuma turns IF-THEN into Assignment, WHILE into VariableBlock and
// G10 into Normal. With subprograms off, GOTO and END1 stay Normal, and IF-GOTO becomes
// VariableBlock because of its "#".
TEST(LexerClassify, Kinds) {
  constexpr CodeFormat kFanuc = CodeFormat::Fanuc;
  constexpr CodeFormat kOkuma = CodeFormat::Okuma;
  const KindCase cases[] = {
      {"", true, true, kFanuc, BlockKind::Empty, ""},
      {"/G01 X1 (TL 5)", true, true, kFanuc, BlockKind::BlockDelete, "/G01 X1 (TL 5)"},
      {"G01 X1.2345 Y-2.5", true, true, kFanuc, BlockKind::Normal, "G01 X1.2345 Y-2.5"},
      {"G01 X1 (A)", true, false, kFanuc, BlockKind::BlockWithComment, "G01 X1 "},
      {"(A) G01 X1", true, false, kFanuc, BlockKind::BlockWithComment, " G01 X1"},
      // The first ")" is not the last character.
      {"(ABC) ", true, false, kFanuc, BlockKind::BlockWithComment, " "},
      {"(ABC", true, false, kFanuc, BlockKind::BlockWithComment, ""},     // no comment end
      {"(A)(B)", true, false, kFanuc, BlockKind::BlockWithComment, ""},
      {"(ABC)", true, false, kFanuc, BlockKind::CommentOnly, ""},
      // Comments kept when directives are not acted on.
      {"G01 X1 (A)", false, false, kFanuc, BlockKind::Normal, "G01 X1 (A)"},
      {"(TL 1)", false, false, kFanuc, BlockKind::Normal, "(TL 1)"},
      {"M30 (END)", false, true, kFanuc, BlockKind::End, "M30 (END)"},
      {"M30 (END)", true, true, kFanuc, BlockKind::BlockWithComment, "M30 "},
      // Flow statements.
      {"GOTO 10", true, true, kFanuc, BlockKind::Goto, "GOTO 10"},
      {"GOTO 10", true, false, kFanuc, BlockKind::Normal, "GOTO 10"},
      {"IF [#1 GT 2] GOTO 10", true, true, kFanuc, BlockKind::Goto, "IF [#1 GT 2] GOTO 10"},
      {"IF [#1 GT 2] GOTO 10", true, false, kFanuc, BlockKind::VariableBlock, "IF [#1 GT 2] GOTO 10"},
      {"IF [#1 EQ 1] THEN #2=5", true, true, kFanuc, BlockKind::IfThen, "IF [#1 EQ 1] THEN #2=5"},
      {"IF [#1 EQ 1] THEN #2=5", true, true, kOkuma, BlockKind::Assignment, "IF [#1 EQ 1] THEN #2=5"},
      {"WHILE [#1 LT 3] DO1", true, true, kFanuc, BlockKind::While, "WHILE [#1 LT 3] DO1"},
      {"WHILE [#1 LT 3] DO1", true, true, kOkuma, BlockKind::VariableBlock, "WHILE [#1 LT 3] DO1"},
      {"END1", true, true, kFanuc, BlockKind::End, "END1"},
      {"END1", true, false, kFanuc, BlockKind::Normal, "END1"},
      {"#1=#1+1", true, false, kFanuc, BlockKind::Assignment, "#1=#1+1"},
      {"G01 X#1 Y2.", true, false, kFanuc, BlockKind::VariableBlock, "G01 X#1 Y2."},
      {"G10 L2 P1 X1", true, false, kFanuc, BlockKind::DataSetting, "G10 L2 P1 X1"},
      {"G10 L2 P1 X1", true, false, kOkuma, BlockKind::Normal, "G10 L2 P1 X1"},
      // After the comment goes the rest is checked.
      {"(CHECK) GOTO 5", true, true, kFanuc, BlockKind::Goto, " GOTO 5"},
      {"(GOTO 5)", true, true, kFanuc, BlockKind::CommentOnly, ""},
      {"(X=1)", true, false, kFanuc, BlockKind::CommentOnly, ""},
      {"G01 (#1) X1", true, false, kFanuc, BlockKind::BlockWithComment, "G01  X1"},
  };
  // Each case gets a fresh setup. Every case expects Directive::None, including "/G01 X1 (TL 5)",
  // where block delete is decided first, and "(TL 1)" when directives are not acted on.
  for (const auto& c : cases) {
    LexerSetup s;
    s.format.use[kOptSubprograms] = c.subprograms;
    s.format.codeFormat = c.codeFormat;
    std::string line = c.line;
    BlockClass k = s.lexer.ClassifyBlock(line, c.actOnDirectives);
    // Removing a comment keeps the blanks around it. "(A) G01 X1" becomes " G01 X1", and "(ABC) "
    // is BlockWithComment rather than CommentOnly because its ")" is not the last character.
    EXPECT_EQ(k.kind, c.kind) << '"' << c.line << '"';
    EXPECT_EQ(line, c.after) << '"' << c.line << '"';
    EXPECT_EQ(k.directive, Directive::None) << c.line;
  }
}

// The ignore list is a comma-separated list whose item "/" matches here. Because "/G01 X1" comes
// out Skip and not BlockDelete, the ignore test must run before the block-delete test.
TEST(LexerClassify, IgnoredBeforeBlockDelete) {
  LexerSetup s;
  s.format.use[kOptCheckSyntax] = true;
  s.format.useSyntax[kWarnUseIgnore] = true;
  s.format.ignoreChar = "/,";
  std::string line = "/G01 X1";
  // Check Syntax and Use Ignore are both on above, and both are needed for the ignore list to
  // apply.
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Skip);
  line = "G01 X1";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Normal);
}

// The variable prefix comes from the format. With "VC" set, "X#1" has no variable and is Normal,
// while "XVC12" is a VariableBlock.
TEST(LexerClassify, VariablePrefixFromTheFormat) {
  LexerSetup s;
  s.format.varPrefix = "VC";
  std::string line = "X#1";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Normal);
  line = "XVC12";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::VariableBlock);
  // With an empty prefix, a line without any variable text still classifies as Normal.
  s.format.varPrefix = "";
  line = "X1";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Normal);
}

// The hook receives the line and returns true when it reports a problem. The lambda captures
// `checked` and `report` by reference, so changing `report` later alters the next answer.
TEST(LexerClassify, SyntaxCheckHook) {
  LexerSetup s;
  std::vector<std::string> checked;
  bool report = true;
  s.lexer.SetSyntaxCheck([&](std::string_view line) {
    checked.emplace_back(line);
    return report;
  });

  // "Check Syntax" off: the hook does not run.
  std::string line = "(TL 1)";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Directive);
  EXPECT_TRUE(checked.empty());

  // A reported problem makes the line normal at once.
  s.format.use[kOptCheckSyntax] = true;
  s.format.use[kOptSubprograms] = true;
  for (const char* text : {"(TL 1)", "GOTO 5", "G01 X1 (A)", "#1=2"}) {
    line = text;
    BlockClass k = s.lexer.ClassifyBlock(line, true);
    EXPECT_EQ(k.kind, BlockKind::Normal) << text;
    EXPECT_EQ(k.directive, Directive::None) << text;
    EXPECT_EQ(line, text);
  }
  // checked[2] holds the comment, which shows the hook sees the line before any comment is
  // removed.
  ASSERT_EQ(checked.size(), 4u);
  EXPECT_EQ(checked[2], "G01 X1 (A)");

  // Empty, ignored and block-delete lines are decided before the check.
  line = "/X1";
  // Block-delete and empty lines are settled before the hook, so the count stays at 4.
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::BlockDelete);
  line = "";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Empty);
  EXPECT_EQ(checked.size(), 4u);

  // No problem: the classification goes on.
  report = false;
  // When the hook reports nothing, classification goes on as usual, and the call still counts,
  // giving 5.
  line = "GOTO 5";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Goto);
  EXPECT_EQ(checked.size(), 5u);

  // Skipped while a cycle-time run is in progress.
  report = true;
  // During a cycle-time run the hook is not called at all. The count stays at 5 even though
  // `report` is true again.
  s.flags.timeRunInProgress = true;
  line = "GOTO 5";
  EXPECT_EQ(s.lexer.ClassifyBlock(line, true).kind, BlockKind::Goto);
  EXPECT_EQ(checked.size(), 5u);
}

}  // namespace
}  // namespace varnek
