// Reformat: a program converted to the number formats and conventions of another machine.
#include "ncedit/reformat.h"

#include <array>
#include <cmath>

#include "base/ini_file.h"
#include "engine/context.h"
#include "format/machine_file.h"
#include "ncedit/arc_words.h"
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

// The R <-> centre words change of arcs.
struct ArcWordsChange {
  bool active = false;  // asked for, and the two machines' Arc Output choices differ
  bool fromR = false;   // the source writes R: R becomes centre words
  bool lathe = false;
  bool sourceDiameter = true;
  int sourceArcType = 1;
  int targetArcType = 1;
  double slack = 0.0;
};

// The value of the first word of `letter` in the code; false when absent or not a number.
bool wordValue(std::string_view code, char letter, Lexer& lexer, double& v) {
  const size_t at = code.find(letter);
  if (at == std::string_view::npos) return false;
  const size_t end = ValueRunEnd(code, at + 1, ValueChars::Signed);
  return end > at + 1 && ReadLetterValue(lexer, letter, code.substr(at + 1, end - at - 1), v);
}

// The arc's plane: the axes (indexes into X, Y, Z) and centre letters of its two coordinates.
struct ArcPlaneWords {
  int a1, a2;
  char c1, c2;
};

ArcPlaneWords planeWords(bool lathe, int plane) {
  if (lathe) return {2, 0, 'K', 'I'};  // Z along, X (as a radius) across
  if (plane == 18) return {0, 2, 'I', 'K'};
  if (plane == 19) return {1, 2, 'J', 'K'};
  return {0, 1, 'I', 'J'};
}

// Works out the arc words of a source line in the destination's formats: `words` to append and
// `drop` the letters whose words go. False when the line keeps its arc words.
bool arcWords(std::string_view code, Lexer& lexer, const ArcWordsChange& c, const ModalG& modal,
              const std::array<double, 3>& start, std::string& words, std::string_view& drop) {
  const ArcPlaneWords p = planeWords(c.lathe, modal.plane);
  std::array<double, 3> s = start;
  std::array<double, 3> e = start;
  for (int i = 0; i < 3; ++i) {
    const char axis = static_cast<char>('X' + i);
    if (code.find(axis) == std::string_view::npos) continue;
    // An end point that does not read gives no arc to convert.
    if (!wordValue(code, axis, lexer, e[static_cast<size_t>(i)])) return false;
  }
  if (c.lathe && c.sourceDiameter) {
    s[0] /= 2.0;
    e[0] /= 2.0;
  }
  const double s1 = s[static_cast<size_t>(p.a1)], s2 = s[static_cast<size_t>(p.a2)];
  const double e1 = e[static_cast<size_t>(p.a1)], e2 = e[static_cast<size_t>(p.a2)];
  // G18 is seen from +Y, where X and Z turn the other way round.
  const bool ccw = (modal.motion == 3) != (!c.lathe && modal.plane == 18);
  auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
  if (c.fromR) {
    double r = 0.0, c1 = 0.0, c2 = 0.0;
    if (!wordValue(code, 'R', lexer, r) || !CentreFromRadius(s1, s2, e1, e2, r, ccw, c.slack, c1, c2))
      return false;
    if (c.targetArcType != 2) {
      c1 -= s1;
      c2 -= s2;
    }
    // Written in letter order: I before J before K.
    const bool swap = p.c2 < p.c1;
    const char first = swap ? p.c2 : p.c1, second = swap ? p.c1 : p.c2;
    words = first + lexer.FormatForLetter(first, clean(swap ? c2 : c1), 2);
    words += second + lexer.FormatForLetter(second, clean(swap ? c1 : c2), 2);
    drop = "R";
    return true;
  }
  if (code.find_first_of("IJK") == std::string_view::npos) return false;
  // A centre word the line does not hold counts as 0.
  double i1 = 0.0, i2 = 0.0;
  wordValue(code, p.c1, lexer, i1);
  wordValue(code, p.c2, lexer, i2);
  const double c1 = c.sourceArcType == 2 ? i1 : s1 + i1;
  const double c2 = c.sourceArcType == 2 ? i2 : s2 + i2;
  double r = 0.0;
  if (!RadiusFromCentre(s1, s2, e1, e2, c1, c2, ccw, r)) return false;
  words = "R" + lexer.FormatForLetter('R', clean(r), 2);
  drop = "IJK";
  return true;
}

// Deletes the first word of each letter of `letters` from the code, with the space after it.
void dropWords(std::string& code, std::string_view letters) {
  for (char letter : letters) {
    const size_t at = code.find(letter);
    if (at == std::string::npos) continue;
    size_t end = ValueRunEnd(code, at + 1, ValueChars::Signed);
    if (end < code.size() && code[end] == ' ') ++end;
    code.erase(at, end - at);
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
  const ArcWordsChange arcChange{target.changeArcWords && target.arcOutputR != f.Use(kOptArcR),
                                 f.Use(kOptArcR),
                                 conversion.lathe,
                                 f.xAxisDiameter,
                                 f.arcType,
                                 target.arcType,
                                 f.maxArcError};
  ModalG modal;
  std::string words;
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
    TrackModalG(code, ctx.lexer, modal);
    std::string_view drop;
    const bool changeArc =
        arcChange.active && modal.arc() && arcWords(code, ctx.lexer, arcChange, modal, last, words, drop);
    convertCode(code, ctx.lexer, conversion, last);
    if (changeArc) {
      dropWords(code, drop);
      code += words;
    }
    if (code.empty() || code == " ") continue;
    code += run.split.comment;
    run.Replace(n, code);
  }
  run.SelectRange();
  return true;
}

}  // namespace varnek
