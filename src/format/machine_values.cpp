/*
 * Converts the text of single machine-file keys into MachineFormat values and back. Readers fall
 * back to a default per field when text is short, empty or malformed, and writers produce
 * comma-terminated forms those readers accept. Numbers go through Evaluate, so a stored value may
 * be an expression. The local rawItem splits lists without the "'" exchange, while the table
 * readers use ListItem and the writers mirror that exchange through itemText.
 */
#include "format/machine_values.h"

#include <algorithm>
#include <cstdlib>

#include "base/evaluator.h"
#include "base/text.h"

namespace varnek {

namespace {

constexpr size_t kCodeItemLength = 6;
constexpr size_t kTimeTextLength = 6;
constexpr size_t kMacroSearchLength = 10;
constexpr int kMaxListItems = 50;

// Item n (1-based) of a comma list exactly as written, without the "'" for "," exchange.
std::string_view rawItem(std::string_view text, int n) {
  // Skips n-1 commas; a list with fewer items gives an empty item, so "G1,G2" with n 3 gives "".
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  // The last item runs to the end of the text: "G1,G2" with n 2 gives "G2".
  size_t end = text.find(',', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// A list item as written: a "," is written as "'" (not in the first item, where "'" is itself).
std::string itemText(std::string_view item, bool first) {
  if (!first && item == ",") return "'";
  return std::string(item);
}

// Clamps so a pattern longer than 255 characters cannot wrap around in the unsigned char place
// counts.
unsigned char placeCount(size_t n) { return static_cast<unsigned char>(std::min<size_t>(n, 255)); }

}  // namespace

double NumberValue(std::string_view text, double fallback) {
  // Whitespace-only text counts as empty and gives the fallback without evaluating.
  if (TrimRight(text).empty()) return fallback;
  EvalResult r = Evaluate(text);
  return r.ok() ? r.value : fallback;
}

std::string StoredPath(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string FolderValue(std::string_view text, std::string_view userDataDir, std::string_view fallback) {
  std::string folder = StoredPath(text);
  if (folder.empty()) return std::string(fallback);
  // Only "~" alone or "~/..." expands; "~parts" has no "/" and becomes a sub-folder of the user
  // data folder.
  if (folder[0] == '~' && (folder.size() == 1 || folder[1] == '/')) {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the leading "~" stays as written.
    if (home != nullptr && *home != '\0') folder = std::string(home) + folder.substr(1);
  } else if (folder.find('/') == std::string::npos) {
    std::string base(userDataDir);
    if (!base.empty() && base.back() != '/') base += '/';
    folder = base + folder;
  }
  // The folder is non-empty here, so back() is valid.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string FolderText(std::string_view folder) {
  std::string out;
  out.reserve(folder.size() + 1);
  for (char c : folder) {
    if (c == '\\') c = '/';
    // Collapses runs of separators: "a//b\\" becomes "a/b/".
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

std::string CodeListValue(std::string_view text) {
  std::string out;
  for (int n = 1; n <= kMaxListItems; ++n) {
    std::string_view item = rawItem(text, n);
    // Reading stops at the first empty item, so "G1,,G3" keeps only "G1,".
    if (item.empty()) break;
    out.append(item.substr(0, kCodeItemLength));
    out += ',';
  }
  return out;
}

LetterFormat LetterFormatValue(char letter, std::string_view text) {
  LetterFormat f;
  f.letter = letter;
  std::string_view fields[4];
  size_t start = 0;
  int count = 0;
  // At most three commas split; any further commas stay inside the fourth field, and count ends
  // between 1 and 4.
  for (; count < 3; ++count) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) break;
    fields[count] = text.substr(start, comma - start);
    start = comma + 1;
  }
  fields[count++] = text.substr(start);
  std::string_view pattern = fields[0];
  size_t dot = pattern.find('.');
  if (dot == std::string_view::npos) {
    // "000" gives 3 integer and 0 decimal places; "00.000" gives 2 and 3.
    f.integerPlaces = placeCount(pattern.size());
    f.decimalPlaces = 0;
  } else {
    f.integerPlaces = placeCount(dot);
    f.decimalPlaces = placeCount(pattern.size() - dot - 1);
  }
  // An empty or "." pattern would have no places, so it falls back to the 3.4 default.
  if (f.integerPlaces == 0 && f.decimalPlaces == 0) {
    f.integerPlaces = 3;
    f.decimalPlaces = 4;
  }
  // A missing point field leaves the point on; only an exact "0" turns it off, while leading and
  // trailing zeros need an exact "1".
  f.decimalPoint = count < 2 || fields[1] != "0";
  f.leadingZeros = count >= 3 && fields[2] == "1";
  f.trailingZeros = count >= 4 && fields[3] == "1";
  return f;
}

std::string LetterFormatText(const LetterFormat& f) {
  std::string out(f.integerPlaces, '0');
  // Integer 2, decimals 0 with leading zeros writes "00.,1,1,0", which reads back as 2 and 0.
  if (f.decimalPlaces != 0 || f.leadingZeros) out += '.';
  out.append(f.decimalPlaces, '0');
  out += f.decimalPoint ? ",1" : ",0";
  out += f.leadingZeros ? ",1" : ",0";
  out += f.trailingZeros ? ",1" : ",0";
  return out;
}

void UseFlagsValue(std::string_view text, std::array<bool, kPlotOptionCount + 1>& use) {
  use[0] = false;
  for (int i = 1; i <= kPlotOptionCount; ++i) {
    std::string_view item = rawItem(text, i);
    // A missing item is empty rather than "0", so text "" turns options 1 and 2 on and every other
    // option off.
    use[i] = i <= 2 ? item != "0" : item == "1";
  }
  // Only the exact two-item text "1,1" also sets option 34; "1,1,0" does not.
  if (text == "1,1") use[kOptKeepToolPath] = true;
}

void SyntaxFlagsValue(std::string_view text, std::array<bool, kSyntaxWarningCount>& useSyntax) {
  for (int i = 0; i < kSyntaxWarningCount; ++i) useSyntax[i] = rawItem(text, i + 1) == "1";
}

std::string FlagsText(const bool* flags, int count) {
  std::string out;
  out.reserve(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) out += flags[i] ? "1," : "0,";
  return out;
}

std::array<HighlightRule, kHighlightRuleCount> HighlightValue(std::string_view text) {
  std::array<HighlightRule, kHighlightRuleCount> rules{};
  for (int r = 0; r < kHighlightRuleCount; ++r) {
    // Rule r takes items 3r+1 to 3r+3; a missing letter or colour item keeps the blank letter and
    // colour 0.
    std::string letter = ListItem(text, 3 * r + 1);
    std::string color = ListItem(text, 3 * r + 2);
    std::string bold = ListItem(text, 3 * r + 3);
    if (!letter.empty()) rules[r].letter = letter[0];
    if (!color.empty()) rules[r].color = ParseInt(color, 0);
    rules[r].bold = bold == "1";
  }
  return rules;
}

std::string HighlightText(const std::array<HighlightRule, kHighlightRuleCount>& rules) {
  std::string out;
  for (int r = 0; r < kHighlightRuleCount; ++r) {
    const HighlightRule& rule = rules[r];
    // A NUL letter is written as a space, the same as the default blank letter.
    char letter = rule.letter == '\0' ? ' ' : rule.letter;
    out += itemText(std::string_view(&letter, 1), r == 0);
    out += ',';
    out += std::to_string(rule.color);
    out += ',';
    // Not bold is written as " " so the item stays non-empty; reading treats anything but "1" as
    // off.
    out += rule.bold ? "1," : " ,";
  }
  return out;
}

std::array<TimeString, kTimeStringCount> TimesValue(std::string_view text) {
  std::array<TimeString, kTimeStringCount> times{};
  for (int p = 0; p < kTimeStringCount; ++p) {
    // Pair p takes items 2p+1 and 2p+2: p 1 reads items 3 and 4.
    times[p].text = ListItem(text, 2 * p + 1).substr(0, kTimeTextLength);
    times[p].minutes = NumberValue(ListItem(text, 2 * p + 2), 0.0);
  }
  return times;
}

std::string TimesText(const std::array<TimeString, kTimeStringCount>& times) {
  std::string out;
  bool first = true;
  for (const TimeString& t : times) {
    // Unused pairs are skipped, so written pairs close up and read back into the first slots.
    if (t.text.empty()) continue;
    out += itemText(t.text, first);
    out += ',';
    out += FormatPlain(t.minutes);
    out += ',';
    first = false;
  }
  return out;
}

MacroCall MacroCallValue(std::string_view text) {
  MacroCall row;
  row.search = ListItem(text, 1).substr(0, kMacroSearchLength);
  row.value = NumberValue(ListItem(text, 2), 0.0);
  row.program = ParseInt(ListItem(text, 3), 0);
  return row;
}

std::string MacroCallText(const MacroCall& row) {
  // An all-default row writes nothing.
  if (row.search.empty() && row.value == 0.0 && row.program == 0) return {};
  return row.search + "," + FormatPlain(row.value) + "," + std::to_string(row.program);
}

std::string FileNamePart(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsVbScriptName(std::string_view name) {
  std::string file = FileNamePart(name);
  size_t dot = file.rfind('.');
  // The extension includes its dot and is taken from the name part only: "run.VbS" matches,
  // "scripts.vbs/run" does not.
  return dot != std::string::npos && EqualsNoCase(std::string_view(file).substr(dot), ".VBS");
}

}  // namespace varnek
