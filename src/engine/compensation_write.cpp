// Comp NC: compensated coordinates written back into the program text.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/compensation.h"
#include "engine/context.h"
#include "engine/flow_support.h"
#include "engine/frame.h"
#include "engine/offsets.h"
#include "engine/plot_driver.h"

namespace varnek {

namespace {

constexpr size_t npos = std::string::npos;

bool valueChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == '#';
}

// End of the value that starts at `from` (a number, a variable or a bracketed expression).
size_t valueEnd(const std::string& code, size_t from) {
  size_t i = from;
  while (i < code.size() && code[i] == ' ') ++i;
  if (i < code.size() && code[i] == '[') {
    int depth = 0;
    for (; i < code.size(); ++i) {
      if (code[i] == '[')
        ++depth;
      else if (code[i] == ']' && --depth == 0)
        return i + 1;
    }
    return code.size();
  }
  size_t end = i;
  while (end < code.size() && valueChar(code[end])) ++end;
  return end == i ? from : end;
}

// The words of a block (without its comment) that Comp NC rewrites.
class BlockWords {
public:
  explicit BlockWords(std::string code) : m_code(std::move(code)) {
    // Words run together only when a block of several words has no blank between them.
    int letters = 0;
    for (char c : m_code)
      if (c >= 'A' && c <= 'Z') ++letters;
    m_spaced = letters < 2 || m_code.find(' ') != npos;
  }
  bool Has(char letter) const { return m_code.find(letter) != npos; }

  void Remove(char letter) {
    const size_t at = m_code.find(letter);
    if (at == npos) return;
    size_t end = valueEnd(m_code, at + 1);
    while (end < m_code.size() && m_code[end] == ' ' && (at == 0 || m_code[at - 1] == ' ')) ++end;
    m_code.erase(at, end - at);
  }

  // Replaces the letter's value, or inserts the word after the nearest earlier letter of
  // `order` that the block has (before the nearest later one, else at the end).
  void Set(char letter, const std::string& value, std::string_view order) {
    const size_t at = m_code.find(letter);
    if (at != npos) {
      const size_t end = valueEnd(m_code, at + 1);
      m_code.replace(at + 1, end - at - 1, value);
      return;
    }
    const std::string word = std::string(1, letter) + value;
    const size_t place = order.find(letter);
    if (place != std::string_view::npos) {
      for (size_t k = place; k-- > 0;) {
        const size_t before = m_code.find(order[k]);
        if (before == npos) continue;
        const size_t end = valueEnd(m_code, before + 1);
        m_code.insert(end, m_spaced ? " " + word : word);
        return;
      }
      for (size_t k = place + 1; k < order.size(); ++k) {
        const size_t after = m_code.find(order[k]);
        if (after == npos) continue;
        m_code.insert(after, m_spaced ? word + " " : word);
        return;
      }
    }
    while (!m_code.empty() && m_code.back() == ' ') m_code.pop_back();
    m_code += (m_spaced && !m_code.empty()) ? " " + word : word;
  }
  const std::string& code() const { return m_code; }

private:
  std::string m_code;
  bool m_spaced = false;
};

// Counter-clockwise sweep of an arc move about its centre, degrees (equal ends: a full circle).
double moveSweep(const CompensatedMove& move) {
  const Point2 c{move.centre.h, move.centre.v, 0.0};
  const double a1 = Angle(c, {move.start.h, move.start.v, 0.0});
  const double a2 = Angle(c, {move.end.h, move.end.v, 0.0});
  return move.clockwise ? Sweep(a2, a1, false) : Sweep(a1, a2, false);
}

// A value for an NC word: rounding noise of the offsets (cos 90 is not exactly 0) dropped.
std::string word(const Lexer& lexer, char letter, double value) {
  if (std::fabs(value) < 1e-9) value = 0.0;
  return lexer.FormatForLetter(letter, value);
}

}  // namespace

void WriteCompensatedBlock(Context& ctx, int slot, int line, const CompensatedMove& move) {
  Editors& editors = ctx.editors;
  if (!editors.HasSlot(slot) || line < 1 || line > editors.LineCount(slot)) return;
  const MachineFormat& f = ctx.format;
  const MachineState& m = ctx.engine.Machine(1);
  const bool lathe = IsLathe(f);
  const bool okumaLathe = lathe && f.IsOkuma();
  const Lexer& lexer = ctx.lexer;

  const std::string text(editors.GetLine(slot, line));
  const size_t commentAt = text.find(f.commentChar);
  BlockWords words(text.substr(0, commentAt == npos ? text.size() : commentAt));
  const std::string rest = commentAt == npos ? std::string() : text.substr(commentAt);
  const std::string_view order = lathe ? "XUZWIKRLF" : "XYZIJKRF";

  // End point in program coordinates: absolute less the block's shifts, or the increment in G91.
  std::array<double, 3> xyz;
  if (m.g[91]) {
    xyz =
        FromFrame(f, Point3{move.end.h - move.start.h, move.end.v - move.start.v, move.end.d - move.start.d});
  } else {
    xyz = FromFrame(f, move.end);
    const std::array<double, 3> shift = MoveShift(ctx, m);
    for (size_t i = 0; i < 3; ++i) xyz[i] -= shift[i];
  }
  if (DiameterMode(f)) xyz[0] *= 2.0;
  if (lathe) {
    if (words.Has('X') || words.Has('Z') || words.Has('U') || words.Has('W')) {
      words.Remove('U');
      words.Remove('W');
      words.Set('X', word(lexer, 'X', xyz[0]), order);
      words.Set('Z', word(lexer, 'Z', xyz[2]), order);
    }
  } else if (words.Has('X') || words.Has('Y')) {
    words.Set('X', word(lexer, 'X', xyz[0]), order);
    words.Set('Y', word(lexer, 'Y', xyz[1]), order);
  }

  if (move.arc) {
    if (f.Use(kOptArcR) && moveSweep(move) <= 180.0) {
      const char letter = okumaLathe ? 'L' : 'R';
      words.Remove('I');
      words.Remove('J');
      words.Remove('K');
      words.Set(letter, word(lexer, letter, move.radius), order);
    } else {
      // Centre from the compensated start, or the absolute centre for arc type 2.
      const bool absolute = f.arcType == 2;
      const double ch = absolute ? move.centre.h : move.centre.h - move.start.h;
      const double cv = absolute ? move.centre.v : move.centre.v - move.start.v;
      words.Remove('R');
      if (okumaLathe) words.Remove('L');
      if (lathe) {
        words.Set('I', word(lexer, 'I', cv), order);
        words.Set('K', word(lexer, 'K', ch), order);
      } else {
        words.Set('I', word(lexer, 'I', ch), order);
        words.Set('J', word(lexer, 'J', cv), order);
      }
    }
  }
  std::string rewritten = words.code();
  if (rest.empty())
    while (!rewritten.empty() && rewritten.back() == ' ') rewritten.pop_back();
  rewritten += rest;
  if (rewritten != text) editors.ReplaceLine(slot, line, rewritten);
}

void CompensateNcText(Context& ctx, int first, int last, int side, double offset) {
  CompensationSettings& s = ctx.engine.shared;
  const int slot = WalkedSlot(ctx);
  ctx.editors.SelectLines(slot, first, last);
  s.compNcMode = true;
  s.compNcSide = side == 42 ? 42 : 41;
  s.compNcOffset = offset;
  s.comp = CompensationState{};
  s.comp.side = s.compNcSide;
  s.comp.startFlag = true;
  RunPlot(ctx, PlotMode::Selected);
  s.compNcMode = false;
  s.comp = CompensationState{};
}

}  // namespace varnek
