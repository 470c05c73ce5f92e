#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnek {

class Context;

// Each operation below works on the operation range of editor `slot` as one undo step, keeps a
// comment at the end of the line it rewrites, passes over lines matched by the ignore lists and
// stops between lines at Escape. Only the first word of the letter in a line is touched. Values
// are read and written with the letter formats of the current machine; a value that is not a
// plain number ("1.2.3") leaves its line as it was.

// Multiplies the value of `letter` by `factor` (nothing for 0). A scaled line loses the blanks
// of its code part.
void Scale(Context& ctx, int slot, char letter, double factor);

// Adds `amount` to the value of `letter` (nothing for 0).
void Shift(Context& ctx, int slot, char letter, double amount);

enum class ChangeMode { Equal, Any, Less, Greater };

struct ChangeValueRule {
  char letter = 'X';
  ChangeMode mode = ChangeMode::Equal;
  double oldValue = 0.0;
  double newValue = 0.0;
};

// Reads the "Find:" and "Change to:" texts: "X<0" (less), "X>0" (greater), "X*" (any), "X5"
// (equal); the change-to text may start with a letter, which is dropped. The numbers are
// arithmetic expressions; text that does not evaluate counts as 0. False when nothing is to
// happen: an empty text, or a find text that does not start with a letter A..Z.
bool ParseChangeValue(std::string_view find, std::string_view changeTo, ChangeValueRule& rule);

// Writes the new value into every word of the letter whose value meets the condition.
void ChangeValue(Context& ctx, int slot, const ChangeValueRule& rule);
// The same for one text (a script's string register): false when it keeps its text.
bool ChangeValueInText(Context& ctx, std::string_view text, const ChangeValueRule& rule, std::string& out);

enum class ConfirmAnswer { Yes, No, Cancel };
// Asked before each removal when confirming: the question text; Yes removes, No skips the line,
// Cancel ends the command.
using ConfirmRemoval = std::function<ConfirmAnswer(std::string_view question)>;

// Deletes the first word of `letter` in each line; the comment character as letter removes the
// first comment of each line. False when the confirmation was cancelled.
bool RemoveAddress(Context& ctx, int slot, char letter, const ConfirmRemoval& confirm = nullptr);

// The question asked before removing a word: "Remove Address X in" CR LF line " ?".
std::string RemoveAddressQuestion(char letter, std::string_view line);

// Exchanges the first words of `first` and `second` (a line with only the first letter gets the
// second in its place), reversing the sign of the value that now follows a letter whose flag is
// on. Nothing happens unless both letters are given.
void SwitchAddress(Context& ctx, int slot, char first, char second, bool reverseFirst, bool reverseSecond);

// New letters for X, Y and Z (each 'X', 'Y' or 'Z') and the sign reversal of each.
struct AxisSwitch {
  char x = 'X', y = 'Y', z = 'Z';
  bool reverseX = false, reverseY = false, reverseZ = false;
};

// The duplicate choice message of SwitchAxis.
inline constexpr std::string_view kDuplicateAxes = "Duplicate Address Choices Not Allowed";

// Gives each axis word its new letter; an axis mapped to itself keeps its word and its sign.
// False (with kDuplicateAxes shown) when two axes are given the same letter.
bool SwitchAxis(Context& ctx, int slot, const AxisSwitch& axes);

}  // namespace varnek
