// Reformat: a program converted to the number formats and conventions of another machine.
#include "ncedit/reformat.h"

#include <array>

#include "base/ini_file.h"
#include "engine/context.h"
#include "format/machine_file.h"
#include "ncedit/text_run.h"

namespace varnek {

namespace {

struct ArcConversion {
  int from = 1;
  int to = 1;
  bool lathe = false;
  bool sourceDiameter = true;
  bool targetDiameter = true;
};

// The value of `letter` adjusted for the destination; `start` holds the previous X, Y, Z.
double adjust(char letter, double v, const ArcConversion& c, const std::array<double, 3>& start) {
  if (c.from != c.to) {
    const int axis = letter == 'I' ? 0 : (letter == 'J' ? 1 : (letter == 'K' && c.lathe ? 2 : -1));
    if (axis >= 0) {
      if (c.from == 1 && c.to == 2) {
        const bool halve = axis == 0 && c.lathe && c.sourceDiameter && !c.targetDiameter;
        if (halve) return (start[0] + 2.0 * v) / 2.0;
        return start[static_cast<size_t>(axis)] + v;
      }
      if (c.from == 2 && c.to == 1) return v - start[static_cast<size_t>(axis)];
    }
  }
  if (letter == 'X' && c.lathe && c.sourceDiameter != c.targetDiameter)
    return c.sourceDiameter ? v / 2.0 : v * 2.0;
  return v;
}

// Converts every word of the code in place. The previous X, Y, Z (source values) are updated.
void convertCode(std::string& code, Lexer& lexer, const ArcConversion& c, std::array<double, 3>& last) {
  const std::array<double, 3> start = last;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const size_t at = code.find(letter);
    if (at == std::string::npos) continue;
    const size_t end = ValueRunEnd(code, at + 1, ValueChars::Signed);
    if (end == at + 1) continue;  // no value: a word such as GOTO stays as it is
    double v = 0.0;
    if (!ReadLetterValue(lexer, letter, std::string_view(code).substr(at + 1, end - at - 1), v)) continue;
    if (letter >= 'X') last[static_cast<size_t>(letter - 'X')] = v;
    const double out = adjust(letter, v, c, start);
    code.replace(at + 1, end - at - 1, lexer.FormatForLetter(letter, out, 2));
  }
}

}  // namespace

bool LoadReformatTarget(const std::string& machineFile, MachineFormat& format, ReformatTarget& target) {
  format.letters2 = format.letters1;
  target = {format.arcType, format.xAxisDiameter, format.latheMinus, format.Use(kOptArcR)};
  IniFile ini;
  if (!ini.Load(machineFile)) return false;
  MachineFormat destination;
  ReadMachineKeys(destination, ini, "");
  format.letters2 = destination.letters1;
  target = {destination.arcType, destination.xAxisDiameter, destination.latheMinus,
            destination.Use(kOptArcR)};
  return true;
}

bool Reformat(Context& ctx, int slot, const ReformatTarget& target) {
  TextRun run(ctx, slot);
  const MachineFormat& f = ctx.format;
  const ArcConversion conversion{f.arcType, target.arcType, f.systemType == SystemType::Lathe,
                                 f.xAxisDiameter, target.xAxisDiameter};
  std::array<double, 3> last{};
  const LineRange range = run.range();
  for (int n = range.first; run.valid() && n <= range.last; ++n) {
    if (run.CheckEscape()) break;
    const std::string_view line = run.Line(n);
    SplitComment(line, f.commentChar, f.endCommentChar, run.split);
    std::string& code = run.split.code;
    if (code.find(f.commentChar) != std::string::npos) continue;
    const size_t o = code.find('O');
    if (o != std::string::npos && o > 0) {
      if (code == "POPEN" || code.find("DPRNT") != std::string::npos) continue;
      ctx.ui.Inform(kLetterONotAllowed);
      ctx.editors.GoToLine(slot, std::min(n + 1, run.LineCount()));
      return false;
    }
    if (run.Ignored(line)) continue;
    convertCode(code, ctx.lexer, conversion, last);
    if (code.empty() || code == " ") continue;
    code += run.split.comment;
    run.Replace(n, code);
  }
  run.SelectRange();
  return true;
}

}  // namespace varnek
