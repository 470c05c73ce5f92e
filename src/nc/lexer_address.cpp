// Reading the value after an address, and variable substitution.
#include <cstring>

#include "base/evaluator.h"
#include "base/plain_number.h"
#include "base/text.h"
#include "nc/lexer.h"

namespace varnek {

namespace {

// Room for a bracketed value with its variables substituted. The evaluator reads only the first
// 100 characters, so a longer text can only end in the same syntax error.
constexpr size_t kValueBuffer = 512;
// Room for one variable's value text.
constexpr size_t kVariableText = 400;
// Variable numbers above this do not exist.
constexpr long long kLargestNumber = 1000000000LL;

using CharTable = std::array<bool, 256>;

constexpr CharTable makeTable(std::string_view chars) {
  CharTable table{};
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = true;
  for (char c : chars) table[static_cast<unsigned char>(c)] = true;
  return table;
}

// Characters a plain value may hold: the variable-number reading is stricter.
constexpr CharTable kPlainChars = makeTable(" *+-./");
constexpr CharTable kVariableChars = makeTable("-./");

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Letters whose coordinate values carry implied decimals when written without a point.
bool impliedDecimalLetter(char c) {
  switch (c) {
    case 'C': case 'F': case 'I': case 'J': case 'K': case 'R':
    case 'U': case 'V': case 'W': case 'X': case 'Y': case 'Z':
      return true;
    default:
      return false;
  }
}

void bracketsToParentheses(char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '[') text[i] = '(';
    else if (text[i] == ']') text[i] = ')';
  }
}

// Appends src to buf[len..size-1); returns false when it did not fit whole.
bool appendTo(char* buf, size_t size, size_t& len, std::string_view src) {
  size_t room = size - 1 - len;
  size_t n = src.size() < room ? src.size() : room;
  std::memcpy(buf + len, src.data(), n);
  len += n;
  return n == src.size();
}

// Replaces each variable reference (prefix + digits) of text by its value text, handing the
// pieces to append(std::string_view) in order; stops early when append returns false.
template <typename Append>
bool substituteVariables(std::string_view text, std::string_view prefix, const VariableStore& variables,
                         Append&& append) {
  if (prefix.empty()) return append(text);
  // One replacement for each occurrence of the prefix's first character.
  size_t count = 0;
  for (char c : text)
    if (c == prefix[0]) ++count;
  size_t pos = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = text.find(prefix, pos);
    if (at == std::string_view::npos) break;
    size_t digitsEnd = at + prefix.size();
    long long number = 0;
    while (digitsEnd < text.size() && isDigit(text[digitsEnd])) {
      // Past the largest variable number every number reads as a variable that does not exist.
      if (number <= kLargestNumber) number = number * 10 + (text[digitsEnd] - '0');
      ++digitsEnd;
    }
    if (number > kLargestNumber) number = -1;
    if (!append(text.substr(pos, at - pos))) return false;
    char value[kVariableText];
    const size_t length = variables.VariableTextTo(static_cast<int>(number), value, sizeof value);
    if (!append(std::string_view(value, length))) return false;
    pos = digitsEnd;
  }
  return append(text.substr(pos));
}

}  // namespace

size_t Lexer::SubstituteVariablesTo(std::string_view text, char* buf, size_t size, bool* truncated) const {
  if (truncated) *truncated = false;
  if (size == 0) return 0;
  size_t len = 0;
  const bool fits = substituteVariables(text, m_format.varPrefix, m_variables,
                                        [&](std::string_view piece) { return appendTo(buf, size, len, piece); });
  buf[len] = '\0';
  if (truncated) *truncated = !fits;
  return len;
}

std::string Lexer::SubstituteVariables(std::string_view text) const {
  std::string out;
  out.reserve(text.size() + 8);
  substituteVariables(text, m_format.varPrefix, m_variables, [&](std::string_view piece) {
    out.append(piece);
    return true;
  });
  return out;
}

std::string_view Lexer::bracketValue(std::string_view rest, char* buf, size_t size) const {
  // Substitute, cut after the bracket that closes the first "[", brackets to parentheses, and
  // cut after the last ")".
  size_t n = SubstituteVariablesTo(rest, buf, size);
  const char* open = static_cast<const char*>(std::memchr(buf, '[', n));
  if (open != nullptr) {
    int depth = 0;
    for (size_t i = static_cast<size_t>(open - buf); i < n; ++i) {
      if (buf[i] == '[') {
        ++depth;
      } else if (buf[i] == ']' && --depth == 0) {
        n = i + 1;
        break;
      }
    }
  }
  bracketsToParentheses(buf, n);
  for (size_t i = n; i > 0; --i) {
    if (buf[i - 1] == ')') {
      n = i;
      break;
    }
  }
  return std::string_view(buf, n);
}

double Lexer::AddressValue(std::string_view address, std::string_view line, int mode) {
  const std::string_view text = TrimRight(line);
  if (address.empty()) return 0.0;
  const size_t at = text.find(address);
  if (at == std::string_view::npos) return 0.0;
  return readValue(address, line, text.substr(at + address.size()), mode, nullptr);
}

double Lexer::WordValue(Block& block, char letter, int mode) {
  const int index = Block::LetterIndex(letter);
  if (index < 0 || !block.Has(letter)) return 0.0;
  const std::string_view address(&letter, 1);
  double number = 0.0;
  bool point = false;
  if (!block.Kept(index, number, point)) {
    const std::string_view text = TrimRight(block.text());
    const std::string_view rest = text.substr(block.FirstAt(index) + 1);
    PlainValue plain;
    const double value = readValue(address, block.text(), rest, mode, &plain);
    if (!plain.read) return value;
    block.Keep(index, plain.number, plain.point);
    number = plain.number;
    point = plain.point;
  }
  return impliedDecimals(letter, number, point, mode);
}

double Lexer::impliedDecimals(char letter, double number, bool point, int mode) const {
  if (mode == kModeCoordinate && !point && impliedDecimalLetter(letter)) {
    const LetterFormat& format = m_format.Letter(letter);
    const bool wholeNumbers = format.decimalPlaces == 0 && format.decimalPoint && format.integerPlaces >= 1;
    if (!wholeNumbers) number /= 10000.0;
  }
  return number;
}

double Lexer::readValue(std::string_view address, std::string_view line, std::string_view rest, int mode,
                        PlainValue* plain) {
  char buf[kValueBuffer];
  std::string_view value;
  if (rest.empty()) {
    value = rest;
  } else if (address == "=") {
    // An assignment's value: the whole rest, brackets as parentheses.
    size_t n = rest.size() < sizeof buf ? rest.size() : sizeof buf;
    std::memcpy(buf, rest.data(), n);
    bracketsToParentheses(buf, n);
    value = std::string_view(buf, n);
  } else if (rest[0] == '[' || (rest.size() > 1 && rest[1] == '[')) {
    value = bracketValue(rest, buf, sizeof buf);
  } else {
    const CharTable& allowed = mode == kModeVariable ? kVariableChars : kPlainChars;
    size_t n = 0;
    while (n < rest.size() && allowed[static_cast<unsigned char>(rest[n])]) ++n;
    value = rest.substr(0, n);
  }

  if (value.empty()) {
    if (m_format.SyntaxActive(kWarnNoValue)) {
      std::string message = "No Value for Address ";
      message.append(address).append("\r\n").append(line);
      askWarning(message);
    }
    return 0.0;
  }

  // Most values are plain numbers ("1.5", "-.25"): read them without the evaluator.
  double number = 0.0;
  const bool point = value.find('.') != std::string_view::npos;
  if (ReadPlainNumber(value, number)) {
    if (plain != nullptr) *plain = PlainValue{true, number, point};
  } else {
    const EvalResult result = Evaluate(value);
    if (!result.ok()) {
      // A math error reads as 0 without a message; a text that is no expression is reported.
      if (result.status == EvalStatus::SyntaxError && m_format.SyntaxActive(kWarnBadValue)) {
        std::string message = "Bad Character in Value\r\n";
        message.append(line);
        askWarning(message);
      }
      return 0.0;
    }
    number = result.value;
  }

  if (address.size() != 1) return number;
  return impliedDecimals(address[0], number, point, mode);
}

}  // namespace varnek
