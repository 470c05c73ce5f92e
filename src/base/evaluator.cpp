#include "base/evaluator.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace varnek {
namespace {

// Only this many characters of a text are read.
constexpr std::size_t kMaxInput = 100;

// Size of the parse stack, the start state included.
//
// The parser below is recursive descent, but it keeps the same count an operator-precedence
// (shift-reduce) parser would keep on its stack: the start state plus one entry for every
// symbol read and not yet reduced. A pending left operand and its operator ("E +", "T *",
// "S ^") take two entries, an open "(" one, a function name and its "(" two, a unary "-"
// one, the token just read one more. Reducing never grows the stack, so the check is made
// when a token is read: a token that would need entry 21 is a syntax error. For example
// a number inside 17 pairs of parentheses is accepted and inside 18 it is not (the closing
// ")" of the innermost pair needs start + 18 "(" + E + ")" = 21 entries), and a chain of
// nine "^" is accepted while ten are not.
constexpr int kStackSize = 20;

// Degrees per radian as the trigonometric functions use it.
constexpr double kDegrees = 57.2957795131;

// Limits beyond which an operation is a math error.
constexpr double kExpLimit = 88.0;
constexpr double kSqrLimit = 1e18;
constexpr double kWholeLimit = 1e9;

// Function names in the order they are tried (so SQRT is found before SQR and ATAN before
// TAN).
enum class Func { Abs, Atan, Tan, Cotan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc };

struct FuncName {
  std::string_view name;
  Func func;
};

constexpr FuncName kFunctions[] = {
    {"ABS", Func::Abs}, {"ATAN", Func::Atan}, {"TAN", Func::Tan}, {"COTAN", Func::Cotan},
    {"COS", Func::Cos}, {"EXP", Func::Exp},   {"LN", Func::Ln},   {"ROUND", Func::Round},
    {"SIN", Func::Sin}, {"SQRT", Func::Sqrt}, {"SQR", Func::Sqr}, {"TRUNC", Func::Trunc},
};

enum class Tok { End, Number, Function, Plus, Minus, Times, Divide, Power, Open, Close, Bad };

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Nearest whole number, a half going to the even neighbour. |x| <= 1E9, so every step is
// exact; written out instead of relying on the floating-point rounding mode.
double roundHalfEven(double x) {
  double whole = std::floor(x);
  double rest = x - whole;
  if (rest > 0.5) return whole + 1.0;
  if (rest < 0.5) return whole;
  return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
}

class Parser {
public:
  explicit Parser(std::string_view text) : m_text(text) { next(); }

  EvalResult run() {
    double value = expression(0);
    if (!m_syntaxError && m_tok != Tok::End) m_syntaxError = true;
    if (m_syntaxError) return {0.0, EvalStatus::SyntaxError};
    if (m_mathError || !std::isfinite(value)) return {0.0, EvalStatus::MathError};
    return {value + 0.0, EvalStatus::Ok};  // + 0.0 turns a negative zero into 0
  }

private:
  // --- Tokens -------------------------------------------------------------------------

  void next() {
    while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
    if (m_pos >= m_text.size()) {
      m_tok = Tok::End;
      return;
    }
    char c = m_text[m_pos];
    if (isDigit(c) || c == '.') {
      readNumber();
      return;
    }
    ++m_pos;
    switch (c) {
      case '+':
        m_tok = Tok::Plus;
        return;
      case '-':
        m_tok = Tok::Minus;
        return;
      case '*':
        m_tok = Tok::Times;
        return;
      case '/':
        m_tok = Tok::Divide;
        return;
      case '^':
        m_tok = Tok::Power;
        return;
      case '(':
        m_tok = Tok::Open;
        return;
      case ')':
        m_tok = Tok::Close;
        return;
      default:
        break;
    }
    --m_pos;
    std::string_view rest = m_text.substr(m_pos);
    for (const FuncName& f : kFunctions) {
      if (rest.substr(0, f.name.size()) == f.name) {
        m_pos += f.name.size();
        m_tok = Tok::Function;
        m_func = f.func;
        return;
      }
    }
    m_tok = Tok::Bad;
  }

  // Digits with at most one "." (a leading "." reads as "0."), then an optional exponent:
  // "E", an optional sign and one to three digits. A fourth exponent digit is left for the
  // next token, which makes the text a syntax error.
  void readNumber() {
    // The number is copied in a normalised form ("0" before a leading ".", "e" for the
    // exponent) into a fixed buffer for from_chars; the input is at most 100 characters.
    char buf[kMaxInput + 8];
    std::size_t n = 0;
    if (m_text[m_pos] == '.') buf[n++] = '0';
    bool point = false;
    while (m_pos < m_text.size()) {
      char c = m_text[m_pos];
      if (c == '.' && !point) {
        point = true;
      } else if (!isDigit(c)) {
        break;
      }
      buf[n++] = c;
      ++m_pos;
    }
    if (buf[n - 1] == '.') buf[n++] = '0';  // "5." and "." read as "5.0" and "0.0"
    bool negativeExponent = false;
    if (m_pos < m_text.size() && m_text[m_pos] == 'E') {
      std::size_t p = m_pos + 1;
      bool negative = false;
      if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-')) {
        negative = m_text[p] == '-';
        ++p;
      }
      if (p < m_text.size() && isDigit(m_text[p])) {
        buf[n++] = 'e';
        if (negative) buf[n++] = '-';
        for (int digits = 0; digits < 3 && p < m_text.size() && isDigit(m_text[p]); ++digits)
          buf[n++] = m_text[p++];
        m_pos = p;
        negativeExponent = negative;
      }
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(buf, buf + n, value);
    if (ec == std::errc::result_out_of_range) {
      // Too small reads as 0; too large is a well-formed number no double can hold.
      value = 0.0;
      if (!negativeExponent) m_mathError = true;
    } else if (ec != std::errc() || end != buf + n) {
      m_syntaxError = true;  // cannot happen with the form built above
    }
    m_tok = Tok::Number;
    m_number = value;
  }

  // --- Grammar ------------------------------------------------------------------------
  // Each rule gets the number of stack entries already taken above the start state and
  // returns the value of what it read. After a syntax error every rule returns at once.

  // Reads the current token as stack entry `entries`; false (and a syntax error) when the
  // stack has no room for it.
  bool shift(int entries) {
    if (entries + 1 > kStackSize) {
      m_syntaxError = true;
      return false;
    }
    next();
    return true;
  }

  // expression: term { ("+" | "-") term }
  double expression(int depth) {
    double value = term(depth);
    while (!m_syntaxError && (m_tok == Tok::Plus || m_tok == Tok::Minus)) {
      bool plus = m_tok == Tok::Plus;
      if (!shift(depth + 2)) return 0.0;
      double right = term(depth + 2);
      value = checked(plus ? value + right : value - right);
    }
    return value;
  }

  // term: factor { ("*" | "/") factor }
  double term(int depth) {
    double value = factor(depth);
    while (!m_syntaxError && (m_tok == Tok::Times || m_tok == Tok::Divide)) {
      bool times = m_tok == Tok::Times;
      if (!shift(depth + 2)) return 0.0;
      double right = factor(depth + 2);
      if (times) {
        value = checked(value * right);
      } else if (right == 0.0) {
        value = mathError();
      } else {
        value = checked(value / right);
      }
    }
    return value;
  }

  // factor: signed [ "^" factor ]   (right to left)
  double factor(int depth) {
    double base = signedPrimary(depth);
    if (m_syntaxError || m_tok != Tok::Power) return base;
    if (!shift(depth + 2)) return 0.0;
    double exponent = factor(depth + 2);
    if (m_syntaxError) return 0.0;
    return power(base, exponent);
  }

  // signed: ("-" | "+") primary | primary   (so "--5", "-+5" and "+-5" are syntax errors). Programs
  // write explicit plus signs ("X+4.0"), so a unary "+" is taken wherever a unary "-" is.
  double signedPrimary(int depth) {
    if (m_tok != Tok::Minus && m_tok != Tok::Plus) return primary(depth);
    const bool minus = m_tok == Tok::Minus;
    if (!shift(depth + 1)) return 0.0;
    const double value = primary(depth + 1);
    return minus ? -value : value;
  }

  // primary: number | "(" expression ")" | function "(" expression ")"
  double primary(int depth) {
    switch (m_tok) {
      case Tok::Number: {
        double value = m_number;
        shift(depth + 1);
        return value;
      }
      case Tok::Open: {
        if (!shift(depth + 1)) return 0.0;
        double value = expression(depth + 1);
        if (!closeParen(depth + 3)) return 0.0;
        return value;
      }
      case Tok::Function: {
        Func func = m_func;
        if (!shift(depth + 1)) return 0.0;
        if (m_tok != Tok::Open) {
          m_syntaxError = true;
          return 0.0;
        }
        if (!shift(depth + 2)) return 0.0;
        double argument = expression(depth + 2);
        if (!closeParen(depth + 4)) return 0.0;
        return apply(func, argument);
      }
      default:
        m_syntaxError = true;
        return 0.0;
    }
  }

  bool closeParen(int entries) {
    if (m_syntaxError) return false;
    if (m_tok != Tok::Close) {
      m_syntaxError = true;
      return false;
    }
    return shift(entries);
  }

  // --- Operations ---------------------------------------------------------------------
  // A failed operation sets the math error and gives 0; parsing goes on so that a syntax
  // error later in the text still wins.

  double mathError() {
    m_mathError = true;
    return 0.0;
  }

  double checked(double value) { return std::isfinite(value) ? value : mathError(); }

  // a ^ b is e to the power (b ln a): only for a > 0 and b ln a within +-88. The value is
  // taken from pow, which is the same number without the rounding error of exp(b ln a),
  // so whole powers such as 2^3 come out whole.
  double power(double a, double b) {
    if (!(a > 0.0)) return mathError();
    double exponent = b * std::log(a);
    if (!(exponent >= -kExpLimit && exponent <= kExpLimit)) return mathError();
    return checked(std::pow(a, b));
  }

  double apply(Func func, double x) {
    switch (func) {
      case Func::Abs:
        return std::fabs(x);
      case Func::Atan:
        return checked(std::atan(x) * kDegrees);
      case Func::Tan:
        return checked(std::tan(x / kDegrees));
      case Func::Cotan: {
        double t = std::tan(x / kDegrees);
        if (t == 0.0) return mathError();
        return checked(1.0 / t);
      }
      case Func::Cos:
        return checked(std::cos(x / kDegrees));
      case Func::Sin:
        return checked(std::sin(x / kDegrees));
      case Func::Exp:
        if (x < -kExpLimit || x > kExpLimit) return mathError();
        return checked(std::exp(x));
      case Func::Ln:
        if (!(x > 0.0)) return mathError();
        return checked(std::log(x));
      case Func::Sqrt:
        if (x < 0.0) return mathError();
        return checked(std::sqrt(x));
      case Func::Sqr:
        if (x < -kSqrLimit || x > kSqrLimit) return mathError();
        return checked(x * x);
      case Func::Round:
        if (x < -kWholeLimit || x > kWholeLimit) return mathError();
        return roundHalfEven(x);
      case Func::Trunc:
        if (x < -kWholeLimit || x > kWholeLimit) return mathError();
        return std::trunc(x);
    }
    return mathError();
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
  Tok m_tok = Tok::End;
  double m_number = 0.0;
  Func m_func = Func::Abs;
  bool m_syntaxError = false;
  bool m_mathError = false;
};

}  // namespace

EvalResult Evaluate(std::string_view text) {
  return Parser(text.substr(0, kMaxInput)).run();
}

EvalResult EvaluateCompact(std::string_view text) {
  // The blanks are dropped first and the first 100 remaining characters evaluated.
  char buf[kMaxInput];
  std::size_t n = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (n == kMaxInput) break;
    buf[n++] = c;
  }
  return Evaluate(std::string_view(buf, n));
}

}  // namespace varnek
