// SET and GET: settings a script reads and changes (the ignore warning, the NC file name, letter
// formats, the drawing colour).
#include <cmath>
#include <string>

#include "base/text.h"
#include "engine/context.h"
#include "script/script_commands.h"
#include "script/script_engine.h"

namespace varnek {

namespace {

// "X=000.0000" or "X=101": the letter and the text after "=".
bool letterTemplate(const std::string& value, char& letter, std::string& rest) {
  const std::string v = UpperText(value);
  if (v.size() < 2 || v[0] < 'A' || v[0] > 'Z' || v[1] != '=') return false;
  letter = v[0];
  rest = v.substr(2);
  return true;
}

LetterFormat& formatOf(Context& ctx, char letter) {
  return ctx.format.letters1[static_cast<size_t>(letter - 'A')];
}

}  // namespace

void RunSetCommand(ScriptEngine& e) {
  Context& ctx = e.ctx();
  const std::string item = UpperText(e.Field(1));
  const std::string value = e.Field(2);
  char letter;
  std::string rest;
  if (item == "IGNORE") {
    // Only a value that evaluates to exactly 1 turns the ignore warning on; "0", "2" or text that
    // fails to evaluate all turn it off.
    ctx.format.useSyntax[kWarnUseIgnore] = e.NumberOf(value) == 1;
  } else if (item == "NCFILENAME") {
    // With a third field, that field chooses the register; otherwise the value itself is read as
    // the number. An index of 1 to 9 sends that register's text to the port, and any other index
    // sends the value text as written.
    const double index = e.FieldCount() >= 3 ? e.NumberOf(e.Field(3)) : e.NumberOf(value);
    ScriptCall call{
        "NCFILENAME", {index >= 1 && index <= 9 ? e.Register(static_cast<int>(index)) : value}, {}};
    if (!e.port().Call(call)) ctx.ui.SetPrompt("NCFILENAME is not available here");
  } else if (item == "FORMAT" && letterTemplate(value, letter, rest)) {
    // FORMAT, for example "X=000.0000": the point is at 3, so integerPlaces is 3 and decimalPlaces
    // is 4. Each count is capped at 9, and a template without "." counts every character as an
    // integer place.
    const size_t point = rest.find('.');
    LetterFormat& f = formatOf(ctx, letter);
    f.integerPlaces =
        static_cast<unsigned char>(std::min<size_t>(point == std::string::npos ? rest.size() : point, 9));
    f.decimalPlaces = static_cast<unsigned char>(
        point == std::string::npos ? 0 : std::min<size_t>(rest.size() - point - 1, 9));
  } else if (item == "DECIMAL" && letterTemplate(value, letter, rest) && rest.size() >= 3) {
    LetterFormat& f = formatOf(ctx, letter);
    // DECIMAL reads three flags in order, where '1' means on and any other character means off.
    // "X=101" sets the decimal point, clears leading zeros and sets trailing zeros; a rest shorter
    // than three characters leaves the format unchanged.
    f.decimalPoint = rest[0] == '1';
    f.leadingZeros = rest[1] == '1';
    f.trailingZeros = rest[2] == '1';
  } else if (item == "COLOR") {
    // The colour number is rounded to the nearest integer before use.
    e.SetDrawColour(static_cast<int>(std::nearbyint(e.NumberOf(value))));
  }
}

void RunGetCommand(ScriptEngine& e) {
  Context& ctx = e.ctx();
  const std::string item = UpperText(e.Field(1));
  // The last field gives both the variable for IGNORE and the register for text results. A
  // register number outside 1 to kRegisters falls back to register 0.
  const int n = e.IntArg(3);
  const int reg = n >= 1 && n <= ScriptEngine::kRegisters ? n : 0;
  // The letter is read only when there are at least three fields, so "GET,FORMAT,5" leaves it at
  // '\0' and the FORMAT/DECIMAL branch is skipped.
  const char letter = e.FieldCount() >= 3 ? UpperText(e.Field(2)).c_str()[0] : '\0';
  if (item == "IGNORE") {
    e.SetVar(n, ctx.format.useSyntax[kWarnUseIgnore] ? 1 : 0);
  } else if (item == "NCFILENAME") {
    ScriptCall call{"GETNCFILENAME", {}, {}};
    // The port appends its answer to args, and the last entry is taken; when the port declines,
    // the register is left unchanged.
    if (e.port().Call(call) && !call.args.empty()) e.SetRegister(reg, call.args.back());
  } else if ((item == "FORMAT" || item == "DECIMAL") && letter >= 'A' && letter <= 'Z') {
    const LetterFormat& f = formatOf(ctx, letter);
    std::string text(1, letter);
    text += '=';
    if (item == "FORMAT") {
      text.append(f.integerPlaces, '0');
      // The point is written when there are decimal places or the decimal-point flag is on, so
      // "X=000.0000" set by SET comes back as the same text.
      if (f.decimalPlaces > 0 || f.decimalPoint) text += '.';
      text.append(f.decimalPlaces, '0');
    } else {
      text += f.decimalPoint ? '1' : '0';
      text += f.leadingZeros ? '1' : '0';
      text += f.trailingZeros ? '1' : '0';
    }
    e.SetRegister(reg, text);
  }
}

}  // namespace varnek
