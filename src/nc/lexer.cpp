/*
 * Classifies NC program lines for the current machine format and removes or extracts their
 * comments. The constructor builds the directive table by putting the format's comment start
 * character in front of each keyword. ClassifyBlock runs several steps in order: the ignore lists,
 * the block-delete test, the optional syntax-check hook, then directive detection through
 * findDirective, and finally flowKind, which may turn the kind into a flow, assignment or variable
 * kind. The comment helpers share two range finders: stripRange spans the first start to the last
 * end, and firstCommentRange spans the first start to the first end. askWarning routes messages
 * through the Ui and sets the shared abort flag when the user cancels.
 */
#include "nc/lexer.h"

#include <cstring>

#include "base/text.h"

namespace varnek {

namespace {

// The 42 comment directive keywords in table order; a trailing blank is part of the keyword.
constexpr std::array<std::string_view, 42> kDirectiveKeywords = {
    "TRS ", "TRZ ", "TRY ", "TRX ", "TRD ", "TL ",  "TM ",  "TOF ", "TIB ",  "TIE ", "TW ",
    "TC ",  "TSP ", "TBT ", "TBF ", "TXT ", "TTM ", "TS ",  "TDT ", "TR",    "APT ", "TRT ",
    "TRO ", "TOR ", "TSW ", "TG ",  "CDL ", "TMC ", "TMO ", "TPB ", "TPI ",  "TPM ", "PCDL ",
    "TPT ", "TPC ", "TAR ", "TAS ", "TMR ", "TPD ", "TPL ", "TES ", "TPR",
};

// Runs at compile time and returns -1 for a keyword missing from the table. testedKeyword rejects
// -1, so a misspelt entry in the check tables fails the static_assert instead of indexing out of
// range.
constexpr int keywordIndex(std::string_view keyword) {
  for (size_t i = 0; i < kDirectiveKeywords.size(); ++i)
    if (kDirectiveKeywords[i] == keyword) return static_cast<int>(i);
  return -1;
}

struct DirectiveCheck {
  Directive directive;
  int index;  // into the directive table
};

// "TR" has no trailing blank, so it is a prefix of "TRS ", "TRZ ", "TRT ", "TRO " and every other
// keyword starting with those letters; findDirective uses it only as a gate.
constexpr int kTrIndex = keywordIndex("TR");

// "TRS " first; then the four "TR" kinds that keep the flow checks.
constexpr DirectiveCheck kTrsCheck{Directive::TRS, keywordIndex("TRS ")};
constexpr std::array<DirectiveCheck, 4> kTrChecks = {{
    {Directive::TRZ, keywordIndex("TRZ ")},
    {Directive::TRY, keywordIndex("TRY ")},
    {Directive::TRX, keywordIndex("TRX ")},
    {Directive::TRD, keywordIndex("TRD ")},
}};
// The remaining directives in the order they are tested.
constexpr std::array<DirectiveCheck, 25> kOtherChecks = {{
    {Directive::TL, keywordIndex("TL ")},   {Directive::TM, keywordIndex("TM ")},
    {Directive::TOF, keywordIndex("TOF ")}, {Directive::TIB, keywordIndex("TIB ")},
    {Directive::TIE, keywordIndex("TIE ")}, {Directive::TW, keywordIndex("TW ")},
    {Directive::TC, keywordIndex("TC ")},   {Directive::TSP, keywordIndex("TSP ")},
    {Directive::TBT, keywordIndex("TBT ")}, {Directive::TBF, keywordIndex("TBF ")},
    {Directive::TXT, keywordIndex("TXT ")}, {Directive::APT, keywordIndex("APT ")},
    {Directive::TTM, keywordIndex("TTM ")}, {Directive::TOR, keywordIndex("TOR ")},
    {Directive::TSW, keywordIndex("TSW ")}, {Directive::TG, keywordIndex("TG ")},
    {Directive::CDL, keywordIndex("CDL ")}, {Directive::TMC, keywordIndex("TMC ")},
    {Directive::TMO, keywordIndex("TMO ")}, {Directive::TPC, keywordIndex("TPC ")},
    {Directive::TAR, keywordIndex("TAR ")}, {Directive::TAS, keywordIndex("TAS ")},
    {Directive::TES, keywordIndex("TES ")}, {Directive::TPR, keywordIndex("TPR")},
    {Directive::TS, keywordIndex("TS ")},
}};

// findDirective records only comment starts followed by 'T', 'A' or 'C'. A tested keyword starting
// with any other letter could never be found, and this check catches that at compile time.
constexpr bool testedKeyword(int index) {
  if (index < 0) return false;
  const char first = kDirectiveKeywords[static_cast<size_t>(index)][0];
  return first == 'T' || first == 'A' || first == 'C';  // findDirective relies on this
}

constexpr bool checksValid() {
  if (!testedKeyword(kTrsCheck.index) || !testedKeyword(kTrIndex)) return false;
  for (const auto& c : kTrChecks)
    if (!testedKeyword(c.index)) return false;
  for (const auto& c : kOtherChecks)
    if (!testedKeyword(c.index)) return false;
  return true;
}
static_assert(checksValid(), "every tested directive is in the keyword table");

// An empty part counts as absent, so an empty varPrefix never makes a line a VariableBlock.
bool contains(std::string_view text, std::string_view part) {
  return !part.empty() && text.find(part) != std::string_view::npos;
}

// Longest item kept from an ignore list.
constexpr size_t kIgnoreItemLength = 6;
// Items of a list are read up to this many (the list rule's limit).
constexpr int kListItems = 50;

}  // namespace

Lexer::Lexer(const MachineFormat& format, const VariableStore& variables, Ui& ui, RunFlags& flags)
    : m_format(format), m_variables(variables), m_ui(ui), m_flags(flags) {
  RebuildDirectives();
}

// Must run again whenever commentChar changes, because each entry embeds it. With '(' entry i
// becomes "(" plus kDirectiveKeywords[i], for example "(TL ".
void Lexer::RebuildDirectives() {
  for (size_t i = 0; i < kDirectiveKeywords.size(); ++i) {
    m_directives[i].assign(1, m_format.commentChar);
    m_directives[i].append(kDirectiveKeywords[i]);
  }
}

WarningAnswer Lexer::askWarning(std::string_view text) {
  // With warnings suppressed the Ui is not called at all, and the abort flag stays as it was.
  if (m_flags.warningsSuppressed) return WarningAnswer::NotAsked;
  WarningAnswer answer = m_ui.AskWarning(text);
  if (answer == WarningAnswer::Cancel) m_flags.abort = true;
  return answer;
}

// ---- Comments -------------------------------------------------------------------------------

bool Lexer::stripRange(std::string_view line, size_t& start, size_t& end) const {
  // Example with '(' and ')': in "G1 (A) X1 (B)" start is 3 and end is the full length. The text "
  // X1 " between the two comments is removed too.
  start = line.find(m_format.commentChar);
  if (start == std::string_view::npos) return false;
  end = line.size();
  // A '\0' end character means the format has no comment end, so the comment always runs to the
  // end of the line.
  if (m_format.endCommentChar != '\0') {
    size_t last = line.rfind(m_format.endCommentChar);
    // A comment end before the first start closes nothing: the comment runs to the end.
    if (last != std::string_view::npos && last >= start) end = last + 1;
  }
  return true;
}

bool Lexer::firstCommentRange(std::string_view line, size_t& start, size_t& end) const {
  start = line.find(m_format.commentChar);
  if (start == std::string_view::npos || line.empty()) return false;
  size_t last = line.size() - 1;
  if (m_format.endCommentChar != '\0') {
    size_t first = line.find(m_format.endCommentChar);
    if (first != std::string_view::npos) last = first;
  }
  // This fails when the first end comes before the first start. For ")X(" start is 2 and last is
  // 0, so callers hand back the line unchanged.
  if (start > last) return false;
  end = last + 1;
  return true;
}

std::string Lexer::StripComment(std::string_view line) const {
  size_t start = 0, end = 0;
  if (!stripRange(line, start, end)) return std::string(line);
  std::string out;
  out.reserve(line.size() - (end - start));
  out.append(line.substr(0, start));
  out.append(line.substr(end));
  return out;
}

void Lexer::StripComment(std::string_view line, std::string& out) const {
  size_t start = 0, end = 0;
  if (!stripRange(line, start, end)) {
    out.assign(line);
    return;
  }
  out.assign(line.substr(0, start));
  out.append(line.substr(end));
}

std::string Lexer::CommentText(std::string_view line) const {
  size_t start = 0, end = 0;
  if (!firstCommentRange(line, start, end)) return std::string(line);
  return std::string(line.substr(start, end - start));
}

std::string Lexer::RemoveFirstComment(std::string_view line) const {
  size_t start = 0, end = 0;
  if (!firstCommentRange(line, start, end)) return std::string(line);
  std::string out;
  out.reserve(line.size() - (end - start));
  out.append(line.substr(0, start));
  out.append(line.substr(end));
  return out;
}

// ---- Ignored lines --------------------------------------------------------------------------

bool Lexer::IsIgnoredLine(std::string_view line) const {
  // Empty lines and formats with the ignore warning off are never ignored.
  if (line.empty() || !m_format.SyntaxActive(kWarnUseIgnore)) return false;
  // "Ignore Line if Contains": an item anywhere in the line.
  for (int n = 1; n <= kListItems; ++n) {
    // Items are read from 1 up to 50, and the first empty item ends the list. An item longer than
    // 6 characters is matched by its first 6 only, so "PROGRAMX" matches any line containing
    // "PROGRA".
    std::string item = ListItem(m_format.ignoreStr, n);
    if (item.empty()) break;
    if (item.size() > kIgnoreItemLength) item.resize(kIgnoreItemLength);
    if (line.find(item) != std::string_view::npos) return true;
  }
  // "Ignore Line if Begins": an item at the start of the line.
  for (int n = 1; n <= kListItems; ++n) {
    std::string item = ListItem(m_format.ignoreChar, n);
    if (item.empty()) break;
    if (item.size() > kIgnoreItemLength) item.resize(kIgnoreItemLength);
    if (line.starts_with(item)) return true;
  }
  return false;
}

// ---- Block kinds ----------------------------------------------------------------------------

Directive Lexer::findDirective(std::string_view line, bool& otherTr) const {
  otherTr = false;
  // Every keyword starts with the comment start, so only those positions can hold one.
  constexpr size_t kMaxStarts = 8;
  std::array<size_t, kMaxStarts> starts{};
  size_t count = 0;
  bool many = false;
  // Records at most 8 candidate starts. A ninth start sets many, and has() then searches the whole
  // line with contains instead of testing only at the recorded positions.
  for (size_t at = line.find(m_format.commentChar); at != std::string_view::npos;
       at = line.find(m_format.commentChar, at + 1)) {
    if (count == kMaxStarts) {
      many = true;
      break;
    }
    // Every tested keyword begins with "T", "A" or "C".
    if (at + 1 < line.size() && (line[at + 1] == 'T' || line[at + 1] == 'A' || line[at + 1] == 'C'))
      starts[count++] = at;
  }
  if (count == 0) return Directive::None;
  // Each table entry begins with the comment character, so a starts_with test at a recorded start
  // position is enough.
  auto has = [&](const std::string& keyword) {
    if (many) return contains(line, keyword);
    for (size_t i = 0; i < count; ++i)
      if (line.substr(starts[i]).starts_with(keyword)) return true;
    return false;
  };
  auto found = [&](const DirectiveCheck& check) { return has(m_directives[check.index]); };

  // "TRS " is tested before the "TR" gate so that the gate does not swallow it. In the loops
  // below, the first check in table order that matches wins when a line holds several directives.
  if (found(kTrsCheck)) return Directive::TRS;
  // Any comment start followed by "TR" is one of the four position directives or nothing.
  if (has(m_directives[kTrIndex])) {
    for (const auto& check : kTrChecks)
      if (found(check)) return check.directive;
    // For example "(TRT 1" passes the gate but matches none of the four checks. It reports otherTr
    // with no directive.
    otherTr = true;
    return Directive::None;
  }
  for (const auto& check : kOtherChecks)
    if (found(check)) return check.directive;
  return Directive::None;
}

// All tests are substring tests, taken in this order. With subprograms on, any "GO" gives Goto. A
// line holding both '=' and the variable prefix reads as Assignment, and G10 counts only when the
// format is Fanuc.
BlockKind Lexer::flowKind(std::string_view text, BlockKind found) const {
  const bool subprograms = m_format.Use(kOptSubprograms);
  const bool fanuc = m_format.IsFanuc();
  if (subprograms && contains(text, "GO")) return BlockKind::Goto;
  if (subprograms && fanuc) {
    if (contains(text, "THEN")) return BlockKind::IfThen;
    if (contains(text, "WHILE")) return BlockKind::While;
    if (contains(text, "END")) return BlockKind::End;
  }
  if (text.find('=') != std::string_view::npos) return BlockKind::Assignment;
  if (contains(text, m_format.varPrefix)) return BlockKind::VariableBlock;
  if (fanuc && contains(text, "G10")) return BlockKind::DataSetting;
  return found;
}

BlockClass Lexer::ClassifyBlock(std::string& line, bool actOnDirectives) {
  BlockClass result;
  if (line.empty()) return result;
  if (IsIgnoredLine(line)) {
    result.kind = BlockKind::Skip;
    return result;
  }
  if (line[0] == '/') {
    result.kind = BlockKind::BlockDelete;
    return result;
  }
  // During a time run the hook is skipped. When the hook reports a problem, the line is Normal and
  // no comment or flow analysis happens.
  if (m_format.Use(kOptCheckSyntax) && !m_flags.timeRunInProgress && m_syntaxCheck && m_syntaxCheck(line)) {
    result.kind = BlockKind::Normal;
    return result;
  }

  result.kind = BlockKind::Normal;
  const char start = m_format.commentChar;
  const size_t startPos = line.find(start);
  // With actOnDirectives false, or with no comment start, the comment stays in line and flowKind
  // sees its text too.
  if (actOnDirectives && startPos != std::string::npos) {
    bool otherTr = false;
    result.directive = findDirective(line, otherTr);
    if (otherTr) return result;  // "TRT ", "TRO " and the like: a normal block, nothing more
    if (result.directive != Directive::None) {
      result.kind = BlockKind::Directive;
      switch (result.directive) {
        case Directive::TRZ:
        case Directive::TRY:
        case Directive::TRX:
        case Directive::TRD:
          // Only the four position directives go through the flow checks. result.directive keeps
          // the directive even when the kind changes, and the line is returned unstripped.
          result.kind = flowKind(line, result.kind);
          break;
        default:
          break;
      }
      return result;
    }
    // A comment line: only a line that is one whole comment is comment-only.
    const char end = m_format.endCommentChar;
    const size_t firstEnd = end == '\0' ? std::string::npos : line.find(end);
    // "(MSG)" has its start at 0 and its first end at 4, which is the last index, so it is
    // CommentOnly. "(A)(B)" has its first end at 2, so it is BlockWithComment.
    const bool wholeComment = startPos == 0 && firstEnd != std::string::npos && firstEnd == line.size() - 1;
    result.kind = wholeComment ? BlockKind::CommentOnly : BlockKind::BlockWithComment;
    size_t from = 0, to = 0;
    // The erase uses stripRange, so everything from the first start to the last end goes,
    // including code between comments.
    if (stripRange(line, from, to)) line.erase(from, to - from);
  }
  result.kind = flowKind(line, result.kind);
  return result;
}

// ---- Addresses ------------------------------------------------------------------------------

bool Lexer::HasAddress(char letter, std::string_view line) {
  // Matches the letter anywhere in the line, including inside a comment or another word.
  return line.find(letter) != std::string_view::npos;
}

bool Lexer::HasAddress(std::string_view address, std::string_view line) const {
  return contains(line, address);
}

}  // namespace varnek
