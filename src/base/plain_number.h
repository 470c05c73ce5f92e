#pragma once

#include <string_view>

namespace varnek {

// The quick reading of the most common value text: blanks, an optional "-", digits with at most
// one ".", blanks (" 12.5", "-.25 ", "7."). When `text` has that form and few enough digits to be
// read exactly, stores in `value` the same double that Evaluate(text) gives (a "-0" reads as 0)
// and returns true. Any other text (an expression, a "+" sign, more than 15 significant digits,
// more than 100 characters) returns false and must go to Evaluate.
bool ReadPlainNumber(std::string_view text, double& value);

}  // namespace varnek
