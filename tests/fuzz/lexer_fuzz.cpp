// Feeds one line to the lexer: classification, comments, ignore lists, address values of several
// letters in every mode, variable substitution, and reading and writing letter formats. The first
// bytes choose the machine format (comment characters, variable prefix, letter formats, options,
// warning answers); "Check Syntax" and the value warnings are on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "fuzz_values.h"
#include "nc/lexer.h"

namespace {

using namespace varnek;

// The first eight bytes configure the run and the lexed line starts after them: byte 0 holds
// options, byte 1 the characters, bytes 2 to 5 the letter formats and bytes 5 to 7 the variables.
constexpr size_t kHeader = 8;

// Aborting turns a broken property into a crash that the fuzzer records.
void check(bool condition) {
  if (!condition) std::abort();
}

// Only the character set is checked, not the order, so "-.-" passes while an exponent, a blank or
// any letter fails.
bool numberText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  return true;
}

// Bits 0–2 give the integer places (0–7), bits 3–5 the decimal places, bit 6 the decimal point and
// bit 7 the leading zeros; trailing zeros reuse bit 2. For example, 0x4D gives 5 integer places, 1
// decimal place, a point, no leading zeros and trailing zeros.
void setLetter(LetterFormat& f, uint8_t bits) {
  f.integerPlaces = static_cast<unsigned char>(bits & 7);
  f.decimalPlaces = static_cast<unsigned char>((bits >> 3) & 7);
  f.decimalPoint = (bits & 0x40) != 0;
  f.leadingZeros = (bits & 0x80) != 0;
  f.trailingZeros = ((bits >> 2) & 1) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Shorter inputs have no line to lex.
  if (size < kHeader) return 0;
  MachineFormat format;
  VariableStore variables;
  HeadlessUi ui;
  RunFlags flags;

  const uint8_t options = data[0];
  format.use[kOptCodes] = (options & 1) != 0;
  format.use[kOptSubprograms] = (options & 2) != 0;
  format.codeFormat = (options & 4) != 0 ? CodeFormat::Okuma : CodeFormat::Fanuc;
  format.use[kOptCheckSyntax] = true;
  format.useSyntax[kWarnNoValue] = true;
  format.useSyntax[kWarnBadValue] = true;
  format.useSyntax[kWarnUseIgnore] = (options & 8) != 0;
  flags.warningsSuppressed = (options & 16) != 0;
  flags.timeRunInProgress = (options & 32) != 0;
  // A Cancel answer is what the abort check further down expects to set flags.abort.
  ui.SetPolicy((options & 64) != 0 ? WarningAnswer::Cancel : WarningAnswer::Ok);

  const uint8_t chars = data[1];
  static constexpr char kStarts[] = {'(', ';', '[', '{'};
  // Starts and ends are picked from separate bits, so mismatched pairs such as '{' closed by '('
  // or '(' closed by '(' are also tried.
  static constexpr char kEnds[] = {')', '\0', ']', '('};
  static constexpr const char* kPrefixes[] = {"#", "VC", "", "##"};
  format.commentChar = kStarts[chars & 3];
  format.endCommentChar = kEnds[(chars >> 2) & 3];
  format.varPrefix = kPrefixes[(chars >> 4) & 3];
  format.ignoreChar = (chars & 64) != 0 ? "%,:,'," : "";
  // The second ignore list holds an empty item between two commas.
  format.ignoreStr = (chars & 128) != 0 ? "DPRNT,O1234567,,X" : "";

  for (int i = 0; i < 26; ++i) {
    // Neighbouring letters share a source byte but differ through the added index. Bytes wrap, and
    // the XOR with i*7 gives the second set a different pattern. For example, i=4 reads data[3]+4
    // and data[4]^28.
    setLetter(format.letters1[i], static_cast<uint8_t>(data[2 + i % 3] + i));
    setLetter(format.letters2[i], static_cast<uint8_t>(data[3 + i % 3] ^ (i * 7)));
  }
  // Variables 1 to 5 use data[6], data[7], data[5], data[6] and data[7], shifted right by n.
  // Variable 5 therefore gets only 0 to 7.
  for (int n = 1; n <= 5; ++n)
    variables.SetVariable(n, fuzz::VariableValue(static_cast<uint8_t>(data[5 + n % 3] >> n)));

  Lexer lexer(format, variables, ui, flags);
  int syntaxChecks = 0;
  // The callback answers true on every fourth call and false otherwise, so both syntax check
  // outcomes are reached.
  lexer.SetSyntaxCheck([&](std::string_view) { return (++syntaxChecks & 3) == 0; });

  const std::string_view line(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

  // Comments.
  const std::string stripped = lexer.StripComment(line);
  check(stripped.size() <= line.size());
  // A non-empty starting value shows that the overload replaces its output rather than appending
  // to it.
  std::string into = "x";
  lexer.StripComment(line, into);
  check(into == stripped);
  check(lexer.CommentText(line).size() <= line.size());
  check(lexer.RemoveFirstComment(line).size() <= line.size());
  // The result is not checked, so only a crash counts.
  lexer.IsIgnoredLine(line);

  // Classification, acting on directives and not.
  for (bool act : {true, false}) {
    // ClassifyBlock works on a copy because it may edit the text; the edited text must never grow.
    std::string copy(line);
    BlockClass k = lexer.ClassifyBlock(copy, act);
    check(copy.size() <= line.size());
    if (k.kind == BlockKind::Directive) check(k.directive != Directive::None);
  }

  // Address values of several letters and addresses in every mode.
  for (std::string_view address : {"X", "Y", "G", "F", "I", "N", "=", "#", "TPR", "["}) {
    for (int mode : {kModePlain, kModeCoordinate, kModeVariable}) {
      // Multi-letter and non-letter addresses are read too, in each of the three modes.
      const double v = lexer.AddressValue(address, line, mode);
      if (address.size() == 1 && address[0] >= 'A' && address[0] <= 'Z') {
        // Only single capital letters are written back, in both copies, and the text must look
        // like a number.
        for (int copy : {1, 2}) {
          const std::string text = lexer.FormatForLetter(address[0], v, copy);
          check(numberText(text));
        }
      }
    }
  }
  // flags.abort must be set exactly when warnings are not suppressed, Cancel was chosen and the UI
  // recorded at least one warning during the calls above.
  check(flags.abort == (!flags.warningsSuppressed && (options & 64) != 0 && !ui.warnings().empty()));

  // Variable substitution into a string and into small buffers.
  const std::string substituted = lexer.SubstituteVariables(line);
  // A 48-byte buffer is shorter than many inputs, so truncation is reached.
  char buf[48];
  bool truncated = false;
  const size_t n = lexer.SubstituteVariablesTo(line, buf, sizeof buf, &truncated);
  // The count must leave at least one byte of the buffer unused. The buffer must then be a prefix
  // of the full string, and truncated must be true exactly when the full string is longer.
  check(n < sizeof buf);
  check(substituted.compare(0, n, buf, n) == 0);
  check(truncated == (substituted.size() > n));

  // Reading numbers in a letter's format, and writing them back.
  for (char letter : {'X', 'F', 'G', 'M', '#'}) {
    // Only the first 24 bytes are parsed, or the whole line when it is shorter.
    const double v = lexer.ParseFormatted(letter, line.substr(0, 24));
    const std::string text = lexer.FormatForLetter(letter, v);
    // '#' is parsed and formatted, but its text is not required to look like a number.
    if (letter != '#') check(numberText(text));
  }
  return 0;
}
