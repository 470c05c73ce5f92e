// Numbers written and read in the format of an address letter.
#include <charconv>
#include <cmath>

#include "base/evaluator.h"
#include "base/text.h"
#include "nc/lexer.h"

namespace varnek {

namespace {

// Room for any finite double written with five decimals.
constexpr size_t kFixedBuffer = 400;

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The value with exactly five decimals, independent of the C locale.
std::string fixedFive(double value) {
  char buf[kFixedBuffer];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 5);
  if (result.ec != std::errc()) return "0.00000";
  return std::string(buf, result.ptr);
}

double readNumber(std::string_view text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void dropTrailingZeros(std::string& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
}

}  // namespace

std::string Lexer::FormatForLetter(char letter, double value, int copy) const {
  if (!isLetter(letter)) return FormatPlain(value);
  // A value that is no number is written as 0, as errors in values read as 0.
  if (!std::isfinite(value)) value = 0.0;
  const bool gCode = letter == 'G';
  if (value == 0.0 && !gCode && letter != 'M') return "0";

  const LetterFormat& format = m_format.Letter(letter, copy);
  const size_t integerPlaces = format.integerPlaces;
  const bool point = format.decimalPoint;
  const bool leading = format.leadingZeros;
  const bool trailing = format.trailingZeros;

  // Five decimals, then the shortest form: trailing zeros and a leading zero dropped.
  std::string text = fixedFive(value);
  if (text.find('.') != std::string::npos) {
    dropTrailingZeros(text);
    if (!text.empty() && text.back() == '.') text.push_back('0');
    if (!text.empty() && text[0] == '0')
      text.erase(0, 1);
    else if (text.size() > 1 && text[0] == '-' && text[1] == '0')
      text.erase(1, 1);
    if (text == ".0" || text == "-.0") text = "0.0";
  }

  bool negative = false;
  if (text.find('-') != std::string::npos) {
    text.erase(0, 1);
    negative = true;
  }

  // p is the 1-based position of the point, k the number of decimals written.
  const size_t pointIndex = text.find('.');
  const size_t p = pointIndex == std::string::npos ? text.size() + 1 : pointIndex + 1;
  const size_t k = text.size() >= p ? text.size() - p : 0;
  size_t d = format.decimalPlaces;
  if (d == 0 && point) d = 4;

  if (trailing || !point) {
    for (size_t have = k; have < d; ++have) text.push_back('0');
  }

  if (k > d) {
    // Too many decimals: cut, and round up when the cut dropped more than half a unit.
    text.resize(p + d);
    double rounded = readNumber(text);
    const double unit = std::pow(10.0, -static_cast<double>(d));
    if (std::fabs(value) - rounded > 0.5 * unit) rounded += unit;
    text = fixedFive(rounded);
    const size_t newPoint = text.find('.');
    if (newPoint != std::string::npos && text.size() > newPoint + 1 + d) text.resize(newPoint + 1 + d);
  }

  if (leading && integerPlaces + 1 > p) text.insert(0, integerPlaces + 1 - p, '0');

  if (!point) {
    const size_t at = text.find('.');
    if (at != std::string::npos) text.erase(at, 1);
    if (!leading) {
      size_t zeros = 0;
      while (text.size() - zeros >= 2 && text[zeros] == '0') ++zeros;
      text.erase(0, zeros);
    }
  }

  if (!trailing && text.find('.') != std::string::npos) dropTrailingZeros(text);
  if (gCode && !text.empty() && text.back() == '.') text.pop_back();
  if (value == 0.0 && text.empty()) text = "0";
  if (negative) text.insert(0, 1, '-');
  return text;
}

double Lexer::ParseFormatted(char letter, std::string_view text) {
  const std::string_view trimmed = TrimRight(text);
  auto badNumber = [&]() {
    if (m_format.Use(kOptCheckSyntax)) {
      std::string message = "Bad number in ";
      message.push_back(letter);
      askWarning(message);
    }
    return 0.0;
  };
  if (trimmed.empty()) return badNumber();

  std::string number;
  if (trimmed.find('.') != std::string_view::npos || !isLetter(letter)) {
    number.assign(trimmed);
  } else {
    std::string_view digits = trimmed;
    const bool negative = digits[0] == '-';
    if (negative || digits[0] == '+') digits.remove_prefix(1);
    const LetterFormat& format = m_format.Letter(letter);
    const size_t places = format.decimalPlaces;
    number.assign(digits);
    if (!format.trailingZeros && format.leadingZeros) {
      // Written with all integer places: the point follows them.
      const size_t at = format.integerPlaces < number.size() ? format.integerPlaces : number.size();
      number.insert(at, 1, '.');
    } else {
      if (number.size() < places) {
        // Without trailing zeros the decimals may have been cut short: D zeros in front keep them
        // in place; with trailing zeros the text is padded to D characters.
        const size_t zeros = format.trailingZeros ? places - number.size() : places;
        number.insert(0, zeros, '0');
      }
      number.insert(number.size() - places, 1, '.');
    }
    if (negative) number.insert(0, 1, '-');
  }

  const EvalResult result = Evaluate(number);
  if (result.status == EvalStatus::SyntaxError) return badNumber();
  return result.ok() ? result.value : 0.0;
}

}  // namespace varnek
