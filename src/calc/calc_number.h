#pragma once

#include <string>
#include <string_view>

namespace varnek {

// The value of a calculator field: blanks removed, upper-cased and evaluated as an expression.
// Text that does not evaluate (words, a number too large for a double such as 1E999) counts as 0.
double FieldValue(std::string_view text);

// A formula's result, or 0 when it is not a finite number; a negative zero becomes 0.
double FiniteOrZero(double value);
// a / b, or 0 when b is 0 or the quotient is not finite.
double Quotient(double a, double b);

// A result with four decimals, right-aligned in eight characters: "191.0000", "  2.5000".
std::string FormatFixed4(double value);
// The shortest form of a result: up to 15 significant digits ("10.5", "0.3", "1E-7").
std::string FormatShortest(double value);
// A result of the running-total page: up to 10 significant digits.
std::string FormatTotal(double value);

}  // namespace varnek
